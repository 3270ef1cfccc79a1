"""The eight story characters: looks, outfits and hair, and the table of their figure parts.
Each character's `parts` is the drawing order, bottom first: (part name, {variant: svg}, default
variant or None for a part hidden at first). Frame names are "<Character>_<part>_<variant>.png"; eye
frames are "<Character>_eye_<expression><1|2|3>.png" (open, half, shut) so that a face names the stem
"<Character>_eye_<expression>"."""

import faces
import figures as f
from canvas import LINE, WHITE

EYE_EXPRESSIONS = list(faces.EYE_KINDS)


def eye_variants(look, brow, kinds=EYE_EXPRESSIONS, over=""):
    """Every expression's three blink frames; `over` is drawn on each (glasses that sit on the eyes)."""
    return {f"{kind}{n}": faces.eyes(look.geometry, kind, n, look.iris, look.iris_dark, brow) + over
            for kind in kinds for n in (1, 2, 3)}


def mouth_variants(look, kinds=faces.MOUTH_KINDS):
    return {kind: faces.mouth(look.geometry, kind) for kind in kinds}


def face_marks(look, names):
    """The optional face parts a character has, all hidden at first."""
    g = look.geometry
    table = {
        "hoho": {"1": faces.blush(g, 1), "2": faces.blush(g, 2)},
        "shadow": {"1": faces.gloom(f.FACE, 222, 372)},
        "angerMark": {"1": faces.anger_mark(g)},
        "namida": {"1": faces.tears(g, 1), "2": faces.tears(g, 2)},
        "ase": {"1": faces.sweat(g)},
        "tereBrush": {"1": faces.brush_lines(g)},
    }
    return [(name, table[name], None) for name in names]


# ---------------------------------------------------------------- Duzave: long rose hair, big ribbon
DUZAVE = f.Look()


def duzave_back(look, dark=False):
    hair = look.hair
    return (f'<path d="M 196 300 C 186 190 250 150 320 150 C 390 150 454 190 444 300 C 456 520 478 800 510 1010 '
            f'C 430 1050 210 1050 130 1010 C 162 800 184 520 196 300 Z" {f.fill(hair)}/>'
            f'<path d="M 230 420 C 224 620 214 820 200 1000 L 440 1000 C 426 820 416 620 410 420 Z" '
            f'fill="{look.hair_shade}"/>')


def duzave_outfit(look, mad=False):
    cardigan, shade = ("#fde7c8", "#e9c596") if not mad else ("#3e2a44", "#2a1a30")
    blouse = WHITE if not mad else "#6a5470"
    tie = "#e8435a" if not mad else "#8c1c2c"
    return (f.torso(cardigan, shade) +
            f'<path d="M 270 560 L 320 700 L 370 560 L 346 546 L 294 546 Z" {f.fill(blouse)}/>'
            f'<path d="M 294 546 L 262 604 L 300 616 L 320 580 L 340 616 L 378 604 L 346 546 Z" {f.fill(blouse)}/>'
            f'<path d="M 320 596 L 296 636 L 312 640 L 320 622 L 328 640 L 344 636 Z" {f.fill(tie)}/>'
            f'<circle cx="320" cy="598" r="9" {f.fill(tie)}/>'
            + "".join(f'<circle cx="{320 + dx}" cy="{y}" r="7" {f.fill("#fff3c4")}/>'
                      for dx, y in ((-56, 760), (-56, 860), (-56, 960))))


def cafe_apron(colour, shade):
    """The café's apron, with the cup of こもれび on its bib."""
    return (f'<path d="M 248 690 C 250 660 270 644 290 640 L 350 640 C 370 644 390 660 392 690 L 400 1140 L 240 1140 Z" '
            f'{f.fill(colour)}/>'
            f'<path d="M 290 640 L 268 566 M 350 640 L 372 566" stroke="{shade}" stroke-width="9"/>'
            f'<path d="M 300 690 L 340 690 L 336 722 C 334 732 306 732 304 722 Z" fill="none" stroke="#f6e2c4" '
            'stroke-width="4"/><path d="M 340 698 C 352 698 352 714 338 714" fill="none" stroke="#f6e2c4" '
            'stroke-width="4"/>'
            f'<path d="M 250 860 L 390 860" stroke="{shade}" stroke-width="6"/>')


def duzave_head(look, mad=False):
    tips = [(418, 350), (400, 292), (382, 340), (360, 284), (340, 344), (318, 282), (296, 342), (276, 286),
            (256, 338), (238, 294), (222, 352)]
    side = (f.lock(220, 300, 196, 640, 36, look, bend=-6) + f.lock(420, 300, 444, 640, 36, look, bend=6))
    bow = f.ribbon(408, 196, "#e8435a" if not mad else "#6a1424", "#ffd1dc" if not mad else "#401018")
    return side + f.bangs(tips, 168, look) + bow


def duzave_parts(look=DUZAVE):
    sleeve = ("#fde7c8", "#e9c596", look.skin)
    return [
        ("base", {"1": duzave_back(look) + duzave_outfit(look) + f.arm(*sleeve, 1, "down"),
                  "2": duzave_back(look) + duzave_outfit(look) + cafe_apron("#7a5236", "#5e3e28")
                  + f.arm(*sleeve, 1, "down")}, "1"),
        ("arm_1", {"1": f.arm(*sleeve, -1, "down")}, "1"),
        ("arm_2", {"1": f.arm(*sleeve, -1, "chest")}, None),
        ("head", {"1": f.neck_and_face(look) + duzave_head(look)}, "1"),
        *face_marks(look, ["shadow", "hoho"]),
        ("eye", eye_variants(look, look.hair_shade), "normal1"),
        ("mouth", mouth_variants(look), "normal"),
    ]


# ---------------------------------------------------------------- Misaki: navy bob, star pin, office blazer
MISAKI = f.Look(hair="#3d5596", hair_shade="#2b3c70", hair_light="#7d97d8", iris="#3f7fd0", iris_dark="#1d3c74")
NAVY, NAVY_SHADE = "#34406e", "#262f54"


def misaki_back(look):
    return (f'<path d="M 192 330 C 180 200 250 160 320 160 C 390 160 460 200 448 330 C 456 410 458 470 446 520 '
            f'C 400 536 240 536 194 520 C 182 470 184 410 192 330 Z" {f.fill(look.hair)}/>'
            f'<path d="M 230 440 L 230 520 L 410 520 L 410 440 Z" fill="{look.hair_shade}"/>')


def misaki_outfit():
    blouse = f'<path d="M 290 546 L 262 600 L 320 760 L 378 600 L 350 546 Z" {f.fill(WHITE)}/>'
    collar = (f'<path d="M 296 546 L 270 586 L 306 604 L 320 574 L 334 604 L 370 586 L 344 546 Z" {f.fill(WHITE)}/>')
    lapels = (f'<path d="M 286 548 L 250 600 L 280 640 L 262 660 L 320 800 L 320 760 L 270 600 Z" {f.fill(NAVY)}/>'
              f'<path d="M 354 548 L 390 600 L 360 640 L 378 660 L 320 800 L 320 760 L 370 600 Z" {f.fill(NAVY)}/>')
    lanyard = ('<path d="M 262 604 L 300 760 M 378 604 L 340 760" stroke="#e8435a" stroke-width="6" fill="none"/>'
               f'<rect x="290" y="756" width="60" height="78" rx="8" {f.fill("#f4f6fb")}/>'
               f'<rect x="300" y="768" width="40" height="26" rx="4" fill="#9fc4ee"/>'
               '<path d="M 300 806 L 340 806 M 300 818 L 330 818" stroke="#9aa4b8" stroke-width="4"/>')
    return f.torso(NAVY, NAVY_SHADE) + blouse + lapels + collar + lanyard


def misaki_head(look):
    tips = [(424, 356), (410, 300), (394, 352), (376, 292), (352, 348), (324, 286), (298, 344), (268, 290),
            (244, 338), (226, 300), (214, 346)]
    side = (f'<path d="M 212 300 C 200 380 200 460 212 520 L 250 512 C 236 450 232 380 238 316 Z" {f.fill(look.hair)}/>'
            f'<path d="M 428 300 C 440 380 440 460 428 520 L 390 512 C 404 450 408 380 402 316 Z" {f.fill(look.hair)}/>')
    pin = ('<g transform="translate(252,264) rotate(-24)">'
           f'<path d="M 0 -16 L 5 -5 L 17 -5 L 8 3 L 11 15 L 0 8 L -11 15 L -8 3 L -17 -5 L -5 -5 Z" '
           f'{f.fill("#ffd24a")}/></g>'
           f'<rect x="270" y="240" width="28" height="7" rx="3" transform="rotate(-24 284 244)" {f.fill("#ffd24a")}/>')
    return side + f.bangs(tips, 176, look) + pin


def misaki_parts(look=MISAKI):
    return [
        ("base", {"1": misaki_back(look) + misaki_outfit() + f.arm(NAVY, NAVY_SHADE, look.skin, 1, "down")}, "1"),
        ("arm_1", {"1": f.arm(NAVY, NAVY_SHADE, look.skin, -1, "down")}, "1"),
        ("arm_2", {"1": f.arm(NAVY, NAVY_SHADE, look.skin, -1, "chest")}, None),
        ("head", {"1": f.neck_and_face(look, ears=False) + misaki_head(look)}, "1"),
        *face_marks(look, ["shadow", "hoho"]),
        ("eye", eye_variants(look, look.hair_shade), "normal1"),
        ("mouth", mouth_variants(look), "normal"),
        *face_marks(look, ["angerMark"]),
    ]


# ---------------------------------------------------------------- Itsuki: green low ponytail, round glasses, bookshop apron
ITSUKI = f.Look(hair="#2f8a6a", hair_shade="#1f6650", hair_light="#6fc9a4", iris="#d99a3a", iris_dark="#7a4a14",
                skin="#fbe1cc", skin_shade="#eebba2")
JACKET, JACKET_SHADE = "#f3ead6", "#dccca8"   # her cream cardigan
APRON, APRON_SHADE = "#3f9a74", "#2e7a5a"


def itsuki_back(look):
    return (f'<path d="M 200 320 C 190 210 250 168 320 168 C 390 168 450 210 440 320 C 448 390 446 440 432 480 '
            f'C 380 500 260 500 208 480 C 194 440 192 390 200 320 Z" {f.fill(look.hair)}/>')


def itsuki_outfit():
    neck = f'<path d="M 286 540 C 290 566 350 566 354 540 L 354 520 C 340 530 300 530 286 520 Z" {f.fill(WHITE)}/>'
    apron = (f'<path d="M 236 700 C 240 660 262 640 286 630 L 354 630 C 378 640 400 660 404 700 L 412 1140 '
             f'L 228 1140 Z" {f.fill(APRON)}/>'
             f'<path d="M 286 630 L 262 560 M 354 630 L 378 560" stroke="{APRON_SHADE}" stroke-width="10"/>'
             f'<rect x="266" y="820" width="108" height="70" rx="8" {f.fill(APRON_SHADE)}/>'
             f'<path d="M 344 790 L 352 880" stroke="#e8b84a" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M 344 790 L 340 770" stroke="{LINE}" stroke-width="4" stroke-linecap="round"/>'
             f'<path d="M 296 660 L 344 660" stroke="#ffffff" stroke-width="4" opacity="0.7"/>')
    return f.torso(JACKET, JACKET_SHADE) + neck + apron


def itsuki_head(look):
    tips = [(428, 348), (412, 300), (392, 346), (368, 292), (346, 340), (326, 290), (304, 342), (282, 294),
            (260, 346), (240, 298), (218, 350)]
    side = f.lock(222, 310, 214, 470, 26, look, bend=-4)
    tail = (f'<path d="M 410 420 C 450 470 456 560 440 640 C 430 700 440 760 462 800 C 420 790 400 740 404 680 '
            f'C 408 600 410 520 392 470 Z" {f.fill(look.hair)}/>'
            f'<path d="M 430 520 C 438 600 424 680 440 760" fill="none" stroke="{look.hair_shade}" stroke-width="7" '
            'stroke-linecap="round"/>'
            f'<ellipse cx="406" cy="452" rx="20" ry="14" transform="rotate(40 406 452)" {f.fill("#f5d76e")}/>')
    glasses = "".join(f'<circle cx="{x}" cy="366" r="40" fill="#ffffff" fill-opacity="0.12" stroke="#6a4a2a" '
                      'stroke-width="4"/>' for x in (268, 372))
    glasses += ('<path d="M 308 362 Q 320 354 332 362" fill="none" stroke="#6a4a2a" stroke-width="4"/>'
                '<path d="M 228 360 L 214 352 M 412 360 L 426 352" stroke="#6a4a2a" stroke-width="4"/>')
    return side + tail + f.bangs(tips, 174, look), glasses


def itsuki_arm(side, pose):
    return f.arm(JACKET, JACKET_SHADE, ITSUKI.skin, side, pose)


def itsuki_parts(look=ITSUKI):
    return [
        ("base", {"1": itsuki_back(look) + itsuki_outfit()}, "1"),
        ("armLeft", {"down": itsuki_arm(-1, "down"), "cheek": itsuki_arm(-1, "cheek"), "hip": itsuki_arm(-1, "hip")},
         "down"),
        ("armRight", {"down": itsuki_arm(1, "down"), "wave": itsuki_arm(1, "wave"), "hip": itsuki_arm(1, "hip")},
         "down"),
        ("head", {"1": f.neck_and_face(look) + itsuki_head(look)[0]}, "1"),
        *face_marks(look, ["shadow", "hoho"]),
        ("eye", eye_variants(look, look.hair_shade, over=itsuki_head(look)[1]), "normal1"),
        *face_marks(look, ["tereBrush"]),
        ("mouth", mouth_variants(look), "normal"),
        *face_marks(look, ["angerMark"]),
    ]


# ---------------------------------------------------------------- Mayu: honey twin tails, hoodie
MAYU = f.Look(hair="#f2b04e", hair_shade="#d48a2c", hair_light="#ffe09a", iris="#e0703a", iris_dark="#7a2e10",
              geometry=faces.FaceGeometry(left_eye=(266, 372), right_eye=(374, 372), eye_scale=1.34,
                                          mouth=(320, 438)))
BLOUSE, BLOUSE_SHADE = "#2e2a36", "#1e1a24"   # her band T-shirt
HOODIE, HOODIE_SHADE = "#ff9f5a", "#e07a36"


def mayu_back(look):
    def tail(side):
        def x(v):
            return 320 + side * (v - 320)
        return (f'<path d="M {x(214)} 250 C {x(120)} 280 {x(100)} 420 {x(120)} 560 C {x(136)} 680 {x(110)} 760 '
                f'{x(70)} 840 C {x(150)} 830 {x(190)} 740 {x(190)} 640 C {x(190)} 520 {x(180)} 400 {x(236)} 300 Z" '
                f'{f.fill(look.hair)}/>'
                f'<path d="M {x(150)} 380 C {x(136)} 480 {x(150)} 600 {x(140)} 720" fill="none" '
                f'stroke="{look.hair_shade}" stroke-width="9" stroke-linecap="round"/>')
    return tail(-1) + tail(1) + (f'<path d="M 200 320 C 190 210 250 170 320 170 C 390 170 450 210 440 320 '
                                 f'C 444 380 440 420 430 456 C 400 476 360 446 320 470 C 280 446 240 476 210 456 '
                                 f'C 200 420 196 380 200 320 Z" {f.fill(look.hair)}/>')


def mayu_outfit():
    neck = f'<path d="M 290 546 C 296 580 344 580 350 546" fill="none" stroke="#e84a5f" stroke-width="8"/>'
    star = (f'<path d="M 320 640 L 334 676 L 372 678 L 342 702 L 352 740 L 320 718 L 288 740 L 298 702 L 268 678 '
            f'L 306 676 Z" {f.fill("#ffd24a")}/>')
    chain = '<path d="M 280 760 Q 320 800 360 760" fill="none" stroke="#c8c8d0" stroke-width="5"/>'
    return f.torso(BLOUSE, BLOUSE_SHADE) + neck + star + chain


def mayu_hoodie(colour, shade, cord):
    body = (f'<path d="M 150 1140 C 150 820 156 680 196 616 C 216 590 252 574 270 566 L 282 1140 Z" {f.fill(colour)}/>'
            f'<path d="M 490 1140 C 490 820 484 680 444 616 C 424 590 388 574 370 566 L 358 1140 Z" {f.fill(colour)}/>')
    hood = (f'<path d="M 236 574 C 250 540 290 536 300 548 L 270 600 Z" {f.fill(shade)}/>'
            f'<path d="M 404 574 C 390 540 350 536 340 548 L 370 600 Z" {f.fill(shade)}/>')
    cords = (f'<path d="M 282 610 L 276 730" stroke="{cord}" stroke-width="6" stroke-linecap="round"/>'
             f'<path d="M 358 610 L 364 730" stroke="{cord}" stroke-width="6" stroke-linecap="round"/>'
             f'<circle cx="276" cy="736" r="8" {f.fill(cord)}/><circle cx="364" cy="736" r="8" {f.fill(cord)}/>')
    pocket = f'<path d="M 190 960 L 270 950 L 272 1060 L 186 1070 Z" fill="{shade}"/>'
    return body + hood + cords + pocket


def mayu_head(look):
    tips = [(424, 344), (406, 300), (388, 346), (364, 298), (342, 350), (320, 302), (298, 350), (276, 298),
            (252, 346), (234, 300), (216, 344)]
    ahoge = (f'<path d="M 318 176 C 300 130 330 110 350 118 C 330 124 324 146 330 176 Z" {f.fill(look.hair)}/>')
    scrunchies = "".join(f'<ellipse cx="{x}" cy="262" rx="20" ry="24" {f.fill("#e84a5f")}/>' for x in (212, 428))
    side = f.lock(222, 310, 218, 450, 24, look, bend=-4) + f.lock(418, 310, 422, 450, 24, look, bend=4)
    return ahoge + side + f.bangs(tips, 176, look) + scrunchies


def mayu_arm(side, pose, colour=HOODIE, shade=HOODIE_SHADE):
    return f.arm(colour, shade, MAYU.skin, side, pose)


def mayu_parts(look=MAYU):
    return [
        ("base", {"1": mayu_back(look) + mayu_outfit()}, "1"),
        ("wear", {"1": mayu_hoodie(HOODIE, HOODIE_SHADE, "#fff2e0"), "2": mayu_hoodie("#8a9ee8", "#6a7cc8", "#ffffff")},
         "1"),
        ("armLeft", {"down": mayu_arm(-1, "down"), "cheek": mayu_arm(-1, "cheek"), "chest": mayu_arm(-1, "chest")},
         "down"),
        ("armRight", {"down": mayu_arm(1, "down"), "wave": mayu_arm(1, "wave"), "chest": mayu_arm(1, "chest")},
         "down"),
        ("head", {"1": f.neck_and_face(look) + mayu_head(look)}, "1"),
        *face_marks(look, ["shadow", "hoho"]),
        ("eye", eye_variants(look, look.hair_shade), "normal1"),
        ("mouth", mouth_variants(look), "normal"),
        *face_marks(look, ["angerMark"]),
    ]


# ---------------------------------------------------------------- DuzaveMad: Duzave's dark side
DUZAVE_MAD = f.Look(hair="#9a4a78", hair_shade="#6a2a54", hair_light="#c27aa4", iris="#c8283c", iris_dark="#4a0a18",
                    skin="#f6e0dc", skin_shade="#dcb4b4")


def duzave_mad_parts(look=DUZAVE_MAD):
    base = (duzave_back(look) + duzave_outfit(look, mad=True) + f.arm("#3e2a44", "#2a1a30", look.skin, 1, "down")
            + f.arm("#3e2a44", "#2a1a30", look.skin, -1, "down") + f.neck_and_face(look) + duzave_head(look, mad=True)
            + faces.gloom(f.FACE, 222, 300))
    return [
        ("base", {"1": base}, "1"),
        ("hoho", {"1": faces.blush(look.geometry, 2)}, None),
        ("eye", eye_variants(look, look.hair_shade, ["empty", "normal", "smile", "angry", "half", "tear"]), "empty1"),
        ("mouth", mouth_variants(look, ["smirk", "normal", "smile", "laugh", "flat", "open", "grit"]), "smirk"),
        ("namida", {"1": faces.tears(look.geometry, 1), "2": faces.tears(look.geometry, 2)}, None),
    ]


# ---------------------------------------------------------------- Lilian: platinum hair, hairband, lilac dress
LILIAN = f.Look(hair="#f1e6c8", hair_shade="#d6c49a", hair_light="#ffffff", iris="#5aa0b8", iris_dark="#1f4a5a",
                skin="#fff0e6", skin_shade="#f2cdbd")
DRESS, DRESS_SHADE = "#b48ee0", "#9168c4"


def lilian_parts(look=LILIAN):
    back = (f'<path d="M 196 310 C 186 200 250 162 320 162 C 390 162 454 200 444 310 C 470 520 500 740 470 900 '
            f'C 400 930 240 930 170 900 C 140 740 170 520 196 310 Z" {f.fill(look.hair)}/>'
            f'<path d="M 236 440 C 230 600 226 760 220 880 L 420 880 C 414 760 410 600 404 440 Z" '
            f'fill="{look.hair_shade}"/>')
    dress = (f.torso(DRESS, DRESS_SHADE)
             + f'<path d="M 268 560 C 280 600 360 600 372 560 L 350 546 L 290 546 Z" {f.fill(WHITE)}/>'
             + f'<path d="M 206 760 L 434 760" stroke="{DRESS_SHADE}" stroke-width="16"/>'
             + f.arm(DRESS, DRESS_SHADE, look.skin, -1, "down") + f.arm(DRESS, DRESS_SHADE, look.skin, 1, "down"))
    tips = [(422, 346), (404, 296), (384, 342), (360, 290), (336, 340), (312, 290), (290, 342), (268, 294),
            (248, 340), (230, 298), (216, 348)]
    band = (f'<path d="M 212 286 C 230 200 410 200 428 286" fill="none" stroke="{LINE}" stroke-width="20" '
            'stroke-linecap="round"/><path d="M 212 286 C 230 200 410 200 428 286" fill="none" '
            f'stroke="{DRESS}" stroke-width="13" stroke-linecap="round"/>')
    braid = "".join(f'<ellipse cx="{196 - i * 4}" cy="{500 + i * 46}" rx="22" ry="28" {f.fill(look.hair)}/>'
                    for i in range(5))
    head = f.neck_and_face(look) + braid + f.bangs(tips, 172, look) + band
    marks = face_marks(look, ["shadow", "hoho", "namida", "ase"])
    return [
        ("base", {"1": back + dress + head}, "1"),
        *marks[:2],
        ("eye", eye_variants(look, look.hair_shade), "normal1"),
        ("mouth", mouth_variants(look), "normal"),
        *marks[2:],
    ]


# ---------------------------------------------------------------- the men: Duzave's father and the boss
MAN_FACE = ("M 206 320 C 206 250 254 212 320 212 C 386 212 434 250 434 320 C 434 400 420 444 380 470 "
            "C 360 482 340 488 320 488 C 300 488 280 482 260 470 C 220 444 206 400 206 320 Z")
MAN_GEOMETRY = faces.FaceGeometry(left_eye=(272, 362), right_eye=(368, 362), eye_scale=0.95, mouth=(320, 446),
                                  temple=(436, 300), crown=(410, 232))


def man_head(look, hair_path):
    return (f'<path d="M 290 450 L 290 560 L 350 560 L 350 450 Z" {f.fill(look.skin)}/>'
            f'<ellipse cx="206" cy="360" rx="15" ry="24" {f.fill(look.skin)}/>'
            f'<ellipse cx="434" cy="360" rx="15" ry="24" {f.fill(look.skin)}/>'
            f'<path d="{MAN_FACE}" {f.fill(look.skin)}/>{hair_path}'
            f'<path d="M 322 392 l -6 14 l 9 2" fill="none" stroke="{look.skin_shade}" stroke-width="3.5" '
            'stroke-linecap="round"/>')


def suit(colour, shade, shirt, tie):
    return (f.torso(colour, shade)
            + f'<path d="M 286 552 L 320 700 L 354 552 Z" {f.fill(shirt)}/>'
            + f'<path d="M 320 580 L 306 600 L 314 700 L 320 712 L 326 700 L 334 600 Z" {f.fill(tie)}/>'
            + f'<path d="M 286 552 L 262 600 L 300 640 L 320 700 Z" {f.fill(colour)}/>'
            + f'<path d="M 354 552 L 378 600 L 340 640 L 320 700 Z" {f.fill(colour)}/>'
            + f.arm(colour, shade, "#f6d2b8", -1, "down") + f.arm(colour, shade, "#f6d2b8", 1, "down"))


FATHER = f.Look(hair="#7a6652", hair_shade="#5a4836", hair_light="#a8927a", iris="#6a5040", iris_dark="#2a1c12",
                skin="#f8dcc4", skin_shade="#e6b89a", geometry=MAN_GEOMETRY)


def father_parts(look=FATHER):
    hair = (f'<path d="M 204 330 C 190 210 260 178 320 178 C 400 178 450 220 436 330 C 430 290 420 262 400 252 '
            f'C 360 270 290 262 250 246 C 226 262 212 290 204 330 Z" {f.fill(look.hair)}/>'
            f'<path d="M 214 300 C 212 330 212 350 214 370" stroke="#c8c0b8" stroke-width="8"/>'
            f'<path d="M 426 300 C 428 330 428 350 426 370" stroke="#c8c0b8" stroke-width="8"/>')
    moustache = (f'<path d="M 320 424 C 300 414 276 420 266 434 C 286 434 304 436 320 430 C 336 436 354 434 374 434 '
                 f'C 364 420 340 414 320 424 Z" {f.fill(look.hair)}/>')
    glasses = "".join(f'<rect x="{x - 34}" y="338" width="68" height="46" rx="12" fill="#ffffff" fill-opacity="0.2" '
                      f'stroke="#3a2c24" stroke-width="5"/>' for x in (272, 368))
    glasses += '<path d="M 306 356 Q 320 348 334 356" fill="none" stroke="#3a2c24" stroke-width="5"/>'
    base = (suit("#f2ede4", "#d8cfc0", "#ffffff", "#6a4a2a") + cafe_apron("#3e5a46", "#2c4232")
            + man_head(look, hair))
    return [
        ("base", {"1": base + moustache}, "1"),
        ("eye", eye_variants(look, look.hair_shade, ["normal", "smile", "angry", "sad", "surprise", "closed", "half"]),
         "normal1"),
        ("mouth", mouth_variants(look, ["normal", "smile", "laugh", "open", "frown", "grit", "flat"]), "normal"),
        ("grass", {"1": glasses}, "1"),
    ]


BOSS = f.Look(hair="#4a4a56", hair_shade="#2a2a34", hair_light="#7a7a8a", iris="#7a3a2a", iris_dark="#2a0c08",
              skin="#eec4a0", skin_shade="#d29c78", geometry=MAN_GEOMETRY)


def boss_eyes(look):
    """Boss never blinks: 1 narrow smug eyes, 2 lenses glinting white, 3 eyes wide with anger."""
    lenses = "".join(f'<rect x="{x - 40}" y="340" width="80" height="40" rx="8" fill="{{fill}}" fill-opacity="{{alpha}}" '
                     f'stroke="#1c1c24" stroke-width="5"/>' for x in (268, 372))
    lenses += '<path d="M 308 352 L 332 352" stroke="#1c1c24" stroke-width="5"/>'
    narrow = "".join(f'<path d="M {x - 26} 362 Q {x} 350 {x + 26} 362" fill="none" stroke="{LINE}" stroke-width="6" '
                     f'stroke-linecap="round"/><circle cx="{x + 2}" cy="362" r="5" fill="{LINE}"/>'
                     for x in (268, 372))
    brows = "".join(f'<path d="M {x - 30} {318 + 8 * s} L {x + 26} {318 - 8 * s}" stroke="{look.hair}" '
                    'stroke-width="7" stroke-linecap="round"/>' for x, s in ((268, 1), (372, -1)))
    glint = lenses.format(fill=WHITE, alpha=0.95) + "".join(
        f'<path d="M {x - 30} 374 L {x - 8} 346" stroke="#c8d8ff" stroke-width="6"/>' for x in (268, 372))
    angry = faces.eyes(look.geometry, "angry", 1, look.iris, look.iris_dark, look.hair)
    return {"glare1": brows + narrow + lenses.format(fill="#dfe8ff", alpha=0.25),
            "glare2": brows + glint,
            "glare3": angry + lenses.format(fill="#dfe8ff", alpha=0.2)}


def boss_parts(look=BOSS):
    hair = (f'<path d="M 206 320 C 196 200 260 170 330 170 C 400 172 446 214 434 320 C 428 270 400 230 340 224 '
            f'C 280 224 236 250 206 320 Z" {f.fill(look.hair)}/>')
    base = suit("#3e4456", "#2c3040", "#f2f2f6", "#c8283c") + man_head(look, hair)
    marks = face_marks(look, ["angerMark", "ase"])
    return [
        ("base", {"1": base}, "1"),
        ("eye", boss_eyes(look), "glare1"),
        ("mouth", mouth_variants(look, ["flat", "smirk", "grit", "open", "laugh", "frown"]), "flat"),
        *marks,
    ]


CHARACTERS = {
    "Duzave": duzave_parts,
    "Misaki": misaki_parts,
    "Itsuki": itsuki_parts,
    "Mayu": mayu_parts,
    "Duzavefather": father_parts,
    "DuzaveMad": duzave_mad_parts,
    "Lilian": lilian_parts,
    "Boss": boss_parts,
}
