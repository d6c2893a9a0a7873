// Text bound for an Office file's XML. XML 1.0 forbids most control characters and unpaired surrogates;
// one of them in a name (a vertical tab pasted from a spreadsheet, say) would make Word or Excel refuse the
// whole file. Such characters are dropped (control characters) or replaced by U+FFFD (broken surrogates).

// eslint-disable-next-line no-control-regex -- matching the control characters is the point: XML cannot hold them
const FORBIDDEN_CONTROLS = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g;
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

export function xmlSafeText(text: string): string {
  return text.replace(FORBIDDEN_CONTROLS, '').replace(LONE_SURROGATE, '\uFFFD');
}
