// The warehouse stock (/raskladka/stock): counters, the import of a remainder report with its preview, the reset,
// and the list with manual entry. The old stock map of earlier versions is moved into the products once, on the
// first opening that finds it.
import { useRef, useState, type DragEvent } from 'react';
import { FileSpreadsheet, RotateCcw, Upload, Warehouse } from 'lucide-react';
import {
  checkAndSeedProducts,
  mealPlanCatalogue,
  mealPlanStock,
  readProductSynonyms,
  readStockEntry,
  rememberProductSynonym,
  stockEntryText,
  stockOf,
  type Product,
} from '../../data/mealplan';
import { Button } from '../../shell/ui/Button';
import { showAlert, showConfirm } from '../../shell/ui/dialogs';
import { PageHeader, surfaceClasses } from '../frame/PageHeader';
import { useCatalogueLoader } from '../frame/useCatalogueLoader';
import { StockImportPreview } from './StockImportPreview';
import { StockTable } from './StockTable';
import { READ_ERROR, StockWorkbookError } from './readStockWorkbook';
import { planStockImport, prepareStockImport, type StockImportPreview as Preview } from './stockImport';
import { importOutcomeMessage } from './importMessages';

async function loadStock(): Promise<Product[]> {
  try {
    await mealPlanStock.migrateLegacyStock();
  } catch (err) {
    console.error('Migration of stock failed:', err);
  }
  let products = await mealPlanCatalogue.listProducts();
  if (products.length === 0) {
    await checkAndSeedProducts();
    products = await mealPlanCatalogue.listProducts();
  }
  return products;
}

export function StockPage() {
  const { data: products, loading, reload } = useCatalogueLoader(loadStock, [] as Product[], 'Failed to load products from db');
  const [preview, setPreview] = useState<Preview | null>(null);
  const [reading, setReading] = useState(false);
  const [applying, setApplying] = useState(false);
  const [dragging, setDragging] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);

  const inStock = products.filter((p) => stockOf(p) > 0).length;

  const readFile = async (file: File | undefined) => {
    if (!file) return;
    setReading(true);
    try {
      setPreview(await prepareStockImport(await file.arrayBuffer(), products, readProductSynonyms()));
    } catch (err) {
      // A refused file is the user's mistake, told in the dialog; only an unexpected failure is an error.
      if (err instanceof StockWorkbookError) console.warn('Stock report refused:', err.message);
      else console.error('Stock report import failed:', err);
      await showAlert(err instanceof StockWorkbookError ? err.message : READ_ERROR, { tone: 'error' });
    } finally {
      setReading(false);
      if (fileInput.current) fileInput.current.value = '';
    }
  };

  const onDrop = (e: DragEvent) => {
    e.preventDefault();
    setDragging(false);
    void readFile(e.dataTransfer.files[0]);
  };

  const mapRow = (index: number, productId: number | null) => {
    if (!preview) return;
    const row = preview.rows[index];
    if (productId !== null) rememberProductSynonym(row.rawName, productId);
    setPreview({ ...preview, rows: preview.rows.map((r, i) => (i === index ? { ...r, mappedId: productId } : r)) });
  };

  const apply = async () => {
    if (!preview) return;
    setApplying(true);
    try {
      const plan = planStockImport(preview, products);
      const outcome = await mealPlanStock.applyStockImport(plan.lines);
      setPreview(null);
      await reload();
      await showAlert(importOutcomeMessage(outcome, plan.skipped), { title: 'Остатки зачислены' });
    } catch (err) {
      console.error('Applying stock failed:', err);
      await showAlert('Ошибка при применении остатков.', { tone: 'error' });
    } finally {
      setApplying(false);
    }
  };

  const reset = async () => {
    const sure = await showConfirm('Вы уверены, что хотите полностью очистить склад? Остатки всех продуктов будут сброшены в 0 кг/шт.', {
      confirmText: 'Сбросить',
      danger: true,
    });
    if (!sure) return;
    try {
      await mealPlanStock.resetStock();
      await reload();
      await showAlert('Остатки на складе успешно сброшены в ноль.');
    } catch (err) {
      console.error('Stock reset failed:', err);
      await showAlert('Ошибка при сбросе склада.', { tone: 'error' });
    }
  };

  const saveEntry = async (product: Product, text: string): Promise<string | null> => {
    const entry = readStockEntry(product, text);
    if (!entry.ok) {
      await showAlert(entry.message, { tone: 'warning' });
      return null;
    }
    try {
      await mealPlanStock.setProductStock(product.id!, entry.stored);
      await reload();
      return stockEntryText({ unit: product.unit, stock_grams: entry.stored });
    } catch (err) {
      console.error('Stock update failed:', err);
      await showAlert('Не удалось обновить остаток.', { tone: 'error' });
      return null;
    }
  };

  const counters: Array<[string, number, string]> = [
    ['Всего наименований', products.length, 'text-white'],
    ['В наличии на складе', inStock, 'text-emerald-300'],
    ['Позиций с нулевым запасом', products.length - inStock, 'text-amber-300'],
  ];

  return (
    <div data-testid="mealplan-stock">
      <PageHeader
        title="Склад и остатки продуктов"
        icon={<Warehouse size={24} className="text-amber-300" />}
        lead="Текущие складские запасы продуктов для автоматической сборки меню-раскладки"
        actions={<Button variant="danger" icon={<RotateCcw size={16} />} onClick={() => void reset()}>СБРОСИТЬ СКЛАД</Button>}
      />

      <div className="mb-5 grid gap-3 sm:grid-cols-3">
        {counters.map(([label, value, tone]) => (
          <div key={label} className={`${surfaceClasses} px-5 py-4`}>
            <p className="text-xs font-semibold uppercase tracking-wide text-slate-500">{label}</p>
            <p className={`mt-1 text-2xl font-bold tabular-nums ${tone}`}>{value}</p>
          </div>
        ))}
      </div>

      <section
        onDragOver={(e) => { e.preventDefault(); setDragging(true); }}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
        className={`${surfaceClasses} mb-5 flex flex-wrap items-center gap-4 border-dashed px-5 py-5 transition ${dragging ? 'border-amber-400/60 bg-amber-500/10' : ''}`}
        data-testid="stock-import-zone"
      >
        <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-xl bg-emerald-500/10 text-emerald-300"><FileSpreadsheet size={24} /></span>
        <div className="min-w-[14rem] flex-1">
          <h2 className="text-base font-bold text-white">Импорт остатков со склада</h2>
          <p className="mt-1 text-xs leading-relaxed text-slate-400">
            Перетащите сюда отчет по остаткам (форма Тыл-15 в Excel) или выберите его на диске. Система автоматически сопоставит продукты по синонимам.
          </p>
        </div>
        <input
          ref={fileInput}
          type="file"
          accept=".xlsx, .xls"
          className="hidden"
          data-testid="stock-file-input"
          onChange={(e) => void readFile(e.target.files?.[0])}
        />
        <Button variant="secondary" icon={<Upload size={16} />} disabled={reading} onClick={() => fileInput.current?.click()}>
          {reading ? 'Чтение файла...' : 'ВЫБРАТЬ ФАЙЛ EXCEL'}
        </Button>
      </section>

      {preview && (
        <StockImportPreview
          preview={preview}
          products={products}
          applying={applying}
          onMap={mapRow}
          onApply={() => void apply()}
          onCancel={() => setPreview(null)}
        />
      )}

      <StockTable products={products} loading={loading} onSave={saveEntry} />
    </div>
  );
}
