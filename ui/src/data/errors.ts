// Errors of the data layer. Their messages are Russian because pages show them to the
// user as they stand (for example after "Ошибка при восстановлении базы данных: ").

/** A write failed and nothing of it was kept. */
export class DataError extends Error {
  readonly store: string;

  constructor(store: string, message: string, options?: { cause?: unknown }) {
    super(message, options);
    this.name = 'DataError';
    this.store = store;
  }
}

/** A record was refused before anything was written. */
export class DataValidationError extends DataError {
  /** Field at fault, for example "year" or "days.32"; empty when the record as a whole is wrong. */
  readonly field: string;
  /** Position of the record in a bulk write, counted from 0; absent for a single record. */
  readonly index?: number;

  constructor(store: string, field: string, problem: string, index?: number) {
    const which = index === undefined ? 'Запись' : `Запись №${index + 1}`;
    const what = field ? `поле «${field}» ${problem}` : problem;
    super(store, `${which} в «${store}» отклонена: ${what}.`);
    this.name = 'DataValidationError';
    this.field = field;
    this.index = index;
  }
}

function describeCause(cause: unknown): string {
  if (cause instanceof Error) {
    // Dexie's bulk errors list each failure; the first one says the most.
    const failures = (cause as { failures?: unknown[] }).failures;
    const first = Array.isArray(failures) ? failures.find((f) => f instanceof Error) : undefined;
    const inner = first instanceof Error ? first : (cause as { inner?: unknown }).inner;
    const detail = inner instanceof Error && inner.message ? inner.message : cause.message;
    return detail ? `${cause.name}: ${detail}` : cause.name;
  }
  return String(cause);
}

/** Wraps whatever the database threw into a DataError that names the store. */
export function toDataError(store: string, cause: unknown): DataError {
  if (cause instanceof DataError) return cause;
  return new DataError(
    store,
    `Не удалось сохранить изменения в «${store}», ничего не записано (${describeCause(cause)}).`,
    { cause },
  );
}
