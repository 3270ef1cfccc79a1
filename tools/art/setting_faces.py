"""Writes the standard faces into the setting data's "faceList" for every character whose entry is
empty or holds only standard face names (so an earlier run's faces follow the art); a character with
any face of the story's own naming is left alone. Only the "faceList" block of
"res/setting.plist" is rewritten, the rest of the file stays byte for byte."""

import plistlib
import re

import face_list

BLOCK = re.compile(r"(\t<key>faceList</key>\n)(\t<dict>\n.*?\n\t</dict>|\t<dict/>)\n", re.S)


def indent(xml_dict, depth):
    return "\n".join("\t" * depth + line if line else line for line in xml_dict.splitlines())


def update(setting_path):
    text = setting_path.read_text(encoding="utf-8")
    data = plistlib.loads(text.encode("utf-8"))
    current = data.get("faceList", {})
    standard = face_list.face_list()
    ours = set(face_list.FACES)
    merged = {name: (standard.get(name, {}) if set(current.get(name) or {}) <= ours else current[name])
              for name in sorted(set(current) | set(standard))}
    if merged == current:
        return False
    body = plistlib.dumps(merged, fmt=plistlib.FMT_XML).decode("utf-8")
    inner = body[body.index("<dict>"):body.rindex("</dict>") + len("</dict>")]
    match = BLOCK.search(text)
    if not match:
        raise SystemExit("setting.plist: no faceList block to update")
    text = text[:match.start(2)] + indent(inner, 1) + text[match.end(2):]
    setting_path.write_text(text, encoding="utf-8")
    return True
