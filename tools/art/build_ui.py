"""Draws every sheet of the frame table (frames.py) and the loose pictures of the screens, each frame
at its size, and writes them to res/. A frame no rule draws stops the build. The sheets that also
hold the scenes step's whole-screen pictures (the JPEG frames) keep those."""

import plistlib
from concurrent.futures import ThreadPoolExecutor

import canvas
import frames
import screens
import sheets
import ui
import ui_event
import ui_story

WORKERS = 4


def setting(res):
    return plistlib.loads((res / "setting.plist").read_bytes())


def render_all(jobs):
    """{name: picture} from {name: (size, drawing)}."""
    def render(job):
        (w, h), draw = job
        return canvas.render(canvas.document(w, h, draw(w, h)))
    with ThreadPoolExecutor(WORKERS) as pool:
        return dict(zip(jobs, pool.map(render, jobs.values())))


def undrawn(where, jobs):
    missing = sorted(name for name, (_, draw) in jobs.items() if draw is None)
    if missing:
        raise SystemExit(f"make-art: {where}: no rule draws {' '.join(missing)}")


def build(res, only=None):
    for stem, sizes in frames.sheets(setting(res)).items():
        if only and stem not in only:
            continue
        jobs = {name: (size, ui.drawing_for(name, stem)) for name, size in sizes.items()}
        undrawn(stem, jobs)
        plist = res / "image_plists" / f"{stem}.plist"
        scenes = {name: picture for name, picture in sheets.read(plist).items() if name.endswith(".jpg")}
        sheets.write(plist, {**scenes, **render_all(jobs)})


def file_drawing(path):
    if path in ui_event.ATLASES:
        glyphs, colour = ui_event.ATLASES[path]
        return lambda w, h: ui_event.digits(w, h, glyphs, colour)
    return ui_story.file_drawing(path)


def build_files(res):
    """The loose pictures: the screens' whole pictures, the glyph atlases and the story's pictures."""
    jobs = {**screens.FILES, **{path: (size, file_drawing(path)) for path, size in frames.files(setting(res)).items()}}
    undrawn("loose pictures", jobs)
    for path, picture in render_all(jobs).items():
        canvas.save(picture, res.parent / path)
