"""Every picture of the game: path under Images -> (width, height, SVG text)."""
import json
import math
import os
import random

import characters as ch
import closeups as cu
import items as it
import scenes as sc
from svg import (INK, FONT, button, circle, doc, ellipse, g, line, lingrad, path, poly, radgrad, rect, rgb, shade,
                 star_points, text)

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")

W, H = sc.W, sc.H


def load(name):
    with open(os.path.join(DATA, name)) as fh:
        return json.load(fh)


TREATMENTS = [  # imageName, colour, what the treatment looks like
    ("pill_maze_button", "#ff6f9f"), ("eye_drop_button", "#4aa3df"), ("injection_button", "#7dd35f"),
    ("tummy_button", "#ffb833"), ("pill_throw_button", "#b07ae6"), ("bone_fixing_button", "#5bc8c0"),
]
FLOORS = [("floor_1", "Waiting Room"), ("floor_2", "Ward 1"), ("floor_3", "Ward 2"), ("floor_4", "Lab")]
EYE_DROPS = [(255, 132, 132), (254, 252, 80), (84, 254, 80), (233, 156, 255), (156, 245, 255), (146, 159, 255)]
INJECTIONS = [("red", (232, 150, 150)), ("green", (157, 177, 147)), ("yellow", (205, 200, 166)),
              ("purple", (147, 36, 118)), ("darkblue", (88, 123, 236)), ("blue", (118, 133, 143))]
BANDAGES = [("#f4c59a", 0), ("#ff8fb8", 2), ("#8fc8ff", 1), ("#9be07a", 0), ("#ffd23f", 1), ("#c49bff", 2),
            ("#ff9a5c", 3), ("#7de0d6", 3), ("#f26d6d", 1)]
PILL_COLOURS = ["#ff6f9f", "#4aa3df", "#ffd23f", "#7dd35f"]


class Pictures:
    def __init__(self):
        self.items = {}

    def add(self, rel, w, h, body, defs=()):
        assert rel not in self.items, rel
        self.items[rel] = (w, h, doc(w, h, body, defs))

    def raw(self, rel, w, h, svg_text):
        assert rel not in self.items, rel
        self.items[rel] = (w, h, svg_text)

    def scene(self, rel, svg_text):
        """A full-screen background and, beside it as "<name>_sides.png", its side panels: the
        scene's left and right margins, which the screens draw past the picture's edges."""
        self.raw(rel, W, H, svg_text)
        self.raw(rel[:-4] + "_sides.png", 2 * sc.SIDE, H, sc.sides(svg_text))


# ---------------------------------------------------------------- hospital floors and their props

def floors(P):
    P.scene("0_MainMenu/bg.png", sc.main_menu())
    P.scene("1_WaitingRoom/waiting_background.png", sc.waiting_room())
    P.scene("2_Ward1/ward1_background.png", sc.ward("#d8f2d0", "#b7c9a0", "#b6e3a6", "#8fd46a", 1))
    P.scene("3_Ward2/ward2_background.png", sc.ward("#ffe0d1", "#c9b3a0", "#ffc2a6", "#ffb38f", 2))
    P.scene("4_Lab/lab_background.png", sc.lab())
    P.scene("EndGame/end_game_background_alive.png", sc.end_alive())
    P.scene("EndGame/end_game_background_dead.png", sc.end_dead())

    # waiting-room seat: a padded chair seen from the front
    P.add("1_WaitingRoom/seat.png", 130, 130, [
        rect(18, 96, 10, 32, "#5d6b80", stroke=INK, sw=3), rect(102, 96, 10, 32, "#5d6b80", stroke=INK, sw=3),
        rect(12, 6, 106, 70, "#3fa9f0", rx=18, stroke=INK, sw=5),
        rect(4, 70, 122, 30, "#2f8acc", rx=12, stroke=INK, sw=5),
        rect(26, 16, 78, 12, "#ffffff", rx=6, opacity=0.3)])
    P.add("1_WaitingRoom/text_bg.png", 220, 90, [
        line(60, 0, 60, 14, INK, 4), line(160, 0, 160, 14, INK, 4),
        rect(6, 12, 208, 72, "#fff3d6", rx=14, stroke=INK, sw=5), rect(16, 20, 188, 56, "none", rx=10, stroke="#e0b36a", sw=3)])
    for n in (1, 2):
        P.add(f"1_WaitingRoom/ward_{n}_text.png", 200, 70, [
            text(100, 37, f"Ward {n}", 48, "#ff5c8a", INK, sw=7)])
    P.add("1_WaitingRoom/button_exit.png", 84, 84, [
        circle(42, 45, 36, "#b8324f"), circle(42, 41, 36, "#ff5c6a", sw=5),
        line(28, 27, 56, 55, "#ffffff", 10), line(56, 27, 28, 55, "#ffffff", 10)])

    for folder, blanket in (("2_Ward1", "#6fb7ff"), ("3_Ward2", "#ffad5c")):
        # bed seen from its foot: the back (headboard, pillow, mattress) and the front (blanket, footboard)
        P.add(f"{folder}/bed_back.png", 250, 190, [
            rect(20, 4, 210, 96, "#ffffff", rx=22, stroke=INK, sw=5),
            rect(36, 16, 178, 24, shade(blanket, 0.5), rx=12),
            ellipse(125, 70, 80, 30, "#ffffff", stroke=INK, sw=4),
            rect(10, 86, 230, 70, "#f4f7fb", rx=12, stroke=INK, sw=5),
            rect(14, 150, 12, 38, "#9aa7b8", stroke=INK, sw=3), rect(224, 150, 12, 38, "#9aa7b8", stroke=INK, sw=3)])
        P.add(f"{folder}/bed_front.png", 250, 190, [
            path("M8,72 Q125,52 242,72 L242,150 L8,150 Z", blanket, sw=5),
            path("M8,72 Q125,52 242,72 L242,88 Q125,70 8,88 Z", "#ffffff", sw=4),
            path("M40,110 q20,-10 40,0 M150,120 q20,-10 40,0", stroke=shade(blanket, -0.25), sw=4),
            rect(0, 126, 250, 46, "#9aa7b8", rx=10, stroke=INK, sw=5),
            rect(12, 134, 226, 10, "#ffffff", rx=5, opacity=0.45),
            rect(10, 166, 14, 22, "#5d6b80", stroke=INK, sw=3), rect(226, 166, 14, 22, "#5d6b80", stroke=INK, sw=3)])

    # the lab's front table, standing centred on the bottom edge; it runs on under the side panels
    tw, ox = W + 2 * sc.SIDE, sc.SIDE
    P.add("4_Lab/front_table.png", tw, 230, [
        rect(-10, 10, tw + 20, 60, "#f2f5f9", stroke=INK, sw=6), rect(-10, 60, tw + 20, 170, "#8fa3ba", stroke=INK, sw=6),
        rect(0, 14, tw, 14, "#ffffff", opacity=0.7)] + [
        rect(ox + 40 + i * 330, 90, 290, 120, shade("#8fa3ba", 0.15), rx=10, stroke=INK, sw=4) for i in range(-1, 5)] + [
        circle(ox + 185 + i * 330, 150, 10, "#ffd23f", stroke=INK, sw=3) for i in range(-1, 5)])

    # the nurse: body with her legs as separate pictures (they swing while she walks)
    P.add("Nurse/body.png", 150, 260, ch.nurse_body())
    P.add("Nurse/front_leg.png", 30, 80, ch.nurse_leg())
    P.add("Nurse/back_leg.png", 30, 80, ch.nurse_leg(back=True))


def lift_parts(P):
    dw, dh = 720, 768
    for side in ("left", "right"):
        inner = dw if side == "left" else 0
        sgn = -1 if side == "left" else 1
        body = [rect(0, 0, dw, dh, "#b9c4d3"),
                lingrad("ld" + side, [(0, "#c9d3e0"), (0.5, "#e3e9f1"), (1, "#aeb9c9")], x2=1, y2=0)]
        body = [rect(0, 0, dw, dh, f"url(#ld{side})"), rect(0, 0, dw, 26, "#8a94a6")]
        for k in range(1, 4):
            x = inner + sgn * k * 170
            body.append(line(x, 60, x, dh - 60, "#9aa6b8", 4))
        body.append(rect(inner - (24 if side == "left" else 0), 0, 24, dh, "#3d4454"))
        # half of the hospital cross on each door: whole when the doors meet
        cy = dh * 0.45
        cross = it.red_cross(inner, cy, 110, "#e23d3d", sw=6)
        clip_x = 0 if side == "left" else 0
        body.append(f'<clipPath id="c{side}"><rect x="0" y="0" width="{dw}" height="{dh}"/></clipPath>')
        body.append(g(cross, clip_path=f"url(#c{side})"))
        body.append(rect(0, dh - 30, dw, 30, "#6b7587"))
        defs = [lingrad("ld" + side, [(0, "#c9d3e0"), (0.5, "#eef2f7"), (1, "#aeb9c9")], x2=1, y2=0)]
        P.add(f"Common/lift_{side}.png", dw, dh, body, defs)

    bw, bh = 640, 96
    P.add("Common/lift_number_bar.png", bw, bh, [
        rect(4, 4, bw - 8, bh - 8, "#2b2f3a", rx=20, stroke=INK, sw=6),
        rect(18, 16, bw - 36, bh - 32, "#1b1e26", rx=12, stroke="#5d6b80", sw=3)])
    for d in ("up", "down"):
        pts = [(3, 19), (11, 4), (19, 19)] if d == "up" else [(3, 3), (11, 18), (19, 3)]
        P.add(f"Common/lift_button_{d}_default.png", 22, 22, [poly(pts, "#5d6b80", stroke="#8a94a6", sw=2)])
        P.add(f"Common/lift_button_{d}_selected.png", 22, 22, [poly(pts, "#7dff8a", stroke="#e8ffe9", sw=2)])
    for i, (img, name) in enumerate(FLOORS):
        n = i + 1
        P.add(f"Common/{img}.png", 60, 60, [circle(30, 30, 26, "#3a404f", stroke="#5d6b80", sw=3),
                                             text(30, 31, str(n), 40, "#7d8799")])
        P.add(f"Common/{img}_selected.png", 60, 60, [circle(30, 30, 26, "#ffb833", stroke="#fff2b8", sw=3),
                                                      text(30, 31, str(n), 40, "#ffffff", INK, sw=5)])
        colour = ["#ffb833", "#6fb7ff", "#ff8f5c", "#7dd35f"][i]
        P.add(f"Common/{img}_popup.png", 230, 110, [
            rect(6, 10, 218, 96, shade(colour, -0.35), rx=22),
            rect(6, 4, 218, 96, colour, rx=22, stroke=INK, sw=5),
            circle(52, 52, 34, "#ffffff", stroke=INK, sw=4), text(52, 53, str(n), 48, colour, INK, sw=4),
            text(152, 52, name if len(name) < 8 else "Waiting", 30 if len(name) < 8 else 28, "#ffffff", INK, sw=5),
        ] + ([text(152, 80, "Room", 26, "#ffffff", INK, sw=5)] if n == 1 else []))
    # re-layout the waiting room button so both words fit
    P.items.pop("Common/floor_1_popup.png")
    P.add("Common/floor_1_popup.png", 230, 110, [
        rect(6, 10, 218, 96, shade("#ffb833", -0.35), rx=22), rect(6, 4, 218, 96, "#ffb833", rx=22, stroke=INK, sw=5),
        circle(52, 52, 34, "#ffffff", stroke=INK, sw=4), text(52, 53, "1", 48, "#ffb833", INK, sw=4),
        text(152, 36, "Waiting", 30, "#ffffff", INK, sw=5), text(152, 70, "Room", 30, "#ffffff", INK, sw=5)])
    # the close button sits on the top-right corner: a panel this low keeps it clear of the HUD's score
    pw, ph = 560, 324
    P.add("Common/lift_popup_background.png", pw, ph, [
        rect(8, 16, pw - 16, ph - 20, "#5d6b80", rx=36),
        rect(8, 8, pw - 16, ph - 20, "#eef6ff", rx=36, stroke=INK, sw=6),
        rect(24, 24, pw - 48, ph - 52, "none", rx=26, stroke="#b8d6f5", sw=4, stroke_dasharray="14 10")])
    P.add("Common/lift_cross_button.png", 60, 60, [
        circle(30, 33, 25, "#b8324f"), circle(30, 29, 25, "#ff5c6a", sw=5),
        line(21, 20, 39, 38, "#ffffff", 7), line(39, 20, 21, 38, "#ffffff", 7)])
    P.add("Common/lift_button_box.png", 70, 120, [
        rect(4, 4, 62, 112, "#b8c2d2", rx=14, stroke=INK, sw=5), circle(35, 60, 22, "#fff2b8", stroke=INK, sw=4)])
    P.add("Common/lift_button_light.png", 44, 44, [circle(22, 22, 20, "#ffe066", opacity=0.55), circle(22, 22, 13, "#fff7c2")])
    P.add("Common/game_over_failed.png", 500, 320, [
        text(250, 70, "Game Over", 86, "#ff5c6a", INK, sw=10)] + it.heart(250, 210, 150, "#b0b6c3", sw=6, broken=True) + [
        circle(215, 190, 9, INK), circle(285, 190, 9, INK), path("M222,245 Q250,225 278,245", stroke=INK, sw=6)])


def hud(P):
    bw, bh = 520, 110
    P.add("Common/hud_bar.png", bw, bh, [
        rect(4, 10, bw - 8, bh - 14, "#c04f7a", rx=30),
        rect(4, 4, bw - 8, bh - 14, "#ffd6e4", rx=30, stroke=INK, sw=6),
        rect(20, 14, bw - 40, 14, "#ffffff", rx=7, opacity=0.6)])
    P.add("Common/hud_pocket.png", 88, 88, [
        rect(6, 8, 76, 76, "#b5794a", rx=18),
        rect(6, 4, 76, 76, "#ffffff", rx=18, stroke=INK, sw=5),
        rect(14, 12, 60, 60, "none", rx=12, stroke="#ff9fb8", sw=3, stroke_dasharray="7 6")])
    P.add("Common/nurse_pocket_background.png", 88, 88, [
        rect(6, 4, 76, 76, "#fff3f7", rx=18, stroke=INK, sw=5),
        rect(14, 12, 60, 60, "none", rx=12, stroke="#ff9fb8", sw=3, stroke_dasharray="7 6")])
    P.add("Common/score_background.png", 440, 60, [
        rect(4, 6, 432, 50, "#7a3f8f", rx=25), rect(4, 2, 432, 50, "#fff7e0", rx=25, stroke=INK, sw=5)])
    P.add("Common/life_alive.png", 46, 42, it.heart(23, 22, 40, "#ff4f6a", sw=4))
    P.add("Common/life_lost.png", 46, 42, it.heart(23, 22, 40, "#b0b6c3", sw=4, broken=True))
    P.add("Common/help_bar.png", 900, 140, [
        rect(8, 14, 884, 118, "#5d6b80", rx=34), rect(8, 6, 884, 118, "#ffffff", rx=34, stroke=INK, sw=6),
        rect(22, 18, 856, 94, "none", rx=24, stroke="#ffb3cd", sw=4)])

    def round_button(icon):
        return [circle(42, 46, 36, "#3d7fbf"), circle(42, 42, 36, "#6fb7ff", sw=5),
                ellipse(42, 22, 22, 9, "#ffffff", opacity=0.45)] + icon
    P.add("HUD/Menu.png", 84, 84, round_button([line(26, 30 + k * 12, 58, 30 + k * 12, "#ffffff", 7) for k in range(3)]))
    speaker = [poly([(22, 34), (32, 34), (46, 22), (46, 62), (32, 50), (22, 50)], "#ffffff", sw=3)]
    P.add("HUD/Sound.png", 84, 84, round_button(speaker + [
        path("M52,32 Q58,42 52,52", stroke="#ffffff", sw=5), path("M58,26 Q68,42 58,58", stroke="#ffffff", sw=5)]))
    P.add("HUD/Sound_disabled.png", 84, 84, round_button(speaker + [
        line(52, 32, 66, 52, "#ff5c6a", 6), line(66, 32, 52, 52, "#ff5c6a", 6)]))
    P.add("HUD/Home.png", 84, 84, round_button([
        poly([(20, 42), (42, 22), (64, 42)], "#ffffff", sw=3), rect(27, 40, 30, 22, "#ffffff", stroke=INK, sw=3),
        rect(37, 48, 10, 14, "#ff5c6a")]))


# ---------------------------------------------------------------- the six children

def patients(P):
    for n, p in enumerate(ch.CHILDREN, start=1):
        P.add(f"Patient/patient_{n}_waiting.png", 140, 200, ch.child_sitting(p, mood="sick"))
        P.add(f"Patient/patient_{n}_celeb.png", 240, 400, ch.child_standing(p, mood="happy", arms_up=True))
        angel = dict(p, shirt="#ffffff", pants="#ffffff", shoe="#f2f2f2")
        P.add(f"Patient/patient_{n}_angel.png", 150, 200, [
            ellipse(75, 14, 34, 9, "none", stroke="#ffd23f", sw=7)] +
            [g(ch.child_standing(angel, mood="closed", arms_up=False), "translate(0,12) scale(0.625,0.47)")])
        patient_closeups(P, n, p)


def patient_closeups(P, n, p):
    inject = [(0.56, 0.66), (0.57, 0.61), (0.54, 0.65), (0.58, 0.62), (0.56, 0.62), (0.53, 0.59)][n - 1]
    # as tall as the screen and resting against its left edge, so that the mini-games' touch
    # tests in the picture's own coordinates match the screen's
    P.add(f"Patient/patient_{n}_inject.png", 600, 768, cu.arm_closeup(p, inject))
    # the treated eye sits exactly at the picture's centre, under the centre of its redness
    P.add(f"Patient/patient_{n}_eye.png", 640, 768, cu.eye_closeup(p, n))
    red, red_defs = cu.red_eye_overlay(n, 420, 360)
    P.add(f"Patient/patient_{n}_red_eye.png", 420, 360, red, red_defs)

    # x-ray of the child's chest and head
    w, h = 460, 700
    bone = "#dff2ff"
    body = [rect(0, 0, w, h, "#0f2440", rx=26, stroke="#6d8fb8", sw=8),
            ellipse(w / 2, 150, 108 + n * 3, 124, "none", stroke=bone, sw=10, opacity=0.9),
            ellipse(w / 2 - 40, 150, 20, 24, "#0f2440", stroke=bone, sw=5), ellipse(w / 2 + 40, 150, 20, 24, "#0f2440", stroke=bone, sw=5),
            path(f"M{w / 2 - 40},220 L{w / 2 + 40},220", stroke=bone, sw=6)]
    for k in range(8):
        y = 330 + k * 38
        body.append(line(w / 2, y - 10, w / 2, y + 16, bone, 14))
        sp = 130 - k * 4
        body.append(path(f"M{w / 2 - 10},{y} Q{w / 2 - sp},{y - 20} {w / 2 - sp + 10},{y + 30}", stroke=bone, sw=8, opacity=0.85))
        body.append(path(f"M{w / 2 + 10},{y} Q{w / 2 + sp},{y - 20} {w / 2 + sp - 10},{y + 30}", stroke=bone, sw=8, opacity=0.85))
    body += [line(w / 2 - 60, 300, w / 2 - 175, 330, bone, 12), line(w / 2 + 60, 300, w / 2 + 175, 330, bone, 12),
             line(w / 2 - 180, 340, w / 2 - 200, 560, bone, 14), line(w / 2 + 180, 340, w / 2 + 200, 560, bone, 14),
             ellipse(w / 2, 650, 110, 40, "none", stroke=bone, sw=10, opacity=0.8)]
    P.add(f"Patient/patient_{n}_xray.png", w, h, body)


# ---------------------------------------------------------------- lab treatments

def treatment_icon(name, cx, cy, s):
    """The cure itself, drawn in a box of about 2s x 2s."""
    if name == "pill_maze_button":
        return it.maze_icon(cx, cy, s * 0.8)
    if name == "eye_drop_button":
        return it.bottle(cx, cy, s * 1.7, "#4aa3df")
    if name == "injection_button":
        return it.syringe(cx, cy, s * 1.9, "#7dd35f", angle=35)
    if name == "tummy_button":
        return it.flashlight(cx, cy, s * 1.5)
    if name == "pill_throw_button":
        return it.pill_capsule(cx, cy, s * 1.7, "#b07ae6", "#ffffff", angle=-30)
    if name == "bone_fixing_button":
        return [g([it.bone_shape("bone1", "#ffffff", INK, 5)], f"translate({cx},{cy}) rotate(45) scale({s / 130}) translate(-24,-150)")]
    raise KeyError(name)


def disease_icon(name, cx, cy, s):
    """What is wrong with the child."""
    if name == "pill_maze_button":  # a germ in the tummy
        return [ellipse(cx, cy, s * 0.9, s * 0.75, "#ffc2cf", sw=4)] + ch.germ(cx, cy, s * 0.45, "#7dd35f", "laugh")
    if name == "eye_drop_button":
        return it.eye_icon(cx, cy, s * 0.9, red=True)
    if name == "injection_button":  # fever: a hot thermometer
        return [rect(cx - s * 0.16, cy - s * 0.85, s * 0.32, s * 1.3, "#ffffff", rx=s * 0.16, stroke=INK, sw=4),
                rect(cx - s * 0.07, cy - s * 0.6, s * 0.14, s * 1.1, "#e23d3d", rx=s * 0.07),
                circle(cx, cy + s * 0.6, s * 0.3, "#e23d3d", sw=4)] + [
                path(f"M{cx + s * 0.45},{cy - s * 0.7 + k * s * 0.35} q{s * 0.15},{s * 0.08} 0,{s * 0.16} q-{s * 0.15},{s * 0.08} 0,{s * 0.16}",
                     stroke="#ff9a2e", sw=4) for k in range(3)]
    if name == "tummy_button":  # tummy ache
        return [ellipse(cx, cy, s * 0.85, s * 0.8, "#ffc2cf", sw=4),
                path(f"M{cx - s * 0.4},{cy} q{s * 0.2},-{s * 0.3} {s * 0.4},0 t{s * 0.4},0", stroke="#c4314b", sw=6),
                path(f"M{cx - s * 0.3},{cy + s * 0.35} q{s * 0.15},-{s * 0.2} {s * 0.3},0 t{s * 0.3},0", stroke="#c4314b", sw=5)]
    if name == "pill_throw_button":  # a big germ
        return ch.germ(cx, cy, s * 0.75, "#b07ae6", "angry", eyes=1)
    if name == "bone_fixing_button":  # broken bone
        return [g([it.bone_shape("bone1", "#ffffff", INK, 5)], f"translate({cx - s * 0.2},{cy}) rotate(50) scale({s / 160}) translate(-24,-150)"),
                poly([(cx - s * 0.1, cy - s * 0.2), (cx + s * 0.15, cy - s * 0.05), (cx - s * 0.05, cy + s * 0.05), (cx + s * 0.2, cy + s * 0.25)],
                     stroke="#e23d3d", sw=6, closed=False)]
    raise KeyError(name)


def bubble(w, h, thought=False):
    """A speech (or thought) bubble whose tail points to the lower left, towards the child."""
    if thought:
        return [circle(w * 0.12, h * 0.9, w * 0.05, "#ffffff", sw=4), circle(w * 0.22, h * 0.8, w * 0.07, "#ffffff", sw=4),
                ellipse(w * 0.58, h * 0.44, w * 0.4, h * 0.38, "#ffffff", sw=5)]
    return [path(f"M{w * 0.2},{h * 0.7} L{w * 0.06},{h * 0.96} L{w * 0.38},{h * 0.78} Z", "#ffffff", sw=5),
            ellipse(w * 0.55, h * 0.45, w * 0.42, h * 0.4, "#ffffff", sw=5),
            path(f"M{w * 0.22},{h * 0.72} L{w * 0.36},{h * 0.76}", stroke="#ffffff", sw=8)]


def lab_items(P):
    for name, colour in TREATMENTS:
        small = name in ("pill_throw_button", "bone_fixing_button")
        s = 104 if small else 150
        P.add(f"4_Lab/{name}_lab.png", s, s, [
            rect(6, 10, s - 12, s - 14, shade(colour, -0.35), rx=s * 0.22),
            rect(6, 4, s - 12, s - 14, colour, rx=s * 0.22, stroke=INK, sw=5),
            rect(16, 12, s - 32, s * 0.16, "#ffffff", rx=s * 0.08, opacity=0.4)] + treatment_icon(name, s / 2, s / 2 - 2, s * 0.36))
        P.add(f"4_Lab/{name}_pocket.png", 70, 70, treatment_icon(name, 35, 35, 26))
        P.add(f"4_Lab/{name}.png", 120, 110, bubble(120, 110) + treatment_icon(name, 66, 48, 26))
        P.add(f"4_Lab/{name}_disease.png", 130, 120, bubble(130, 120, thought=True) + disease_icon(name, 76, 52, 34))


# ---------------------------------------------------------------- item picker

def picker(P):
    pw, ph = 580, 640
    P.add("PopupLayer/background.png", pw, ph, [
        rect(10, 18, pw - 20, ph - 22, "#7a3f8f", rx=40),
        rect(10, 10, pw - 20, ph - 22, "#fff2f7", rx=40, stroke=INK, sw=7),
        rect(10, 10, pw - 20, 70, "#ff8fb8", rx=40), rect(10, 50, pw - 20, 30, "#ff8fb8"),
        line(10, 80, pw - 10, 80, INK, 5)] + [circle(60 + k * 76, 44, 14, "#ffffff", stroke=INK, sw=3) for k in range(7)])
    for i, c in enumerate(EYE_DROPS, start=1):
        P.add(f"PopupLayer/GridItems/Eyedrops/eye_drops_{i}.png", 120, 120,
              [rect(4, 4, 112, 112, "#ffffff", rx=24, stroke=INK, sw=4)] + it.bottle(60, 62, 92, rgb(c)))
    for i, (c, pat) in enumerate(BANDAGES, start=1):
        P.add(f"PopupLayer/GridItems/Bandages/bandages_{i}.png", 120, 120,
              [rect(4, 4, 112, 112, "#ffffff", rx=24, stroke=INK, sw=4, opacity=0.0)] + it.plaster(60, 60, 108, 44, c, pat, angle=-30))
    for name, c in INJECTIONS:
        P.add(f"PopupLayer/GridItems/Injections/{name}.png", 120, 120,
              [rect(4, 4, 112, 112, "#ffffff", rx=24, stroke=INK, sw=4)] + it.syringe(60, 60, 100, rgb(c), angle=40))


# ---------------------------------------------------------------- mini-games

def injection_game(P):
    P.scene("Minigames/Injection/Background.png", sc.clinic("#e2f0ff", "#c0cede", "ij", "injection"))
    tw, th = 260, 460
    P.add("Minigames/Injection/Tray.png", tw, th, [
        rect(10, 16, tw - 20, th - 22, "#6b7587", rx=30),
        rect(10, 10, tw - 20, th - 22, "#cfd8e3", rx=30, stroke=INK, sw=6),
        rect(30, 30, tw - 60, th - 62, "#e6edf5", rx=20, stroke="#9aa7b8", sw=3)])
    bw, bh = 90, 300
    # syringe body, needle at the top; the barrel is see-through so the liquid and plunger behind show
    P.add("Minigames/Injection/Body.png", bw, bh, [
        line(45, 0, 45, 50, "#9aa7b8", 5), line(45, 0, 45, 50, "#e6edf5", 2),
        rect(35, 46, 20, 24, "#cfd8e3", rx=4, stroke=INK, sw=3),
        rect(16, 66, 58, 222, "#eaf6ff", rx=10, stroke=INK, sw=5, fill_opacity=0.35),
        rect(4, 268, 82, 20, "#cfd8e3", rx=6, stroke=INK, sw=4)] +
        [line(56, 90 + k * 30, 70, 90 + k * 30, INK, 3) for k in range(6)] +
        [rect(22, 76, 10, 170, "#ffffff", rx=5, opacity=0.6)])
    P.add("Minigames/Injection/Bottom.png", 60, 100, [
        rect(10, 0, 40, 18, "#3d4454", rx=5, stroke=INK, sw=3),
        rect(25, 16, 10, 70, "#cfd8e3", stroke=INK, sw=3),
        rect(2, 84, 56, 14, "#cfd8e3", rx=6, stroke=INK, sw=4)])
    P.add("Minigames/Injection/Alpha_White.png", 54, 180, [rect(0, 0, 54, 180, "#ffffff", rx=6)])
    P.add("Minigames/Injection/Blood.png", 30, 30, [circle(15, 15, 11, "#d21f2f"), circle(12, 12, 4, "#ff8f8f")])


def eye_games(P):
    P.scene("Minigames/Eyecheckup/Background.png", sc.clinic("#eaf0ff", "#c9c2d8", "ec", "eye"))
    cw, chh = 560, 640
    P.add("Minigames/Eyecheckup/E_Chart_BG.png", cw, chh, [
        rect(8, 14, cw - 16, chh - 20, "#5d6b80", rx=24),
        rect(8, 8, cw - 16, chh - 20, "#ffffff", rx=24, stroke=INK, sw=7),
        rect(30, 30, cw - 60, chh - 64, "none", rx=14, stroke="#d0d6e2", sw=4)] +
        [line(60, y, cw - 60, y, "#e6e9f0", 3) for y in (180, 320, 460)])
    P.add("Minigames/Eyecheckup/Btn_BG.png", 240, 88, [
        rect(4, 10, 232, 74, "#9aa7b8", rx=30), rect(4, 4, 232, 74, "#ffffff", rx=30, stroke=INK, sw=5)])
    # dropper, slanted with its tip in the lower-left corner
    dw, dh = 200, 300
    tube = "M8,292 L40,236 L76,258 L24,296 Z"
    body = (f"M36,240 L150,50 Q160,30 178,40 Q196,52 186,70 L76,262 Z")
    P.add("Minigames/Eyecheckup/Eye_drop/dropper_body.png", dw, dh, [
        path(tube, "#eaf6ff", sw=4, fill_opacity=0.6),
        path(body, "#eaf6ff", sw=5, fill_opacity=0.45),
        path("M150,50 Q130,10 165,4 Q200,0 196,40 Q190,66 186,70 Z", "#ff5c8a", sw=5),
        rect(120, 70, 70, 16, "#ff5c8a", rx=6, stroke=INK, sw=4, transform="rotate(-58 155 78)")])
    P.add("Minigames/Eyecheckup/Eye_drop/dropper_white.png", 60, 100, [
        path("M8,96 L36,36 Q44,24 54,32 Q60,40 54,50 L26,100 Z", "#ffffff")])
    P.add("Minigames/Eyecheckup/Eye_drop/dropper_shade.png", 60, 100, [
        path("M16,88 L40,40", stroke="#ffffff", sw=6, opacity=0.8)])
    P.add("Minigames/Eyecheckup/Eye_drop/drop_white.png", 30, 40, [
        path("M15,2 Q28,22 26,28 Q24,38 15,38 Q6,38 4,28 Q2,22 15,2 Z", "#ffffff")])
    P.add("Minigames/Eyecheckup/Eye_drop/drop_shade.png", 30, 40, [
        path("M15,2 Q28,22 26,28 Q24,38 15,38 Q6,38 4,28 Q2,22 15,2 Z", "none", stroke=INK, sw=2.5),
        ellipse(11, 26, 3, 5, "#ffffff")])


def bone_game(P):
    P.scene("Minigames/BoneFixing/bg.png", sc.xray_room())
    data = load("bones.json")
    xw, xh = data["picture"]["width"], data["picture"]["height"]
    film = [rect(200, 90, 760, 640, "#0b1a33", rx=30, stroke="#6d8fb8", sw=8, opacity=0.93)]
    # soft hand silhouette around the bones' places
    hand = ("M420,720 L420,560 Q330,520 240,420 Q200,370 250,350 Q300,350 360,430 L400,470 "
            "L380,260 Q380,210 420,210 Q455,210 460,260 L490,420 L510,190 Q515,150 555,150 Q595,150 595,190 "
            "L610,420 L650,260 Q660,215 700,218 Q735,225 728,270 L700,470 L760,430 Q830,360 880,360 Q920,380 880,430 "
            "Q800,520 700,560 L700,720 Z")
    film.append(path(hand, "#1d3a63", stroke="#3d6a9e", sw=6, opacity=0.9))
    for b in data["bones"]:
        name = b["imageName"]
        bw, bh = it.BONE_SIZES[name]
        tx, ty = b["target"]
        film.append(it.bone_shape(name, "#2f5a8f", "#8fc2ff", 3, opacity=0.55, ox=tx - bw / 2, oy=(xh - ty) - bh / 2))
    P.add("Minigames/BoneFixing/bg_xray.png", xw, xh, film)
    for name, (bw, bh) in it.BONE_SIZES.items():
        P.add(f"Minigames/BoneFixing/{name}.png", bw, bh, [it.bone_shape(name, "#f4fbff", "#3d6a9e", 4)])


def maze_game(P):
    P.scene("Minigames/PillMaze/background.png", sc.tummy_inside())
    data = load("mazes.json")
    ux, uy = data["units"]["x"], data["units"]["y"]
    mw, mh = 882, 601
    for mz in data["mazes"]:
        body = []
        for x1, y1, x2, y2 in mz["edges"]:
            # picture centre plus the edge's fraction of the picture size; the picture's y runs down
            p1 = (mw / 2 + mw * x1 / ux, mh / 2 - mh * y1 / uy)
            p2 = (mw / 2 + mw * x2 / ux, mh / 2 - mh * y2 / uy)
            body.append(line(p1[0], p1[1], p2[0], p2[1], "#2a0a3a", 12))
        for x1, y1, x2, y2 in mz["edges"]:
            p1 = (mw / 2 + mw * x1 / ux, mh / 2 - mh * y1 / uy)
            p2 = (mw / 2 + mw * x2 / ux, mh / 2 - mh * y2 / uy)
            body.append(line(p1[0], p1[1], p2[0], p2[1], "#ffffff", 4))
        P.add(f"Minigames/PillMaze/{mz['imageName']}.png", mw, mh, body)
    for i, c in enumerate(PILL_COLOURS, start=1):
        P.add(f"Minigames/PillMaze/Pills/{i}.png", 26, 26, it.tablet(13, 13, 11.5, c, sw=2.5))
    P.add("Minigames/PillMaze/Bacteria_Full.png", 48, 48, ch.germ(24, 24, 17, "#7dd35f", "laugh", sw=2.5))


def throw_game(P):
    P.scene("Minigames/PillThrow/bg.png", sc.pill_throw_bg())
    bw, bh = 240, 200
    P.add("Minigames/PillThrow/bacteria.png", bw, bh, ch.germ(120, 104, 82, "#7dd35f", "none", spikes=11, eyes=0))
    P.add("Minigames/PillThrow/eye.png", 70, 70, [circle(35, 35, 31, "#ffffff", sw=5), circle(40, 38, 15, INK),
                                                 circle(45, 32, 5, "#ffffff")])
    P.add("Minigames/PillThrow/happy.png", 120, 70, [
        path("M14,18 Q60,88 106,18 Z", "#7a1f35", sw=5), rect(40, 18, 14, 14, "#ffffff"), rect(66, 18, 14, 14, "#ffffff"),
        ellipse(60, 48, 18, 9, "#ff8fa0")])
    P.add("Minigames/PillThrow/angry.png", 120, 70, [
        path("M18,58 Q60,14 102,58 Z", "#7a1f35", sw=5),
        poly([(34, 52), (44, 40), (54, 52)], "#ffffff"), poly([(66, 52), (76, 40), (86, 52)], "#ffffff"),
        line(10, 6, 40, 18, INK, 6), line(110, 6, 80, 18, INK, 6)])
    P.add("Minigames/PillThrow/pill.png", 80, 80, it.pill_capsule(40, 40, 70, "#ff5c8a", "#ffffff", angle=-35))
    P.add("Minigames/PillThrow/label.png", 64, 64, it.heart(32, 34, 56, "#ff4f6a", sw=5))


TUMMY_GERMS = {"Aloo": "#c8995c", "Blue": "#4aa3df", "Green": "#7dd35f", "Red": "#ff5c5c", "Sleepy": "#e0c9a6"}


def tummy_game(P):
    P.add("Minigames/TummyClean/Black_Hole.png", 420, 420, [
        f'<mask id="m"><rect width="420" height="420" fill="#ffffff"/><circle cx="210" cy="210" r="150" fill="url(#hole)"/></mask>',
        rect(0, 0, 420, 420, "#000000", mask="url(#m)")],
        [radgrad("hole", [(0, "#000000"), (0.8, "#000000"), (1, "#ffffff")])])
    P.add("Minigames/TummyClean/crosshair_outer.png", 170, 170, [
        circle(85, 85, 70, "none", stroke="#ffffff", sw=8), circle(85, 85, 70, "none", stroke="#3fa9f0", sw=4)] +
        [line(85 + dx * 58, 85 + dy * 58, 85 + dx * 84, 85 + dy * 84, "#ffffff", 7) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))])
    P.add("Minigames/TummyClean/crosshair_inner.png", 70, 70, [
        circle(35, 35, 28, "none", stroke="#ff3b3b", sw=6), line(35, 4, 35, 66, "#ff3b3b", 5), line(4, 35, 66, 35, "#ff3b3b", 5)])
    arrows = []
    for a in (45, 135, 225, 315):
        arrows.append(g(poly([(70, 6), (84, 26), (56, 26)], "#ffd23f", sw=3), f"rotate({a} 70 70)"))
    P.add("Minigames/TummyClean/yellow_arrow.png", 140, 140, arrows)
    for kind, colour in TUMMY_GERMS.items():
        base = f"Minigames/TummyClean/Bacterias/{kind}"
        if kind == "Sleepy":
            P.add(f"{base}/1.png", 150, 120, ch.germ(75, 66, 46, colour, "sleep", spikes=8, sw=4) + [
                ellipse(75, 20, 50, 10, "#8fc8ff", opacity=0.0)])
            P.add(f"{base}/2.png", 150, 120, ch.germ(75, 66, 46, colour, "dead", spikes=8, sw=4))
            continue
        P.add(f"{base}/1.png", 110, 110, ch.germ(55, 55, 38, colour, "laugh" if kind == "Blue" else "happy", sw=4))
        if kind in ("Aloo", "Blue"):
            P.items[f"{base}/1.png"] = P.items[f"{base}/1.png"]
            over = ([circle(55 + 30 * math.cos(a), 55 + 30 * math.sin(a), 5, shade(colour, -0.35)) for a in
                     (0.3, 1.4, 2.6, 3.6, 4.7, 5.6)] if kind == "Aloo" else
                    [path("M20,30 q6,-14 12,0 M78,30 q6,-14 12,0", stroke="#ffffff", sw=5),
                     text(92, 18, "ha", 18, "#ffffff", INK, sw=3)])
            P.add(f"{base}/2.png", 110, 110, over)
        if kind != "Red":
            P.add(f"{base}/3.png", 110, 110, ch.germ(55, 55, 34, shade(colour, -0.15), "dead", sw=4))


# ---------------------------------------------------------------- menu, tutorial and result screen

def menus(P):
    P.raw("0_MainMenu/play.png", 330, 140, button(330, 140, "Play", "#4cc35a", size=76,
                                                    icon=poly([(44, 42), (44, 96), (92, 69)], "#ffffff", sw=5)))
    P.raw("0_MainMenu/morefun.png", 240, 100, button(240, 100, "More Fun", "#ff9a2e", size=40))
    P.raw("0_MainMenu/feedback.png", 210, 76, button(210, 76, "Feedback", "#3fa9f0", size=34))
    P.add("EndGame/well_done.png", 460, 200, [
        poly(star_points(230, 100, 210, 150, n=14), "#ffd23f", sw=6),
        text(230, 100, "Well done!", 68, "#ff5c8a", INK, sw=9)] +
        [poly(star_points(x, y, 18, 8), "#ffffff", sw=3) for x, y in ((70, 40), (400, 160), (410, 40))])
    wing = [path("M96,40 Q60,0 20,14 Q2,22 10,40 Q0,52 12,64 Q2,78 18,90 Q12,106 32,112 Q50,124 70,108 Q96,90 96,40 Z",
                  "#ffffff", sw=5),
            path("M30,44 Q60,46 84,58 M26,70 Q56,72 80,80 M38,96 Q60,96 76,98", stroke="#c9d3e0", sw=4)]
    for side in ("left", "right"):
        P.add(f"EndGame/wing_{side}.png", 100, 130, [g(wing, None if side == "left" else "translate(100,0) scale(-1,1)")])


def tutorial(P):
    for name, caption, colour in (("waiting", "Waiting Room", "#ffb833"), ("ward", "Ward", "#6fb7ff"), ("lab", "Lab", "#7dd35f")):
        P.add(f"Tutorial/tutorial_{name}.png", 440, 110, [
            path("M10,20 L60,20 L40,55 L60,90 L10,90 Z", shade(colour, -0.3), sw=4),
            path("M430,20 L380,20 L400,55 L380,90 L430,90 Z", shade(colour, -0.3), sw=4),
            rect(40, 8, 360, 80, colour, rx=16, stroke=INK, sw=5),
            text(220, 48, caption, 52, "#ffffff", INK, sw=7)])
    sw_, sh_ = 560, 120
    body = [rect(4, 10, sw_ - 8, sh_ - 14, "#c04f7a", rx=30), rect(4, 4, sw_ - 8, sh_ - 14, "#ffd6e4", rx=30, stroke=INK, sw=6)]
    body += [rect(26, 26, 64, 60, "#ff8fb8", rx=14, stroke=INK, sw=4)] + it.red_cross(58, 56, 18, "#ffffff")
    for k in range(5):
        x = (0.27 + 0.15 * k) * sw_
        body += [rect(x - 38, 17, 76, 76, "#ffffff", rx=16, stroke=INK, sw=4),
                 rect(x - 30, 25, 60, 60, "none", rx=10, stroke="#ff9fb8", sw=3, stroke_dasharray="7 6")]
    P.add("Tutorial/tutorial_pocket.png", sw_, sh_, body)
    # arrow picture points to the right; the tutorial turns it by 90 degrees so that it points down
    P.add("Tutorial/pointer_arrow.png", 96, 60, [
        poly([(4, 18), (54, 18), (54, 4), (92, 30), (54, 56), (54, 42), (4, 42)], "#ffd23f", sw=5)])
    P.add("Tutorial/pointer_hand.png", 100, 110, pointing_hand())
    P.add("Tutorial/pointer_circle.png", 110, 110, [circle(55, 55, 46, "none", stroke="#ffffff", sw=12),
                                                    circle(55, 55, 46, "none", stroke="#ff5c8a", sw=7)])
    P.raw("Tutorial/skip.png", 190, 84, button(190, 84, "Skip", "#ff5c6a", size=44))
    minigame_cards(P)


def pointing_hand():
    skin = "#f7d3b5"
    return [path("M40,4 Q52,4 52,18 L52,50 L84,56 Q98,60 96,76 L90,100 Q86,108 74,108 L38,108 Q24,106 20,94 "
                 "L8,66 Q4,56 14,54 Q22,54 28,64 L28,18 Q28,4 40,4 Z", skin, sw=5),
            path("M52,52 L52,70 M66,56 L66,72 M80,58 L80,74", stroke=INK, sw=4),
            rect(30, 84, 56, 22, "#3fa9f0", rx=6, stroke=INK, sw=4)]


def minigame_cards(P):
    cw, chh = 820, 500

    def card(title, hint, art, colour):
        # the intro lays its "Touch to continue" caption 5 % of the card's height above its bottom
        # edge: the white reaches down to there, and the shadow falls to the right
        return [rect(18, 14, cw - 22, chh - 14, shade(colour, -0.4), rx=40),
                rect(10, 8, cw - 22, chh - 12, "#ffffff", rx=40, stroke=INK, sw=7),
                rect(10, 10, cw - 20, 86, colour, rx=40), rect(10, 60, cw - 20, 36, colour), line(10, 96, cw - 10, 96, INK, 5),
                text(cw / 2, 54, title, 54, "#ffffff", INK, sw=8),
                text(cw / 2, 410, hint, 34, "#5a4a66", weight="bold")] + art

    # the art lives in the light panel between the title bar and the caption, which nothing covers
    px0, py0, pw, ph = 30, 110, 760, 250

    def at(fx, fy):  # a fraction of the art panel, measured from its lower left corner
        return px0 + fx * pw, py0 + ph - fy * ph

    # pill maze: drag the pill through the maze to the germs
    x0, y0 = at(0.05, 0.85)
    x1, y1 = at(0.25, 0.48)
    art = [rect(30, 110, 760, 250, "#ffe3ea", rx=18)]
    for a, b, c, d in ((30, 200, 300, 200), (300, 200, 300, 300), (120, 300, 500, 300), (500, 130, 500, 300), (620, 200, 780, 200),
                       (620, 200, 620, 340)):
        art.append(line(a, b, c, d, "#7a3f8f", 10))
    art += it.tablet(x0 + 20, y0 + 30, 18, "#ff6f9f") + [path(f"M{x0 + 20},{y0 + 30} Q{x1 - 40},{y0 + 10} {x1},{y1}", stroke="#ff6f9f",
                                                              sw=5, stroke_dasharray="10 10")]
    art += ch.germ(420, 250, 26, "#7dd35f", "laugh") + ch.germ(700, 280, 26, "#7dd35f", "laugh") + ch.germ(x1 + 30, y1 - 10, 22, "#7dd35f", "laugh")
    P.add("Tutorial/Minigames/maze_tutorial.png", cw, chh, card("Pill Maze", "Drag the pill to every germ", art, "#ff6f9f"))

    # pill throw: flick the pill up at the germ
    x0, y0 = at(0.5, 0.1)
    x1, y1 = at(0.3, 0.65)
    art = [rect(30, 110, 760, 250, "#f3e6ff", rx=18)] + ch.germ(x1, y1 + 20, 50, "#7dd35f", "angry", eyes=1)
    art += it.pill_capsule(x0, y0 - 20, 60, "#ff5c8a", "#ffffff", angle=-35)
    art += [path(f"M{x0},{y0 - 50} Q{x0 - 40},{y1 + 60} {x1 + 50},{y1 + 40}", stroke="#b07ae6", sw=6, stroke_dasharray="12 10")]
    P.add("Tutorial/Minigames/throw_tutorial.png", cw, chh, card("Pill Throw", "Flick the pill up at the germ", art, "#b07ae6"))

    # tummy: move the light over the germs in the dark
    x0, y0 = at(0.8, 0.2)
    x1, y1 = at(0.3, 0.3)
    art = [rect(30, 110, 760, 250, "#2a1a2e", rx=18), circle(x1, y1 - 40, 80, "#ffb3c1")]
    art += ch.germ(x1, y1 - 40, 30, "#4aa3df", "laugh")
    art += [circle(x1, y1 - 40, 60, "none", stroke="#ffffff", sw=6)] + ch.germ(600, 200, 22, "#ff5c5c", "happy", sw=2)[:1]
    art += [path(f"M{x0},{y0} L{x1 + 70},{y1 - 40}", stroke="#ffd23f", sw=6, stroke_dasharray="12 10")]
    P.add("Tutorial/Minigames/tummy_tutorial.png", cw, chh, card("Tummy", "Move the light to find the germs", art, "#ffb833"))

    # eye check: press the button that shows where the E opens
    art = [rect(60, 110, 360, 250, "#f4f7fb", rx=18, stroke=INK, sw=4)]
    art += [text(240, 230, "E", 130, "#474747", family="DejaVu Sans")]
    for k, lab in enumerate(("UP", "DOWN", "RIGHT", "LEFT")):
        y = 125 + k * 60
        art += [rect(520, y, 220, 50, "#ffffff" if lab != "RIGHT" else "#7dff8a", rx=20, stroke=INK, sw=4),
                text(630, y + 25, lab, 30, "#474747")]
    P.add("Tutorial/Minigames/eye_tutorial.png", cw, chh, card("Eye Test", "Which way does the E open?", art, "#4aa3df"))

    # injection: give the injection, then drag a plaster onto the spot
    x0, y0 = at(0.85, 0.2)
    x1, y1 = at(0.2, 0.2)
    p = ch.CHILDREN[0]
    art = [rect(30, 110, 760, 250, "#e2f0ff", rx=18),
           g(ch.head(p, 160, 210, 70, "sick")), circle(x1, y1 - 10, 10, "#d21f2f")]
    art += it.syringe(560, 220, 150, "#7dd35f", angle=-60) + it.plaster(x0, y0 - 10, 110, 42, "#f4c59a", 2, angle=0)
    art += [path(f"M{x0 - 60},{y0 - 10} L{x1 + 40},{y1 - 10}", stroke="#7dd35f", sw=6, stroke_dasharray="12 10")]
    P.add("Tutorial/Minigames/injection_tutorial.png", cw, chh, card("Injection", "Tap the syringe, then drag the plaster", art, "#7dd35f"))

    # bones: drag each bone to its place on the x-ray
    x0, y0 = at(0.25, 0.5)
    x1, y1 = at(0.8, 0.5)
    art = [rect(30, 110, 760, 250, "#0f2440", rx=18)]
    art.append(it.bone_shape("bone4", "#2f5a8f", "#8fc2ff", 3, opacity=0.7, ox=x1 - 48, oy=y1 - 125))
    art.append(g([it.bone_shape("bone4", "#f4fbff", "#3d6a9e", 4)], f"translate({x0 - 48},{y0 - 125})"))
    art += [path(f"M{x0 + 60},{y0} L{x1 - 60},{y1}", stroke="#8fc2ff", sw=6, stroke_dasharray="12 10")]
    P.add("Tutorial/Minigames/bone_tutorial.png", cw, chh, card("Bone Fixing", "Drag each bone to its place", art, "#5bc8c0"))


# ---------------------------------------------------------------- icons, cross promotion, house ads, privacy

def app_icon(s):
    body = [rect(0, 0, s, s, "url(#ai)", rx=s * 0.22)]
    body += it.red_cross(s * 0.5, s * 0.42, s * 0.26, "#ffffff", sw=s * 0.025)
    body += it.heart(s * 0.5, s * 0.43, s * 0.26, "#ff4f6a", sw=s * 0.02)
    body += [text(s / 2, s * 0.82, "Medi Rush", s * 0.16, "#ffffff", INK, sw=s * 0.03)]
    return body, [lingrad("ai", [(0, "#ff8fb8"), (1, "#e8467a")])]


def promo_icon(game, s=64):
    c = game["colour"]
    rnd = random.Random(game["code"])
    kind = game["priority"] % 5
    body = [rect(1, 1, s - 2, s - 2, c, rx=s * 0.22, stroke=INK, sw=2.5),
            rect(6, 5, s - 12, s * 0.22, "#ffffff", rx=s * 0.1, opacity=0.3)]
    if kind == 0:
        body += ch.germ(s / 2, s / 2 + 2, s * 0.28, "#ffffff", "happy", sw=2)
    elif kind == 1:
        body += it.heart(s / 2, s / 2 + 3, s * 0.6, "#ffffff", sw=2.5)
    elif kind == 2:
        body += [poly(star_points(s / 2, s / 2 + 3, s * 0.34, s * 0.15), "#ffffff", sw=2.5)]
    elif kind == 3:
        body += [circle(s / 2, s / 2 + 3, s * 0.28, "#ffffff", sw=2.5), circle(s * 0.42, s * 0.48, s * 0.04, INK),
                 circle(s * 0.58, s * 0.48, s * 0.04, INK), path(f"M{s * 0.38},{s * 0.6} Q{s / 2},{s * 0.72} {s * 0.62},{s * 0.6}", stroke=INK, sw=2.5)]
    else:
        body += it.red_cross(s / 2, s / 2 + 3, s * 0.26, "#ffffff", sw=2.5)
    body.append(text(s * 0.78, s * 0.8, game["code"].upper(), s * 0.2, "#ffffff", INK, sw=2))
    return body


def promo(P):
    body, defs = app_icon(144)
    P.add("Icon-144.png", 144, 144, body, defs)
    body, defs = app_icon(114)
    P.add("Icon@2x.png", 114, 114, body, defs)
    for game in load("crosspromo.json")["games"]:
        P.add(f"CrossPromoX/Icon-{game['code']}.png", 64, 64, promo_icon(game))
    brands = {"tolmoapps": ("Tolmo Apps", "#ff8fb8", "#e8467a"), "vindel": ("Vindel Games", "#6fb7ff", "#3d5a8a")}
    for brand, (title, c1, c2) in brands.items():
        short = "tolmo" if brand == "tolmoapps" else "vindel"
        for orient, (w, h) in (("landscape", (W, H)), ("portrait", (576, H))):
            grad = [lingrad("g", [(0, c1), (1, c2)])]
            dots = [circle(random.Random(k).uniform(0, w), random.Random(k + 99).uniform(0, h), 6 + k % 5, "#ffffff", opacity=0.25)
                    for k in range(40)]
            big = 96 if orient == "landscape" else 64
            P.add(f"CrossPromoX/splash-{brand}-{orient}.png", w, h,
                  [rect(0, 0, w, h, "url(#g)")] + dots + [text(w / 2, h * 0.45, title, big, "#ffffff", INK, sw=big * 0.12)], grad)
            P.add(f"CrossPromoX/cpx_scene_{short}_{orient}.png", w, h,
                  [rect(0, 0, w, h, "url(#g)")] + dots + [
                      rect(w * 0.18, h * 0.2, w * 0.64, h * 0.62, "#ffffff", rx=30, opacity=0.85, stroke=INK, sw=5),
                      text(w / 2, h * 0.1, "More Games", 56 if orient == "landscape" else 44, "#ffffff", INK, sw=7)], grad)
            bw = W if orient == "landscape" else 576
            P.add(f"CrossPromoX/cpx_banner_{brand}_{orient}.png", bw, 76,
                  [rect(0, 0, bw, 76, "url(#g)"), text(bw / 2, 38, title, 44, "#ffffff", INK, sw=6)], grad)
    P.raw("CrossPromoX/cpx_scene_play_button.png", 200, 84, button(200, 84, "Play", "#4cc35a", size=44))
    spinner = []
    for k in range(12):
        a = math.radians(k * 30)
        spinner.append(circle(100 + 74 * math.cos(a), 100 + 74 * math.sin(a), 8 + k * 0.9, "#ffffff", opacity=0.25 + k * 0.06))
    P.add("CrossPromoX/loading_circle.png", 200, 200, spinner)
    P.add("CrossPromoX/star.png", 32, 32, [poly(star_points(16, 17, 15, 6), "#ffffff")])

    P.add("TolmoHouseAds/Tolmo_House_Banner_Portrait.png", 728, 90, [
        rect(0, 0, 728, 90, "url(#g)", rx=12), text(290, 45, "Fun games for kids!", 40, "#ffffff", INK, sw=6)] +
        [g(promo_icon(gm, 64), f"translate({560 + k * 76 - 60},{13})") for k, gm in enumerate(load("crosspromo.json")["games"][:3])],
        [lingrad("g", [(0, "#ff8fb8"), (1, "#e8467a")])])
    iw, ih = 540, 760
    icons = load("crosspromo.json")["games"]
    body = [rect(0, 0, iw, ih, "url(#g)", rx=30), text(iw / 2, 90, "Tolmo Apps", 64, "#ffffff", INK, sw=8),
            text(iw / 2, 160, "More fun games!", 40, "#ffffff", INK, sw=5)]
    for k, gm in enumerate(icons[:9]):
        body.append(g(promo_icon(gm, 64), f"translate({90 + (k % 3) * 140},{220 + (k // 3) * 110}) scale(1.4)"))
    P.add("TolmoHouseAds/Tolmo_House_Interstitial_Portrait.png", iw, ih, body, [lingrad("g", [(0, "#6fb7ff"), (1, "#e8467a")])])
    P.add("TolmoHouseAds/Tolmo_House_interstitial_close.png", 64, 64, [
        circle(32, 32, 28, "#ffffff", sw=4), line(21, 21, 43, 43, INK, 7), line(43, 21, 21, 43, INK, 7)])
    P.add("TolmoHouseAds/Googleplay.png", 200, 64, [
        rect(2, 2, 196, 60, "#1b1e26", rx=12, stroke="#9aa7b8", sw=3),
        poly([(22, 14), (22, 50), (54, 32)], "#7dff8a"), text(128, 24, "GET IT ON", 15, "#ffffff", weight="normal"),
        text(128, 44, "the store", 24, "#ffffff")])

    pw, ph = 820, 620
    P.add("TolmoParentalControls/ppx_background.png", pw, ph, [
        # the link sits 7 to 30 pixels above the panel's bottom edge: the white reaches down to it
        rect(12, 14, pw - 12, ph - 16, "#5d6b80", rx=30), rect(6, 6, pw - 12, ph - 10, "#ffffff", rx=30, stroke=INK, sw=6)])
    P.add("TolmoParentalControls/ppx_header.png", pw, 124, [
        rect(6, 6, pw - 12, 118, "#6fb7ff", rx=30), rect(6, 60, pw - 12, 64, "#6fb7ff"),
        text(pw / 2 + 40, 64, "Privacy", 56, "#ffffff", INK, sw=7)])
    P.raw("TolmoParentalControls/ppx_accept.png", 240, 84, button(240, 84, "Accept", "#4cc35a", size=42))
    P.add("TolmoParentalControls/ppx_showBtn.png", 100, 100, [
        path("M50,6 L88,20 Q90,66 50,94 Q10,66 12,20 Z", "#6fb7ff", sw=5),
        rect(34, 46, 32, 26, "#ffffff", rx=5, stroke=INK, sw=4), path("M40,46 L40,38 Q50,24 60,38 L60,46", stroke=INK, sw=5)])


def particles(P):
    # particle textures: white so that each system colours them itself
    P.add("Particles/spark.png", 32, 32, [poly(star_points(16, 16, 15, 5, n=4, rot=-90), "#ffffff"),
                                         circle(16, 16, 5, "#ffffff")])
    P.add("Particles/blob.png", 32, 32, [circle(16, 16, 14, "url(#b)")], [radgrad("b", [(0, "#ffffff"), (0.6, "#ffffff", 0.8), (1, "#ffffff", 0)])])
    P.add("Particles/bubble.png", 32, 32, [circle(16, 16, 13, "#ffffff", fill_opacity=0.25, stroke="#ffffff", sw=2.5),
                                          circle(11, 11, 3.5, "#ffffff")])


def all_pictures():
    P = Pictures()
    for part in (floors, lift_parts, hud, patients, lab_items, picker, injection_game, eye_games, bone_game, maze_game,
                 throw_game, tummy_game, menus, tutorial, promo, particles):
        part(P)
    return P.items
