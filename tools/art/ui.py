"""The screens' skin: a table from frame names (exact or patterns) to drawings. The build reads
every sprite sheet in res/, redraws each frame this table knows at the frame's own size, and keeps
the frames it does not know, so that the art and the stand-ins of screens still in the making can
share a sheet. Loose picture files are listed in `FILES` with their size."""

import re

import kit
import ui_ending
import ui_event
import ui_story
import ui_tabs
from canvas import CREAM, GOLD, INK, LINE, MINT, PINK, PINK_DARK, PINK_LIGHT, SKY, WHITE, text



def display_name(heroine):
    """The name the story shows for a heroine (the setting data's "name")."""
    import plistlib
    from pathlib import Path
    return plistlib.loads(Path("res/setting.plist").read_bytes()).get("name", {}).get(heroine, heroine)


TAB_LABELS = {"friends": ("フレンド", "♥"), "talks": ("トーク", "✉"), "items": ("アイテム", "✦"),
              "quests": ("クエスト", "★"), "mypage": ("マイページ", "☺")}
TITLES = {"talk": "トーク", "item": "アイテム", "quest": "クエスト", "mypage": "マイページ", "gallery": "ギャラリー"}
BUTTON_LABELS = {"btn_ok": ("OK", PINK), "btn_restart": ("中断する", PINK), "btn_cancel": ("キャンセル", "#b9aeb4"),
                 "btn_ok_name": ("決定", PINK), "btn_yes": ("はい", PINK), "btn_no": ("いいえ", "#b9aeb4")}


def tab_button(w, h, tab, current):
    words, glyph = TAB_LABELS[tab]
    colour = PINK if current else "#fff4f6"
    ink = WHITE if current else "#b08a98"
    body = (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="18" fill="{colour}" '
            f'stroke="{PINK_DARK if current else "#f0d6de"}" stroke-width="3"/>')
    body += text(w / 2, h * 0.4, glyph, int(h * 0.38), fill=ink)
    body += text(w / 2, h * 0.78, words, kit.fit_size(words, w, h, 0.2), fill=ink)
    return body


def header_bg(w, h):
    dots = "".join(f'<path d="{kit.heart_path(x, y, 26)}" fill="#ffffff" opacity="0.16"/>'
                   for x in range(20, w, 64) for y in (h * 0.3 + (x // 64 % 2) * h * 0.35,))
    return (f'<rect width="{w}" height="{h}" fill="{PINK}"/>{dots}'
            f'<rect y="{h - 10}" width="{w}" height="10" fill="{PINK_DARK}"/>'
            f'<rect y="{h - 4}" width="{w}" height="4" fill="{LINE}" opacity="0.5"/>')


def footer_bg(w, h):
    return (f'<rect width="{w}" height="{h}" fill="#fffafb"/><rect width="{w}" height="5" fill="{PINK}"/>'
            f'<rect y="5" width="{w}" height="3" fill="{PINK_LIGHT}"/>')


def title_plate(w, h, words):
    return text(w / 2, h / 2, words, kit.fit_size(words, w, h, 0.72), fill=WHITE, stroke=LINE, stroke_width=6)


def heroine_title(w, h, heroine):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    words = display_name(heroine)
    return (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{(h - 12) / 2}" fill="{WHITE}" '
            f'stroke="{dark}" stroke-width="4"/>'
            + text(w / 2, h / 2, words, kit.fit_size(words, w - 40, h, 0.6), fill=colour, stroke=WHITE,
                   stroke_width=2))


def popup_frame(w, h):
    ribbon = (f'<rect x="4" y="4" width="{w - 11}" height="{min(64, h * 0.18)}" rx="22" fill="{PINK}"/>'
              f'<rect x="4" y="{min(64, h * 0.18) - 18}" width="{w - 11}" height="22" fill="{PINK}"/>')
    return kit.panel(w, h, fill="#fffdf9", radius=26) + ribbon + kit.panel(w, h, fill="none", radius=26,
                                                                           shadow=False)


def help_page(w, h):
    return kit.panel(w, h, fill="#fffdf9", border=LINE, radius=26) + (
        f'<rect x="20" y="20" width="{w - 47}" height="{h - 52}" rx="16" fill="none" stroke="{PINK_LIGHT}" '
        'stroke-width="4" stroke-dasharray="10 8"/>')


def pushpop(w, h):
    words = "LIMEが届きました"
    return (f'<rect x="8" y="8" width="{w - 12}" height="{h - 14}" rx="24" fill="#000000" opacity="0.18"/>'
            f'<rect x="4" y="2" width="{w - 12}" height="{h - 14}" rx="24" fill="{WHITE}" stroke="{MINT}" '
            'stroke-width="5"/>'
            f'<g transform="translate(18,{(h - 12) / 2 - 32})">{kit.speech(64, 64)}</g>'
            + text(w / 2 + 30, (h - 12) / 2, words, kit.fit_size(words, w - 140, h, 0.3), fill=INK))


def rectangle_frame(w, h):
    return kit.panel(w, h, fill="#f4eef1", radius=18) + text(w / 2, h / 2, "AD", 60, fill="#cbbdc4")


def gauge(w, h, fill, track="#f3e3e8"):
    r = h / 2 - 2
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{fill}" stroke="{LINE}" '
            'stroke-width="3"/>'
            f'<rect x="{r}" y="5" width="{w - 2 * r}" height="{h * 0.22}" rx="{h * 0.11}" fill="#ffffff" '
            'opacity="0.35"/>') if fill else (
        f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{track}" stroke="{LINE}" stroke-width="3"/>')


def icon(name):
    def draw(w, h):
        return kit.ICONS[name](w, h)
    return draw


def heroine_icon(w, h, heroine):
    import portraits
    return portraits.icon_body(heroine, w, h)


RULES = [
    (r"header_bg\.png", lambda w, h, m, s: header_bg(w, h)),
    (r"footer_bg\.png", lambda w, h, m, s: footer_bg(w, h)),
    (r"btn_(friends|talks|items|quests|mypage)(_off)?\.png",
     lambda w, h, m, s: tab_button(w, h, m.group(1), bool(m.group(2)))),
    (r"title_(talk|item|quest|mypage|gallery)\.png", lambda w, h, m, s: title_plate(w, h, TITLES[m.group(1)])),
    (r"header_title_(Duzave|Misaki|Itsuki|Mayu)\.png", lambda w, h, m, s: heroine_title(w, h, m.group(1))),
    (r"CharaIcon/icon_(Duzave|Misaki|Itsuki|Mayu)\.png", lambda w, h, m, s: heroine_icon(w, h, m.group(1))),
    (r"badge\.png|batch_talk\.png|batch\.png", lambda w, h, m, s: kit.badge(min(w, h))),
    (r"(btn_ok|btn_restart|btn_cancel|btn_ok_name|btn_yes|btn_no)\.png",
     lambda w, h, m, s: kit.button(w, h, BUTTON_LABELS[m.group(1)][1], BUTTON_LABELS[m.group(1)][0])),
    (r"btn_hint\.png", lambda w, h, m, s: kit.disc(min(w, h), GOLD, "?")),
    (r"btn_close\.png|help_close\.png", lambda w, h, m, s: kit.disc(min(w, h), "#b9aeb4", "×")),
    (r"btn_return\.png", lambda w, h, m, s: kit.button(w, h, "#8a6c7c", "＜", radius=20)),
    (r"img_return\.png", lambda w, h, m, s: text(w / 2, h / 2, "戻る", int(h * 0.7), fill=WHITE, stroke=LINE,
                                              stroke_width=4)),
    (r"popup_frame\.png|bg_pop_name\.png", lambda w, h, m, s: popup_frame(w, h)),
    (r"help_page\.png", lambda w, h, m, s: help_page(w, h)),
    (r"pushpop_bg\.png", lambda w, h, m, s: pushpop(w, h)),
    (r"rectangle_frame\.png", lambda w, h, m, s: rectangle_frame(w, h)),
    (r"(icon_|icon_login_|icon_item_|icon_quest_)(diamond|drink|stamina)(01)?\.png",
     lambda w, h, m, s: kit.ICONS[m.group(2)](w, h)),
    (r"icon_login_drink2\.png|icon_quest_drink2\.png", lambda w, h, m, s: kit.ICONS["stamina"](w, h)),
    (r"icon_glass01\.png", lambda w, h, m, s: kit.glasses(w, h)),
    (r"icon_heartup01\.png", lambda w, h, m, s: kit.heart_up(w, h)),
    (r"btn_gift\.png", lambda w, h, m, s: kit.gift(w, h)),
    (r"SlideAnimation/heart\.png", lambda w, h, m, s: kit.heart(w, h)),
    (r"SlideAnimation/heart_dawn\.png", lambda w, h, m, s: kit.heart(w, h, fill="#8fa4c8", broken=True)),
    (r"bar_talk\.png", lambda w, h, m, s: f'<rect width="{w}" height="{h}" fill="#eadde3"/>'),
    (r"list_title\.png", lambda w, h, m, s: f'<rect width="{w}" height="{h}" fill="{PINK_LIGHT}"/>'
                                         f'<rect y="{h - 3}" width="{w}" height="3" fill="{PINK}"/>'),
    (r"selectBar_message\.png", lambda w, h, m, s: kit.panel(w, h, fill=WHITE, border=PINK, radius=18, shadow=False)),
    (r"gauge_loading(_op1)?\.png", lambda w, h, m, s: gauge(w, h, None)),
    (r"gauge_loading_op2\.png", lambda w, h, m, s: gauge(w, h, PINK)),
    (r"banner_logo\.png", lambda w, h, m, s: kit.button(w, h, MINT, "Mivane", radius=14)),
]


def drawing_for(name, sheet=""):
    """The drawing of a frame (in the sheet of that stem) as a function of its size, or None."""
    for pattern, draw in SHEET_RULES.get(sheet_kind(sheet), []) + ui_event.RULES + ui_story.RULES + ui_tabs.RULES + RULES:
        match = re.fullmatch(pattern, name)
        if match:
            return lambda w, h, draw=draw, match=match: draw(w, h, match, sheet)
    return None


def sheet_kind(sheet):
    return "loading_heroine" if re.fullmatch(r"loading_(Duzave|Misaki|Itsuki|Mayu)", sheet) else sheet


def heroine_of(sheet):
    return sheet.split("_", 1)[1]


def loading_tile(w, h, heroine):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    return (f'<rect width="{w}" height="{h}" fill="{kit.lighter(colour, 0.82)}"/>'
            f'<path d="{kit.heart_path(w * 0.25, h * 0.3, w * 0.22)}" fill="{WHITE}" opacity="0.6"/>'
            f'<path d="{kit.heart_path(w * 0.75, h * 0.78, w * 0.22)}" fill="{WHITE}" opacity="0.6"/>'
            f'<circle cx="{w * 0.75}" cy="{h * 0.25}" r="{w * 0.04}" fill="{colour}" opacity="0.35"/>'
            f'<circle cx="{w * 0.25}" cy="{h * 0.75}" r="{w * 0.04}" fill="{colour}" opacity="0.35"/>')


def loading_logo(w, h, heroine):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    words = "Now Loading…"
    return text(w / 2, h / 2, words, kit.fit_size(words, w, h, 0.55), fill=colour, stroke=WHITE, stroke_width=6)


SHEET_RULES = {
    "ending": ui_ending.RULES,
    "loading_heroine": [
        (r"bg_loading\.png", lambda w, h, m, s: loading_tile(w, h, heroine_of(s))),
        (r"logo_loading\.png", lambda w, h, m, s: loading_logo(w, h, heroine_of(s))),
        (r"icon_loading\.png", lambda w, h, m, s: portrait_icon(w, h, heroine_of(s), {"eye": "smile1",
                                                                                      "mouth": "smile"})),
        (r"gauge_loading\.png", lambda w, h, m, s: gauge(w, h, kit.HEROINE_COLOURS[heroine_of(s)][0])),
    ],
}


def portrait_icon(w, h, heroine, expression):
    import portraits
    return portraits.icon_body(heroine, w, h, expression)
