# The pieces the layout scripts build their layouts from: nodes of the layout format the
# engine's loader reads (type, name, position, anchor, then the kind's own keys), the full-screen
# popup they share, and the one way a layout is written to "res/". Imported by the tools/make-*.py
# scripts that write layouts; it writes nothing itself until asked.

import json

ANCHOR_CENTRE = (0.5, 0.5)
SCREEN = [640, 1136]
BLACK = [0, 0, 0]
# How dark the panel behind a popup makes the screen (of 255).
DIM_OPACITY = 120
# The global z of a popup's root: it draws over its whole scene and takes its touches first.
RAISED = 1
POPUP_PANEL = "Node_1"
POPUP_FRAME = "popup_frame.png"


def node(kind, name, position=None, anchor=None, **keys):
    made = {"type": kind, "name": name}
    if position is not None:
        made["position"] = list(position)
    if anchor is not None:
        made["anchor"] = list(anchor)
    made.update(keys)
    return made


def centred(kind, name, position, **keys):
    return node(kind, name, position, ANCHOR_CENTRE, **keys)


def frame(name):
    return {"frame": name}


def button(name, position, picture, **keys):
    """A centred button that shows the same picture pressed."""
    return centred("button", name, position, normal=frame(picture), pressed=frame(picture), **keys)


def popup(name, panel_size, sheets, children):
    """A full-screen popup: a dimming panel that takes every touch, and its centred panel "Node_1"
    holding the children. The popup is raised over its whole scene (globalZ), so its cover hides and
    blocks everything beneath it, whatever depth the scene gives what lies there."""
    root = node("panel", name, size=SCREEN, touchEnabled=True, background={"color": BLACK, "opacity": DIM_OPACITY},
                globalZ=RAISED)
    root["children"] = [centred("panel", POPUP_PANEL, [SCREEN[0] // 2, SCREEN[1] // 2], size=panel_size,
                                picture=frame(POPUP_FRAME), children=children)]
    return {"sheets": list(sheets), "root": root}


def write_layouts(folder, layouts):
    """Writes each layout of {file name below folder: layout} as the loader reads it."""
    for name, layout in layouts.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(layout, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
