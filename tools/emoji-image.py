#!/usr/bin/env python3
"""Writes the PNG that a colour emoji font holds for one character (CBDT/CBLC bitmap fonts such as
Noto Color Emoji), as it is stored there: the start page shows such images instead of the glyphs.

    tools/emoji-image.py <codepoint hex> <out.png> [font.ttf]

Prints the strike's pixels per em and the glyph's box, which the page needs to place the image as the
font would."""
import struct
import sys

FONT = '/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'


def tables(font):
    count = struct.unpack('>H', font[4:6])[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack('>4sIII', font[12 + 16 * i:28 + 16 * i])
        out[tag.decode()] = offset
    return out


def glyph_id(font, cmap, codepoint):
    count = struct.unpack('>H', font[cmap + 2:cmap + 4])[0]
    for i in range(count):
        _, _, offset = struct.unpack('>HHI', font[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        sub = cmap + offset
        if struct.unpack('>H', font[sub:sub + 2])[0] != 12:
            continue
        groups = struct.unpack('>I', font[sub + 12:sub + 16])[0]
        for g in range(groups):
            first, last, start = struct.unpack('>III', font[sub + 16 + 12 * g:sub + 28 + 12 * g])
            if first <= codepoint <= last:
                return start + codepoint - first
    raise SystemExit(f'U+{codepoint:04X} is not in the font')


def main():
    codepoint, out = int(sys.argv[1], 16), sys.argv[2]
    font = open(sys.argv[3] if len(sys.argv) > 3 else FONT, 'rb').read()
    t = tables(font)
    gid = glyph_id(font, t['cmap'], codepoint)
    cblc, cbdt = t['CBLC'], t['CBDT']
    for size in range(struct.unpack('>I', font[cblc + 4:cblc + 8])[0]):
        record = cblc + 8 + 48 * size
        array, _, subtables, _ = struct.unpack('>IIII', font[record:record + 16])
        ppem = font[record + 45]
        for k in range(subtables):
            entry = cblc + array + 8 * k
            first, last, offset = struct.unpack('>HHI', font[entry:entry + 8])
            if not first <= gid <= last:
                continue
            head = cblc + array + offset
            index_format, image_format, image_offset = struct.unpack('>HHI', font[head:head + 8])
            if index_format == 1:
                at = head + 8 + 4 * (gid - first)
                start = struct.unpack('>I', font[at:at + 4])[0]
            elif index_format == 3:
                at = head + 8 + 2 * (gid - first)
                start = struct.unpack('>H', font[at:at + 2])[0]
            else:
                raise SystemExit(f'index format {index_format} is not read here')
            if image_format != 17:
                raise SystemExit(f'image format {image_format} is not read here')
            glyph = cbdt + image_offset + start
            height, width, bearing_x, bearing_y, advance = struct.unpack('>BBbbB', font[glyph:glyph + 5])
            length = struct.unpack('>I', font[glyph + 5:glyph + 9])[0]
            with open(out, 'wb') as f:
                f.write(font[glyph + 9:glyph + 9 + length])
            print(f'ppem {ppem}: {width}x{height}, bearing {bearing_x},{bearing_y}, advance {advance}')
            return
    raise SystemExit(f'glyph {gid} has no bitmap')


if __name__ == '__main__':
    main()
