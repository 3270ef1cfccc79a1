"""Skin of the story-event screen and the intimacy gauge: message windows in a light and a dark
look, name plates, the event buttons, choice buttons and hint marks, and the gauge's frame, fill
and cover per heroine."""

import kit
from canvas import GOLD, INK, LINE, PINK, PINK_DARK, PINK_LIGHT, WHITE, text

NIGHT = "#2c2640"
NIGHT_EDGE = "#cfc4ea"


def message_window(w, h, dark):
    fill, edge, inner = (NIGHT, NIGHT_EDGE, "#463e62") if dark else (WHITE, PINK, PINK_LIGHT)
    return (f'<rect x="6" y="10" width="{w - 10}" height="{h - 14}" rx="26" fill="#000000" opacity="0.15"/>'
            f'<rect x="4" y="4" width="{w - 10}" height="{h - 12}" rx="26" fill="{fill}" fill-opacity="0.93" '
            f'stroke="{edge}" stroke-width="5"/>'
            f'<rect x="16" y="16" width="{w - 34}" height="{h - 36}" rx="18" fill="none" stroke="{inner}" '
            'stroke-width="2.5" stroke-dasharray="2 8" stroke-linecap="round"/>')


def name_plate(w, h, dark):
    fill, edge = ("#5a4e80", NIGHT_EDGE) if dark else (PINK, WHITE)
    return (f'<rect x="4" y="6" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" fill="{kit.darker(fill, 0.7)}"/>'
            f'<rect x="4" y="2" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" fill="{fill}" '
            f'stroke="{edge}" stroke-width="3"/>'
            f'<path d="{kit.heart_path(24, h / 2 - 3, 18)}" fill="{WHITE}" opacity="0.85"/>')


def event_button(w, h, words, dark):
    colour = "#5a4e80" if dark else PINK
    return kit.button(w, h, colour, words, radius=min(18, h / 2 - 4))


def choice_button(w, h):
    return (f'<rect x="6" y="10" width="{w - 10}" height="{h - 14}" rx="{(h - 14) / 2}" fill="#000000" opacity="0.15"/>'
            f'<rect x="4" y="4" width="{w - 10}" height="{h - 14}" rx="{(h - 14) / 2}" fill="{WHITE}" '
            f'stroke="{PINK}" stroke-width="5"/>'
            f'<path d="{kit.heart_path(40, h / 2 - 3, 26)}" fill="{PINK_LIGHT}"/>')


def hint_mark(w, h, kind):
    if kind == "up":
        return kit.heart(w, h, fill=PINK)
    if kind == "down":
        return kit.heart(w, h, fill="#8fa4c8", broken=True)
    return kit.heart(w, h, fill="#cfc6ca", shine=False)


def sign(w, h, glyph, colour):
    return text(w / 2, h / 2, glyph, int(h * 0.9), fill=colour, stroke=WHITE, stroke_width=3)


def meter_frame(w, h):
    r = (w - 12) / 2
    return (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}" fill="#3a2c40" fill-opacity="0.55" '
            f'stroke="{WHITE}" stroke-width="4"/>')


def meter_fill(w, h, heroine):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    r = w / 2 - 2
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{colour}"/>'
            f'<rect x="{w * 0.2}" y="8" width="{w * 0.16}" height="{h - 24}" rx="{w * 0.08}" fill="#ffffff" '
            'opacity="0.4"/>')


def meter_cover(w, h, heroine):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    ticks = "".join(f'<path d="M {w - 22} {h * t} L {w - 12} {h * t}" stroke="{WHITE}" stroke-width="3" '
                    'stroke-linecap="round"/>' for t in (0.25, 0.5, 0.75))
    return (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{(w - 12) / 2}" fill="none" '
            f'stroke="{dark}" stroke-width="5"/>{ticks}'
            f'<path d="{kit.heart_path(w / 2, h - 22, 40)}" fill="{colour}" stroke="{LINE}" stroke-width="3"/>')


def digits(w, h, glyphs, colour, stroke=WHITE):
    cell = w / len(glyphs)
    return "".join(text(cell * (i + 0.5), h / 2, g, int(h * 0.9), fill=colour, stroke=stroke, stroke_width=3)
                   for i, g in enumerate(glyphs))


def glyph_mark(w, h):
    return f'<path d="M 3 4 L {w - 3} 4 L {w / 2} {h - 3} Z" fill="{PINK}" stroke="{WHITE}" stroke-width="2.5" ' \
           'stroke-linejoin="round"/>'


def bar_stripe(w, h, colour):
    return f'<rect width="{w}" height="{h}" fill="{colour}"/>' + "".join(
        f'<path d="{kit.heart_path(x, h / 2, h * 0.5)}" fill="#ffffff" opacity="0.35"/>' for x in (w * 0.25, w * 0.75))


RULES = [
    (r"textbox_event_([12])_1\.png", lambda w, h, m, s: message_window(w, h, m.group(1) == "2")),
    (r"textbox_event_([12])_2\.png", lambda w, h, m, s: name_plate(w, h, m.group(1) == "2")),
    (r"button_event_help(2?)\.png", lambda w, h, m, s: kit.disc(min(w, h), "#5a4e80" if m.group(1) else PINK, "?")),
    (r"button_event_log(2?)\.png", lambda w, h, m, s: event_button(w, h, "ログ", bool(m.group(1)))),
    (r"button_event_stop(2?)\.png", lambda w, h, m, s: event_button(w, h, "中断", bool(m.group(1)))),
    (r"button_event_hint\.png", lambda w, h, m, s: kit.button(w, h, GOLD, "ヒント", radius=h / 2 - 4)),
    (r"button_choice\.png", lambda w, h, m, s: choice_button(w, h)),
    (r"choices_(up|down|keep)\.png", lambda w, h, m, s: hint_mark(w, h, m.group(1))),
    (r"choices_up_text_plus\.png", lambda w, h, m, s: sign(w, h, "+", PINK_DARK)),
    (r"choices_down_text_minus\.png", lambda w, h, m, s: sign(w, h, "−", "#5a74b0")),
    (r"choices_keep_text_0\.png", lambda w, h, m, s: sign(w, h, "0", "#8a7c84")),
    (r"event_badge\.png", lambda w, h, m, s: kit.badge(min(w, h))),
    (r"event_glyph\.png", lambda w, h, m, s: glyph_mark(w, h)),
    (r"bg_meter03\.png", lambda w, h, m, s: meter_frame(w, h)),
    (r"bg_meter02_(\w+)\.png", lambda w, h, m, s: meter_fill(w, h, m.group(1))),
    (r"bg_meter01_(\w+)\.png", lambda w, h, m, s: meter_cover(w, h, m.group(1))),
    (r"text_lovegauge_percent_(\w+)\.png", lambda w, h, m, s: sign(w, h, "%", kit.HEROINE_COLOURS[m.group(1)][1])),
    (r"bar_event_1\.png", lambda w, h, m, s: bar_stripe(w, h, GOLD)),
    (r"bar_event_2\.png", lambda w, h, m, s: bar_stripe(w, h, PINK)),
]

# loose glyph images: (glyphs, colour)
ATLASES = {
    "res/choices_up_text_123.png": ("123456789", PINK_DARK),
    "res/choices_down_text_123.png": ("123456789", "#5a74b0"),
    **{f"res/text_lovegauge_{name}.png": ("0123456789", colour[1]) for name, colour in kit.HEROINE_COLOURS.items()},
}
__all__ = ["RULES", "ATLASES", "INK"]
