"""The ending screen's own pictures: its captions, buttons, the clear bonus's item row and the
reselect button; the banners and the side characters' faces are ui_story's."""

import kit
from canvas import GOLD, INK, LINE, PINK, PINK_LIGHT, WHITE, text

# frame stem: the button's words and colour
BUTTONS = {"bonus": ("クリアボーナス", GOLD), "restart": ("はじめから", "#9a8cd6"), "return": ("トークへ", PINK),
           "yes": ("はい", PINK), "no": ("いいえ", "#9a8c94"), "ok": ("OK", PINK), "reset": ("リセット", "#e8435a"),
           "review": ("レビューする", PINK), "later": ("あとで", "#9a8c94")}
CAPTIONS = {"text_clear.png": ("CLEAR", GOLD), "text_clear_2.png": ("FAILED", "#b9aeb4")}


def caption(w, h, words, colour):
    return text(w / 2, h / 2, words, 56, fill=colour, stroke=LINE, stroke_width=9, spacing=4)


def reselect_button(w, h):
    return (f'<rect x="0" y="8" width="{w - 6}" height="{h - 16}" rx="0" fill="{PINK}" stroke="{LINE}" '
            'stroke-width="4"/>'
            f'<rect x="{w - 60}" y="8" width="54" height="{h - 16}" rx="26" fill="{PINK}" stroke="{LINE}" '
            'stroke-width="4"/>'
            + text(w / 2 - 16, 38, "選び直し", 28, fill=WHITE, stroke=LINE, stroke_width=5)
            + text(w / 2 - 16, 70, "動画を見る▶", 20, fill=PINK_LIGHT, stroke=LINE, stroke_width=4))


def item_row(w, h):
    icons = [kit.can(80, 80), kit.bottle(80, 80), kit.glasses(80, 80)]
    counts = ["×2", "×1", "×1"]
    body = kit.panel(w, h, fill=WHITE, radius=18, shadow=False)
    for i, (icon, count) in enumerate(zip(icons, counts)):
        x = 30 + i * 130
        body += f'<g transform="translate({x},14)">{icon}</g>' + text(x + 96, 84, count, 26, fill=INK)
    return body


RULES = [
    (r"btn_ending_(\w+)\.png", lambda w, h, m, s: kit.button(w, h, BUTTONS[m.group(1)][1], BUTTONS[m.group(1)][0],
                                                            size=30)),
    (r"text_clear(_2)?\.png", lambda w, h, m, s: caption(w, h, *CAPTIONS[m.group(0)])),
    (r"bg_ending_bg_2\.png", lambda w, h, m, s: f'<rect width="{w}" height="{h}" fill="#1c1426" opacity="0.72"/>'),
    (r"img_bonus_items\.png", lambda w, h, m, s: item_row(w, h)),
    (r"button_talk_movie_2\.png", lambda w, h, m, s: reselect_button(w, h)),
]
