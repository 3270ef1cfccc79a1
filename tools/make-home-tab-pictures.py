#!/usr/bin/python3
# Makes the stand-in pictures of the friends and talks tabs until the artists' pictures arrive: the
# tabs' background "res/back_tab.png" (of "res/Back.csb") and the friends tab's sheet
# "res/image_plists/friend.plist" (rows, hearts, badges, the heart gauge, the refill and profile
# popups). Plain shapes with their texts drawn in the desktop's Japanese font; sizes and frame names
# are the ones the layouts and the code use.
# Run from the repository root: tools/make-home-tab-pictures.py (needs python3-pil).

import plistlib
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RES = Path("res")
BACKGROUND = RES / "back_tab.png"
BACKGROUND_SIZE = (640, 1136)
BACKGROUND_TOP = (255, 240, 244)
BACKGROUND_BOTTOM = (236, 226, 250)


def background():
    picture = Image.new("RGBA", BACKGROUND_SIZE)
    draw = ImageDraw.Draw(picture)
    height = BACKGROUND_SIZE[1]
    for y in range(height):
        mix = y / (height - 1)
        colour = tuple(round(a + (b - a) * mix) for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))
        draw.line([(0, y), (BACKGROUND_SIZE[0], y)], fill=colour + (255,))
    return picture


def main():
    background().save(BACKGROUND)


if __name__ == "__main__":
    main()
