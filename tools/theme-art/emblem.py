"""The 64 by 64 product icon: an amber arrow coming down into a tray on a dusk-coloured tile."""
from raster import Canvas, hex_colour, inset, mix, polygon, rect, segment, union

SIZE = 64


def draw():
    canvas = Canvas(SIZE, SIZE)
    tile = rect(2, 2, 62, 62, 13)
    canvas.fill(tile, lambda x, y: mix(hex_colour("#54407f"), hex_colour("#1a1733"), (x + 2 * y) / 190))
    canvas.fill(tile, (1.0, 1.0, 1.0), 0.18)
    canvas.fill(inset(tile, 1.2), lambda x, y: mix(hex_colour("#4c3a74"), hex_colour("#17142c"), (x + 2 * y) / 190))
    amber = lambda x, y: mix(hex_colour("#ffe08a"), hex_colour("#ff8f3a"), (y - 10) / 44)  # noqa: E731
    arrow = union(rect(27, 11, 37, 33, 2), polygon([(16, 29), (48, 29), (32, 45)]))
    tray = union(segment(15, 40, 15, 50, 5.5), segment(15, 50, 49, 50, 5.5), segment(49, 50, 49, 40, 5.5))
    canvas.fill(union(arrow, tray), amber)
    return canvas
