"""Close-ups of the children for the mini-games: the arm for the injection, the eye and its redness, the x-ray."""
import math
import random

import characters as ch
from svg import INK, circle, ellipse, g, line, path, rect, shade


def arm_closeup(p, inject, w=600, h=768):
    """The child's bare arm, bent at the elbow, the head at the upper left. The upper arm carries
    the injection point (fractions of the picture, measured from the bottom-left) below the
    rolled-up sleeve."""
    skin, dark = p["skin"], shade(p["skin"], -0.2)
    shirt = p["shirt"]
    ix, iy = inject[0] * w, (1 - inject[1]) * h
    arm = "M362,200 L370,548 Q420,640 492,650"
    out = [
        # the body under the arm
        path(f"M0,{h} L0,300 Q40,250 150,250 L320,226 L320,{h} Z", shirt, sw=6),
        path(f"M60,{h} Q80,520 120,430", stroke=shade(shirt, -0.2), sw=6),
        g(ch.head(p, 135, 150, 118, "sick")),
        # the arm: an outline stroke under a skin stroke, round at the elbow
        path(arm, stroke=INK, sw=156, stroke_linejoin="round", stroke_linecap="round"),
        path(arm, stroke=skin, sw=144, stroke_linejoin="round", stroke_linecap="round"),
    ]
    # the hand: a fist seen from the thumb's side, fingers curled towards the body
    hx, hy = 520, 648
    out += [ellipse(hx, hy, 62, 70, skin, sw=6),
            path(f"M{hx + 8},{hy - 66} Q{hx + 72},{hy - 48} {hx + 60},{hy + 14}", stroke=INK, sw=4),
            path(f"M{hx + 22},{hy + 20} Q{hx + 52},{hy + 26} {hx + 56},{hy + 2}", stroke=INK, sw=4),
            path(f"M{hx + 12},{hy + 44} Q{hx + 40},{hy + 52} {hx + 48},{hy + 30}", stroke=INK, sw=4),
            path(f"M{hx - 34},{hy - 30} Q{hx + 4},{hy - 56} {hx + 40},{hy - 30}", stroke=INK, sw=30),
            path(f"M{hx - 34},{hy - 30} Q{hx + 4},{hy - 56} {hx + 40},{hy - 30}", stroke=skin, sw=19),
            ellipse(hx + 44, hy - 31, 9, 7, "#ffffff", opacity=0.6)]
    # the elbow's crease, the wrist and a soft shine on the upper arm
    out += [
        path("M300,560 Q322,600 360,606", stroke=dark, sw=6),
        path("M418,588 Q434,600 432,620", stroke=dark, sw=5, opacity=0.7),
        path("M452,600 Q458,640 450,690", stroke=dark, sw=5, opacity=0.6),
        path("M318,300 Q312,400 318,480", stroke="#ffffff", sw=12, opacity=0.25),
    ]
    # the rolled-up short sleeve over the shoulder
    out += [
        path("M268,226 Q264,112 362,104 Q460,112 458,226 Z", shirt, sw=6),
        path("M262,198 Q362,226 464,198 L466,224 Q362,256 264,224 Z", shade(shirt, -0.2), sw=5),
        path("M276,216 Q362,240 452,216", stroke=shade(shirt, 0.3), sw=4),
    ]
    # where the needle goes
    out += [circle(ix, iy, 26, "#ffe9ec", opacity=0.8),
            circle(ix, iy, 26, "none", stroke="#ff9fb0", sw=3, stroke_dasharray="6 6")]
    return out


def eye_shape(cx, cy, half_w=200, lid=175):
    return (f"M{cx - half_w},{cy} Q{cx},{cy - lid} {cx + half_w},{cy} "
            f"Q{cx},{cy + lid} {cx - half_w},{cy} Z")


def eye_closeup(p, n, w=640, h=768):
    """The treated eye at the picture's centre: brow, lid with its crease, upper and lower lashes."""
    cx, cy = w / 2, h / 2
    skin, hair = p["skin"], p["hair"]
    lid_skin = shade(skin, -0.08)
    iris = "#4aa3df" if n % 2 else "#7a5230"
    out = [rect(0, 0, w, h, skin),
           # the socket and the lid above the eye, a touch darker than the cheek
           ellipse(cx, cy - 20, 270, 200, lid_skin, opacity=0.7),
           path(f"M0,0 L{w},0 L{w},120 Q{w / 2},190 0,135 Z", hair, sw=6),
           path(f"M{cx - 170},{cy - 150} Q{cx},{cy - 215} {cx + 170},{cy - 140}", stroke=hair, sw=30),
           path(eye_shape(cx, cy), "#ffffff", sw=8),
           circle(cx, cy, 86, iris, sw=6), circle(cx, cy, 86, "none", stroke=shade(iris, -0.3), sw=14, opacity=0.5),
           circle(cx, cy, 42, INK), circle(cx + 26, cy - 28, 18, "#ffffff"), circle(cx - 30, cy + 30, 8, "#ffffff", opacity=0.7),
           # the tear duct at the inner corner
           ellipse(cx - 190, cy + 2, 14, 9, "#f28a9a"),
           # the upper lid's heavy line and the lower lid's lighter one
           path(f"M{cx - 200},{cy} Q{cx},{cy - 175} {cx + 200},{cy}", stroke=INK, sw=14),
           path(f"M{cx - 196},{cy + 4} Q{cx},{cy + 172} {cx + 196},{cy + 4}", stroke=INK, sw=6),
           path(f"M{cx - 170},{cy + 40} Q{cx},{cy + 190} {cx + 175},{cy + 40}", stroke=shade(skin, -0.22), sw=5),
           path(f"M{cx - 40},{cy + 230} Q{cx - 70},{cy + 330} {cx - 20},{cy + 360}", stroke=shade(skin, -0.25), sw=10),
           ellipse(cx + 150, cy + 250, 80, 45, "#ff9f9f", opacity=0.5)]
    for k in range(1, 10):  # upper lashes curl up and outwards
        t = k / 10
        x0 = cx - 200 + 400 * t
        y0 = cy - 175 * t * (1 - t) * 2 + 2
        dx = (t - 0.5) * 60
        out.append(path(f"M{x0},{y0} Q{x0 + dx * 0.3},{y0 - 30} {x0 + dx},{y0 - 44}", stroke=INK, sw=7))
    for k in range(2, 9):  # shorter lower lashes
        t = k / 10
        x0 = cx - 196 + 392 * t
        y0 = cy + 172 * t * (1 - t) * 2
        out.append(line(x0, y0 + 4, x0 + (t - 0.5) * 24, y0 + 22, INK, 4))
    return out


def red_eye_overlay(n, rw=420, rh=360):
    """The redness laid over the eye close-up (same centre): a bloodshot white around a clear
    iris, veins running in from the corners, sore red lid rims."""
    cx, cy = rw / 2, rh / 2
    clip = f'<clipPath id="white{n}"><path d="{eye_shape(cx, cy, 196, 170)}"/></clipPath>'
    sclera = path(eye_shape(cx, cy, 196, 170) + f" M{cx + 90},{cy} A90,90 0 1 0 {cx - 90},{cy} A90,90 0 1 0 {cx + 90},{cy} Z",
                  "#ff3b3b", opacity=0.42, fill_rule="evenodd")
    veins = []
    rnd = random.Random(n)
    for k in range(14):
        side = -1 if k % 2 == 0 else 1
        a = rnd.uniform(-0.5, 0.5)
        x0, y0 = cx + side * 200, cy + a * 120
        x1, y1 = cx + side * rnd.uniform(96, 130), cy + a * 70 + rnd.uniform(-20, 20)
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + rnd.uniform(-18, 18)
        veins.append(path(f"M{x0},{y0} Q{mx},{my} {x1},{y1}", stroke="#c8141e", sw=rnd.uniform(2.5, 4.5)))
        bx, by = mx + side * 10, my
        veins.append(path(f"M{bx},{by} L{bx - side * 18},{by + rnd.choice((-1, 1)) * 22}", stroke="#c8141e", sw=2.5))
    out = [path(eye_shape(cx, cy, 200, 176), stroke="#ff6b6b", sw=44, opacity=0.25),
           sclera,
           g(veins, clip_path=f"url(#white{n})"),
           path(f"M{cx - 200},{cy} Q{cx},{cy - 175} {cx + 200},{cy}", stroke="#e0303c", sw=9, opacity=0.55),
           path(f"M{cx - 196},{cy + 6} Q{cx},{cy + 172} {cx + 196},{cy + 6}", stroke="#e0303c", sw=12, opacity=0.65),
           ellipse(cx - 188, cy + 2, 18, 12, "#e0303c", opacity=0.6)]
    return out, [clip]
