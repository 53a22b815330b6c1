"""The shared control images: main-button faces, check boxes, the small close button, the window shadow."""
import math

from raster import Canvas, hex_colour, inset, mix, rect, segment, union

WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)

# Base colour of each main-button family.
BUTTON_COLOURS = {"blue": "#2d7ad6", "red": "#d64545", "green": "#2fae5a"}


def _lighter(c, t):
    return mix(c, WHITE, t)


def _darker(c, t):
    return mix(c, BLACK, t)


def button_face(colour, state):
    """An 80 by 30 face: hovered is lighter, pushed darker with the light falling from below."""
    w, h = 80, 30
    base = hex_colour(colour)
    base = {"normal": base, "hovered": _lighter(base, 0.16), "pushed": _darker(base, 0.18)}[state]
    top, bottom = (_lighter(base, 0.12), _darker(base, 0.10)) if state != "pushed" else (_darker(base, 0.10), base)
    outline = rect(0, 0, w, h, 4)
    canvas = Canvas(w, h)
    canvas.fill(outline, _darker(base, 0.30))
    canvas.fill(inset(outline, 1), lambda x, y: mix(top, bottom, y / h))
    if state == "pushed":
        canvas.fill(rect(2, 1, w - 2, 3), BLACK, 0.18)
    else:
        canvas.fill(rect(3, 1, w - 3, 2), WHITE, 0.30)
    return canvas


def main_buttons():
    return {f"btn_global_{name}_80x30_{state}.png": button_face(colour, state)
            for name, colour in BUTTON_COLOURS.items() for state in ("normal", "hovered", "pushed")}


def _cross(x0, y0, x1, y1, width):
    return union(segment(x0, y0, x1, y1, width), segment(x0, y1, x1, y0, width))


def window_close():
    """The settings window's close button: a grey cross, and a full red face when hovered or pushed."""
    gray = Canvas(12, 12)
    gray.fill(_cross(2.5, 2.5, 9.5, 9.5, 1.7), hex_colour("#a3adb8"))
    faces = {"btn_wnd_gray_close.png": gray}
    for name, colour in (("hovered", "#e04848"), ("pushed", "#b33434")):
        face = Canvas(20, 20)
        face.fill(rect(0, 0, 20, 20, 3), hex_colour(colour))
        face.fill(_cross(6.5, 6.5, 13.5, 13.5, 1.7), WHITE)
        faces[f"btn_wnd_white_close_{name}.png"] = face
    return faces


def check_boxes():
    box = rect(1, 1, 15, 15, 2.5)
    off = Canvas(16, 16)
    off.fill(box, hex_colour("#8e99a6"))
    off.fill(inset(box, 1), WHITE)
    on = Canvas(16, 16)
    blue = hex_colour("#2d7ad6")
    on.fill(box, _darker(blue, 0.2))
    on.fill(inset(box, 1), blue)
    on.fill(union(segment(4.2, 8.2, 6.9, 10.9, 2.1), segment(6.9, 10.9, 11.8, 5.2, 2.1)), WHITE)
    return {"check_no.png": off, "check_yes.png": on}


def window_shadow():
    """A soft shadow round a window that covers the middle; cut as nine parts at 30 pixels."""
    size, edge = 68, 14
    canvas = Canvas(size, size)
    window = rect(edge, edge, size - edge, size - edge, 2)

    # Alpha falls off with the distance from the window's edge; inside the window stays clear.
    for y in range(size):
        for x in range(size):
            d = window(x + 0.5, y + 0.5)
            if d > 0:
                a = 0.30 * math.exp(-(d / 6.0) ** 2)
                canvas.px[y * size + x] = [0.0, 0.0, 0.0, a]
    return canvas
