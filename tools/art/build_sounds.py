"""Writes the music and the effects into res/sounds and the sound table "res/sounds.plist" (id ->
file). Ids the table already holds for files made elsewhere are kept when their file exists."""

import plistlib
from concurrent.futures import ThreadPoolExecutor

import effects
import music

WORKERS = 4
SAMPLE_BUTTON = "sounds/se/button70.mp3"  # played by file name by the sound settings


def build(res):
    folder = res / "sounds"
    table = {}
    jobs = []
    for sound_id, track in music.TRACKS.items():
        name = f"sounds/{track.name}.ogg"
        table[str(sound_id)] = name
        jobs.append(lambda t=track, n=name: music.render(t, res / n))
    for sound_id, (stem, make) in effects.EFFECTS.items():
        name = f"sounds/{stem}.ogg"
        table[str(sound_id)] = name
        jobs.append(lambda m=make, n=name: effects.write(m(), res / n))
    jobs.append(lambda: effects.write(effects.se_button(), res / SAMPLE_BUTTON, "mp3"))
    with ThreadPoolExecutor(WORKERS) as pool:
        list(pool.map(lambda job: job(), jobs))
    made = set(table.values()) | {SAMPLE_BUTTON}
    table_path = res / "sounds.plist"
    old = plistlib.loads(table_path.read_bytes()) if table_path.exists() else {}
    for key, name in old.items():
        if key not in table and (res / name).exists() and name not in made:
            table[key] = name
    for stale in folder.rglob("*"):
        rel = stale.relative_to(res).as_posix()
        if stale.is_file() and rel not in made and rel not in table.values():
            stale.unlink()
    ordered = dict(sorted(table.items(), key=lambda item: int(item[0])))
    table_path.write_bytes(plistlib.dumps(ordered, fmt=plistlib.FMT_XML, sort_keys=False))
