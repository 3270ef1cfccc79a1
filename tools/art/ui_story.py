"""Pictures of the story around the chat: the opening's flash-back cut-outs, gallery thumbnails,
profile cards, the side characters' cards, the heroines' stamps, the in-chat scene pictures, the
photos they send and the share pictures. Sheet frames go by name patterns (`RULES`), loose files by
path patterns (`FILE_RULES`)."""

import re

import kit
import portraits
import stills
from canvas import LINE, PINK, WHITE, text

SMILE = {"eye": "smile1", "mouth": "smile"}
# stamp id: expression and words (words in the stamp's bubble)
STAMPS = {"ok": ({"eye": "smile1", "mouth": "laugh"}, "OK!"), "thanks": (SMILE, "ありがと"),
          "sorry": ({"eye": "sad1", "mouth": "wavy"}, "ごめん"), "laugh": ({"eye": "smile1", "mouth": "laugh"}, "笑"),
          "cry": ({"eye": "tear1", "mouth": "cry"}, "えーん"), "love": ({"eye": "shy1", "mouth": "smile", "hoho": "2"},
                                                                   "♡"),
          "angry": ({"eye": "angry1", "mouth": "pout"}, "むっ"), "sleep": ({"eye": "closed1", "mouth": "normal"}, "zzz"),
          "wow": ({"eye": "surprise1", "mouth": "open"}, "!?"), "cheers": ({"eye": "smile1", "mouth": "laugh"}, "乾杯"),
          "bye": (SMILE, "またね"), "run": ({"eye": "angry1", "mouth": "grit"}, "ダッ"),
          "yo": ({"eye": "normal1", "mouth": "laugh"}, "ちわっす"), "bow": ({"eye": "closed1", "mouth": "normal"}, "ぺこり"),
          "rain": ({"eye": "sad1", "mouth": "frown"}, "あめ…"), "sigh": ({"eye": "half1", "mouth": "wavy"}, "はぁ…"),
          "lol": ({"eye": "smile1", "mouth": "laugh", "hoho": "1"}, "www")}


def stamp(w, h, heroine, stamp_id):
    expression, words = STAMPS.get(stamp_id, (SMILE, stamp_id))
    expression = {k: v for k, v in expression.items()
                  if k != "hoho" or heroine in ("Duzave", "Misaki", "Itsuki", "Mayu")}
    d = min(w, h) * 0.86
    face = f'<g transform="translate({(w - d) / 2},{h - d - 4})">{portraits.icon_body(heroine, d, d, expression)}</g>'
    size = kit.fit_size(words, w * 0.9, h, 0.26)
    bubble = (f'<rect x="{w * 0.06}" y="4" width="{w * 0.88}" height="{size * 1.5}" rx="{size * 0.6}" '
              f'fill="{WHITE}" stroke="{LINE}" stroke-width="4"/>'
              + text(w / 2, 4 + size * 0.75, words, size, fill=kit.HEROINE_COLOURS[heroine][1]))
    return face + bubble


EYES_BELOW_FACE = 25  # the eyes sit a little under the middle of her face


def thumbnail(w, h, still_name):
    """The still framed on her face: tall boxes show the still around her face, wide ones the band
    of the still's width around her eyes."""
    still = stills.STILLS[still_name]
    face_x, face_y = still.face
    body = still()
    view_w = min(max(640 * h / w, 340) * w / h, 640)
    view_h = view_w * h / w
    view_x = max(0, min(face_x - view_w / 2, 640 - view_w))
    view_y = max(0, min(face_y + EYES_BELOW_FACE - view_h / 2, 1136 - view_h))
    clip = f'<clipPath id="th"><rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="12"/></clipPath>'
    return (f'{clip}<g clip-path="url(#th)"><svg width="{w}" height="{h}" '
            f'viewBox="{view_x} {view_y} {view_w} {view_h}" preserveAspectRatio="xMidYMid slice">{body}</svg></g>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="12" fill="none" stroke="{WHITE}" stroke-width="5"/>')


ENDING_STILLS = {"1": 2, "2": 3}  # the still each ending uncovers, bad and good
ENDING_OUTCOMES = {"": ("CLEAR!", "#f7c24a"), "_2": ("もう一歩…", "#9a8c94"), "_3": ("獲得済み", "#8cc4ee")}


def ending_banner(w, h, heroine, ending, outcome):
    """The ending screen's banner: 1 the bad, 2 the good ending; outcome "" won now, "_2" missed
    (intimacy too low), "_3" won before. Her ending's still behind her name and the outcome."""
    import ui
    good = ending == "2"
    colour, dark = kit.HEROINE_COLOURS[heroine]
    title = ui.display_name(heroine) + ("のグッドエンド" if good else "のバッドエンド")
    words, accent = ENDING_OUTCOMES[outcome]
    art = thumbnail(w, h, f"{heroine}_still_{ENDING_STILLS[ending]}.jpg")
    if outcome == "_2":
        art += f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="12" fill="#2a1e34" opacity="0.6"/>'
    plate = (f'<rect x="{w * 0.03}" y="{h * 0.56}" width="{w * 0.6}" height="{h * 0.36}" rx="{h * 0.18}" '
             f'fill="{colour if good else "#7a6a90"}" stroke="{LINE}" stroke-width="4"/>'
             + text(w * 0.33, h * 0.74, title, kit.fit_size(title, w * 0.54, h * 0.36, 0.62), fill=WHITE, stroke=LINE,
                    stroke_width=5))
    chip = (f'<rect x="{w * 0.66}" y="{h * 0.58}" width="{w * 0.31}" height="{h * 0.32}" rx="{h * 0.16}" '
            f'fill="{accent}" stroke="{LINE}" stroke-width="4"/>'
            + text(w * 0.815, h * 0.74, words, kit.fit_size(words, w * 0.27, h * 0.32, 0.6), fill=WHITE, stroke=LINE,
                   stroke_width=4))
    return art + plate + chip


def gallery_lock(w, h):
    return (f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="12" fill="#e8dde2" stroke="{WHITE}" '
            'stroke-width="5"/>' + f'<g transform="translate({w * 0.3},{h * 0.3})">{kit.lock(w * 0.4, h * 0.4)}</g>')


def side_card(w, h, character, expression=None):
    return portraits.card_body(character, w, h, expression)


# The opening's pages, one a frame "text_op_<n>.png" of the opening still's sheet.
PROLOGUE_PAGES = [
    "あの日のことを、今でも覚えている。",
    "雨上がりの街に、灯りがにじんでいた。",
    "ぼくは、ひとりの女の子に出会った。",
    "――それは、遠い日の記憶。",
    "いつも隣で笑っていた、幼なじみ。",
    "放課後の教室で、夢を語り合った友だち。",
    "どんな時でも味方でいてくれた、後輩。",
    "大切なものは、いつもそばにあった。",
    "けれど季節はめぐり、",
    "ぼくたちは、それぞれの道を歩きはじめた。",
    "あれから、何年が過ぎただろう。",
    "ある日、ひとつのメッセージが届いた。",
    "懐かしい名前と、あの日と同じ言葉。",
]


def prologue_page(w, h, index):
    words = PROLOGUE_PAGES[index - 1] if 0 < index <= len(PROLOGUE_PAGES) else ""
    return (f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{h / 4}" fill="#2a1e34" fill-opacity="0.72" '
            f'stroke="#ffffff" stroke-opacity="0.55" stroke-width="3"/>'
            f'<path d="{kit.heart_path(30, h / 2, 20)}" fill="{PINK}" opacity="0.9"/>'
            + text(w / 2 + 10, h / 2, words, kit.fit_size(words, w - 80, h, 0.3), fill=WHITE, stroke="#2a1e34",
                   stroke_width=4))


RULES = [
    (r"text_op_(\d+)\.png", lambda w, h, m, s: prologue_page(w, h, int(m.group(1)))),
    (r"still_DuzaveOP_(Duzave|Misaki|Itsuki|Mayu)\.png",
     lambda w, h, m, s: portraits.card_body(m.group(1), w, h, SMILE)),
    (r"icon_gallery_(Duzave|Misaki|Itsuki|Mayu)_([123]|op)\.png",
     lambda w, h, m, s: thumbnail(w, h, f"{m.group(1)}_still_{m.group(2)}.jpg")),
    (r"button_ending_(Duzave|Misaki|Itsuki|Mayu)_([12])(_[23])?\.png",
     lambda w, h, m, s: ending_banner(w, h, m.group(1), m.group(2), m.group(3) or "")),
    (r"icon_gallery_lock(_2)?\.png", lambda w, h, m, s: gallery_lock(w, h)),
    (r"Character/chara_profile_(Duzave|Misaki|Itsuki|Mayu)\.png",
     lambda w, h, m, s: portraits.card_body(m.group(1), w, h, SMILE)),
    (r"Character/chara_profile_Duzavemad\.png", lambda w, h, m, s: portraits.card_body("DuzaveMad", w, h)),
    (r"image_(Boss|Lilian)\.png", lambda w, h, m, s: side_card(w, h, m.group(1))),
    (r"stamp_(Duzave|Misaki|Itsuki|Mayu)_(\w+)\.png", lambda w, h, m, s: stamp(w, h, m.group(1), m.group(2))),
]


# ---------------------------------------------------------------- loose files

def scene_picture(w, h, heroine):
    return portraits.framed(heroine, portraits.BUST_BOX, w, h, SMILE)


def photo(w, h, heroine, subject):
    import backgrounds
    scenes = {"sea": "bg_slope", "omochi": "bg_room", "note": "bg_cafe", "box": "bg_cafe"}
    body = backgrounds.scene_svg(scenes.get(subject, "bg_harbour"))
    out = (f'<svg width="{w}" height="{h}" viewBox="0 {300 if subject == "sea" else 420} 640 {640 * h / w}" '
           f'preserveAspectRatio="xMidYMid slice">{body}</svg>')
    cx, cy = w / 2, h * 0.62
    if subject == "omochi":
        out += (f'<ellipse cx="{cx}" cy="{cy + 30}" rx="120" ry="60" fill="#fbf2e2" stroke="{LINE}" stroke-width="5"/>'
                f'<circle cx="{cx - 80}" cy="{cy - 10}" r="56" fill="#fbf2e2" stroke="{LINE}" stroke-width="5"/>'
                f'<path d="M {cx - 124} {cy - 36} l 6 -50 l 30 32 M {cx - 66} {cy - 60} l 26 -40 l 12 44" '
                f'fill="#fbf2e2" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>'
                f'<ellipse cx="{cx + 30}" cy="{cy + 10}" rx="46" ry="30" fill="#e8a04a"/>'
                f'<ellipse cx="{cx - 100}" cy="{cy - 40}" rx="22" ry="16" fill="#4a3a30"/>'
                f'<path d="M {cx - 100} {cy - 4} q 8 8 16 0 M {cx - 76} {cy - 4} q 8 8 16 0" fill="none" '
                f'stroke="{LINE}" stroke-width="4"/><path d="M {cx + 110} {cy + 40} q 50 -10 40 -70" fill="none" '
                f'stroke="{LINE}" stroke-width="14" stroke-linecap="round"/>')
    elif subject == "note":
        out += (f'<g transform="rotate(-6 {cx} {cy})"><rect x="{cx - 110}" y="{cy - 110}" width="220" height="170" '
                f'fill="#fffaf0" stroke="{LINE}" stroke-width="4"/>'
                + "".join(f'<path d="M {cx - 90} {cy - 70 + k * 30} q 40 -10 80 0 t 80 0" fill="none" '
                          'stroke="#7a6a8a" stroke-width="4"/>' for k in range(4)) + "</g>")
    elif subject == "box":
        out += f'<g transform="translate({cx - 90},{cy - 120}) scale(1.8)">{kit.gift(100, 100)}</g>'
    return out + f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" fill="none" stroke="{WHITE}" stroke-width="4"/>'


def share_picture(w, h, heroine=None):
    import screens
    out = f'<rect width="{w}" height="{h}" fill="#fff3f6"/>{screens.hearts_pattern(w, h, 80, 24, 0.9, "#ffe0ea")}'
    if heroine:
        card_w = h * 0.8 * 5 / 7
        out += f'<g transform="translate({w * 0.62 - card_w / 2},{h * 0.1})">' \
               f'{portraits.card_body(heroine, card_w, h * 0.8, SMILE)}</g>'
        out += f'<g transform="translate({w * 0.05},{h * 0.5}) scale({h / 1136 * 1.2})">{screens.logo(320, 0)}</g>'
    else:
        out += f'<g transform="translate({w / 2 - 320 * h / 700},{h * 0.55}) scale({h / 700})">' \
               f'{screens.logo(320, 0)}</g>'
    return out


FILE_RULES = [
    (r"res/character/(Duzave|Misaki|Itsuki|Mayu)_02\.png", lambda w, h, m: scene_picture(w, h, m.group(1))),
    (r"res/limePhoto/(Duzave|Misaki|Itsuki|Mayu)_(\w+)\.jpg", lambda w, h, m: photo(w, h, m.group(1), m.group(2))),
    (r"res/SNS/Twitter_(Duzave|Misaki|Itsuki|Mayu)\.jpg", lambda w, h, m: share_picture(w, h, m.group(1))),
    (r"res/SNS/share\.jpg", lambda w, h, m: share_picture(w, h)),
]


def file_drawing(path):
    for pattern, draw in FILE_RULES:
        match = re.fullmatch(pattern, path)
        if match:
            return lambda w, h, draw=draw, match=match: draw(w, h, match)
    return None


__all__ = ["RULES", "FILE_RULES", "file_drawing", "PINK"]
