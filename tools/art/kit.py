"""Building blocks of the screens' skin, each an SVG fragment for a box of the given size: panels,
buttons, plates, badges, hearts and the item icons. One look everywhere: flat fills, a plum outline,
a darker lip under buttons, a soft offset shadow under panels."""

from canvas import (CREAM, GOLD, GOLD_DARK, INK, LINE, MINT, PINK, PINK_DARK, PINK_LIGHT, SKY, WHITE, escape,
                    text)

HEROINE_COLOURS = {"Duzave": ("#f27a9b", "#c8507a"), "Misaki": ("#5b7fd6", "#3a56a4"),
                   "Itsuki": ("#44b086", "#2e8a66"), "Mayu": ("#f5a04a", "#d07a28")}


def darker(hex_colour, amount=0.78):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * amount), int(g * amount), int(b * amount))


def lighter(hex_colour, amount=0.5):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(int(c + (255 - c) * amount) for c in (r, g, b))


def panel(w, h, fill=CREAM, border=LINE, radius=22, inset=4, shadow=True, stroke=4):
    shade = (f'<rect x="{inset + 3}" y="{inset + 6}" width="{w - 2 * inset - 3}" height="{h - 2 * inset - 6}" '
             f'rx="{radius}" fill="#000000" opacity="0.18"/>') if shadow else ""
    return shade + (f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset - 3}" height="{h - 2 * inset - 6}" '
                    f'rx="{radius}" fill="{fill}" stroke="{border}" stroke-width="{stroke}"/>')


def label(w, h, content, size=None, fill=WHITE, stroke=LINE, y=None):
    size = size or fit_size(content, w, h)
    return text(w / 2, h / 2 if y is None else y, content, size, fill=fill, stroke=stroke,
                stroke_width=max(3, size // 6))


def fit_size(content, w, h, ratio=0.5):
    """A font size that fits the text in the box: CJK glyphs are about one em wide, Latin about half."""
    ems = sum(1.0 if ord(c) > 0x2e80 else 0.6 for c in content) or 1
    return int(min(h * ratio, (w * 0.84) / ems))


def button(w, h, colour=PINK, content="", size=None, radius=None, pressed=False):
    radius = h / 2 - 4 if radius is None else radius
    lip = 0 if pressed else 6
    top = 4 + (6 - lip)
    return (f'<rect x="4" y="{top + lip}" width="{w - 8}" height="{h - 14}" rx="{radius}" fill="{darker(colour, 0.7)}" '
            f'stroke="{LINE}" stroke-width="4"/>'
            f'<rect x="4" y="{top}" width="{w - 8}" height="{h - 14}" rx="{radius}" fill="{colour}" stroke="{LINE}" '
            f'stroke-width="4"/>'
            f'<rect x="{12 + radius / 3}" y="{top + 6}" width="{w - 24 - radius * 2 / 3}" height="{(h - 14) * 0.28}" '
            f'rx="{(h - 14) * 0.14}" fill="#ffffff" opacity="0.3"/>'
            + (label(w, h - 14, content, size, y=top + (h - 14) / 2) if content else ""))


def disc(d, colour, glyph="", glyph_size=None, ring=WHITE):
    r = d / 2
    return (f'<circle cx="{r}" cy="{r + 2}" r="{r - 4}" fill="{darker(colour, 0.7)}"/>'
            f'<circle cx="{r}" cy="{r - 1}" r="{r - 5}" fill="{colour}" stroke="{LINE}" stroke-width="4"/>'
            f'<circle cx="{r}" cy="{r - 1}" r="{r - 11}" fill="none" stroke="{ring}" stroke-width="3" opacity="0.6"/>'
            + (text(r, r - 2, glyph, glyph_size or int(d * 0.5), fill=WHITE, stroke=LINE, stroke_width=4)
               if glyph else ""))


def heart_path(cx, cy, size):
    s = size / 100
    return (f"M {cx} {cy + 38 * s} C {cx - 60 * s} {cy - 2 * s} {cx - 48 * s} {cy - 52 * s} {cx - 22 * s} "
            f"{cy - 52 * s} C {cx - 8 * s} {cy - 52 * s} {cx} {cy - 40 * s} {cx} {cy - 30 * s} "
            f"C {cx} {cy - 40 * s} {cx + 8 * s} {cy - 52 * s} {cx + 22 * s} {cy - 52 * s} "
            f"C {cx + 48 * s} {cy - 52 * s} {cx + 60 * s} {cy - 2 * s} {cx} {cy + 38 * s} Z")


def heart(w, h, fill=PINK, shine=True, broken=False):
    size = min(w, h) * 1.05
    cx, cy = w / 2, h / 2 + size * 0.06
    body = f'<path d="{heart_path(cx, cy, size)}" fill="{fill}" stroke="{LINE}" stroke-width="{max(2, size / 22)}" ' \
           'stroke-linejoin="round"/>'
    if shine:
        body += (f'<ellipse cx="{cx - size * 0.2}" cy="{cy - size * 0.28}" rx="{size * 0.1}" ry="{size * 0.07}" '
                 f'fill="#ffffff" opacity="0.8" transform="rotate(-30 {cx - size * 0.2} {cy - size * 0.28})"/>')
    if broken:
        body += (f'<path d="M {cx} {cy - size * 0.3} l {-size * 0.08} {size * 0.16} l {size * 0.12} {size * 0.1} '
                 f'l {-size * 0.1} {size * 0.2}" fill="none" stroke="{LINE}" stroke-width="{max(2, size / 20)}" '
                 'stroke-linejoin="round"/>')
    return body


def badge(d, colour="#e8435a", content=""):
    r = d / 2
    return (f'<circle cx="{r}" cy="{r}" r="{r - 3}" fill="{colour}" stroke="{WHITE}" stroke-width="4"/>'
            + (text(r, r, content, int(d * 0.55)) if content else ""))


# ---------------------------------------------------------------- item icons, drawn in a 100 x 100 box

def _icon(body, w, h):
    scale = min(w, h) / 100
    return f'<g transform="translate({(w - 100 * scale) / 2},{(h - 100 * scale) / 2}) scale({scale})">{body}</g>'


def gem(w, h):
    body = (f'<path d="M 20 38 L 34 18 L 66 18 L 80 38 L 50 86 Z" fill="#7fd6f2" stroke="{LINE}" stroke-width="5" '
            'stroke-linejoin="round"/>'
            '<path d="M 20 38 L 80 38 M 34 18 L 42 38 L 50 86 L 58 38 L 66 18" fill="none" stroke="#3a8ab8" '
            'stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M 34 18 L 42 38 L 20 38 Z" fill="#c8f2ff"/><path d="M 58 38 L 80 38 L 50 86 Z" fill="#4fb0dc"/>')
    return _icon(body, w, h)


def can(w, h, colour="#f05a5a", mark="⚡"):
    body = (f'<rect x="30" y="16" width="40" height="70" rx="10" fill="{colour}" stroke="{LINE}" stroke-width="5"/>'
            f'<rect x="34" y="10" width="32" height="10" rx="4" fill="#d0d0d8" stroke="{LINE}" stroke-width="4"/>'
            f'<rect x="30" y="38" width="40" height="26" fill="{WHITE}" stroke="{LINE}" stroke-width="3"/>'
            f'<path d="M 54 40 L 44 53 L 51 53 L 46 63 L 58 49 L 51 49 Z" fill="{GOLD}" stroke="{LINE}" '
            'stroke-width="2" stroke-linejoin="round"/>'
            '<rect x="36" y="22" width="6" height="56" rx="3" fill="#ffffff" opacity="0.45"/>')
    return _icon(body, w, h)


def bottle(w, h, colour="#b07ae8"):
    body = (f'<path d="M 42 10 L 58 10 L 58 30 C 74 38 78 50 78 62 L 78 80 C 78 88 72 92 64 92 L 36 92 '
            f'C 28 92 22 88 22 80 L 22 62 C 22 50 26 38 42 30 Z" fill="{colour}" stroke="{LINE}" stroke-width="5" '
            'stroke-linejoin="round"/>'
            f'<rect x="39" y="4" width="22" height="12" rx="4" fill="{GOLD}" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M 50 50 L 55 61 L 67 62 L 58 70 L 61 82 L 50 75 L 39 82 L 42 70 L 33 62 L 45 61 Z" '
            f'fill="{WHITE}" stroke="{LINE}" stroke-width="2.5" stroke-linejoin="round"/>'
            '<rect x="28" y="56" width="6" height="26" rx="3" fill="#ffffff" opacity="0.45"/>')
    return _icon(body, w, h)


def glasses(w, h):
    body = (f'<path d="M 8 40 L 92 40" stroke="{LINE}" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{x}" cy="52" r="19" fill="#c8ecff" stroke="{LINE}" stroke-width="6"/>'
                      f'<path d="M {x - 10} 46 l 8 -8" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
                      for x in (28, 72))
            + f'<path d="M 44 50 Q 50 42 56 50" fill="none" stroke="{LINE}" stroke-width="5"/>'
            + f'<path d="M 76 14 L 80 24 L 90 26 L 80 30 L 76 40 L 72 30 L 62 26 L 72 24 Z" fill="{GOLD}" '
              f'stroke="{LINE}" stroke-width="2.5" stroke-linejoin="round"/>')
    return _icon(body, w, h)


def heart_up(w, h):
    body = (f'<path d="{heart_path(46, 56, 78)}" fill="{PINK}" stroke="{LINE}" stroke-width="5" '
            'stroke-linejoin="round"/>'
            f'<path d="M 78 10 L 94 30 L 84 30 L 84 48 L 72 48 L 72 30 L 62 30 Z" fill="{MINT}" stroke="{LINE}" '
            'stroke-width="4" stroke-linejoin="round"/>')
    return _icon(body, w, h)


def gift(w, h):
    body = (f'<rect x="14" y="40" width="72" height="50" rx="6" fill="{PINK}" stroke="{LINE}" stroke-width="5"/>'
            f'<rect x="10" y="28" width="80" height="18" rx="5" fill="{PINK_DARK}" stroke="{LINE}" stroke-width="5"/>'
            f'<rect x="43" y="28" width="14" height="62" fill="{GOLD}" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M 50 28 C 30 4 16 18 28 28 Z M 50 28 C 70 4 84 18 72 28 Z" fill="{GOLD}" stroke="{LINE}" '
            'stroke-width="4" stroke-linejoin="round"/>')
    return _icon(body, w, h)


def lock(w, h, colour="#9a8c94"):
    body = (f'<path d="M 32 46 L 32 32 C 32 10 68 10 68 32 L 68 46" fill="none" stroke="{LINE}" stroke-width="12"/>'
            f'<path d="M 32 46 L 32 32 C 32 10 68 10 68 32 L 68 46" fill="none" stroke="#d8d0d4" stroke-width="5"/>'
            f'<rect x="20" y="44" width="60" height="46" rx="10" fill="{colour}" stroke="{LINE}" stroke-width="5"/>'
            f'<circle cx="50" cy="62" r="7" fill="{LINE}"/><rect x="47" y="64" width="6" height="14" fill="{LINE}"/>')
    return _icon(body, w, h)


def stamp(w, h, content="CLEAR", colour="#e8435a"):
    r = min(w, h) / 2
    return (f'<g transform="rotate(-14 {w / 2} {h / 2})">'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{r - 5}" fill="none" stroke="{colour}" stroke-width="5"/>'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="{r - 12}" fill="none" stroke="{colour}" stroke-width="2"/>'
            + text(w / 2, h / 2, content, fit_size(content, 2 * r - 20, 2 * r, 0.3), fill=colour) + "</g>")


def note_icon(w, h, bars):
    body = (f'<path d="M 30 72 L 30 22 L 70 14 L 70 64" fill="none" stroke="{LINE}" stroke-width="6" '
            'stroke-linejoin="round"/>'
            f'<ellipse cx="22" cy="74" rx="12" ry="9" fill="{PINK}" stroke="{LINE}" stroke-width="4"/>'
            f'<ellipse cx="62" cy="66" rx="12" ry="9" fill="{PINK}" stroke="{LINE}" stroke-width="4"/>')
    for i in range(3):
        colour = GOLD if i < bars else "#d8ccd2"
        body += f'<rect x="{78 + i * 0}" y="{70 - i * 22}" width="16" height="14" rx="3" fill="{colour}" ' \
                f'stroke="{LINE}" stroke-width="2.5"/>'
    if bars == 0:
        body += f'<path d="M 12 12 L 88 88" stroke="#e8435a" stroke-width="8" stroke-linecap="round"/>'
    return _icon(body, w, h)


def speech(w, h, on=True):
    colour = MINT if on else "#c8c0c4"
    body = (f'<path d="M 14 22 C 14 14 20 10 28 10 L 72 10 C 80 10 86 14 86 22 L 86 58 C 86 66 80 70 72 70 '
            f'L 40 70 L 22 88 L 26 70 C 18 70 14 66 14 58 Z" fill="{colour}" stroke="{LINE}" stroke-width="5" '
            'stroke-linejoin="round"/>'
            + text(50, 40, "LIME", 22, fill=WHITE, stroke=LINE, stroke_width=3))
    if not on:
        body += f'<path d="M 12 12 L 88 88" stroke="#e8435a" stroke-width="8" stroke-linecap="round"/>'
    return _icon(body, w, h)


ICONS = {"diamond": gem, "drink": can, "stamina": bottle, "glass": glasses, "heartup": heart_up,
         "gift": gift, "lock": lock}
__all__ = ["panel", "button", "disc", "heart", "badge", "label", "ICONS", "escape", "INK", "SKY", "GOLD_DARK",
           "PINK_LIGHT", "CREAM"]
