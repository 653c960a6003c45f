"""Props: syringes, bottles, droppers, plasters, pills, hearts and bones."""
import math

from svg import INK, circle, ellipse, g, line, path, poly, rect, shade, text, star_points


def heart(cx, cy, s, fill="#ff4f6a", sw=4, broken=False):
    d = (f"M{cx},{cy + s * 0.45} C{cx - s * 0.9},{cy - s * 0.1} {cx - s * 0.55},{cy - s * 0.75} {cx},{cy - s * 0.32} "
         f"C{cx + s * 0.55},{cy - s * 0.75} {cx + s * 0.9},{cy - s * 0.1} {cx},{cy + s * 0.45} Z")
    out = [path(d, fill, sw=sw), ellipse(cx - s * 0.3, cy - s * 0.25, s * 0.13, s * 0.08, "#ffffff", opacity=0.6)]
    if broken:
        out.append(poly([(cx, cy - s * 0.3), (cx - s * 0.1, cy - s * 0.05), (cx + s * 0.08, cy + s * 0.1), (cx - s * 0.04, cy + s * 0.42)],
                        stroke=INK, sw=sw, closed=False))
    return out


def red_cross(cx, cy, s, fill="#e23d3d", sw=0):
    a = s * 0.32
    pts = [(cx - a, cy - s), (cx + a, cy - s), (cx + a, cy - a), (cx + s, cy - a), (cx + s, cy + a), (cx + a, cy + a),
           (cx + a, cy + s), (cx - a, cy + s), (cx - a, cy + a), (cx - s, cy + a), (cx - s, cy - a), (cx - a, cy - a)]
    return [poly(pts, fill, sw=sw)]


def syringe(cx, cy, length, liquid="#6fc3ff", angle=0, sw=4):
    """A whole syringe (needle up) centred on (cx, cy) for icons."""
    L = length
    w = L * 0.28
    top = cy - L / 2
    out = [
        line(cx, top, cx, top + L * 0.18, "#9aa7b8", sw * 0.9),
        rect(cx - w * 0.22, top + L * 0.15, w * 0.44, L * 0.07, "#cfd8e3", rx=2, stroke=INK, sw=sw * 0.8),
        rect(cx - w / 2, top + L * 0.22, w, L * 0.5, "#eaf6ff", rx=w * 0.15, stroke=INK, sw=sw),
        rect(cx - w / 2 + sw, top + L * 0.3, w - 2 * sw, L * 0.4, liquid, rx=w * 0.08),
        rect(cx - w * 0.75, top + L * 0.71, w * 1.5, L * 0.05, "#cfd8e3", rx=3, stroke=INK, sw=sw * 0.8),
        rect(cx - w * 0.12, top + L * 0.76, w * 0.24, L * 0.16, "#cfd8e3", stroke=INK, sw=sw * 0.8),
        rect(cx - w * 0.45, top + L * 0.92, w * 0.9, L * 0.06, "#cfd8e3", rx=3, stroke=INK, sw=sw * 0.8),
    ]
    for i in range(4):
        y = top + L * (0.34 + i * 0.09)
        out.append(line(cx + w * 0.05, y, cx + w * 0.35, y, INK, sw * 0.5))
    return [g(out, f"rotate({angle} {cx} {cy})")]


def bottle(cx, cy, h, colour, sw=4, label="#ffffff"):
    """Eye-drop bottle with a dropper cap."""
    w = h * 0.5
    top = cy - h / 2
    return [
        path(f"M{cx - w * 0.12},{top} L{cx + w * 0.12},{top} L{cx + w * 0.2},{top + h * 0.22} L{cx - w * 0.2},{top + h * 0.22} Z",
             "#ffffff", sw=sw),
        rect(cx - w * 0.34, top + h * 0.2, w * 0.68, h * 0.16, shade(colour, -0.35), rx=4, stroke=INK, sw=sw),
        rect(cx - w / 2, top + h * 0.34, w, h * 0.66, colour, rx=w * 0.22, stroke=INK, sw=sw),
        rect(cx - w * 0.34, top + h * 0.52, w * 0.68, h * 0.3, label, rx=6, stroke=INK, sw=sw * 0.6),
        circle(cx, top + h * 0.67, h * 0.08, shade(colour, -0.2)),
        ellipse(cx - w * 0.3, top + h * 0.45, w * 0.08, h * 0.06, "#ffffff", opacity=0.6),
    ]


def eye_icon(cx, cy, r, sw=4, red=False):
    out = [path(f"M{cx - r},{cy} Q{cx},{cy - r * 0.95} {cx + r},{cy} Q{cx},{cy + r * 0.95} {cx - r},{cy} Z",
                "#ffd6d6" if red else "#ffffff", sw=sw)]
    if red:
        for a in (-30, 10, 160, 200):
            rad = math.radians(a)
            out.append(line(cx + math.cos(rad) * r * 0.85, cy + math.sin(rad) * r * 0.3, cx + math.cos(rad) * r * 0.45,
                            cy + math.sin(rad) * r * 0.15, "#e23d3d", sw * 0.6))
    out += [circle(cx, cy, r * 0.36, "#4aa3df", sw=sw * 0.8), circle(cx, cy, r * 0.17, INK),
            circle(cx + r * 0.1, cy - r * 0.1, r * 0.07, "#ffffff")]
    return out


def plaster(cx, cy, w, h, colour, pattern=0, angle=0, sw=4):
    """Adhesive bandage: pad in the middle, coloured wings with a pattern."""
    out = [rect(cx - w / 2, cy - h / 2, w, h, colour, rx=h / 2, stroke=INK, sw=sw),
           rect(cx - w * 0.17, cy - h * 0.36, w * 0.34, h * 0.72, "#fff3e6", rx=h * 0.15, stroke=INK, sw=sw * 0.6)]
    for side in (-1, 1):
        bx = cx + side * w * 0.34
        if pattern == 0:
            for dy in (-0.18, 0.18):
                for dx in (-0.06, 0.06):
                    out.append(circle(bx + dx * w, cy + dy * h, h * 0.06, shade(colour, -0.3)))
        elif pattern == 1:
            out += [poly(star_points(bx, cy, h * 0.26, h * 0.11), "#ffffff", sw=sw * 0.4)]
        elif pattern == 2:
            out += heart(bx, cy + h * 0.03, h * 0.45, "#ffffff", sw=sw * 0.4)
        elif pattern == 3:
            for k in range(3):
                out.append(line(bx - w * 0.08 + k * w * 0.06, cy - h * 0.3, bx - w * 0.12 + k * w * 0.06, cy + h * 0.3,
                                "#ffffff", h * 0.08))
    out.append(ellipse(cx - w * 0.32, cy - h * 0.25, w * 0.08, h * 0.08, "#ffffff", opacity=0.5))
    return [g(out, f"rotate({angle} {cx} {cy})")]


def pill_capsule(cx, cy, L, c1, c2, angle=0, sw=4):
    r = L * 0.22
    return [g([
        path(f"M{cx},{cy - r} L{cx - L / 2 + r},{cy - r} A{r},{r} 0 0 0 {cx - L / 2 + r},{cy + r} L{cx},{cy + r} Z", c1, sw=sw),
        path(f"M{cx},{cy - r} L{cx + L / 2 - r},{cy - r} A{r},{r} 0 0 1 {cx + L / 2 - r},{cy + r} L{cx},{cy + r} Z", c2, sw=sw),
        rect(cx - L / 2 + r * 0.6, cy - r * 0.6, L * 0.5, r * 0.35, "#ffffff", rx=r * 0.17, opacity=0.55),
    ], f"rotate({angle} {cx} {cy})")]


def tablet(cx, cy, r, colour, sw=3):
    return [circle(cx, cy, r, colour, sw=sw), line(cx - r * 0.55, cy, cx + r * 0.55, cy, shade(colour, -0.35), sw),
            ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, "#ffffff", opacity=0.6)]


def flashlight(cx, cy, L, angle=-30, sw=4):
    w = L * 0.3
    return [g([
        path(f"M{cx + L * 0.25},{cy - w * 0.9} L{cx + L * 0.62},{cy - w * 1.9} L{cx + L * 0.62},{cy + w * 1.9} L{cx + L * 0.25},{cy + w * 0.9} Z",
             "#fff59a", opacity=0.8),
        rect(cx - L / 2, cy - w / 2, L * 0.55, w, "#ffcc33", rx=w * 0.3, stroke=INK, sw=sw),
        path(f"M{cx + L * 0.04},{cy - w / 2} L{cx + L * 0.25},{cy - w * 0.85} L{cx + L * 0.25},{cy + w * 0.85} L{cx + L * 0.04},{cy + w / 2} Z",
             "#ff9a2e", sw=sw),
        rect(cx - L * 0.3, cy - w * 0.2, L * 0.12, w * 0.4, "#e23d3d", rx=3, stroke=INK, sw=sw * 0.6),
    ], f"rotate({angle} {cx} {cy})")]


def maze_icon(cx, cy, s, sw=4):
    out = [rect(cx - s, cy - s, 2 * s, 2 * s, "#ffe9b3", rx=s * 0.2, stroke=INK, sw=sw)]
    walls = [(-0.6, -0.6, 0.3, -0.6), (-0.6, -0.6, -0.6, 0.6), (-0.6, 0.6, 0.6, 0.6), (0.6, -0.6, 0.6, 0.3),
             (-0.25, -0.25, 0.3, -0.25), (-0.25, -0.25, -0.25, 0.3), (0.25, 0.0, 0.25, 0.6)]
    for x1, y1, x2, y2 in walls:
        out.append(line(cx + x1 * s, cy + y1 * s, cx + x2 * s, cy + y2 * s, "#b5651d", sw * 1.4))
    out += tablet(cx + 0.02 * s, cy + 0.3 * s, s * 0.15, "#ff6f9f", sw * 0.6)
    return out


# Bones of the hand puzzle: the outline of each bone is shared by its picture and by its faint
# place on the hand x-ray, so the place matches the piece exactly.
BONE_SIZES = {
    "bone1": (48, 300), "bone2": (190, 150), "bone3": (190, 150), "bone4": (96, 250),
    "bone5": (96, 250), "bone6": (210, 110), "bone7": (230, 124),
}


def _long_bone(x1, y1, x2, y2, t, joints=1):
    """Primitive shapes of a bone from (x1,y1) to (x2,y2) with shaft thickness t and knobbly joints."""
    L = math.hypot(x2 - x1, y2 - y1)
    deg = math.degrees(math.atan2(y2 - y1, x2 - x1))
    segs = joints + 1
    shapes = []
    gap = t * 0.18
    for k in range(segs):
        a = k / segs * L + (gap if k else 0) + t * 0.45
        b = (k + 1) / segs * L - (gap if k < segs - 1 else 0) - t * 0.45
        shapes.append(("rect", a, -t * 0.36, b - a, t * 0.72))
        for x in (a, b):
            shapes.append(("circle", x, -t * 0.3, t * 0.36))
            shapes.append(("circle", x, t * 0.3, t * 0.36))
    return shapes, f"translate({x1},{y1}) rotate({deg})"


def _render(shapes, tr, fill, border, sw, opacity=None):
    """Two passes: thick border colour under, flat fill over, so overlapping parts read as one outline."""
    def one(s, paint, width):
        if s[0] == "rect":
            _, x, y, w, h = s
            return rect(x, y, w, h, paint, rx=h * 0.3, stroke=paint, sw=width)
        _, x, y, r = s
        return circle(x, y, r, paint, stroke=paint, sw=width)
    under = [one(s, border, 2 * sw) for s in shapes]
    over = [one(s, fill, 0.01) for s in shapes]
    return g([g(under), g(over)], tr, opacity=opacity)


def bone_shape(name, fill, border, sw, opacity=None, ox=0.0, oy=0.0):
    """One bone drawn in its own picture frame, shifted by (ox, oy)."""
    w, h = BONE_SIZES[name]
    pieces = []
    if name == "bone1":
        pieces.append(_long_bone(w / 2, 18, w / 2, h - 18, 30, joints=2))
    elif name in ("bone4", "bone5"):
        s = -1 if name == "bone4" else 1
        pieces.append(_long_bone(w / 2 - s * 24, h - 20, w / 2 + s * 24, 20, 28, joints=2))
    elif name in ("bone2", "bone3"):
        s = -1 if name == "bone2" else 1
        pieces.append(_long_bone(w / 2 - s * 70, h - 26, w / 2 + s * 70, 26, 30, joints=1))
    elif name == "bone6":
        for x in (w * 0.3, w * 0.7):
            pieces.append(_long_bone(x, h - 22, x, 22, 40, joints=0))
    elif name == "bone7":
        d = (f"M{w * 0.12},{h * 0.14} Q{w * 0.5},{h * 0.0} {w * 0.88},{h * 0.14} Q{w * 0.97},{h * 0.5} "
             f"{w * 0.8},{h * 0.88} Q{w * 0.5},{h * 0.98} {w * 0.2},{h * 0.88} Q{w * 0.03},{h * 0.5} {w * 0.12},{h * 0.14} Z")
        inner = [path(d, fill, border, sw * 2)]
        for i in range(4):
            x = w * (0.26 + i * 0.16)
            inner.append(line(x, h * 0.25, x + (i - 1.5) * 6, h * 0.78, border, sw))
        return g(inner, f"translate({ox},{oy})", opacity=opacity)
    else:
        raise KeyError(name)
    return g([_render(s, tr, fill, border, sw) for s, tr in pieces], f"translate({ox},{oy})", opacity=opacity)
