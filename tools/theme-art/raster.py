"""A premultiplied RGBA float canvas filled through signed distance functions.

Every shape is a function (x, y) -> signed distance in pixels, negative inside; the distance
gives each edge pixel its coverage, which is all the anti-aliasing these small images need.
"""
import math


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, shape, colour, opacity=1.0, box=None):
        """Paint colour (r, g, b in 0..1, or a function of x, y giving one) over the shape."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                cover = 0.5 - shape(cx, cy)
                if cover <= 0.0:
                    continue
                a = min(1.0, cover) * opacity
                r, g, b = colour(cx, cy) if callable(colour) else colour
                p = self.px[y * self.width + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def paint(self, colour_at):
        """Opaque colour for every pixel from colour_at(x, y) -> (r, g, b)."""
        for y in range(self.height):
            for x in range(self.width):
                r, g, b = colour_at(x + 0.5, y + 0.5)
                self.px[y * self.width + x] = [r, g, b, 1.0]

    def rows(self, alpha=True):
        out = []
        for y in range(self.height):
            row = bytearray()
            for p in self.px[y * self.width:(y + 1) * self.width]:
                a = p[3]
                rgb = [c / a if a > 0 else 0.0 for c in p[:3]]
                row += bytes(_byte(c) for c in rgb)
                if alpha:
                    row.append(_byte(a))
            out.append(bytes(row))
        return out


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# Shapes.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rect(x0, y0, x1, y1, radius=0.0):
    hw, hh = (x1 - x0) / 2, (y1 - y0) / 2
    cx, cy = x0 + hw, y0 + hh

    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return d


def rotated(shape, cx, cy, angle):
    """The shape turned by angle (radians) about (cx, cy)."""
    c, s = math.cos(-angle), math.sin(-angle)
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def segment(ax, ay, bx, by, width):
    """A stroke with round caps."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return d


def arc(cx, cy, r, start, end, width):
    """A round-capped stroke along the circle from angle start to end (radians, y down, clockwise)."""
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (start, end)]
    span = (end - start) % (2 * math.pi)

    def d(x, y):
        a = (math.atan2(y - cy, x - cx) - start) % (2 * math.pi)
        if a <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        sign = 1.0
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = points[i], points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: max(shape(x, y), -min(h(x, y) for h in holes))


def inset(shape, amount):
    """The shape grown (negative amount) or shrunk by amount pixels."""
    return lambda x, y: shape(x, y) + amount
