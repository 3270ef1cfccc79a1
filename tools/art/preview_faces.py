#!/usr/bin/python3
"""Proof sheet of a character's faces, composed from the built sheet and layout the way the event
scene composes them (frame, visibility and eye keys; the eye shown on its open frame). Run from the
repository root: tools/art/preview_faces.py Misaki /tmp/misaki.png"""

import json
import plistlib
import sys
from pathlib import Path

from PIL import Image, ImageDraw

sys.path.insert(0, str(Path(__file__).resolve().parent))
import sheets  # noqa: E402

CELL = (320, 330)
TOP = 150


def compose(frames, nodes, face):
    picture = Image.new("RGBA", (640, 1136), (250, 240, 244, 255))
    for node in nodes:
        name, frame, shown = node["name"], node["picture"]["frame"], node.get("visible", True)
        key = "angermark" if name == "angerMark" else name
        if key in face:
            value = face[key]
            if isinstance(value, bool):
                shown = value
            else:
                shown = True
                if isinstance(value, str):
                    frame = value + ("1" if name == "eye" and "eyeNumber" not in face else "") + (
                        str(face["eyeNumber"]) if name == "eye" and "eyeNumber" in face else "") + ".png"
        elif name not in ("eye", "mouth", "head", "base", "arm_1", "arm_2", "armRight", "wear", "grass"):
            shown = False
        if not shown:
            continue
        part = frames[frame]
        x, y = node["position"]
        picture.alpha_composite(part, (int(x - part.width / 2), int(-y - part.height / 2)))
    return picture


def main(character, out):
    layout = json.loads(Path(f"res/chara{character}.csb").read_text())
    nodes = layout["root"]["children"][0]["children"]
    frames = sheets.read(f"res/image_plists/chara{character}.plist")
    faces = plistlib.loads(Path("res/setting.plist").read_bytes())["faceList"][character]
    columns = 5
    rows = (len(faces) + columns - 1) // columns
    sheet = Image.new("RGBA", (CELL[0] * columns, CELL[1] * rows), (255, 255, 255, 255))
    for index, (name, face) in enumerate(faces.items()):
        picture = compose(frames, nodes, face).crop((0, TOP, 640, TOP + CELL[1] * 2)).resize(CELL)
        ImageDraw.Draw(picture).text((8, 8), name, fill=(0, 0, 0, 255))
        sheet.paste(picture, ((index % columns) * CELL[0], (index // columns) * CELL[1]))
    sheet.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:])
