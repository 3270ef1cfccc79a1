"""Whole-screen pictures of the shell: the splash in its three sizes, the home tabs' backdrop and the
app's own icon (shown in the cross-promotion row)."""

import kit
import portraits
from canvas import LINE, PINK, PINK_LIGHT, WHITE, text

HEROINES = ["Duzave", "Misaki", "Itsuki", "Mayu"]


def hearts_pattern(w, h, step=80, size=22, opacity=0.5, colour=WHITE):
    return "".join(f'<path d="{kit.heart_path(x + (y // step % 2) * step / 2, y, size)}" fill="{colour}" '
                   f'opacity="{opacity}"/>' for y in range(step // 2, h + step, step) for x in range(0, w + step, step))


def logo(cx, cy, scale=1.0):
    bubble = (f'<g transform="translate({cx},{cy - 150 * scale}) scale({scale})">'
              '<path d="M -70 -50 C -70 -72 -54 -86 -32 -86 L 32 -86 C 54 -86 70 -72 70 -50 L 70 0 C 70 22 54 36 32 36 '
              f'L -6 36 L -34 62 L -28 36 C -54 36 -70 22 -70 0 Z" fill="{WHITE}" stroke="{LINE}" stroke-width="6" '
              'stroke-linejoin="round"/>'
              f'<path d="{kit.heart_path(0, -28, 70)}" fill="{PINK}" stroke="{LINE}" stroke-width="4"/></g>')
    word = text(cx, cy, "Mivane", int(118 * scale), fill=PINK, stroke=LINE, stroke_width=int(10 * scale))
    shine = text(cx, cy, "Mivane", int(118 * scale), fill="none", stroke=WHITE, stroke_width=int(3 * scale))
    sub = text(cx, cy + 86 * scale, "ミヴァーン", int(40 * scale), fill=LINE, stroke=WHITE, stroke_width=6, spacing=8)
    return bubble + word + shine + sub


def splash(w, h):
    band = (f'<rect width="{w}" height="{h}" fill="#fff3f6"/>{hearts_pattern(w, h, 96, 26, 0.9, PINK_LIGHT)}'
            f'<path d="M 0 {h * 0.58} C {w * 0.3} {h * 0.52} {w * 0.7} {h * 0.64} {w} {h * 0.56} L {w} {h} L 0 {h} Z" '
            f'fill="{PINK}"/>'
            f'<path d="M 0 {h * 0.62} C {w * 0.3} {h * 0.56} {w * 0.7} {h * 0.68} {w} {h * 0.6}" fill="none" '
            f'stroke="{WHITE}" stroke-width="6" opacity="0.7"/>')
    size = 128
    icons = "".join(f'<g transform="translate({w / 2 - 2 * (size + 14) + i * (size + 14) + 7},{h * 0.68})">'
                    f'{portraits.icon_body(name, size, size, {"eye": "smile1", "mouth": "smile"})}</g>'
                    for i, name in enumerate(HEROINES))
    return band + logo(w / 2, h * 0.36) + icons


def tab_backdrop(w, h):
    return (f'<rect width="{w}" height="{h}" fill="#fff5f7"/>'
            f'{hearts_pattern(w, h, 120, 30, 1.0, "#ffe8ee")}'
            f'<rect y="{h * 0.75}" width="{w}" height="{h * 0.25}" fill="#fdeef3"/>')


def app_icon(w, h):
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{w * 0.22}" fill="{PINK}"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{w * 0.22}" fill="none" stroke="{LINE}" '
            'stroke-width="4"/>'
            f'<g transform="translate({w / 2},{h / 2}) scale({w / 220})">'
            '<path d="M -70 -50 C -70 -72 -54 -86 -32 -86 L 32 -86 C 54 -86 70 -72 70 -50 L 70 0 C 70 22 54 36 32 36 '
            f'L -6 36 L -34 62 L -28 36 C -54 36 -70 22 -70 0 Z" fill="{WHITE}" stroke="{LINE}" stroke-width="7" '
            'stroke-linejoin="round"/>'
            f'<path d="{kit.heart_path(0, -28, 70)}" fill="{PINK}" stroke="{LINE}" stroke-width="5"/></g>')


def message_bar(w, h):
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="26" fill="#2a1e34" fill-opacity="0.75" '
            'stroke="#ffffff" stroke-opacity="0.6" stroke-width="3"/>')


def banner_stand_in(w, h):
    """The banner's strip on the desktop, where no banner comes: a house banner of the game itself."""
    icon = h - 24
    return (f'<rect width="{w}" height="{h}" fill="#fff3f6"/>{hearts_pattern(w, h, 64, 16, 0.9, PINK_LIGHT)}'
            f'<rect width="{w}" height="4" fill="{PINK}"/>'
            f'<g transform="translate(24,14)">{app_icon(icon, icon)}</g>'
            + text(44 + icon + (w - 44 - icon) / 2, h * 0.38, "Mivane", int(h * 0.36), fill=PINK, stroke=LINE,
                   stroke_width=4)
            + text(44 + icon + (w - 44 - icon) / 2, h * 0.74, "四人の彼女と、毎日トーク。", int(h * 0.22), fill=LINE,
                   stroke=WHITE, stroke_width=3))


def page_mark(w, h):
    return (f'<path d="M 3 3 L {w - 3} 3 L {w / 2} {h - 3} Z" fill="{PINK}" stroke="{WHITE}" stroke-width="2.5" '
            'stroke-linejoin="round"/>')


def glow(w, h):
    return (f'<defs><radialGradient id="glow"><stop offset="0" stop-color="#fff6fa" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffd3df" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2}" fill="url(#glow)"/>')


def social_icon(w, h):
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{w * 0.22}" fill="#3a3a44"/>'
            + text(w / 2, h / 2, "SNS", int(w * 0.3), fill=WHITE))


# loose pictures redrawn at the size they have (or the size given when missing)
FILES = {
    "res/splash_1136_h.png": ((640, 1136), splash),
    "res/splash_h1136.png": ((640, 1136), splash),
    "res/splash_h960_h.png": ((640, 960), splash),
    "res/back_tab.png": ((640, 1136), tab_backdrop),
    "res/orvel_ad/icon_mivane.png": ((104, 104), app_icon),
    "res/icon.png": ((512, 512), app_icon),
    "res/opening_message_bar.png": ((600, 160), message_bar),
    "res/triangle.png": ((24, 20), page_mark),
    "res/banner_standin.png": ((640, 100), banner_stand_in),
    "res/opening_light.png": ((64, 64), glow),
    "res/orvel_ad/icon_twitter.png": ((104, 104), social_icon),
}
