#!/usr/bin/python3
# Makes the stand-in pictures of the story event until the artists' pictures arrive: the event's own
# sheet "res/image_plists/eventScene.plist" (message window skins, page-end mark, choice buttons and hint
# marks, the intimacy gauge, the turning-point bands) and the digit atlases the event draws numbers
# with. Plain shapes with their texts drawn in the desktop's Japanese font; frame names are the ones
# the layouts and the code use. Run from the repository root: tools/make-event-pictures.py.

import plistlib
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RES = Path("res")
SHEETS = RES / "image_plists"
SHEET_WIDTH = 1024
FRAME_GAP = 2
HEROINES = {"Duzave": (236, 112, 150), "Misaki": (112, 164, 236), "Itsuki": (120, 196, 140), "Mayu": (238, 170, 90)}
PINK = (240, 110, 140)
DARK = (50, 44, 60)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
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


def triangle(size, fill):
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(picture).polygon([(0, 0), (size - 1, 0), (size / 2, size - 1)], fill=fill + (255,))
    return picture


def event_frames():
    pictures = {
        "textbox_event_1_1.png": box((600, 250), WHITE, radius=20, outline=PINK, alpha=235),
        "textbox_event_1_2.png": box((240, 56), PINK, radius=14),
        "textbox_event_2_1.png": box((600, 250), DARK, radius=20, outline=WHITE, alpha=235),
        "textbox_event_2_2.png": box((240, 56), (90, 80, 110), radius=14, outline=WHITE),
        "button_event_stop.png": box((120, 56), PINK, "中断", 26),
        "button_event_stop2.png": box((120, 56), DARK, "中断", 26, outline=WHITE),
        "button_event_help.png": disc(60, PINK, "?", 34),
        "button_event_help2.png": disc(60, DARK, "?", 34),
        "button_event_log.png": box((100, 50), PINK, "ログ", 24),
        "button_event_log2.png": box((100, 50), DARK, "ログ", 24, outline=WHITE),
        "event_glyph.png": triangle(24, PINK),
        "button_choice.png": box((520, 90), WHITE, radius=30, outline=PINK, alpha=245),
        "button_event_hint.png": box((140, 70), (250, 180, 60), "ヒント", 28),
        "event_badge.png": disc(40, (230, 40, 40)),
        "choices_keep.png": disc(56, GREY),
        "choices_up.png": disc(56, (240, 90, 120)),
        "choices_down.png": disc(56, (90, 120, 220)),
        "choices_keep_text_0.png": box((22, 24), GREY, "0", 20, radius=4),
        "choices_up_text_plus.png": box((22, 24), (240, 90, 120), "+", 22, radius=4),
        "choices_down_text_minus.png": box((22, 24), (90, 120, 220), "−", 22, radius=4),
        "bar_event_1.png": box((64, 40), (250, 200, 60), radius=0),
        "bar_event_2.png": box((64, 40), (240, 110, 140), radius=0),
        "bg_meter03.png": box((90, 200), DARK, radius=20, outline=WHITE),
        "text_6.png": box((20, 24), DARK, "6", 18, radius=2),
        "text_5.png": box((20, 24), DARK, "5", 18, radius=2),
    }
    for name, colour in HEROINES.items():
        pictures[f"bg_meter01_{name}.png"] = box((90, 200), colour, radius=20, alpha=60)
        pictures[f"bg_meter02_{name}.png"] = box((70, 180), colour, radius=14)
        pictures[f"text_lovegauge_percent_{name}.png"] = box((20, 24), colour, "%", 18, radius=2)
    return pictures


def digit_atlas(path, digits, cell, colour):
    atlas = Image.new("RGBA", (cell[0] * len(digits), cell[1]), (0, 0, 0, 0))
    for i, digit in enumerate(digits):
        atlas.paste(label(Image.new("RGBA", cell, (0, 0, 0, 0)), digit, cell[1] - 4, colour), (i * cell[0], 0))
    atlas.save(path)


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


def write_sheet(path, pictures):
    sheet, placed = pack(pictures)
    path.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(path.with_suffix(".png"))
    data = {"texture": path.with_suffix(".png").name,
            "frames": {name: {"rect": list(rect)} for name, rect in sorted(placed.items())}}
    path.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))


def main():
    write_sheet(SHEETS / "eventScene.plist", event_frames())
    for name, colour in HEROINES.items():
        digit_atlas(RES / f"text_lovegauge_{name}.png", "0123456789", (20, 24), colour)
    digit_atlas(RES / "choices_up_text_123.png", "123456789", (19, 22), (240, 90, 120))
    digit_atlas(RES / "choices_down_text_123.png", "123456789", (19, 22), (90, 120, 220))


if __name__ == "__main__":
    main()
