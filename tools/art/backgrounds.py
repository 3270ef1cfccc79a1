"""Event backgrounds of 汐見町, 640 x 1136: the café, the slope to the sea, the harbour and its red
lighthouse, the bookshop, the office, the bar, the live house, the station, a room, the campus and a
kitchen. Each scene is drawn once for the day and may be lit for dusk or night: a tint over the day
picture and the lights drawn on top. `SHEETS` puts two backgrounds in each sheet "bg-<n>"."""

import kit
from canvas import LINE, WHITE, text

W, H = 640, 1136
EDGE = f'stroke="{LINE}" stroke-width="3" stroke-linejoin="round"'


def rect(x, y, w, h, fill, rx=0, edge=True, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'{EDGE if edge else ""} {extra}/>')


def sky(time, top=0, bottom=700):
    bands = {"day": ["#9fd4f5", "#b8e0f7", "#d2ecf9", "#e8f6fc"],
             "dusk": ["#5a5a9a", "#c8709a", "#f49a6a", "#ffc878"],
             "night": ["#141836", "#1e2450", "#2a3268", "#3a4280"],
             "rain": ["#6a7488", "#7a8498", "#8a94a8", "#9aa4b4"]}[time]
    step = (bottom - top) / len(bands)
    out = "".join(rect(0, top + i * step, W, step + 1, c, edge=False) for i, c in enumerate(bands))
    if time == "night":
        out += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff8d8"/>'
                       for x, y, r in ((60, 80, 2), (180, 140, 3), (300, 60, 2), (420, 120, 2), (560, 70, 3),
                                       (500, 200, 2), (120, 240, 2), (250, 210, 2)))
        out += '<circle cx="520" cy="150" r="38" fill="#fff4c8"/><circle cx="506" cy="140" r="34" fill="#1e2450"/>'
    elif time == "day":
        out += cloud(120, 160, 1.0) + cloud(470, 110, 0.8) + cloud(360, 260, 0.6)
    else:
        out += '<circle cx="320" cy="640" r="90" fill="#ffe2a0" opacity="0.9"/>'
    return out


def cloud(x, y, s):
    return (f'<g transform="translate({x},{y}) scale({s})" fill="#ffffff">'
            '<ellipse cx="0" cy="0" rx="70" ry="28"/><ellipse cx="-30" cy="-18" rx="34" ry="28"/>'
            '<ellipse cx="24" cy="-24" rx="40" ry="32"/></g>')


def sea(time, top):
    colours = {"day": ("#4aa8d8", "#7cc4e8"), "dusk": ("#e0804a", "#f4b070"), "night": ("#1c2a58", "#2a3c70"),
               "rain": ("#5a6a80", "#7a8aa0")}[time]
    out = rect(0, top, W, H - top, colours[0], edge=False)
    out += "".join(f'<path d="M {x} {top + 14 + (i % 5) * 26} l 40 0" stroke="{colours[1]}" stroke-width="5" '
                   'stroke-linecap="round"/>' for i, x in enumerate(range(20, W, 70)))
    return out


def window(x, y, w, h, time, frame="#fdf8ef"):
    inner = f'<svg x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 20}" viewBox="0 300 {W} {H - 500}" ' \
            f'preserveAspectRatio="xMidYMid slice">{sky(time, 0, H)}{sea(time, 760)}</svg>'
    return (rect(x, y, w, h, frame) + inner
            + f'<path d="M {x + w / 2} {y + 10} L {x + w / 2} {y + h - 10} M {x + 10} {y + h / 2} '
              f'L {x + w - 10} {y + h / 2}" stroke="{frame}" stroke-width="10"/>'
            + rect(x + 10, y + 10, w - 20, h - 20, "none"))


def floor(top, colour="#c89a6a", line="#a87a4c"):
    planks = "".join(f'<path d="M {x} {top} L {x * 1.6 - 192} {H}" stroke="{line}" stroke-width="3"/>'
                     for x in range(0, W + 120, 80))
    return rect(0, top, W, H - top, colour, edge=False) + planks + \
        f'<path d="M 0 {top} L {W} {top}" stroke="{LINE}" stroke-width="3"/>'


def shelf(x, y, w, h, rows=4, seed=0):
    colours = ["#d8584a", "#4a7ac8", "#e8b84a", "#5aa878", "#9a6ac8", "#e88aa0", "#6a5a4a", "#f0e0c0"]
    out = rect(x, y, w, h, "#8a5a3a")
    row_h = h / rows
    for r in range(rows):
        bx = x + 10
        i = seed + r * 3
        while bx < x + w - 24:
            bw = 14 + (i * 7) % 12
            bh = row_h - 18 - (i * 5) % 16
            out += rect(bx, y + (r + 1) * row_h - bh - 6, bw, bh, colours[i % len(colours)])
            bx += bw + 2
            i += 1
        out += rect(x, y + (r + 1) * row_h - 8, w, 8, "#6a4028")
    return out


def lamp(x, y, glow):
    cord = f'<path d="M {x} 0 L {x} {y - 20}" stroke="{LINE}" stroke-width="3"/>'
    shade = f'<path d="M {x - 34} {y + 10} L {x - 16} {y - 22} L {x + 16} {y - 22} L {x + 34} {y + 10} Z" ' \
            f'fill="#e8a84a" {EDGE}/>'
    light = f'<circle cx="{x}" cy="{y + 30}" r="90" fill="#ffd88a" opacity="0.35"/>' if glow else ""
    return cord + light + shade + f'<circle cx="{x}" cy="{y + 14}" r="9" fill="#fff4c8"/>'


def table(x, y, w, colour="#a8724a"):
    return (rect(x, y, w, 22, colour, 6) + rect(x + w / 2 - 10, y + 22, 20, 120, kit.darker(colour, 0.8))
            + rect(x + w / 2 - 50, y + 138, 100, 14, kit.darker(colour, 0.8), 6))


def cup(x, y, colour=WHITE):
    return (f'<path d="M {x - 16} {y - 20} L {x + 16} {y - 20} L {x + 12} {y} L {x - 12} {y} Z" fill="{colour}" '
            f'{EDGE}/><path d="M {x + 15} {y - 14} c 12 0 12 10 0 10" fill="none" stroke="{LINE}" stroke-width="3"/>')


# ---------------------------------------------------------------- the scenes: (picture, lights)

def cafe(time):
    wall = rect(0, 0, W, 760, "#f6e6cc", edge=False) + rect(0, 560, W, 200, "#c89a6a", edge=False)
    wall += "".join(f'<path d="M {x} 560 L {x} 760" stroke="#a87a4c" stroke-width="3"/>' for x in range(0, W, 40))
    counter = rect(-10, 700, 420, 140, "#8a5a3a") + rect(-10, 690, 430, 24, "#5e3e28")
    menu = rect(380, 150, 200, 150, "#3a4a3a", 8) + text(480, 190, "MENU", 30, fill="#f6e6cc") + \
        "".join(f'<path d="M 410 {230 + i * 22} l 140 0" stroke="#c8d8c0" stroke-width="3" stroke-dasharray="8 6"/>'
                for i in range(3))
    shelf_ = rect(40, 240, 280, 14, "#8a5a3a") + rect(40, 340, 280, 14, "#8a5a3a") + "".join(
        f'<rect x="{60 + i * 40}" y="{200 + (i % 2) * 100}" width="26" height="40" rx="6" '
        f'fill="{["#c8a878", "#7a5236", "#e8d4b0"][i % 3]}" {EDGE}/>' for i in range(7))
    win = window(420, 360, 180, 180, time)
    plants = f'<ellipse cx="600" cy="680" rx="50" ry="60" fill="#5aa878" {EDGE}/>' + rect(576, 700, 48, 60, "#c8704a")
    base = wall + shelf_ + menu + win + floor(760) + counter + cup(120, 688) + cup(200, 688, "#f4d0a0") + plants \
        + table(440, 820, 180)
    lights = lamp(160, 120, time != "day") + lamp(480, 90, time != "day")
    return base, lights


def slope(time):
    base = sky(time) + sea(time, 560)
    base += f'<path d="M 0 560 C 160 548 480 548 {W} 560 L {W} 600 L 0 600 Z" fill="{kit.darker("#7cc4e8", 0.9)}"/>'
    houses = ""
    for i, (x, y, w, h, c) in enumerate(((0, 420, 150, 500, "#f2d6c2"), (470, 380, 170, 540, "#dfe8f2"),
                                         (120, 520, 80, 300, "#f6e6a8"), (430, 500, 70, 300, "#f4c8c8"))):
        houses += rect(x, y, w, h, c) + f'<path d="M {x - 10} {y} L {x + w / 2} {y - 60} L {x + w + 10} {y} Z" ' \
                                        f'fill="#c85a4a" {EDGE}/>'
        houses += "".join(rect(x + 16 + k * 44, y + 40 + j * 80, 28, 40, "#9fd4f5" if time == "day" else "#ffe08a")
                          for k in range(max(1, int((w - 20) / 44))) for j in range(3))
    road = f'<path d="M 230 1136 L 290 600 L 350 600 L 470 1136 Z" fill="#c8bca8" {EDGE}/>'
    steps = "".join(f'<path d="M {290 - (y - 600) * 0.11} {y} L {350 + (y - 600) * 0.22} {y}" stroke="#a89c88" '
                    'stroke-width="3"/>' for y in range(620, 1136, int(1)) if (y - 600) % 48 == 0)
    rail = f'<path d="M 200 1136 L 282 600" stroke="{LINE}" stroke-width="6"/>'
    wall = f'<path d="M 0 900 L 200 860 L 230 1136 L 0 1136 Z" fill="#b8b0a0" {EDGE}/>' + \
        f'<path d="M {W} 880 L 450 860 L 470 1136 L {W} 1136 Z" fill="#b8b0a0" {EDGE}/>'
    base += houses + road + steps + rail + wall
    lights = ""
    if time != "day":
        lights = "".join(f'<circle cx="{x}" cy="{y}" r="70" fill="#ffd88a" opacity="0.3"/>'
                         f'<circle cx="{x}" cy="{y}" r="10" fill="#fff4c8"/>' for x, y in ((212, 700), (420, 680)))
    return base, lights


def lighthouse(x, y, s=1.0):
    return (f'<g transform="translate({x},{y}) scale({s})">'
            f'<path d="M -40 0 L -26 -300 L 26 -300 L 40 0 Z" fill="{WHITE}" {EDGE}/>'
            f'<path d="M -36 -60 L -33 -120 L 33 -120 L 36 -60 Z M -30 -180 L -28 -240 L 28 -240 L 30 -180 Z" '
            'fill="#e0483c"/>'
            f'<rect x="-34" y="-340" width="68" height="40" fill="#3a4a6a" {EDGE}/>'
            f'<path d="M -40 -340 L 0 -380 L 40 -340 Z" fill="#e0483c" {EDGE}/></g>')


def harbour(time):
    base = sky(time, 0, 640) + sea(time, 640)
    base += lighthouse(470, 700, 1.0)
    pier = f'<path d="M 360 700 L 640 700 L 640 740 L 360 740 Z" fill="#a89c88" {EDGE}/>'
    boats = "".join(f'<path d="M {x - 60} {y} L {x + 60} {y} L {x + 40} {y + 30} L {x - 40} {y + 30} Z" '
                    f'fill="{c}" {EDGE}/><path d="M {x} {y} L {x} {y - 90} L {x + 50} {y - 10} Z" fill="{WHITE}" {EDGE}/>'
                    for x, y, c in ((130, 820, "#4a7ac8"), (260, 900, "#e8b84a")))
    quay = f'<path d="M 0 980 L {W} 960 L {W} {H} L 0 {H} Z" fill="#b8ae9c" {EDGE}/>' + "".join(
        f'<rect x="{x}" y="940" width="30" height="40" rx="8" fill="#5a5a6a" {EDGE}/>' for x in (80, 300, 520))
    gulls = "".join(f'<path d="M {x} {y} q 12 -12 24 0 q 12 -12 24 0" fill="none" stroke="{LINE}" stroke-width="3"/>'
                    for x, y in ((100, 200), (200, 260), (380, 180)))
    base += pier + boats + quay + (gulls if time == "day" else "")
    lights = ""
    if time == "night":
        lights = ('<path d="M 470 340 L 0 200 L 0 420 Z" fill="#fff4c8" opacity="0.25"/>'
                  '<circle cx="470" cy="340" r="40" fill="#fff4c8" opacity="0.7"/>')
    return base, lights


def bookshop(time):
    base = rect(0, 0, W, 800, "#e8dcc4", edge=False)
    base += shelf(0, 60, 220, 700, 5, 1) + shelf(440, 60, 200, 700, 5, 4)
    base += window(240, 160, 180, 260, time)
    base += rect(250, 470, 160, 20, "#8a5a3a") + "".join(
        rect(262 + i * 26, 430 + (i % 2) * 8, 22, 40 - (i % 2) * 8, c) for i, c in
        enumerate(["#4a7ac8", "#d8584a", "#e8b84a", "#5aa878", "#9a6ac8"]))
    base += floor(800, "#a87a52", "#8a5e3c")
    base += rect(140, 860, 360, 120, "#8a5a3a") + rect(130, 850, 380, 20, "#6a4028") + \
        "".join(rect(170 + i * 60, 820, 50, 30, c, 4) for i, c in enumerate(["#f0e0c0", "#d8c8a8", "#e8b84a"]))
    base += text(320, 30, "潮騒書房", 30, fill="#6a4028")
    lights = lamp(320, 600 - 470, True) if time != "day" else ""
    if time == "rain":
        lights = "".join(f'<path d="M {250 + (i * 37) % 160} {170 + (i * 53) % 240} l -6 18" stroke="#ffffff" '
                         'stroke-width="2" opacity="0.8"/>' for i in range(40))
    return base, lights


def office(time):
    base = rect(0, 0, W, 760, "#e4e8ee", edge=False)
    base += "".join(window(x, 120, 180, 300, time, "#c8ccd4") for x in (20, 230, 440))
    base += rect(0, 440, W, 20, "#b8bcc8", edge=False) + floor(760, "#9aa0b0", "#8a90a0")
    desks = ""
    for x in (40, 360):
        desks += rect(x, 700, 240, 24, "#d8d0c0") + rect(x + 10, 724, 20, 140, "#a8a090") + \
            rect(x + 210, 724, 20, 140, "#a8a090")
        desks += rect(x + 60, 600, 120, 80, "#2a2e3a", 6) + rect(x + 68, 608, 104, 64, "#8ac4ee" if time == "day"
                                                                 else "#c8e4ff") + rect(x + 110, 680, 20, 20, "#5a5e6a")
    papers = "".join(rect(60 + i * 14, 680 - i * 6, 60, 10, WHITE) for i in range(4))
    board = rect(200, 480, 240, 100, WHITE) + text(320, 510, "締切！", 30, fill="#e8435a") + \
        '<path d="M 230 545 l 180 0" stroke="#4a7ac8" stroke-width="4"/>'
    base += board + desks + papers
    lights = '<rect width="640" height="1136" fill="#ffe8b0" opacity="0.12"/>' if time == "night" else ""
    return base, lights


def izakaya(time):
    base = rect(0, 0, W, 800, "#6a3a2a", edge=False)
    base += "".join(rect(30 + i * 150, 80, 120, 200, "#f6e6cc") + text(90 + i * 150, 180, w, 56, fill="#3a2418")
                    for i, w in enumerate(("焼", "鳥", "酒", "肴")) if i < 4)
    base += rect(0, 330, W, 30, "#3a2418", edge=False)
    lanterns = "".join(f'<ellipse cx="{x}" cy="380" rx="38" ry="50" fill="#e8483c" {EDGE}/>'
                       f'<rect x="{x - 30}" y="326" width="60" height="10" fill="#3a2418"/>'
                       f'<rect x="{x - 30}" y="424" width="60" height="10" fill="#3a2418"/>' for x in (120, 520))
    counter = rect(-10, 760, 660, 60, "#c8945a") + rect(-10, 820, 660, 320, "#8a5a3a")
    mugs = "".join(f'<rect x="{x}" y="690" width="50" height="70" rx="6" fill="#f4c040" {EDGE}/>'
                   f'<rect x="{x}" y="680" width="50" height="22" rx="8" fill="{WHITE}" {EDGE}/>'
                   f'<path d="M {x + 50} 706 c 22 0 22 34 0 34" fill="none" stroke="{LINE}" stroke-width="4"/>'
                   for x in (150, 430))
    skewers = "".join(f'<path d="M {x} 740 l 90 -20" stroke="#c8a878" stroke-width="4"/>'
                      + "".join(f'<circle cx="{x + 20 + k * 22}" cy="{736 - k * 5}" r="10" fill="#a8582a" {EDGE}/>'
                                for k in range(3)) for x in (260,))
    base += lanterns + counter + mugs + skewers
    lights = "".join(f'<circle cx="{x}" cy="380" r="120" fill="#ffb070" opacity="0.25"/>' for x in (120, 520))
    return base, lights


def street(time):
    base = sky(time, 0, 700)
    base += "".join(rect(x, y, w, 900 - y, c) + "".join(
        rect(x + 14 + k * 36, y + 30 + j * 60, 22, 30, "#ffe08a" if (k + j + x) % 3 else "#5a6488")
        for k in range(int((w - 20) / 36)) for j in range(int((900 - y - 60) / 60)))
        for x, y, w, c in ((0, 300, 180, "#4a4e6a"), (170, 420, 160, "#5a5a78"), (320, 260, 150, "#44486a"),
                           (460, 380, 180, "#525674")))
    base += f'<path d="M 0 900 L {W} 900 L {W} {H} L 0 {H} Z" fill="#3a3e52"/>'
    base += "".join(f'<path d="M {x} 1000 l 60 0" stroke="#e8e4d0" stroke-width="8"/>' for x in range(20, W, 140))
    lamps = "".join(f'<path d="M {x} 900 L {x} 600 q 0 -20 30 -20" fill="none" stroke="#2a2e3a" stroke-width="8"/>'
                    for x in (90, 520))
    base += lamps
    lights = "".join(f'<circle cx="{x + 30}" cy="590" r="80" fill="#ffd88a" opacity="0.35"/>'
                     f'<circle cx="{x + 30}" cy="590" r="12" fill="#fff4c8"/>'
                     f'<ellipse cx="{x + 30}" cy="1040" rx="60" ry="14" fill="#ffd88a" opacity="0.3"/>'
                     for x in (90, 520))
    return base, lights


def livehouse(time):
    base = rect(0, 0, W, H, "#1e1a2e", edge=False)
    beams = "".join(f'<path d="M {x} 0 L {x - 120} 820 L {x + 120} 820 Z" fill="{c}" opacity="0.28"/>'
                    for x, c in ((120, "#ff7aa8"), (320, "#7ad0ff"), (520, "#ffd27a")))
    truss = rect(0, 40, W, 24, "#3a3a4a") + "".join(rect(x - 18, 64, 36, 30, "#2a2a36") for x in (120, 320, 520))
    stage = rect(-10, 820, 660, 80, "#3a3040") + rect(-10, 900, 660, 240, "#141020", edge=False)
    amps = rect(20, 660, 120, 160, "#2a2a2a", 6) + rect(500, 660, 120, 160, "#2a2a2a", 6) + \
        "".join(f'<circle cx="{x}" cy="740" r="34" fill="#141414" {EDGE}/>' for x in (80, 560))
    drums = (f'<ellipse cx="320" cy="760" rx="80" ry="56" fill="#e84a5f" {EDGE}/>'
             f'<ellipse cx="320" cy="760" rx="56" ry="40" fill="{WHITE}" {EDGE}/>'
             + text(320, 760, "SALTY", 20, fill="#e84a5f")
             + f'<ellipse cx="210" cy="700" rx="46" ry="14" fill="#e8c84a" {EDGE}/>'
             + f'<ellipse cx="430" cy="690" rx="46" ry="14" fill="#e8c84a" {EDGE}/>'
             + '<path d="M 210 700 L 210 820 M 430 690 L 430 820" stroke="#8a8a9a" stroke-width="5"/>')
    sign = text(320, 140, "HARBOUR LIGHT", 36, fill="#ffe08a", stroke="#e84a5f", stroke_width=4)
    base += truss + beams + amps + drums + stage + sign
    crowd = "".join(f'<circle cx="{x}" cy="{1000 + (x * 7) % 40}" r="44" fill="#0a0814"/>' for x in range(0, 700, 70))
    base += crowd
    return base, ""


def station(time):
    base = sky(time, 0, 620)
    base += rect(0, 180, W, 40, "#6a6e7a") + "".join(rect(x, 220, 16, 500, "#8a8e9a") for x in (40, 320, 584))
    base += rect(60, 300, 240, 340, WHITE) + f'<svg x="70" y="310" width="220" height="240" viewBox="0 200 640 700" ' \
        f'preserveAspectRatio="xMidYMid slice">{sky("day", 0, 700)}{sea("day", 560)}</svg>' + \
        text(180, 590, "坂の上に、", 26, fill=LINE) + text(180, 622, "海がある。", 26, fill=LINE)
    base += rect(360, 260, 200, 60, "#3a5a8a", 6) + text(460, 290, "汐見", 34, fill=WHITE)
    platform = f'<path d="M 0 720 L {W} 720 L {W} {H} L 0 {H} Z" fill="#c8c0b0" {EDGE}/>' + \
        f'<rect x="0" y="720" width="{W}" height="16" fill="#e8d84a"/>'
    bench = rect(380, 820, 200, 24, "#8a5a3a") + rect(390, 844, 14, 50, "#5a5a6a") + rect(556, 844, 14, 50, "#5a5a6a")
    base += platform + bench
    lights = '<rect x="60" y="300" width="240" height="340" fill="#fff4c8" opacity="0.25"/>' if time == "night" else ""
    return base, lights


def room(time):
    base = rect(0, 0, W, 780, "#f4e4ec", edge=False) + "".join(
        f'<path d="M {x} 0 L {x} 780" stroke="#ecd4e0" stroke-width="10"/>' for x in range(30, W, 60))
    base += window(200, 140, 240, 260, time)
    curtains = f'<path d="M 170 120 C 200 220 180 320 200 420 L 150 420 L 150 120 Z" fill="#f27a9b" {EDGE}/>' + \
        f'<path d="M 470 120 C 440 220 460 320 440 420 L 490 420 L 490 120 Z" fill="#f27a9b" {EDGE}/>' + \
        rect(140, 110, 360, 14, "#c8a878")
    bed = rect(360, 620, 300, 200, WHITE) + rect(360, 600, 300, 60, "#f6c8d8") + \
        f'<ellipse cx="430" cy="610" rx="50" ry="24" fill="{WHITE}" {EDGE}/>'
    desk = rect(-10, 600, 250, 24, "#c8945a") + rect(10, 624, 20, 180, "#a8744a") + rect(200, 624, 20, 180, "#a8744a")
    lamp_ = f'<path d="M 60 600 L 60 520 L 100 500" fill="none" stroke="{LINE}" stroke-width="6"/>' + \
        f'<path d="M 84 486 L 130 486 L 116 520 L 98 520 Z" fill="#f7c24a" {EDGE}/>'
    poster = rect(40, 220, 100, 140, "#7ad0ff") + text(90, 290, "♪", 50, fill=WHITE)
    cat = (f'<ellipse cx="520" cy="590" rx="46" ry="26" fill="#f4e4c8" {EDGE}/>'
           f'<circle cx="490" cy="574" r="22" fill="#f4e4c8" {EDGE}/>'
           f'<path d="M 474 560 l 4 -18 l 10 12 M 494 556 l 8 -16 l 6 16" fill="#f4e4c8" {EDGE}/>'
           '<ellipse cx="530" cy="580" rx="16" ry="10" fill="#e8a04a"/><ellipse cx="506" cy="596" rx="12" ry="8" '
           'fill="#5a4a3a"/>')
    base += curtains + poster + floor(780, "#e0c09a", "#c8a078") + bed + cat + desk + lamp_
    lights = '<circle cx="107" cy="540" r="120" fill="#ffe08a" opacity="0.3"/>' if time == "night" else ""
    return base, lights


def campus(time):
    base = sky(time, 0, 600)
    base += rect(60, 220, 520, 420, "#e8d8c4") + f'<path d="M 40 220 L 320 120 L 600 220 Z" fill="#a8584a" {EDGE}/>'
    base += "".join(rect(100 + k * 90, 280 + j * 110, 50, 70, "#9fd4f5" if time == "day" else "#ffe08a")
                    for k in range(5) for j in range(3))
    base += rect(260, 520, 120, 120, "#6a4a3a") + f'<circle cx="320" cy="180" r="24" fill="{WHITE}" {EDGE}/>'
    base += f'<path d="M 0 640 L {W} 640 L {W} {H} L 0 {H} Z" fill="#8cc87a"/>'
    base += f'<path d="M 240 1136 L 290 640 L 350 640 L 400 1136 Z" fill="#d8ccb8" {EDGE}/>'
    trees = "".join(f'<rect x="{x - 12}" y="{y}" width="24" height="140" fill="#8a5a3a" {EDGE}/>'
                    f'<circle cx="{x}" cy="{y - 20}" r="{r}" fill="#f4a8c0" {EDGE}/>'
                    f'<circle cx="{x - 30}" cy="{y + 10}" r="{r * 0.7}" fill="#f8c0d0" {EDGE}/>'
                    for x, y, r in ((80, 700, 90), (560, 680, 100), (150, 900, 70)))
    base += trees
    petals = "".join(f'<ellipse cx="{(i * 97) % 640}" cy="{(i * 173) % 1100}" rx="7" ry="4" fill="#f8c0d0" '
                     f'transform="rotate({i * 40} {(i * 97) % 640} {(i * 173) % 1100})"/>' for i in range(30))
    return base, petals


def kitchen(time):
    base = rect(0, 0, W, 760, "#f8f2e4", edge=False) + "".join(
        rect(x, y, 60, 60, "#eaf2f4", edge=False) + f'<rect x="{x}" y="{y}" width="60" height="60" fill="none" '
        'stroke="#d0dce0" stroke-width="3"/>' for x in range(0, W, 60) for y in range(360, 700, 60))
    base += rect(0, 60, W, 260, "#f8f2e4", edge=False) + window(220, 80, 200, 220, time)
    base += rect(40, 100, 140, 180, "#e8d8b8") + rect(460, 100, 140, 180, "#e8d8b8")
    base += rect(-10, 700, 660, 40, "#c8b498") + rect(-10, 740, 660, 400, "#a89070")
    oven = rect(420, 760, 180, 200, "#d8d8e0", 10) + rect(440, 800, 140, 100, "#4a4a5a", 8)
    cake = (f'<ellipse cx="200" cy="690" rx="110" ry="22" fill="{WHITE}" {EDGE}/>'
            f'<path d="M 120 640 L 280 640 L 280 686 L 120 686 Z" fill="#f6e08a" {EDGE}/>'
            f'<ellipse cx="200" cy="640" rx="80" ry="16" fill="#fff6c8" {EDGE}/>'
            + "".join(f'<circle cx="{150 + k * 34}" cy="636" r="9" fill="#f4d040" {EDGE}/>' for k in range(4)))
    lemons = "".join(f'<ellipse cx="{x}" cy="690" rx="22" ry="16" fill="#f4d040" {EDGE}/>' for x in (360, 400))
    base += oven + cake + lemons
    return base, ""


def darkeffect(time):
    return (rect(0, 0, W, H, "#120e1e", edge=False)
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f27a9b" opacity="{o}"/>'
                      for x, y, r, o in ((120, 300, 160, 0.08), (520, 700, 220, 0.07), (300, 1000, 180, 0.06)))
            + "".join(f'<circle cx="{(i * 131) % 640}" cy="{(i * 211) % 1136}" r="{1 + i % 3}" fill="#ffffff" '
                      f'opacity="0.5"/>' for i in range(60)), "")


NIGHT_TINT = {"night": ("#141a40", 0.45), "dusk": ("#f08a5a", 0.18), "rain": ("#4a5a78", 0.3)}
SCENES = {
    "bg_cafe": (cafe, "day"), "bg_cafe_night": (cafe, "night"),
    "bg_slope": (slope, "day"), "bg_slope_dusk": (slope, "dusk"),
    "bg_darkeffect": (darkeffect, "night"), "bg_station": (station, "day"),
    "bg_harbour": (harbour, "day"), "bg_harbour_night": (harbour, "night"),
    "bg_bookshop": (bookshop, "day"), "bg_bookshop_rain": (bookshop, "rain"),
    "bg_office": (office, "day"), "bg_office_night": (office, "night"),
    "bg_izakaya": (izakaya, "night"), "bg_street_night": (street, "night"),
    "bg_livehouse": (livehouse, "night"), "bg_station_night": (station, "night"),
    "bg_room": (room, "day"), "bg_room_night": (room, "night"),
    "bg_campus": (campus, "day"), "bg_kitchen": (kitchen, "day"),
}
SHEETS = {0: ["bg_cafe", "bg_cafe_night"], 1: ["bg_slope", "bg_slope_dusk"], 2: ["bg_darkeffect", "bg_station"],
          3: ["bg_harbour", "bg_harbour_night"], 4: ["bg_bookshop", "bg_bookshop_rain"],
          5: ["bg_office", "bg_office_night"], 6: ["bg_izakaya", "bg_street_night"],
          7: ["bg_livehouse", "bg_station_night"], 8: ["bg_room", "bg_room_night"], 9: ["bg_campus", "bg_kitchen"]}


def scene_svg(name):
    draw, time = SCENES[name]
    base, lights = draw(time)
    tint = ""
    if time in NIGHT_TINT and draw not in (izakaya, livehouse, darkeffect, street):
        colour, alpha = NIGHT_TINT[time]
        tint = f'<rect width="{W}" height="{H}" fill="{colour}" opacity="{alpha}"/>'
    return base + tint + lights
