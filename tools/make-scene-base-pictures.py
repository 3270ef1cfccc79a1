#!/usr/bin/python3
# Makes the stand-in pictures of the scene base until the artists' pictures arrive: the shared sheet
# "res/image_plists/public.plist" (header, footer, help, popups, banner, rectangle ad, the heroines'
# icons and header titles) and the touch particle's dot. Plain shapes with their texts drawn in the
# desktop's Japanese font; sizes and frame names are the ones the layouts and the code use.
# Run from the repository root: tools/make-scene-base-pictures.py (needs python3-pil).

import plistlib
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

RES = Path("res")
SHEET = RES / "image_plists" / "public.plist"
PARTICLE = RES / "particle" / "touchParticle.png"
SHEET_WIDTH = 1024
FRAME_GAP = 2
HEROINES = {"Duzave": (236, 112, 150), "Misaki": (112, 164, 236), "Itsuki": (120, 196, 140), "Mayu": (238, 170, 90)}
PINK = (240, 110, 140)
DARK = (70, 60, 80)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)


def font(size):
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Noto Sans CJK JP:style=Bold"],
                           capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, size, index=int(index or 0))


def label(picture, text, size, colour):
    draw = ImageDraw.Draw(picture)
    face = font(size)
    box = draw.textbbox((0, 0), text, font=face)
    while box[2] - box[0] > picture.width - 8 and size > 8:
        size -= 1
        face = font(size)
        box = draw.textbbox((0, 0), text, font=face)
    x = (picture.width - (box[2] - box[0])) / 2 - box[0]
    y = (picture.height - (box[3] - box[1])) / 2 - box[1]
    draw.text((x, y), text, font=face, fill=colour)
    return picture


def box(size, fill, text="", text_size=28, text_colour=WHITE, radius=12, outline=None, alpha=255):
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(picture).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius, fill=fill + (alpha,),
                                              outline=outline, width=3 if outline else 0)
    return label(picture, text, text_size, text_colour) if text else picture


def disc(size, fill, text="", text_size=28, text_colour=WHITE):
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(picture).ellipse([0, 0, size - 1, size - 1], fill=fill + (255,), outline=WHITE, width=3)
    return label(picture, text, text_size, text_colour) if text else picture


def frames():
    pictures = {
        "header_bg.png": box((640, 120), PINK, radius=0),
        "btn_hint.png": disc(80, (250, 180, 60), "?", 44),
        "btn_return.png": box((110, 80), DARK, "＜", 40),
        "img_return.png": box((60, 30), DARK, "戻る", 18, radius=6),
        "title_talk.png": box((260, 60), PINK, "トーク", 40),
        "title_item.png": box((260, 60), PINK, "アイテム", 40),
        "title_quest.png": box((260, 60), PINK, "クエスト", 40),
        "title_mypage.png": box((260, 60), PINK, "マイページ", 40),
        "title_gallery.png": box((260, 60), PINK, "ギャラリー", 40),
        "footer_bg.png": box((640, 110), DARK, radius=0),
        "badge.png": disc(44, (230, 40, 40)),
        "popup_frame.png": box((560, 380), WHITE, radius=24, outline=PINK),
        "btn_ok.png": box((220, 76), PINK, "OK", 34),
        "btn_restart.png": box((220, 76), PINK, "中断する", 30),
        "btn_cancel.png": box((220, 76), GREY, "キャンセル", 30),
        "pushpop_bg.png": box((640, 120), (60, 190, 110), "LIMEが届きました", 30, radius=0),
        "help_page.png": box((560, 420), WHITE, radius=24, outline=(250, 180, 60)),
        "help_close.png": disc(80, GREY, "×", 44),
        "rectangle_frame.png": box((640, 560), (40, 40, 40), "広告", 40, radius=0),
        "banner_logo.png": box((300, 60), (250, 180, 60), "AD", 34, radius=6),
        "btn_close.png": disc(60, GREY, "×", 34),
    }
    for tab, text in (("friends", "フレンド"), ("talks", "トーク"), ("items", "アイテム"), ("quests", "クエスト"),
                      ("mypage", "マイページ")):
        pictures[f"btn_{tab}.png"] = box((128, 100), (110, 96, 130), text, 24)
        pictures[f"btn_{tab}_off.png"] = box((128, 100), PINK, text, 24)
    for name, colour in HEROINES.items():
        pictures[f"CharaIcon/icon_{name}.png"] = disc(80, colour, name[0], 40)
        pictures[f"header_title_{name}.png"] = box((260, 60), colour, name, 36)
    return pictures


def pack(pictures):
    """Shelf packing, tallest first, each picture on the first shelf with room; returns the sheet
    picture and each frame's rectangle."""
    shelves = []  # [y, height, next free x]
    placed = {}
    for name, picture in sorted(pictures.items(), key=lambda item: -item[1].height):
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


def main():
    sheet, placed = pack(frames())
    SHEET.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(SHEET.with_suffix(".png"))
    data = {"texture": SHEET.with_suffix(".png").name,
            "frames": {name: {"rect": list(rect)} for name, rect in sorted(placed.items())}}
    SHEET.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))

    PARTICLE.parent.mkdir(parents=True, exist_ok=True)
    dot = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(dot).ellipse([8, 8, 23, 23], fill=(255, 255, 255, 255))
    dot.filter(ImageFilter.GaussianBlur(3)).save(PARTICLE)


if __name__ == "__main__":
    main()
