#!/usr/bin/python3
"""Proof of a layout with the art: draws a layout file's pictures (sprites, images, buttons, panels)
and texts where the engine would put them, on a 640 x 1136 screen, without the game. Hidden nodes
stay hidden. Run from the repository root:
tools/art/preview_layout.py res/EventScene.csb out.png [more layouts drawn on top ...]"""

import json
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent))
import sheets  # noqa: E402

W, H = 640, 1136


def font(size):
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "Noto Sans CJK JP:style=Bold"],
                           capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, int(size), index=int(index or 0))


class Proof:
    def __init__(self):
        self.frames = {}
        self.screen = Image.new("RGBA", (W, H), (40, 40, 40, 255))

    def load_sheets(self, names):
        for name in names:
            self.frames.update(sheets.read(Path(name)))

    def picture(self, picture_ref):
        if not picture_ref:
            return None
        if "frame" in picture_ref:
            return self.frames.get(picture_ref["frame"])
        path = Path(picture_ref["file"])
        return Image.open(path).convert("RGBA") if path.exists() else None

    def draw(self, node, origin, scale=1.0, visible=True):
        if not node.get("visible", True) or not visible:
            return
        kind = node.get("type")
        picture = self.picture(node.get("picture") or node.get("normal"))
        size = node.get("size")
        if picture is not None and not size:
            size = [picture.width, picture.height]
        size = size or [0, 0]
        s = node.get("scale", 1.0)
        s = s if isinstance(s, (int, float)) else s[0]
        scale *= s
        ax, ay = node.get("anchor", [0.5, 0.5] if kind in ("sprite", "image", "button") else [0, 0])
        px, py = node.get("position", [0, 0])
        x = origin[0] + px * scale / s - ax * size[0] * scale
        y = origin[1] + py * scale / s - ay * size[1] * scale  # lower-left of the node, y up
        if kind == "panel" and node.get("background"):
            colour = tuple(node["background"].get("color", [0, 0, 0])) + (node["background"].get("opacity", 255),)
            layer = Image.new("RGBA", (max(1, int(size[0] * scale)), max(1, int(size[1] * scale))), colour)
            self.screen.alpha_composite(layer, (int(x), int(H - y - size[1] * scale)))
        if picture is not None:
            shown = picture.resize((max(1, int(size[0] * scale)), max(1, int(size[1] * scale)))) \
                if node.get("size") and kind == "panel" else picture.resize(
                    (max(1, int(picture.width * scale)), max(1, int(picture.height * scale))))
            self.screen.alpha_composite(shown, (int(x), int(H - y - shown.height)))
        if kind in ("text", "bitmapText") and node.get("text"):
            ImageDraw.Draw(self.screen).text((x, H - y - node.get("fontSize", 24)), node["text"],
                                             font=font(node.get("fontSize", 24) * scale), fill=(60, 40, 50, 255))
        for child in node.get("children", []):
            self.draw(child, (x, y), scale)


def main(paths, out):
    proof = Proof()
    for path in paths:
        layout = json.loads(Path(path).read_text())
        proof.load_sheets(layout.get("sheets", []) + ["res/image_plists/public.plist"])
        proof.draw(layout["root"], (0, 0))
    proof.screen.save(out)


if __name__ == "__main__":
    main(sys.argv[1:-1], sys.argv[-1])
