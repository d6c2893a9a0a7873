// Where the production calendar is asked for a year. The service answers GET <base>/api/getdata?year=YYYY with
// plain text: one character per day of the year from 1 January ("1" = non-working day).
// The pages' content-security policy lets connections reach this one origin besides the program's own (the host
// keeps the same address as kCalendarServiceOrigin in host/core/page_policy.h).
import { readKey, STORAGE_KEYS } from '../../shell/storage/webStorage';

export const CALENDAR_SERVICE_BASE_URL = 'https://isdayoff.ru';
/**
 * A stand-in for the service, for tests of the window against a local stub (which the host then allows
 * through its policy); no screen writes it, and any other address is refused by the policy anyway.
 */
export const CALENDAR_SERVICE_KEY = STORAGE_KEYS.calendarServiceUrl;

export function calendarServiceBaseUrl(): string {
  return readKey(CALENDAR_SERVICE_KEY) || CALENDAR_SERVICE_BASE_URL;
}
export const CALENDAR_SERVICE_NAME = 'isdayoff.ru';
/** A slow service costs the user at most this long; then the fixed federal list is used. */
export const CALENDAR_SERVICE_TIMEOUT_MS = 5000;
