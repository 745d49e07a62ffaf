#!/usr/bin/python3
"""Writes render/kxglfontdata.cpp, the glyph tables of the built-in bitmap fonts.

    /usr/bin/python3 scripts/make-font-tables.py

The fifteen fixed-width fonts are cut from openly licensed fonts that Debian ships:
  - cells up to 20 rows: the public-domain X11 misc-fixed bitmap fonts (package
    xfonts-base, /usr/share/fonts/X11/misc), each centred in its cell;
  - the taller cells: DejaVu Sans Mono (package fonts-dejavu-core), rasterised without
    anti-aliasing at the largest pixel size whose ASCII glyphs all fit the cell.
The proportional 16-pixel font is DejaVu Sans rasterised the same way, each glyph as wide
as its advance (3 to 12 pixels). scripts/install-deps.sh installs both font packages and
Pillow (python3-pil), which reads them. The output is formatted with clang-format when it
is on PATH, as the test command's format check wants.

Patterns hold a glyph's cell from the bottom row up, 4 bytes a row, the most significant
bit of the first byte the leftmost pixel; codes 33 to 126 have shapes, every other code
points at a blank pattern.
"""
import gzip
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont, PcfFontFile

MISC = "/usr/share/fonts/X11/misc"
DEJAVU = "/usr/share/fonts/truetype/dejavu"
FIRST, LAST = 33, 126  # the codes with shapes
ROW_BYTES = 4

# Cell (width, height) and its source: a misc-fixed file or DejaVu Sans Mono.
FIXED_FONTS = [
    ((6, 7), "5x7"), ((6, 8), "5x8"), ((6, 10), "6x10"), ((7, 10), "6x10"),
    ((8, 8), "5x8"), ((8, 12), "6x12"), ((10, 14), "7x14"), ((12, 16), "9x15"),
    ((16, 20), "10x20"), ((16, 24), None), ((20, 28), None), ((20, 32), None),
    ((24, 40), None), ((28, 44), None), ((32, 48), None),
]
PROP_HEIGHT, PROP_MIN_WIDTH, PROP_MAX_WIDTH = 16, 3, 12


def misc_fixed_cells(name, cell_w, cell_h):
    """Glyph images of one misc-fixed font centred in the cell, keyed by code."""
    src_w, src_h = (int(v) for v in name.split("x"))
    font = PcfFontFile.PcfFontFile(gzip.open(os.path.join(MISC, name + ".pcf.gz")))
    x_pad, y_pad = (cell_w - src_w) // 2, (cell_h - src_h) // 2
    cells = {}
    for code in range(FIRST, LAST + 1):
        _, (left, top, _, _), _, image = font.glyph[code]
        ascent = -min(font.glyph[c][1][1] for c in range(FIRST, LAST + 1))
        cell = Image.new("1", (cell_w, cell_h), 0)
        cell.paste(image, (x_pad + left, y_pad + ascent + top))
        cells[code] = cell
    return cells


def fitting_size(font_path, fits):
    """The largest pixel size (up to 200) at which fits(font) holds."""
    best = None
    for size in range(4, 200):
        font = ImageFont.truetype(font_path, size)
        if fits(font):
            best = font
        else:
            break
    if best is None:
        sys.exit("no size of %s fits" % font_path)
    return best


def extent(font):
    """Highest ascent and deepest descent of the shaped codes, in pixels from the baseline."""
    boxes = [font.getbbox(chr(c), anchor="ls") for c in range(FIRST, LAST + 1)]
    return -min(b[1] for b in boxes), max(b[3] for b in boxes)


def raster(font, code, size, x, baseline):
    cell = Image.new("1", size, 0)
    draw = ImageDraw.Draw(cell)
    draw.fontmode = "1"  # no anti-aliasing: every pixel ink or not
    draw.text((x, baseline), chr(code), font=font, fill=1, anchor="ls")
    return cell


def dejavu_mono_cells(cell_w, cell_h):
    path = os.path.join(DEJAVU, "DejaVuSansMono.ttf")

    def fits(font):
        ascent, descent = extent(font)
        advance = font.getlength("M")
        boxes = [font.getbbox(chr(c), anchor="ls") for c in range(FIRST, LAST + 1)]
        x = (cell_w - advance) // 2
        inside = all(0 <= x + b[0] and x + b[2] <= cell_w for b in boxes)
        return ascent + descent <= cell_h and advance <= cell_w and inside

    font = fitting_size(path, fits)
    ascent, descent = extent(font)
    x = int((cell_w - font.getlength("M")) // 2)
    baseline = (cell_h - ascent - descent) // 2 + ascent
    return {code: raster(font, code, (cell_w, cell_h), x, baseline) for code in range(FIRST, LAST + 1)}


def proportional_cells():
    path = os.path.join(DEJAVU, "DejaVuSans.ttf")

    def fits(font):
        ascent, descent = extent(font)
        widest = max(font.getlength(chr(c)) for c in range(FIRST, LAST + 1))
        return ascent + descent <= PROP_HEIGHT and widest <= PROP_MAX_WIDTH

    font = fitting_size(path, fits)
    ascent, descent = extent(font)
    baseline = (PROP_HEIGHT - ascent - descent) // 2 + ascent
    widths, cells = {}, {}
    for code in range(32, LAST + 1):
        width = min(PROP_MAX_WIDTH, max(PROP_MIN_WIDTH, int(round(font.getlength(chr(code))))))
        widths[code] = width
        if FIRST <= code:
            left = font.getbbox(chr(code), anchor="ls")[0]
            cells[code] = raster(font, code, (PROP_MAX_WIDTH, PROP_HEIGHT), max(0, -left), baseline)
    return cells, widths


def pattern(cell):
    """The bytes of a cell image, bottom row first, MSB leftmost, 4 bytes a row."""
    w, h = cell.size
    data = []
    for y in range(h - 1, -1, -1):
        bits = 0
        for x in range(w):
            if cell.getpixel((x, y)):
                bits |= 1 << (ROW_BYTES * 8 - 1 - x)
        data.extend((bits >> (8 * (ROW_BYTES - 1 - i))) & 255 for i in range(ROW_BYTES))
    return data


def glyph_block(name, cells, height):
    """The glyphs 33 to 126 of one font in one array, and its table of 256 pointers."""
    lines = ["const unsigned char %sGlyphs[%d] = {" % (name, (LAST - FIRST + 1) * height * ROW_BYTES)]
    for code in range(FIRST, LAST + 1):
        lines.append("    // %r" % chr(code))
        lines.append("    " + ", ".join(str(v) for v in pattern(cells[code])) + ("," if code < LAST else ""))
    lines.append("};")
    return lines


def table(name, glyphs, height):
    entries = []
    for code in range(256):
        if FIRST <= code <= LAST:
            entries.append("%sGlyphs + %d" % (glyphs, (code - FIRST) * height * ROW_BYTES))
        else:
            entries.append("blankPattern")
    return ["const unsigned char *const %s[256] = {" % name, "    " + ", ".join(entries), "};"]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "render", "kxglfontdata.cpp")
    tallest = max(h for (_, h), _ in FIXED_FONTS)
    lines = [
        "// Made by scripts/make-font-tables.py from the X11 misc-fixed fonts (public domain), DejaVu",
        "// Sans Mono and DejaVu Sans (Bitstream Vera and DejaVu licence); do not edit.",
        '#include "render/kxglfontdata.h"',
        "",
        "namespace {",
        "",
        "// The pattern of every code without a shape, as tall as the tallest cell.",
        "const unsigned char blankPattern[%d] = {};" % (tallest * ROW_BYTES),
        "",
    ]
    for (w, h), source in FIXED_FONTS:
        cells = misc_fixed_cells(source, w, h) if source else dejavu_mono_cells(w, h)
        lines += glyph_block("font%dx%d" % (w, h), cells, h) + [""]
    prop_cells, prop_widths = proportional_cells()
    lines += glyph_block("font16P", prop_cells, PROP_HEIGHT)
    lines += ["", "}  // namespace", ""]
    for (w, h), _ in FIXED_FONTS:
        lines += table("KxFont%dx%d" % (w, h), "font%dx%d" % (w, h), h) + [""]
    lines += table("KxFont16P_Ptn", "font16P", PROP_HEIGHT) + [""]
    widths = [prop_widths.get(code, PROP_MAX_WIDTH) for code in range(256)]
    lines += ["const unsigned int KxFont16P_Wid[256] = {", "    " + ", ".join(str(v) for v in widths), "};"]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", out], check=True, cwd=root)


if __name__ == "__main__":
    main()
