#!/usr/bin/python3
# Draws the login gift's amount pictures ("text_login0<N>.png" in "res/image_plists/loginGift.plist")
# as the number N itself, in place in the sheet, leaving every other frame as it is. The amounts the
# gift buttons show come from these frames, so a picture without digits hides what the gift holds.
# Run from the repository root after any script that redraws the sheet:
#   tools/make-login-amount-pictures.py (needs python3-pil)

import plistlib
import re
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

SHEET = Path("res/image_plists/loginGift.plist")
AMOUNT_FRAME = re.compile(r"text_login0(\d+)\.png")
INK = (110, 50, 40, 255)
OUTLINE = (255, 255, 255, 255)
OUTLINE_WIDTH = 2
MARGIN = 2


def font(size):
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Noto Sans CJK JP:style=Bold"],
                           capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, size, index=int(index or 0))


def fitted_font(draw, text, width, height):
    size = height
    while size > 6:
        face = font(size)
        box = draw.textbbox((0, 0), text, font=face, stroke_width=OUTLINE_WIDTH)
        if box[2] - box[0] <= width and box[3] - box[1] <= height:
            return face, box
        size -= 1
    return face, box


def main():
    sheet = plistlib.loads(SHEET.read_bytes())
    picture_path = SHEET.parent / sheet["texture"]
    picture = Image.open(picture_path).convert("RGBA")
    for name, frame in sorted(sheet["frames"].items()):
        amount = AMOUNT_FRAME.fullmatch(name)
        if not amount:
            continue
        x, y, width, height = frame["rect"]
        text = "×" + amount.group(1)
        cell = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        draw = ImageDraw.Draw(cell)
        face, box = fitted_font(draw, text, width - 2 * MARGIN, height - MARGIN)
        left = (width - (box[2] - box[0])) / 2 - box[0]
        top = (height - (box[3] - box[1])) / 2 - box[1]
        draw.text((left, top), text, font=face, fill=INK, stroke_width=OUTLINE_WIDTH, stroke_fill=OUTLINE)
        picture.paste(cell, (x, y))
    picture.save(picture_path)


if __name__ == "__main__":
    main()
