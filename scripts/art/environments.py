#!/usr/bin/env python3
"""Writes the run's changing looks: the skies of the four environments, the lava look and the
"halloween" event, the three background rows (two copies each leapfrog across the view) with
their event versions, the rain and wind particles, and the event's enemy skins with their
animation controllers.

The rows are 720 px (30 units) wide so that two copies always cover the 640 px view. The far
and near skylines are the background sheet's, laid three times side by side; run this script
again after changing them: python3 scripts/art/environments.py
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art')

import pixmap
from pixmap import PALETTE as LOOK

# The event's greens are darker steps of mint and leaf.
PALETTE = LOOK + [
    ('T', '#2f9e7c'),  # mint, shadow step
    ('G', '#1c5e4c'),  # mint, two steps darker
    ('Q', '#0f3a30'),  # mint, darkest step
    ('L', '#55a630'),  # leaf
    ('M', '#2c5a1a'),  # leaf, shadow step
    ('R', '#6b1320'),  # red, shadow step
    ('C', '#9ff7fa'),  # cyan, light step: rain
    ('U', '#fff4d6a0'),  # cream, see-through: wind streaks
]
ROW_WIDTH = 720

# Bands from the top of a sky (8 px wide, 180 rows, stretched across the view): (colour, rows).
# The view shows rows 21 to 86 above the skylines and rows 120 to 135 as the haze between the
# near skyline and the street, so each look puts its colours there.
SKIES = {
    'sky_default': [('o', 30), ('k', 20), ('d', 22), ('v', 20), ('g', 88)],
    'sky_sunset': [('o', 22), ('k', 14), ('v', 14), ('g', 14), ('m', 14), ('p', 14), ('s', 88)],
    'sky_rain': [('o', 22), ('k', 16), ('a', 24), ('l', 118)],
    'sky_wind': [('o', 22), ('k', 14), ('d', 22), ('l', 12), ('b', 10), ('l', 10), ('d', 90)],
    'sky_lava': [('o', 22), ('k', 10), ('R', 16), ('r', 18), ('f', 22), ('r', 92)],
    'sky_halloween': [('o', 24), ('k', 16), ('Q', 18), ('G', 22), ('T', 100)],
}


def sky(bands):
    p = pixmap.Pic(8, sum(n for _, n in bands))
    y = 0
    for c, n in bands:
        p.rect(0, y, 7, y + n - 1, c)
        y += n
    return p


def read_sprites(path):
    """The sprites of a plain sheet as lists of rows, and its palette by character."""
    sprites, palette, cur = {}, {}, None
    with open(os.path.join(ROOT, path + '.pxm')) as f:
        for line in f.read().split('\n'):
            if line.startswith('sprite '):
                cur = line.split()[1]
                sprites[cur] = []
            elif cur and line and not line.startswith('#'):
                sprites[cur].append(line)
            elif not line:
                cur = None
            elif len(line) > 2 and line[1] == ' ' and line[2] == '#':
                palette[line[0]] = line[2:]
    return sprites, palette


def tiled(rows, times):
    p = pixmap.Pic(len(rows[0]) * times, len(rows))
    p.px = [list(r * times) for r in rows]
    return p


def hills(h, seed, body, ridge, peaks):
    """A range of hills across the row that meets itself at the ends."""
    rnd = random.Random(seed)
    p = pixmap.Pic(ROW_WIDTH, h)
    tops = [rnd.randint(h // 4, h - 12) for _ in range(peaks)]
    for x in range(ROW_WIDTH):
        # Between two peaks a cosine ease; the last peak leads back to the first.
        seg = ROW_WIDTH / peaks
        i = int(x // seg)
        t = (x - i * seg) / seg
        a, b = tops[i], tops[(i + 1) % peaks]
        top = int(a + (b - a) * (1 - math.cos(t * math.pi)) / 2)
        p.rect(x, top, x, h - 1, body)
        p.set(x, top, ridge)
    return p


def hills_row():
    p = hills(60, 3, 'd', 'v', 9)
    # A neon grid on the plain in front of the hills.
    for y in range(48, 60, 4):
        p.rect(0, y, ROW_WIDTH - 1, y, 'g')
    for x in range(0, ROW_WIDTH, 24):
        p.rect(x, 48, x, 59, 'g')
    return p


def haunted_hills_row():
    p = hills(60, 5, 'k', 'Q', 7)
    # A moon over the hills and a crooked house on one of them.
    p.ellipse(100, 14, 10, 10, 'w')
    p.ellipse(104, 12, 7, 8, '.', 0)
    for hx in (420,):
        p.poly([(hx, 58), (hx, 30), (hx + 14, 18), (hx + 30, 30), (hx + 30, 58)], 'o')
        p.poly([(hx + 20, 24), (hx + 20, 12), (hx + 25, 12), (hx + 25, 27)], 'o')
        for wx, wy in ((hx + 5, 34), (hx + 19, 34), (hx + 12, 44)):
            p.rect(wx, wy, wx + 4, wy + 4, 't')
    return p


def graveyard_row():
    rnd = random.Random(11)
    p = pixmap.Pic(ROW_WIDTH, 70)
    p.rect(0, 58, ROW_WIDTH - 1, 69, 'Q')
    for x in range(0, ROW_WIDTH, 6):  # the iron fence
        p.rect(x, 44, x, 60, 'o')
        p.set(x, 43, 'G')
    p.rect(0, 47, ROW_WIDTH - 1, 47, 'o')
    p.rect(0, 56, ROW_WIDTH - 1, 56, 'o')
    x = 8
    while x < ROW_WIDTH - 30:
        w, h = rnd.randint(10, 16), rnd.randint(14, 24)
        kind = rnd.randint(0, 2)
        base = 66
        if kind == 0:  # a rounded stone
            p.rect(x, base - h + w // 2, x + w, base, 'l')
            p.ellipse(x + w / 2, base - h + w / 2, w / 2, w / 2, 'l')
            p.rect(x + 3, base - h + w // 2 + 2, x + w - 3, base - h + w // 2 + 2, 'a')
        elif kind == 1:  # a cross
            p.rect(x + w // 2 - 1, base - h, x + w // 2 + 1, base, 'e')
            p.rect(x + 1, base - h + 4, x + w - 1, base - h + 6, 'e')
        else:  # a slab
            p.rect(x, base - h + 6, x + w, base, 'a')
            p.rect(x, base - h + 6, x + w, base - h + 6, 'l')
        x += w + rnd.randint(12, 34)
    return p.outline()


def pumpkin(p, cx, base, r):
    p.ellipse(cx, base - r, r * 1.3, r, 's')
    p.ellipse(cx - r * 0.4, base - r, r * 0.4, r * 0.95, 'f', 0.7)
    p.rect(cx - 1, base - 2 * r - 3, cx + 1, base - 2 * r, 'M')
    p.set(cx - r * 0.5, base - r - 2, 'y')
    p.set(cx + r * 0.5, base - r - 2, 'y')
    p.rect(cx - r * 0.5, base - r * 0.5, cx + r * 0.5, base - r * 0.5, 'y')


def tree(p, x, base, h, rnd):
    p.rect(x - 2, base - h, x + 2, base, 'k')
    for _ in range(5):
        y = base - h + rnd.randint(0, h // 2)
        d = rnd.choice((-1, 1))
        n = rnd.randint(8, 18)
        p.line(x, y, x + d * n, y - n * 0.6, 'k')
        p.line(x + d * n, y - n * 0.6, x + d * (n + 4), y - n * 0.6 - 5, 'k')


def dead_trees_row():
    rnd = random.Random(17)
    p = pixmap.Pic(ROW_WIDTH, 96)
    p.rect(0, 86, ROW_WIDTH - 1, 95, 'M')
    p.rect(0, 86, ROW_WIDTH - 1, 86, 'L')
    for x in range(40, ROW_WIDTH - 20, 150):
        tree(p, x + rnd.randint(-10, 10), 88, rnd.randint(50, 70), rnd)
    for x in range(95, ROW_WIDTH - 20, 120):
        pumpkin(p, x + rnd.randint(-12, 12), 90, rnd.randint(5, 8))
    return p.outline()


def rain_drop():
    p = pixmap.Pic(1, 5)
    p.rect(0, 0, 0, 4, 'C')
    p.set(0, 4, 'c')
    return p


def wind_streak():
    p = pixmap.Pic(10, 1)
    p.rect(0, 0, 9, 0, 'U')
    return p


def leaf():
    p = pixmap.Pic(3, 2)
    p.rect(0, 0, 2, 1, 'L')
    p.set(2, 0, 'M')
    return p


def write_sheet(path, comment, sprites, ppu=24):
    used = set()
    for _, pic, _ in sprites:
        for row in pic.rows():
            used.update(row)
    lines = [f'# {line}' for line in comment.split('\n')]
    lines.append('# Written by scripts/art/environments.py.')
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
    with open(os.path.join(ROOT, path + '.pxm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


# ---- the event's enemies ----------------------------------------------------------------------
# Pumpkin orange and lava bodies, ink for the dark parts, a mint glow where they were pink.
EVENT_COLOURS = {'k': '#0b0a1f', 'd': '#1a1640', 'v': '#ff9e3d', 'g': '#ff5d1f',
                 'm': '#5ef2c2', 'p': '#fff4d6', 'c': '#5ef2c2', 'b': '#2f9e7c'}

# The enemies' controllers as the run builds them: (controller, sheet, bools, states), each
# state (name, frame prefix, frames, conditions).
ENEMIES = [
    (skin, 'runner', ['MovingRight'],
     [('WalkLeft', 'runner_left', 4, [('MovingRight', 'ifNot')]),
      ('WalkRight', 'runner_right', 4, [('MovingRight', 'if')])])
    for skin in ('runner', 'runner_1', 'runner_2')
] + [
    ('jumper', 'jumper', ['Grounded'],
     [('Air', 'jumper_air', 1, [('Grounded', 'ifNot')]),
      ('Stand', 'jumper_stand', 2, [('Grounded', 'if')])]),
    ('shooter', 'shooter', [], [('Idle', 'shooter_idle', 2, [])]),
    ('lowrun', 'lowrun', ['Flashing'],
     [('Ride', 'lowrun_ride', 3, [('Flashing', 'ifNot')]),
      ('Flash', 'lowrun_flash', 1, [('Flashing', 'if')])]),
    ('flying', 'flying', [], [('Hover', 'flying', 3, [])]),
    ('flying_mid', 'flying_mid', [], [('Hover', 'flying_mid', 3, [])]),
    ('flying_big', 'flying_big', ['Flashing', 'Aiming'],
     [('Idle', 'flying_big_idle', 2, [('Flashing', 'ifNot'), ('Aiming', 'ifNot')]),
      ('Aim', 'flying_big_aim', 2, [('Flashing', 'ifNot'), ('Aiming', 'if')]),
      ('Flash', 'flying_big_flash', 1, [('Flashing', 'if')])]),
]


def enemy_skin(sheet):
    _, palette = read_sprites('Enemies/' + sheet)
    lines = [f'# The {sheet} in the "halloween" event\'s colours.',
             '# Written by scripts/art/environments.py.',
             f'base Art/Enemies/{sheet}', 'palette']
    lines += [f'{c} {v}' for c, v in EVENT_COLOURS.items() if c in palette]
    with open(os.path.join(ROOT, 'Enemies', sheet + '_halloween.pxm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def controller(name, sheet, bools, states):
    path = f'Art/Enemies/{sheet}_halloween'
    out = {
        'parameters': [{'name': b, 'type': 'bool'} for b in bools],
        'defaultState': states[0][0],
        'states': [{'name': s, 'sheet': path,
                    'frames': [f'{prefix}_{i}' for i in range(n)], 'frameRate': 10, 'loop': True}
                   for s, prefix, n, _ in states],
        'transitions': [{'from': 'any', 'to': s,
                         'conditions': [{'parameter': p, 'mode': m} for p, m in when]}
                        for s, _, _, when in states if when],
    }
    os.makedirs(os.path.join(ROOT, 'Animations'), exist_ok=True)
    with open(os.path.join(ROOT, 'Animations', name + '_halloween.anim'), 'w') as f:
        f.write(json.dumps(out, indent=2) + '\n')


def main():
    back, _ = read_sprites('World/background')
    mid = (0.5, 0.5)
    feet = (0.5, 0)
    sprites = [(name, sky(bands), mid) for name, bands in SKIES.items()]
    sprites += [
        ('bg_hills', hills_row(), feet),
        ('bg_far', tiled(back['skyline_far'], 3), feet),
        ('bg_near', tiled(back['skyline_near'], 3), feet),
        ('halloween_hills', haunted_hills_row(), feet),
        ('halloween_far', graveyard_row(), feet),
        ('halloween_near', dead_trees_row(), feet),
        ('rain_drop', rain_drop(), mid),
        ('wind_streak', wind_streak(), mid),
        ('wind_leaf', leaf(), mid),
    ]
    write_sheet('World/environments',
                'The run\'s looks: skies per environment, the lava and event skies, the three\n'
                'background rows (720 px, two copies each) and their event versions, rain and wind.',
                sprites)
    for name, sheet, bools, states in ENEMIES:
        if name == sheet:
            enemy_skin(sheet)
        controller(name, sheet, bools, states)


if __name__ == '__main__':
    main()
