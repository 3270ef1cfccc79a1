#!/usr/bin/python3
# Makes the stand-in pictures of the story event until the artists' pictures arrive: the event's own
# sheet "res/image_plists/eventScene.plist" (message window skins, page-end mark, choice buttons and hint
# marks, the intimacy gauge, the turning-point bands) and the digit atlases the event draws numbers
# with. Plain shapes with their texts drawn in the desktop's Japanese font; frame names are the ones
# the layouts and the code use; the drawing and packing helpers are the scene base's script's.
# Run from the repository root: tools/make-event-pictures.py.

import importlib.util
import plistlib
from pathlib import Path

from PIL import Image, ImageDraw

_base_spec = importlib.util.spec_from_file_location("scene_base_pictures",
                                                    Path(__file__).with_name("make-scene-base-pictures.py"))
base = importlib.util.module_from_spec(_base_spec)
_base_spec.loader.exec_module(base)

RES, HEROINES = base.RES, base.HEROINES
PINK, WHITE, GREY = base.PINK, base.WHITE, base.GREY
label, box, disc, pack = base.label, base.box, base.disc, base.pack
SHEETS = RES / "image_plists"
DARK = (50, 44, 60)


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
