#!/usr/bin/python3
# Writes the ending screen of the final episode and its popups: the layouts "res/ending.csb",
# "res/ClearBonusPop.csb", "res/resetScenarioPop.csb" and "res/endingReviewPop.csb", and the
# ending's particle burst. Their pictures are frames of "res/image_plists/ending.plist" and the
# shared sheet, drawn by tools/make-art.py. Node and animation names are the ones the code looks up
# (tools/check-res/layout-names.txt). Run from the repository root: tools/make-ending-resources.py

import plistlib
from pathlib import Path

from layout_nodes import BLACK, DIM_OPACITY, RAISED, SCREEN, button, centred, frame, node, popup, write_layouts

RES = Path("res")
SHEET = "res/image_plists/ending.plist"
PUBLIC_SHEET = "res/image_plists/public.plist"
SHEETS = (SHEET, PUBLIC_SHEET)

# The backdrop frame's side (tools/art/frames.py), which the ending's plate scales to its size.
BACKDROP_SIZE = 64
PLATE_SIZE = (600, 210)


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
                background={"color": BLACK, "opacity": DIM_OPACITY}, globalZ=RAISED, children=[question, result])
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
    layouts = {"ending.csb": ending_layout(), "ClearBonusPop.csb": clear_bonus_layout(),
               "resetScenarioPop.csb": reset_question_layout(), "endingReviewPop.csb": review_layout()}
    write_layouts(RES, layouts)
    (RES / "particle" / "particle_texture1_1.plist").write_bytes(plistlib.dumps(particle(), fmt=plistlib.FMT_XML))


if __name__ == "__main__":
    main()
