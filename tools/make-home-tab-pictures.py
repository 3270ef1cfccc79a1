#!/usr/bin/python3
# Makes the stand-in pictures of the friends and talks tabs until the artists' pictures arrive: the
# tabs' background "res/back_tab.png" (of "res/Back.csb"), the friends tab's sheet
# "res/image_plists/friend.plist" (rows, hearts, badges, the heart gauge, the refill, tutorial and
# profile popups) and the share pictures "res/SNS/Twitter_%s.jpg". Plain shapes with their texts drawn
# in the desktop's Japanese font, with the drawing and packing helpers of the scene base's script;
# sizes and frame names are the ones the layouts and the code use.
# Run from the repository root: tools/make-home-tab-pictures.py (needs python3-pil).

import importlib.util
import plistlib
from pathlib import Path

from PIL import Image, ImageDraw

_base_spec = importlib.util.spec_from_file_location("scene_base_pictures",
                                                    Path(__file__).with_name("make-scene-base-pictures.py"))
base = importlib.util.module_from_spec(_base_spec)
_base_spec.loader.exec_module(base)

RES = Path("res")
BACKGROUND = RES / "back_tab.png"
SHEET = RES / "image_plists" / "friend.plist"
SHARE_PICTURE = RES / "SNS" / "Twitter_{}.jpg"
SHARE_SIZE = (600, 315)
BACKGROUND_SIZE = (640, 1136)
BACKGROUND_TOP = (255, 240, 244)
BACKGROUND_BOTTOM = (236, 226, 250)
NAMES = {"Duzave": "ドゥザヴェ", "Misaki": "みさき", "Itsuki": "いつき", "Mayu": "まゆ"}
PINK, DARK, WHITE, GREY = base.PINK, base.DARK, base.WHITE, base.GREY
RED = (230, 60, 90)
GOLD = (240, 190, 40)
PALE = (250, 226, 232)


def background():
    picture = Image.new("RGBA", BACKGROUND_SIZE)
    draw = ImageDraw.Draw(picture)
    height = BACKGROUND_SIZE[1]
    for y in range(height):
        mix = y / (height - 1)
        colour = tuple(round(a + (b - a) * mix) for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))
        draw.line([(0, y), (BACKGROUND_SIZE[0], y)], fill=colour + (255,))
    return picture


def heart(size, fill, outline=None):
    """A heart of two discs and a triangle."""
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    r = size // 4
    line = outline or fill
    for cx in (r, size - r):
        draw.ellipse([cx - r, 1, cx + r, 1 + 2 * r], fill=fill + (255,), outline=line + (255,), width=2)
    draw.polygon([(0, r + 2), (size - 1, r + 2), (size // 2, size - 1)], fill=fill + (255,))
    return picture


def star(size, fill, text):
    picture = base.disc(size, fill)
    return base.label(picture, text, size // 3, WHITE)


def frames():
    pictures = {
        "list_title.png": Image.new("RGBA", (640, 40), PALE + (255,)),
        "friend_cell_bg.png": base.box((620, 160), WHITE, radius=18, outline=PINK),
        "btn_profile.png": base.box((130, 50), (120, 110, 200), "プロフィール", 20),
        "icon_power02.png": heart(26, RED),
        "icon_nopower02.png": heart(26, (235, 225, 230), GREY),
        "text_messagenow.png": base.box((330, 56), (60, 190, 110), "メッセージが届いています", 22),
        "text_messagenow_2.png": base.box((330, 56), (250, 150, 40), "イベント発生中！", 24),
        "text_messagenow_3.png": base.box((330, 56), (150, 120, 220), "エンディングクリア！", 24),
        "icon_gauge_heart.png": heart(22, RED),
        "intimacy_back.png": base.box((110, 64), PINK, radius=22),
        "gauge_back.png": base.box((330, 58), (255, 255, 255), radius=12, outline=PINK),
        "btn_drink.png": base.box((90, 56), (60, 160, 230), "回復", 24),
        "btn_movie_watch.png": base.box((460, 70), (250, 150, 40), "動画を見て体力を全回復！", 26),
        "icon_drink.png": base.box((100, 100), (60, 160, 230), "ドリンコ", 20, radius=20),
        "btn_yes.png": base.box((200, 72), PINK, "はい", 32),
        "btn_no.png": base.box((200, 72), GREY, "いいえ", 32),
        "text_count3.png": base.disc(120, PINK, "3", 70),
        "text_count2.png": base.disc(120, PINK, "2", 70),
        "text_count1.png": base.disc(120, PINK, "1", 70),
        "tutorial_hand.png": base.box((90, 110), (255, 220, 190), "指", 50, radius=30),
        "tutorial_bubble.png": base.box((420, 70), WHITE, "ハートをタップしてあげよう！", 24, text_colour=DARK,
                                        outline=PINK),
        "profile_frame.png": base.box((580, 960), WHITE, radius=28, outline=PINK),
        "star_good.png": star(56, GOLD, "GOOD"),
        "star_bad.png": star(56, (120, 110, 200), "BAD"),
        "btn_twitter.png": base.disc(90, (40, 160, 240), "X", 40),
        "btn_facebook.png": base.disc(90, (60, 90, 170), "f", 44),
        "btn_line.png": base.disc(90, (60, 190, 110), "L", 44),
        "btn_chara_change.png": base.box((150, 56), DARK, "表情切替", 22),
        "btn_reset.png": base.box((150, 60), RED, "リセット", 24),
        "btn_close_profile.png": base.box((240, 72), GREY, "閉じる", 30),
    }
    for name, colour in base.HEROINES.items():
        pictures[f"friend_chara_{name}.png"] = base.disc(130, colour, name[0], 64)
        pictures[f"friend_name_{name}.png"] = base.box((220, 48), colour, NAMES[name], 28)
        pictures[f"title_{name}.png"] = base.box((300, 60), colour, NAMES[name], 34)
        pictures[f"Character/chara_profile_{name}.png"] = base.box((360, 360), colour, name, 44, radius=40)
    pictures["Character/chara_profile_Duzavemad.png"] = base.box((360, 360), (120, 30, 60), "Duzave!", 44, radius=40)
    return pictures


def share_picture(name, colour):
    return base.box(SHARE_SIZE, colour, f"{NAMES[name]}とLIME中！", 48, radius=0).convert("RGB")


def main():
    background().save(BACKGROUND)

    sheet, placed = base.pack(frames())
    sheet.save(SHEET.with_suffix(".png"))
    data = {"texture": SHEET.with_suffix(".png").name,
            "frames": {name: {"rect": list(rect)} for name, rect in sorted(placed.items())}}
    SHEET.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))

    for name, colour in base.HEROINES.items():
        path = Path(str(SHARE_PICTURE).format(name))
        path.parent.mkdir(parents=True, exist_ok=True)
        share_picture(name, colour).save(path, quality=85)


if __name__ == "__main__":
    main()
