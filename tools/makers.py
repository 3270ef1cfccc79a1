#!/usr/bin/python3
# Who makes each file of res/: one maker per file, or the file is made by hand. A generated file is
# never edited in res/; its maker is changed and run.
#   tools/makers.py                lists the makers and what each writes
#   tools/makers.py make [NAME...] runs the makers (all of them, in the table's order, or those named)
#                                  on res/ and lists the files that changed
#   tools/makers.py check          every file of res/ is claimed once, and the sheets and pictures hold
#                                  the frames and sizes the art draws (the suite runs this)
#   tools/makers.py regenerate DIR runs the cheap makers on a copy of tools/ and res/ in DIR and lists
#                                  the files of res/ that differ from what their sources make (the suite
#                                  runs this)
# The cheap makers (story data and layouts) need Python with python3-yaml and python3-pil; the art
# (tools/make-art.py) needs the tools of tools/art/README.md and is run by a person.
# Run from the repository root with Debian's /usr/bin/python3.

import fnmatch
import hashlib
import plistlib
import shutil
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

sys.dont_write_bytecode = True

HEROINES = ("Duzave", "Misaki", "Itsuki", "Mayu")
CHARACTERS = HEROINES + ("Duzavefather", "DuzaveMad", "Lilian", "Boss")


def each_heroine(*patterns, names=HEROINES):
    return [pattern.format(name) for pattern in patterns for name in names]


@dataclass
class Maker:
    name: str
    command: tuple  # run from the repository root
    cheap: bool  # regenerated and compared by the suite
    files: list  # paths of res/, or fnmatch patterns over them


MAKERS = [
    Maker("story", ("tools/make-story-data.py",), True, [
        "res/setting.plist", "res/eventDefault.plist", "res/saveList.plist", "res/shopItems.plist",
        "res/SnsShareText.plist", "res/limeOrder.plist",
        *each_heroine("res/save{}LimeLog.plist", "res/save{}EventLog.plist")]),
    Maker("friends-layouts", ("tools/make-home-tab-layouts.py",), True, [
        *each_heroine("res/friend_tab/friendCell_{}.csb"), "res/heartGauge.csb", "res/itemBuyPop.csb",
        "res/AdmovieAnimation.csb", "res/tutorial_HowToUseHeart.csb", "res/charaPop.csb",
        "res/popFriendResetCheck.csb", "res/pop_YesNo.csb", "res/resetScenarioCompPop.csb"]),
    Maker("tab-layouts", ("tools/make-tab-resources.py",), True, [
        "res/itemCell_Big.csb", "res/itemCell_Small.csb", "res/itemNumCell.csb", "res/helpItemPop.csb",
        "res/QuestCell.csb", "res/questClearPop.csb", "res/MyPage.csb", "res/mypageReportPop.csb",
        "res/mypageReviewPop.csb", "res/NameChangePop.csb", "res/debugScenario.csb",
        "res/webview/privacy_android.html"]),
    Maker("talk-layouts", ("tools/make-lime-talk-resources.py",), True, [
        "res/limeTalk_Chara.csb", "res/lime_ui/MessageBar.csb", "res/limeEventCell.csb",
        "res/lime_newEventEffect.csb", "res/writingEffect.csb", "res/EpisodeClear.csb",
        "res/checkEventStartPop.csb", "res/checkInterruptionPointPop.csb", "res/helpEventPop.csb",
        "res/hintMovieCheckPop.csb", "res/itemEventUsePop.csb", "res/itemEventUseCompPop.csb",
        "res/itemHintUsePop.csb", "res/itemHintCompPop.csb", "res/reselectCheckPop.csb"]),
    Maker("ending-layouts", ("tools/make-ending-resources.py",), True, [
        "res/ending.csb", "res/ClearBonusPop.csb", "res/resetScenarioPop.csb", "res/endingReviewPop.csb",
        "res/particle/particle_texture1_1.plist"]),
    # Every picture and sound: the figures, backgrounds and stills, the screens' skin (each sheet's
    # frames and the loose pictures) and the music and effects.
    Maker("art", ("tools/make-art.py",), False, [
        "res/image_plists/*", "res/sounds/*", "res/sounds.plist", *each_heroine("res/chara{}.csb", names=CHARACTERS),
        "res/SNS/*.jpg", "res/limePhoto/*.jpg", "res/character/*_02.png", "res/orvel_ad/*.png",
        "res/splash_*.png", "res/icon.png", "res/back_tab.png", "res/banner_standin.png",
        "res/opening_light.png", "res/opening_message_bar.png", "res/triangle.png", "res/choices_*_text_123.png",
        "res/text_lovegauge_*.png"]),
]

# Files with no maker: written by hand and committed as they are.
HAND_MADE = [
    "res/Back.csb", "res/EventScene.csb", "res/Footer.csb", "res/FooterId.csb", "res/Header.csb",
    "res/LoginGift.csb", "res/MainScene.csb", "res/NameChangePop_tutorial.csb", "res/Opening.csb",
    "res/OpeningEffect.csb", "res/eventStopCheckPop.csb", "res/eventTurningPoint.csb", "res/help.csb",
    "res/itemBuyCompPop.csb", "res/movingHeart.csb", "res/noticePop.csb", "res/pickSlider.csb",
    "res/pushPop.csb", "res/rectangleAd.csb", "res/triangle.csb", "res/fonts/*.fnt", "res/shaders/*",
    "res/particle/touchParticle.plist", "res/particle/touchParticle.png", "res/white.png",
]


def res_files(root):
    return sorted(p.relative_to(root).as_posix() for p in (root / "res").rglob("*") if p.is_file())


def claims(path):
    """The makers (or "by hand") whose patterns name the path."""
    owners = [m.name for m in MAKERS if any(fnmatch.fnmatchcase(path, p) for p in m.files)]
    if any(fnmatch.fnmatchcase(path, p) for p in HAND_MADE):
        owners.append("by hand")
    return owners


def check(root):
    """Every file of res/ has exactly one maker, and every entry of the table names a file."""
    files = res_files(root)
    faults = [f"{path}: {' and '.join(owners) or 'no maker'}" for path in files
              if len(owners := claims(path)) != 1]
    for entry, patterns in [(m.name, m.files) for m in MAKERS] + [("by hand", HAND_MADE)]:
        faults += [f"{entry}: {pattern} names no file" for pattern in patterns
                   if not fnmatch.filter(files, pattern)]
    return faults


def picture_faults(root):
    """The art is not rendered by the suite, but what it must draw is known: every sheet of its frame
    table holds those frames at those sizes, and every loose picture has its size (a stamp a talk now
    sends, or a frame added to the table, needs tools/make-art.py to run)."""
    sys.path.insert(0, str(root / "tools" / "art"))
    import frames
    import screens
    from PIL import Image
    setting = plistlib.loads((root / "res" / "setting.plist").read_bytes())
    faults = []
    for stem, sizes in frames.sheets(setting).items():
        plist = root / "res" / "image_plists" / f"{stem}.plist"
        shipped = {name: tuple(entry["rect"][2:]) for name, entry in
                   (plistlib.loads(plist.read_bytes())["frames"] if plist.exists() else {}).items()
                   if not name.endswith(".jpg")}
        wrong = sorted(set(shipped.items()) ^ set(sizes.items()))
        if wrong:
            faults.append(f"{plist.relative_to(root)}: not the frames of tools/art/frames.py: "
                          + " ".join(f"{name} {w}x{h}" for name, (w, h) in wrong))
    loose = {**{path: size for path, (size, _) in screens.FILES.items()}, **frames.files(setting)}
    for path, size in sorted(loose.items()):
        if not (root / path).exists() or Image.open(root / path).size != tuple(size):
            faults.append(f"{path}: not a picture of {size[0]}x{size[1]}")
    return [f"{fault} (run tools/make-art.py skin)" for fault in faults]


def digest(root):
    return {path: hashlib.sha256((root / path).read_bytes()).hexdigest() for path in res_files(root)}


def changes(before, after):
    return ([f"changed {p}" for p in sorted(before.keys() & after.keys()) if before[p] != after[p]]
            + [f"new {p}" for p in sorted(after.keys() - before.keys())]
            + [f"gone {p}" for p in sorted(before.keys() - after.keys())])


def run(maker, root):
    done = subprocess.run([sys.executable, *maker.command], cwd=root, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"makers: {maker.name} failed:\n{done.stdout}{done.stderr}")


def regenerate(root, scratch):
    """Runs the cheap makers on a copy of tools/ and res/; returns what differs from root's res/ and
    the files a maker wrote that the table gives to another."""
    shutil.rmtree(scratch, ignore_errors=True)
    for folder in ("tools", "res"):
        shutil.copytree(root / folder, scratch / folder, ignore=shutil.ignore_patterns("__pycache__"))
    faults = []
    for maker in (m for m in MAKERS if m.cheap):
        before = digest(scratch)
        stamps = {path: (scratch / path).stat().st_mtime_ns for path in before}
        run(maker, scratch)
        written = [path for path in res_files(scratch) if (scratch / path).stat().st_mtime_ns != stamps.get(path)]
        faults += [f"{maker.name} wrote {path}, which is not its file" for path in written
                   if claims(path) != [maker.name]]
    return faults + changes(digest(root), digest(scratch))


def make(root, names):
    unknown = set(names) - {m.name for m in MAKERS}
    if unknown:
        raise SystemExit(f"makers: no maker {' '.join(sorted(unknown))}; makers: {' '.join(m.name for m in MAKERS)}")
    before = digest(root)
    for maker in MAKERS:
        if not names or maker.name in names:
            print(f"makers: {maker.name}: {' '.join(maker.command)}", flush=True)
            run(maker, root)
    return changes(before, digest(root))


def main(arguments):
    root = Path.cwd()
    if not (root / "res").is_dir():
        raise SystemExit("makers: run from the repository root (no res/ here)")
    command, rest = (arguments[0], arguments[1:]) if arguments else ("list", [])
    if command == "list":
        for maker in MAKERS:
            kind = "checked by the suite" if maker.cheap else "run by hand"
            print(f"{maker.name} ({' '.join(maker.command)}, {kind}): {' '.join(maker.files)}")
        print(f"by hand: {' '.join(HAND_MADE)}")
        return 0
    if command == "check":
        faults = check(root) + picture_faults(root)
    elif command == "regenerate" and len(rest) == 1:
        faults = regenerate(root, Path(rest[0]).resolve())
        if faults:
            faults.append("res/ differs from what its sources make: run tools/makers.py make and commit the result")
    elif command == "make":
        print("\n".join(make(root, rest)) or "makers: no file changed")
        return 0
    else:
        raise SystemExit("usage: tools/makers.py [list | make [NAME...] | check | regenerate SCRATCH]")
    print("\n".join(faults) or f"makers: {command}: res/ is as its makers say")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
