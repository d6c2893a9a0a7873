// The item detail window: how one item's figures come about, in four steps.
import type { ReactNode } from 'react';

import type { ItemResult } from '../../engine/types';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { monthYear } from '../documents/forms/formMarkup';
import type { DismissalGroup } from '../model/types';

export interface ItemDetailModalProps {
  item: ItemResult | null;
  group: DismissalGroup;
  formatCurrency: (amount: number) => string;
  /** Piece dates of each detail line, by position in `periodDetails`. */
  pieceDates: (item: ItemResult, index: number) => { start: Date; end: Date } | null;
  onClose: () => void;
}

const mmYyyy = (d: Date) => `${String(d.getMonth() + 1).padStart(2, '0')}.${d.getFullYear()}`;

function Step({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="rounded-xl border border-white/10 bg-black/20 p-4">
      <h4 className="mb-2 font-bold text-indigo-200">{title}</h4>
      <div className="space-y-1.5 text-sm text-slate-300">{children}</div>
    </div>
  );
}

export function ItemDetailModal({ item, group, formatCurrency: fmt, pieceDates, onClose }: ItemDetailModalProps) {
  if (!item) return null;
  const wear = item.wear_150 || item.wear_789 || 24;
  const price = item.price;
  const perPiece = price || 1;
  const balance = item.balance;
  return (
    <Modal
      open
      width="xl"
      onClose={onClose}
      title={`${item.name} (${item.category})`}
      testId="item-detail"
      footer={<Button onClick={onClose}>Закрыть окно</Button>}
    >
      <p className="mb-3 text-sm text-slate-300">
        Срок носки: {Math.round(wear / 12)} г. ({wear} мес.) · Цена: {fmt(price)}
      </p>
      <div className="flex flex-col gap-3">
        <Step title="Шаг 1. Расчет положенности по выслуге лет">
          {item.periodDetails.length === 0 ? (
            <p>Периоды службы не заполнены.</p>
          ) : (
            item.periodDetails.map((d, i) => {
              const dates = pieceDates(item, i);
              return (
                <div key={i} className="rounded-lg bg-white/5 p-2">
                  <p className="font-semibold text-slate-100">
                    Период {d.pIndex}: с {dates ? mmYyyy(dates.start) : '—'} по {dates ? mmYyyy(dates.end) : '—'}
                    {d.isTail && <span className="ml-2 rounded bg-indigo-500/20 px-1.5 text-xs text-indigo-200">разделение</span>}
                  </p>
                  <p>Прослужено: {d.months} мес. при норме {Math.round(d.wearMonths / 12)} г. ({d.wearMonths} мес.) (Пост. {d.type})</p>
                  <p>{d.months} мес. / {d.wearMonths} мес. = {d.qty.toFixed(2)} шт. положено</p>
                  <p>Стоимость по норме: {d.qty.toFixed(2)} шт. × {fmt(price)} = {fmt(d.money)}</p>
                </div>
              );
            })
          )}
          <p className="pt-1 font-semibold text-white">
            Итого положено за все время службы: {item.earnedQty.toFixed(2)} шт. = {fmt(item.earnedMoney)}
          </p>
        </Step>
        <Step title="Шаг 2. Получено со склада (фактическая выдача)">
          {item.issuedCount > 0 ? (
            <>
              <p>Вы фактически получили со склада этот предмет лично в пользование:</p>
              <p className="font-semibold text-white">Выданное количество: {item.issuedCount} шт. × {fmt(price)} = {fmt(item.issuedMoney)}</p>
              <p className="text-xs text-slate-500">* Стоимость полученного имущества вычитается из объема положенного вещевого довольствия.</p>
            </>
          ) : (
            <p>Этот предмет не выдавался со склада за весь указанный период (0 шт.).</p>
          )}
        </Step>
        <Step title="Шаг 3. Амортизация (износ одежды при увольнении)">
          {group === 'A' ? (
            <>
              <p className="font-semibold text-emerald-200">Износ списан (0,00 ₽)</p>
              <p>
                По Постановлению Правительства РФ № 150 износ предметов, выданных сотрудникам, увольняемым по льготным
                основаниям, списывается и не удерживается.
              </p>
            </>
          ) : item.ded > 0 ? (
            <>
              <p>Ранее полученные предметы выданы со склада, но срок их полезной носки к моменту увольнения еще не истек. Начисляется удержание износа:</p>
              {item.deductionLines.map((l, i) => (
                <div key={i} className="rounded-lg bg-white/5 p-2">
                  <p>Выдача предмета: {monthYear(l.issueDateStr)} (Норма: {Math.round(l.wearMonths / 12)} г. / {l.wearMonths} мес.)</p>
                  <p>Период недоноса: {l.monthsLeft} мес. из {l.wearMonths} мес.</p>
                  <p>Амортизационный износ: ({l.monthsLeft} мес. / {l.wearMonths} мес.) × {fmt(l.price)} = {fmt(l.residualValue)}</p>
                </div>
              ))}
              {group === 'B' ? (
                <p className="text-rose-200">⚠️ Увольнение по отрицательным мотивам: Удержание износа производится в полном объеме (100%), а компенсация за недополученные вещи аннулируется.</p>
              ) : (
                <p className="text-amber-200">⚖️ Взаимозачет (Группа В): Сумма износа за недонос вычитается из суммы начисленной компенсации.</p>
              )}
            </>
          ) : (
            <p>Нет удержаний за износ (все выданные вещи полностью изношены по сроку или ничего не выдавалось).</p>
          )}
        </Step>
        <Step title="Шаг 4. Итоговое уравнение расчета баланса">
          <p>
            Положено ({fmt(item.earnedMoney)}) — Выдано ({fmt(item.issuedMoney)}) — Амортизация ({fmt(item.ded)}) ={' '}
            <b>{balance >= 0 ? 'Баланс к выплате' : 'Баланс к удержанию'}</b>
          </p>
          <p className="font-semibold text-white">Итоговое решение по предмету:</p>
          <p>
            {(balance / perPiece).toFixed(2)} шт. × {fmt(price)} ={' '}
            <b className={balance > 0 ? 'text-emerald-200' : balance < 0 ? 'text-rose-200' : 'text-slate-200'} data-testid="item-balance">
              {balance > 0 ? `К получению +${fmt(balance)}` : balance < 0 ? `К удержанию -${fmt(Math.abs(balance))}` : 'Взаимный баланс 0,00 ₽'}
            </b>
          </p>
        </Step>
      </div>
    </Modal>
  );
}
