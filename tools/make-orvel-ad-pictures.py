#!/usr/bin/python3
# Makes the stand-in pictures of the talks list's cross-promotion row until the artists' pictures
# arrive: the icons under "res/orvel_ad/" that the shipped setting data names, and the row separator
# "bar_talk.png" in the talks list's sheet "res/image_plists/limeTalk.plist" (the talks tab's own frames
# join that sheet with its work). Plain shapes with their texts in the desktop's Japanese font.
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

    SHEET.parent.mkdir(parents=True, exist_ok=True)
    Image.new("RGBA", SEPARATOR_SIZE, SEPARATOR_COLOUR).save(SHEET.with_suffix(".png"))
    data = {"texture": SHEET.with_suffix(".png").name,
            "frames": {"bar_talk.png": {"rect": [0, 0, SEPARATOR_SIZE[0], SEPARATOR_SIZE[1]]}}}
    SHEET.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))


if __name__ == "__main__":
    main()
