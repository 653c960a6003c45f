"""Full-screen backgrounds: the four hospital floors, the menu, the result screens and the mini-games."""
import math
import random

import characters as ch
from items import heart, red_cross, tablet, bottle, syringe
from svg import INK, circle, doc, ellipse, g, line, lingrad, path, poly, radgrad, rect, shade, star_points, text

W, H = 1366, 768
WALL_LINE = 438  # where the back wall meets the floor, in picture rows from the top
# Every scene is drawn SIDE pixels further to the left and the right than its picture shows:
# those margins become the side panels that fill phones wider than the pictures (sides()).
SIDE = 220
SHADOW = "#2a1f33"  # contact shadows: a dark violet, drawn faint


def shadow(cx, cy, rx, ry=None, opacity=0.16):
    """A flat contact shadow on the floor under something that stands there."""
    return ellipse(cx, cy, rx, ry or max(4, rx * 0.12), SHADOW, opacity=opacity)


def sides(svg_text, w=W, h=H, side=SIDE):
    """The side panels of a scene drawn by doc(), side by side in one picture 2 x side wide: its
    right margin first, then its left margin. That way each panel's edge that meets the picture
    lies on an edge of the texture, where filtering cannot bleed in the other panel."""
    inner = svg_text[svg_text.index(">") + 1:svg_text.rindex("</svg>")]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{2 * side}" height="{h}" viewBox="0 0 {2 * side} {h}">'
            f'<svg x="0" y="0" width="{side}" height="{h}" viewBox="{w} 0 {side} {h}">{inner}</svg>'
            f'<svg x="{side}" y="0" width="{side}" height="{h}" viewBox="{-side} 0 {side} {h}">{inner}</svg></svg>')


def gy(y, h=H):
    """Game y (from the bottom) to picture row (from the top)."""
    return h - y


def floor_and_wall(wall, floor, wall_line=WALL_LINE, gid="fw", stripe=None):
    defs = [lingrad(gid + "w", [(0, shade(wall, 0.25)), (1, wall)]),
            lingrad(gid + "f", [(0, shade(floor, -0.12)), (1, shade(floor, 0.15))])]
    defs += [radgrad(gid + "l", [(0, "#ffffff", 0.22), (1, "#ffffff", 0)]),
             lingrad(gid + "s", [(0, SHADOW, 0), (1, SHADOW, 0.12)])]
    x0, x1 = -SIDE, W + SIDE
    body = [rect(x0, 0, x1 - x0, wall_line, f"url(#{gid}w)"),
            rect(x0, wall_line, x1 - x0, H - wall_line, f"url(#{gid}f)")]
    if stripe:
        body.append(rect(x0, wall_line - 120, x1 - x0, 16, stripe))
    body.append(rect(x0, wall_line - 60, x1 - x0, 42, f"url(#{gid}s)"))  # the wall darkens towards the floor
    body.append(rect(x0, wall_line - 18, x1 - x0, 18, shade(wall, -0.3)))  # skirting board
    # floor tiles in simple perspective
    for i in range(1, 6):
        y = wall_line + (H - wall_line) * (i / 6) ** 1.4
        body.append(line(x0, y, x1, y, shade(floor, -0.2), 2))
    for i in range(-26, 27):
        xs = W / 2 + i * 70
        body.append(line(W / 2 + (xs - W / 2) * 0.55, wall_line, W / 2 + (xs - W / 2) * 1.6, H, shade(floor, -0.2), 2))
    # light from the windows pools in the middle of the floor
    body.append(ellipse(W * 0.6, wall_line + (H - wall_line) * 0.45, W * 0.55, (H - wall_line) * 0.5, f"url(#{gid}l)"))
    return defs, body


def lift(wall_line=WALL_LINE):
    """The lift as painted on every floor, under the call area (0.18..0.38 W, 0.58..0.88 H)."""
    fx0, fx1, top = 226, 400, 150
    out = [rect(fx0 - 6, top - 6, fx1 - fx0 + 12, wall_line - top + 6, "#8a94a6", rx=8, stroke=INK, sw=5),
           rect(fx0 + 10, top + 14, fx1 - fx0 - 20, wall_line - top - 14, "#566175")]
    dx0, dx1 = fx0 + 14, fx1 - 14
    mid = (dx0 + dx1) / 2
    for x0, x1 in ((dx0, mid), (mid, dx1)):
        out.append(rect(x0, top + 18, x1 - x0, wall_line - top - 18, "#c9d3e0", stroke=INK, sw=4))
        out.append(rect(x0 + 10, top + 34, x1 - x0 - 20, wall_line - top - 70, "#dde5ef", rx=4))
    out += red_cross(mid, top + 110, 22, "#e23d3d")
    out.append(line(mid, top + 18, mid, wall_line, INK, 4))
    # floor indicator above the doors
    out.append(rect(263, 108, 100, 36, "#2b2f3a", rx=8, stroke=INK, sw=4))
    out.append(poly([(290, 134), (302, 116), (314, 134)], "#7dff8a"))
    out.append(poly([(322, 118), (334, 134), (346, 118)], "#7dff8a", opacity=0.35))
    # call plate with its two buttons, where the tutorial's arrow points
    out.append(rect(404, 204, 40, 88, "#b8c2d2", rx=8, stroke=INK, sw=4))
    out.append(circle(424, 230, 12, "#ffd23f", stroke=INK, sw=3))
    out.append(poly([(417, 234), (424, 224), (431, 234)], INK))
    out.append(circle(424, 266, 12, "#ffd23f", stroke=INK, sw=3))
    out.append(poly([(417, 262), (424, 272), (431, 262)], INK))
    return out


def window(x, y, w, h, sky="#aee3ff", curtains=None):
    out = [rect(x - 8, y - 8, w + 16, h + 16, "#ffffff", rx=8, stroke=INK, sw=4),
           rect(x, y, w, h, sky),
           ellipse(x + w * 0.3, y + h * 0.35, w * 0.16, h * 0.08, "#ffffff"),
           ellipse(x + w * 0.4, y + h * 0.3, w * 0.12, h * 0.09, "#ffffff"),
           circle(x + w * 0.8, y + h * 0.25, h * 0.1, "#ffe066"),
           rect(x, y + h * 0.75, w, h * 0.25, "#8fd46a"),
           line(x + w / 2, y, x + w / 2, y + h, "#ffffff", 6),
           line(x, y + h / 2, x + w, y + h / 2, "#ffffff", 6)]
    if curtains:
        for side in (0, 1):
            cx = x - 12 if side == 0 else x + w - 28
            out.append(path(f"M{cx},{y - 14} L{cx + 40},{y - 14} Q{cx + 30 - side * 10},{y + h * 0.5} {cx + 44},{y + h + 10} "
                            f"L{cx},{y + h + 10} Z", curtains, sw=4))
    out.append(rect(x - 14, y + h + 6, w + 28, 12, "#ffffff", rx=4, stroke=INK, sw=3))
    return out


def plant(x, base, s=1.0):
    out = [shadow(x, base, 34 * s)]
    for a in (-50, -25, 0, 25, 50):
        r = math.radians(a - 90)
        out.append(ellipse(x + math.cos(r) * 40 * s, base - 70 * s + math.sin(r) * 40 * s, 16 * s, 40 * s, "#4fb35a",
                           stroke=INK, sw=3, transform=f"rotate({a} {x + math.cos(r) * 40 * s} {base - 70 * s + math.sin(r) * 40 * s})"))
    out.append(path(f"M{x - 30 * s},{base - 60 * s} L{x + 30 * s},{base - 60 * s} L{x + 22 * s},{base} L{x - 22 * s},{base} Z",
                    "#e0783c", sw=4))
    return out


def rug(cx, top, bottom, w_top, w_bottom, colour, border):
    """A rug lying on the floor in the floor's perspective: a trapezoid with a stitched border."""
    pts = [(cx - w_top / 2, top), (cx + w_top / 2, top), (cx + w_bottom / 2, bottom), (cx - w_bottom / 2, bottom)]
    k = 0.1
    inner = [(cx - w_top / 2 * (1 - k), top + 8), (cx + w_top / 2 * (1 - k), top + 8),
             (cx + w_bottom / 2 * (1 - k), bottom - 10), (cx - w_bottom / 2 * (1 - k), bottom - 10)]
    return [poly(pts, colour, stroke=shade(colour, -0.25), sw=4),
            poly(inner, "none", stroke=border, sw=4, stroke_dasharray="14 10")]


def toy_corner(x, base):
    """A toy box with blocks and a ball, standing on the floor."""
    out = [shadow(x + 60, base, 90, 12)]
    out += [rect(x, base - 70, 120, 70, "#ffb833", rx=8, stroke=INK, sw=4),
            rect(x - 6, base - 82, 132, 18, "#ff9a2e", rx=6, stroke=INK, sw=4),
            rect(x + 20, base - 52, 80, 34, "#ffd98a", rx=6)]
    for k, (bx, c) in enumerate(((x + 138, "#ff6f9f"), (x + 178, "#6fb7ff"), (x + 158, "#7dd35f"))):
        by = base - 34 if k < 2 else base - 70
        out += [rect(bx, by, 34, 34, c, rx=5, stroke=INK, sw=3)]
    out += [shadow(x - 40, base + 2, 26, 6), circle(x - 40, base - 22, 24, "#ff5c6a", stroke=INK, sw=4),
            path(f"M{x - 64},{base - 22} Q{x - 40},{base - 36} {x - 16},{base - 22}", stroke="#ffffff", sw=5)]
    return out


def poster_heart(x, y, w, h, colour="#ffffff"):
    return [rect(x, y, w, h, colour, rx=6, stroke=INK, sw=4)] + heart(x + w / 2, y + h * 0.45, min(w, h) * 0.55) + [
        rect(x + w * 0.2, y + h * 0.8, w * 0.6, 6, "#c7cbd6", rx=3)]


def clock(x, y, r):
    return [circle(x, y, r, "#ffffff", sw=5), line(x, y, x, y - r * 0.6, INK, 5), line(x, y, x + r * 0.45, y, INK, 5),
            circle(x, y, 5, "#e23d3d")]


def waiting_room():
    defs, body = floor_and_wall("#ffe3b8", "#c9a27a", gid="wr", stripe="#ffc48a")
    body += window(760, 206, 210, 130, curtains="#ff9fb8")
    body += window(1040, 206, 210, 130, curtains="#ff9fb8")
    # the seats stand on a rug; their contact shadows sit where the seats' legs end
    body += rug(920, 452, 700, 560, 760, "#ffd0a8", "#ffffff")
    for fx, fy in ((0.57, 0.52), (0.698, 0.52), (0.826, 0.52), (0.534, 0.26), (0.662, 0.26), (0.79, 0.26)):
        body.append(shadow(fx * W, H - fy * H + 62, 62, 9, opacity=0.2))
    body += toy_corner(96, 730)
    body += clock(640, 250, 34)
    body += poster_heart(480, 330, 80, 90)
    body += plant(1300, WALL_LINE + 6, 1.1)
    body += plant(600, WALL_LINE + 4, 0.8)
    body += lift()
    return doc(W, H, body, defs)


def ward(wall, floor, stripe, curtains, deco):
    defs, body = floor_and_wall(wall, floor, gid="wd", stripe=stripe)
    body += window(640, 200, 180, 130, curtains=curtains)
    body += window(930, 200, 180, 130, curtains=curtains)
    body += rug(792, 520, 740, 900, 1080, shade(curtains, 0.55), "#ffffff")
    for fx in (0.365, 0.58, 0.795):  # under each bed's legs
        body.append(shadow(fx * W, H - 0.4 * H + 92, 128, 12, opacity=0.2))
    if deco == 1:
        body += poster_heart(1200, 190, 90, 100)
        # the heart monitor stands on a rolling pole beside the last bed
        mx, base = 1250, 560
        body += [shadow(mx, base + 4, 46, 8),
                 line(mx, 400, mx, base - 10, INK, 12), line(mx, 400, mx, base - 10, "#9aa7b8", 6),
                 path(f"M{mx - 40},{base - 4} L{mx + 40},{base - 4}", stroke=INK, sw=8),
                 circle(mx - 38, base, 7, "#5d6b80", stroke=INK, sw=3), circle(mx + 38, base, 7, "#5d6b80", stroke=INK, sw=3),
                 rect(mx - 60, 330, 120, 80, "#2b2f3a", rx=10, stroke=INK, sw=4),
                 path(f"M{mx - 50},372 L{mx - 25},372 L{mx - 15},350 L{mx - 2},392 L{mx + 8},362 L{mx + 16},372 L{mx + 50},372",
                      stroke="#7dff8a", sw=4)]
    else:
        body += clock(1240, 230, 40)
        body += plant(1290, WALL_LINE + 6, 1.0)
        body += [rect(470, 260, 110, 120, "#ffffff", rx=8, stroke=INK, sw=4)] + red_cross(525, 320, 30)
    body += lift()
    return doc(W, H, body, defs)


def flask(x, base, h, colour):
    w = h * 0.7
    return [path(f"M{x - w * 0.16},{base - h} L{x + w * 0.16},{base - h} L{x + w * 0.16},{base - h * 0.6} "
                 f"L{x + w / 2},{base - 6} Q{x + w / 2},{base} {x + w * 0.4},{base} L{x - w * 0.4},{base} "
                 f"Q{x - w / 2},{base} {x - w / 2},{base - 6} L{x - w * 0.16},{base - h * 0.6} Z", "#eaf6ff", sw=4),
            path(f"M{x - w * 0.33},{base - h * 0.3} L{x + w * 0.33},{base - h * 0.3} L{x + w * 0.45},{base - 6} "
                 f"L{x - w * 0.45},{base - 6} Z", colour),
            circle(x - w * 0.1, base - h * 0.18, h * 0.05, "#ffffff", opacity=0.7)]


def lab():
    wall_line = 470
    defs, body = floor_and_wall("#d6ecf7", "#9fb3c8", wall_line=wall_line, gid="lb", stripe="#a8d4ee")
    base = wall_line + 6  # where things standing against the wall meet the floor
    # the counter that carries the microscope and the two upper treatments (0.57 W and 0.65 W, 0.58 H)
    top = gy(0.58 * H) + 52
    cx0, cx1 = 560, 985
    body += [shadow((cx0 + cx1) / 2, base, (cx1 - cx0) / 2 + 20, 10),
             rect(cx0 + 10, top + 14, cx1 - cx0 - 20, base - top - 14, "#b5794a", stroke=INK, sw=4),
             rect(cx0 + 24, top + 30, (cx1 - cx0) / 2 - 34, base - top - 44, shade("#b5794a", 0.18), rx=6, stroke=INK, sw=3),
             rect((cx0 + cx1) / 2 + 10, top + 30, (cx1 - cx0) / 2 - 34, base - top - 44, shade("#b5794a", 0.18), rx=6,
                  stroke=INK, sw=3),
             rect(cx0, top, cx1 - cx0, 16, "#8a5a35", rx=4, stroke=INK, sw=4)]
    # cupboard with flasks on the right, standing on the floor below the HUD
    kx0, kx1, ktop = 1030, 1330, 212
    body += [shadow((kx0 + kx1) / 2, base, 170, 10),
             rect(kx0, ktop, kx1 - kx0, base - ktop, "#ffffff", rx=10, stroke=INK, sw=5),
             rect(kx1 - 26, ktop + 8, 18, base - ktop - 16, "#e3e9f1", rx=4)]
    shelf = (base - ktop) / 3
    for row in range(3):
        y = ktop + (row + 1) * shelf
        if row < 2:
            body.append(line(kx0 + 10, y, kx1 - 10, y, INK, 4))
    cols = ["#7dff8a", "#ff8fa0", "#8fc8ff", "#ffd23f", "#c49bff", "#ff9a2e"]
    for row in range(3):
        for k in range(4):
            body += flask(1072 + k * 66, ktop + (row + 1) * shelf - 6, 62, cols[(row * 4 + k) % 6])
    # a big microscope on the left end of the counter
    mx = 620
    body += [rect(mx - 45, top - 18, 90, 18, "#5d6b80", rx=6, stroke=INK, sw=4),
             path(f"M{mx - 15},{top - 18} L{mx - 15},{top - 88} Q{mx + 15},{top - 118} {mx + 45},{top - 98}", stroke=INK, sw=16),
             path(f"M{mx - 15},{top - 18} L{mx - 15},{top - 88} Q{mx + 15},{top - 118} {mx + 45},{top - 98}", stroke="#8a94a6", sw=8),
             rect(mx + 25, top - 168, 30, 90, "#8a94a6", rx=6, stroke=INK, sw=4, transform=f"rotate(-25 {mx + 40} {top - 123})"),
             rect(mx - 30, top - 58, 60, 10, "#5d6b80", stroke=INK, sw=3)]
    body += [rect(660, 160, 130, 100, "#ffffff", rx=6, stroke=INK, sw=4)] + tablet(700, 210, 22, "#ff6f9f") + tablet(750, 210, 22, "#8fc8ff")
    # a friendly mat in front of the table, where the nurse comes to fetch treatments
    body += rug(720, 690, 768 + 30, 760, 900, "#c8e6ff", "#ffffff")
    body += lift(wall_line)
    return doc(W, H, body, defs)


def sky_scene(top, bottom, ground=None, sun=True, stars=False, gid="sk"):
    defs = [lingrad(gid, [(0, top), (1, bottom)])]
    body = [rect(-SIDE, 0, W + 2 * SIDE, H, f"url(#{gid})")]
    if stars:
        rnd = random.Random(7)
        for _ in range(60):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.7)
            body.append(poly(star_points(x, y, rnd.uniform(4, 9), rnd.uniform(2, 3.5)), "#fff7c2", opacity=rnd.uniform(0.5, 1)))
        side_rnd = random.Random(8)  # the side panels' own stars, so the picture's stay where they were
        for _ in range(20):
            x = side_rnd.choice((side_rnd.uniform(-SIDE, 0), side_rnd.uniform(W, W + SIDE)))
            y = side_rnd.uniform(0, H * 0.7)
            body.append(poly(star_points(x, y, side_rnd.uniform(4, 9), side_rnd.uniform(2, 3.5)), "#fff7c2",
                             opacity=side_rnd.uniform(0.5, 1)))
        body += [circle(1150, 130, 60, "#fff7c2"), circle(1175, 112, 56, top)]
    if sun:
        body += [circle(1180, 120, 70, "#ffe066", stroke="#ffb833", sw=8)]
    for cx, cy, s in ((250, 150, 1.0), (700, 90, 0.8), (950, 250, 0.7)):
        body += [ellipse(cx, cy, 90 * s, 34 * s, "#ffffff", opacity=0.9 if sun else 0.5),
                 ellipse(cx - 40 * s, cy - 20 * s, 50 * s, 34 * s, "#ffffff", opacity=0.9 if sun else 0.5),
                 ellipse(cx + 35 * s, cy - 25 * s, 55 * s, 40 * s, "#ffffff", opacity=0.9 if sun else 0.5)]
    if ground:
        # the hills run on into the side panels
        body += [path(f"M{-SIDE},{H - 120} Q{-SIDE / 2},{H - 135} 0,{H - 150} Q{W * 0.3},{H - 210} {W * 0.6},{H - 160} "
                      f"Q{W * 0.85},{H - 120} {W},{H - 170} Q{W + SIDE / 2},{H - 195} {W + SIDE},{H - 180} "
                      f"L{W + SIDE},{H} L{-SIDE},{H} Z", ground, sw=0),
                 path(f"M{-SIDE},{H - 60} Q{-SIDE / 2},{H - 66} 0,{H - 80} Q{W * 0.5},{H - 130} {W},{H - 70} "
                      f"Q{W + SIDE / 2},{H - 60} {W + SIDE},{H - 75} L{W + SIDE},{H} L{-SIDE},{H} Z", shade(ground, -0.1))]
    return defs, body


def hospital_building(x, base, w, h):
    out = [rect(x, base - h, w, h, "#ffffff", rx=6, stroke=INK, sw=6),
           rect(x - 10, base - h - 20, w + 20, 30, "#ff8fa0", rx=8, stroke=INK, sw=5)]
    out += red_cross(x + w / 2, base - h + 70, 38)
    for r in range(3):
        for c in range(4):
            wx = x + 30 + c * (w - 60) / 4
            wy = base - h + 140 + r * 70
            if r == 2 and c in (1, 2):
                continue
            out.append(rect(wx + 8, wy, (w - 60) / 4 - 16, 44, "#aee3ff", rx=4, stroke=INK, sw=3))
    out.append(rect(x + w / 2 - 50, base - 110, 100, 110, "#8fc8ff", rx=8, stroke=INK, sw=4))
    out.append(line(x + w / 2, base - 110, x + w / 2, base, INK, 4))
    return out


def main_menu():
    defs, body = sky_scene("#6cc8ff", "#d9f3ff", ground="#8fd46a", sun=False, gid="mm")
    body += [circle(1290, 215, 56, "#ffe066", stroke="#ffb833", sw=8)]
    body += hospital_building(40, H - 120, 300, 430)
    body.append(ch.nurse_full(352, H - 400, 1.05))
    # the Play button takes the middle, More Fun the lower right: the children stand above it
    body.append(g(ch.child_standing(ch.CHILDREN[1]), f"translate(930,{H - 560}) scale(0.8)"))
    body.append(g(ch.child_standing(ch.CHILDREN[3]), f"translate(1100,{H - 550}) scale(0.75)"))
    body.append(text(690, 140, "Medi Rush", 140, "#ff5c8a", INK, sw=14, transform="rotate(-4 690 140)"))
    body.append(text(690, 140, "Medi Rush", 140, "#ff5c8a", "#ffffff", sw=5, transform="rotate(-4 690 140)"))
    body += heart(330, 112, 56)
    return doc(W, H, body, defs)


def end_alive():
    defs, body = sky_scene("#62c4ff", "#e8f8ff", ground="#7fcf5d", gid="ea")
    for x, c in ((150, "#ff6f9f"), (230, "#ffd23f"), (1220, "#8fc8ff"), (1290, "#7dff8a")):
        body += [line(x, 300, x + 10, 470, INK, 2), ellipse(x, 250, 40, 52, c, sw=4),
                 ellipse(x - 12, 232, 9, 14, "#ffffff", opacity=0.6)]
    body += [path(f"M0,0 Q{W / 2},120 {W},0", stroke="#ff8fa0", sw=6)]
    for i in range(13):
        x = 50 + i * 105
        yy = 22 + 60 * math.sin(math.pi * x / W)
        body.append(poly([(x - 20, yy), (x + 20, yy), (x, yy + 40)], ["#ff6f9f", "#ffd23f", "#7fc8f0"][i % 3], sw=3))
    return doc(W, H, body, defs)


def end_dead():
    defs, body = sky_scene("#2a2f6b", "#8d86c9", ground="#5b7d8f", sun=False, stars=True, gid="ed")
    return doc(W, H, body, defs)


def tummy_inside():
    defs = [radgrad("tm", [(0, "#ffb3c1"), (0.7, "#f0708c"), (1, "#b83a5e")], r=0.75)]
    # the margins continue in the edge colour of the glow
    body = [rect(-SIDE, 0, SIDE + 1, H, "#b83a5e"), rect(W - 1, 0, SIDE + 1, H, "#b83a5e"), rect(0, 0, W, H, "url(#tm)")]
    rnd = random.Random(3)
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(30, 90)
        body.append(ellipse(x, y, r, r * 0.6, "#ffd0da", opacity=0.35, transform=f"rotate({rnd.uniform(0, 180)} {x} {y})"))
    for _ in range(14):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        body.append(path(f"M{x},{y} q40,-30 80,0 t80,0 t80,0", stroke="#c94f70", sw=6, opacity=0.45))
    for _ in range(30):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        body.append(circle(x, y, rnd.uniform(4, 12), "#ffffff", opacity=0.25))
    return doc(W, H, body, defs)


def throat():
    defs = [lingrad("th", [(0, "#9b5ad6"), (0.5, "#e784c4"), (1, "#ffb38f")])]
    body = [rect(-SIDE, 0, W + 2 * SIDE, H, "url(#th)")]
    rnd = random.Random(5)
    for _ in range(18):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(22, 46)
        body += [ellipse(x, y, r, r * 0.8, "#ff5c7a", stroke="#b8324f", sw=4, opacity=0.55),
                 ellipse(x, y, r * 0.45, r * 0.3, "#b8324f", opacity=0.35)]
    body.append(path(f"M{-SIDE},{H - 70} Q{-SIDE / 2},{H - 75} 0,{H - 90} Q{W / 2},{H - 160} {W},{H - 90} "
                     f"Q{W + SIDE / 2},{H - 75} {W + SIDE},{H - 70} L{W + SIDE},{H} L{-SIDE},{H} Z", "#7a2f66", opacity=0.5))
    return doc(W, H, body, defs)


def clinic(wall="#dff3ea", floor="#b9c7d6", gid="cl", deco="eye"):
    defs, body = floor_and_wall(wall, floor, wall_line=560, gid=gid, stripe=shade(wall, -0.15))
    if deco == "injection":
        body += [rect(640, 180, 260, 200, "#ffffff", rx=10, stroke=INK, sw=5), line(770, 180, 770, 380, INK, 4)]
        body += red_cross(705, 250, 24) + red_cross(835, 250, 24)
        body += window(420, 150, 160, 130, curtains="#8fd4c6")
    else:
        body += window(1050, 130, 180, 140, curtains="#c8b6ff")
        body += plant(1250, 560, 1.1)
        body += clock(170, 470, 40)  # below the eye test's score, timer and exit button
    return doc(W, H, body, defs)


def xray_room():
    defs = [lingrad("xr", [(0, "#18284a"), (1, "#0c1428")]), radgrad("xg", [(0, "#9fd8ff", 0.35), (1, "#9fd8ff", 0)])]
    body = [rect(-SIDE, 0, W + 2 * SIDE, H, "url(#xr)"), ellipse(W / 2, H / 2, 620, 380, "url(#xg)")]
    body += [rect(40, 40, W - 80, H - 80, "none", rx=30, stroke="#3d5a8a", sw=10)]
    for x in range(80, W, 120):
        body.append(line(x, 60, x, 80, "#3d5a8a", 6))
    return doc(W, H, body, defs)


def pill_throw_bg():
    return throat()
