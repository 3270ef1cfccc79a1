#!/usr/bin/python3
# Makes the stand-in pictures and the layouts of the LIME talk room and its popups until the artists'
# work arrives: the room's shared sheet "res/image_plists/limeTalkRoom.plist" (bubbles' tails, gauge
# parts, message bar, event cells, popup buttons), one sheet per heroine
# "res/image_plists/limeTalk_<name>.plist" (background, gauge colours, event buttons), the digit
# pictures, the in-talk character pictures and the layout files the room reads. Frames and pictures
# already drawn (the heroines' stamps, the artists' work) stay as they are; only what is missing is
# made. Plain shapes with their texts in the desktop's Japanese font; names and sizes are the ones the
# code uses.
# Run from the repository root: tools/make-lime-talk-resources.py (needs python3-pil).

import plistlib
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

from layout_nodes import frame, node, write_layouts

RES = Path("res")
SHEETS = RES / "image_plists"
ROOM_SHEET = "res/image_plists/limeTalkRoom.plist"
SHEET_WIDTH = 2048
FRAME_GAP = 2
HEROINES = {"Duzave": (236, 112, 150), "Misaki": (112, 164, 236), "Itsuki": (120, 196, 140), "Mayu": (238, 170, 90)}
EPISODES = range(1, 5)
LIME_GREEN = (60, 190, 110)
PINK = (240, 110, 140)
DARK = (70, 60, 80)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)
LIGHT = (235, 235, 235)
RED = (230, 60, 60)
BLUE = (60, 140, 230)
WINDOW = (640, 1136)
POPUP = (560, 420)


# ---- pictures --------------------------------------------------------------------------------------

def font(size):
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Noto Sans CJK JP:style=Bold"],
                           capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, size, index=int(index or 0))


def label(picture, text, size, colour, at=None):
    draw = ImageDraw.Draw(picture)
    face = font(size)
    box = draw.textbbox((0, 0), text, font=face)
    while box[2] - box[0] > picture.width - 4 and size > 6:
        size -= 1
        face = font(size)
        box = draw.textbbox((0, 0), text, font=face)
    x = (picture.width - (box[2] - box[0])) / 2 - box[0]
    y = (picture.height - (box[3] - box[1])) / 2 - box[1]
    if at is not None:
        x, y = at[0] - box[0], at[1] - box[1]
    draw.text((x, y), text, font=face, fill=colour)
    return picture


def box(size, fill, text="", text_size=28, text_colour=WHITE, radius=12, outline=None, alpha=255):
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(picture).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius, fill=fill + (alpha,),
                                              outline=outline, width=3 if outline else 0)
    return label(picture, text, text_size, text_colour) if text else picture


def disc(size, fill, text="", text_size=28, outline=WHITE):
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(picture).ellipse([0, 0, size - 1, size - 1], fill=fill + (255,), outline=outline, width=3)
    return label(picture, text, text_size, WHITE) if text else picture


def tail():
    picture = Image.new("RGBA", (20, 20), (0, 0, 0, 0))
    ImageDraw.Draw(picture).polygon([(0, 0), (20, 20), (0, 14)], fill=WHITE + (255,))
    return picture


def digits(text, glyph, colour):
    picture = Image.new("RGBA", (glyph[0] * len(text), glyph[1]), (0, 0, 0, 0))
    for i, character in enumerate(text):
        cell = label(Image.new("RGBA", glyph, (0, 0, 0, 0)), character, glyph[1] - 2, colour)
        picture.paste(cell, (i * glyph[0], 0), cell)
    return picture


def room_frames():
    pictures = {
        "balloon02.png": tail(),
        "bg_meter03.png": disc(112, DARK),
        "text_6.png": digits("6", (20, 24), WHITE),
        "text_5.png": digits("5", (20, 24), WHITE),
        "button_talk_Yuenchi.png": box((520, 170), GREY),
        "bg_talk_1.png": box((640, 200), LIGHT, radius=0, alpha=160),
        "text_usestamina_1.png": box((120, 40), RED, "ドリンク1", 20),
        "text_usestamina_nasi.png": box((120, 40), GREY, "解放済み", 20),
        "bg_talk_loading.png": box((320, 64), DARK, "以前のトークを読み込む", 22),
        "button_open.png": box((48, 36), DARK, "▲", 24, radius=6),
        "button_close.png": box((48, 36), DARK, "▼", 24, radius=6),
        "choices_keep.png": box((70, 50), GREY, radius=10),
        "choices_up.png": box((70, 50), PINK, radius=10),
        "choices_down.png": box((70, 50), BLUE, radius=10),
        "choices_keep_text_0.png": digits("±0", (18, 22), WHITE),
        "choices_up_text_plus.png": digits("+", (18, 22), WHITE),
        "choices_down_text_minus.png": digits("-", (18, 22), WHITE),
        "button_talk_movie.png": box((150, 80), PINK, "やり直す", 26),
        "message_bar_bg.png": box((640, 100), LIGHT, radius=0),
        "message_bar_toggle.png": box((485, 90), WHITE, radius=0),
        "keyboard_form.png": box((360, 60), WHITE, "メッセージを選んでください", 20, GREY, outline=GREY),
        "btn_hint_glasses.png": disc(70, (250, 180, 60), "ヒント", 18),
        "btn_help_lime.png": disc(56, GREY, "?", 30),
        "img_batch.png": disc(36, RED),
        "btn_select.png": box((520, 90), WHITE, outline=LIME_GREEN),
        "writing_dot.png": disc(18, GREY, outline=GREY),
        "writing_bg.png": box((120, 56), LIGHT, radius=24),
        "episode_bar.png": box((600, 110), DARK, radius=16),
        "event_new.png": box((80, 36), RED, "NEW", 22),
        "event_lock.png": disc(90, DARK, "鍵", 40),
        "event_effect.png": disc(60, (255, 230, 90), "★", 34, outline=(255, 230, 90)),
        "lime_chara_frame.png": box((600, 260), WHITE, radius=20, outline=LIME_GREEN),
        "btn_text_send.png": box((130, 64), LIME_GREEN, "送信", 28),
        "lime_popup_frame.png": box(POPUP, WHITE, radius=24, outline=LIME_GREEN),
        "lime_popup_title.png": box((560, 70), LIME_GREEN, radius=20),
        "lime_help_plate.png": box((510, 170), DARK, radius=20),
        "btn_lime_yes.png": box((200, 72), PINK, "はい", 30),
        "btn_lime_no.png": box((200, 72), GREY, "いいえ", 30),
        "btn_lime_use.png": box((200, 72), PINK, "使う", 30),
        "btn_lime_ok.png": box((200, 72), PINK, "OK", 30),
        "btn_lime_next.png": box((200, 72), PINK, "次へ", 30),
        "btn_lime_movie.png": box((200, 72), BLUE, "動画を見る", 26),
        "btn_lime_resume.png": box((200, 72), PINK, "続きから", 28),
        "btn_lime_restart.png": box((200, 72), BLUE, "最初から", 28),
        "btn_lime_close.png": disc(60, GREY, "×", 34),
    }
    return pictures


def heroine_frames(name, colour):
    pictures = {
        f"bg_talk_{name}bg.png": box(WINDOW, tuple(min(255, c + 90) for c in colour), radius=0),
        f"bg_meter02_{name}.png": disc(96, colour, outline=colour),
        f"bg_meter01_{name}.png": Image.new("RGBA", (96, 96), (0, 0, 0, 0)),
        f"text_lovegauge_percent_{name}.png": digits("%", (20, 24), WHITE),
    }
    ImageDraw.Draw(pictures[f"bg_meter01_{name}.png"]).ellipse([0, 0, 95, 95], outline=WHITE, width=4)
    for episode in EPISODES:
        for part in (1, 2):
            pictures[f"button_{name}_event{episode}_{part}.png"] = box(
                (500, 160), colour, f"{name} エピソード{episode} 第{part}部", 30)
    for judge in ("1", "2"):
        for grade in ("1", "2"):
            ending = "ハッピー" if judge == "1" else "バッド"
            pictures[f"button_{name}_end{judge}_{grade}.png"] = box(
                (500, 160), colour, f"{name} {ending}エンド {grade}", 30)
    return pictures


def pack(pictures):
    """Shelf packing, tallest first; returns the sheet picture and each frame's rectangle."""
    shelves = []  # [y, height, next free x]
    placed = {}
    for name, picture in sorted(pictures.items(), key=lambda item: (-item[1].height, item[0])):
        shelf = next((s for s in shelves if s[2] + picture.width <= SHEET_WIDTH and picture.height <= s[1]), None)
        if shelf is None:
            top = shelves[-1][0] + shelves[-1][1] + FRAME_GAP if shelves else 0
            shelf = [top, picture.height, 0]
            shelves.append(shelf)
        placed[name] = (shelf[2], shelf[0], picture.width, picture.height)
        shelf[2] += picture.width + FRAME_GAP
    height = 1
    while height < shelves[-1][0] + shelves[-1][1]:
        height *= 2
    sheet = Image.new("RGBA", (SHEET_WIDTH, height), (0, 0, 0, 0))
    for name, (px, py, _, _) in placed.items():
        sheet.paste(pictures[name], (px, py))
    return sheet, placed


def kept_frames(plist):
    """The frames of an existing sheet, cut out of its picture: other tools and the artists fill the
    same sheets, and what they drew stays."""
    path = Path(plist)
    if not path.exists():
        return {}
    data = plistlib.loads(path.read_bytes())
    texture = Image.open(path.parent / data["texture"]).convert("RGBA")
    frames = {}
    for name, entry in data["frames"].items():
        x, y, w, h = entry["rect"]
        frames[name] = texture.crop((x, y, x + w, y + h))
    return frames


def write_sheet(plist, pictures):
    pictures = {**pictures, **kept_frames(plist)}
    sheet, placed = pack(pictures)
    path = Path(plist)
    sheet.save(path.with_suffix(".png"))
    data = {"texture": path.with_suffix(".png").name,
            "frames": {name: {"rect": list(rect)} for name, rect in sorted(placed.items())}}
    path.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))


# ---- layouts ---------------------------------------------------------------------------------------

def button(name, position, picture, **keys):
    return node("button", name, position, (0.5, 0.5), normal=frame(picture), **keys)


def text(name, position, content="", size=24, colour=(0, 0, 0)):
    return node("text", name, position, (0.5, 0.5), text=content, fontSize=size, hAlign="center",
                color=list(colour))


def cover():
    return node("panel", "cover", size=list(WINDOW), touchEnabled=True,
                background={"color": [0, 0, 0], "opacity": 120})


def popup(name, children, size=POPUP):
    """A dimmed full-window popup whose "Node_1" panel holds the named widgets."""
    panel = node("panel", "Node_1", (320, 568), (0.5, 0.5), size=list(size), picture=frame("lime_popup_frame.png"),
                 children=[node("sprite", "titleBand", (size[0] / 2, size[1] - 40), (0.5, 0.5),
                                picture=frame("lime_popup_title.png"))] + children)
    return {"sheets": [ROOM_SHEET], "root": node("node", name, size=list(WINDOW), children=[cover(), panel])}


def two_buttons(yes, no):
    return [button(yes[0], (150, 60), yes[1]), button(no[0], (410, 60), no[1])]


def title_and_text(title_name, text_name):
    return [text(title_name, (280, 380), "タイトル", 30, WHITE), text(text_name, (280, 230), "本文")]


def layouts():
    files = {}
    dots = [node("sprite", f"dot{i}", (30 + 30 * i, 28), (0.5, 0.5), picture=frame("writing_dot.png"))
            for i in range(3)]
    files["writingEffect.csb"] = {
        "sheets": [ROOM_SHEET],
        "root": node("node", "writingEffect", size=[120, 56], children=[
            node("sprite", "bg", (0, 0), (0, 0), picture=frame("writing_bg.png"))] + dots),
        "animations": {"writting2": {"start": 0, "end": 45}},
        "timeline": [{"node": f"dot{i}", "property": "opacity",
                      "keys": [{"frame": 15 * i, "value": 255}, {"frame": 15 * i + 8, "value": 60},
                               {"frame": 15 * i + 15, "value": 255}]} for i in range(3)]}
    # Closed, the choices wait below the window's edge and the panel sits 100 points up; open, the
    # choices stand between the panel and the banner's strip (the lowest 100 points). The bar itself is
    # raised 145 by the code.
    closed_y, open_y = -400, 60
    choices = []
    for k in range(3):
        choices.append(button(f"btnSelect{k + 1}", (300, 180 - 110 * k), "btn_select.png", visible=False))
        # The badge's sign and digits hang past its right edge: it stands in from the window's.
        choices.append(node("sprite", f"Sprite_{k + 1}", (555, 215 - 110 * k), (0.5, 0.5),
                            picture=frame("choices_keep.png"), visible=False))
    bar_panel = node("panel", "message_bar_1", (0, 355), (0, 0), size=[640, 100],
                     picture=frame("message_bar_bg.png"), children=[
                         node("sprite", "keyboard_form", (250, 50), (0.5, 0.5), picture=frame("keyboard_form.png")),
                         node("sprite", "Sprite_4", (460, 50), (0.5, 0.5), picture=frame("button_open.png")),
                         node("button", "Button_2", (0, 5), (0, 0), normal=frame("message_bar_toggle.png"),
                              opacity=0),
                         button("hintBtn", (530, 50), "btn_hint_glasses.png", children=[
                             node("sprite", "imgBatch", (62, 62), (0.5, 0.5), picture=frame("img_batch.png"),
                                  children=[text("labelHintItemNum", (18, 18), "0", 20, WHITE)])]),
                         button("helpBtn", (605, 50), "btn_help_lime.png")])
    files["lime_ui/MessageBar.csb"] = {
        "sheets": [ROOM_SHEET],
        # The root's height is how far the open bar reaches up: the talk list starts above it.
        "root": node("node", "MessageBar", size=[640, 520 + open_y], children=[
            node("node", "Node_1", (0, closed_y), children=[bar_panel] + choices)]),
        "animations": {"in": {"start": 0, "end": 15}, "out": {"start": 20, "end": 35}},
        "timeline": [{"node": "Node_1", "property": "position",
                      "keys": [{"frame": 0, "value": [0, closed_y]}, {"frame": 15, "value": [0, open_y]},
                               {"frame": 20, "value": [0, open_y]}, {"frame": 35, "value": [0, closed_y]}]}]}
    files["itemHintUsePop.csb"] = popup("itemHintUsePop", title_and_text("labelTitle", "label") + [
        text("labelUseHintNum", (280, 150), "所持数"),
    ] + two_buttons(("btnUse", "btn_lime_use.png"), ("btnNo", "btn_lime_no.png")))
    files["itemHintCompPop.csb"] = popup("itemHintCompPop", [
        text("labelBuyItemName", (280, 260), "使用"), text("labelHaveItemNum", (280, 180), "所持数"),
        button("btnOk", (280, 60), "btn_lime_ok.png")])
    chara_panel = node("node", "Node_1", children=[
        node("sprite", "Chara", (320, 1136), (0.5, 1.0), picture={"file": "res/character/Duzave_02.png"}),
        node("sprite", "frame", (320, 300), (0.5, 0.5), picture=frame("lime_chara_frame.png")),
        node("node", "messageText", (50, 400)),
        button("textSendBtn", (540, 210), "btn_text_send.png")])
    files["limeTalk_Chara.csb"] = {
        "sheets": [ROOM_SHEET],
        "root": node("node", "limeTalk_Chara", size=list(WINDOW), children=[chara_panel]),
        "animations": {"fadeStart": {"start": 0, "end": 20}},
        "timeline": [{"node": "Node_1", "property": "opacity",
                      "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255}]}]}
    files["EpisodeClear.csb"] = {
        "sheets": [ROOM_SHEET],
        "root": node("node", "EpisodeClear", size=[640, 120], children=[
            node("node", "Node_1", (320, 60), children=[
                node("sprite", "bar", (0, 0), (0.5, 0.5), picture=frame("episode_bar.png")),
                text("Text_1", (0, 22), "エピソード", 30, WHITE), text("Text_2", (0, -22), "題名", 26, WHITE)])]),
        "animations": {"moveIn": {"start": 0, "end": 20}},
        "timeline": [{"node": "Node_1", "property": "position",
                      "keys": [{"frame": 0, "value": [-320, 60]}, {"frame": 20, "value": [320, 60]}]}]}
    files["limeEventCell.csb"] = {
        "sheets": [ROOM_SHEET],
        "root": node("node", "limeEventCell", size=[640, 200], children=[
            node("button", "Button_1", (320, 100), (0.5, 0.5), normal=frame("button_talk_Yuenchi.png"), children=[
                text("Text_1", (420, 140), "", 20),
                node("sprite", "batch_new_2", (40, 140), (0.5, 0.5), picture=frame("event_new.png")),
                node("node", "Node_1", (460, 40)),
                node("sprite", "imgUseItemNum", (70, 30), (0.5, 0.5), picture=frame("text_usestamina_1.png")),
                node("sprite", "imgLock", (250, 80), (0.5, 0.5), picture=frame("event_lock.png"),
                     visible=False)])])}
    files["lime_newEventEffect.csb"] = {
        "sheets": [ROOM_SHEET],
        "root": node("node", "lime_newEventEffect", children=[
            node("sprite", "star", (0, 0), (0.5, 0.5), picture=frame("event_effect.png"))]),
        "animations": {"newEffect": {"start": 0, "end": 40}},
        "timeline": [{"node": "star", "property": "scale",
                      "keys": [{"frame": 0, "value": 0.8}, {"frame": 20, "value": 1.2}, {"frame": 40, "value": 0.8}]}]}
    pages = []
    for page in range(1, 4):
        go_on = ("btnNext", "btn_lime_next.png") if page == 1 else ("btnOk", "btn_lime_ok.png")
        # A page is a node at the window's centre. The code restyles its text in large white letters
        # hung from the page's origin, so a dark plate lies under it, between the title and the button.
        pages.append(node("node", f"Node_{page}", (320, 568), visible=page == 1, children=[
            node("sprite", "page", (0, 0), (0.5, 0.5), picture=frame("lime_popup_frame.png")),
            node("sprite", "titleBand", (0, HELP_TITLE_Y), (0.5, 0.5), picture=frame("lime_popup_title.png")),
            text("labelTitle", (0, HELP_TITLE_Y), HELP_TITLE, 30, WHITE),
            node("sprite", "textPlate", (0, HELP_PLATE_Y), (0.5, 0.5), picture=frame("lime_help_plate.png")),
            node("text", "Text_5", (0, 0), (0.5, 0.7), text=HELP_PAGES[page - 1], fontSize=24, hAlign="center",
                 color=[0, 0, 0]),
            button(go_on[0], (0, -150), go_on[1])]))
    files["helpEventPop.csb"] = {"sheets": [ROOM_SHEET],
                                 "root": node("node", "helpEventPop", size=list(WINDOW), children=[cover()] + pages)}
    files["reselectCheckPop.csb"] = popup("reselectCheckPop", title_and_text("labelTitle", "text") + two_buttons(
        ("btnYes", "btn_lime_movie.png"), ("btnNo", "btn_lime_no.png")))
    files["hintMovieCheckPop.csb"] = popup("hintMovieCheckPop", title_and_text("labelTitle", "text") + two_buttons(
        ("btnYes", "btn_lime_movie.png"), ("btnNo", "btn_lime_no.png")))
    files["checkEventStartPop.csb"] = popup("checkEventStartPop", [
        text("label2", (280, 380), "イベント", 30, WHITE), text("label1", (280, 230), "開始")] + two_buttons(
        ("btnYes", "btn_lime_yes.png"), ("btnNo", "btn_lime_no.png")))
    files["checkInterruptionPointPop.csb"] = popup("checkInterruptionPointPop", [
        text("label2", (280, 380), "中断", 30, WHITE),
        text("label1", (280, 230), "中断したところから再開しますか？"),
        button("btnClose", (520, 380), "btn_lime_close.png")] + two_buttons(
        ("btnYes", "btn_lime_resume.png"), ("btnNo", "btn_lime_restart.png")))
    files["itemEventUsePop.csb"] = popup("itemEventUsePop", [
        text("labelTitle", (280, 380), "イベント", 30, WHITE),
        text("textDescription", (280, 260), "スタミナドリンコを1つ使うか\n動画を見ると第2部が解放されます。"),
        text("textUseEventNum", (280, 160), "所持数"),
        button("btnClose", (520, 380), "btn_lime_close.png")] + two_buttons(
        ("btnUse", "btn_lime_use.png"), ("btnNo", "btn_lime_movie.png")))
    files["itemEventUseCompPop.csb"] = popup("itemEventUseCompPop", [
        text("labelBuyItemName", (280, 260), "使用"), text("labelHaveItemNum", (280, 180), "所持数"),
        button("btnOk", (280, 60), "btn_lime_ok.png")])
    return files


# Lines of at most 13 characters: the code shows them at 35 points on a 500-point plate.
HELP_PAGES = [
    "トークの途中で\nイベントが起きることが\nあります。",
    "イベントのボタンを\nタップすると\nストーリーが始まります。",
    "第2部はスタミナドリンコで\n解放できます。\nドリンコを3つプレゼント！",
]
HELP_TITLE = "イベント"
HELP_TITLE_Y = 170
HELP_PLATE_Y = -25


def save_missing(picture, path):
    """A stand-in picture file only where none is drawn yet."""
    if path.exists():
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    picture.save(path)


def main():
    SHEETS.mkdir(parents=True, exist_ok=True)
    write_sheet(ROOM_SHEET, room_frames())
    for name, colour in HEROINES.items():
        write_sheet(f"res/image_plists/limeTalk_{name}.plist", heroine_frames(name, colour))
        save_missing(digits("0123456789", (20, 24), WHITE), RES / f"text_lovegauge_{name}.png")
        save_missing(box((400, 560), colour, name, 60, radius=40), RES / "character" / f"{name}_02.png")
    save_missing(digits("123456789", (19, 22), WHITE), RES / "choices_up_text_123.png")
    save_missing(digits("123456789", (19, 22), WHITE), RES / "choices_down_text_123.png")
    write_layouts(RES, layouts())


if __name__ == "__main__":
    main()
