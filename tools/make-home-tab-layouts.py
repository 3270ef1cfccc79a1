#!/usr/bin/python3
# Writes the stand-in layouts of the friends tab until the artists' layouts arrive: the heroine rows
# "res/friend_tab/friendCell_%s.csb", the heart gauge, the energy-drink and video-refill popups, the
# first-visit tutorial, the profile popup and the scenario-reset popups. Node and animation names are
# the ones the code looks up (tools/check-res/layout-names.txt); positions are ours. The pictures are
# frames of "res/image_plists/friend.plist" (tools/make-art.py) and the shared sheet.
# Run from the repository root: tools/make-home-tab-layouts.py

from pathlib import Path

from layout_nodes import BLACK, SCREEN, button, centred, frame, node, popup, write_layouts

RES = Path("res")
FRIEND_SHEET = "res/image_plists/friend.plist"
PUBLIC_SHEET = "res/image_plists/public.plist"
SHEETS = (FRIEND_SHEET, PUBLIC_SHEET)
HEROINES = ["Duzave", "Misaki", "Itsuki", "Mayu"]
HEART_ROW = 10
GAUGE_ICONS = 24
GAUGE_ICONS_PER_LINE = 12


def text(name, position, words="", size=24, **keys):
    return centred("text", name, position, text=words, fontSize=size, hAlign="center", color=BLACK, **keys)


def friend_cell(name):
    hearts = [centred("sprite", f"heart{j}", [j * 30, 0], picture=frame("icon_nopower02.png"))
              for j in range(1, HEART_ROW + 1)]
    row = button("btn", [320, 85], "friend_cell_bg.png", children=[
        # The name plate hangs on the picture, so a locked row hides both.
        centred("sprite", "character", [80, 80], picture=frame(f"friend_chara_{name}.png"), children=[
            centred("sprite", "namePlate", [255, 107], picture=frame(f"friend_name_{name}.png")),
            # The plate's lower part holds the number, its upper part says which intimacy it is: the row
            # shows the highest reached, the talk room's meter the intimacy now.
            centred("sprite", "intimacyBack", [540, 45], picture=frame("intimacy_back.png"), children=[
                centred("text", "intimacyCaption", [55, 51], text="最高親愛度", fontSize=15, hAlign="center",
                        color=[255, 255, 255])])]),
        button("profileBtn", [545, 122], "btn_profile.png"),  # inside the row picture's frame
        centred("sprite", "limeOnImage", [340, 52], visible=False, picture=frame("text_messagenow.png")),
        node("node", "limeOffImage", [160, 52], children=hearts),
        node("node", "nodeMaxIntimacy", [555, 52]),
    ])
    return {"sheets": [FRIEND_SHEET], "root": node("node", f"friendCell_{name}", size=[640, 170], children=[row])}


def heart_gauge():
    icons = []
    for k in range(GAUGE_ICONS):
        line, place = divmod(k, GAUGE_ICONS_PER_LINE)
        icons.append(centred("sprite", f"heartGaugeIcon_{k}", [130 + place * 26, 18 - line * 26],
                             picture=frame("icon_gauge_heart.png")))
    children = [centred("sprite", "gaugeBack", [290, 5], picture=frame("gauge_back.png")),
                *icons,
                text("time", [60, 5], "00:00", 26),
                button("Button_1", [490, 5], "btn_drink.png", visible=False),
                button("btnMovieWatch", [320, -100], "btn_movie_watch.png", visible=False, touchEnabled=False)]
    pulse = [{"frame": 0, "value": 1.0}, {"frame": 30, "value": 1.1}, {"frame": 60, "value": 1.0}]
    return {"sheets": [FRIEND_SHEET],
            "root": node("node", "heartGauge", size=[640, 60], children=[node("node", "Node_1", children=children)]),
            "animations": {"btnUseItemAnim": {"start": 0, "end": 60},
                           "btnWatchAdmovieIn": {"start": 70, "end": 90},
                           "btnWatchAdmovieOut": {"start": 100, "end": 110}},
            "timeline": [{"node": "Node_1/Button_1", "property": "scale", "keys": pulse},
                         {"node": "Node_1/btnMovieWatch", "property": "position",
                          "keys": [{"frame": 70, "value": [900, -100]}, {"frame": 90, "value": [320, -100]},
                                   {"frame": 100, "value": [320, -100]}, {"frame": 110, "value": [900, -100]}]}]}


def item_buy_pop():
    return popup("itemBuyPop", [520, 460], SHEETS, [
        text("Text_6", [260, 415], "", 28),
        centred("sprite", "imgIcon", [260, 310], picture=frame("icon_drink.png")),
        text("labelBuyItemName", [260, 210], "", 22),
        text("labelUseDiaNum", [260, 165], "", 22),
        button("btnYes", [140, 70], "btn_yes.png"),
        button("btnNo", [380, 70], "btn_no.png"),
    ])


def yes_no_pop():
    return popup("pop_YesNo", [520, 380], SHEETS, [
        text("label", [260, 240], "", 24),
        button("btnYes", [140, 70], "btn_yes.png"),
        button("btnNo", [380, 70], "btn_no.png"),
    ])


def admovie_animation():
    counts = [centred("sprite", f"count{n}", [260, 260], visible=False, picture=frame(f"text_count{n}.png"))
              for n in (3, 2, 1)]
    layout = popup("AdmovieAnimation", [520, 460], SHEETS, [
        text("labelTitle", [260, 400], "動画を見て体力を回復しますか？", 24),
        *counts,
        button("btnYes", [140, 70], "btn_yes.png"),
        button("btnNo", [380, 70], "btn_no.png"),
    ])
    layout["animations"] = {"animationCount": {"start": 0, "end": 180}}
    layout["timeline"] = [{"node": f"Node_1/count{n}", "property": "visible",
                           "keys": [{"frame": start, "value": True}, {"frame": start + 60, "value": False}]}
                          for n, start in ((3, 0), (2, 60), (1, 120))]
    return layout


def heart_tutorial():
    hand = centred("sprite", "hand", [150, 40], picture=frame("tutorial_hand.png"))
    bubble = centred("sprite", "bubble", [0, -40], picture=frame("tutorial_bubble.png"), opacity=0)
    return {"sheets": [FRIEND_SHEET],
            "root": node("node", "tutorial_HowToUseHeart", size=SCREEN,
                         children=[node("node", "Node_1", children=[bubble, hand])]),
            "animations": {"draw": {"start": 0, "end": 30}, "handAnimation": {"start": 40, "end": 100}},
            "timeline": [{"node": "Node_1/bubble", "property": "opacity",
                          "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]},
                         {"node": "Node_1/hand", "property": "position",
                          "keys": [{"frame": 40, "value": [150, 40]}, {"frame": 70, "value": [130, 60]},
                                   {"frame": 100, "value": [150, 40]}]}]}


def chara_pop():
    shares = [button(name, [100 + i * 100, 175], f"btn_{picture}.png")
              for i, (name, picture) in enumerate((("btnTwitter", "twitter"), ("btnFacebook", "facebook"),
                                                   ("btnLine", "line")))]
    root = node("node", "charaPop", size=SCREEN, children=[
        centred("panel", "Node_1", [320, 568], size=[580, 960], picture=frame("profile_frame.png"), children=[
            centred("sprite", "Sprite_2", [290, 690], picture=frame("Character/chara_profile_Duzave.png")),
            centred("sprite", "Sprite_3", [290, 470], picture=frame("title_Duzave.png")),
            centred("sprite", "starGood", [460, 540], visible=False, picture=frame("star_good.png")),
            centred("sprite", "starBad", [520, 540], visible=False, picture=frame("star_bad.png")),
            text("Text_1", [290, 425], "", 22),
            node("text", "Text_2", [40, 405], anchor=[0, 1], text="", fontSize=19, color=BLACK),
            *shares,
            button("btnCharaChange", [90, 850], "btn_chara_change.png"),
            button("Button_2", [470, 175], "btn_reset.png", visible=False),
            button("Button_1", [290, 70], "btn_close_profile.png"),
        ])])
    return {"sheets": [FRIEND_SHEET, PUBLIC_SHEET], "root": root}


def reset_check():
    return popup("popFriendResetCheck", [540, 420], SHEETS, [
        text("label", [270, 280], "動画を見てシナリオを\nリセットしますか？", 26),
        text("label2", [270, 190], "最初からやり直しになります", 20),
        button("btnYes", [150, 70], "btn_yes.png"),
        button("btnNo", [390, 70], "btn_no.png"),
    ])


def reset_complete():
    layout = popup("resetScenarioCompPop", [520, 320], SHEETS, [text("label1", [260, 170], "", 24)])
    layout["root"]["children"].append(node("button", "btnFake", [0, 0], anchor=[0, 0], size=SCREEN,
                                           normal={"file": "res/white.png"}, opacity=0))
    return layout


def main():
    layouts = {f"friend_tab/friendCell_{name}.csb": friend_cell(name) for name in HEROINES}
    layouts.update({
        "heartGauge.csb": heart_gauge(),
        "itemBuyPop.csb": item_buy_pop(),
        "pop_YesNo.csb": yes_no_pop(),
        "AdmovieAnimation.csb": admovie_animation(),
        "tutorial_HowToUseHeart.csb": heart_tutorial(),
        "charaPop.csb": chara_pop(),
        "popFriendResetCheck.csb": reset_check(),
        "resetScenarioCompPop.csb": reset_complete(),
    })
    write_layouts(RES, layouts)


if __name__ == "__main__":
    main()
