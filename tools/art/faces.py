"""Face parts shared by every figure: eyes (with their blink frames and brows), mouths, blush, face
shadow, anger mark, tears, sweat and the flustered brush lines. All are drawn on the figure's canvas
(640 x 1136, y down) around the face centre the figure gives, so that one set of code serves every
character; each figure passes its own colours and face geometry."""

from dataclasses import dataclass

from canvas import LINE, WHITE


@dataclass
class FaceGeometry:
    left_eye: tuple = (268, 368)
    right_eye: tuple = (372, 368)
    eye_scale: float = 1.28
    mouth: tuple = (320, 434)
    cheeks: tuple = ((250, 410), (390, 410))
    temple: tuple = (430, 292)
    crown: tuple = (404, 238)


@dataclass
class EyeKind:
    """How one expression sets the eye: lid tilt at the outer and inner corner, how far the lid is
    lowered, the iris size and gaze, the brow's corners, and a special shape for closed looks."""
    outer: float = 0
    inner: float = 0
    drop: float = 0
    iris: float = 1.0
    gaze: float = 0
    brow_outer: float = 0
    brow_inner: float = 0
    brow_lift: float = 0
    shape: str = ""
    glossy: bool = False
    dull: bool = False


EYE_KINDS = {
    "normal": EyeKind(),
    "smile": EyeKind(shape="smile", brow_lift=-2),
    "closed": EyeKind(shape="closed", brow_inner=3),
    "angry": EyeKind(inner=8, drop=6, brow_outer=-8, brow_inner=14),
    "sad": EyeKind(outer=8, drop=4, brow_outer=6, brow_inner=-12),
    "surprise": EyeKind(iris=0.8, drop=-4, brow_lift=-10),
    "shy": EyeKind(drop=8, gaze=-6, brow_outer=2, brow_inner=-8),
    "tear": EyeKind(outer=6, drop=2, brow_outer=4, brow_inner=-10, glossy=True),
    "half": EyeKind(drop=13, brow_outer=-2, brow_inner=2),
    "empty": EyeKind(drop=6, dull=True, brow_outer=2, brow_inner=-4),
}
BLINK_DROPS = {1: 0, 2: 15}


def _lid_points(kind, drop):
    outer_y = -2 + kind.outer
    inner_y = -10 + kind.inner
    peak_y = -24 + kind.drop + drop
    return outer_y, inner_y, peak_y


def _brow(kind, colour, width):
    lift = kind.brow_lift
    return (f'<path d="M -32 {-40 + kind.brow_outer + lift} C -16 {-54 + lift} 4 {-56 + lift} '
            f'{24} {-46 + kind.brow_inner + lift}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round"/>')


def _open_eye(kind, frame, iris, iris_dark, uid):
    outer_y, inner_y, peak_y = _lid_points(kind, BLINK_DROPS[frame])
    upper = f"M -30 {outer_y} C -22 {peak_y + 2} 10 {peak_y - 2} 26 {inner_y}"
    opening = upper + f" L 24 10 C 18 22 0 26 -14 24 C -22 22 -28 12 -30 {outer_y} Z"
    s = kind.iris
    g = kind.gaze
    parts = [f'<clipPath id="open{uid}"><path d="{opening}"/></clipPath>',
             f'<path d="{opening}" fill="{WHITE}"/>',
             f'<g clip-path="url(#open{uid})">',
             f'<ellipse cx="{g}" cy="3" rx="{17 * s}" ry="{22 * s}" fill="{iris}" stroke="{iris_dark}" '
             f'stroke-width="3"/>',
             f'<ellipse cx="{g}" cy="{3 - 10 * s}" rx="{15 * s}" ry="{9 * s}" fill="{iris_dark}" opacity="0.45"/>',
             f'<ellipse cx="{g}" cy="5" rx="{8 * s}" ry="{11 * s}" fill="{iris_dark}"/>',
             f'<ellipse cx="{g + 1}" cy="{3 + 15 * s}" rx="{10 * s}" ry="{5 * s}" fill="{WHITE}" opacity="0.35"/>']
    if not kind.dull:
        parts += [f'<circle cx="{g - 7 * s}" cy="{-6 * s}" r="{6 * s}" fill="{WHITE}"/>',
                  f'<circle cx="{g + 7 * s}" cy="{12 * s}" r="{3 * s}" fill="{WHITE}"/>']
    if kind.glossy:
        parts += [f'<circle cx="{g + 6 * s}" cy="{-8 * s}" r="{3.5 * s}" fill="{WHITE}"/>',
                  '<path d="M -22 18 C -10 25 8 25 20 14 L 20 22 L -22 24 Z" fill="#9fd8ff" opacity="0.8"/>']
    parts.append("</g>")
    if kind.glossy:
        parts.append(_drop(-24, 36, 6))
    parts.append(f'<path d="{upper}" fill="none" stroke="{LINE}" stroke-width="7" stroke-linecap="round"/>')
    parts.append(f'<path d="M -30 {outer_y} l -7 -5" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>')
    parts.append('<path d="M -18 24 C -6 27 8 26 18 18" fill="none" stroke="' + LINE +
                 '" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>')
    return "".join(parts)


def _closed_eye(shape):
    if shape == "smile":
        return (f'<path d="M -28 8 C -16 -14 10 -14 24 6" fill="none" stroke="{LINE}" stroke-width="6" '
                'stroke-linecap="round"/>')
    return (f'<path d="M -30 2 C -16 16 10 16 26 0" fill="none" stroke="{LINE}" stroke-width="6" '
            'stroke-linecap="round"/><path d="M -30 2 l -6 -3" stroke="' + LINE +
            '" stroke-width="4" stroke-linecap="round"/>')


def eyes(geometry, kind_name, frame, iris, iris_dark, brow_colour, brows=True):
    """Both eyes of an expression in blink frame 1 (open), 2 (half) or 3 (shut)."""
    kind = EYE_KINDS[kind_name]
    out = []
    for side, (x, y) in (("l", geometry.left_eye), ("r", geometry.right_eye)):
        mirror = "" if side == "l" else " scale(-1,1)"
        body = (_closed_eye(kind.shape or "closed") if kind.shape or frame == 3
                else _open_eye(kind, frame, iris, iris_dark, f"{kind_name}{frame}{side}"))
        if brows:
            body += _brow(kind, brow_colour, 5)
        out.append(f'<g transform="translate({x},{y}) scale({geometry.eye_scale}){mirror}">{body}</g>')
    return "".join(out)


MOUTH_RED = "#b8485a"
TONGUE = "#f08a98"


def mouth(geometry, kind):
    x, y = geometry.mouth
    line = f'fill="none" stroke="{LINE}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"'
    shapes = {
        "normal": f'<path d="M -13 -1 Q 0 7 13 -1" {line}/>',
        "smile": (f'<path d="M -17 -4 Q 0 -1 17 -4 Q 12 15 0 15 Q -12 15 -17 -4 Z" fill="{MOUTH_RED}" '
                  f'stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>'
                  f'<path d="M -8 10 Q 0 4 8 10 Q 4 14 0 14 Q -4 14 -8 10 Z" fill="{TONGUE}"/>'),
        "laugh": (f'<path d="M -22 -6 Q 0 -2 22 -6 Q 16 22 0 22 Q -16 22 -22 -6 Z" fill="{MOUTH_RED}" '
                  f'stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>'
                  f'<path d="M -19 -4 Q 0 -1 19 -4 L 17 1 Q 0 3 -17 1 Z" fill="{WHITE}"/>'
                  f'<path d="M -10 15 Q 0 8 10 15 Q 5 20 0 20 Q -5 20 -10 15 Z" fill="{TONGUE}"/>'),
        "open": (f'<ellipse cx="0" cy="4" rx="8" ry="10" fill="{MOUTH_RED}" stroke="{LINE}" stroke-width="3"/>'
                 f'<ellipse cx="0" cy="9" rx="4" ry="3" fill="{TONGUE}"/>'),
        "frown": f'<path d="M -12 5 Q 0 -4 12 5" {line}/>',
        "pout": f'<path d="M -13 2 Q -6 -5 0 1 Q 6 -5 13 2" {line}/>',
        "wavy": f'<path d="M -18 0 q 4.5 -6 9 0 q 4.5 6 9 0 q 4.5 -6 9 0 q 4.5 6 9 0" {line}/>',
        "cry": (f'<path d="M -16 10 Q 0 -10 16 10 Q 0 6 -16 10 Z" fill="{MOUTH_RED}" stroke="{LINE}" '
                'stroke-width="3" stroke-linejoin="round"/>'),
        "grit": (f'<rect x="-16" y="-5" width="32" height="12" rx="5" fill="{WHITE}" stroke="{LINE}" '
                 f'stroke-width="3"/><path d="M -14 1 L 14 1" stroke="{LINE}" stroke-width="1.5"/>'),
        "smirk": f'<path d="M -12 2 Q 2 6 14 -5" {line}/>',
        "flat": f'<path d="M -10 2 L 10 2" {line}/>',
    }
    return f'<g transform="translate({x},{y})">{shapes[kind]}</g>'


MOUTH_KINDS = ["normal", "smile", "laugh", "open", "frown", "pout", "wavy", "cry", "grit", "smirk", "flat"]


def blush(geometry, strength):
    out = []
    for x, y in geometry.cheeks:
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="25" ry="11" fill="#ff7f98" opacity="{0.45 + 0.15 * strength}"/>')
        if strength >= 2:
            out += [f'<path d="M {x - 14 + 10 * i} {y + 6} l 7 -12" stroke="#e2506e" stroke-width="3" '
                    'stroke-linecap="round"/>' for i in range(3)]
    return "".join(out)


def gloom(face_path, top, bottom):
    lines = "".join(f'<path d="M {x} {top} L {x} {top + (bottom - top) * (0.55 + 0.25 * ((x // 22) % 2))}" '
                    'stroke="#3c3a78" stroke-width="4" opacity="0.55"/>' for x in range(226, 420, 22))
    return (f'<clipPath id="faceclip"><path d="{face_path}"/></clipPath><g clip-path="url(#faceclip)">'
            f'<rect x="150" y="{top}" width="340" height="{bottom - top}" fill="#4b4a96" opacity="0.32"/>{lines}</g>')


def anger_mark(geometry):
    x, y = geometry.crown
    arcs = "".join(f'<path d="M {dx * 6} {dy * 22} Q {dx * 6} {dy * 6} {dx * 22} {dy * 6}" fill="none" '
                   f'stroke="#e8304c" stroke-width="7" stroke-linecap="round"/>'
                   for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)))
    return f'<g transform="translate({x},{y}) rotate(12)">{arcs}</g>'


def _drop(x, y, size):
    return (f'<path d="M {x} {y - size * 1.6} C {x + size * 0.3} {y - size * 0.6} {x + size} {y - size * 0.2} '
            f'{x + size} {y + size * 0.4} A {size} {size} 0 0 1 {x - size} {y + size * 0.4} '
            f'C {x - size} {y - size * 0.2} {x - size * 0.3} {y - size * 0.6} {x} {y - size * 1.6} Z" '
            f'fill="#a9ddff" stroke="#4b8fc8" stroke-width="3"/>'
            f'<ellipse cx="{x - size * 0.35}" cy="{y + size * 0.2}" rx="{size * 0.22}" ry="{size * 0.35}" '
            f'fill="{WHITE}"/>')


def tears(geometry, amount):
    out = []
    for (x, y), side in ((geometry.left_eye, -1), (geometry.right_eye, 1)):
        if amount >= 2:
            out.append(f'<path d="M {x - 6 * side} {y + 20} C {x - 10 * side} {y + 50} {x - 4 * side} {y + 80} '
                       f'{x - 10 * side} {y + 104} L {x + 2 * side} {y + 104} C {x + 6 * side} {y + 80} '
                       f'{x + 4 * side} {y + 48} {x + 6 * side} {y + 20} Z" fill="#a9ddff" opacity="0.85" '
                       f'stroke="#4b8fc8" stroke-width="2"/>')
        out.append(_drop(x + 20 * side, y + 34, 7))
    return "".join(out)


def sweat(geometry):
    x, y = geometry.temple
    return _drop(x, y, 13) + _drop(x - 14, y + 40, 7)


def brush_lines(geometry):
    (lx, ly), (rx, ry) = geometry.cheeks
    strokes = []
    for x, y in ((lx, ly), (rx, ry)):
        strokes += [f'<path d="M {x - 20 + 12 * i} {y + 10} l 10 -18" stroke="#d64a6a" stroke-width="3.5" '
                    'stroke-linecap="round"/>' for i in range(4)]
    return ('<path d="M 262 392 Q 320 380 378 392" stroke="#ff8aa0" stroke-width="18" stroke-linecap="round" '
            'opacity="0.5" fill="none"/>' + "".join(strokes))
