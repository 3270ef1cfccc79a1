#!/usr/bin/python3
# Writes the game's story data into res/ from the readable sources under tools/story/:
#   common.yaml          login gifts, app, cross-promotion rows, quests, shop rows, the my-page share
#                        text, the starting talk order and clear records
#   talks/<Name>.yaml    one heroine's LIME talk, display name, profile, share text and episode titles
#   events/<Name>.yaml   one heroine's event scripts ("eventTalk", optional "eventDefault"), the faces
#                        ("faceList") and sprite sheets ("eventLoadTextureList") they use; any other
#                        file in events/ may add faces of side characters. A character whose faces are
#                        left empty gets the standard faces of its figure (tools/art/face_list.py)
# and writes res/setting.plist, res/eventDefault.plist, res/saveList.plist, res/shopItems.plist,
# res/SnsShareText.plist, res/limeOrder.plist and the starting logs res/save<Name>LimeLog.plist and
# res/save<Name>EventLog.plist. The talk format is described in tools/story/README.md. A mistake in a
# source stops the run with the file and the line's place; nothing is written then.
# Run from the repository root: tools/make-story-data.py (needs python3-yaml).

import plistlib
import sys
from pathlib import Path

import yaml

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent / "art"))
import face_list  # noqa: E402

STORY = Path("tools/story")
RES = Path("res")
HEROINES = ["Duzave", "Misaki", "Itsuki", "Mayu"]
CHARACTERS = HEROINES + ["Duzavefather", "DuzaveMad", "Lilian", "Boss"]
EPISODES = 4
FINAL_EPISODE = 4
# "episodeTitleList" by place: episode k (1 to 3) has its title bar at 2(k - 1) and its events' title
# right after it; the final episode's bar is the endings' place, whose title follows the final decision.
TITLE_COUNT = 7
FINAL_TITLE = 6
ENDINGS = ["Good1", "Good2", "Bad1", "Bad2"]
MIN_HEART, MAX_HEART = -3, 3
MAX_ANSWERS = 3

# talkTag and talkerTag values of the talk entries.
TEXT, QUESTION, PICTURE, EVENT, EPISODE_END, FOLLOW_UP, EVENT_TEXT, STAMP, QUICK_TEXT, PAUSE = 0, 1, 2, 3, 4, 5, 6, 7, 8, 10
HEROINE, PLAYER, TITLE_BAR = 0, 1, 2

# The talk room's labels break lines only at "\n": texts are broken here, in widths of full-width
# characters (a half-width one counts half, the player's name NAME_WIDTH).
BUBBLE_WIDTH = 18
SCENE_WIDTH = 16
ANSWER_WIDTH = 16
# The event's message box: 19 full-width characters a line (17 and the slack), four lines.
EVENT_WIDTH = 17
EVENT_LINES = 4
NAME_WIDTH = 5
# How far a line may run over its width to keep a short tail with it.
WRAP_SLACK = 2
# No line starts with these; a break before one moves it up to the line before.
NO_LINE_START = set("、。，．・：；？！!?）」』】〕ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ…～〜")
BREAK_AFTER = set("、。！？!? 　」）…")
BREAK_BEFORE = set("「『【")
# "お客さま", "ひと切れ": the prefix belongs to the word after it.
WORD_PREFIXES = ("お", "ご", "ひと", "ふた")
# One kana between two kanji ends a phrase only as a particle ("海へ行く"); otherwise it is the
# okurigana inside a compound ("忘れ物", "落とし物") and the word goes on.
PARTICLES = set("はがをにでともへやのかてた")

STAMP_FRAME = "stamp_{name}_{stamp}.png"
PHOTO_FILE = "limePhoto/{name}_{photo}.jpg"


class StoryError(Exception):
    pass


def load(path):
    with open(path, encoding="utf-8") as source:
        return yaml.safe_load(source)


def is_half_width(char):
    """Latin letters, digits and signs and half-width katakana; "…" and the other general
    punctuation (U+2000 to U+206F) are drawn full width."""
    code = ord(char)
    return (code < 0x2000 or 0x2070 <= code < 0x2E80 or 0xFF61 <= code <= 0xFF9F) and char not in "○●◯♡♥★☆"


def tokens(value):
    """The text as (token, width) pairs; "%s" and "%%" stay whole."""
    out, index = [], 0
    while index < len(value):
        if value.startswith("%s", index):
            out.append(("%s", NAME_WIDTH))
            index += 2
            continue
        if value.startswith("%%", index):
            out.append(("%%", 0.5))
            index += 2
            continue
        char = value[index]
        out.append((char, 0.5 if is_half_width(char) else 1))
        index += 1
    return out


def kind(char):
    """Script class of a character, for finding word boundaries."""
    if "\u3041" <= char <= "\u309f":
        return "hiragana"
    if "\u30a0" <= char <= "\u30ff" or "\u4e00" <= char <= "\u9fff" or char == "%s":
        return "word"
    return "other"


def break_points(items):
    """(index, strength) before which a line may break: 2 after punctuation or a space and before an
    opening bracket, 1 where kana turns into a kanji or katakana word (the start of the next phrase)."""
    points = []
    for index in range(1, len(items)):
        before, after = items[index - 1][0], items[index][0]
        if after in NO_LINE_START:
            continue
        if before in BREAK_AFTER or after in BREAK_BEFORE:
            points.append((index, 2))
        elif kind(before) == "hiragana" and kind(after) == "word":
            if not starts_word(items, index) and not inside_compound(items, index):
                points.append((index, 1))
    return points


def starts_word(items, index):
    """True when the kana before index are a prefix of the word that follows."""
    before = "".join(token for token, _ in items[max(0, index - 2):index])
    return any(before.endswith(prefix) for prefix in WORD_PREFIXES)


def inside_compound(items, index):
    """True when the kana before index is okurigana joining two kanji of one word."""
    if index < 2 or items[index - 1][0] in PARTICLES:
        return False
    kanji = lambda token: "\u4e00" <= token <= "\u9fff" or token == "々"
    return kanji(items[index - 2][0]) and kanji(items[index][0])


def width_of(items):
    return sum(size for _, size in items)


def wrap_line(value, width):
    """Greedy breaking at the best place of each full line: the last punctuation in its second half,
    else the last phrase start in its last three quarters, else before the character that does not fit.
    A short tail (up to WRAP_SLACK) stays on its line rather than hang alone on the next."""
    items = tokens(value)
    lines = []
    while width_of(items) > width + WRAP_SLACK:
        fit = 0
        while fit < len(items) and width_of(items[:fit + 1]) <= width:
            fit += 1
        while fit < len(items) and items[fit][0] in NO_LINE_START:
            fit += 1
        points = [(index, strength) for index, strength in break_points(items) if index <= fit]
        strong = [index for index, strength in points if strength == 2 and width_of(items[:index]) >= width / 2]
        weak = [index for index, _ in points if width_of(items[:index]) >= width / 4]
        cut = strong[-1] if strong else weak[-1] if weak else fit
        lines.append("".join(token for token, _ in items[:cut]).rstrip(" 　"))
        items = items[cut:]
        while items and items[0][0] in " 　":
            items.pop(0)
    lines.append("".join(token for token, _ in items))
    return "\n".join(lines)


def wrap(value, width=BUBBLE_WIDTH):
    """Breaks a shown text into lines that fit its label; breaks already in it stay."""
    return "\n".join(wrap_line(part, width) for part in value.split("\n"))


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
    return wrap(text(value, where))


def line(message, talk_tag, talker=HEROINE, **extra):
    entry = {"message": message, "talkTag": talk_tag, "talkerTag": talker}
    entry.update(extra)
    return entry


def question(name, source_line, where):
    answers = source_line.get("answers")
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
        if sum(size for _, size in tokens(text(said, place))) > ANSWER_WIDTH:
            raise StoryError(f"{place}: the answer is too long for its button ({ANSWER_WIDTH} characters)")
        choices.append({"message": said, "heart": heart})
        replies.append(reply(name, answered, place))
    return line(wrap(text(source_line["ask"], where)), QUESTION, questionList=choices, answerList=replies)


def event_text(source_line, where):
    scene = []
    for index, shown in enumerate(source_line):
        place = f"{where}, scene line {index}"
        if not isinstance(shown, dict) or not set(shown) <= {"who", "hide", "text"} or "text" not in shown:
            raise StoryError(f"{place}: a scene line is {{who: Name, text: ...}}, {{hide: true, text: ...}} or {{text: ...}}")
        item = {"message": wrap(text(shown["text"], place), SCENE_WIDTH), "talkerTag": HEROINE}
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


def entry(name, episode, source_line, where):
    if isinstance(source_line, str):
        return line(wrap(source_line), TEXT)
    if not isinstance(source_line, dict) or not source_line:
        raise StoryError(f"{where}: a line is a text or a map, found {source_line!r}")
    kind = next(iter(source_line))
    value = source_line[kind]
    if kind == "ask":
        return question(name, source_line, where)
    if len(source_line) != 1:
        raise StoryError(f"{where}: {kind!r} takes no further keys")
    simple = {
        "quick": lambda: line(wrap(text(value, where)), QUICK_TEXT),
        "stamp": lambda: line(stamp_frame(name, value), STAMP),
        "photo": lambda: line(PHOTO_FILE.format(name=name, photo=value), PICTURE),
        "end": lambda: line(wrap(text(value, where)), EPISODE_END),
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
        script.append(line(str(bar_place(number)), FOLLOW_UP, TITLE_BAR))
        for index, source_line in enumerate(episode.get("talk", [])):
            script.append(entry(name, number, source_line, f"{source}: episode {number}, line {index}"))
    return script


def bar_place(episode):
    """The place of an episode's title bar in "episodeTitleList": 0, 2, 4 and the endings' 6."""
    return FINAL_TITLE if episode == FINAL_EPISODE else 2 * (episode - 1)


def titles(talk, source):
    """"episodeTitleList" from one entry per episode 1 to 3 ({bar: [title, subtitle], event: title})
    and the endings ({good: pair, bad: pair}); the events' title is the bar's subtitle when left out."""
    listed = talk.get("titles")
    if not isinstance(listed, list) or len(listed) != EPISODES:
        raise StoryError(f"{source}: titles needs {EPISODES} entries, episodes 1 to {EPISODES - 1} and the endings")
    result = []
    for episode, title in enumerate(listed[:-1], start=1):
        where = f"{source}: title of episode {episode}"
        if not isinstance(title, dict) or not {"bar"} <= set(title) <= {"bar", "event"}:
            raise StoryError(f"{where}: {{bar: [title, subtitle], event: title}} is expected")
        bar = pair(title["bar"], where)
        result += [bar, [bar[0], text(title.get("event", bar[1]), where)]]
    endings = listed[-1]
    if not isinstance(endings, dict) or set(endings) != {"good", "bad"}:
        raise StoryError(f"{source}: the last title holds the endings, {{good: pair, bad: pair}}")
    result.append([pair(endings["good"], f"{source}: good ending"), pair(endings["bad"], f"{source}: bad ending")])
    assert len(result) == TITLE_COUNT
    return result


def pair(value, where):
    if not isinstance(value, list) or len(value) != 2 or not all(isinstance(part, str) for part in value):
        raise StoryError(f"{where}: a title and a subtitle are expected")
    return value


def box_text(value, where):
    """A text of the event's message box, broken into its lines; it must fit the box."""
    shown = wrap(text(value, where), EVENT_WIDTH)
    if shown.count("\n") >= EVENT_LINES:
        raise StoryError(f"{where}: the text needs more than {EVENT_LINES} lines of the message box")
    for part in shown.split("\n"):
        if width_of(tokens(part)) > EVENT_WIDTH + WRAP_SLACK:
            raise StoryError(f"{where}: {part!r} is too wide for the message box; say it another way")
    return shown


def event_shown(line, where):
    """A line or reaction of an event with its message broken to the box; "talkTag" 0 when left out."""
    if not isinstance(line, dict):
        raise StoryError(f"{where}: an event line is a map of line keys, found {line!r}")
    shown = dict(line)
    shown.setdefault("talkTag", TEXT)
    if "message" in shown:
        shown["message"] = box_text(shown["message"], where)
    return shown


def event_answer(answer, where):
    """An answer on its choice button: the text must fit it; its speaker is the player unless named."""
    if not isinstance(answer, dict) or "message" not in answer or not isinstance(answer.get("heart"), int):
        raise StoryError(f"{where}: an answer is a map with \"message\" and the whole number \"heart\"")
    if sum(size for _, size in tokens(text(answer["message"], where))) > ANSWER_WIDTH:
        raise StoryError(f"{where}: the answer is too long for its button ({ANSWER_WIDTH} characters)")
    shown = dict(answer)
    shown.setdefault("name", "%s")
    return shown


def script_line(line, where):
    """One script line. A line with "questionList" is a question (talkTag 1, unanswered); its
    "answerList" holds the reaction to each answer, one for each."""
    shown = event_shown(line, where)
    if "questionList" not in shown:
        return shown
    answers, reactions = shown["questionList"], shown.get("answerList")
    if not isinstance(answers, list) or not 1 <= len(answers) <= MAX_ANSWERS:
        raise StoryError(f"{where}: a question needs one to {MAX_ANSWERS} answers")
    if reactions is not None and (not isinstance(reactions, list) or len(reactions) != len(answers)):
        raise StoryError(f"{where}: \"answerList\" needs one reaction for each answer")
    shown["talkTag"] = QUESTION
    shown.setdefault("eventQuestionPos", -1)
    shown["questionList"] = [event_answer(answer, f"{where}, answer {index}") for index, answer in enumerate(answers)]
    if reactions is not None:
        shown["answerList"] = [event_shown(reaction, f"{where}, reaction {index}")
                               for index, reaction in enumerate(reactions)]
    return shown


def event_script(lines, where):
    if not isinstance(lines, list) or not lines:
        raise StoryError(f"{where}: a script is a list of lines")
    return [script_line(line, f"{where}, line {index}") for index, line in enumerate(lines)]


def event_scripts(event_talk, source):
    """"eventTalk" with every script's texts broken to the message box: Part1 to Part3 two parts
    each, Part4 the four endings."""
    scripts = {}
    for episode in range(1, EPISODES + 1):
        key = f"Part{episode}"
        part = event_talk.get(key) if isinstance(event_talk, dict) else None
        if episode == FINAL_EPISODE:
            if not isinstance(part, dict) or sorted(part) != sorted(ENDINGS):
                raise StoryError(f"{source}: {key} needs the endings {', '.join(ENDINGS)}")
            scripts[key] = {ending: event_script(part[ending], f"{source}: {key} {ending}") for ending in ENDINGS}
        elif not isinstance(part, list) or len(part) != 2:
            raise StoryError(f"{source}: {key} needs a first and a second part")
        else:
            scripts[key] = [event_script(lines, f"{source}: {key} part {index}") for index, lines in enumerate(part)]
    return scripts


def heroine_events(name):
    source = STORY / "events" / f"{name}.yaml"
    events = load(source)
    for key in ("eventTalk", "faceList", "eventLoadTextureList"):
        if key not in events:
            raise StoryError(f"{source}: {key} is missing")
    events["eventTalk"] = event_scripts(events["eventTalk"], source)
    if "eventDefault" in events:
        events["eventDefault"] = event_scripts(events["eventDefault"], source)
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
    """The faces the event files give; a character they leave empty gets the standard faces of its
    figure (tools/art/face_list.py)."""
    faces = side_faces()
    for name, heroine in events.items():
        for character, parts in heroine["faceList"].items():
            if character in faces:
                raise StoryError(f"faces of {character} are given twice (events/{name}.yaml)")
            faces[character] = parts
    standard = face_list.face_list()
    for character in sorted(set(CHARACTERS) | set(standard)):
        if not faces.get(character):
            faces[character] = standard.get(character, {})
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
