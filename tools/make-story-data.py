#!/usr/bin/python3
# Writes the game's story data into res/ from the readable sources under tools/story/:
#   common.yaml          login gifts, app, cross-promotion rows, quests, shop rows, the my-page share
#                        text, the starting talk order and clear records
#   talks/<Name>.yaml    one heroine's LIME talk, display name, profile, share text and episode titles
#   events/<Name>.yaml   one heroine's event scripts ("eventTalk", optional "eventDefault"), the faces
#                        ("faceList") and sprite sheets ("eventLoadTextureList") they use; any other
#                        file in events/ may add faces of side characters. A character whose faces are
#                        left empty keeps the faces res/setting.plist holds (tools/art writes them)
# and writes res/setting.plist, res/eventDefault.plist, res/saveList.plist, res/shopItems.plist,
# res/SnsShareText.plist, res/limeOrder.plist and the starting logs res/save<Name>LimeLog.plist and
# res/save<Name>EventLog.plist. The talk format is described in tools/story/README.md. A mistake in a
# source stops the run with the file and the line's place; nothing is written then.
# Run from the repository root: tools/make-story-data.py (needs python3-yaml).

import plistlib
import sys
from pathlib import Path

import yaml

STORY = Path("tools/story")
RES = Path("res")
HEROINES = ["Duzave", "Misaki", "Itsuki", "Mayu"]
CHARACTERS = HEROINES + ["Duzavefather", "DuzaveMad", "Lilian", "Boss"]
EPISODES = 4
FINAL_EPISODE = 4
TITLE_COUNT = 7
FINAL_TITLE = 6
ENDINGS = ["Good1", "Good2", "Bad1", "Bad2"]
MIN_HEART, MAX_HEART = -3, 3
MAX_ANSWERS = 3

# talkTag and talkerTag values of the talk entries.
TEXT, QUESTION, PICTURE, EVENT, EPISODE_END, FOLLOW_UP, EVENT_TEXT, STAMP, QUICK_TEXT, PAUSE = 0, 1, 2, 3, 4, 5, 6, 7, 8, 10
HEROINE, PLAYER, TITLE_BAR = 0, 1, 2

STAMP_FRAME = "stamp_{name}_{stamp}.png"
PHOTO_FILE = "limePhoto/{name}_{photo}.jpg"


class StoryError(Exception):
    pass


def load(path):
    with open(path, encoding="utf-8") as source:
        return yaml.safe_load(source)


def stamp_frame(name, stamp):
    return STAMP_FRAME.format(name=name, stamp=stamp)


def text(value, where):
    if not isinstance(value, str):
        raise StoryError(f"{where}: a text is expected, found {value!r}")
    return value


def reply(name, value, where):
    """A reply is a text or {stamp: name}."""
    if isinstance(value, dict) and set(value) == {"stamp"}:
        return stamp_frame(name, value["stamp"])
    return text(value, where)


def line(message, talk_tag, talker=HEROINE, **extra):
    entry = {"message": message, "talkTag": talk_tag, "talkerTag": talker}
    entry.update(extra)
    return entry


def question(name, spec, where):
    answers = spec.get("answers")
    if not isinstance(answers, list) or not 1 <= len(answers) <= MAX_ANSWERS:
        raise StoryError(f"{where}: a question needs one to {MAX_ANSWERS} answers")
    choices, replies = [], []
    for index, answer in enumerate(answers):
        place = f"{where}, answer {index}"
        if not isinstance(answer, list) or len(answer) != 3:
            raise StoryError(f"{place}: an answer is [text, hearts, reply]")
        said, heart, answered = answer
        if not isinstance(heart, int) or not MIN_HEART <= heart <= MAX_HEART:
            raise StoryError(f"{place}: hearts must be a whole number from {MIN_HEART} to {MAX_HEART}")
        choices.append({"message": text(said, place), "heart": heart})
        replies.append(reply(name, answered, place))
    return line(text(spec["ask"], where), QUESTION, questionList=choices, answerList=replies)


def event_text(spec, where):
    scene = []
    for index, shown in enumerate(spec):
        place = f"{where}, scene line {index}"
        if not isinstance(shown, dict) or not set(shown) <= {"who", "hide", "text"} or "text" not in shown:
            raise StoryError(f"{place}: a scene line is {{who: Name, text: ...}}, {{hide: true, text: ...}} or {{text: ...}}")
        item = {"message": text(shown["text"], place), "talkerTag": HEROINE}
        if "who" in shown:
            if shown["who"] not in HEROINES:
                raise StoryError(f"{place}: only a heroine's picture can be shown, not {shown['who']!r}")
            item["charaNumber"] = shown["who"]
            item["charaVisible"] = True
        if shown.get("hide"):
            item["charaVisible"] = False
        scene.append(item)
    if not scene:
        raise StoryError(f"{where}: an in-chat scene needs at least one line")
    return line("", EVENT_TEXT, eventInLimeList=scene)


def entry(name, episode, spec, where):
    if isinstance(spec, str):
        return line(spec, TEXT)
    if not isinstance(spec, dict) or not spec:
        raise StoryError(f"{where}: a line is a text or a map, found {spec!r}")
    kind = next(iter(spec))
    value = spec[kind]
    if kind == "ask":
        return question(name, spec, where)
    if len(spec) != 1:
        raise StoryError(f"{where}: {kind!r} takes no further keys")
    simple = {
        "quick": lambda: line(text(value, where), QUICK_TEXT),
        "stamp": lambda: line(stamp_frame(name, value), STAMP),
        "photo": lambda: line(PHOTO_FILE.format(name=name, photo=value), PICTURE),
        "end": lambda: line(text(value, where), EPISODE_END),
        "pause": lambda: line("", PAUSE),
        "scene": lambda: event_text(value, where),
        "event": lambda: event_line(episode, value, where),
    }
    if kind not in simple:
        raise StoryError(f"{where}: unknown kind of line {kind!r}")
    return simple[kind]()


def event_line(episode, part, where):
    if part not in (0, 1, 2):
        raise StoryError(f"{where}: an event's part is 0, 1 or 2")
    return line(str(episode), EVENT, eventPart=part, eventPlayMode=0)


def talk_list(name, talk, source):
    script = []
    episodes = talk.get("episodes")
    if not isinstance(episodes, list) or len(episodes) != EPISODES:
        raise StoryError(f"{source}: {EPISODES} episodes are expected")
    for number, episode in enumerate(episodes, start=1):
        # Each episode opens with its title bar, shown as the bar alone.
        script.append(line(str(number), FOLLOW_UP, TITLE_BAR))
        for index, spec in enumerate(episode.get("talk", [])):
            script.append(entry(name, number, spec, f"{source}: episode {number}, line {index}"))
    return script


def titles(talk, source):
    listed = talk.get("titles")
    if not isinstance(listed, list) or len(listed) != TITLE_COUNT:
        raise StoryError(f"{source}: titles needs {TITLE_COUNT} entries (0 to {FINAL_TITLE})")
    result = []
    for index, title in enumerate(listed):
        if index == FINAL_TITLE:
            result.append([pair(title.get("good"), source, index), pair(title.get("bad"), source, index)])
        else:
            result.append(pair(title, source, index))
    return result


def pair(value, source, index):
    if not isinstance(value, list) or len(value) != 2 or not all(isinstance(part, str) for part in value):
        raise StoryError(f"{source}: title {index} needs a title and a subtitle")
    return value


def heroine_events(name):
    source = STORY / "events" / f"{name}.yaml"
    events = load(source)
    for key in ("eventTalk", "faceList", "eventLoadTextureList"):
        if key not in events:
            raise StoryError(f"{source}: {key} is missing")
    event_talk = events["eventTalk"]
    for episode in range(1, EPISODES + 1):
        part = event_talk.get(f"Part{episode}")
        if episode == FINAL_EPISODE:
            if not isinstance(part, dict) or sorted(part) != sorted(ENDINGS):
                raise StoryError(f"{source}: Part{episode} needs the endings {', '.join(ENDINGS)}")
        elif not isinstance(part, list) or len(part) != 2:
            raise StoryError(f"{source}: Part{episode} needs a first and a second part")
    return events


def side_faces():
    faces = {}
    for source in sorted((STORY / "events").glob("*.yaml")):
        if source.stem in HEROINES:
            continue
        for character, parts in (load(source).get("faceList") or {}).items():
            faces[character] = parts
    return faces


def merged_faces(events):
    """The faces the event files give; a character they leave empty keeps the faces res/setting.plist
    holds now (the art scripts write the standard faces there)."""
    faces = side_faces()
    for name, heroine in events.items():
        for character, parts in heroine["faceList"].items():
            if character in faces:
                raise StoryError(f"faces of {character} are given twice (events/{name}.yaml)")
            faces[character] = parts
    shipped = RES / "setting.plist"
    current = plistlib.loads(shipped.read_bytes()).get("faceList", {}) if shipped.exists() else {}
    for character in sorted(set(CHARACTERS) | set(current)):
        if not faces.get(character):
            faces[character] = current.get(character, {})
    return faces


def build():
    common = load(STORY / "common.yaml")
    talks = {name: (load(STORY / "talks" / f"{name}.yaml"), STORY / "talks" / f"{name}.yaml") for name in HEROINES}
    events = {name: heroine_events(name) for name in HEROINES}
    setting = {
        "LoginBonus": common["LoginBonus"],
        "app": common["app"],
        "orvel_ad": common["orvel_ad"],
        "orvel_twitter_ad": common["orvel_twitter_ad"],
        "name": {name: talk["display"] for name, (talk, _) in talks.items()},
        "characterProfile": {name: [talk["display"], talk["profile"].strip()] for name, (talk, _) in talks.items()},
        "episodeTitleList": {name: titles(talk, source) for name, (talk, source) in talks.items()},
        "limeTalkList": {name: talk_list(name, talk, source) for name, (talk, source) in talks.items()},
        "eventTalk": {name: events[name]["eventTalk"] for name in HEROINES},
        "eventLoadTextureList": {name: events[name]["eventLoadTextureList"] for name in HEROINES},
        "faceList": merged_faces(events),
    }
    event_default = {"eventTalk": {name: events[name].get("eventDefault", events[name]["eventTalk"]) for name in HEROINES}}
    quests = [[False, quest["text"], quest["reward"], quest["count"]] for quest in common["quests"]]
    save_list = {"QuestList": quests, "clearList": {name: {"Good": 0, "Bad": 0} for name in HEROINES}, "eventTalk": {}}
    shares = {name: talk["share"] for name, (talk, _) in talks.items()}
    shares["MyPage"] = common["myPageShare"]
    files = {
        "setting.plist": setting,
        "eventDefault.plist": event_default,
        "saveList.plist": save_list,
        "shopItems.plist": {"itemList": common["shopItems"]},
        "SnsShareText.plist": shares,
        "limeOrder.plist": {"limeOrder": [HEROINES.index(name) for name in common["limeOrder"]]},
    }
    for name in HEROINES:
        files[f"save{name}LimeLog.plist"] = {"saveLimeLog": []}
        files[f"save{name}EventLog.plist"] = {"saveEventLog": {}}
    return files


def main():
    try:
        files = build()
    except (StoryError, KeyError, yaml.YAMLError) as error:
        print(f"make-story-data: {error}", file=sys.stderr)
        return 1
    for file_name, content in files.items():
        with open(RES / file_name, "wb") as out:
            plistlib.dump(content, out, fmt=plistlib.FMT_XML, sort_keys=True)
    print(f"make-story-data: wrote {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
