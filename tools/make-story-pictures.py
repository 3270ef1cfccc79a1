#!/usr/bin/python3
# Makes the stand-in pictures that the shipped talks name, until the artists' pictures arrive: the
# photos a heroine sends ("res/limePhoto/<Name>_<photo>.jpg"), her stamps (frames "stamp_<Name>_<id>.png"
# of her talk room's sheet "res/image_plists/limeTalk_<Name>.plist") and the picture of her in-chat
# scenes ("res/character/<Name>_02.png"). Only what is missing is made: drawn pictures and the sheet's
# other frames stay as they are. It reads the
# generated res/setting.plist, so run tools/make-story-data.py first. Plain shapes with their texts in
# the desktop's Japanese font. Run from the repository root: tools/make-story-pictures.py (needs
# python3-pil).

import plistlib
import re
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

RES = Path("res")
SHEETS = RES / "image_plists"
HEROINES = {"Duzave": (236, 112, 150), "Misaki": (112, 164, 236), "Itsuki": (120, 196, 140), "Mayu": (238, 170, 90)}
STAMP = re.compile(r"^stamp_(?P<name>[A-Za-z]+)_(?P<id>\w+)\.png$")
PHOTO = re.compile(r"^limePhoto/(?P<name>[A-Za-z]+)_(?P<id>\w+)\.jpg$")
STAMP_SIZE = (200, 200)
PHOTO_SIZE = (400, 300)
FIGURE_SIZE = (480, 640)
SHEET_WIDTH = 1024
FRAME_GAP = 2
WHITE = (255, 255, 255)
# What a stand-in stamp says, by its id; any other id shows the id itself.
STAMP_WORDS = {"ok": "OK!", "thanks": "ありがと", "sorry": "ごめん", "laugh": "笑", "cry": "えーん", "love": "♡",
               "angry": "むっ", "sleep": "zzz", "wow": "!?", "cheers": "乾杯", "bye": "またね", "run": "ダッ",
               "yo": "ちわっす", "bow": "ぺこり", "rain": "あめ", "sigh": "はぁ…"}
JPEG_QUALITY = 85


def font(size):
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Noto Sans CJK JP:style=Bold"],
                           capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, size, index=int(index or 0))


def centred_text(picture, text, size, colour):
    draw = ImageDraw.Draw(picture)
    face = font(size)
    while draw.textbbox((0, 0), text, font=face)[2] > picture.width - 16 and size > 10:
        size -= 2
        face = font(size)
    box = draw.textbbox((0, 0), text, font=face)
    draw.text(((picture.width - box[2] - box[0]) / 2, (picture.height - box[3] - box[1]) / 2), text, font=face,
              fill=colour)
    return picture


def stamp(name, stamp_id):
    picture = Image.new("RGBA", STAMP_SIZE, (0, 0, 0, 0))
    ImageDraw.Draw(picture).rounded_rectangle([4, 4, STAMP_SIZE[0] - 5, STAMP_SIZE[1] - 5], 40,
                                              fill=HEROINES[name] + (255,), outline=WHITE, width=6)
    return centred_text(picture, STAMP_WORDS.get(stamp_id, stamp_id), 64, WHITE)


def photo(name, photo_id):
    picture = Image.new("RGB", PHOTO_SIZE, tuple(channel // 2 + 100 for channel in HEROINES[name]))
    ImageDraw.Draw(picture).rectangle([10, 10, PHOTO_SIZE[0] - 11, PHOTO_SIZE[1] - 11], outline=WHITE, width=4)
    return centred_text(picture, f"写真：{photo_id}", 40, WHITE)


def figure(name):
    picture = Image.new("RGBA", FIGURE_SIZE, (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.ellipse([140, 40, 340, 240], fill=HEROINES[name] + (255,))
    draw.rounded_rectangle([90, 260, 390, 639], 80, fill=HEROINES[name] + (255,))
    return centred_text(picture, name, 56, WHITE)


def named_pictures(setting):
    """The stamp frames and photo files that the talks name, as (kind, heroine, id) sets."""
    stamps, photos = set(), set()
    for entries in setting["limeTalkList"].values():
        for entry in entries:
            texts = [entry["message"]] + entry.get("answerList", [])
            for text in texts:
                if found := STAMP.match(text):
                    stamps.add((found["name"], found["id"]))
                if found := PHOTO.match(text):
                    photos.add((found["name"], found["id"]))
    return stamps, photos


def pack(pictures):
    """Shelf packing, tallest first; returns the sheet picture and each frame's rectangle."""
    shelves, placed = [], {}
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
    for name, (x, y, _, _) in placed.items():
        sheet.paste(pictures[name], (x, y))
    return sheet, placed


def kept_frames(sheet_file):
    """The frames of an existing sheet, cut out of its picture."""
    if not sheet_file.exists():
        return {}
    data = plistlib.loads(sheet_file.read_bytes())
    texture = Image.open(sheet_file.parent / data["texture"]).convert("RGBA")
    frames = {}
    for name, frame in data["frames"].items():
        x, y, w, h = frame["rect"]
        frames[name] = texture.crop((x, y, x + w, y + h))
    return frames


def write_stamp_sheet(name, stamp_ids):
    sheet_file = SHEETS / f"limeTalk_{name}.plist"
    pictures = kept_frames(sheet_file)
    missing = [stamp_id for stamp_id in stamp_ids if f"stamp_{name}_{stamp_id}.png" not in pictures]
    if not missing:
        return
    for stamp_id in missing:
        pictures[f"stamp_{name}_{stamp_id}.png"] = stamp(name, stamp_id)
    sheet, placed = pack(pictures)
    sheet.save(sheet_file.with_suffix(".png"))
    data = {"texture": sheet_file.with_suffix(".png").name,
            "frames": {frame: {"rect": list(rect)} for frame, rect in sorted(placed.items())}}
    sheet_file.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))


def main():
    setting = plistlib.loads((RES / "setting.plist").read_bytes())
    stamps, photos = named_pictures(setting)
    for name in HEROINES:
        ids = sorted(stamp_id for heroine, stamp_id in stamps if heroine == name)
        if ids:
            write_stamp_sheet(name, ids)
        figure_file = RES / "character" / f"{name}_02.png"
        if not figure_file.exists():
            figure_file.parent.mkdir(parents=True, exist_ok=True)
            figure(name).save(figure_file)
    for name, photo_id in sorted(photos):
        photo_file = RES / "limePhoto" / f"{name}_{photo_id}.jpg"
        if not photo_file.exists():
            photo_file.parent.mkdir(parents=True, exist_ok=True)
            photo(name, photo_id).save(photo_file, quality=JPEG_QUALITY)


if __name__ == "__main__":
    main()
