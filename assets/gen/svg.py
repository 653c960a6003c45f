"""Small SVG writing helpers shared by every picture.

Pictures are drawn in SVG's own frame (origin top-left, y down). Where the
game gives positions measured from the bottom-left, convert with gy().
"""

import os
import subprocess

INK = "#3b2740"  # outline colour of the whole cartoon set
FONT = "Comic Neue"  # bold rounded display face (Debian fonts-comic-neue)


def f(v):
    """Compact number formatting."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v)}"')
    return " ".join(out)


def style(fill="none", stroke=None, sw=None, **kw):
    return attrs(fill=fill, stroke=stroke, stroke_width=sw, **kw)


def rect(x, y, w, h, fill="none", rx=0, stroke=INK, sw=0, **kw):
    if not sw:
        stroke = None
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None)} {style(fill, stroke, sw or None, **kw)}/>'


def circle(cx, cy, r, fill="none", stroke=INK, sw=0, **kw):
    if not sw:
        stroke = None
    return f'<circle {attrs(cx=cx, cy=cy, r=r)} {style(fill, stroke, sw or None, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=0, **kw):
    if not sw:
        stroke = None
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry)} {style(fill, stroke, sw or None, **kw)}/>'


def path(d, fill="none", stroke=INK, sw=0, **kw):
    if not sw:
        stroke = None
    kw.setdefault("stroke_linejoin", "round" if stroke else None)
    kw.setdefault("stroke_linecap", "round" if stroke else None)
    return f'<path d="{d}" {style(fill, stroke, sw or None, **kw)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=4, **kw):
    kw.setdefault("stroke_linecap", "round")
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2)} {style("none", stroke, sw, **kw)}/>'


def poly(points, fill="none", stroke=INK, sw=0, closed=True, **kw):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, **kw)


def _text_element(x, y, s, size, fill, stroke, sw, anchor, weight, family, extra=""):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    paint = ""
    if sw:
        paint = f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" paint-order="stroke"'
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-size="{f(size)}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}" {paint} {extra}>{s}</text>')


# Where the ink of a label lies relative to its anchor point, from the glyph outlines of the font
# that draws it (the picture renderer ignores the SVG baseline-shift attributes). Horizontally
# only the first glyph's left bearing and the last glyph's right bearing matter: kerning moves
# glyphs inside the advance that text-anchor="middle" centres, so it cancels out.
_fonts = {}


def _font(family, weight):
    key = (family, weight)
    if key not in _fonts:
        pattern = f"{family}:weight={'bold' if weight == 'bold' else 'regular'}"
        found = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True,
                               check=True).stdout
        # fontforge greets and reports harmless naming quirks of the system fonts on the standard
        # streams, which are the build's log
        saved = [os.dup(1), os.dup(2)]
        with open(os.devnull, "w") as null:
            os.dup2(null.fileno(), 1)
            os.dup2(null.fileno(), 2)
            try:
                import fontforge  # Debian's python3-fontforge; only the build's own python3 has it
                _fonts[key] = fontforge.open(found)
            finally:
                os.dup2(saved[0], 1)
                os.dup2(saved[1], 2)
                for fd in saved:
                    os.close(fd)
    return _fonts[key]


def ink_offset(s, size, weight="bold", family=FONT):
    """(dx, dy) in pixels from a label's anchor point (text-anchor middle, alphabetic baseline)
    to the centre of its ink."""
    font = _font(family, weight)
    glyphs = [font[ord(c)] for c in s if ord(c) in font]
    inked = [gl.boundingBox() for gl in glyphs if gl.boundingBox() != (0, 0, 0, 0)]
    if not inked:
        return 0.0, 0.0
    scale = size / font.em
    first, last = glyphs[0], glyphs[-1]
    dx = (first.boundingBox()[0] + last.boundingBox()[2] - last.width) / 2 * scale
    dy = -(min(box[1] for box in inked) + max(box[3] for box in inked)) / 2 * scale
    return dx, dy


def text(x, y, s, size, fill="#ffffff", stroke=INK, sw=0, anchor="middle", weight="bold", family=FONT, **kw):
    """A one-line label whose ink is centred on (x, y) (only vertically for other anchors than
    "middle"). The point is kept in data-cx / data-cy so the asset checks can find the label."""
    dx, dy = ink_offset(s, size, weight, family)
    if anchor != "middle":
        dx = 0
    extra = f'data-cx="{f(x)}" data-cy="{f(y)}" data-anchor="{anchor}" {attrs(**kw)}'
    return _text_element(x - dx, y - dy, s, size, fill, stroke, sw, anchor, weight, family, extra)


def g(content, transform=None, **kw):
    return f'<g {attrs(transform=transform, **kw)}>{"".join(content) if isinstance(content, (list, tuple)) else content}</g>'


def lingrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join(f'<stop offset="{f(o)}" stop-color="{c}"{"" if a is None else f" stop-opacity=" + chr(34) + f(a) + chr(34)}/>'
                 for o, c, a in [(s + (None,))[:3] for s in stops])
    return f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{st}</linearGradient>'


def radgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    st = "".join(f'<stop offset="{f(o)}" stop-color="{c}"{"" if a is None else f" stop-opacity=" + chr(34) + f(a) + chr(34)}/>'
                 for o, c, a in [(s + (None,))[:3] for s in stops])
    return f'<radialGradient id="{gid}" {attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}>{st}</radialGradient>'


def doc(w, h, body, defs=()):
    d = f"<defs>{''.join(defs)}</defs>" if defs else ""
    b = "".join(body) if isinstance(body, (list, tuple)) else body
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{b}</svg>')


def shade(hex_colour, k):
    """Lighter (k > 0) or darker (k < 0) version of a #rrggbb colour."""
    h = hex_colour.lstrip("#")
    r, gg, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if k >= 0:
        r, gg, b = (int(c + (255 - c) * k) for c in (r, gg, b))
    else:
        r, gg, b = (int(c * (1 + k)) for c in (r, gg, b))
    return f"#{r:02x}{gg:02x}{b:02x}"


def rgb(c):
    return f"#{c[0]:02x}{c[1]:02x}{c[2]:02x}"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def button(w, h, label, colour, size=None, rx=None, icon=""):
    """A glossy rounded caption button filling a w x h picture."""
    rx = rx if rx is not None else h * 0.45
    size = size or h * 0.5
    gid = "b" + colour.strip("#")
    defs = [lingrad(gid, [(0, shade(colour, 0.35)), (0.5, colour), (1, shade(colour, -0.25))])]
    m = 4
    body = [
        rect(m, m + 4, w - 2 * m, h - 2 * m - 4, shade(colour, -0.45), rx=rx),
        rect(m, m, w - 2 * m, h - 2 * m - 6, f"url(#{gid})", rx=rx, stroke=INK, sw=4),
        rect(m + h * 0.15, m + 6, w - 2 * m - h * 0.3, (h - 2 * m) * 0.28, "#ffffff", rx=(h - 2 * m) * 0.14, opacity=0.35),
        icon,
        text(w / 2 if not icon else w * 0.58, h / 2 - 2, label, size, "#ffffff", INK, sw=size * 0.16),
    ]
    return doc(w, h, body, defs)
