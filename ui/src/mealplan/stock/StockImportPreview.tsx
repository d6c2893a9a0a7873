// The preview of an imported report: each row with its quantity and the product it maps to, changeable by hand
// (a hand choice is remembered as the user's synonym). Unreadable quantities and unit mismatches are shown and
// will not be applied. Only the rows in view are drawn: a report the import admits may have 20,000 rows, and a
// product list for each would freeze the window for seconds.
import { useMemo, useRef } from 'react';
import { AlertTriangle } from 'lucide-react';
import type { Product } from '../../data/mealplan/records';
import { Button } from '../../shell/ui/Button';
import { inputClasses } from '../../shell/ui/Field';
import { useVisibleRows } from '../../shell/ui/useVisibleRows';
import { surfaceClasses } from '../frame/PageHeader';
import { ruNumber } from '../frame/ruNumber';
import { rowProblem } from './rowMatching';
import type { StockImportPreview as Preview } from './stockImport';

export interface StockImportPreviewProps {
  preview: Preview;
  products: readonly Product[];
  applying: boolean;
  onMap(rowIndex: number, productId: number | null): void;
  onApply(): void;
  onCancel(): void;
}

/** Every row is drawn this tall (the unit note shares the name's line), so the rows in view follow from the scroll. */
const ROW_HEIGHT = 56;

export function StockImportPreview({ preview, products, applying, onMap, onApply, onCancel }: StockImportPreviewProps) {
  const byId = useMemo(() => new Map(products.map((p) => [p.id!, p])), [products]);
  const problems = preview.rows.map((row) => rowProblem(row, row.mappedId === null ? undefined : byId.get(row.mappedId), preview.form));
  const ready = problems.filter((p) => p === null).length;
  const options = useMemo(() => products.map((p) => <option key={p.id} value={p.id}>{p.name} ({p.unit})</option>), [products]);
  const box = useRef<HTMLDivElement>(null);
  const shown = useVisibleRows(box, preview.rows.length, ROW_HEIGHT);
  return (
    <section className={`${surfaceClasses} mb-5 overflow-hidden border-amber-400/30`} data-testid="stock-import-preview">
      <div className="flex flex-wrap items-start justify-between gap-3 px-5 py-4">
        <div className="min-w-0">
          <h2 className="text-base font-bold text-white">Сопоставление строк Excel с базой продуктов</h2>
          <p className="mt-1 text-xs leading-relaxed text-slate-400">
            Пожалуйста, проверьте правильность связывания перед зачислением на склад. Несопоставленные строки будут пропущены.
          </p>
          <p className="mt-1 text-xs text-slate-500">
            Лист «{preview.sheetName}» · {preview.form === 'tyl15' ? 'форма ТЫЛ-15' : 'простой список'} · строк: {preview.rows.length}, к зачислению: {ready}
          </p>
        </div>
        <div className="flex gap-2">
          <Button variant="secondary" size="sm" onClick={onCancel} disabled={applying}>ОТМЕНИТЬ</Button>
          <Button size="sm" onClick={onApply} disabled={applying} data-testid="stock-import-apply">
            {applying ? 'Применение...' : 'ПРИМЕНИТЬ ОСТАТКИ НА СКЛАД'}
          </Button>
        </div>
      </div>
      <div ref={box} className="max-h-[26rem] overflow-auto border-t border-white/5" data-testid="stock-import-rows">
        <table className="w-full table-fixed text-sm">
          <thead className="sticky top-0 bg-[#0b1329]">
            <tr className="text-left text-xs uppercase text-slate-500">
              <th className="w-[42%] px-5 py-2.5 font-semibold">Строка в Excel</th>
              <th className="w-[22%] px-3 py-2.5 text-right font-semibold">Количество (кг / тыс. шт)</th>
              <th className="px-5 py-2.5 font-semibold">Сопоставленный продукт в БД</th>
            </tr>
          </thead>
          <tbody>
            {preview.rows.length === 0 && (
              <tr><td colSpan={3} className="px-5 py-8 text-center text-slate-400">В файле не найдено строк с остатками больше нуля.</td></tr>
            )}
            {shown.before > 0 && <tr aria-hidden style={{ height: shown.before }} />}
            {preview.rows.slice(shown.start, shown.end).map((row, offset) => {
              const i = shown.start + offset;
              const problem = problems[i];
              return (
                <tr key={i} className="border-t border-white/5" style={{ height: ROW_HEIGHT }} data-import-row={row.rawName}>
                  <td className="overflow-hidden px-5 py-1 text-slate-100">
                    <span className="flex min-w-0 items-start gap-1.5" title={row.rawName}>
                      {problem && <AlertTriangle size={15} className="mt-0.5 shrink-0 text-amber-400" aria-label="Строка не будет зачислена" />}
                      <span className="min-w-0 truncate">{row.rawName}</span>
                    </span>
                    {problem === 'unit' && (
                      <span className="block truncate text-xs text-amber-300">
                        Единица строки ({row.pieces ? 'тыс. шт' : 'тонн'}) не совпадает с единицей продукта — строка не будет зачислена
                      </span>
                    )}
                  </td>
                  <td className="overflow-hidden text-ellipsis whitespace-nowrap px-3 py-1 text-right tabular-nums">
                    {row.quantityKg === null ? (
                      <span className="text-amber-300" title="Количество нельзя прочитать однозначно или оно больше 1 000 000; строка не будет зачислена">
                        не читается: «{row.quantityText}»
                      </span>
                    ) : (
                      <span className="text-slate-200">{ruNumber(row.quantityKg, 3, 3)}</span>
                    )}
                  </td>
                  <td className="px-5 py-1.5">
                    <select
                      value={row.mappedId ?? ''}
                      onChange={(e) => onMap(i, e.target.value === '' ? null : Number(e.target.value))}
                      aria-label={`Продукт для строки: ${row.rawName}`}
                      className={`${inputClasses(row.mappedId === null)} h-9 py-1`}
                    >
                      <option value="">-- Выбрать продукт --</option>
                      {options}
                    </select>
                  </td>
                </tr>
              );
            })}
            {shown.after > 0 && <tr aria-hidden style={{ height: shown.after }} />}
          </tbody>
        </table>
      </div>
    </section>
  );
}
