"""What the art scripts share: the look guide's palette and a small canvas of palette
characters to draw figures on (rectangles, ellipses, polygons, lines, a dark outline)."""

# The look guide's colours by character; a script adds the see-through steps it needs.
PALETTE = [
    ('.', 'transparent'),
    ('o', '#0b0a1f'),  # night: outlines
    ('k', '#1a1640'),  # ink
    ('d', '#2e1f5e'),  # dusk
    ('v', '#5b2a86'),  # violet
    ('g', '#8a2f9e'),  # grape
    ('m', '#e93d82'),  # magenta
    ('p', '#ff7eb6'),  # pink
    ('s', '#ff9e3d'),  # sunset
    ('y', '#ffd23f'),  # gold
    ('w', '#fff4d6'),  # cream
    ('t', '#5ef2c2'),  # mint
    ('c', '#2de2e6'),  # cyan
    ('b', '#3a86ff'),  # sky
    ('e', '#8d99ae'),  # steel
    ('l', '#4a4e69'),  # slate
    ('a', '#22223b'),  # asphalt
    ('r', '#d7263d'),  # red
    ('f', '#ff5d1f'),  # lava
    ('W', '#ffffff'),  # white: flashes only
]


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def copy_with(self, px):
        p = type(self)(self.w, self.h)
        p.px = px
        return p

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else '.'

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.set(x, y, c)

    # Pixels whose corner lies in the ellipse; with `inner`, only the ring outside that share of
    # the radii.
    def ellipse(self, cx, cy, rx, ry, c, inner=0.0):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if inner * inner <= d <= 1.0:
                    self.set(x, y, c)

    def poly(self, pts, c):
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5, pts):
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.set(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] != '.':
                    self.set(ox + x, oy + y, other.px[y][x])

    def outline(self):
        edge = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != '.':
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if self.get(x + dx, y + dy) not in '.o':
                        edge.append((x, y))
                        break
        for x, y in edge:
            self.px[y][x] = 'o'
        return self

    def mirrored(self):
        return self.copy_with([row[::-1] for row in self.px])

    def flashed(self):
        return self.copy_with([[c if c in '.o' else 'W' for c in row] for row in self.px])

    def recolour(self, table):
        return self.copy_with([[table.get(c, c) for c in row] for row in self.px])

    # Every pixel as a 2x2 block: art that the game shows at half scale.
    def doubled(self):
        p = type(self)(self.w * 2, self.h * 2)
        for y in range(self.h):
            for x in range(self.w):
                for dy in (0, 1):
                    for dx in (0, 1):
                        p.px[y * 2 + dy][x * 2 + dx] = self.px[y][x]
        return p

    def rows(self):
        return [''.join(r) for r in self.px]


def inside(x, y, pts):
    n, hit = len(pts), False
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
            hit = not hit
    return hit
