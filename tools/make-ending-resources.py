#!/usr/bin/python3
# Writes the ending screen of the final episode and its popups: the layouts "res/ending.csb",
# "res/ClearBonusPop.csb", "res/resetScenarioPop.csb" and "res/endingReviewPop.csb", their sheet
# "res/image_plists/ending.plist" (the banners of each heroine's two endings in their three outcomes,
# the clear captions, the buttons, the review popup's two faces, the event's reselect button) and the
# ending's particle burst. Drawn with the art pipeline's kit (tools/art), so they share its look.
# Node and animation names are the ones the code looks up (tools/check-res/layout-names.txt).
# Needs rsvg-convert (librsvg2-bin) and Pillow. Run from the repository root:
# tools/make-ending-resources.py

import plistlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "art"))

import kit  # noqa: E402
import sheets  # noqa: E402
from canvas import GOLD, INK, LINE, PINK, PINK_LIGHT, SKY, WHITE, document, render, text  # noqa: E402
from layout_nodes import BLACK, DIM_OPACITY, SCREEN, button, centred, frame, node, popup, write_layouts  # noqa: E402

RES = Path("res")
SHEET = "res/image_plists/ending.plist"
PUBLIC_SHEET = "res/image_plists/public.plist"
SHEETS = (SHEET, PUBLIC_SHEET)
HEROINES = {"Duzave": "かすみ", "Misaki": "みさき", "Itsuki": "いつき", "Mayu": "まゆ"}
# The outcome suffixes of the banner frames: "" first success, "_2" failed, "_3" already owned.
OUTCOMES = {"": ("CLEAR!", GOLD), "_2": ("もう一歩…", "#9a8c94"), "_3": ("獲得済み", SKY)}
ENDINGS = {1: ("バッドエンド", "#7a6a90"), 2: ("グッドエンド", PINK)}


def picture(w, h, body):
    return render(document(w, h, body))


def banner(heroine, ending, outcome):
    words, accent = OUTCOMES[outcome]
    title, colour = ENDINGS[ending]
    w, h = 560, 150
    body = (kit.panel(w, h, fill=kit.lighter(colour, 0.75), border=LINE, radius=30)
            + text(w / 2, 52, f"{HEROINES[heroine]}の{title}", 40, fill=WHITE, stroke=LINE, stroke_width=7)
            + f'<rect x="{w / 2 - 120}" y="84" width="240" height="44" rx="22" fill="{accent}" stroke="{LINE}" '
              'stroke-width="4"/>'
            + text(w / 2, 105, words, 28, fill=WHITE, stroke=LINE, stroke_width=5))
    return picture(w, h, body)


def caption(words, colour):
    w, h = 420, 90
    return picture(w, h, text(w / 2, h / 2, words, 56, fill=colour, stroke=LINE, stroke_width=9, spacing=4))


def wide_button(words, colour, w=280, h=96):
    return picture(w, h, kit.button(w, h, colour, words, size=30))


def share_button(mark, colour):
    return picture(110, 110, kit.disc(110, colour, mark, 40))


def face(name, hair, colour):
    w, h = 220, 220
    body = (f'<circle cx="110" cy="118" r="96" fill="{kit.lighter(colour, 0.6)}" stroke="{LINE}" stroke-width="4"/>'
            f'<circle cx="110" cy="112" r="60" fill="#ffe4d4" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M50 100 Q110 20 170 100 Q150 70 110 72 Q70 70 50 100 Z" fill="{hair}" stroke="{LINE}" '
            'stroke-width="4"/>'
            f'<circle cx="88" cy="116" r="7" fill="{INK}"/><circle cx="132" cy="116" r="7" fill="{INK}"/>'
            f'<path d="M94 140 Q110 152 126 140" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            + text(110, 196, name, 24, fill=WHITE, stroke=LINE, stroke_width=5))
    return picture(w, h, body)


BACKDROP_SIZE = 64
PLATE_SIZE = (600, 210)


def backdrop():
    w, h = BACKDROP_SIZE, BACKDROP_SIZE
    return picture(w, h, f'<rect width="{w}" height="{h}" fill="#1c1426" opacity="0.72"/>')


def reselect_button():
    w, h = 220, 96
    body = (f'<rect x="0" y="8" width="{w - 6}" height="{h - 16}" rx="0" fill="{PINK}" stroke="{LINE}" '
            'stroke-width="4"/>'
            f'<rect x="{w - 60}" y="8" width="54" height="{h - 16}" rx="26" fill="{PINK}" stroke="{LINE}" '
            'stroke-width="4"/>'
            + text(w / 2 - 16, 38, "選び直し", 28, fill=WHITE, stroke=LINE, stroke_width=5)
            + text(w / 2 - 16, 70, "動画を見る▶", 20, fill=PINK_LIGHT, stroke=LINE, stroke_width=4))
    return picture(w, h, body)


def item_row():
    w, h = 420, 120
    icons = [kit.can(80, 80), kit.bottle(80, 80), kit.glasses(80, 80)]
    counts = ["×2", "×1", "×1"]
    body = kit.panel(w, h, fill=WHITE, radius=18, shadow=False)
    for i, (icon, count) in enumerate(zip(icons, counts)):
        x = 30 + i * 130
        body += f'<g transform="translate({x},14)">{icon}</g>' + text(x + 96, 84, count, 26, fill=INK)
    return picture(w, h, body)


def frames():
    drawn = {}
    for heroine in HEROINES:
        for ending in ENDINGS:
            for outcome in OUTCOMES:
                drawn[f"button_ending_{heroine}_{ending}{outcome}.png"] = banner(heroine, ending, outcome)
    drawn["text_clear.png"] = caption("CLEAR", GOLD)
    drawn["text_clear_2.png"] = caption("FAILED", "#b9aeb4")
    drawn["bg_ending_bg_2.png"] = backdrop()
    drawn["btn_ending_bonus.png"] = wide_button("クリアボーナス", GOLD, 360)
    drawn["btn_ending_restart.png"] = wide_button("はじめから", "#9a8cd6")
    drawn["btn_ending_return.png"] = wide_button("トークへ", PINK)
    drawn["btn_share_twitter.png"] = share_button("T", "#4aa3e8")
    drawn["btn_share_facebook.png"] = share_button("f", "#4a68b8")
    drawn["btn_share_line.png"] = share_button("L", "#3cc06a")
    drawn["btn_ending_yes.png"] = wide_button("はい", PINK, 200, 90)
    drawn["btn_ending_no.png"] = wide_button("いいえ", "#9a8c94", 200, 90)
    drawn["btn_ending_ok.png"] = wide_button("OK", PINK, 200, 90)
    drawn["btn_ending_reset.png"] = wide_button("リセット", "#e8435a", 200, 90)
    drawn["btn_ending_review.png"] = wide_button("レビューする", PINK, 240, 90)
    drawn["btn_ending_later.png"] = wide_button("あとで", "#9a8c94", 200, 90)
    drawn["img_bonus_items.png"] = item_row()
    drawn["image_Boss.png"] = face("部長", "#5a5050", "#8a8aa0")
    drawn["image_Lilian.png"] = face("リリアン", "#f0d070", "#e8a0c0")
    drawn["button_talk_movie_2.png"] = reselect_button()
    return drawn


# ---- layouts ---------------------------------------------------------------------------------------

def words(name, position, content="", size=26, colour=None, **keys):
    return centred("text", name, position, text=content, fontSize=size, hAlign="center", color=colour or BLACK,
                   **keys)


def ending_layout():
    # The texts stand on a dark plate at the top, the buttons along the bottom, so that they read on any
    # still and leave its middle, where her face mostly is, clear.
    plate = PLATE_SIZE[0] / BACKDROP_SIZE, PLATE_SIZE[1] / BACKDROP_SIZE
    parts = [
        node("node", "nodeParticle", [320, 1136]),
        centred("sprite", "bg_ending_bg_2", [320, 568], scale=[10, 18], visible=False,
                picture=frame("bg_ending_bg_2.png")),
        centred("sprite", "textPlate", [320, 735], scale=list(plate), picture=frame("bg_ending_bg_2.png")),
        centred("sprite", "imgEndingBanner", [320, 930], picture=frame("button_ending_Duzave_2.png")),
        centred("sprite", "imgClearText", [320, 790], picture=frame("text_clear.png")),
        words("labelTitle", [320, 722], "", 34, colour=[255, 255, 255]),
        words("labelText1", [320, 664], "", 24, colour=[255, 255, 255]),
        button("Button_1", [320, 300], "btn_ending_bonus.png"),
        button("btnRestart", [175, 190], "btn_ending_restart.png"),
        button("btnReturnToTalk", [465, 190], "btn_ending_return.png"),
        button("btnTwitter", [180, 75], "btn_share_twitter.png"),
        button("btnFacebook", [320, 75], "btn_share_facebook.png"),
        button("btnLine", [460, 75], "btn_share_line.png"),
    ]
    # The root takes every touch, so the page of the event underneath is never tapped through it.
    root = node("panel", "ending", size=SCREEN, touchEnabled=True,
                children=[node("node", "nodeEndingParent", [0, 0], children=parts)])
    pulse = [{"frame": 0, "value": 1.0}, {"frame": 20, "value": 1.08}, {"frame": 40, "value": 1.0}]
    return {"sheets": [SHEET, PUBLIC_SHEET], "root": root,
            "animations": {"clearBonusAnimation": {"start": 0, "end": 40}},
            "timeline": [{"node": "nodeEndingParent/Button_1", "property": "scale", "keys": pulse}]}


def clear_bonus_layout():
    """Two pages at the same place: the question "Node_1" and the result "Node_2", hidden at first."""
    def page(name, children, **keys):
        return centred("panel", name, [320, 568], size=[520, 600], picture=frame("popup_frame.png"),
                       children=children, **keys)
    question = page("Node_1", [
        words("Text_1", [260, 520], "", 30),
        centred("sprite", "imgItems", [260, 410], picture=frame("img_bonus_items.png")),
        node("node", "node1", [260, 230], children=[
            button("btnYes", [-110, -140], "btn_ending_yes.png"),
            button("btnNo", [110, -140], "btn_ending_no.png")])])
    result = page("Node_2", [words("label", [260, 340], "", 24), button("btnOk", [260, 90], "btn_ending_ok.png")],
                  visible=False)
    root = node("panel", "ClearBonusPop", size=SCREEN, touchEnabled=True,
                background={"color": BLACK, "opacity": DIM_OPACITY}, children=[question, result])
    return {"sheets": list(SHEETS), "root": root}


def reset_question_layout():
    return popup("resetScenarioPop", [520, 360], SHEETS, [
        words("labelQuestion", [260, 240], "シナリオをリセットして\n最初から始めますか？", 26),
        button("btnReset", [140, 80], "btn_ending_reset.png"),
        button("btnCancel", [380, 80], "btn_ending_no.png")])


def review_layout():
    return popup("endingReviewPop", [520, 560], SHEETS, [
        centred("sprite", "imgChara", [260, 400], picture=frame("image_Lilian.png")),
        words("labelReview", [260, 230], "楽しんでもらえていますか？\nよかったらレビューで\n応援してください！", 24),
        button("btnOk", [140, 80], "btn_ending_review.png"),
        button("btnNg", [380, 80], "btn_ending_later.png")])


def particle():
    return {"texture": "res/particle/touchParticle.png", "totalParticles": 120, "duration": 0.6,
            "emissionRate": 200.0, "life": 2.4, "lifeVar": 0.6, "startSize": 18.0, "startSizeVar": 10.0,
            "endSize": 6.0, "endSizeVar": 4.0, "angle": 90.0, "angleVar": 40.0, "speed": 620.0, "speedVar": 160.0,
            "gravity": [0.0, -420.0], "startColor": [1.0, 0.85, 0.4, 1.0], "endColor": [1.0, 0.5, 0.7, 0.0],
            "blendMode": "premultiplied"}


def main():
    sheets.write(RES / "image_plists" / "ending.plist", frames())
    layouts = {"ending.csb": ending_layout(), "ClearBonusPop.csb": clear_bonus_layout(),
               "resetScenarioPop.csb": reset_question_layout(), "endingReviewPop.csb": review_layout()}
    write_layouts(RES, layouts)
    (RES / "particle" / "particle_texture1_1.plist").write_bytes(plistlib.dumps(particle(), fmt=plistlib.FMT_XML))


if __name__ == "__main__":
    main()
