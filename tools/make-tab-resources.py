#!/usr/bin/python3
# Makes the stand-in sprite sheets and the layouts of the items and quests tabs until the artists'
# work arrives: plain shapes with their texts drawn in the desktop's Japanese font (the drawing and
# packing helpers of make-scene-base-pictures.py), and layouts whose node names are the ones the tabs
# look up. Run from the repository root: tools/make-tab-resources.py (needs python3-pil).

import importlib.util
import json
import plistlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("scene_base_pictures", HERE / "make-scene-base-pictures.py")
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)
box, disc, pack = pictures.box, pictures.disc, pictures.pack

RES = Path("res")
SHEETS = RES / "image_plists"
WIDTH, HEIGHT = 640, 1136
PINK, DARK, WHITE, GREY = pictures.PINK, pictures.DARK, pictures.WHITE, pictures.GREY
BROWN = (123, 99, 99)
BLUE = (90, 150, 230)
GREEN = (90, 190, 120)
GOLD = (240, 190, 60)

ITEM_SHEET = "res/image_plists/item.plist"
QUEST_SHEET = "res/image_plists/quest.plist"
PUBLIC_SHEET = "res/image_plists/public.plist"
GIFT_SHEET = "res/image_plists/loginGift.plist"


# ---- pictures ---------------------------------------------------------------------------------------

def item_frames():
    return {
        "list_title.png": box((WIDTH, 40), (230, 200, 215), radius=0),
        "bar_item.png": box((600, 2), (220, 200, 210), radius=0),
        "bg_dia_num.png": box((200, 56), DARK, radius=28),
        "icon_item_diamond01.png": disc(40, BLUE, "◆", 22),
        "icon_item_drink01.png": disc(96, PINK, "E", 50),
        "icon_glass01.png": disc(96, BLUE, "H", 50),
        "icon_item_stamina01.png": disc(96, GREEN, "S", 50),
        "icon_heartup01.png": disc(96, (230, 80, 110), "♥+", 40),
        "text_drink.png": box((260, 40), WHITE, "エナジードリンコ", 26, PINK),
        "text_glass.png": box((260, 40), WHITE, "ヒントめがね", 26, BLUE),
        "text_stamina.png": box((260, 40), WHITE, "スタミナドリンコ", 26, GREEN),
        "text_heartup.png": box((260, 40), WHITE, "ハート", 26, (230, 80, 110)),
        "btn_buy.png": box((180, 72), (255, 230, 120), radius=36),
        "btn_use.png": box((200, 76), PINK, "使う", 30, radius=38),
        "btn_use_off.png": box((200, 76), GREY, radius=38),
        "btn_yes.png": box((200, 76), PINK, "はい", 30),
        "btn_no.png": box((200, 76), GREY, "いいえ", 30),
        "btn_next.png": box((200, 76), PINK, "つぎへ", 30),
        "popup_title_band.png": box((520, 70), PINK, radius=0),
    }


def quest_frames():
    return {
        "list_title.png": box((WIDTH, 40), (230, 200, 215), radius=0),
        "bar_quest.png": box((600, 2), (220, 200, 210), radius=0),
        "btn_quest_claim.png": box((200, 80), (255, 230, 120), radius=40),
        "icon_quest_clear.png": box((200, 80), (250, 120, 140), "クリア", 32, radius=40),
        "icon_quest_diamond.png": disc(50, BLUE, "◆", 26),
        "icon_quest_drink2.png": disc(50, GREEN, "S", 28),
        "icon_quest_drink.png": disc(50, PINK, "E", 28),
        "popup_title_band.png": box((520, 70), PINK, radius=0),
    }


def write_sheet(sheet, frames):
    picture, placed = pack(frames)
    path = Path(sheet)
    path.parent.mkdir(parents=True, exist_ok=True)
    picture.save(path.with_suffix(".png"))
    data = {"texture": path.with_suffix(".png").name,
            "frames": {name: {"rect": list(rect)} for name, rect in sorted(placed.items())}}
    path.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))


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
    """A full-screen dimmed panel that swallows the touches behind a popup."""
    return node("panel", name, size=(WIDTH, HEIGHT), touchEnabled=True,
                background={"color": [0, 0, 0], "opacity": 120}, children=children)


def dialog(children, size=(520, 460), position=(WIDTH / 2, 600)):
    return node("panel", "Node_1", position, (0.5, 0.5), size,
                background={"color": list(WHITE), "opacity": 255}, children=children)


def write_layout(name, root, sheets):
    document = {"sheets": sheets, "root": root}
    (RES / name).write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n")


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


def main():
    write_sheet(ITEM_SHEET, item_frames())
    write_sheet(QUEST_SHEET, quest_frames())
    item_layouts()
    quest_layouts()


if __name__ == "__main__":
    main()
