#!/usr/bin/python3
# Makes the stand-in pictures and sprite sheets of the start-up scenes (splash, loader, name entry,
# loading scene, prologue) until the artists' pictures arrive: plain shapes and the prologue's texts
# drawn with the desktop's Japanese font. Sizes, frame names and sheet names are the ones the scenes
# use. Run from the repository root: tools/make-startup-pictures.py (needs python3-pil).

import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

RES = Path("res")
SHEETS = RES / "image_plists"
WIDTH, HEIGHT, SHORT_HEIGHT = 640, 1136, 960
HEROINES = {"Duzave": (236, 112, 150), "Misaki": (112, 164, 236), "Itsuki": (120, 196, 140), "Mayu": (238, 170, 90)}
FRAME_GAP = 2
TEXT_MARGIN = 24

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
PAGE_SIZE = (540, 120)


def font(size, bold=True):
    style = "Noto Sans CJK JP:style=Bold" if bold else "Noto Sans CJK JP"
    found = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", style], capture_output=True, text=True, check=True)
    path, index = found.stdout.split("\n")
    return ImageFont.truetype(path, size, index=int(index or 0))


def gradient(size, top, bottom):
    picture = Image.new("RGBA", size)
    draw = ImageDraw.Draw(picture)
    for y in range(size[1]):
        t = y / max(1, size[1] - 1)
        draw.line([(0, y), (size[0], y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return picture


def centred_text(picture, text, size, colour, y=None, shadow=None):
    """Draws the text centred, at `size` or smaller so that it fits the picture's width."""
    draw = ImageDraw.Draw(picture)
    face = font(size)
    box = draw.textbbox((0, 0), text, font=face)
    while box[2] - box[0] > picture.width - TEXT_MARGIN and size > 1:
        size -= 1
        face = font(size)
        box = draw.textbbox((0, 0), text, font=face)
    x = (picture.width - (box[2] - box[0])) / 2 - box[0]
    top = (picture.height - (box[3] - box[1])) / 2 - box[1] if y is None else y
    if shadow:
        draw.text((x + 2, top + 2), text, font=face, fill=shadow)
    draw.text((x, top), text, font=face, fill=colour)


def rounded(size, fill, radius, outline=None, width=0):
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(picture).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius, fill=fill, outline=outline,
                                              width=width)
    return picture


def glow(size, colour):
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    inset = size[0] // 4
    ImageDraw.Draw(picture).ellipse([inset, inset, size[0] - inset, size[1] - inset], fill=colour + (255,))
    return picture.filter(ImageFilter.GaussianBlur(size[0] / 8))


def write_sheet(name, frames):
    """Packs the frames in one column and writes <name>.png and <name>.plist."""
    width = max(picture.width for _, picture in frames)
    height = sum(picture.height + FRAME_GAP for _, picture in frames)
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    entries, y = [], 0
    for frame_name, picture in frames:
        texture.paste(picture, (0, y))
        entries.append(f"\t\t<key>{frame_name}</key>\n\t\t<dict>\n\t\t\t<key>rect</key>\n\t\t\t<array><integer>0</integer>"
                       f"<integer>{y}</integer><integer>{picture.width}</integer><integer>{picture.height}</integer>"
                       f"</array>\n\t\t</dict>\n")
        y += picture.height + FRAME_GAP
    texture.save(SHEETS / f"{name}.png")
    (SHEETS / f"{name}.plist").write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n' + "".join(entries) +
        f"\t</dict>\n\t<key>texture</key>\n\t<string>{name}.png</string>\n</dict>\n</plist>\n", encoding="utf-8")


def splash(height):
    picture = gradient((WIDTH, height), (255, 236, 242), (250, 196, 214))
    centred_text(picture, "Mivane", 96, (200, 70, 110), y=height * 0.36, shadow=(255, 255, 255))
    centred_text(picture, "ミヴァーン", 36, (160, 80, 110), y=height * 0.36 + 130)
    return picture


def loader_frames():
    background = gradient((WIDTH, HEIGHT), (40, 30, 60), (120, 60, 110))
    centred_text(background, "Mivane", 84, (255, 230, 240), y=HEIGHT * 0.3)
    centred_text(background, "Now Loading...", 30, (255, 220, 235), y=HEIGHT * 0.3 + 120)
    frame = rounded((520, 56), (30, 20, 40, 200), 28, outline=(255, 255, 255, 255), width=4)
    fill = rounded((500, 36), (250, 140, 180, 255), 18)
    return [("bg_loading_op.png", background), ("gauge_loading_op1.png", frame), ("gauge_loading_op2.png", fill)]


def heroine_loading_frames(colour):
    tile = Image.new("RGBA", (128, 128), tuple(min(255, c + 60) for c in colour) + (255,))
    ImageDraw.Draw(tile).ellipse([40, 40, 88, 88], fill=tuple(min(255, c + 90) for c in colour) + (255,))
    logo = Image.new("RGBA", (320, 80), (0, 0, 0, 0))
    centred_text(logo, "NOW LOADING", 40, (255, 255, 255, 255), shadow=colour + (255,))
    icon = rounded((200, 200), colour + (255,), 40, outline=(255, 255, 255, 255), width=6)
    ImageDraw.Draw(icon).ellipse([60, 30, 140, 110], fill=(255, 240, 230, 255))
    gauge = rounded((184, 24), (255, 255, 255, 255), 12)
    return [("bg_loading.png", tile), ("logo_loading.png", logo), ("icon_loading.png", icon),
            ("gauge_loading.png", gauge)]


def prologue_page(text):
    # A dark band behind the text keeps it readable over the flashback's stills.
    picture = rounded(PAGE_SIZE, (0, 0, 0, 150), PAGE_SIZE[1] // 4)
    centred_text(picture, text, 32, (255, 255, 255, 255), shadow=(0, 0, 0, 200))
    return picture


def still(colour, label):
    picture = gradient((400, 560), tuple(min(255, c + 70) for c in colour), colour)
    draw = ImageDraw.Draw(picture)
    draw.ellipse([130, 90, 270, 230], fill=(255, 236, 222, 255))
    draw.rounded_rectangle([90, 250, 310, 560], 80, fill=tuple(max(0, c - 50) for c in colour) + (255,))
    centred_text(picture, label, 40, (255, 255, 255, 255), y=470, shadow=(0, 0, 0, 160))
    return picture


def name_popup_frames():
    popup = rounded((580, 420), (255, 248, 250, 255), 36, outline=(236, 112, 150, 255), width=6)
    # The title band: the title is drawn in white over it.
    ImageDraw.Draw(popup).rounded_rectangle([6, 6, 573, 120], 30, fill=(236, 112, 150, 255))
    button = rounded((240, 80), (236, 112, 150, 255), 40)
    centred_text(button, "OK", 40, (255, 255, 255, 255))
    bar = rounded((540, 100), (246, 230, 236, 255), 20)
    field = rounded((60, 60), (255, 255, 255, 255), 14, outline=(200, 170, 180, 255), width=3)
    return [("bg_pop_name.png", popup), ("btn_ok_name.png", button), ("selectBar_message.png", bar),
            ("background_name_ipn6p.png", field)]


def main():
    SHEETS.mkdir(parents=True, exist_ok=True)
    splash(HEIGHT).save(RES / "splash_1136_h.png")
    splash(SHORT_HEIGHT).save(RES / "splash_h960_h.png")
    splash(HEIGHT).save(RES / "splash_h1136.png")
    Image.new("RGBA", (1, 1), (255, 255, 255, 255)).save(RES / "white.png")

    write_sheet("loading", loader_frames())
    for name, colour in HEROINES.items():
        write_sheet(f"loading_{name}", heroine_loading_frames(colour))

    write_sheet("bg-2", [("bg_darkeffect.jpg", gradient((WIDTH, HEIGHT), (8, 6, 18), (36, 24, 52)))])
    pages = [(f"text_op_{index}.png", prologue_page(text)) for index, text in enumerate(PROLOGUE_PAGES, start=1)]
    write_sheet("still_DuzaveOP-0", [("still_DuzaveOP_Duzave.png", still(HEROINES["Duzave"], "Duzave"))] + pages)
    write_sheet("still_DuzaveOP-1", [("still_DuzaveOP_Mayu.png", still(HEROINES["Mayu"], "Mayu"))])
    write_sheet("still_DuzaveOP-2", [("still_DuzaveOP_Misaki.png", still(HEROINES["Misaki"], "Misaki"))])
    write_sheet("nameChangePop", name_popup_frames())

    triangle = Image.new("RGBA", (24, 20), (0, 0, 0, 0))
    ImageDraw.Draw(triangle).polygon([(0, 0), (24, 0), (12, 20)], fill=(255, 255, 255, 255))
    triangle.save(RES / "triangle.png")
    glow((64, 64), (255, 240, 250)).save(RES / "opening_light.png")
    rounded((600, 160), (10, 8, 20, 190), 24, outline=(255, 255, 255, 160), width=3).save(RES / "opening_message_bar.png")


if __name__ == "__main__":
    main()
