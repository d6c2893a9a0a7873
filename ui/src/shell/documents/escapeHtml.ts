// The one escape of text for the program's HTML pages (prints and previews): a page can call the host's
// commands, so no text a user typed may become markup in it.

/** Escapes text for HTML element content and attribute values; null and undefined become "". */
export function escapeHtml(text: unknown): string {
  return String(text ?? '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&#39;');
}
