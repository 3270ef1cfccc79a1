"""The story characters' figures: each is a set of named parts (body, head, arms, eyes, mouth and the
face marks) drawn on one 640 x 1136 canvas, y down, the same as the event screen. A part has variants
(the frames a face can name); all variants of a part share one frame box so that swapping frames
keeps the part in place. `CHARACTERS` lists, per character, its parts in drawing order with their
variants and which is shown at first."""

from dataclasses import dataclass, field

import faces
from canvas import LINE, LINE_WIDTH, WHITE

FACE = ("M 214 330 C 212 262 258 222 320 222 C 382 222 428 262 426 330 C 424 392 396 438 350 462 "
        "C 336 470 328 474 320 474 C 312 474 304 470 290 462 C 244 438 216 392 214 330 Z")
STROKE = f'stroke="{LINE}" stroke-width="{LINE_WIDTH}" stroke-linejoin="round" stroke-linecap="round"'


@dataclass
class Look:
    skin: str = "#ffe6d8"
    skin_shade: str = "#f6c4b4"
    hair: str = "#e87aa0"
    hair_shade: str = "#c65a82"
    hair_light: str = "#ffb0c8"
    iris: str = "#b0508a"
    iris_dark: str = "#5a2048"
    geometry: faces.FaceGeometry = field(default_factory=faces.FaceGeometry)


def fill(colour):
    return f'fill="{colour}" {STROKE}'


def neck_and_face(look, ears=True):
    ear = (f'<ellipse cx="214" cy="360" rx="14" ry="22" {fill(look.skin)}/>'
           f'<ellipse cx="426" cy="360" rx="14" ry="22" {fill(look.skin)}/>') if ears else ""
    return (f'<path d="M 294 440 L 294 548 L 346 548 L 346 440 Z" {fill(look.skin)}/>'
            f'<path d="M 296 452 Q 320 486 344 452 L 344 480 Q 320 500 296 480 Z" fill="{look.skin_shade}"/>'
            f'{ear}<path d="{FACE}" {fill(look.skin)}/>'
            f'<path d="M 322 392 l -4 8 l 6 1" fill="none" stroke="{look.skin_shade}" stroke-width="3" '
            'stroke-linecap="round"/>')


def torso(colour, shade):
    body = ("M 176 1140 C 176 820 180 680 206 620 C 226 584 280 556 302 540 L 338 540 "
            "C 360 556 414 584 434 620 C 460 680 464 820 464 1140 Z")
    folds = (f'<path d="M 236 800 Q 250 950 244 1140" fill="none" stroke="{shade}" stroke-width="9" '
             'stroke-linecap="round"/><path d="M 404 800 Q 390 950 396 1140" fill="none" '
             f'stroke="{shade}" stroke-width="9" stroke-linecap="round"/>')
    return f'<path d="{body}" {fill(colour)}/>{folds}'


def arm(colour, shade, hand, side, pose):
    """A sleeve and hand; side 1 is the screen's left. Poses: down, chest, cheek, hip, wave, or the
    hand's (x, y) for side 1, mirrored about the middle for side -1."""
    def x(v):
        return 320 + side * (v - 320)
    shoulder = f"M {x(218)} 594 C {x(172)} 606 {x(146)} 656 {x(140)} 740"
    if pose == "down":
        sleeve = (f"{shoulder} C {x(134)} 860 {x(134)} 1000 {x(136)} 1140 L {x(208)} 1140 "
                  f"C {x(206)} 1000 {x(208)} 860 {x(216)} 760 Z")
        return (f'<path d="{sleeve}" {fill(colour)}/><path d="M {x(160)} 800 Q {x(156)} 960 {x(160)} 1140" '
                f'fill="none" stroke="{shade}" stroke-width="8" stroke-linecap="round"/>')
    if pose == "hip":
        sleeve = (f"{shoulder} C {x(110)} 820 {x(80)} 900 {x(96)} 970 C {x(118)} 1030 {x(170)} 1060 {x(206)} 1076 "
                  f"L {x(216)} 1004 C {x(176)} 990 {x(150)} 960 {x(152)} 920 C {x(160)} 860 {x(190)} 800 {x(216)} 760 Z")
        return f'<path d="{sleeve}" {fill(colour)}/>'
    targets = {"chest": (292, 668), "cheek": (232, 478), "wave": (150, 430)}
    hx, hy = targets[pose] if isinstance(pose, str) else pose
    upper = (f"{shoulder} C {x(134)} 820 {x(136)} 900 {x(146)} 960 L {x(210)} 950 "
             f"C {x(206)} 880 {x(208)} 820 {x(216)} 760 Z")
    curve = f"M {x(176)} 930 C {x(196)} {hy + (940 - hy) * 0.55} {x(hx - 40)} {hy + 80} {x(hx)} {hy + 20}"
    fore = (f'<path d="{curve}" fill="none" stroke="{LINE}" stroke-width="{50 + 2 * LINE_WIDTH}" '
            f'stroke-linecap="round"/><path d="{curve}" fill="none" stroke="{colour}" stroke-width="50" '
            'stroke-linecap="round"/>')
    fist = (f'<ellipse cx="{x(hx)}" cy="{hy}" rx="26" ry="30" {fill(hand)}/>'
            f'<path d="M {x(hx - 14)} {hy - 6} q {side * 14} -6 {side * 26} 0" fill="none" stroke="{LINE}" '
            'stroke-width="2.5"/>')
    if pose == "wave":
        fist = (f'<path d="M {x(hx - 26)} {hy + 20} C {x(hx - 30)} {hy - 20} {x(hx - 20)} {hy - 50} {x(hx - 10)} '
                f'{hy - 56} C {x(hx)} {hy - 60} {x(hx + 4)} {hy - 40} {x(hx + 2)} {hy - 30} C {x(hx + 20)} {hy - 50} '
                f'{x(hx + 34)} {hy - 30} {x(hx + 26)} {hy} C {x(hx + 24)} {hy + 24} {x(hx)} {hy + 36} '
                f'{x(hx - 26)} {hy + 20} Z" {fill(hand)}/>')
    return f'<path d="{upper}" {fill(colour)}/>{fore}{fist}'


def bangs(points, cap_top, look, left=206, right=434, cap_y=330):
    """A hair cap over the forehead ending in pointed locks; `points` are tips and roots in turn,
    from the right temple to the left one."""
    path = (f"M {left} {cap_y + 10} C {left - 12} {cap_top + 50} {260} {cap_top} 320 {cap_top} "
            f"C 380 {cap_top} {right + 12} {cap_top + 50} {right} {cap_y + 10}")
    previous = (right, cap_y + 10)
    for index, (px, py) in enumerate(points + [(left, cap_y + 10)]):
        if index % 2 == 0:  # a tip: a slightly bowed lock coming down to a point
            path += f" Q {(previous[0] + px) / 2 + 6} {(previous[1] + py) / 2 + 8} {px} {py}"
        else:  # back up to a root
            path += f" Q {(previous[0] + px) / 2 - 2} {(previous[1] + py) / 2 + 4} {px} {py}"
        previous = (px, py)
    path += " Z"
    shine = (f'<path d="M {262} {cap_top + 36} Q 320 {cap_top + 18} 382 {cap_top + 36}" fill="none" '
             f'stroke="{look.hair_light}" stroke-width="9" stroke-linecap="round" opacity="0.9"/>')
    return f'<path d="{path}" {fill(look.hair)}/>{shine}'


def lock(x_top, y_top, x_bottom, y_bottom, width, look, bend=0):
    half = width / 2
    return (f'<path d="M {x_top - half} {y_top} C {x_top - half + bend} {(y_top + y_bottom) / 2} '
            f'{x_bottom - 6 + bend} {y_bottom - 40} {x_bottom} {y_bottom} '
            f'C {x_bottom + 10 + bend} {y_bottom - 50} {x_top + half + bend} {(y_top + y_bottom) / 2} '
            f'{x_top + half} {y_top} Z" {fill(look.hair)}/>')


def ribbon(x, y, colour, knot, scale=1.0):
    return (f'<g transform="translate({x},{y}) scale({scale}) rotate(-14)">'
            f'<path d="M 0 0 C -30 -40 -70 -30 -66 6 C -62 34 -30 26 0 0 Z" {fill(colour)}/>'
            f'<path d="M 0 0 C 30 -40 70 -30 66 6 C 62 34 30 26 0 0 Z" {fill(colour)}/>'
            f'<path d="M -4 4 L -24 52 L -10 46 L -2 60 Z" {fill(colour)}/>'
            f'<path d="M 4 4 L 22 50 L 8 46 L 2 58 Z" {fill(colour)}/>'
            f'<circle cx="0" cy="0" r="12" {fill(knot)}/></g>')
