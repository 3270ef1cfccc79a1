"""Skin of the talk room and the home tabs: the chat's bubbles, bars and popups, the event cells of
each heroine's talk, the friends tab's rows, gauge and profile, the items and quests tabs' rows and
buttons, the login gift and the small texts. Frame names are those the screens use."""

import kit
import portraits
import ui_story
from canvas import GOLD, INK, LINE, MINT, PINK, PINK_DARK, PINK_LIGHT, WHITE, text

LIME = "#4cc38a"
LIME_DARK = "#2e9a66"
BLUE = "#5b8fe0"
GREY = "#b9aeb4"
EPISODE_NAMES = {1: "第1話", 2: "第2話", 3: "第3話", 4: "最終話"}


def words(w, h, content, colour=INK, ratio=0.6, stroke=WHITE):
    return text(w / 2, h / 2, content, kit.fit_size(content, w, h, ratio), fill=colour, stroke=stroke, stroke_width=4)


def plate(w, h, colour, content="", ink=WHITE):
    r = (h - 10) / 2
    body = (f'<rect x="4" y="6" width="{w - 8}" height="{h - 10}" rx="{r}" fill="{kit.darker(colour, 0.72)}"/>'
            f'<rect x="4" y="2" width="{w - 8}" height="{h - 10}" rx="{r}" fill="{colour}" stroke="{LINE}" '
            'stroke-width="3"/>')
    if content:
        body += text(w / 2, (h - 8) / 2 + 1, content, kit.fit_size(content, w - 16, h - 10, 0.58), fill=ink,
                     stroke=LINE if ink == WHITE else WHITE, stroke_width=3)
    return body


def band(w, h, colour):
    return f'<rect width="{w}" height="{h}" fill="{colour}"/>' + (
        f'<rect y="{h - min(4, h)}" width="{w}" height="{min(4, h)}" fill="{kit.darker(colour, 0.8)}"/>' if h > 6 else "")


# What the game is made with and by, as my page's credits show it: (heading, lines).
CREDITS = [
    ("物語・キャラクター", ["Mivane 開発チーム"]),
    ("絵", ["Mivane 開発チーム（SVG で一枚ずつ描き下ろし）"]),
    ("音楽・効果音", ["Mivane 開発チーム", "（音符から FluidSynth と FluidR3 GM で演奏、SoX で合成）"]),
    ("フォント", ["Noto Sans CJK JP（SIL Open Font License）"]),
    ("エンジン", ["C++20 で書いた Mivane 自前の 2D エンジン"]),
    ("ライブラリ", ["SDL2・SDL2_image・SDL2_mixer・OpenGL（Mesa）", "FreeType・Fontconfig・libcurl・cpp-httplib",
                "nlohmann/json・libplist"]),
    ("道具", ["CMake・Ninja・GCC・Clang・GoogleTest", "Google Benchmark・librsvg・Pillow・mido・vorbis-tools"]),
]


def credits(w, h):
    """My page's credits: a titled panel with who made the game and with what, and how to close it."""
    band = 64
    body = (kit.panel(w, h, fill="#fffdf9", border=LINE, radius=28)
            + f'<rect x="8" y="8" width="{w - 19}" height="{band}" rx="22" fill="{PINK}"/>'
            + text(w / 2, 8 + band / 2, "クレジット", 32, fill=WHITE, stroke=LINE, stroke_width=4)
            + text(w / 2, band + 38, "Mivane（ミヴァーン）", 24, fill=PINK_DARK))
    y = band + 72
    for heading, lines in CREDITS:
        body += text(w / 2, y, heading, 17, fill=PINK_DARK)
        y += 21
        for line in lines:
            body += text(w / 2, y, line, min(16, kit.fit_size(line, w - 40, 40, 1.0)), fill=INK, weight="normal")
            y += 20
        y += 6
    return body + text(w / 2, h - 36, "画面をタップすると閉じます", 17, fill="#a89ca2")


def card(w, h, fill=WHITE, edge=PINK_LIGHT, radius=20):
    return kit.panel(w, h, fill=fill, border=edge, radius=radius, stroke=4)


def star(w, h, fill, content):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    import math
    points = " ".join(f"{cx + (r if k % 2 == 0 else r * 0.48) * math.sin(math.pi * k / 5):.1f},"
                      f"{cy - (r if k % 2 == 0 else r * 0.48) * math.cos(math.pi * k / 5):.1f}" for k in range(10))
    return (f'<polygon points="{points}" fill="{fill}" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>'
            + text(cx, cy + r * 0.1, content, int(r * 0.42), fill=WHITE, stroke=LINE, stroke_width=2))


def hand(w, h):
    s = min(w / 90, h / 110)
    return (f'<g transform="scale({s})"><path d="M 34 6 C 44 6 46 14 46 20 L 46 52 L 64 50 C 80 50 86 60 84 74 '
            f'L 80 98 C 78 104 72 108 64 108 L 34 108 C 26 108 20 102 18 96 L 8 66 C 6 58 14 54 20 60 L 24 66 '
            f'L 24 20 C 24 12 28 6 34 6 Z" fill="#ffe8d8" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M 46 54 L 46 76 M 64 52 L 64 76" stroke="#e8c4b0" stroke-width="3"/></g>')


def bubble(w, h, content="", fill=WHITE, edge=LIME, tail="left"):
    r = min(24, (h - 8) / 2)
    body = (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r}" fill="{fill}" stroke="{edge}" '
            'stroke-width="4"/>')
    if content:
        body += text(w / 2, h / 2, content, kit.fit_size(content, w - 24, h, 0.42), fill=INK)
    return body


def balloon_tail(w, h):
    return f'<path d="M {w} 2 L 2 {h / 2} L {w} {h - 2} Z" fill="{WHITE}"/>'


def event_cell(w, h, heroine, episode, part, ending=None):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    still = {1: 1, 2: 1, 3: 2, 4: 3}[min(episode, 4)]
    art = (f'<clipPath id="ec"><rect x="6" y="6" width="{w - 12}" height="{h - 16}" rx="20"/></clipPath>'
           f'<g clip-path="url(#ec)"><rect width="{w}" height="{h}" fill="{kit.lighter(colour, 0.6)}"/>'
           f'<svg x="{w * 0.45}" y="0" width="{w * 0.55}" height="{h}" viewBox="0 200 640 {640 * h / (w * 0.55)}" '
           f'preserveAspectRatio="xMidYMin slice">{ui_story.stills.STILLS[f"{heroine}_still_{still}.jpg"]()}</svg>'
           f'<rect width="{w * 0.55}" height="{h}" fill="{WHITE}" opacity="0.85"/></g>')
    frame = (f'<rect x="6" y="12" width="{w - 12}" height="{h - 16}" rx="20" fill="{kit.darker(colour, 0.7)}"/>'
             + art.replace("<clipPath", '<clipPath', 1)
             + f'<rect x="6" y="6" width="{w - 12}" height="{h - 16}" rx="20" fill="none" stroke="{dark}" '
             'stroke-width="5"/>')
    if ending:
        title = "ハッピーエンド" if ending[0] == "1" else "バッドエンド"
        sub = ("GOOD" if ending[0] == "1" else "BAD") + " " + "♥" * int(ending[1])
    else:
        title = EPISODE_NAMES.get(episode, f"第{episode}話")
        sub = "前編" if part == "1" else "後編"
    return (frame + text(w * 0.27, h * 0.38, title, kit.fit_size(title, w * 0.44, h, 0.3), fill=dark, stroke=WHITE,
                         stroke_width=4)
            + text(w * 0.27, h * 0.7, sub, int(h * 0.2), fill=INK, stroke=WHITE, stroke_width=3))


def talk_backdrop(w, h, heroine):
    colour, dark = kit.HEROINE_COLOURS[heroine]
    import screens
    return (f'<rect width="{w}" height="{h}" fill="{kit.lighter(colour, 0.86)}"/>'
            + screens.hearts_pattern(w, h, 110, 26, 0.8, kit.lighter(colour, 0.72)))


def input_field(w, h, content):
    return (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="{WHITE}" stroke="{GREY}" '
            'stroke-width="3"/>' + text(w / 2, h / 2, content, kit.fit_size(content, w - 30, h, 0.38), fill="#a89ca2"))


def friend_row(w, h):
    return card(w, h, fill=WHITE, edge=PINK_LIGHT, radius=24) + (
        f'<path d="M {w * 0.3} {h - 22} L {w - 30} {h - 22}" stroke="{PINK_LIGHT}" stroke-width="3" '
        'stroke-dasharray="2 10" stroke-linecap="round"/>')


def dots(w, h):
    return f'<circle cx="{w / 2}" cy="{h / 2}" r="{min(w, h) / 2 - 2}" fill="#b9aeb4"/>'


SHORT = {
    # talk room
    "balloon02.png": lambda w, h: balloon_tail(w, h),
    "bg_talk_1.png": lambda w, h: f'<rect width="{w}" height="{h}" fill="{WHITE}" opacity="0.7"/>',
    "bg_talk_loading.png": lambda w, h: plate(w, h, "#8a7c84", "以前のトークを読み込む"),
    "button_open.png": lambda w, h: plate(w, h, LIME, "▲"),
    "button_close.png": lambda w, h: plate(w, h, LIME, "▼"),
    "button_talk_movie.png": lambda w, h: kit.button(w, h, BLUE, "やり直す"),
    "button_talk_Yuenchi.png": lambda w, h: card(w, h, fill="#f4eef1", edge=GREY),
    "message_bar_bg.png": lambda w, h: band(w, h, "#f6f2f4") + f'<rect width="{w}" height="3" fill="{LIME}"/>',
    "message_bar_toggle.png": lambda w, h: f'<rect width="{w}" height="{h}" fill="#ffffff" opacity="0.01"/>',
    "keyboard_form.png": lambda w, h: input_field(w, h, "メッセージを選んでください"),
    "btn_hint_glasses.png": lambda w, h: kit.disc(min(w, h), GOLD) + f'<g transform="translate({w * 0.18},{h * 0.18})">'
                                                                      f'{kit.glasses(w * 0.64, h * 0.64)}</g>',
    "btn_help_lime.png": lambda w, h: kit.disc(min(w, h), "#a89ca2", "?"),
    "img_batch.png": lambda w, h: kit.badge(min(w, h)),
    "btn_select.png": lambda w, h: bubble(w, h, edge=LIME),
    "writing_dot.png": dots,
    "writing_bg.png": lambda w, h: bubble(w, h, edge="#e4dce0"),
    "episode_bar.png": lambda w, h: plate(w, h, "#6a5a72"),
    "event_new.png": lambda w, h: plate(w, h, "#e8435a", "NEW"),
    "event_lock.png": lambda w, h: kit.disc(min(w, h), "#6a5a72") + f'<g transform="translate({w * 0.22},{h * 0.2})">'
                                                                     f'{kit.lock(w * 0.56, h * 0.56, "#d8d0d4")}</g>',
    "event_effect.png": lambda w, h: star(w, h, GOLD, ""),
    "lime_chara_frame.png": lambda w, h: card(w, h, fill=WHITE, edge=LIME, radius=24),
    "btn_text_send.png": lambda w, h: kit.button(w, h, LIME, "送信"),
    "lime_popup_frame.png": lambda w, h: kit.panel(w, h, fill="#fffdf9", border=LINE, radius=26),
    "lime_popup_title.png": lambda w, h: plate(w, h, LIME),
    "lime_help_plate.png": lambda w, h: kit.panel(w, h, fill="#6a5a72", border=LINE, radius=20, shadow=False),
    "btn_lime_yes.png": lambda w, h: kit.button(w, h, PINK, "はい"),
    "btn_lime_no.png": lambda w, h: kit.button(w, h, GREY, "いいえ"),
    "btn_lime_use.png": lambda w, h: kit.button(w, h, PINK, "使う"),
    "btn_lime_ok.png": lambda w, h: kit.button(w, h, PINK, "OK"),
    "btn_lime_next.png": lambda w, h: kit.button(w, h, PINK, "次へ"),
    "btn_lime_movie.png": lambda w, h: kit.button(w, h, BLUE, "動画を見る"),
    "btn_lime_resume.png": lambda w, h: kit.button(w, h, PINK, "続きから"),
    "btn_lime_restart.png": lambda w, h: kit.button(w, h, BLUE, "最初から"),
    "btn_lime_close.png": lambda w, h: kit.disc(min(w, h), GREY, "×"),
    "text_usestamina_1.png": lambda w, h: plate(w, h, "#b07ae8", "ドリンク1"),
    "text_usestamina_nasi.png": lambda w, h: plate(w, h, GREY, "解放済み"),
    "text_5.png": lambda w, h: text(w / 2, h / 2, "5", int(h * 0.9), fill=WHITE, stroke=LINE, stroke_width=3),
    "text_6.png": lambda w, h: text(w / 2, h / 2, "6", int(h * 0.9), fill=WHITE, stroke=LINE, stroke_width=3),
    # friends tab
    "friend_cell_bg.png": friend_row,
    "btn_profile.png": lambda w, h: kit.button(w, h, "#9a7ad8", "プロフィール"),
    "icon_power02.png": lambda w, h: kit.heart(w, h, fill=PINK),
    "icon_nopower02.png": lambda w, h: kit.heart(w, h, fill="#ece4e8", shine=False),
    "icon_gauge_heart.png": lambda w, h: kit.heart(w, h, fill=PINK),
    "text_messagenow.png": lambda w, h: plate(w, h, LIME, "メッセージが届いています"),
    "text_messagenow_2.png": lambda w, h: plate(w, h, "#f5a04a", "イベント発生中！"),
    "text_messagenow_3.png": lambda w, h: plate(w, h, "#9a7ad8", "エンディングクリア！"),
    "intimacy_back.png": lambda w, h: plate(w, h, PINK),
    "gauge_back.png": lambda w, h: card(w, h, fill=WHITE, edge=PINK, radius=14),
    "btn_drink.png": lambda w, h: kit.button(w, h, BLUE, "回復"),
    "btn_movie_watch.png": lambda w, h: kit.button(w, h, "#f5a04a", "動画を見て体力を全回復！"),
    "text_count1.png": lambda w, h: kit.disc(min(w, h), PINK, "1"),
    "text_count2.png": lambda w, h: kit.disc(min(w, h), PINK, "2"),
    "text_count3.png": lambda w, h: kit.disc(min(w, h), PINK, "3"),
    "tutorial_hand.png": hand,
    "tutorial_bubble.png": lambda w, h: bubble(w, h, "ハートをタップしてあげよう！", edge=PINK),
    "profile_frame.png": lambda w, h: kit.panel(w, h, fill="#fffdf9", border=LINE, radius=30),
    "star_good.png": lambda w, h: star(w, h, GOLD, "GOOD"),
    "star_bad.png": lambda w, h: star(w, h, "#9a7ad8", "BAD"),
    "btn_twitter.png": lambda w, h: kit.disc(min(w, h), "#3a3a44", "X"),
    "btn_facebook.png": lambda w, h: kit.disc(min(w, h), "#4a6ab8", "f"),
    "btn_line.png": lambda w, h: kit.disc(min(w, h), LIME, "L"),
    "btn_chara_change.png": lambda w, h: kit.button(w, h, "#6a5a72", "表情切替"),
    "btn_reset.png": lambda w, h: kit.button(w, h, "#e8435a", "リセット"),
    "btn_close_profile.png": lambda w, h: kit.button(w, h, GREY, "閉じる"),
    # items and quests tabs
    "bar_item.png": lambda w, h: band(w, h, "#eadde3"),
    "bar_quest.png": lambda w, h: band(w, h, "#eadde3"),
    "bg_dia_num.png": lambda w, h: plate(w, h, "#6a5a72"),
    "text_drink.png": lambda w, h: words(w, h, "エナジードリンコ", "#e05a6a"),
    "text_glass.png": lambda w, h: words(w, h, "ヒントめがね", BLUE),
    "text_stamina.png": lambda w, h: words(w, h, "スタミナドリンコ", "#9a6ac8"),
    "text_heartup.png": lambda w, h: words(w, h, "ハート", PINK_DARK),
    "btn_buy.png": lambda w, h: kit.button(w, h, GOLD),
    "btn_use.png": lambda w, h: kit.button(w, h, PINK, "使う"),
    "btn_use_off.png": lambda w, h: kit.button(w, h, GREY, "使う"),
    "btn_next.png": lambda w, h: kit.button(w, h, PINK, "つぎへ"),
    "popup_title_band.png": lambda w, h: plate(w, h, PINK),
    "btn_quest_claim.png": lambda w, h: kit.button(w, h, GOLD),
    "icon_quest_clear.png": lambda w, h: plate(w, h, "#f27a9b", "クリア"),
    # my page and the gallery
    "name_frame.png": lambda w, h: card(w, h, fill=WHITE, edge=PINK, radius=18),
    "btn_name_change.png": lambda w, h: kit.button(w, h, PINK, "変更"),
    "icon_lime_on.png": lambda w, h: kit.speech(w, h, True),
    "icon_lime_off.png": lambda w, h: kit.speech(w, h, False),
    "icon_music_00.png": lambda w, h: kit.note_icon(w, h, 0),
    "icon_music_02.png": lambda w, h: kit.note_icon(w, h, 1),
    "icon_music_03.png": lambda w, h: kit.note_icon(w, h, 2),
    "icon_music_04.png": lambda w, h: kit.note_icon(w, h, 3),
    "btn_setting.png": lambda w, h: card(w, h, fill=WHITE, edge=PINK, radius=20),
    "btn_gallery.png": lambda w, h: kit.button(w, h, PINK, "ギャラリー", radius=22),
    "btn_opening.png": lambda w, h: kit.button(w, h, PINK, "オープニング", radius=22),
    "btn_review.png": lambda w, h: kit.button(w, h, GOLD, "レビュー", radius=22),
    "btn_credit.png": lambda w, h: kit.button(w, h, "#6a5a72", "クレジット", radius=22),
    "btn_share_twitter.png": lambda w, h: kit.disc(min(w, h), "#3a3a44", "X"),
    "btn_share_facebook.png": lambda w, h: kit.disc(min(w, h), "#4a6ab8", "f"),
    "btn_share_line.png": lambda w, h: kit.disc(min(w, h), LIME, "L"),
    "text_share.png": lambda w, h: words(w, h, "シェアする", INK),
    "banner_official_tw1.png": lambda w, h: kit.button(w, h, "#5b8fe0", "公式SNSをフォロー！", radius=24),
    "banner_official_tw2.png": lambda w, h: kit.button(w, h, PINK, "最新情報をお届け！", radius=24),
    "dialog_mypage.png": credits,
    "dialog_report.png": lambda w, h: kit.panel(w, h, fill="#fffdf9", border=LINE, radius=28),
    "btn_report.png": lambda w, h: kit.button(w, h, "#6a5a72", "不具合報告"),
    "btn_review_write.png": lambda w, h: kit.button(w, h, GOLD, "レビューする"),
    "btn_mail.png": lambda w, h: kit.button(w, h, PINK, "お問い合わせ"),
    "btn_back.png": lambda w, h: kit.button(w, h, GREY, "閉じる"),
    "btn_yes_mypage.png": lambda w, h: kit.button(w, h, PINK, "はい"),
    "btn_no_mypage.png": lambda w, h: kit.button(w, h, GREY, "いいえ"),
    "bg_2.png": lambda w, h: f'<rect width="{w}" height="{h}" fill="#2a2438"/>'
                             + __import__("screens").hearts_pattern(w, h, 120, 30, 0.5, "#3a3250"),
    "btn_debug_left.png": lambda w, h: kit.button(w, h, "#6a5a72", "◀"),
    "btn_debug_right.png": lambda w, h: kit.button(w, h, "#6a5a72", "▶"),
    "btn_debug_start.png": lambda w, h: kit.button(w, h, PINK, "START"),
    "bg_debug_value.png": lambda w, h: card(w, h, fill=WHITE, edge=GREY, radius=14),
    # login gift, name entry, the pick slide
    "bg_login_gift.png": lambda w, h: card(w, h, fill="#fff6e0", edge=GOLD, radius=18),
    # Clear: the framed bar under the name field is the box the player sees.
    "background_name_ipn6p.png": lambda w, h: f'<rect width="{w}" height="{h}" fill="none"/>',
    "SlideAnimation/bg_slide.png": lambda w, h: plate(w, h, WHITE, ink=INK),
    "SlideAnimation/text_up.png": lambda w, h: words(w, h, "UP!", PINK_DARK),
    "SlideAnimation/text_down.png": lambda w, h: words(w, h, "DOWN", "#5a74b0"),
    "SlideAnimation/text_keep.png": lambda w, h: words(w, h, "KEEP", "#8a7c84"),
    "bg_loading_op.png": lambda w, h: f'<rect width="{w}" height="{h}" fill="#fff3f6"/>'
                                      + __import__("screens").hearts_pattern(w, h, 96, 26, 0.9, PINK_LIGHT),
}

RULES = [(name.replace(".", r"\.").replace("/", "/"), (lambda draw: lambda w, h, m, s: draw(w, h))(draw))
         for name, draw in SHORT.items()] + [
    # A gift's amount picture: the frame's number is how many the gift holds.
    (r"text_login0(\d+)\.png", lambda w, h, m, s: words(w, h, f"×{int(m.group(1))}", PINK_DARK, 0.8)),
    (r"button_(Duzave|Misaki|Itsuki|Mayu)_event(\d)_([12])\.png",
     lambda w, h, m, s: event_cell(w, h, m.group(1), int(m.group(2)), m.group(3))),
    (r"button_(Duzave|Misaki|Itsuki|Mayu)_end([12])_([12])\.png",
     lambda w, h, m, s: event_cell(w, h, m.group(1), 4, "1", ending=m.group(2) + m.group(3))),
    (r"bg_talk_(Duzave|Misaki|Itsuki|Mayu)bg\.png", lambda w, h, m, s: talk_backdrop(w, h, m.group(1))),
    (r"friend_chara_(Duzave|Misaki|Itsuki|Mayu)\.png", lambda w, h, m, s: portraits.icon_body(m.group(1), w, h)),
    (r"(friend_name|title)_(Duzave|Misaki|Itsuki|Mayu)\.png",
     lambda w, h, m, s: plate(w, h, kit.HEROINE_COLOURS[m.group(2)][0], __import__("ui").display_name(m.group(2)))),
]
__all__ = ["RULES", "MINT", "LIME_DARK"]
