"""Renders the story characters: one sprite sheet "res/image_plists/chara<Name>.plist" with every
variant of every part, the figure layout "res/chara<Name>.csb" (node "Node_1" holding the parts at
their places, the default variants shown) and the standard faces of "faceList". The figure's
"Node_1" has no size; its origin is the screen's top-left corner when the event scene places it, so
a part at canvas (x, y) stands at (x, -y)."""

import json
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import canvas
import characters
import sheets

WIDTH, HEIGHT = 640, 1136
WORKERS = 4


def frame_name(character, part, variant):
    if part == "eye":
        return f"{character}_eye_{variant}.png"
    return f"{character}_{part}_{variant}.png"


def render_parts(parts):
    """{(part, variant): picture} on the full canvas."""
    jobs = [(part, variant, svg) for part, variants, _ in parts for variant, svg in variants.items()]
    with ThreadPoolExecutor(WORKERS) as pool:
        pictures = pool.map(lambda job: canvas.render(canvas.document(WIDTH, HEIGHT, job[2])), jobs)
        return {(part, variant): picture for (part, variant, _), picture in zip(jobs, pictures)}


def build(res, character):
    parts = characters.CHARACTERS[character]()
    rendered = render_parts(parts)
    frames, nodes, full = {}, [], {}
    for part, variants, default in parts:
        box = canvas.union_box([rendered[(part, v)] for v in variants])
        for variant in variants:
            frames[frame_name(character, part, variant)] = rendered[(part, variant)].crop(box)
        shown = default or next(iter(variants))
        centre = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        nodes.append({"type": "sprite", "name": part, "position": [centre[0], -centre[1]], "anchor": [0.5, 0.5],
                      "picture": {"frame": frame_name(character, part, shown)}, "visible": default is not None})
        full[part] = (rendered, box)
    sheet = f"res/image_plists/chara{character}.plist"
    sheets.write(res.parent / sheet, frames)
    layout = {"sheets": [sheet],
              "root": {"type": "node", "name": "root", "children": [
                  {"type": "node", "name": "Node_1", "children": nodes}]}}
    (res / f"chara{character}.csb").write_text(layout_text(layout))
    return parts


def layout_text(layout):
    """The layout as JSON with one part per line, so that changes read well in a diff."""
    figure = layout["root"]["children"][0]
    lines = ",\n".join("    " + json.dumps(node, ensure_ascii=False) for node in figure["children"])
    return ('{"sheets": ' + json.dumps(layout["sheets"]) + ',\n "root": {"type": "node", "name": "root", "children": [\n'
            '  {"type": "node", "name": "Node_1", "children": [\n' + lines + "\n  ]}\n ]}}\n")


def portrait(character, expression=None):
    """The whole figure on the canvas with its default parts, optionally with another eye and mouth."""
    parts = characters.CHARACTERS[character]()
    chosen = dict(expression or {})
    body = ""
    for part, variants, default in parts:
        variant = chosen.get(part, default)
        if variant is not None:
            body += variants[variant]
    return canvas.document(WIDTH, HEIGHT, body)


def portrait_svg_body(character, expression=None):
    document = portrait(character, expression)
    return document[document.index("</defs>") + len("</defs>"):-len("</svg>")]
