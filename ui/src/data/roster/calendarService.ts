// Where the production calendar is asked for a year. The service answers GET <base>/api/getdata?year=YYYY with
// plain text: one character per day of the year from 1 January ("1" = non-working day).
export const CALENDAR_SERVICE_BASE_URL = 'https://isdayoff.ru';
export const CALENDAR_SERVICE_NAME = 'isdayoff.ru';
/** A slow service costs the user at most this long; then the fixed federal list is used. */
export const CALENDAR_SERVICE_TIMEOUT_MS = 5000;
