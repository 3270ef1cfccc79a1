"""The stills of the gallery: three per heroine and the opening, each a moment of her story drawn as
one picture (a background of the town, the heroine larger than in the event, a prop and a light
effect), and the three cut-outs of the opening's flash-back. 640 x 1136 like the screen."""

import backgrounds
import build_figures
import kit
from canvas import LINE, WHITE

W, H = backgrounds.W, backgrounds.H


def figure(character, expression, scale=1.35, dx=0, dy=-40):
    body = build_figures.portrait_svg_body(character, expression)
    # scale about the face so that the head stays in the upper middle
    return (f'<g transform="translate({320 + dx},{360 + dy}) scale({scale}) translate(-320,-360)">{body}</g>')


def sparkles(colour="#ffffff", count=14, seed=1):
    out = ""
    for i in range(count):
        x, y = (seed * 53 + i * 97) % W, (seed * 31 + i * 151) % 700 + 40
        s = 6 + (i * 5) % 10
        out += (f'<path d="M {x} {y - s} Q {x} {y} {x + s} {y} Q {x} {y} {x} {y + s} Q {x} {y} {x - s} {y} '
                f'Q {x} {y} {x} {y - s} Z" fill="{colour}" opacity="0.9"/>')
    return out


def petals(colour, count=24, seed=2):
    return "".join(f'<ellipse cx="{(seed * 71 + i * 89) % W}" cy="{(seed * 37 + i * 163) % H}" rx="9" ry="5" '
                   f'fill="{colour}" opacity="0.85" transform="rotate({i * 37} {(seed * 71 + i * 89) % W} '
                   f'{(seed * 37 + i * 163) % H})"/>' for i in range(count))


def vignette(colour="#000000", strength=0.35):
    return (f'<defs><radialGradient id="vig" cx="50%" cy="45%" r="75%"><stop offset="60%" stop-color="{colour}" '
            f'stop-opacity="0"/><stop offset="100%" stop-color="{colour}" stop-opacity="{strength}"/>'
            f'</radialGradient></defs><rect width="{W}" height="{H}" fill="url(#vig)"/>')


def light_rays(colour="#fff4c8"):
    return "".join(f'<path d="M 320 -40 L {x - 40} {H} L {x + 40} {H} Z" fill="{colour}" opacity="0.12"/>'
                   for x in range(-200, 900, 180))


def prop_cake(x, y):
    return (f'<ellipse cx="{x}" cy="{y + 40}" rx="110" ry="24" fill="{WHITE}" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M {x - 80} {y - 10} L {x + 80} {y - 10} L {x + 80} {y + 36} L {x - 80} {y + 36} Z" '
            f'fill="#f6e08a" stroke="{LINE}" stroke-width="4"/>'
            f'<ellipse cx="{x}" cy="{y - 10}" rx="80" ry="18" fill="#fff6c8" stroke="{LINE}" stroke-width="4"/>'
            + "".join(f'<circle cx="{x - 50 + k * 33}" cy="{y - 14}" r="10" fill="#f4d040" stroke="{LINE}" '
                      'stroke-width="3"/>' for k in range(4)))


def prop_mug(x, y):
    return (f'<rect x="{x - 40}" y="{y - 60}" width="80" height="110" rx="10" fill="#f4c040" stroke="{LINE}" '
            f'stroke-width="5"/><rect x="{x - 42}" y="{y - 78}" width="84" height="34" rx="14" fill="{WHITE}" '
            f'stroke="{LINE}" stroke-width="5"/><path d="M {x + 40} {y - 36} c 36 0 36 60 0 60" fill="none" '
            f'stroke="{LINE}" stroke-width="6"/>')


def prop_book(x, y, colour="#4a7ac8"):
    return (f'<g transform="rotate(-8 {x} {y})"><rect x="{x - 90}" y="{y - 60}" width="180" height="120" rx="6" '
            f'fill="{colour}" stroke="{LINE}" stroke-width="5"/><rect x="{x - 80}" y="{y - 50}" width="160" '
            f'height="100" fill="#fffaf0" stroke="{LINE}" stroke-width="3"/><path d="M {x} {y - 50} L {x} {y + 50}" '
            f'stroke="{LINE}" stroke-width="3"/>'
            + "".join(f'<path d="M {x - 70} {y - 30 + k * 16} l 60 0 M {x + 10} {y - 30 + k * 16} l 60 0" '
                      'stroke="#c8bca8" stroke-width="3"/>' for k in range(5)) + "</g>")


def prop_sticks(x, y):
    return "".join(f'<path d="M {x + dx} {y} L {x + dx + 60 * s} {y - 200}" stroke="#e8c88a" stroke-width="12" '
                   f'stroke-linecap="round"/><path d="M {x + dx} {y} L {x + dx + 60 * s} {y - 200}" '
                   f'stroke="{LINE}" stroke-width="2" opacity="0.4"/>' for dx, s in ((-20, -1), (20, 1)))


def prop_mic(x, y):
    return (f'<path d="M {x} {y} L {x} {y + 200}" stroke="#4a4a5a" stroke-width="10"/>'
            f'<ellipse cx="{x}" cy="{y - 20}" rx="24" ry="30" fill="#8a8a9a" stroke="{LINE}" stroke-width="4"/>')


def prop_poster(x, y):
    return (f'<rect x="{x - 100}" y="{y - 70}" width="200" height="140" fill="{WHITE}" stroke="{LINE}" '
            f'stroke-width="4"/>' + f'<rect x="{x - 90}" y="{y - 60}" width="180" height="80" fill="#7cc4e8"/>'
            + f'<rect x="{x - 90}" y="{y - 10}" width="180" height="30" fill="#4aa8d8"/>'
            + f'<text x="{x}" y="{y + 52}" font-family="Noto Sans CJK JP" font-size="20" '
            f'font-weight="bold" fill="{LINE}" text-anchor="middle">坂の上に、海がある。</text>')


def frame_band():
    return (f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="28" fill="none" stroke="{WHITE}" '
            'stroke-width="6" opacity="0.8"/>')


def still(background, character, expression, props="", effect="", scale=1.35, dx=0, dy=-40, tint=""):
    return (backgrounds.scene_svg(background) + tint + figure(character, expression, scale, dx, dy) + props
            + effect + vignette() + frame_band())


SMILE = {"eye": "smile1", "mouth": "smile"}
LAUGH = {"eye": "smile1", "mouth": "laugh", "hoho": "1"}
SHY = {"eye": "shy1", "mouth": "wavy", "hoho": "2"}
TEARY = {"eye": "tear1", "mouth": "smile", "hoho": "1"}
CRY = {"eye": "tear1", "mouth": "cry"}
SURPRISE = {"eye": "surprise1", "mouth": "open", "hoho": "1"}
SING = {"eye": "closed1", "mouth": "open", "hoho": "1"}

STILLS = {
    "Duzave_still_1.jpg": lambda: still("bg_cafe", "Duzave", dict(SMILE, base="2"), prop_cake(320, 900),
                                        sparkles()),
    "Duzave_still_2.jpg": lambda: still("bg_kitchen", "Duzave", dict(SHY, base="2", arm_2="1", arm_1=None),
                                        prop_cake(200, 930), sparkles("#fff6c8", 10, 3)),
    "Duzave_still_3.jpg": lambda: still("bg_slope_dusk", "Duzave", TEARY, "", petals("#ffd0a0", 18) + light_rays()),
    "Duzave_still_op.jpg": lambda: still("bg_slope", "Duzave", dict(SMILE), "", petals("#f8c0d0", 26, 5),
                                         scale=1.2, dy=0),
    "Misaki_still_1.jpg": lambda: still("bg_izakaya", "Misaki", LAUGH, prop_mug(470, 900), ""),
    "Misaki_still_2.jpg": lambda: still("bg_office_night", "Misaki", {"eye": "sad1", "mouth": "frown", "shadow": "1"},
                                        "", ""),
    "Misaki_still_3.jpg": lambda: still("bg_station", "Misaki", TEARY, prop_poster(470, 880), sparkles()),
    "Itsuki_still_1.jpg": lambda: still("bg_bookshop", "Itsuki", dict(SHY, tereBrush="1"), prop_book(320, 880),
                                        sparkles("#fff6c8", 8, 2)),
    "Itsuki_still_2.jpg": lambda: still("bg_bookshop_rain", "Itsuki", SURPRISE, prop_book(330, 900, "#d8584a"), ""),
    "Itsuki_still_3.jpg": lambda: still("bg_harbour_night", "Itsuki", TEARY, "", sparkles("#fff4c8", 18, 4)),
    "Mayu_still_1.jpg": lambda: still("bg_livehouse", "Mayu", dict(LAUGH, armRight="wave"), prop_sticks(460, 960),
                                      sparkles("#ffe08a", 16, 6)),
    "Mayu_still_2.jpg": lambda: still("bg_street_night", "Mayu", CRY, "", ""),
    "Mayu_still_3.jpg": lambda: still("bg_livehouse", "Mayu", SING, prop_mic(320, 560), sparkles("#ffffff", 22, 7)
                                      + light_rays("#ffd0e0")),
}
STILL_SHEETS = {"still_Duzave": ["Duzave_still_1.jpg", "Duzave_still_2.jpg", "Duzave_still_3.jpg"],
                "still_Misaki": ["Misaki_still_1.jpg", "Misaki_still_2.jpg", "Misaki_still_3.jpg"],
                "still_Itsuki": ["Itsuki_still_1.jpg", "Itsuki_still_2.jpg", "Itsuki_still_3.jpg"],
                "still_Mayu": ["Mayu_still_1.jpg", "Mayu_still_2.jpg", "Mayu_still_3.jpg"]}
