#!/usr/bin/python3
# Makes the stand-in pictures of the talks list until the artists' pictures arrive: the cross-promotion
# icons under "res/orvel_ad/" that the shipped setting data names, and the talks list's sheet
# "res/image_plists/limeTalk.plist" (the row separator "bar_talk.png", the list's title row and the
# unread badge). Plain shapes with their texts in the desktop's Japanese font.
# Run from the repository root: tools/make-orvel-ad-pictures.py (needs python3-pil).

import plistlib
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RES = Path("res")
ICONS = RES / "orvel_ad"
SHEET = RES / "image_plists" / "limeTalk.plist"
ICON_SIZE = 104
SEPARATOR_SIZE = (504, 2)
SEPARATOR_COLOUR = (210, 210, 210, 255)
TITLE_SIZE = (640, 40)
TITLE_COLOUR = (250, 226, 232)
BADGE_SIZE = 48
BADGE_COLOUR = (230, 40, 40)
FRAME_GAP = 2
WHITE = (255, 255, 255)
# Icon file (as the setting data names it), colour, text.
ICON_PICTURES = {
    "icon_mivane.png": ((240, 110, 140), "M"),
    "icon_twitter.png": ((40, 160, 240), "公式"),
}


def font(size):
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Noto Sans CJK JP:style=Bold"],
                           capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, size, index=int(index or 0))


def icon(fill, text):
    picture = Image.new("RGBA", (ICON_SIZE, ICON_SIZE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle([0, 0, ICON_SIZE - 1, ICON_SIZE - 1], 22, fill=fill + (255,))
    face = font(44 if len(text) == 1 else 32)
    box = draw.textbbox((0, 0), text, font=face)
    x = (ICON_SIZE - (box[2] - box[0])) / 2 - box[0]
    y = (ICON_SIZE - (box[3] - box[1])) / 2 - box[1]
    draw.text((x, y), text, font=face, fill=WHITE)
    return picture


def main():
    ICONS.mkdir(parents=True, exist_ok=True)
    for name, (fill, text) in ICON_PICTURES.items():
        icon(fill, text).save(ICONS / name)

    badge = Image.new("RGBA", (BADGE_SIZE, BADGE_SIZE), (0, 0, 0, 0))
    ImageDraw.Draw(badge).ellipse([0, 0, BADGE_SIZE - 1, BADGE_SIZE - 1], fill=BADGE_COLOUR + (255,))
    pictures = {"bar_talk.png": Image.new("RGBA", SEPARATOR_SIZE, SEPARATOR_COLOUR),
                "list_title.png": Image.new("RGBA", TITLE_SIZE, TITLE_COLOUR + (255,)),
                "batch_talk.png": badge}
    # One column, each picture below the one before.
    width = max(picture.width for picture in pictures.values())
    height = sum(picture.height + FRAME_GAP for picture in pictures.values())
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = {}
    top = 0
    for name, picture in pictures.items():
        sheet.paste(picture, (0, top))
        frames[name] = {"rect": [0, top, picture.width, picture.height]}
        top += picture.height + FRAME_GAP
    SHEET.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(SHEET.with_suffix(".png"))
    data = {"texture": SHEET.with_suffix(".png").name, "frames": frames}
    SHEET.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))


if __name__ == "__main__":
    main()
