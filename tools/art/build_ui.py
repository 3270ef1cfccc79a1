"""Redraws the frames of every sprite sheet in res/image_plists that the skin table knows, at each
frame's own size, and writes the sheets back; frames it does not know are kept as they are and
listed, so that nothing another screen put there is lost."""

from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import canvas
import sheets
import ui

WORKERS = 4
OWN_SHEETS = ("chara",)  # sheets the figures step writes whole


def redraw(name, picture, sheet):
    draw = ui.drawing_for(name, sheet)
    if draw is None:
        return None
    w, h = picture.size
    return canvas.render(canvas.document(w, h, draw(w, h)))


def build(res, only=None):
    kept = {}
    for plist in sorted((res / "image_plists").glob("*.plist")):
        if plist.stem.startswith(OWN_SHEETS) or (only and plist.stem not in only):
            continue
        frames = sheets.read(plist)
        with ThreadPoolExecutor(WORKERS) as pool:
            drawn = dict(zip(frames, pool.map(lambda item: redraw(*item, plist.stem), frames.items())))
        drawn = {name: picture for name, picture in drawn.items() if picture is not None}
        if drawn:
            texture = Path(plistlib_texture(plist)).suffix or ".png"
            sheets.merge(plist, drawn, texture)
        left = sorted(n for n in set(frames) - set(drawn) if not n.endswith(".jpg"))
        if left:
            kept[plist.name] = left
    return kept


def plistlib_texture(plist):
    import plistlib
    return plistlib.loads(plist.read_bytes())["texture"]


def build_files(res):
    """The loose pictures: the screens' whole pictures and the glyph atlases, each at its own size."""
    import screens
    import ui_event
    from PIL import Image
    root = res.parent
    jobs = dict(screens.FILES)
    for path, (glyphs, colour) in ui_event.ATLASES.items():
        if (root / path).exists():
            jobs[path] = (None, lambda w, h, g=glyphs, c=colour: ui_event.digits(w, h, g, c))
    import ui_story
    for target in sorted(root.glob("res/**/*")):
        path = target.relative_to(root).as_posix()
        draw = ui_story.file_drawing(path)
        if draw:
            jobs[path] = (None, draw)
    for path, (size, draw) in jobs.items():
        target = root / path
        if target.exists():
            size = Image.open(target).size
        elif size is None:
            continue
        w, h = size
        canvas.save(canvas.render(canvas.document(w, h, draw(w, h))), target)
