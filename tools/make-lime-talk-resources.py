#!/usr/bin/python3
# Writes the layouts of the LIME talk room and its popups: the room's character and message bar,
# the event cells, the writing mark and the event, hint and help popups. Their pictures are frames
# of the room's sheet "res/image_plists/limeTalkRoom.plist" and the heroines' sheets, drawn by
# tools/make-art.py. Node and animation names are the ones the code looks up.
# Run from the repository root: tools/make-lime-talk-resources.py

from pathlib import Path

from layout_nodes import RAISED, frame, node, write_layouts

RES = Path("res")
ROOM_SHEET = "res/image_plists/limeTalkRoom.plist"
WHITE = (255, 255, 255)
WINDOW = (640, 1136)
POPUP = (560, 420)


def button(name, position, picture, **keys):
    return node("button", name, position, (0.5, 0.5), normal=frame(picture), **keys)


def text(name, position, content="", size=24, colour=(0, 0, 0)):
    return node("text", name, position, (0.5, 0.5), text=content, fontSize=size, hAlign="center",
                color=list(colour))


def cover():
    return node("panel", "cover", size=list(WINDOW), touchEnabled=True,
                background={"color": [0, 0, 0], "opacity": 120})


def popup(name, children, size=POPUP):
    """A dimmed full-window popup whose "Node_1" panel holds the named widgets, raised over the whole room
    so that its cover hides and blocks every cell, badge and button beneath it."""
    panel = node("panel", "Node_1", (320, 568), (0.5, 0.5), size=list(size), picture=frame("lime_popup_frame.png"),
                 children=[node("sprite", "titleBand", (size[0] / 2, size[1] - 40), (0.5, 0.5),
                                picture=frame("lime_popup_title.png"))] + children)
    return {"sheets": [ROOM_SHEET], "root": node("node", name, size=list(WINDOW), globalZ=RAISED, children=[cover(), panel])}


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
                # The state label the code hangs here grows right and up from this point: it stays on the card.
                text("Text_1", (340, 112), "", 20),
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


def main():
    write_layouts(RES, layouts())


if __name__ == "__main__":
    main()
