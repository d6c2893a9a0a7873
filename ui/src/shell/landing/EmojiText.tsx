// Emoji on the start page are drawn from images of the colour emoji font's own glyphs (written by
// tools/emoji-image.py from Noto Color Emoji, 109 pixels per em). To paint the glyph itself WebKitGTK
// searched the installed fonts for a fallback and loaded the 11 MB emoji font, all before the window's
// first paint. The character stays the image's text alternative, so the label is announced and found as
// written.
const GLYPHS: Record<string, { src: string; width: number; height: number; ascent: number }> = {
  '🚀': { src: '/images/emoji/rocket.png', width: 136, height: 128, ascent: 101 },
};
const PPEM = 109;
const SPLIT = new RegExp(`(${Object.keys(GLYPHS).join('|')})`, 'u');

export function EmojiText({ text }: { text: string }) {
  return text.split(SPLIT).map((part, i) => {
    const glyph = GLYPHS[part];
    if (!glyph) return part;
    // Placed and sized as the font places its glyph: the box scales with the text, the baseline at the
    // glyph's ascent.
    return (
      <img
        key={i}
        src={glyph.src}
        alt={part}
        draggable={false}
        className="inline-block"
        style={{
          width: `${glyph.width / PPEM}em`,
          height: `${glyph.height / PPEM}em`,
          verticalAlign: `${(glyph.ascent - glyph.height) / PPEM}em`,
        }}
      />
    );
  });
}
