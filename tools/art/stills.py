"""The stills of the gallery: each is one moment of a heroine's story drawn as its own picture, framed
for the scene: her pose and what she holds, the place, its light, and what the player sees from where
he stands (his hand, the counter or the crowd in front). 640 x 1136 like the screen. The stills that
end a route keep her face below the ending screen's titles (its banner, caption and title fill the
band from 130 to 420 px from the top)."""

from dataclasses import dataclass

import backgrounds
import kit
import characters as c
import faces
import figures as f
from canvas import LINE, WHITE, text

W, H = backgrounds.W, backgrounds.H
FACE_CENTRE = (320, 350)  # on the figure's canvas
PLAYER_SLEEVE, PLAYER_SLEEVE_SHADE, PLAYER_SKIN = "#4a5a78", "#36435c", "#f4d2b8"
TEAR_BLUE = "#a9ddff"


# ---------------------------------------------------------------- the heroines, posed

@dataclass
class Heroine:
    look: f.Look
    body: object            # () -> svg of hair behind, body and clothes, without arms
    head: object            # () -> svg of neck, face and hair in front
    sleeve: tuple           # sleeve colour, its shade, hand colour
    over_eyes: str = ""     # glasses


HEROINES = {
    "Duzave": Heroine(c.DUZAVE, lambda: c.duzave_back(c.DUZAVE) + c.duzave_outfit(c.DUZAVE),
                      lambda: f.neck_and_face(c.DUZAVE) + c.duzave_head(c.DUZAVE),
                      ("#fde7c8", "#e9c596", c.DUZAVE.skin)),
    "Misaki": Heroine(c.MISAKI, lambda: c.misaki_back(c.MISAKI) + c.misaki_outfit(),
                      lambda: f.neck_and_face(c.MISAKI, ears=False) + c.misaki_head(c.MISAKI),
                      (c.NAVY, c.NAVY_SHADE, c.MISAKI.skin)),
    "Itsuki": Heroine(c.ITSUKI, lambda: c.itsuki_back(c.ITSUKI) + c.itsuki_outfit(),
                      lambda: f.neck_and_face(c.ITSUKI) + c.itsuki_head(c.ITSUKI)[0],
                      (c.JACKET, c.JACKET_SHADE, c.ITSUKI.skin), c.itsuki_head(c.ITSUKI)[1]),
    "Mayu": Heroine(c.MAYU, lambda: c.mayu_back(c.MAYU) + c.mayu_outfit()
                    + c.mayu_hoodie(c.HOODIE, c.HOODIE_SHADE, "#fff2e0"),
                    lambda: f.neck_and_face(c.MAYU) + c.mayu_head(c.MAYU),
                    (c.HOODIE, c.HOODIE_SHADE, c.MAYU.skin)),
}
APRON = c.cafe_apron("#7a5236", "#5e3e28")
LAMPLIGHT = f'<rect width="{W}" height="{H}" fill="#ff9a40" opacity="0.14"/>'  # the café's evening, warm not blue


def raised(pose):
    """Arms whose hand comes up to the face are drawn over it."""
    return pose in ("cheek", "wave") or (isinstance(pose, tuple) and pose[1] < 560)


def heroine(name, eye="normal", mouth="normal", blush=0, tears=0, arms=("down", "down"), held="", held_high="",
            extra_body="", marks=""):
    """Her figure on its own canvas. `arms` are the poses of the screen's left and right arm;
    `held` is drawn under the hands that stay low, `held_high` under the raised ones."""
    h = HEROINES[name]
    g = h.look.geometry
    low = "".join(f.arm(*h.sleeve, side, pose) for side, pose in zip((1, -1), arms) if not raised(pose))
    high = "".join(f.arm(*h.sleeve, side, pose) for side, pose in zip((1, -1), arms) if raised(pose))
    face = (faces.eyes(g, eye, 1, h.look.iris, h.look.iris_dark, h.look.hair_shade) + h.over_eyes
            + faces.mouth(g, mouth) + (faces.blush(g, blush) if blush else "") + (faces.tears(g, tears) if tears else ""))
    return h.body() + extra_body + held + low + h.head() + face + marks + held_high + high


def place(body, scale, x, y, turn=0):
    """Puts a figure so that its face's centre lands at (x, y), scaled and turned by `turn` degrees."""
    fx, fy = FACE_CENTRE
    return (f'<g transform="translate({x},{y}) rotate({turn}) scale({scale}) translate({-fx},{-fy})">'
            f'{body}</g>')


# ---------------------------------------------------------------- light and air

def glow(x, y, r, colour, strength=0.55, uid="glow"):
    return (f'<defs><radialGradient id="{uid}"><stop offset="0%" stop-color="{colour}" stop-opacity="{strength}"/>'
            f'<stop offset="100%" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#{uid})"/>')


def wash(top, bottom, uid="wash"):
    """A vertical gradient over the whole picture, from one (colour, opacity) to another."""
    return (f'<defs><linearGradient id="{uid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0%" stop-color="{top[0]}" stop-opacity="{top[1]}"/>'
            f'<stop offset="100%" stop-color="{bottom[0]}" stop-opacity="{bottom[1]}"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#{uid})"/>')


def cone(x, top, bottom_left, bottom_right, bottom, colour, strength=0.35, uid="cone"):
    """A beam of light from a point down to a floor."""
    return (f'<defs><linearGradient id="{uid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0%" stop-color="{colour}" stop-opacity="{strength}"/>'
            f'<stop offset="100%" stop-color="{colour}" stop-opacity="{strength * 0.3}"/></linearGradient></defs>'
            f'<path d="M {x - 20} {top} L {x + 20} {top} L {bottom_right} {bottom} L {bottom_left} {bottom} Z" '
            f'fill="url(#{uid})"/>')


def rain(count=70, seed=3, colour="#ffffff", opacity=0.55, top=0, bottom=H):
    return "".join(f'<path d="M {(seed * 41 + i * 67) % W} {top + (seed * 29 + i * 131) % (bottom - top)} l -8 26" '
                   f'stroke="{colour}" stroke-width="2.5" stroke-linecap="round" opacity="{opacity}"/>'
                   for i in range(count))


def sparkles(colour="#ffffff", count=14, seed=1, top=40, height=700):
    out = ""
    for i in range(count):
        x, y = (seed * 53 + i * 97) % W, (seed * 31 + i * 151) % height + top
        s = 6 + (i * 5) % 10
        out += (f'<path d="M {x} {y - s} Q {x} {y} {x + s} {y} Q {x} {y} {x} {y + s} Q {x} {y} {x - s} {y} '
                f'Q {x} {y} {x} {y - s} Z" fill="{colour}" opacity="0.9"/>')
    return out


def vignette(colour="#000000", strength=0.35):
    return (f'<defs><radialGradient id="vig" cx="50%" cy="50%" r="75%"><stop offset="60%" stop-color="{colour}" '
            f'stop-opacity="0"/><stop offset="100%" stop-color="{colour}" stop-opacity="{strength}"/>'
            f'</radialGradient></defs><rect width="{W}" height="{H}" fill="url(#vig)"/>')


def frame_band():
    return (f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="28" fill="none" stroke="{WHITE}" '
            'stroke-width="6" opacity="0.8"/>')


def still(*layers, vignette_strength=0.35):
    return "".join(layers) + vignette(strength=vignette_strength) + frame_band()


# ---------------------------------------------------------------- what the player sees of himself

def player_arm(x, y, angle, hand, length=420, sleeve=(PLAYER_SLEEVE, PLAYER_SLEEVE_SHADE)):
    """A forearm coming in from the picture's bottom edge towards (x, y), where `hand` (drawn
    pointing up, wrist at 0 0) is placed, turned by `angle` degrees; his own unless another sleeve
    is given."""
    colour, shade = sleeve
    cuff = (f'<path d="M -48 40 L -56 {length} L 56 {length} L 48 40 Z" {f.fill(colour)}/>'
            f'<path d="M -20 80 L -24 {length}" stroke="{shade}" stroke-width="8"/>'
            f'<rect x="-52" y="20" width="104" height="40" rx="10" {f.fill(kit.lighter(colour, 0.6))}/>')
    return f'<g transform="translate({x},{y}) rotate({angle})">{cuff}{hand}</g>'


def open_hand():
    """His palm up, fingers towards her."""
    return (f'<path d="M -40 30 C -50 -20 -44 -70 -30 -96 C -22 -110 -8 -104 -10 -90 L -12 -40 L -4 -112 '
            f'C -2 -128 18 -128 18 -112 L 14 -44 L 26 -104 C 30 -118 48 -114 46 -100 L 36 -40 L 48 -82 '
            f'C 54 -94 70 -88 66 -74 L 48 0 C 44 24 30 36 0 36 C -20 36 -36 34 -40 30 Z" {f.fill(PLAYER_SKIN)}/>'
            f'<path d="M -40 -10 C -60 -24 -76 -44 -70 -56 C -64 -66 -48 -56 -36 -40" {f.fill(PLAYER_SKIN)}/>')


def fist_with_little_finger(colour, outline=True):
    """A loose fist with the little finger out and crooked, to hook another."""
    edge = f.fill(colour) if outline else f'fill="{colour}"'
    return (f'<path d="M -44 30 C -56 -10 -50 -60 -20 -70 C 10 -78 44 -66 50 -34 C 56 0 44 30 20 38 '
            f'C 0 44 -30 42 -44 30 Z" {edge}/>'
            f'<path d="M -16 -70 C -14 -50 -18 -40 -22 -30 M 6 -74 C 8 -54 4 -44 0 -34 M 28 -66 C 30 -50 26 -40 22 -30" '
            f'fill="none" stroke="{LINE}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M 40 -44 C 60 -70 64 -100 46 -118 C 38 -126 26 -118 32 -106 C 42 -90 36 -70 26 -56 Z" '
            f'{edge}/>')


def mug_hand():
    return (f'<rect x="-46" y="-150" width="92" height="130" rx="12" {f.fill("#f4c040")}/>'
            f'<rect x="-50" y="-176" width="100" height="40" rx="18" {f.fill(WHITE)}/>'
            f'<path d="M 46 -120 c 44 0 44 70 0 70" fill="none" stroke="{LINE}" stroke-width="8"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#fff6c8"/>' for x, y in ((-20, -110), (10, -80),
                                                                                    (-6, -50), (24, -120)))
            + f'<path d="M -52 -60 C -62 -30 -56 10 -36 30 L 36 30 C 56 10 60 -30 50 -60 Z" {f.fill(PLAYER_SKIN)}/>')


def fork_hand():
    return ('<path d="M 0 -60 L 0 -200" stroke="#c8c8d4" stroke-width="10" stroke-linecap="round"/>'
            + "".join(f'<path d="M {dx} -200 L {dx} -250" stroke="#c8c8d4" stroke-width="6" stroke-linecap="round"/>'
                      for dx in (-14, 0, 14))
            + f'<path d="M -20 -262 L 20 -262 L 16 -232 L -16 -232 Z" {f.fill("#f6e08a")}/>'
            + f'<path d="M -44 30 C -56 -10 -50 -60 -20 -70 C 10 -78 44 -66 50 -34 C 56 0 44 30 20 38 '
            f'C 0 44 -30 42 -44 30 Z" {f.fill(PLAYER_SKIN)}/>')


def crowd(top, colour="#0a0814", hands=True, seed=1):
    """The audience in front of the stage, seen from among them: heads and raised hands."""
    heads = "".join(f'<ellipse cx="{x}" cy="{top + 60 + (x * 7 + seed) % 50}" rx="62" ry="70" fill="{colour}"/>'
                    for x in range(-20, W + 80, 96))
    arms = "".join(f'<path d="M {x} {H} L {x + lean} {top - 40 + (x * 13) % 90}" stroke="{colour}" '
                   'stroke-width="34" stroke-linecap="round"/>'
                   f'<circle cx="{x + lean}" cy="{top - 60 + (x * 13) % 90}" r="24" fill="{colour}"/>'
                   for x, lean in ((40, 30), (190, -20), (460, 24), (600, -30))) if hands else ""
    return arms + heads + f'<rect x="0" y="{top + 100}" width="{W}" height="{H - top}" fill="{colour}"/>'


# ---------------------------------------------------------------- props

def pass_case(x, y, angle=0, scale=1.0):
    """The pass case he lost: a navy leather case with the transit card in its window."""
    return (f'<g transform="translate({x},{y}) rotate({angle}) scale({scale})">'
            f'<rect x="-70" y="-46" width="140" height="92" rx="12" {f.fill("#2f4a7a")}/>'
            f'<rect x="-58" y="-34" width="116" height="68" rx="6" {f.fill("#9fd4f5")}/>'
            f'<path d="M -46 -14 L 10 -14 M -46 2 L -6 2" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="34" cy="14" r="12" fill="#f27a9b"/>'
            f'<path d="M -70 -30 L -80 -30 L -80 30 L -70 30" fill="none" stroke="{LINE}" stroke-width="4"/></g>')


def cake_plate(x, y, scale=1.0, bitten=True):
    """Her lemon cake on a plate, a slice gone."""
    bite = (f'<path d="M {40} {-30} L {86} {-10} L {86} {30} L {40} {14} Z" fill="#fff6e8" {backgrounds.EDGE}/>'
            if bitten else "")
    return (f'<g transform="translate({x},{y}) scale({scale})">'
            f'<ellipse cx="0" cy="40" rx="150" ry="34" {f.fill(WHITE)}/>'
            f'<ellipse cx="0" cy="40" rx="110" ry="22" fill="none" stroke="#e8dcd0" stroke-width="4"/>'
            f'<path d="M -90 -20 L 90 -20 L 90 30 L -90 30 Z" {f.fill("#f6e08a")}/>'
            f'<ellipse cx="0" cy="-20" rx="90" ry="22" {f.fill("#fff6c8")}/>' + bite
            + "".join(f'<ellipse cx="{-56 + k * 36}" cy="-24" rx="13" ry="8" {f.fill("#f4d040")}/>' for k in range(4))
            + '</g>')


def cat(x, y, scale=1.0, looking=1):
    """おもち: a round cream cat with a ginger patch."""
    return (f'<g transform="translate({x},{y}) scale({scale * looking},{scale})">'
            f'<path d="M 40 0 C 90 10 100 -40 70 -60" fill="none" stroke="{LINE}" stroke-width="18" '
            'stroke-linecap="round"/><path d="M 40 0 C 90 10 100 -40 70 -60" fill="none" stroke="#f4e4c8" '
            'stroke-width="11" stroke-linecap="round"/>'
            f'<ellipse cx="0" cy="-40" rx="56" ry="50" {f.fill("#f4e4c8")}/>'
            f'<ellipse cx="20" cy="-56" rx="24" ry="16" fill="#e8a04a"/>'
            f'<circle cx="-30" cy="-104" r="40" {f.fill("#f4e4c8")}/>'
            f'<path d="M -62 -124 L -60 -160 L -36 -138 M -20 -140 L -4 -164 L 4 -128" {f.fill("#f4e4c8")}/>'
            f'<path d="M -46 -108 q 6 -6 12 0 M -20 -108 q 6 -6 12 0" fill="none" stroke="{LINE}" stroke-width="4" '
            'stroke-linecap="round"/><path d="M -30 -94 l -4 5 l 8 0 Z" fill="#f27a9b"/></g>')


def grinder(x, y):
    """The master's coffee mill."""
    return (f'<g transform="translate({x},{y})"><rect x="-34" y="-20" width="68" height="70" rx="6" '
            f'{f.fill("#8a5a3a")}/><path d="M -26 -20 L -20 -60 L 20 -60 L 26 -20 Z" {f.fill("#c8a878")}/>'
            f'<path d="M 0 -60 L 0 -80 L 46 -90" fill="none" stroke="{LINE}" stroke-width="6"/>'
            f'<circle cx="46" cy="-90" r="9" {f.fill("#3a2418")}/></g>')


def suitcase(x, y):
    return (f'<g transform="translate({x},{y})"><rect x="-70" y="0" width="140" height="180" rx="16" '
            f'{f.fill("#e8b84a")}/><path d="M -30 0 L -30 -28 L 30 -28 L 30 0" fill="none" stroke="{LINE}" '
            f'stroke-width="8"/><path d="M -70 60 L 70 60" stroke="#c8943a" stroke-width="6"/>'
            f'<circle cx="-44" cy="186" r="10" {f.fill("#3a3a4a")}/><circle cx="44" cy="186" r="10" '
            f'{f.fill("#3a3a4a")}/><rect x="20" y="90" width="36" height="26" rx="4" {f.fill("#f27a9b")}/></g>')


def beer_mug(x, y, angle=0):
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            f'<rect x="-40" y="-60" width="80" height="110" rx="10" {f.fill("#f4c040")}/>'
            f'<rect x="-44" y="-82" width="88" height="36" rx="16" {f.fill(WHITE)}/>'
            f'<path d="M 40 -36 c 36 0 36 60 0 60" fill="none" stroke="{LINE}" stroke-width="7"/>'
            f'<path d="M -10 -70 C -20 -100 0 -110 6 -96" fill="none" stroke="{WHITE}" stroke-width="6" '
            'stroke-linecap="round"/></g>')


def wrapped_book(x, y):
    """His book half wrapped in the shop's paper, the tape ready."""
    return (f'<g transform="translate({x},{y}) rotate(-4)">'
            f'<path d="M -150 -70 L 150 -70 L 170 80 L -170 80 Z" {f.fill("#e8d4b0")}/>'
            f'<rect x="-100" y="-56" width="200" height="120" rx="4" {f.fill("#4a7ac8")}/>'
            f'<rect x="-92" y="-48" width="184" height="104" fill="none" stroke="#f6e6cc" stroke-width="3"/>'
            f'<path d="M -100 -56 L -150 -70 L -170 80 L -100 64 Z" {f.fill("#f0e0c0")}/>'
            + text(0, 4, "潮騒", 30, fill="#f6e6cc") +
            '<circle cx="-130" cy="20" r="18" fill="none" stroke="#d8584a" stroke-width="4"/>'
            '<path d="M 60 -80 L 100 -86" stroke="#f6f2e8" stroke-width="14"/></g>')


def red_notebook(x, y, angle=-8):
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            f'<rect x="-80" y="-104" width="160" height="208" rx="10" {f.fill("#d8463c")}/>'
            f'<path d="M -62 -104 L -62 104" stroke="#a8302a" stroke-width="8"/>'
            f'<rect x="-30" y="-60" width="90" height="34" rx="4" fill="#f6e6cc" opacity="0.9"/>'
            f'<path d="M 40 104 L 40 140 L 50 130 L 60 140 L 60 104" {f.fill("#f7c24a")}/></g>')


def sticks(x, y, angle, length=300):
    """A drumstick from its butt at (x, y), turned `angle` degrees from pointing up."""
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            f'<path d="M -8 30 L -5 {-length} L 5 {-length} L 8 30 Z" {f.fill("#e8c88a")}/>'
            f'<ellipse cx="0" cy="{-length}" rx="9" ry="13" {f.fill("#f6e6cc")}/></g>')


def microphone(x, y, angle=-10):
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            f'<path d="M -12 0 L -8 150 L 8 150 L 12 0 Z" {f.fill("#3a3a4a")}/>'
            f'<ellipse cx="0" cy="-18" rx="26" ry="34" {f.fill("#a8a8b8")}/>'
            f'<path d="M -20 -30 L 20 -30 M -24 -14 L 24 -14 M -20 2 L 20 2" stroke="#6a6a7a" stroke-width="3"/></g>')


def poster(x, y, w, h, copy, credit, time="day"):
    """A tourist poster of the town: the slope and the sea, the copy in two lines, a small credit
    under it."""
    picture = h * 0.55
    size = min(w // 11, int((w - 40) / max(len(line) for line in copy)))
    lines = "".join(text(w / 2, picture + 44 + k * size * 1.3, line, size, fill=LINE) for k, line in enumerate(copy))
    return (f'<g transform="translate({x},{y})">'
            f'<rect x="0" y="0" width="{w}" height="{h}" {f.fill(WHITE)}/>'
            f'<svg x="12" y="12" width="{w - 24}" height="{picture}" viewBox="60 300 520 560" '
            f'preserveAspectRatio="xMidYMid slice">{backgrounds.slope(time)[0]}</svg>'
            f'<rect x="12" y="12" width="{w - 24}" height="{picture}" fill="none" stroke="{LINE}" stroke-width="3"/>'
            + lines + text(w / 2, picture + 44 + len(copy) * size * 1.3 + 4, credit, max(12, w // 22),
                           fill="#6a5a60", weight="normal")
            + '</g>')


# ---------------------------------------------------------------- the moments

def duzave_first_evening(face):
    """The pass case handed back across the counter on the first evening; the master at the mill,
    おもち on the counter's end watching."""
    father = place(c.father_parts()[0][1]["1"]
                   + c.father_parts()[1][1]["smile1"] + c.father_parts()[2][1]["smile"]
                   + c.father_parts()[3][1]["1"], 0.62, 120, 360)
    her = heroine("Duzave", "smile", "laugh", blush=1, arms=((280, 720), (300, 700)), extra_body=APRON,
                  held=pass_case(320, 690, -8, 1.1))
    counter = (f'<path d="M -10 860 L {W + 10} 820 L {W + 10} {H + 10} L -10 {H + 10} Z" {f.fill("#8a5a3a")}/>'
               f'<path d="M -10 850 L {W + 10} 810 L {W + 10} 850 L -10 890 Z" {f.fill("#5e3e28")}/>')
    return still(backgrounds.scene_svg("bg_cafe_night"), LAMPLIGHT, father,
                 glow(160, 140, 420, "#ffd890", 0.45), place(her, 1.25, *face, 2), grinder(70, 790),
                 counter, cat(520, 830, 0.9, -1), player_arm(430, 860, -28, open_hand(), 500))


def upturned_chairs(x, y):
    """A café table after closing with a chair put up on it, legs in the air."""
    return (f'<rect x="{x - 60}" y="{y}" width="120" height="14" {f.fill("#8a5a3a")}/>'
            f'<path d="M {x} {y + 14} L {x} {y + 120}" stroke="#5e3e28" stroke-width="10"/>'
            f'<rect x="{x - 40}" y="{y - 16}" width="80" height="16" {f.fill("#a8724a")}/>'
            f'<path d="M {x - 34} {y - 16} L {x - 38} {y - 90} M {x + 34} {y - 16} L {x + 38} {y - 90}" '
            'stroke="#5e3e28" stroke-width="8"/>')


def duzave_sweet_cake(face):
    """After closing, the chairs up and one lamp on: chin in her hands across the table, she
    watches him take the first bite of her far too sweet lemon cake, and laughs."""
    closed = (f'<rect x="24" y="420" width="120" height="50" rx="6" {f.fill("#f6e6cc")}/>'
              + text(84, 445, "CLOSED", 22, fill="#7a5236")
              + '<path d="M 42 420 L 84 390 L 126 420" fill="none" stroke="#5e3e28" stroke-width="3"/>')
    her = heroine("Duzave", "smile", "laugh", blush=2, arms=("cheek", "cheek"), extra_body=APRON)
    table = f'<path d="M -10 860 L {W + 10} 860 L {W + 10} {H + 10} L -10 {H + 10} Z" {f.fill("#a8724a")}/>' + \
        f'<path d="M -10 860 L {W + 10} 860" stroke="#c8945a" stroke-width="14"/>'
    return still(backgrounds.scene_svg("bg_cafe_night"), LAMPLIGHT, closed, upturned_chairs(70, 640),
                 upturned_chairs(580, 660), '<rect width="640" height="1136" fill="#1a0e08" opacity="0.35"/>',
                 glow(320, 420, 460, "#ffd890", 0.55), place(her, 1.45, *face, -8), table,
                 cake_plate(240, 950, 1.05), backgrounds.cup(480, 920), player_arm(400, 1020, 14, fork_hand(), 300),
                 sparkles("#fff6c8", 8, 3, 80, 400))


def duzave_from_behind(look=c.DUZAVE):
    """かすみ walking away, her back to him, her face turned just enough to show a tear."""
    cardigan = ("#fde7c8", "#e9c596", look.skin)
    hair_down_her_back = (f'<path d="M 230 420 C 224 620 214 820 200 1000 L 440 1000 C 426 820 416 620 410 420 Z" '
                          f'fill="{look.hair}"/>' + "".join(
                              f'<path d="M {x} 330 C {x - 6} 600 {x + 4} 800 {x - 10} 990" fill="none" '
                              f'stroke="{look.hair_shade}" stroke-width="6" stroke-linecap="round"/>'
                              for x in (262, 320, 378)))
    cheek = (f'<path d="M 424 330 C 452 350 456 420 430 456 C 420 420 416 370 424 330 Z" {f.fill(look.skin)}/>'
             f'<ellipse cx="446" cy="424" rx="6" ry="10" fill="{TEAR_BLUE}" stroke="#4b8fc8" stroke-width="2"/>')
    return (f.torso(*cardigan[:2]) + f.arm(*cardigan, 1, "down") + f.arm(*cardigan, -1, (170, 1000))
            + c.duzave_back(look) + hair_down_her_back + cheek + f.ribbon(232, 196, "#e8435a", "#ffd1dc"))


GULLS = "".join(f'<path d="M {x} {y} q 14 -14 28 0 q 14 -14 28 0" fill="none" stroke="{LINE}" stroke-width="4"/>'
                for x, y in ((90, 230), (170, 290), (450, 200)))


def cake_box(x, y):
    """A small white cake box from こもれび, a lemon sticker on its lid."""
    return (f'<g transform="translate({x},{y})"><rect x="-50" y="-56" width="100" height="56" {f.fill(WHITE)}/>'
            f'<path d="M -50 -56 L -30 -80 L 30 -80 L 50 -56 Z" {f.fill("#f6f0e8")}/>'
            f'<ellipse cx="0" cy="-30" rx="14" ry="10" {f.fill("#f4d040")}/></g>')


def bench(x, y, w, colour="#a8724a"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="22" {f.fill(colour)}/>'
            f'<rect x="{x}" y="{y - 60}" width="{w}" height="18" {f.fill(colour)}/>'
            + "".join(f'<rect x="{x + dx}" y="{y - 60}" width="14" height="150" {f.fill("#4a4a56")}/>'
                      for dx in (20, w - 34)))


def remembered(picture, x, y, r, uid="memory"):
    """A picture seen in the mind's eye: faint, and fading out from its middle."""
    return (f'<defs><radialGradient id="{uid}fade"><stop offset="55%" stop-color="#ffffff" stop-opacity="0.45"/>'
            f'<stop offset="100%" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            f'<mask id="{uid}"><circle cx="{x}" cy="{y}" r="{r}" fill="url(#{uid}fade)"/></mask></defs>'
            f'<g mask="url(#{uid})">{picture}</g>')


def duzave_leaves(face):
    """The high bad ending: she has gone down the slope with her suitcase, her back small against
    the orange sea, and over the sea the memory of her tearful face; the cake box left on the bench."""
    memory = heroine("Duzave", "tear", "wavy", blush=1, tears=2)
    return still(backgrounds.scene_svg("bg_slope_dusk"), glow(320, 600, 520, "#ff9a4a", 0.55, "sun"),
                 wash(("#7a3a6a", 0.15), ("#ff8a3a", 0.25)),
                 remembered(place(memory, 1.1, *face), *face, 250),
                 place(duzave_from_behind() + suitcase(470, 990), 0.26, 370, 910, 3), GULLS,
                 bench(-20, 1040, 300), cake_box(200, 1040),
                 sparkles("#ffe0b0", 6, 4, 480, 200), vignette_strength=0.5)


def slope_top():
    """The view from the slope's top: the sea below it all, a low wall and a street lamp."""
    shimmer = "".join(f'<path d="M {320 - w} {y} L {320 + w} {y}" stroke="#fff6a0" stroke-width="6" '
                      'stroke-linecap="round" opacity="0.8"/>'
                      for w, y in ((40, 620), (70, 660), (100, 710), (140, 770), (190, 840), (240, 920)))
    wall = (f'<rect x="-10" y="960" width="{W + 20}" height="40" {f.fill("#c8bca8")}/>'
            f'<rect x="-10" y="1000" width="{W + 20}" height="{H}" {f.fill("#b8b0a0")}/>'
            f'<path d="M 590 960 L 590 560 q 0 -24 -34 -24" fill="none" stroke="{LINE}" stroke-width="10"/>')
    return backgrounds.sky("dusk", 0, 600) + backgrounds.sea("dusk", 600) + shimmer + wall


def old_notebook(x, y):
    """Her mother's recipe notebook, worn at the corners."""
    return (f'<g transform="translate({x},{y}) rotate(-6)"><path d="M -50 0 L -40 -44 L 56 -44 L 46 0 Z" '
            f'{f.fill("#b8866a")}/><path d="M -50 0 L 46 0 L 46 8 L -50 8 Z" {f.fill("#f6efe0")}/>'
            f'<path d="M -16 -32 L 30 -32 L 27 -18 L -19 -18 Z" fill="#f6e6cc"/></g>')


def duzave_promise(face):
    """The high good ending: at the slope's top before a lemon-coloured sea, crying and laughing at
    once, her little finger hooked in his."""
    lemon = (f'<rect x="0" y="600" width="{W}" height="{H - 600}" fill="#fff080" opacity="0.35"/>'
             + glow(320, 600, 460, "#fff6a0", 0.75, "lemon"))
    her = heroine("Duzave", "tear", "laugh", blush=2, tears=2)
    hers = player_arm(250, 1040, 30, fist_with_little_finger(c.DUZAVE.skin), 300, ("#fde7c8", "#e9c596"))
    his = player_arm(390, 1040, -30, f'<g transform="scale(-1,1)">{fist_with_little_finger(PLAYER_SKIN)}</g>', 300)
    return still(slope_top(), lemon, glow(556, 540, 90, "#fff4c8", 0.8, "streetlamp"),
                 wash(("#ffb0a0", 0.1), ("#fff0a0", 0.15)), GULLS,
                 cake_box(70, 962), old_notebook(70, 876),
                 place(her, 1.45, *face, -4), his, hers, sparkles("#fffbe0", 16, 2, 60, 420),
                 vignette_strength=0.3)


def misaki_toast(face):
    """The first interview over yakitori: tipsy, raising her mug to his."""
    her = heroine("Misaki", "smile", "laugh", blush=2, arms=((150, 440), "down"), held_high=beer_mug(150, 400, -12))
    counter = rect_band(800, "#c8945a", "#8a5a3a")
    return still(backgrounds.scene_svg("bg_izakaya"), glow(120, 380, 300, "#ffb070", 0.5, "lantern1"),
                 glow(520, 380, 300, "#ffb070", 0.5, "lantern2"), place(her, 1.2, *face, 4), counter,
                 skewers(120, 880), player_arm(470, 900, -16, mug_hand(), 400),
                 sparkles("#fff0c0", 10, 5, 120, 400))


def rect_band(top, colour, front):
    return (f'<rect x="-10" y="{top}" width="{W + 20}" height="60" {f.fill(colour)}/>'
            f'<rect x="-10" y="{top + 60}" width="{W + 20}" height="{H - top}" {f.fill(front)}/>')


def skewers(x, y):
    return (f'<ellipse cx="{x + 40}" cy="{y + 20}" rx="120" ry="26" {f.fill(WHITE)}/>'
            + "".join(f'<path d="M {x - 30} {y + 10 - k * 14} l 150 -24" stroke="#c8a878" stroke-width="5"/>'
                      + "".join(f'<circle cx="{x + j * 30}" cy="{y + 4 - k * 14 - j * 5}" r="13" {f.fill("#a8582a")}/>'
                                for j in range(3)) for k in range(2)))


BAD_COPY = ("坂の上に、", "あなたがいる。")
GOOD_COPY = ("この町の坂は、誰かに", "会いに行くためにある。")


def misaki_alone(face):
    """The high bad ending: the morning her copy goes up as a poster; he sees her from afar, crying
    alone before it, and does not call out."""
    her = heroine("Misaki", "closed", "frown", tears=2, arms=("cheek", "down"))
    gate = (f'<rect x="-10" y="0" width="110" height="{H}" fill="#5a5e6a"/>'
            f'<rect x="90" y="0" width="14" height="{H}" fill="#3a3e4a"/>'
            f'<rect x="540" y="0" width="110" height="{H}" fill="#5a5e6a"/>'
            f'<rect x="-10" y="940" width="{W + 20}" height="{H}" fill="#4a4e5a"/>'
            f'<rect x="150" y="880" width="120" height="200" rx="10" {f.fill("#8a8e9a")}/>'
            f'<rect x="380" y="880" width="120" height="200" rx="10" {f.fill("#8a8e9a")}/>')
    morning = wash(("#fff4d0", 0.35), ("#c8d8f0", 0.1), "morning") + "".join(
        f'<path d="M {x} 0 L {x + 140} 0 L {x + 420} 900 L {x + 300} 900 Z" fill="#fffbe0" opacity="0.18"/>'
        for x in (-120, 120))
    return still(backgrounds.scene_svg("bg_station"), poster(330, 250, 220, 300, BAD_COPY, "コピー　みさき"),
                 morning, place(her, 0.42, *face), gate, vignette_strength=0.45)


def misaki_own_name(face):
    """The high good ending: in front of the poster with her own name under the copy, crying and
    smiling, close."""
    her = heroine("Misaki", "tear", "smile", blush=1, tears=2, arms=((250, 500), "down"))
    return still(backgrounds.scene_svg("bg_station_night"), wash(("#f08a5a", 0.35), ("#5a5a9a", 0.2), "evening"),
                 poster(24, 110, 300, 520, GOOD_COPY, "コピー　みさき", "dusk"),
                 glow(180, 330, 320, "#fff4c8", 0.4, "posterlight"), place(her, 1.3, *face, 3),
                 sparkles("#fff4c8", 10, 8, 60, 500), vignette_strength=0.3)


def itsuki_wrapping(face):
    """The first visit: she wraps his book at the till, shy, her fingers trembling."""
    her = heroine("Itsuki", "shy", "wavy", blush=2, arms=((236, 770), (236, 770)), held=wrapped_book(320, 700),
                  marks=faces.brush_lines(c.ITSUKI.geometry))
    till = rect_band(900, "#6a4028", "#8a5a3a") + (
        f'<rect x="470" y="840" width="130" height="56" rx="10" {f.fill("#f0e0c0")}/>'  # the roll of shop paper
        f'<ellipse cx="470" cy="868" rx="14" ry="28" {f.fill("#e0c8a0")}/>'
        f'<path d="M 60 900 L 60 860 L 130 860 L 130 900" {f.fill("#c8c8d4")}/>')  # the tape dispenser
    trembling = "".join(f'<path d="M {x} {y} q 6 -8 12 0 q 6 8 12 0" fill="none" stroke="{LINE}" stroke-width="3"/>'
                        for x, y in ((170, 730), (456, 730), (180, 780), (446, 780)))
    return still(backgrounds.scene_svg("bg_bookshop"), glow(330, 280, 500, "#fff0c0", 0.5, "window"),
                 place(her, 1.25, *face), till, trembling, sparkles("#fff6c8", 8, 2, 80, 300))


def empty_shelves():
    boards = "".join(f'<rect x="{x}" y="{60 + k * 140}" width="{w}" height="14" {f.fill("#8a5a3a")}/>'
                     for x, w in ((0, 220), (440, 200)) for k in range(1, 6))
    backs = (f'<rect x="0" y="60" width="220" height="700" {f.fill("#c8b498")}/>'
             f'<rect x="440" y="60" width="200" height="700" {f.fill("#c8b498")}/>')
    boxes = "".join(f'<rect x="{x}" y="{y}" width="150" height="110" {f.fill("#c8a070")}/>'
                    f'<path d="M {x} {y + 30} L {x + 150} {y + 30}" stroke="#a8804a" stroke-width="5"/>'
                    for x, y in ((10, 900), (480, 880), (60, 800)))
    last_book = (f'<g transform="rotate(-14 150 480)"><rect x="138" y="410" width="30" height="90" '
                 f'{f.fill("#9a6ac8")}/><path d="M 144 430 L 162 430" stroke="#f6e6cc" stroke-width="3"/></g>')
    return backs + boards + last_book, boxes


def itsuki_goodbye(face):
    """The high bad ending: the shop emptied, rain on the bare shelves, the red notebook held to her
    chest as she says goodbye."""
    shelves, boxes = empty_shelves()
    her = heroine("Itsuki", "sad", "frown", tears=1, arms=((290, 700), (290, 700)), held=red_notebook(320, 690))
    return still(backgrounds.scene_svg("bg_bookshop_rain"), shelves,
                 wash(("#3a4a6a", 0.4), ("#2a3450", 0.3), "grey"),
                 rain(40, 2, "#dfe8ff", 0.45, 160, 420), place(her, 1.2, *face), boxes,
                 rain(50, 5, "#dfe8ff", 0.25), vignette_strength=0.5)


def itsuki_best_smile(face):
    """The high good ending: under the red lighthouse at night, wiping her tears away, her best smile."""
    beam = ('<path d="M 500 240 L -40 40 L -40 420 Z" fill="#fff4c8" opacity="0.28"/>'
            + glow(500, 240, 160, "#fff4c8", 0.9, "lamp"))
    tower = backgrounds.lighthouse(500, 900, 1.8)
    her = heroine("Itsuki", "smile", "smile", blush=1, tears=1, arms=((240, 470), "down"))
    return still(backgrounds.sky("night", 0, 700), backgrounds.sea("night", 700), tower,
                 '<rect width="640" height="1136" fill="#141a40" opacity="0.3"/>', beam,
                 place(her, 1.35, *face, -3), sparkles("#fff4c8", 14, 4, 500, 300), vignette_strength=0.4)


def mayu_encore(face):
    """The first live: sweaty, laughing among the encore calls, both sticks up; seen from the crowd."""
    g = c.MAYU.geometry
    her = heroine("Mayu", "smile", "laugh", blush=1, arms=((150, 380), (150, 380)),
                  held_high=sticks(150, 390, -30) + sticks(490, 390, 30), marks=faces.sweat(g))
    return still(backgrounds.scene_svg("bg_livehouse"), glow(320, 380, 480, "#ffd0e0", 0.35, "stage"),
                 place(her, 1.15, *face), crowd(900), sparkles("#ffe08a", 18, 6, 40, 700))


def shuttered_street():
    """The shopping street after hours: an arcade roof, the shops' shutters down, one lamp."""
    roof = (f'<rect x="0" y="0" width="{W}" height="140" fill="#2a2e42"/>'
            + "".join(f'<path d="M {x} 0 L {x} 140" stroke="#3a4058" stroke-width="8"/>' for x in range(0, W, 80)))
    fronts = ""
    for x, sign, colour in ((0, "パン", "#e8b84a"), (220, "青果", "#7fd1b0"), (440, "書店", "#f27a9b")):
        fronts += (f'<rect x="{x}" y="160" width="210" height="70" {f.fill("#3a3e56")}/>'
                   + text(x + 105, 195, sign, 34, fill=colour)
                   + f'<rect x="{x}" y="240" width="210" height="620" {f.fill("#7a7e8e")}/>'
                   + "".join(f'<path d="M {x} {y} L {x + 210} {y}" stroke="#6a6e7e" stroke-width="4"/>'
                             for y in range(260, 860, 24)))
    ground = f'<rect x="0" y="860" width="{W}" height="{H - 860}" fill="#3a3e52"/>'
    lamp = '<path d="M 560 860 L 560 420 q 0 -24 -40 -24" fill="none" stroke="#2a2e3a" stroke-width="10"/>'
    return roof + fronts + ground + lamp + '<rect width="640" height="1136" fill="#141a40" opacity="0.4"/>'


def mayu_tears_outside(face):
    """The high bad ending: on the bench of the shuttered shopping street at night, crying without a
    sound, both sticks gripped in her hands."""
    her = heroine("Mayu", "closed", "frown", tears=2, arms=((300, 740), (300, 740)),
                  held=sticks(300, 760, -8, 260) + sticks(340, 760, 8, 260))
    return still(shuttered_street(), cone(520, 400, 240, 700, H, "#ffd88a", 0.3, "lamp"),
                 glow(520, 400, 90, "#fff4c8", 0.8, "bulb"), bench(-20, 1000, W + 40, "#8a6a4a"),
                 place(her, 1.2, *face, -2), vignette_strength=0.55)


def mayu_reaching(face):
    """The high good ending: the last phrase sung, she reaches her hand out to him in the spotlight."""
    her = heroine("Mayu", "smile", "open", blush=2, arms=((290, 540), "down"), held_high=microphone(292, 500, -20))
    hand = open_hand().replace(PLAYER_SKIN, c.MAYU.skin)
    reach = (f'<path d="M 420 900 C 450 880 480 860 490 830" fill="none" stroke="{LINE}" stroke-width="128" '
             'stroke-linecap="round"/><path d="M 420 900 C 450 880 480 860 490 830" fill="none" '
             f'stroke="{c.HOODIE}" stroke-width="120" stroke-linecap="round"/>'
             f'<g transform="translate(492,820) rotate(8) scale(1.9)">{hand}</g>')
    return still(backgrounds.scene_svg("bg_livehouse"), '<rect width="640" height="1136" fill="#0a0814" '
                 'opacity="0.45"/>', cone(300, 0, 40, 560, 1000, "#fff6e0", 0.4, "spot"),
                 place(her, 1.1, *face, -4), reach, crowd(1000, hands=False),
                 sparkles("#ffffff", 20, 7, 40, 500))


@dataclass
class Still:
    """A moment and where her face sits in it, so that thumbnails and banners can frame her."""
    draw: object
    face: tuple

    def __call__(self):
        return self.draw(self.face)


OPENING = Still(duzave_first_evening, (340, 330))
STILLS = {
    "Duzave_still_1.jpg": Still(duzave_sweet_cake, (330, 470)),
    "Duzave_still_2.jpg": Still(duzave_leaves, (320, 590)),
    "Duzave_still_3.jpg": Still(duzave_promise, (320, 640)),
    "Duzave_still_4.jpg": OPENING,
    "Duzave_still_op.jpg": OPENING,
    "Misaki_still_1.jpg": Still(misaki_toast, (350, 380)),
    "Misaki_still_2.jpg": Still(misaki_alone, (400, 640)),
    "Misaki_still_3.jpg": Still(misaki_own_name, (440, 720)),
    "Itsuki_still_1.jpg": Still(itsuki_wrapping, (320, 330)),
    "Itsuki_still_2.jpg": Still(itsuki_goodbye, (320, 640)),
    "Itsuki_still_3.jpg": Still(itsuki_best_smile, (300, 700)),
    "Mayu_still_1.jpg": Still(mayu_encore, (320, 420)),
    "Mayu_still_2.jpg": Still(mayu_tears_outside, (280, 620)),
    "Mayu_still_3.jpg": Still(mayu_reaching, (280, 560)),
}
STILL_SHEETS = {"still_Duzave": ["Duzave_still_1.jpg", "Duzave_still_2.jpg", "Duzave_still_3.jpg",
                                 "Duzave_still_4.jpg"],
                "still_Misaki": ["Misaki_still_1.jpg", "Misaki_still_2.jpg", "Misaki_still_3.jpg"],
                "still_Itsuki": ["Itsuki_still_1.jpg", "Itsuki_still_2.jpg", "Itsuki_still_3.jpg"],
                "still_Mayu": ["Mayu_still_1.jpg", "Mayu_still_2.jpg", "Mayu_still_3.jpg"]}
