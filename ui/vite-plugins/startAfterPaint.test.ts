import { describe, expect, it } from 'vitest';
import { startEntryAfterPaint } from './startAfterPaint';

const ENTRY = '<script type="module" crossorigin src="/assets/index-Ab1.js"></script>';

describe('startEntryAfterPaint', () => {
  it('turns the entry module into a deferred start that names it', () => {
    expect(startEntryAfterPaint(`<head>${ENTRY}<link rel="stylesheet" href="/assets/index.css"></head>`)).toBe(
      '<head><script defer src="/start-after-paint.js" data-entry="/assets/index-Ab1.js"></script><link rel="stylesheet" href="/assets/index.css"></head>',
    );
  });

  // A changed tag format must fail the build, not leave a document that never starts or starts twice.
  it.each([
    ['no entry', '<head></head>'],
    ['two entries', `<head>${ENTRY}${ENTRY}</head>`],
  ])('refuses a template with %s', (_name, html) => {
    expect(() => startEntryAfterPaint(html)).toThrow('entry scripts');
  });
});
