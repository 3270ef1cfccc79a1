"""Sprite sheets: packs named pictures into one texture and writes the sheet's property list in the
engine's format ({"texture": file, "frames": {name: {"rect": [x, y, w, h]}}}); the one packer of the
game's sheets. A sheet can also be read back, so that two steps of the art (the scenes' whole-screen
pictures and the skin's frames) can share one sheet."""

import plistlib
from pathlib import Path

from PIL import Image

from canvas import save

FRAME_GAP = 2
MAX_WIDTH = 2048


def read(plist_path):
    """The frames of an existing sheet as {name: picture}; empty when there is no sheet."""
    plist_path = Path(plist_path)
    if not plist_path.exists():
        return {}
    data = plistlib.loads(plist_path.read_bytes())
    texture = plist_path.parent / data["texture"]
    if not texture.exists():
        return {}
    sheet = Image.open(texture).convert("RGBA")
    frames = {}
    for name, entry in data["frames"].items():
        x, y, w, h = (int(v) for v in entry["rect"])
        frames[name] = sheet.crop((x, y, x + w, y + h))
    return frames


def pack(pictures):
    """Shelf packing, tallest first; returns the texture and each frame's rectangle."""
    widest = max(p.width for p in pictures.values())
    area = sum((p.width + FRAME_GAP) * (p.height + FRAME_GAP) for p in pictures.values())
    width = 256
    while width < MAX_WIDTH and (width < widest or width * width < area):
        width *= 2
    shelves = []  # [top, height, next free x]
    placed = {}
    for name, picture in sorted(pictures.items(), key=lambda item: (-item[1].height, item[0])):
        shelf = next((s for s in shelves if s[2] + picture.width <= width and picture.height <= s[1]), None)
        if shelf is None:
            top = shelves[-1][0] + shelves[-1][1] + FRAME_GAP if shelves else 0
            shelf = [top, picture.height, 0]
            shelves.append(shelf)
        placed[name] = (shelf[2], shelf[0], picture.width, picture.height)
        shelf[2] += picture.width + FRAME_GAP
    height = shelves[-1][0] + shelves[-1][1]
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, (x, y, _, _) in placed.items():
        texture.paste(pictures[name], (x, y))
    return texture, placed


def write(plist_path, pictures, texture_suffix=".png", quality=88):
    """Writes the sheet: its texture beside the property list, named after it."""
    plist_path = Path(plist_path)
    texture, placed = pack(pictures)
    texture_path = plist_path.with_suffix(texture_suffix)
    save(texture, texture_path, quality)
    data = {"texture": texture_path.name,
            "frames": {name: {"rect": list(rect)} for name, rect in sorted(placed.items())}}
    plist_path.write_bytes(plistlib.dumps(data, fmt=plistlib.FMT_XML))
    for stale in plist_path.parent.glob(plist_path.stem + ".*"):
        if stale.suffix in (".png", ".jpg") and stale != texture_path:
            stale.unlink()


def merge(plist_path, drawn, texture_suffix=".png", quality=88):
    """Replaces the frames of an existing sheet that were drawn here, keeps the others, writes it."""
    frames = read(plist_path)
    frames.update(drawn)
    write(plist_path, frames, texture_suffix, quality)
    return sorted(set(frames) - set(drawn))
