"""Pictures made from the figures: round chat icons, bust portraits and framed cut-outs. Each takes
the character's whole figure (default parts, optionally another expression) and frames a part of the
figure canvas inside the requested box."""

import build_figures
import kit
from canvas import LINE, WHITE

FACE_BOX = (200, 236, 240, 240)       # head and hair, for round icons
BUST_BOX = (80, 130, 480, 672)        # head to chest, 480 x 672 keeps the 5 : 7 of a portrait card


def framed(character, box, w, h, expression=None, uid="p"):
    """The figure's `box` (x, y, width, height on the canvas) scaled to cover w x h, centred."""
    x, y, bw, bh = box
    scale = max(w / bw, h / bh)
    vw, vh = w / scale, h / scale
    vx, vy = x + (bw - vw) / 2, y + (bh - vh) / 2
    body = build_figures.portrait_svg_body(character, expression)
    return (f'<svg x="0" y="0" width="{w}" height="{h}" viewBox="{vx} {vy} {vw} {vh}" '
            f'preserveAspectRatio="xMidYMid slice">{body}</svg>')


def icon_body(character, w, h, expression=None):
    colour, dark = kit.HEROINE_COLOURS.get(character, ("#b9aeb4", "#8a7c84"))
    d = min(w, h)
    r = d / 2
    clip = f'<clipPath id="ic{character}"><circle cx="{r}" cy="{r}" r="{r - 5}"/></clipPath>'
    return (f'{clip}<circle cx="{r}" cy="{r}" r="{r - 3}" fill="{colour}"/>'
            f'<g clip-path="url(#ic{character})"><circle cx="{r}" cy="{r}" r="{r}" fill="#fff4f7"/>'
            f'{framed(character, FACE_BOX, d, d, expression)}</g>'
            f'<circle cx="{r}" cy="{r}" r="{r - 4}" fill="none" stroke="{colour}" stroke-width="{max(3, d / 22)}"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 2}" fill="none" stroke="{LINE}" stroke-width="2"/>')


def card_body(character, w, h, expression=None, background="#fff4f7"):
    colour, dark = kit.HEROINE_COLOURS.get(character, ("#b9aeb4", "#8a7c84"))
    clip = f'<clipPath id="cd{character}{w}"><rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="18"/></clipPath>'
    stripes = "".join(f'<rect x="{x}" y="0" width="18" height="{h}" fill="{WHITE}" opacity="0.25"/>'
                      for x in range(0, int(w), 44))
    return (f'{clip}<g clip-path="url(#cd{character}{w})"><rect width="{w}" height="{h}" fill="{colour}"/>{stripes}'
            f'{framed(character, BUST_BOX, w, h, expression)}</g>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="18" fill="none" stroke="{LINE}" stroke-width="4"/>')
