"""The standard faces of every character for the setting data's "faceList": one vocabulary of face
names ("normal", "smile", "angry", ...) mapped onto the parts each character has. A face entry names
frame stems (without ".png"); eyes name a stem that blinks over its frames 1, 2, 3."""

import characters

# face name: eye expression, mouth, marks (part: variant), arm poses by arm kind
FACES = {
    "normal": ("normal", "normal", {}, {}),
    "smile": ("smile", "smile", {}, {}),
    "happy": ("normal", "smile", {}, {}),
    "laugh": ("smile", "laugh", {"hoho": "1"}, {"wave": True}),
    "angry": ("angry", "grit", {"angerMark": "1"}, {}),
    "pout": ("angry", "pout", {"hoho": "1"}, {}),
    "sad": ("sad", "frown", {}, {}),
    "cry": ("tear", "cry", {"namida": "2"}, {"chest": True}),
    "surprise": ("surprise", "open", {}, {}),
    "shy": ("shy", "wavy", {"hoho": "2", "tereBrush": "1"}, {"cheek": True}),
    "troubled": ("sad", "wavy", {"ase": "1"}, {}),
    "shock": ("surprise", "open", {"shadow": "1", "ase": "1"}, {}),
    "think": ("half", "flat", {}, {}),
    "closed": ("closed", "normal", {}, {}),
    "gloomy": ("empty", "flat", {"shadow": "1"}, {}),
}
# characters whose eye is fixed: their faces give the frame number
FIXED_EYES = {"Boss": {"normal": ("glare", 1), "angry": ("glare", 3), "smile": ("glare", 2), "laugh": ("glare", 2),
                       "surprise": ("glare", 3), "shock": ("glare", 3), "troubled": ("glare", 1)}}


def arms(character, poses, variants):
    """Arm keys for a face: Duzave and Misaki switch arm_1/arm_2, the others take frames."""
    if "arm_2" in variants:
        raised = any(poses.values())
        return {"arm_1": not raised, "arm_2": raised}
    out = {}
    left = {"cheek": "cheek", "chest": "chest"}
    for wish, pose in left.items():
        if poses.get(wish) and wish in variants.get("armLeft", {}):
            out["armLeft"] = f"{character}_armLeft_{pose}"
    if poses.get("wave") and "wave" in variants.get("armRight", {}):
        out["armRight"] = f"{character}_armRight_wave"
    if "armLeft" in variants:
        out.setdefault("armLeft", f"{character}_armLeft_down")
    if "armRight" in variants:
        out.setdefault("armRight", f"{character}_armRight_down")
    return out


def faces_of(character):
    parts = {name: variants for name, variants, _ in characters.CHARACTERS[character]()}
    eye_kinds = {v[:-1] for v in parts["eye"]}
    result = {}
    for face, (eye, mouth, marks, poses) in FACES.items():
        entry = {}
        if character in FIXED_EYES:
            if face not in FIXED_EYES[character]:
                continue
            stem, number = FIXED_EYES[character][face]
            entry["eye"], entry["eyeNumber"] = f"{character}_eye_{stem}", number
        else:
            if eye not in eye_kinds:
                continue
            entry["eye"] = f"{character}_eye_{eye}"
        entry["mouth"] = f"{character}_mouth_{mouth if mouth in parts['mouth'] else next(iter(parts['mouth']))}"
        for part, variant in marks.items():
            if part in parts and variant in parts[part]:
                key = "angermark" if part == "angerMark" else part
                entry[key] = f"{character}_{part}_{variant}"
        if character == "Mayu" and "shadow" in entry:
            entry["shadow"] = True  # her shadow only switches on
        if character == "DuzaveMad" and "hoho" in entry:
            entry["hoho"] = True
        entry.update(arms(character, poses, parts))
        result[face] = entry
    return result


def face_list():
    return {character: faces_of(character) for character in characters.CHARACTERS}
