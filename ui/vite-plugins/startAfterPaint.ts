// The documents start the application's code only after their first paint (public/start-after-paint.js
// says why): the entry's module script tag becomes a deferred classic script that loads the entry once
// the document has painted. The documents still get no inline script.
export const START_AFTER_PAINT_SCRIPT = '/start-after-paint.js';

const ENTRY_SCRIPT = /<script type="module" crossorigin src="([^"]+)"><\/script>/g;

export function startEntryAfterPaint(html: string): string {
  const entries = [...html.matchAll(ENTRY_SCRIPT)];
  if (entries.length !== 1) throw new Error(`index.html has ${entries.length} entry scripts, expected exactly one`);
  return html.replace(
    ENTRY_SCRIPT,
    (_tag, src: string) => `<script defer src="${START_AFTER_PAINT_SCRIPT}" data-entry="${src}"></script>`,
  );
}
