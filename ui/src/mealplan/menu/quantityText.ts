// How the generator screen writes product quantities kept in the product's own unit (g, ml or pieces).
import { ruNumber } from '../frame/ruNumber';

const num = (value: number, decimals: number): string => ruNumber(value, decimals, decimals);

const isPieces = (unit: string | undefined) => unit === 'шт';
const isVolume = (unit: string | undefined) => unit === 'мл' || unit === 'л';

/** Approval dialog: pieces; litres from 1000 ml; kilograms from 1000 g; smaller amounts in ml or g. */
export function approvalAmount(amount: number, unit: string): string {
  if (isPieces(unit)) return `${num(Math.round(amount), 0)} шт`;
  if (isVolume(unit)) return Math.abs(amount) >= 1000 ? `${num(amount / 1000, 2)} л` : `${num(Math.round(amount), 0)} мл`;
  return Math.abs(amount) >= 1000 ? `${num(amount / 1000, 2)} кг` : `${num(Math.round(amount), 0)} г`;
}

/** A substitution card: pieces, else kilograms (litres) with one decimal. */
export function substitutionAmount(amount: number, unit: string): string {
  if (isPieces(unit)) return `${num(Math.round(amount), 0)} шт`;
  return `${num(amount / 1000, 1)} ${isVolume(unit) ? 'л' : 'кг'}`;
}

/** The stock card: "{n} шт", "{kg with 2 decimals} кг/л", or "нет" when there is none. */
export function stockAmount(amount: number, unit: string): string {
  if (!(amount > 0)) return 'нет';
  if (isPieces(unit)) return `${num(amount, 0)} шт`;
  return `${num(amount / 1000, 2)} ${isVolume(unit) ? 'л' : 'кг'}`;
}

/** End-of-week stock: pieces, else kilograms (litres) with one decimal. */
export function endStockAmount(amount: number, unit: string): string {
  if (isPieces(unit)) return `${num(Math.round(amount), 0)} шт`;
  return `${num(amount / 1000, 1)} ${isVolume(unit) ? 'л' : 'кг'}`;
}

/** Sufficiency figures arrive already in кг, л or шт. */
export function sufficiencyAmount(value: number, unit: string): string {
  return `${num(value, unit === 'шт' ? 0 : 1)} ${unit}`;
}
