"""Shared drawing kit of the art pipeline: the house palette, SVG documents, rendering with rsvg-convert
and cropping. Every picture of the game is an SVG string built by the modules of this folder; this is
the one place that turns SVG into pixels."""

import io
import subprocess
from pathlib import Path

from PIL import Image

# The house look: flat fills, one shade tone per colour, a warm dark outline of one width.
LINE = "#4a3040"
LINE_WIDTH = 4
CREAM = "#fff8f0"
PAPER = "#fffdf9"
INK = "#5a4650"
PINK = "#f27a9b"
PINK_DARK = "#d8587c"
PINK_LIGHT = "#ffd3df"
MINT = "#7fd1b0"
SKY = "#8cc4ee"
GOLD = "#f7c24a"
GOLD_DARK = "#d9962a"
GREY = "#b9aeb4"
WHITE = "#ffffff"
RED = "#e8435a"

FONT_FAMILY = "Noto Sans CJK JP"


def document(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def render(svg, size=None):
    """Renders an SVG document to an RGBA picture, at its own size or scaled to `size`."""
    command = ["rsvg-convert", "--format=png"]
    if size:
        command += [f"--width={size[0]}", f"--height={size[1]}"]
    done = subprocess.run(command, input=svg.encode("utf-8"), capture_output=True, check=True)
    return Image.open(io.BytesIO(done.stdout)).convert("RGBA")


def union_box(pictures, pad=3):
    """The smallest box holding every non-transparent pixel of any of the pictures, padded."""
    boxes = [p.getbbox() for p in pictures if p.getbbox()]
    if not boxes:
        return (0, 0, 1, 1)
    width, height = pictures[0].size
    return (max(0, min(b[0] for b in boxes) - pad), max(0, min(b[1] for b in boxes) - pad),
            min(width, max(b[2] for b in boxes) + pad), min(height, max(b[3] for b in boxes) + pad))


def text(x, y, content, size, fill=WHITE, weight="bold", anchor="middle", stroke=None, stroke_width=0,
         spacing=0):
    outline = (f' stroke="{stroke}" stroke-width="{stroke_width}" stroke-linejoin="round" paint-order="stroke"'
               if stroke else "")
    # `y` is the text's middle: the renderer places the baseline, CJK glyphs sit about 0.36 em above it
    return (f'<text x="{x}" y="{y + size * 0.36:.1f}" font-family="{FONT_FAMILY}" font-size="{size}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}" letter-spacing="{spacing}"'
            f'{outline}>{escape(content)}</text>')


def escape(content):
    return content.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def save(picture, path, quality=88):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.suffix.lower() == ".jpg":
        picture.convert("RGB").save(path, quality=quality, optimize=True, progressive=False)
    else:
        picture.save(path, optimize=True)
