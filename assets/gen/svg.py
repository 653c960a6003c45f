"""Small SVG writing helpers shared by every picture.

Pictures are drawn in SVG's own frame (origin top-left, y down). Where the
game gives positions measured from the bottom-left, convert with gy().
"""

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


def text(x, y, s, size, fill="#ffffff", stroke=INK, sw=0, anchor="middle", weight="bold", family=FONT, **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    paint = ""
    if sw:
        paint = f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" paint-order="stroke"'
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-size="{f(size)}" font-weight="{weight}" '
            f'text-anchor="{anchor}" dominant-baseline="central" fill="{fill}" {paint} {attrs(**kw)}>{s}</text>')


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
