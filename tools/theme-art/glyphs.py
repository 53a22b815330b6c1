"""White glyphs on transparency for the title bar, the folder button and the status strip.

They are drawn large and shown at about 16 pixels, so the strokes are bold.
"""
import math

from raster import Canvas, arc, circle, minus, polygon, rect, rotated, segment, union

WHITE = (1.0, 1.0, 1.0)


def gear():
    w, h = 128, 109
    cx, cy = w / 2, h / 2
    teeth = [rotated(rect(cx - 10, cy - 53, cx + 10, cy - 30, 3), cx, cy, i * math.pi / 4) for i in range(8)]
    body = union(circle(cx, cy, 38), *teeth)
    return w, h, minus(body, circle(cx, cy, 15))


def minimise():
    w, h = 128, 82
    return w, h, rect(14, 58, 114, 74, 6)


def close():
    w, h = 128, 128
    a, b = 24, 104
    return w, h, union(segment(a, a, b, b, 18), segment(a, b, b, a, 18))


def folder():
    w, h = 128, 104
    back = union(rect(6, 8, 54, 32, 7), polygon([(40, 18), (56, 18), (66, 28), (40, 28)]), rect(6, 22, 122, 98, 8))
    gap = rect(6, 36, 122, 43)
    return w, h, minus(back, gap)


def signal():
    """A mast sending waves both ways."""
    w, h = 128, 134
    cx, cy = 64, 46
    waves = []
    for r in (24, 46):
        waves.append(arc(cx, cy, r, math.radians(140), math.radians(220), 12))
        waves.append(arc(cx, cy, r, math.radians(-40), math.radians(40), 12))
    legs = polygon([(cx - 7, cy + 8), (cx + 7, cy + 8), (cx + 30, 128), (cx + 16, 128), (cx, cy + 40),
                    (cx - 16, 128), (cx - 30, 128)])
    return w, h, union(circle(cx, cy, 11), legs, *waves)


def speedometer():
    w, h = 128, 111
    cx, cy, r = 64, 66, 52
    dial = arc(cx, cy, r, math.radians(145), math.radians(35), 13)
    ticks = [segment(cx + 30 * math.cos(a), cy + 30 * math.sin(a), cx + 36 * math.cos(a), cy + 36 * math.sin(a), 7)
             for a in (math.radians(d) for d in (200, 240, 270, 300, 340))]
    needle_angle = math.radians(-48)
    needle = segment(cx, cy, cx + 38 * math.cos(needle_angle), cy + 38 * math.sin(needle_angle), 9)
    return w, h, union(dial, needle, circle(cx, cy, 10), *ticks)


def draw(maker):
    w, h, shape = maker()
    canvas = Canvas(w, h)
    canvas.fill(shape, WHITE)
    return canvas


SKIN = {
    "Button_Normal_Option.png": gear,
    "Button_Normal_Minize.png": minimise,
    "Button_Normal_Close.png": close,
    "Button_Normal_Folder.png": folder,
    "ConnectionSignal.png": signal,
    "SpeedometerOutline.png": speedometer,
}
