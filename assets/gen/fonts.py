#!/usr/bin/python3
"""Font products, run with Debian's python3 (it has the fontforge module).

    fonts.py truetype SOURCE OUT   converts an OpenType (CFF) font to TrueType outlines
    fonts.py optotypes - OUT       makes the eye-chart font: its "+" is a square tumbling E
                                   that opens to the right, centred in a square cell
"""
import sys

import fontforge

EM = 1000


def optotypes(out_file):
    font = fontforge.font()
    font.fontname = "Optotypes"
    font.familyname = "Optotypes"
    font.fullname = "Optotypes"
    font.copyright = "Made for this game; free to use with it."
    font.em = EM
    font.ascent, font.descent = 800, 200
    # The line is as high (ascent + descent) as the glyph is wide and the E sits at its very
    # middle, so that a label of it is square and turns about the E's own centre: a letter
    # turned a quarter, and its outline, stay inside the box they were drawn for.
    line = font.ascent + font.descent
    for key in ("hhea_ascent", "os2_winascent", "os2_typoascent"):
        setattr(font, key, font.ascent)
        setattr(font, key + "_add", False)
    font.hhea_descent, font.os2_typodescent, font.os2_windescent = -font.descent, -font.descent, font.descent
    for key in ("hhea_descent_add", "os2_typodescent_add", "os2_windescent_add"):
        setattr(font, key, False)
    font.hhea_linegap = font.os2_typolinegap = 0
    side = 700          # the E fills a square of side x side units
    bar = side / 5      # bars and gaps are one fifth of the side, as on a real chart
    x0 = (line - side) / 2
    y0 = (font.ascent - font.descent) / 2 - side / 2
    # vertical stroke on the left, three arms reaching to the right: the E opens to the right
    rects = [(x0, y0, x0 + bar, y0 + side),
             (x0 + bar, y0, x0 + side, y0 + bar),
             (x0 + bar, y0 + 2 * bar, x0 + side, y0 + 3 * bar),
             (x0 + bar, y0 + 4 * bar, x0 + side, y0 + side)]
    for code in (ord("+"), ord("E")):
        glyph = font.createChar(code)
        pen = glyph.glyphPen()
        for a, b, c, d in rects:
            pen.moveTo((a, b))
            pen.lineTo((a, d))
            pen.lineTo((c, d))
            pen.lineTo((c, b))
            pen.closePath()
        pen = None
        glyph.removeOverlap()
        glyph.correctDirection()
        glyph.width = line
    space = font.createChar(ord(" "))
    space.width = line
    font.generate(out_file)


def truetype(src, out_file):
    font = fontforge.open(src)
    font.generate(out_file)


if __name__ == "__main__":
    kind, src, out = sys.argv[1:4]
    if kind == "optotypes":
        optotypes(out)
    elif kind == "truetype":
        truetype(src, out)
    else:
        sys.exit(f"unknown font kind {kind}")
