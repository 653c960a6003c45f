"""The cast: six children, the nurse and the germs, as SVG fragments."""
import math

from svg import INK, circle, ellipse, g, path, poly, rect, shade, line

# Six children who must be told apart at a glance: skin, hair style and colour, clothes.
CHILDREN = [
    dict(skin="#f7d3b5", hair="#7a4520", style="pigtails", shirt="#ff6f9f", pants="#5b7bd5", shoe="#d9365b"),
    dict(skin="#e4ab7c", hair="#2a1d17", style="spiky", shirt="#3fa9f0", pants="#55607a", shoe="#2f3d57"),
    dict(skin="#8f5a3a", hair="#1b1010", style="curly", shirt="#ffc933", pants="#8a55c2", shoe="#5a2f8a"),
    dict(skin="#fadcc6", hair="#f0a82e", style="bob", shirt="#74cf5f", pants="#d9534f", shoe="#9a2f2c"),
    dict(skin="#c68d60", hair="#3d2616", style="cap", shirt="#ff8a33", pants="#3b6fa3", shoe="#244a70", cap="#e23d3d"),
    dict(skin="#f2c9a4", hair="#b8431b", style="bun", shirt="#b07ae6", pants="#2f9a92", shoe="#1f6964"),
]


def hair_back(p, cx, cy, r):
    h = p["hair"]
    s = p["style"]
    out = []
    if s == "pigtails":
        for dx in (-1, 1):
            out.append(ellipse(cx + dx * r * 1.08, cy + r * 0.25, r * 0.36, r * 0.5, h, sw=r * 0.07))
            out.append(circle(cx + dx * r * 0.9, cy - r * 0.05, r * 0.13, "#ff4f8a", sw=r * 0.05))
    elif s == "curly":
        for i in range(9):
            a = math.radians(160 + i * 27.5)
            out.append(circle(cx + math.cos(a) * r * 0.98, cy + math.sin(a) * r * 0.92, r * 0.36, h, sw=r * 0.07))
    elif s == "bun":
        out.append(circle(cx, cy - r * 1.05, r * 0.38, h, sw=r * 0.07))
    elif s == "bob":
        out.append(path(f"M{cx - r * 1.1},{cy + r * 0.55} Q{cx - r * 1.25},{cy - r * 1.2} {cx},{cy - r * 1.08} "
                        f"Q{cx + r * 1.25},{cy - r * 1.2} {cx + r * 1.1},{cy + r * 0.55} Z", h, sw=r * 0.07))
    return out


def hair_front(p, cx, cy, r):
    h = p["hair"]
    s = p["style"]
    sw = r * 0.07
    if s == "spiky":
        pts = [(cx - r * 0.95, cy - r * 0.2)]
        for i in range(7):
            t = i / 6
            x = cx - r * 0.9 + t * r * 1.8
            pts.append((x - r * 0.12, cy - r * (1.0 + 0.25 * math.sin(t * math.pi))))
            pts.append((x + r * 0.05, cy - r * (0.65 + 0.1 * math.sin(t * math.pi))))
        pts.append((cx + r * 0.95, cy - r * 0.2))
        return [poly(pts, h, sw=sw)]
    if s == "cap":
        c = p["cap"]
        return [path(f"M{cx - r * 0.98},{cy - r * 0.25} Q{cx - r},{cy - r * 1.1} {cx},{cy - r * 1.08} "
                     f"Q{cx + r},{cy - r * 1.1} {cx + r * 0.98},{cy - r * 0.25} Z", c, sw=sw),
                path(f"M{cx + r * 0.2},{cy - r * 0.35} Q{cx + r * 1.2},{cy - r * 0.5} {cx + r * 1.45},{cy - r * 0.2} "
                     f"L{cx + r * 0.5},{cy - r * 0.15} Z", shade(c, -0.2), sw=sw),
                circle(cx, cy - r * 1.05, r * 0.12, "#ffffff", sw=sw * 0.7),
                path(f"M{cx - r * 0.9},{cy - r * 0.3} Q{cx - r * 0.7},{cy - r * 0.1} {cx - r * 0.55},{cy - r * 0.35}", h, INK, sw)]
    if s == "curly":
        out = []
        for i in range(6):
            a = math.radians(195 + i * 30)
            out.append(circle(cx + math.cos(a) * r * 0.72, cy + math.sin(a) * r * 0.72, r * 0.3, h, sw=sw))
        return out
    # fringe for pigtails, bob, bun
    return [path(f"M{cx - r * 0.97},{cy - r * 0.05} Q{cx - r * 1.0},{cy - r * 1.05} {cx},{cy - r * 1.05} "
                 f"Q{cx + r * 1.0},{cy - r * 1.05} {cx + r * 0.97},{cy - r * 0.05} "
                 f"Q{cx + r * 0.6},{cy - r * 0.55} {cx + r * 0.1},{cy - r * 0.45} "
                 f"Q{cx - r * 0.45},{cy - r * 0.6} {cx - r * 0.97},{cy - r * 0.05} Z", h, sw=sw)]


def face(p, cx, cy, r, mood):
    sw = r * 0.06
    out = []
    ex = r * 0.38
    ey = cy + r * 0.02
    if mood in ("happy", "closed"):
        for dx in (-ex, ex):
            out.append(path(f"M{cx + dx - r * 0.16},{ey + r * 0.04} Q{cx + dx},{ey - r * 0.16} {cx + dx + r * 0.16},{ey + r * 0.04}",
                            stroke=INK, sw=sw * 1.3))
    else:
        for dx in (-ex, ex):
            out.append(ellipse(cx + dx, ey, r * 0.12, r * 0.16, INK))
            out.append(circle(cx + dx + r * 0.04, ey - r * 0.06, r * 0.045, "#ffffff"))
    if mood == "sick":
        for dx in (-ex, ex):  # worried brows
            s = -1 if dx < 0 else 1
            out.append(line(cx + dx - r * 0.15, ey - r * 0.22 - s * r * 0.06, cx + dx + r * 0.15, ey - r * 0.22 + s * r * 0.06,
                            INK, sw))
    cheek = "#ff8f8f" if mood != "sick" else "#a8d98a"
    for dx in (-r * 0.62, r * 0.62):
        out.append(ellipse(cx + dx, cy + r * 0.32, r * 0.16, r * 0.1, cheek, opacity=0.7))
    my = cy + r * 0.45
    if mood == "happy":
        out.append(path(f"M{cx - r * 0.32},{my - r * 0.06} Q{cx},{my + r * 0.5} {cx + r * 0.32},{my - r * 0.06} Z",
                        "#c4314b", sw=sw))
        out.append(path(f"M{cx - r * 0.15},{my + r * 0.17} Q{cx},{my + r * 0.08} {cx + r * 0.15},{my + r * 0.17} "
                        f"Q{cx},{my + r * 0.3} {cx - r * 0.15},{my + r * 0.17} Z", "#ff8fa0"))
    elif mood == "closed":
        out.append(path(f"M{cx - r * 0.22},{my} Q{cx},{my + r * 0.22} {cx + r * 0.22},{my}", stroke=INK, sw=sw * 1.2))
    elif mood == "sick":
        out.append(path(f"M{cx - r * 0.22},{my + r * 0.1} Q{cx - r * 0.11},{my - r * 0.02} {cx},{my + r * 0.08} "
                        f"Q{cx + r * 0.11},{my + r * 0.18} {cx + r * 0.22},{my + r * 0.04}", stroke=INK, sw=sw * 1.2))
    else:
        out.append(path(f"M{cx - r * 0.2},{my} Q{cx},{my + r * 0.2} {cx + r * 0.2},{my}", stroke=INK, sw=sw * 1.2))
    return out


def head(p, cx, cy, r, mood="plain"):
    sw = r * 0.07
    out = hair_back(p, cx, cy, r)
    out.append(circle(cx - r * 0.95, cy + r * 0.08, r * 0.2, p["skin"], sw=sw))
    out.append(circle(cx + r * 0.95, cy + r * 0.08, r * 0.2, p["skin"], sw=sw))
    out.append(circle(cx, cy, r, p["skin"], sw=sw))
    out += face(p, cx, cy, r, mood)
    out += hair_front(p, cx, cy, r)
    return out


def child_sitting(p, w=140, h=200, mood="sick"):
    """Sitting child, used on the waiting-room seat and in bed."""
    cx = w / 2
    s = w / 140
    sw = 4 * s
    out = []
    # legs hang down in front of the seat
    for dx in (-18, 18):
        out.append(rect(cx + dx * s - 11 * s, 150 * s, 22 * s, 36 * s, p["skin"], rx=8 * s, stroke=INK, sw=sw))
        out.append(ellipse(cx + dx * s, 188 * s, 16 * s, 9 * s, p["shoe"], sw=sw))
    out.append(rect(cx - 40 * s, 140 * s, 80 * s, 26 * s, p["pants"], rx=12 * s, stroke=INK, sw=sw))
    # body
    out.append(path(f"M{cx - 36 * s},{150 * s} L{cx - 32 * s},{104 * s} Q{cx},{94 * s} {cx + 32 * s},{104 * s} "
                    f"L{cx + 36 * s},{150 * s} Z", p["shirt"], sw=sw))
    for dx in (-1, 1):
        out.append(path(f"M{cx + dx * 30 * s},{108 * s} Q{cx + dx * 48 * s},{125 * s} {cx + dx * 40 * s},{146 * s}",
                        stroke=INK, sw=15 * s))
        out.append(path(f"M{cx + dx * 30 * s},{108 * s} Q{cx + dx * 48 * s},{125 * s} {cx + dx * 40 * s},{146 * s}",
                        stroke=p["shirt"], sw=8 * s))
        out.append(circle(cx + dx * 40 * s, 148 * s, 8 * s, p["skin"], sw=sw * 0.8))
    out.append(path(f"M{cx - 10 * s},{100 * s} L{cx},{112 * s} L{cx + 10 * s},{100 * s}", stroke=shade(p["shirt"], -0.3), sw=sw))
    out += head(p, cx, 58 * s, 44 * s, mood)
    return out


def child_standing(p, w=240, h=400, mood="happy", arms_up=True):
    cx = w / 2
    s = w / 240
    sw = 6 * s
    out = []
    for dx in (-26, 26):
        out.append(rect(cx + dx * s - 17 * s, 280 * s, 34 * s, 92 * s, p["skin"], rx=12 * s, stroke=INK, sw=sw))
        out.append(path(f"M{cx + dx * s - 22 * s},{386 * s} Q{cx + dx * s - 22 * s},{362 * s} {cx + dx * s + 2 * s},{362 * s} "
                        f"Q{cx + dx * s + 30 * s},{364 * s} {cx + dx * s + 30 * s},{386 * s} Z", p["shoe"], sw=sw))
    out.append(path(f"M{cx - 62 * s},{300 * s} L{cx - 56 * s},{255 * s} L{cx + 56 * s},{255 * s} L{cx + 62 * s},{300 * s} Z",
                    p["pants"], sw=sw))
    out.append(path(f"M{cx - 58 * s},{262 * s} L{cx - 52 * s},{168 * s} Q{cx},{150 * s} {cx + 52 * s},{168 * s} "
                    f"L{cx + 58 * s},{262 * s} Z", p["shirt"], sw=sw))
    out.append(circle(cx, 215 * s, 20 * s, "#ffffff", opacity=0.85))
    out.append(path(f"M{cx},{229 * s} L{cx - 14 * s},{213 * s} A8,8 0 0 1 {cx},{203 * s} A8,8 0 0 1 {cx + 14 * s},{213 * s} Z",
                    "#ff4f6a"))
    for dx in (-1, 1):
        if arms_up:
            d = f"M{cx + dx * 48 * s},{178 * s} Q{cx + dx * 95 * s},{150 * s} {cx + dx * 100 * s},{70 * s}"
            hx, hy = cx + dx * 100 * s, 62 * s
        else:
            d = f"M{cx + dx * 48 * s},{178 * s} Q{cx + dx * 75 * s},{215 * s} {cx + dx * 68 * s},{262 * s}"
            hx, hy = cx + dx * 68 * s, 268 * s
        out.append(path(d, stroke=INK, sw=28 * s))
        out.append(path(d, stroke=p["shirt"], sw=17 * s))
        out.append(circle(hx, hy, 17 * s, p["skin"], sw=sw))
    out += head(p, cx, 95 * s, 75 * s, mood)
    return out


def nurse_body(w=150, h=260):
    """The nurse without legs, facing right, holding a clipboard."""
    s = w / 150
    sw = 5 * s
    skin = "#f5cfae"
    dress = "#7fc8f0"
    out = []
    cx = 58 * s
    # hair behind
    out.append(ellipse(cx, 62 * s, 50 * s, 48 * s, "#6b3a1e", sw=sw))
    out.append(circle(cx - 42 * s, 40 * s, 20 * s, "#6b3a1e", sw=sw))
    # dress
    out.append(path(f"M{cx - 34 * s},{108 * s} Q{cx},{98 * s} {cx + 34 * s},{108 * s} L{cx + 52 * s},{255 * s} "
                    f"Q{cx},{262 * s} {cx - 52 * s},{255 * s} Z", dress, sw=sw))
    out.append(path(f"M{cx - 46 * s},{236 * s} Q{cx},{244 * s} {cx + 46 * s},{236 * s}", stroke="#ffffff", sw=7 * s))
    out.append(path(f"M{cx - 36 * s},{175 * s} Q{cx},{182 * s} {cx + 38 * s},{175 * s}", stroke="#ffffff", sw=9 * s))
    out.append(path(f"M{cx - 16 * s},{104 * s} L{cx},{124 * s} L{cx + 16 * s},{104 * s}", "#ffffff", sw=sw * 0.8))
    # pocket with a pen
    out.append(rect(cx + 8 * s, 136 * s, 22 * s, 22 * s, shade(dress, 0.4), rx=4 * s, stroke=INK, sw=sw * 0.6))
    out.append(line(cx + 16 * s, 128 * s, cx + 16 * s, 142 * s, "#e23d3d", 4 * s))
    # back arm
    out.append(path(f"M{cx - 30 * s},{118 * s} Q{cx - 48 * s},{150 * s} {cx - 40 * s},{190 * s}", stroke=INK, sw=20 * s))
    out.append(path(f"M{cx - 30 * s},{118 * s} Q{cx - 48 * s},{150 * s} {cx - 40 * s},{190 * s}", stroke=dress, sw=12 * s))
    out.append(circle(cx - 40 * s, 194 * s, 10 * s, skin, sw=sw * 0.8))
    # clipboard held in front on the right
    out.append(rect(96 * s, 120 * s, 46 * s, 62 * s, "#c98b4a", rx=5 * s, stroke=INK, sw=sw))
    out.append(rect(102 * s, 130 * s, 34 * s, 46 * s, "#ffffff", rx=2 * s))
    for i in range(4):
        out.append(line(106 * s, (140 + i * 9) * s, 131 * s, (140 + i * 9) * s, "#9aa7b8", 3 * s))
    out.append(rect(110 * s, 116 * s, 18 * s, 9 * s, "#9aa7b8", rx=3 * s, stroke=INK, sw=sw * 0.6))
    out.append(path(f"M{cx + 30 * s},{118 * s} Q{cx + 46 * s},{150 * s} {100 * s},{160 * s}", stroke=INK, sw=20 * s))
    out.append(path(f"M{cx + 30 * s},{118 * s} Q{cx + 46 * s},{150 * s} {100 * s},{160 * s}", stroke=dress, sw=12 * s))
    out.append(circle(102 * s, 158 * s, 10 * s, skin, sw=sw * 0.8))
    # head
    r = 40 * s
    hy = 62 * s
    out.append(circle(cx, hy, r, skin, sw=sw))
    out.append(ellipse(cx + 14 * s, hy + 2 * s, 5 * s, 7 * s, INK))
    out.append(ellipse(cx + 34 * s, hy + 2 * s, 4.5 * s, 6.5 * s, INK))
    out.append(ellipse(cx + 6 * s, hy + 16 * s, 7 * s, 4 * s, "#ff8f8f", opacity=0.7))
    out.append(path(f"M{cx + 14 * s},{hy + 20 * s} Q{cx + 26 * s},{hy + 30 * s} {cx + 36 * s},{hy + 18 * s}", stroke=INK, sw=sw * 0.8))
    out.append(path(f"M{cx - r},{hy - 2 * s} Q{cx - r * 0.9},{hy - r * 1.1} {cx + r * 0.2},{hy - r} "
                    f"Q{cx + r * 0.9},{hy - r * 0.9} {cx + r * 0.95},{hy - 12 * s} Q{cx + 6 * s},{hy - 26 * s} "
                    f"{cx - r * 0.55},{hy + 4 * s} Z", "#6b3a1e", sw=sw * 0.8))
    # cap with a red cross
    out.append(path(f"M{cx - 34 * s},{hy - 30 * s} L{cx - 28 * s},{hy - 62 * s} L{cx + 28 * s},{hy - 62 * s} "
                    f"L{cx + 34 * s},{hy - 30 * s} Q{cx},{hy - 38 * s} {cx - 34 * s},{hy - 30 * s} Z", "#ffffff", sw=sw))
    out.append(rect(cx - 5 * s, hy - 58 * s, 10 * s, 24 * s, "#e23d3d"))
    out.append(rect(cx - 12 * s, hy - 51 * s, 24 * s, 10 * s, "#e23d3d"))
    return out


def nurse_leg(w=30, h=80, back=False):
    s = w / 30
    sk = "#eae6f2" if not back else "#cbc4d8"
    sh = "#ffffff" if not back else "#d8d4e4"
    return [ellipse(15 * s, 76 * s, 14 * s, 3.5 * s, INK, opacity=0.18),  # the shoe's contact shadow
            rect(7 * s, 0, 16 * s, 66 * s, sk, rx=6 * s, stroke=INK, sw=4 * s),
            path(f"M{4 * s},{76 * s} Q{4 * s},{60 * s} {15 * s},{60 * s} Q{28 * s},{62 * s} {28 * s},{76 * s} Z", sh,
                 sw=4 * s)]


def nurse_full(x, y, scale=1.0):
    """The whole nurse (legs included) as one group, top-left at (x, y), for the painted scenes."""
    parts = [g(nurse_leg(), f"translate({0.3 * 150 - 15},{0.9 * 260})"),
             g(nurse_leg(back=True), f"translate({0.45 * 150 - 15},{0.9 * 260})"),
             g(nurse_body())]
    return g(parts, f"translate({x},{y}) scale({scale})")


def germ(cx, cy, r, colour, mood="happy", spikes=9, eyes=2, sw=None, wobble=0.12):
    """A round germ with bumps and a face."""
    sw = sw or max(2.5, r * 0.09)
    out = []
    pts = []
    n = spikes * 2
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        rr = r * (1 + (wobble if i % 2 == 0 else -wobble * 0.3))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f}"
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        a = 2 * math.pi * (i - 0.5) / n
        ccx, ccy = cx + r * 1.18 * math.cos(a), cy + r * 1.18 * math.sin(a)
        d += f" Q{ccx:.1f},{ccy:.1f} {x1:.1f},{y1:.1f}"
    out.append(path(d + " Z", colour, sw=sw))
    out.append(ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, "#ffffff", opacity=0.35, transform=f"rotate(-25 {cx} {cy})"))
    for i, (dx, dy, rr) in enumerate([(-0.55, 0.35, 0.1), (0.5, 0.45, 0.08), (0.6, -0.3, 0.07)]):
        out.append(circle(cx + dx * r, cy + dy * r, rr * r, shade(colour, -0.25)))
    if eyes:
        out += germ_face(cx, cy, r, mood, eyes, sw)
    return out


def germ_face(cx, cy, r, mood, eyes=2, sw=3):
    out = []
    ex = [0] if eyes == 1 else [-0.32, 0.32]
    er = 0.24 if eyes == 1 else 0.19
    for dx in ex:
        x = cx + dx * r
        y = cy - r * 0.15
        if mood == "dead":
            d = r * 0.12
            out.append(line(x - d, y - d, x + d, y + d, INK, sw))
            out.append(line(x - d, y + d, x + d, y - d, INK, sw))
        elif mood == "sleep":
            out.append(path(f"M{x - r * 0.14},{y} Q{x},{y + r * 0.12} {x + r * 0.14},{y}", stroke=INK, sw=sw))
        else:
            out.append(circle(x, y, er * r, "#ffffff", sw=sw * 0.8))
            out.append(circle(x + er * r * 0.2, y + er * r * 0.1, er * r * 0.5, INK))
            out.append(circle(x + er * r * 0.35, y - er * r * 0.15, er * r * 0.16, "#ffffff"))
            if mood == "angry":
                for s in ((-1,) if eyes == 1 else (1,)) if False else ():
                    pass
                s = -1 if dx < 0 else 1
                if eyes == 1:
                    out.append(line(x - er * r, y - er * r * 1.5, x + er * r, y - er * r * 1.5, INK, sw * 1.2))
                else:
                    out.append(line(x - s * er * r, y - er * r * 1.7, x + s * er * r * 0.6, y - er * r * 0.9, INK, sw * 1.2))
    my = cy + r * 0.32
    if mood in ("happy", "laugh"):
        out.append(path(f"M{cx - r * 0.32},{my - r * 0.05} Q{cx},{my + r * 0.45} {cx + r * 0.32},{my - r * 0.05} Z",
                        "#7a1f35", sw=sw))
        out.append(rect(cx - r * 0.12, my - r * 0.05, r * 0.1, r * 0.1, "#ffffff"))
        out.append(rect(cx + r * 0.03, my - r * 0.05, r * 0.1, r * 0.1, "#ffffff"))
    elif mood == "angry":
        out.append(path(f"M{cx - r * 0.3},{my + r * 0.15} Q{cx},{my - r * 0.12} {cx + r * 0.3},{my + r * 0.15} Z",
                        "#7a1f35", sw=sw))
    elif mood == "dead":
        out.append(ellipse(cx, my + r * 0.05, r * 0.14, r * 0.1, "#7a1f35", sw=sw))
    elif mood == "sleep":
        out.append(ellipse(cx, my + r * 0.02, r * 0.07, r * 0.06, "#7a1f35", sw=sw * 0.8))
    else:
        out.append(path(f"M{cx - r * 0.2},{my} Q{cx},{my + r * 0.18} {cx + r * 0.2},{my}", stroke=INK, sw=sw))
    return out
