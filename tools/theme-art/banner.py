"""The 800 by 190 banner: a moonlit range of mountains with a lit castle on a crag, at dusk."""
import math
import random

from raster import Canvas, circle, hex_colour, mix, polygon, rect, union

W, H = 800, 190
MOON = (612, 50, 21)


def _stops(stops, t):
    """Colour at t along a list of (position, colour) stops."""
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


SKY = [(0.0, hex_colour("#090d1c")), (0.35, hex_colour("#181d3d")), (0.62, hex_colour("#3b2d55")),
       (0.78, hex_colour("#7a4457")), (0.9, hex_colour("#c0685a"))]


def _sky(x, y):
    colour = _stops(SKY, y / H)
    mx, my, _ = MOON
    glow = math.exp(-((x - mx) ** 2 + (y - my) ** 2) / (2 * 70.0 ** 2))
    return mix(colour, hex_colour("#d9b48a"), 0.35 * glow)


def _noise(seed):
    """Smooth 1-D value noise with a few octaves, in -1..1."""
    rnd = random.Random(seed)
    lattice = [rnd.uniform(-1, 1) for _ in range(4096)]

    def octave(x):
        i = int(math.floor(x))
        f = x - i
        f = f * f * (3 - 2 * f)
        return lattice[i % 4096] * (1 - f) + lattice[(i + 1) % 4096] * f

    def n(x):
        return sum(octave(x * 2 ** k / 90.0 + 17 * k) / 2 ** k for k in range(5)) / 1.9
    return n


def _ridge(seed, base, height, peaks=()):
    """Heights per column; peaks adds (x, y, width) spikes so the range has a few summits."""
    n, rough = _noise(seed), _noise(seed + 100)
    hs = []
    for x in range(W + 1):
        h = base - height * n(x)
        for px, py, pw in peaks:
            h = min(h, py + abs(x - px) * (base - py) / pw * (1 + 0.35 * rough(x * 0.7)))
        hs.append(h + 3.5 * rough(x * 6))
    return hs


def _below(hs):
    def d(x, y):
        i = min(W - 1, max(0, int(x)))
        slope = hs[i + 1] - hs[i]
        return (hs[i] + slope * (x - i) - y) / math.sqrt(1 + slope * slope)
    return d


def _pine(x, base, size):
    w = size * 0.42
    tiers = [polygon([(x, base - size * (0.55 + 0.45 * (1 - k / 3))),
                      (x + w * (1 - k * 0.22), base - size * 0.28 * (2 - k) + size * 0.02),
                      (x - w * (1 - k * 0.22), base - size * 0.28 * (2 - k) + size * 0.02)]) for k in range(3)]
    return union(rect(x - size * 0.05, base - size * 0.25, x + size * 0.05, base + 2), *tiers)


def _forest(canvas, hs, colour, rnd, count, sizes, spots):
    for _ in range(count):
        x = rnd.choice(spots) + rnd.uniform(-40, 40)
        if not 0 <= x < W:
            continue
        size = rnd.uniform(*sizes)
        base = hs[int(x)] + 3
        canvas.fill(_pine(x, base, size), colour, box=(x - size, base - size * 1.1, x + size, base + 3))


def _castle(canvas, colour):
    """Keep, towers and a wall on the crag at x 560..660; a few windows are lit."""
    parts = [
        rect(586, 86, 636, 128),                      # keep
        rect(570, 98, 584, 130), rect(640, 94, 652, 130),  # side towers
        rect(603, 66, 617, 90),                       # high tower
        rect(548, 112, 676, 132),                     # curtain wall
        polygon([(568, 99), (577, 80), (586, 99)]),
        polygon([(638, 95), (646, 77), (654, 95)]),
        polygon([(601, 67), (610, 44), (619, 67)]),
    ]
    parts += [rect(548 + 8 * i, 108, 552 + 8 * i, 113) for i in range(16)]   # battlements
    parts += [rect(586 + 7 * i, 82, 590 + 7 * i, 87) for i in range(8)]
    crag = polygon([(510, 160), (540, 138), (548, 128), (560, 131), (676, 128), (690, 136), (704, 142), (730, 160)])
    canvas.fill(union(crag, *parts), colour, box=(500, 40, 740, 160))
    lamp = hex_colour("#ffb45c")
    for x, y in ((608, 74), (596, 98), (622, 104), (575, 110), (645, 106), (604, 112)):
        canvas.fill(circle(x + 1.5, y + 2.5, 4.5), lamp, 0.12, box=(x - 6, y - 6, x + 10, y + 10))
        canvas.fill(rect(x, y, x + 3, y + 5, 1), lamp)


def _stars(canvas, rnd):
    mx, my, _ = MOON
    for _ in range(140):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 95)
        if math.hypot(x - mx, y - my) < 60:
            continue
        r = rnd.choice((0.55, 0.6, 0.7, 0.8, 1.1))
        canvas.fill(circle(x, y, r), hex_colour("#f3ecff"), rnd.uniform(0.35, 0.9) * (1 - y / 130),
                    box=(x - 2, y - 2, x + 3, y + 3))


def _moon(canvas):
    mx, my, r = MOON
    canvas.fill(circle(mx, my, r), lambda x, y: mix(hex_colour("#fff6e2"), hex_colour("#e6cfa8"),
                                                     (x - mx + r) / (2 * r)), box=(mx - r - 1, my - r - 1, mx + r + 2, my + r + 2))
    for dx, dy, cr in ((-7, -5, 4), (6, 4, 5), (-3, 9, 2.5), (8, -8, 2)):
        canvas.fill(circle(mx + dx, my + dy, cr), hex_colour("#c9b08c"), 0.35, box=(mx - r, my - r, mx + r, my + r))


def _mist(canvas, rnd, y0, y1, colour, opacity):
    n = _noise(rnd.random())

    def strength(x, y):
        return max(0.0, 1 - abs((y - (y0 + y1) / 2) / ((y1 - y0) / 2))) * (0.6 + 0.4 * n(x * 2))

    for y in range(int(y0), int(y1)):
        for x in range(W):
            a = opacity * strength(x + 0.5, y + 0.5)
            p = canvas.px[y * W + x]
            for i in range(3):
                p[i] = colour[i] * a + p[i] * (1 - a)


def _embers(canvas, rnd):
    for _ in range(14):
        x, y = rnd.uniform(380, 800), rnd.uniform(70, 170)
        r = rnd.uniform(0.6, 1.3)
        canvas.fill(circle(x, y, r * 3), hex_colour("#ff8a3c"), 0.12, box=(x - 5, y - 5, x + 6, y + 6))
        canvas.fill(circle(x, y, r), hex_colour("#ffc070"), rnd.uniform(0.5, 0.95), box=(x - 2, y - 2, x + 3, y + 3))


def _vignette(canvas):
    """Darker sides; the foot settles into the window's own slate so the banner does not end hard."""
    slate = hex_colour("#232c37")
    for y in range(H):
        settle = 0.55 * max(0.0, (y - 158) / 32.0) ** 1.5
        for x in range(W):
            shade = 0.45 * max(0.0, 1 - min(x, W - x) / 140.0) ** 2
            p = canvas.px[y * W + x]
            for i in range(3):
                p[i] = p[i] * (1 - shade) * (1 - settle) + slate[i] * settle


def draw():
    rnd = random.Random(7)
    canvas = Canvas(W, H)
    canvas.paint(_sky)
    _stars(canvas, rnd)
    _moon(canvas)
    far = _ridge(1, 112, 26, peaks=[(150, 62, 110), (330, 78, 90), (760, 70, 100)])
    canvas.fill(_below(far), lambda x, y: mix(hex_colour("#4a3b66"), hex_colour("#2c2744"), (y - 60) / 70))
    _mist(canvas, rnd, 108, 136, hex_colour("#b07a86"), 0.35)
    mid = _ridge(2, 132, 16, peaks=[(608, 118, 70), (90, 104, 80)])
    canvas.fill(_below(mid), lambda x, y: mix(hex_colour("#2a2340"), hex_colour("#17142a"), (y - 100) / 60))
    _castle(canvas, hex_colour("#1b1730"))
    _mist(canvas, rnd, 136, 160, hex_colour("#6d5a86"), 0.28)
    near = _ridge(3, 156, 10)
    canvas.fill(_below(near), hex_colour("#110f20"))
    _forest(canvas, near, hex_colour("#110f20"), rnd, 60, (10, 22), [40, 130, 250, 420, 700, 780])
    front = _ridge(4, 178, 6, peaks=[(20, 150, 120), (790, 146, 130)])
    canvas.fill(_below(front), hex_colour("#08070f"))
    _forest(canvas, front, hex_colour("#08070f"), rnd, 34, (24, 44), [10, 60, 740, 795])
    _embers(canvas, rnd)
    _vignette(canvas)
    return canvas
