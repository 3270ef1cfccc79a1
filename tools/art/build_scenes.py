"""Renders the event backgrounds into the sheets "res/image_plists/bg-<n>.plist" and the stills into
"still_<Name>.plist" (the opening still joins "still_DuzaveOP-0.plist"). Textures of whole-screen
pictures are JPEG; a sheet that also holds transparent frames stays PNG. Frames of those sheets that
are not drawn here are kept."""

from concurrent.futures import ThreadPoolExecutor

import backgrounds
import canvas
import sheets
import stills

WORKERS = 4
OPENING_SHEET = "still_DuzaveOP-0"


def render_all(table):
    with ThreadPoolExecutor(WORKERS) as pool:
        pictures = pool.map(lambda svg: canvas.render(canvas.document(backgrounds.W, backgrounds.H, svg)),
                            [make() for make in table.values()])
        return dict(zip(table, pictures))


def build(res):
    folder = res / "image_plists"
    scenes = render_all({f"{name}.jpg": (lambda n=name: backgrounds.scene_svg(n)) for name in backgrounds.SCENES})
    for number, names in backgrounds.SHEETS.items():
        sheets.merge(folder / f"bg-{number}.plist", {f"{n}.jpg": scenes[f"{n}.jpg"] for n in names}, ".jpg")
    pictures = render_all(stills.STILLS)
    for sheet, names in stills.STILL_SHEETS.items():
        sheets.merge(folder / f"{sheet}.plist", {n: pictures[n] for n in names}, ".jpg")
    sheets.merge(folder / f"{OPENING_SHEET}.plist", {"Duzave_still_op.jpg": pictures["Duzave_still_op.jpg"]}, ".png")
