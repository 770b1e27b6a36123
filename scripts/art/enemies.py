#!/usr/bin/env python3
"""Writes the enemies' pixel maps (assets/art/Enemies/*.pxm) from the drawings below.

The sheets are text like every other sheet; this script is how they were drawn, so a change to a
figure is made here and the sheets written again: python3 scripts/art/enemies.py
Colours are the palette of the look guide; every figure gets a one-pixel dark outline.
"""
import math
import os

from pixmap import PALETTE as LOOK, Pic

PALETTE = LOOK + [
    ('I', '#3a86ff88'),  # ice: sky, see-through
    ('J', '#fff4d6aa'),  # ice glint
    ('M', '#e93d8266'),  # beam glow
]


# ---- runner (Zeded): a lanky punk droid with a magenta crest, walking right ----------------
def runner(frame):
    p = Pic(20, 22)
    stride = [2, 0, -2, 0][frame]
    bob = [0, 1, 0, 1][frame]
    # legs: back one darker
    for off, col in ((-stride, 'd'), (stride, 'k')):
        x = 9 + off
        p.rect(x, 16 + bob, x + 1, 19, col)
        p.rect(x, 20, x + 2, 20, 'e')
    # body
    p.rect(7, 9 + bob, 12, 15 + bob, 'v')
    p.rect(7, 9 + bob, 7, 15 + bob, 'd')
    p.rect(12, 9 + bob, 12, 15 + bob, 'g')
    p.rect(7, 11 + bob, 12, 11 + bob, 'm')
    p.rect(8, 15 + bob, 11, 15 + bob, 'k')
    # arms swing against the legs
    p.line(10, 10 + bob, 10 - stride, 14 + bob, 'g')
    p.set(10 - stride, 15 + bob, 'e')
    # head with a red visor and the crest
    p.ellipse(10, 5.5 + bob, 3.5, 3.2, 'l')
    p.rect(10, 5 + bob, 13, 6 + bob, 'r')
    p.set(13, 5 + bob, 'f')
    p.rect(8, 3 + bob, 9, 3 + bob, 'e')
    for x, top in ((7, 1), (9, 0), (11, 1)):
        p.rect(x, top + bob, x + 1, 2 + bob, 'm')
    p.set(9, 0 + bob, 'p')
    return p.outline()


# ---- jumper (Hammer): a stocky droid with hammer fists and a hazard-striped chest ----------
def jumper(state, frame):
    p = Pic(22, 24)
    air = state == 'air'
    lift = -2 if air else 0
    # legs
    if air:
        p.rect(7, 17, 9, 19, 'l')
        p.rect(12, 17, 14, 19, 'l')
    else:
        p.rect(7, 18, 9, 21, 'l')
        p.rect(12, 18, 14, 21, 'l')
        p.rect(6, 22, 9, 22, 'a')
        p.rect(12, 22, 15, 22, 'a')
    # body
    p.rect(5, 8 + lift, 16, 17 + lift, 'e')
    p.rect(5, 8 + lift, 5, 17 + lift, 'l')
    p.rect(16, 8 + lift, 16, 17 + lift, 'w')
    for i in range(6, 16):
        p.set(i, 13 + lift, 'y' if (i // 2) % 2 else 'k')
        p.set(i, 14 + lift, 'k' if (i // 2) % 2 else 'y')
    # head and eye
    p.rect(7, 3 + lift, 14, 7 + lift, 'l')
    p.rect(8, 2 + lift, 13, 2 + lift, 'e')
    eye = 'f' if frame == 1 else 'r'
    p.rect(9, 4 + lift, 12, 5 + lift, eye)
    p.set(12, 4 + lift, 'y')
    # hammer fists: down at the sides, raised in the air
    for x0 in (1, 17):
        if air:
            p.rect(x0, 3 + lift, x0 + 3, 6 + lift, 'k')
            p.rect(x0 + 1, 7 + lift, x0 + 2, 9 + lift, 'l')
        else:
            p.rect(x0 + 1, 9, x0 + 2, 13, 'l')
            p.rect(x0, 14, x0 + 3, 17, 'k')
            p.rect(x0, 14, x0 + 3, 14, 'a')
    return p.outline()


# ---- shooter (Hack): a hooded hacker aiming a blaster to the left ---------------------------
def shooter(frame):
    p = Pic(20, 26)
    # legs
    p.rect(8, 20, 9, 23, 'k')
    p.rect(11, 20, 12, 23, 'k')
    p.rect(7, 24, 9, 24, 'a')
    p.rect(11, 24, 13, 24, 'a')
    # a slate cloak with a magenta hem, light from the right
    p.poly([(6, 9), (14, 9), (16, 21), (4, 21)], 'l')
    p.line(14, 10, 16, 20, 'e')
    p.line(6, 10, 5, 20, 'a')
    p.rect(5, 20, 15, 20, 'm')
    p.rect(9, 12, 10, 19, 'a')
    # hood with a shadowed face and red eyes
    p.ellipse(10, 6, 4.5, 4.5, 'l')
    p.ellipse(9, 6.5, 2.8, 2.5, 'k')
    p.set(8, 6, 'r')
    p.set(10, 6, 'r')
    p.set(12, 3, 'e')
    p.set(13, 4, 'e')
    # arm and blaster pointing left
    p.rect(4, 12, 9, 13, 'l')
    p.rect(1, 11, 5, 13, 'e')
    p.rect(1, 11, 5, 11, 'w')
    p.set(5, 14, 'a')
    p.set(1, 12, 'm' if frame == 1 else 'g')
    p.set(2, 12, 'p' if frame == 1 else 'm')
    return p.outline()


# ---- low runner (Mike on his bike), riding left ---------------------------------------------
def wheel(p, cx, cy, frame):
    p.ellipse(cx, cy, 4.5, 4.5, 'a')
    p.ellipse(cx, cy, 2.6, 2.6, 'l')
    a = frame * math.pi / 3
    for k in range(3):
        t = a + k * 2 * math.pi / 3
        p.set(cx + math.cos(t) * 2, cy + math.sin(t) * 2, 'e')
    p.set(cx, cy, 'w')


def lowrun(frame):
    p = Pic(34, 24)
    wheel(p, 7, 18, frame)
    wheel(p, 26, 18, frame)
    # frame and fairing
    p.poly([(3, 12), (12, 10), (25, 11), (30, 14), (24, 16), (10, 16)], 'r')
    p.poly([(2, 11), (9, 8), (11, 10), (4, 13)], 'm')
    p.line(4, 11, 9, 9, 'p')
    p.rect(12, 14, 22, 15, 'k')
    p.set(2, 12, 'y')
    # exhaust flame behind
    flame = [('s', 'y'), ('f', 's'), ('s', 'f')][frame]
    p.rect(30, 15, 31 + frame % 2, 15, flame[0])
    p.set(32, 15, flame[1])
    # rider: leaning over the bars
    p.poly([(14, 4), (21, 5), (24, 11), (16, 11)], 'v')
    p.line(21, 5, 24, 10, 'g')
    p.line(14, 6, 8, 9, 'v')
    p.ellipse(13, 3.5, 3.4, 3, 'm')
    p.rect(10, 3, 12, 4, 'c')
    p.set(15, 2, 'p')
    p.rect(18, 11, 20, 13, 'k')
    return p.outline()


# ---- flying enemy (Cyberghost) --------------------------------------------------------------
def flying(frame):
    p = Pic(22, 20)
    p.ellipse(11, 8, 7.5, 7, 'm')
    p.rect(4, 8, 18, 14, 'm')
    for x in range(4, 19):
        wave = 15 + ((x + frame * 2) // 2) % 3
        p.rect(x, 14, x, wave, 'm')
    p.ellipse(9, 5, 3, 2.5, 'p')
    p.rect(4, 12, 18, 12, 'g')
    p.rect(15, 4, 17, 11, 'g')
    # eyes
    p.rect(6, 8, 8, 9, 'w')
    p.rect(12, 8, 14, 9, 'w')
    p.set(6, 9, 'k')
    p.set(12, 9, 'k')
    p.set(11, 0, 'c' if frame != 1 else 'w')
    p.set(11, 1, 'e')
    return p.outline()


# ---- mid flyer (Evil Zudiz): a dark head on a hover pod, facing left -------------------------
def flying_mid(frame):
    p = Pic(24, 20)
    # thruster flames
    flame = ['s', 'f', 'y'][frame]
    p.rect(9, 15, 14, 16 + frame % 2, flame)
    p.rect(10, 17, 13, 17, 'f' if frame != 2 else 's')
    # pod
    p.ellipse(12, 13, 10, 2.8, 'l')
    p.rect(3, 12, 21, 12, 'e')
    for x in range(5, 20, 3):
        p.set(x, 14, 'r' if (x + frame) % 2 else 'm')
    # head
    p.ellipse(11, 7, 5.5, 5, 'a')
    p.rect(6, 3, 15, 4, 'k')
    p.rect(5, 6, 10, 7, 'r')
    p.set(5, 6, 'f')
    p.rect(13, 3, 14, 5, 'd')
    p.set(9, 10, 'm')
    p.set(10, 10, 'm')
    return p.outline()


# ---- big flyer (Prism): a faceted crystal with a core that aims ------------------------------
def prism(state, frame):
    p = Pic(60, 72)
    top, right, bottom, left, mid = (30, 1), (58, 38), (30, 70), (1, 38), (30, 38)
    p.poly([top, mid, left], 'v')
    p.poly([top, right, mid], 'g')
    p.poly([left, mid, bottom], 'd')
    p.poly([mid, right, bottom], 'v')
    p.line(30, 2, 30, 69, 'p')
    p.line(2, 38, 57, 38, 'm')
    p.line(30, 2, 3, 37, 'm')
    p.line(30, 2, 56, 37, 'p')
    p.line(18, 20, 22, 30, 'p')
    p.line(44, 48, 40, 58, 'g')
    # the core: calm, charging, or white with the hit flash
    if state == 'aim':
        ring, core = ('s', 'y') if frame == 0 else ('f', 'w')
        p.ellipse(30, 38, 9 + frame, 9 + frame, 'r')
    else:
        ring, core = ('b', 'c') if frame == 0 else ('c', 'w')
    p.ellipse(30, 38, 7, 7, ring)
    p.ellipse(30, 38, 4, 4, core)
    p.ellipse(30, 38, 1.6, 1.6, 'k')
    pic = p.outline()
    return pic.flashed() if state == 'flash' else pic


# ---- effects --------------------------------------------------------------------------------
def ice(w, h):
    p = Pic(w, h)
    p.rect(1, 1, w - 2, h - 2, 'I')
    for x in range(2, w - 2, 5):
        p.set(x, 2, 'J')
        p.set(x + 1, 3, 'J')
    p.line(w - 4, 3, w - 7, h - 4, 'J')
    return p


def arrow(up):
    p = Pic(9, 9)
    p.poly([(4.5, 0.5), (8.5, 5), (0.5, 5)], 'y')
    p.rect(3, 5, 5, 7, 'y')
    p.set(4, 2, 'w')
    p.outline()
    return p if up else Pic.flipped(p)


def flipped(p):
    q = Pic(p.w, p.h)
    q.px = p.px[::-1]
    return q


Pic.flipped = staticmethod(flipped)


def warning(frame):
    p = Pic(20, 19)
    p.poly([(10, 0.5), (19.5, 18), (0.5, 18)], 'r' if frame == 0 else 'f')
    p.poly([(10, 4), (16, 16), (4, 16)], 'y')
    p.rect(9, 7, 10, 12, 'o')
    p.rect(9, 14, 10, 15, 'o')
    return p.outline()


def bolt(w, h, body, core, tip):
    p = Pic(w, h)
    p.ellipse(w / 2, h / 2 - 0.5, w / 2 - 1, h / 2 - 1, body)
    p.rect(2, h // 2 - 1, w - 4, h // 2 - 1, core)
    p.set(1, h // 2 - 1, tip)
    p.set(2, h // 2 - 1, tip)
    return p.outline()


def orb():
    p = Pic(10, 10)
    p.ellipse(4.5, 4.5, 4, 4, 'g')
    p.ellipse(4.5, 4.5, 2.6, 2.6, 'p')
    p.ellipse(4, 4, 1.2, 1.2, 'W')
    return p.outline()


def beam(frame):
    p = Pic(24, 11)
    rows = ['M', 'm', 'm', 'p', 'p', 'W', 'p', 'p', 'm', 'm', 'M']
    for y, c in enumerate(rows):
        p.rect(0, y, 23, y, c)
    for x in range(frame, 24, 4):
        p.set(x, 3, 'w')
        p.set(x + 2, 7, 'w')
    return p


# ---- writing --------------------------------------------------------------------------------
def sheet(name, comment, sprites, palette_override=None):
    used = set()
    for _, _, pic in sprites:
        for row in pic.rows():
            used.update(row)
    lines = ['# ' + line for line in comment.strip().split('\n')]
    lines += ['# Written by scripts/art/enemies.py.', f'sheet {name}', 'ppu 24', 'palette']
    for ch, colour in PALETTE:
        if ch in used or ch == '.':
            lines.append(f'{ch} {colour}')
    lines.append('')
    for sprite, pivot, pic in sprites:
        lines.append(f'sprite {sprite} pivot {pivot}')
        lines += pic.rows()
        lines.append('')
    return '\n'.join(lines)


def skin(base, comment, table):
    lines = ['# ' + line for line in comment.strip().split('\n')]
    lines += ['# Written by scripts/art/enemies.py.', f'base Art/Enemies/{base}', 'palette']
    colours = dict(PALETTE)
    for old, new in table.items():
        lines.append(f'{old} {colours[new]}')
    return '\n'.join(lines) + '\n'


def main():
    out = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'art', 'Enemies')
    os.makedirs(out, exist_ok=True)
    files = {}
    right = [runner(i) for i in range(4)]
    files['runner'] = sheet('runner', 'The runner, walking right (runner_right_*) and left '
                            '(runner_left_*), feet on the pivot.',
                            [(f'runner_right_{i}', '0.5 0', right[i]) for i in range(4)] +
                            [(f'runner_left_{i}', '0.5 0', right[i].mirrored()) for i in range(4)])
    # Two more runners in other colours, one for each of the other runner pools.
    files['runner_1'] = skin('runner', 'The second runner: sunset jacket, gold crest.',
                             {'v': 's', 'g': 'y', 'd': 'f', 'm': 'y', 'p': 'w'})
    files['runner_2'] = skin('runner', 'The third runner: slate jacket, red crest.',
                             {'v': 'l', 'g': 'e', 'd': 'a', 'm': 'r', 'p': 'f'})
    files['jumper'] = sheet('jumper', 'The jumper, standing (jumper_stand_*) and in the air '
                            '(jumper_air_0), feet on the pivot.',
                            [('jumper_stand_0', '0.5 0', jumper('stand', 0)),
                             ('jumper_stand_1', '0.5 0', jumper('stand', 1)),
                             ('jumper_air_0', '0.5 0', jumper('air', 0))])
    files['shooter'] = sheet('shooter', 'The shooter, aiming left, feet on the pivot; the muzzle '
                             'glows on the second frame.',
                             [(f'shooter_idle_{i}', '0.5 0', shooter(i)) for i in range(2)])
    files['lowrun'] = sheet('lowrun', 'The low runner on his bike, riding left; the wheels touch '
                            'the ground 0.25 units (6 px) below the pivot. lowrun_flash_0 is the '
                            'hit flash.',
                            [(f'lowrun_ride_{i}', '0.5 0.25', lowrun(i)) for i in range(3)] +
                            [('lowrun_flash_0', '0.5 0.25', lowrun(0).flashed())])
    files['flying'] = sheet('flying', 'The flying enemy, hovering; centred on the pivot.',
                            [(f'flying_{i}', '0.5 0.5', flying(i)) for i in range(3)])
    files['flying_mid'] = sheet('flying_mid', 'The mid flyer on its hover pod, facing left; '
                                'centred on the pivot.',
                                [(f'flying_mid_{i}', '0.5 0.5', flying_mid(i)) for i in range(3)])
    files['flying_big'] = sheet('flying_big', 'The big flyer: calm (flying_big_idle_*), charging '
                                'its beam (flying_big_aim_*) and the hit flash; centred on the '
                                'pivot, the beam leaves below its core.',
                                [(f'flying_big_idle_{i}', '0.5 0.5', prism('idle', i)) for i in range(2)] +
                                [(f'flying_big_aim_{i}', '0.5 0.5', prism('aim', i)) for i in range(2)] +
                                [('flying_big_flash_0', '0.5 0.5', prism('flash', 0))])
    files['enemy_fx'] = sheet('enemy_fx', 'What the enemies show besides themselves: the ice over '
                              'a frozen enemy (small, wide for the bike, big for the big flyer), '
                              'the jumper\'s hint arrows, the low runner\'s warning sign, the '
                              'three hostile shots and one tile of the big flyer\'s beam.',
                              [('ice_small', '0.5 0.5', ice(22, 26)),
                               ('ice_wide', '0.5 0.5', ice(36, 24)),
                               ('ice_big', '0.5 0.5', ice(62, 74)),
                               ('arrow_up', '0.5 0', arrow(True)),
                               ('arrow_down', '0.5 0', arrow(False)),
                               ('warning_sign_0', '0.5 1', warning(0)),
                               ('warning_sign_1', '0.5 1', warning(1)),
                               ('shot_hack', '0.5 0.5', bolt(14, 6, 'm', 'p', 'W')),
                               ('shot_ghost', '0.5 0.5', orb()),
                               ('shot_zudiz', '0.5 0.5', bolt(14, 7, 's', 'y', 'w')),
                               ('prism_beam_0', '0 0.5', beam(0))])
    for name, text in files.items():
        with open(os.path.join(out, name + '.pxm'), 'w') as f:
            f.write(text if text.endswith('\n') else text + '\n')


if __name__ == '__main__':
    main()
