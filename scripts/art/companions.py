#!/usr/bin/env python3
"""Writes the pixel maps of the dog, the powerups, the friends and their cages, the power
effects, the foreground props, the last-run sign and the friends' meet cards.

The sheets are text like every other sheet; this script is how they were drawn, so a change to
a figure is made here and the sheets written again: python3 scripts/art/companions.py
Colours are the palette of the look guide (mint for the friends); figures get a dark outline.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art')

import pixmap
from pixmap import PALETTE as LOOK

PALETTE = LOOK + [
    ('T', '#2f9e7c'),  # mint, shadow step
    ('L', '#55a630'),  # leaf
    ('n', '#8a5a3c'),  # dog fur: sunset, darker steps
    ('N', '#5e3a26'),
    ('u', '#c98a5a'),
    ('G', '#d0d0d0'),  # light grey, tintable
    ('A', '#ffffffaa'),  # see-through white, tintable
    ('B', '#ffffff55'),
    ('C', '#ffffff22'),
    ('Y', '#ffd23f66'),  # the dog shield's glow
    ('Z', '#ffd23f33'),
    ('Q', '#5ef2c288'),  # the wave
    ('R', '#5ef2c244'),
    ('S', '#2de2e666'),
    ('F', '#fff4d6aa'),
    ('1', '#2de2e699'),  # screen effects, see-through
    ('2', '#3a86ff44'),
    ('3', '#ffd23f99'),
    ('4', '#ffd23f44'),
    ('5', '#5ef2c299'),
    ('6', '#55a63044'),
    ('7', '#e93d8299'),
    ('8', '#ff7eb644'),
    ('9', '#fff4d6aa'),
]


class Pic(pixmap.Pic):
    # These drawings give centres on pixel middles: an ellipse takes a pixel by its centre.
    def ellipse(self, cx, cy, rx, ry, c, inner=0.0):
        super().ellipse(cx - 0.5, cy - 0.5, rx, ry, c, inner)


# A 3x5 font for the signs and the cards.
FONT = {
    'A': ['.#.', '#.#', '###', '#.#', '#.#'], 'B': ['##.', '#.#', '##.', '#.#', '##.'],
    'D': ['##.', '#.#', '#.#', '#.#', '##.'], 'E': ['###', '#..', '##.', '#..', '###'],
    'H': ['#.#', '#.#', '###', '#.#', '#.#'], 'J': ['..#', '..#', '..#', '#.#', '.#.'],
    'L': ['#..', '#..', '#..', '#..', '###'], 'N': ['#.#', '###', '###', '#.#', '#.#'],
    'O': ['###', '#.#', '#.#', '#.#', '###'], 'P': ['##.', '#.#', '##.', '#..', '#..'],
    'R': ['##.', '#.#', '##.', '#.#', '#.#'], 'S': ['.##', '#..', '.#.', '..#', '##.'],
    'T': ['###', '.#.', '.#.', '.#.', '.#.'], 'U': ['#.#', '#.#', '#.#', '#.#', '###'],
    'Y': ['#.#', '#.#', '.#.', '.#.', '.#.'], '!': ['#', '#', '#', '.', '#'], ' ': ['.', '.'],
}


def text(p, x, y, s, c, scale=1):
    for ch in s:
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, g in enumerate(row):
                if g == '#':
                    p.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1,
                           y + gy * scale + scale - 1, c)
        x += (len(glyph[0]) + 1) * scale


def text_width(s, scale=1):
    return sum((len(FONT[ch][0]) + 1) * scale for ch in s) - scale


# ---- the dog: a scruffy brown mutt with a mint collar, drawn small and stored at twice its
# pixels, so the run's half scale shows it pixel for pixel --------------------------------------
def dog(pose, frame=0):
    p = Pic(26, 18)
    lift = {'run': [0, 1, 0, 1][frame], 'jump': 2, 'fall': 0, 'wires': 1}[pose]
    by = 8 - lift
    # tail
    if pose == 'fall':
        p.line(3, by + 1, 1, by - 3, 'n')
    else:
        p.line(3, by + 1, 1, by - 2 + frame % 2, 'n')
    # body
    p.ellipse(11, by + 3, 8, 3.6, 'n')
    p.rect(6, by + 4, 16, by + 5, 'N')
    p.ellipse(11, by + 1.5, 6, 1.3, 'u')
    # legs
    legs = {
        'run': [[(6, 2), (9, -1), (14, 1), (17, -2)], [(6, 0), (9, 1), (14, -1), (17, 1)],
                [(6, -2), (9, 2), (14, -2), (17, 2)], [(6, 0), (9, 1), (14, -1), (17, 1)]][frame],
        'jump': [(5, 2), (8, 2), (15, -2), (18, -2)],
        'fall': [(6, 1), (9, 0), (14, 1), (17, 0)],
        'wires': [(7, 0), (9, 0), (14, 0), (16, 0)],
    }[pose]
    for x, dx in legs:
        p.line(x, by + 6, x + dx, 16 - lift // 2, 'N')
        p.set(x + dx, 17 - lift // 2, 'k')
    # head
    p.ellipse(20, by - 1, 4, 3.5, 'n')
    p.ellipse(23.5, by, 2.2, 1.6, 'u')
    p.set(24.5, by - 1, 'k')
    p.set(25, by - 0.5, 'o')
    p.set(20.5, by - 2, 'w')
    p.set(21, by - 2, 'o')
    # ear
    p.line(18, by - 4, 17, by - 1, 'N')
    p.set(18, by - 5, 'N')
    # collar
    p.line(17, by + 1, 18, by + 3, 't')
    p.line(18, by + 1, 19, by + 3, 't')
    p.set(18, by + 3, 'y')
    return p.outline()


def hoverboard():
    p = Pic(28, 18)
    p.rect(2, 15, 25, 16, 'g')
    p.rect(3, 14, 24, 14, 'm')
    p.rect(4, 16, 23, 16, 'v')
    p.set(6, 17, 'c')
    p.set(21, 17, 'c')
    p.rect(8, 17, 9, 17, 'S')
    p.rect(18, 17, 19, 17, 'S')
    return p.outline()


def shield_glow(frame):
    p = Pic(34, 26)
    p.ellipse(17, 13, 16.5, 12.5, 'Z')
    p.ellipse(17, 13, 16.5, 12.5, 'Y', inner=0.8 - 0.04 * frame)
    p.ellipse(17, 13, 16.5, 12.5, 'y', inner=0.95)
    for i in range(6):
        a = i * math.pi / 3 + frame * 0.5
        p.set(17 + math.cos(a) * 14, 13 + math.sin(a) * 10, 'w')
    return p


def sparks(w, h, seed):
    p = Pic(w, h)
    for i in range(5):
        x = (seed * 7 + i * 5) % w
        y = (seed * 3 + i * 2) % h
        p.set(x, y, 'w' if i % 2 else 'y')
    return p


# ---- the three friends: Joy (cyan hair, mint jacket), Darryl (cap, mint hoodie, a blaster),
# Ben (big, gold hair, mint vest) -----------------------------------------------------------
FRIENDS = {
    'joy': dict(hair='c', hair2='b', top='t', top2='T', legs='g', skin='p', extra=None),
    'darryl': dict(hair='m', hair2='g', top='t', top2='T', legs='l', skin='s', extra='gun'),
    'ben': dict(hair='y', hair2='s', top='t', top2='T', legs='v', skin='u', extra='big'),
}


def friend(name, pose, frame=0):
    f = FRIENDS[name]
    big = f['extra'] == 'big'
    p = Pic(22, 32)
    lift = {'run': [0, 1, 0, 1][frame], 'jump': 1, 'fall': 0, 'wires': 0}[pose]
    x0 = 6
    top = 4 - lift
    # legs
    stride = {'run': [3, 0, -3, 0][frame], 'jump': 2, 'fall': -1, 'wires': 0}[pose]
    hip = top + 18
    for side, s in ((0, stride), (1, -stride)):
        lx = x0 + 3 + side * 4
        p.line(lx, hip, lx + s, 29 - lift, f['legs'])
        p.line(lx + 1, hip, lx + 1 + s, 29 - lift, f['legs'])
        p.rect(lx + s, 30 - lift, lx + s + 2, 30 - lift, 'k')
    if pose == 'wires':
        p.rect(x0, 30, x0 + 11, 30, 'e')
    # body
    w = 11 if big else 9
    p.rect(x0, top + 9, x0 + w, hip, f['top'])
    p.rect(x0, top + 9, x0 + 1, hip, f['top2'])
    p.rect(x0 + w // 2, top + 10, x0 + w // 2, hip - 1, f['top2'])
    # arms
    arm = {'run': [2, 0, -2, 0][frame], 'jump': -4, 'fall': 3, 'wires': 1}[pose]
    p.line(x0 + w, top + 10, x0 + w + 3, top + 15 + arm // 2, f['top'])
    p.set(x0 + w + 3, top + 16 + arm // 2, f['skin'])
    if f['extra'] == 'gun':
        p.rect(x0 + w + 2, top + 13, x0 + w + 6, top + 14, 'e')
        p.set(x0 + w + 6, top + 13, 'c')
    # head
    p.ellipse(x0 + 5, top + 5, 4.5, 4.5, f['skin'])
    p.ellipse(x0 + 4, top + 2.5, 5, 3, f['hair'])
    p.rect(x0, top + 3, x0 + 1, top + 7, f['hair2'])
    if name == 'darryl':
        p.rect(x0 + 2, top, x0 + 10, top + 1, 'm')
        p.rect(x0 + 8, top + 2, x0 + 11, top + 2, 'g')
    if name == 'joy':
        p.line(x0 - 1, top + 4, x0 - 3, top + 10, 'c')
    p.set(x0 + 7, top + 5, 'o')
    p.set(x0 + 8, top + 7, 'k')
    return p.outline()


def ben_roll(frame):
    p = Pic(22, 22)
    p.ellipse(11, 11, 10, 10, 't')
    p.ellipse(11, 11, 10, 10, 'T', inner=0.85)
    a = frame * math.pi / 4
    for k in range(3):
        b = a + k * 2 * math.pi / 3
        p.line(11, 11, 11 + math.cos(b) * 8, 11 + math.sin(b) * 8, 'y')
    p.ellipse(11, 11, 3, 3, 'w')
    p.set(7, 6, 'W')
    return p.outline()


def friend_laser():
    p = Pic(16, 6)
    p.rect(0, 2, 11, 3, 'Q')
    p.rect(4, 1, 14, 4, 't')
    p.rect(7, 2, 15, 3, 'w')
    return p


def wave(frame):
    # Vertical bands, stretched tall by its view: only the columns carry the shape.
    p = Pic(48, 8)
    for y in range(8):
        shift = (y + frame * 4) % 8
        wob = [0, 1, 2, 1, 0, -1, -2, -1][shift]
        for x in range(48):
            d = x - (34 + wob)
            if d > 6:
                continue
            if d > 3:
                c = 'w'
            elif d > 0:
                c = 't'
            elif d > -6:
                c = 'Q'
            elif d > -16:
                c = 'R'
            elif d > -30:
                c = 'S' if (x + y) % 2 == 0 else 'R'
            else:
                c = '.'
            p.set(x, y, c)
    return p


def power_back(frame):
    p = Pic(96, 96)
    r = 26 + frame * 9
    p.ellipse(48, 48, r, r, 'C')
    p.ellipse(48, 48, r, r, 'B', inner=0.78)
    p.ellipse(48, 48, r - 2, r - 2, 'A', inner=0.9)
    p.ellipse(48, 48, 18, 18, 'B')
    return p


def power_rays(frame):
    p = Pic(96, 96)
    for i in range(12):
        a = i * math.pi / 6 + frame * math.pi / 12
        inner, outer = 14, 46 if i % 2 == 0 else 36
        for t in range(inner, outer):
            x, y = 48 + math.cos(a) * t, 48 + math.sin(a) * t
            p.set(x, y, 'A' if t < outer - 8 else 'B')
            if i % 2 == 0:
                p.set(x + math.sin(a), y - math.cos(a), 'B')
    return p


def power_sparkle(frame):
    p = Pic(64, 64)
    spots = [(10, 12), (50, 8), (56, 40), (8, 46), (30, 56), (40, 26), (20, 30), (46, 54)]
    for i, (x, y) in enumerate(spots):
        if (i + frame) % 3 == 0:
            continue
        big = (i + frame) % 3 == 1
        p.set(x, y, 'W')
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            p.set(x + dx, y + dy, 'G' if big else 'A')
            if big:
                p.set(x + 2 * dx, y + 2 * dy, 'A')
    return p


# ---- cages and the help sign ---------------------------------------------------------------
def cage(name):
    p = Pic(32, 36)
    inside = friend(name, 'run', 1)
    p.blit(inside, 5, 2)
    p.rect(1, 33, 30, 35, 'l')
    p.rect(1, 33, 30, 33, 'e')
    p.rect(1, 0, 30, 2, 'l')
    p.rect(1, 0, 30, 0, 'e')
    for x in range(2, 31, 4):
        p.rect(x, 3, x, 32, 'e')
        p.set(x, 4, 'w')
    p.rect(14, 16, 17, 19, 'y')
    p.set(15, 18, 'k')
    return p.outline()


def help_sign():
    # Stored at twice its pixels: it pulses between half and three quarters.
    w = text_width('HELP!') + 6
    p = Pic(w, 11)
    p.rect(0, 0, w - 1, 8, 'm')
    p.rect(0, 0, w - 1, 0, 'p')
    text(p, 3, 2, 'HELP!', 'w')
    p.rect(w // 2, 9, w // 2, 10, 'e')
    return p.outline().doubled()


# ---- powerups: freeze (a snowflake), dog shield (a bone on a shield), money magnet, triple
# bullets (three floppies) ------------------------------------------------------------------
ICONS = {
    # 12x12 symbols drawn by hand, set inside the pickup's ring.
    0: [".....w......",
        "..w..c..w...",
        "...c.c.c....",
        "....ccc.....",
        ".wccwcwccw..",
        "....ccc.....",
        "...c.c.c....",
        "..w..c..w...",
        ".....w......",
        "............",
        "............",
        "............"],
    1: ["..yyyyyyy...",
        ".yywwwwwyy..",
        ".yw.k.k.wy..",
        ".ywk.k.kwy..",
        ".yw.....wy..",
        ".yw.kkk.wy..",
        ".yw.kkk.wy..",
        "..yw...wy...",
        "...yw.wy....",
        "....yyy.....",
        "............",
        "............"],
    2: ["..rrr.rrr...",
        "..rwr.rwr...",
        "..rrr.rrr...",
        "..rrr.rrr...",
        "..rrr.rrr...",
        "..rrrrrrr...",
        "..wrrrrrr...",
        "...rrrrr....",
        "............",
        "..e.....e...",
        "..e.....e...",
        "............"],
    3: ["mmmm........",
        "mwwm........",
        "mkmm........",
        "mmmm.mmmm...",
        ".....mwwm...",
        ".....mkmm...",
        ".....mmmm...",
        "..........mm",
        "........mmmm",
        "........mwwm",
        "........mkmm",
        "........mmmm"],
}


def powerup(kind, frame):
    p = Pic(20, 22)
    cy = 9 + frame
    ring = ['b', 'y', 't', 'm'][kind]
    p.ellipse(10, cy, 9, 9, 'k')
    p.ellipse(10, cy, 9, 9, ring, inner=0.82)
    icon = ICONS[kind]
    for y, row in enumerate(icon):
        for x, c in enumerate(row):
            if c != '.':
                p.set(4 + x + (1 if kind == 3 else 0), cy - 5 + y, c)
    if frame == 1:
        p.set(5, cy - 5, 'W')
        p.set(6, cy - 6, 'w')
    return p.outline()


# Full-screen effects: 80x45, drawn eight times larger over the whole screen: a see-through frame
# in the kind's colour that closes in, a bright inner edge and the kind's motif in its corners.
SCREEN_INK = {0: ('1', '2', 'w'), 1: ('3', '4', 'w'), 2: ('5', '6', 'w'), 3: ('7', '8', 'w')}


def screen(kind, frame):
    p = Pic(80, 45)
    a, b, hi = SCREEN_INK[kind]
    depth = [1, 2, 4, 3][frame]
    for y in range(45):
        for x in range(80):
            d = min(x, y, 79 - x, 44 - y)
            if d < depth - 1:
                p.set(x, y, b)
            elif d == depth - 1:
                p.set(x, y, a)
            elif d == depth and frame >= 2:
                p.set(x, y, '9' if (x + y) % 2 == 0 else '.')
    for cx, cy in ((depth + 3, depth + 3), (76 - depth, depth + 3), (depth + 3, 41 - depth),
                   (76 - depth, 41 - depth)):
        if frame == 0:
            continue
        if kind == 0:
            for i in range(3):
                ang = i * math.pi / 3
                p.line(cx - math.cos(ang) * 2, cy - math.sin(ang) * 2, cx + math.cos(ang) * 2,
                       cy + math.sin(ang) * 2, hi)
        elif kind == 1:
            p.ellipse(cx, cy, 2.5, 2.5, hi, inner=0.55)
        elif kind == 2:
            p.rect(cx - 2, cy - 2, cx + 2, cy + 1, hi)
            p.rect(cx - 1, cy - 1, cx + 1, cy + 1, '.')
        else:
            for i in (-2, 0, 2):
                p.set(cx + i, cy, hi)
    return p


# ---- props in front of the course and the last-run sign -------------------------------------
def hydrant():
    p = Pic(14, 20)
    p.rect(3, 6, 10, 18, 'r')
    p.rect(3, 6, 4, 18, 'f')
    p.ellipse(7, 5, 4, 3, 'r')
    p.rect(1, 9, 12, 11, 'r')
    p.rect(6, 1, 8, 2, 'e')
    p.rect(2, 19, 11, 19, 'l')
    p.set(9, 8, 'w')
    return p.outline()


def bush():
    p = Pic(34, 18)
    for cx, cy, r in ((8, 11, 7), (17, 8, 8), (26, 11, 7), (13, 13, 6), (22, 13, 6)):
        p.ellipse(cx, cy, r, r * 0.85, 'L')
    for x, y in ((10, 6), (18, 4), (25, 8), (14, 10), (21, 11)):
        p.set(x, y, 'w' if (x + y) % 3 else 't')
    for x in range(2, 32):
        if p.get(x, 16) == 'L':
            p.set(x, 16, 'k')
    return p.outline()


def cone():
    p = Pic(14, 18)
    for y in range(2, 16):
        half = 1 + (y - 2) * 4 // 13
        p.rect(7 - half, y, 6 + half, y, 's' if (y // 4) % 2 == 0 else 'w')
    p.rect(1, 16, 12, 17, 'l')
    return p.outline()


def last_run_sign():
    p = Pic(30, 40)
    p.rect(14, 14, 15, 39, 'e')
    p.rect(16, 14, 16, 39, 'l')
    p.rect(1, 1, 28, 15, 'c')
    p.rect(2, 2, 27, 14, 'k')
    text(p, 15 - text_width('LAST') // 2, 3, 'LAST', 'y')
    text(p, 15 - text_width('RUN') // 2, 9, 'RUN', 'y')
    return p.outline()


# ---- the three polaroid cards ----------------------------------------------------------------
CARD_BACK = {'joy': 'c', 'darryl': 'm', 'ben': 'y'}


def card(name):
    p = Pic(96, 112)
    p.rect(0, 0, 95, 111, 'w')
    p.rect(0, 0, 95, 0, 'e')
    p.rect(6, 6, 89, 85, 'd')
    back = CARD_BACK[name]
    for y in range(6, 86):
        for x in range(6, 90):
            if (x - 48) ** 2 / 1600 + (y - 90) ** 2 / 2400 <= 1:
                p.set(x, y, 'v')
            if y > 74:
                p.set(x, y, 'g')
    for i in range(7):
        p.set(12 + i * 12, 12 + (i * 5) % 14, back)
    hero = friend(name, 'run', 1).doubled()
    p.blit(hero, 48 - hero.w // 2 + 2, 86 - hero.h)
    label = name.upper()
    text(p, 48 - text_width(label, 2) // 2, 92, label, 'k', 2)
    p.rect(0, 0, 0, 111, 'G')
    p.rect(95, 0, 95, 111, 'G')
    p.rect(0, 111, 95, 111, 'G')
    return p


# ---- writing --------------------------------------------------------------------------------
def write_sheet(path, comment, sprites, ppu=24):
    used = set()
    for _, pic, _ in sprites:
        for row in pic.rows():
            used.update(row)
    lines = [f'# {line}' for line in comment.split('\n')]
    lines.append(f'sheet {os.path.basename(path)}')
    lines.append(f'ppu {ppu}')
    lines.append('palette')
    for ch, colour in PALETTE:
        if ch in used:
            lines.append(f'{ch} {colour}')
    for name, pic, pivot in sprites:
        lines.append('')
        lines.append(f'sprite {name} pivot {pivot[0]:g} {pivot[1]:g}')
        lines.extend(pic.rows())
    full = os.path.join(ROOT, path + '.pxm')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    feet = (0.5, 0)
    dog_sprites = []
    for i in range(4):
        dog_sprites.append((f'dog_run_{i}', dog('run', i).doubled(), feet))
    for pose in ('jump', 'fall', 'wires'):
        dog_sprites.append((f'dog_{pose}_0', dog(pose).doubled(), feet))
    dog_sprites.append(('hoverboard', hoverboard().doubled(), feet))
    dog_sprites.append(('dog_sparks', sparks(8, 3, 1).doubled(), (0.5, 1)))
    for i in range(2):
        dog_sprites.append((f'dog_shield_{i}', shield_glow(i).doubled(), (0.5, 0.12)))
    write_sheet('Companions/dog',
                'The dog, facing right, feet on the pivot, drawn at twice its pixels (the run\n'
                'shows it at half scale): running, rising, falling, on wires; its magnet\n'
                'hoverboard, wire sparks and the shield\'s glow.', dog_sprites)

    fs = []
    for name in FRIENDS:
        for i in range(4):
            fs.append((f'{name}_run_{i}', friend(name, 'run', i), feet))
        for pose in ('jump', 'fall', 'wires'):
            fs.append((f'{name}_{pose}_0', friend(name, pose), feet))
    for i in range(4):
        fs.append((f'ben_roll_{i}', ben_roll(i), feet))
    fs.append(('friend_sparks', sparks(6, 3, 2), (0.5, 1)))
    fs.append(('friend_laser', friend_laser(), (0.5, 0.5)))
    for i in range(2):
        fs.append((f'wave_{i}', wave(i), (0.7, 0.5)))
    for i in range(3):
        fs.append((f'power_back_{i}', power_back(i), (0.5, 0.5)))
    for i in range(2):
        fs.append((f'power_rays_{i}', power_rays(i), (0.5, 0.5)))
    for i in range(3):
        fs.append((f'power_sparkle_{i}', power_sparkle(i), (0.5, 0.5)))
    write_sheet('Companions/friends',
                'The three friends, facing right, feet on the pivot: Joy (shockwave), Darryl\n'
                '(shooter), Ben (rolling) and his rolling ball; wire sparks, the shooter\'s\n'
                'laser, the wave (its view stretches it tall) and the three layers of a\n'
                'power\'s burst, drawn in white so the power\'s colours tint them.', fs)

    cs = [(f'cage_{name}', cage(name), feet) for name in FRIENDS]
    cs.append(('help_sign', help_sign(), (0.5, 0)))
    write_sheet('Companions/cages',
                'The friends\' cages, standing on the pivot, and the help sign over them\n'
                '(drawn at twice its pixels: it pulses between half and three quarters).', cs)

    ps = []
    for k in range(4):
        for i in range(2):
            ps.append((f'powerup_{k}_{i}', powerup(k, i), feet))
    write_sheet('Companions/powerups',
                'Powerup pickups, resting on the pivot, two frames each: 0 freeze enemies,\n'
                '1 dog shield, 2 money magnet, 3 triple bullets.', ps)

    ss = [('screen_clear', Pic(1, 1), (0.5, 0.5))]
    for k in range(4):
        for i in range(4):
            ss.append((f'screen_{k}_{i}', screen(k, i), (0.5, 0.5)))
    write_sheet('Effects/powerup_screen',
                'The full-screen powerup effects, 80x45 and stretched over the screen: a\n'
                'frame closing in with the kind\'s motif in its corners, four frames per kind.',
                ss)

    props = [('prop_hydrant', hydrant(), feet), ('prop_bush', bush(), feet),
             ('prop_cone', cone(), feet), ('last_run_sign', last_run_sign(), feet)]
    write_sheet('World/props',
                'Foreground props that pass in front of the course, and the sign that marks\n'
                'the distance of the last run.', props)

    cards = [(f'card_{name}', card(name), (0.5, 0.5)) for name in FRIENDS]
    write_sheet('UI/cards', 'The polaroid cards that introduce a freed friend.', cards)


if __name__ == '__main__':
    main()
