#!/usr/bin/python3
# Rebuilds the game's own pictures and sounds in res/ from the sources in tools/art/: the story
# characters' figures and faces, the heroines' icons and portraits, backgrounds and stills, the
# screens' skin, the splash and app icon, the music and the sound effects. Run by hand from the
# repository root, all steps or some by name: tools/make-art.py [figures scenes skin sounds ...];
# it ends with the files of res/ that changed. The rendered files are committed, so neither the game
# nor its build needs any of this.
# Needs Debian's librsvg2-bin (rsvg-convert), python3-pil, fonts-noto-cjk, python3-mido,
# fluidsynth with fluid-soundfont-gm, sox and vorbis-tools (oggenc).

import sys

sys.dont_write_bytecode = True
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "art"))
sys.path.insert(1, str(Path(__file__).resolve().parent))

import build_figures  # noqa: E402
import build_scenes  # noqa: E402
import build_sounds  # noqa: E402
import build_ui  # noqa: E402
import characters  # noqa: E402
import makers  # noqa: E402

RES = Path("res")
STILL_VIEWS = ("gallery", "ending")  # sheets whose pictures are drawn from the stills


def figures():
    for name in characters.CHARACTERS:
        build_figures.build(RES, name)
        print(f"make-art: figure {name}")


def skin():
    build_ui.build(RES)
    build_ui.build_files(RES)
    print("make-art: the screens' sheets and pictures")


def scenes():
    build_scenes.build(RES)
    build_ui.build(RES, only=STILL_VIEWS)
    print("make-art: backgrounds and stills, and the gallery's thumbnails and ending banners that show them")


def sounds():
    build_sounds.build(RES)
    print("make-art: music and effects")


STEPS = {"figures": figures, "scenes": scenes, "skin": skin, "sounds": sounds}


def main(names):
    if not RES.is_dir():
        raise SystemExit("make-art: run from the repository root (no res/ here)")
    unknown = [name for name in names if name not in STEPS]
    if unknown:
        raise SystemExit(f"make-art: no step {' '.join(unknown)}; steps: {' '.join(STEPS)}")
    before = makers.digest(Path.cwd())
    for name in names or STEPS:
        STEPS[name]()
    print("\n".join(makers.changes(before, makers.digest(Path.cwd()))) or "make-art: no file changed")


if __name__ == "__main__":
    main(sys.argv[1:])
