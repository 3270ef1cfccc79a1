#!/usr/bin/python3
# Writes the layouts of the items, quests and my-page tabs, the gallery and the developer scenes,
# whose node names are the ones the scenes look up, and the privacy page. Their pictures are frames
# of the tabs' sheets, drawn by tools/make-art.py. Run from the repository root:
# tools/make-tab-resources.py

import json
from pathlib import Path

from layout_nodes import RAISED

RES = Path("res")
WIDTH, HEIGHT = 640, 1136
DARK = (70, 60, 80)
WHITE = (255, 255, 255)
BROWN = (123, 99, 99)

ITEM_SHEET = "res/image_plists/item.plist"
MYPAGE_SHEET = "res/image_plists/mypage.plist"
GALLERY_SHEET = "res/image_plists/gallery.plist"
NAME_SHEET = "res/image_plists/nameChangePop.plist"
QUEST_SHEET = "res/image_plists/quest.plist"
PUBLIC_SHEET = "res/image_plists/public.plist"
GIFT_SHEET = "res/image_plists/loginGift.plist"


# ---- layout nodes -----------------------------------------------------------------------------------

def node(kind, name, position=None, anchor=None, size=None, children=None, **keys):
    out = {"type": kind, "name": name}
    if position is not None:
        out["position"] = list(position)
    if anchor is not None:
        out["anchor"] = list(anchor)
    if size is not None:
        out["size"] = list(size)
    out.update(keys)
    if children:
        out["children"] = children
    return out


def frame(name):
    return {"frame": name}


def sprite(name, position, picture, anchor=(0.5, 0.5), **keys):
    return node("sprite", name, position, anchor, picture=frame(picture), **keys)


def text(name, position, words="", size=24, colour=(0, 0, 0), anchor=(0.5, 0.5), **keys):
    return node("text", name, position, anchor, text=words, fontSize=size, color=list(colour), **keys)


def button(name, position, normal, pressed=None, disabled=None, children=None, **keys):
    pictures_of = {"normal": frame(normal)}
    if pressed:
        pictures_of["pressed"] = frame(pressed)
    if disabled:
        pictures_of["disabled"] = frame(disabled)
    return node("button", name, position, (0.5, 0.5), children=children, **pictures_of, **keys)


def cover(name, children):
    """A full-screen dimmed panel that swallows the touches behind a popup, raised over its whole scene
    so that it hides everything beneath it too."""
    return node("panel", name, size=(WIDTH, HEIGHT), touchEnabled=True,
                background={"color": [0, 0, 0], "opacity": 120}, globalZ=RAISED, children=children)


def dialog(children, size=(520, 460), position=(WIDTH / 2, 600)):
    return node("panel", "Node_1", position, (0.5, 0.5), size,
                background={"color": list(WHITE), "opacity": 255}, children=children)


def write_layout(name, root, sheets, animations=None, timeline=None, shared=False):
    """A shared layout (one another scene uses as well) is left alone when it exists."""
    path = RES / name
    if shared and path.exists():
        return
    document = {"sheets": sheets, "root": root}
    if animations:
        document["animations"] = animations
        document["timeline"] = timeline
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n")


# ---- items tab --------------------------------------------------------------------------------------

def item_layouts():
    write_layout("itemNumCell.csb", node("node", "itemNumCell", size=(200, 56), children=[
        sprite("bg", (100, 28), "bg_dia_num.png"),
        sprite("imgDia", (30, 28), "icon_item_diamond01.png"),
        text("labelDiaNum", (120, 28), "0", 28, WHITE),
    ]), [ITEM_SHEET])
    write_layout("itemCell_Small.csb", node("node", "itemCell_Small", size=(WIDTH, 120), children=[
        sprite("imgIcon", (70, 60), "icon_item_drink01.png"),
        text("Text", (140, 60), "", 22, anchor=(0, 0.5)),
        button("btnBuy", (540, 60), "btn_buy.png", children=[
            sprite("imgDia", (40, 36), "icon_item_diamond01.png"),
            text("Text", (100, 43), "0", 28, BROWN),
        ]),
        sprite("bar_talk_1", (WIDTH / 2, 1), "bar_item.png"),
    ]), [ITEM_SHEET])
    descriptions = [node("node", name, (170, 120), children=[text("Text_1", (0, 0), "", 22, anchor=(0, 1))])
                    for name in ("nodeEnergyString", "nodeHint", "nodeEventDrink", "nodeHeartUp")]
    write_layout("itemCell_Big.csb", node("node", "itemCell_Big", size=(WIDTH, 200), children=[
        sprite("imgIcon", (80, 110), "icon_item_drink01.png"),
        sprite("imgItemName", (300, 160), "text_drink.png"),
        *descriptions,
        text("labelItemNum", (300, 30), "", 22, BROWN),
        button("btnUse", (530, 100), "btn_use.png", disabled="btn_use_off.png"),
        sprite("bar_talk_1", (WIDTH / 2, 1), "bar_item.png"),
    ]), [ITEM_SHEET])
    pages = [
        "アイテムタブへようこそ！\nダイヤでアイテムを\n買うことができます",
        "エナジードリンコを使うと\nハートが全回復します",
        "はじめての記念に\nアイテムをプレゼント！",
    ]
    page_nodes = []
    for number, words in enumerate(pages, start=1):
        last = number == len(pages)
        page_nodes.append(node("panel", f"Node_{number}", (WIDTH / 2, 600), (0.5, 0.5), (560, 420),
                               picture=frame("help_page.png"), children=[
                                   text("Text_5", (280, 250), words, 30, DARK),
                                   button("btnOk" if last else "btnNext", (280, 70),
                                          "btn_ok.png" if last else "btn_next.png"),
                               ]))
    write_layout("helpItemPop.csb", cover("helpItemPop", page_nodes), [PUBLIC_SHEET, ITEM_SHEET])


# ---- quests tab -------------------------------------------------------------------------------------

def quest_layouts():
    write_layout("QuestCell.csb", node("node", "QuestCell", size=(WIDTH, 110), children=[
        text("Text_1", (30, 55), "", 22, anchor=(0, 0.5)),
        button("Button_1", (530, 55), "btn_quest_claim.png", children=[
            sprite("Sprite_1", (45, 40), "icon_quest_diamond.png", visible=False),
        ]),
        sprite("bar_talk_1", (WIDTH / 2, 1), "bar_quest.png"),
    ]), [QUEST_SHEET])
    write_layout("questClearPop.csb", cover("questClearPop", [dialog([
        sprite("titleBand", (260, 425), "popup_title_band.png", children=[node("node", "labelTitle", (260, 35))]),
        sprite("imgIcon", (260, 320), "icon_diamond.png"),
        text("label1", (260, 220)),
        text("label2", (260, 165)),
        button("btnOk", (260, 70), "btn_ok.png"),
    ])]), [PUBLIC_SHEET, GIFT_SHEET, QUEST_SHEET])


# ---- my page --------------------------------------------------------------------------------------

def setting_button(name, position, caption, icon):
    return button(name, position, "btn_setting.png", children=[
        sprite("icon", (90, 82), icon),
        text("caption", (90, 24), caption, 22, DARK),
    ])


def mypage_layouts():
    panel_height = 880
    children = [
        sprite("nameFrame", (WIDTH / 2, 820), "name_frame.png"),
        text("Text_1", (40, 820), "", 30, anchor=(0, 0.5)),
        button("nameChangeButton_2", (530, 820), "btn_name_change.png"),
        setting_button("btnLimeNotice", (110, 690), "LIME通知", "icon_lime_on.png"),
        setting_button("btnBgm", (320, 690), "BGM", "icon_music_04.png"),
        setting_button("btnSe", (530, 690), "効果音", "icon_music_04.png"),
        button("btnGallery", (170, 550), "btn_gallery.png"),
        button("btnEnding", (470, 550), "btn_opening.png"),
        sprite("textShare", (WIDTH / 2, 475), "text_share.png"),
        button("shareBtn_twitter", (170, 400), "btn_share_twitter.png"),
        button("shareBtn_facebook", (320, 400), "btn_share_facebook.png"),
        button("shareBtn_line", (470, 400), "btn_share_line.png"),
        button("btnReview", (170, 280), "btn_review.png"),
        button("btnCredit", (470, 280), "btn_credit.png"),
        sprite("imgBannerBack", (WIDTH / 2, 150), "banner_official_tw2.png"),
        button("twitterBannerBtn", (WIDTH / 2, 150), "banner_official_tw1.png", "banner_official_tw1.png",
               "banner_official_tw1.png"),
    ]
    root = node("node", "MyPage", size=(WIDTH, HEIGHT), children=[
        node("sprite", "bg", anchor=(0, 0), picture={"file": "res/back_tab.png"}),
        node("node", "Node_1", (0, HEIGHT - 120), (0, 1), (WIDTH, panel_height), children=children)])
    # Played on the banner button itself: it stays, fades out while the picture behind changes, and
    # fades in again.
    animations = {"bannerAnimation1": {"start": 0, "end": 150}, "bannerAnimation2": {"start": 151, "end": 180}}
    timeline = [{"node": "", "property": "opacity", "keys": [
        {"frame": 0, "value": 255}, {"frame": 130, "value": 255}, {"frame": 150, "value": 0},
        {"frame": 151, "value": 0}, {"frame": 180, "value": 255}]}]
    write_layout("MyPage.csb", root, [MYPAGE_SHEET], animations, timeline)

    write_layout("NameChangePop.csb", node("node", "NameChangePop", size=(WIDTH, HEIGHT), children=[
        sprite("bgPop", (WIDTH / 2, 600), "bg_pop_name.png"),
        text("Text_1", (WIDTH / 2, 774), "", 30, WHITE),  # the middle of the popup's title ribbon
        sprite("selectBar_message_1", (WIDTH / 2, 610), "selectBar_message.png"),
        node("node", "nodeNameBox", (50, 610)),
        button("btnSet", (WIDTH / 2, 445), "btn_ok_name.png"),
    ]), [NAME_SHEET])

    write_layout("checkEventStartPop.csb", cover("checkEventStartPop", [dialog([
        sprite("titleBand", (260, 425), "popup_title_band.png"),
        text("label2", (260, 425), "", 30, WHITE),
        text("label1", (260, 250)),
        button("btnYes", (385, 70), "btn_yes_mypage.png"),
        button("btnNo", (135, 70), "btn_no_mypage.png"),
    ])]), [MYPAGE_SHEET], shared=True)

    write_layout("mypageReviewPop.csb", cover("mypageReviewPop", [dialog([
        text("label", (260, 520), "", 22),
        button("btnReview", (260, 230), "btn_review_write.png"),
        button("btnReport", (260, 140), "btn_report.png"),
        button("btnClose", (260, 50), "btn_back.png"),
    ], size=(520, 600))]), [MYPAGE_SHEET])

    write_layout("mypageReportPop.csb", cover("mypageReportPop", [dialog([
        sprite("list_dialog03_11", (260, 380), "dialog_report.png"),
        button("btnYes", (385, 60), "btn_mail.png"),
        button("btnNo", (135, 60), "btn_back.png"),
    ], size=(560, 660))]), [MYPAGE_SHEET])


def write_privacy_page():
    page = RES / "webview" / "privacy_android.html"
    page.parent.mkdir(parents=True, exist_ok=True)
    page.write_text("""<!DOCTYPE html>
<html lang="ja">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>プライバシーポリシー</title></head>
<body>
<h1>プライバシーポリシー</h1>
<p>このゲームは、遊んだ記録を端末の中にだけ保存します。</p>
<p>広告の配信のために、広告会社が端末の広告識別子を使うことがあります。</p>
<p>お問い合わせの際にお送りいただいた内容は、お返事のためにだけ使います。</p>
</body>
</html>
""")


# ---- gallery and developer scenes -------------------------------------------------------------------

def debug_layout():
    rows = [("Chara", "txtChara", "Duzave"), ("EpisodeNum", "txtStoryNum", "1"), ("PartNum", "txtPartNum", "前半"),
            ("LoveNum", "txtLoveNum", "親愛度0%"), ("Judge", "txtJudge", "フった")]
    children = []
    for index, (buttons, label, words) in enumerate(rows):
        y = 880 - index * 120
        children += [
            sprite(f"bg{buttons}", (WIDTH / 2, y), "bg_debug_value.png"),
            text(label, (WIDTH / 2, y), words, 30),
            button(f"btn{buttons}Left", (90, y), "btn_debug_left.png"),
            button(f"btn{buttons}Right", (WIDTH - 90, y), "btn_debug_right.png"),
        ]
    children.append(button("btnStart", (WIDTH / 2, 220), "btn_debug_start.png"))
    write_layout("debugScenario.csb", node("node", "debugScenario", size=(WIDTH, HEIGHT), children=children),
                 [GALLERY_SHEET])


def main():
    item_layouts()
    quest_layouts()
    mypage_layouts()
    debug_layout()
    write_privacy_page()


if __name__ == "__main__":
    main()
