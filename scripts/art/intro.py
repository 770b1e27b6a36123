#!/usr/bin/env python3
"""Writes the start scene's logo show and the intro comic (assets/art/Intro/*.pxm): the maker's
logo in two parts that slide together, the title in two halves, the star behind it, and the comic:
three pages of panels of the hero and his dog pulled into their computer, a shock panel and a last
panel that zooms into the screen.

The hero and the dog are their run sprites (the hero read back from his sheet, the dog drawn by
companions.py), so the comic shows the figures the player runs with: python3 scripts/art/intro.py
Colours are the palette of the look guide; panels are drawn at half size and doubled.
"""
import math
import os

import companions
from companions import Pic, PALETTE, write_sheet

HERE = os.path.dirname(os.path.abspath(__file__))
SHEET = os.path.join(HERE, '..', '..', 'assets', 'art', 'PlayerSkins', 'player_spritesheet_0.pxm')

# 5x7 capitals for the wordmarks, '#' lit.
FONT = {
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'H': ['#...#', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'M': ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'S': ['.####', '#....', '#....', '.###.', '....#', '....#', '####.'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'V': ['#...#', '#...#', '#...#', '#...#', '#...#', '.#.#.', '..#..'],
    'W': ['#...#', '#...#', '#...#', '#.#.#', '#.#.#', '##.##', '#...#'],
    ' ': ['.....'] * 7,
}


def text(word, scale, bands):
    """The word in blocks of `scale` pixels, each row band coloured from top to bottom."""
    w = len(word) * 6 * scale - scale
    p = Pic(w + 2, 7 * scale + 2)
    for i, ch in enumerate(word):
        for y, row in enumerate(FONT[ch]):
            for x, bit in enumerate(row):
                if bit == '#':
                    for dy in range(scale):
                        colour = bands[min(len(bands) - 1, (y * scale + dy) * len(bands) // (7 * scale))]
                        for dx in range(scale):
                            p.set(1 + (i * 6 + x) * scale + dx, 1 + y * scale + dy, colour)
    return p.outline()


# ---- the logo show -----------------------------------------------------------------------------
def maker_emblem():
    """The maker's moth: two neon wings over a half sun, the part that slides down."""
    p = Pic(72, 40)
    for i, c in enumerate('ysmgv'):
        p.rect(14, 22 + i * 3, 57, 23 + i * 3, c)
    p.ellipse(36, 38, 22, 22, '.', inner=1.0)
    for y in range(40):
        for x in range(72):
            if ((x - 35.5) / 22) ** 2 + ((y - 38) / 22) ** 2 > 1:
                p.set(x, y, '.')
    for side in (-1, 1):
        wing = [(36, 14), (36 + side * 30, 2), (36 + side * 26, 20), (36 + side * 10, 24)]
        p.poly(wing, 'c')
        p.poly([(36, 14), (36 + side * 20, 8), (36 + side * 16, 18)], 'b')
        p.set(36 + side * 22, 10, 'w')
    p.rect(35, 8, 36, 26, 'k')
    p.line(35, 8, 31, 3, 'k')
    p.line(36, 8, 40, 3, 'k')
    return p.outline()


def maker_wordmark():
    return text('MOTHWORKS', 2, ['w', 'c', 'b'])


def title_half(word):
    return text(word, 5, ['p', 'p', 'm', 's', 'y', 'y', 'w'])


def star():
    p = Pic(41, 41)
    c = 20
    for a in range(8):
        ang = a * math.pi / 4
        length = 20 if a % 2 == 0 else 11
        tip = (c + math.cos(ang) * length, c + math.sin(ang) * length)
        side = 3 if a % 2 == 0 else 2
        left = (c + math.cos(ang + math.pi / 2) * side, c + math.sin(ang + math.pi / 2) * side)
        right = (c + math.cos(ang - math.pi / 2) * side, c + math.sin(ang - math.pi / 2) * side)
        p.poly([left, tip, right], 'y')
    p.ellipse(c, c, 5, 5, 'w')
    p.ellipse(c, c, 2.5, 2.5, 'W')
    return p


def horizon():
    """The neon floor the title stands over: a sunset band and a grid running to the horizon."""
    w, h = 320, 60
    p = Pic(w, h)
    for y in range(h):
        p.rect(0, y, w - 1, y, 'k' if y > 8 else 'd')
    for i, c in enumerate('mgvd'):
        p.rect(0, 5 + i, w - 1, 5 + i, c)
    for y in (10, 13, 17, 22, 29, 38, 50):
        p.rect(0, y, w - 1, y, 'm')
    for k in range(-16, 17):
        p.line(w / 2 + k * 4, 9, w / 2 + k * 40, h - 1, 'g')
    return p


# ---- the comic ---------------------------------------------------------------------------------
def hex_to_char():
    return {colour: ch for ch, colour in PALETTE if colour.startswith('#') and len(colour) == 7}


def hero():
    """The hero's standing sprite, read from his sheet and put in this palette."""
    lines = open(SHEET).read().split('\n')
    table, rows, i = {}, [], lines.index('palette') + 1
    while lines[i] and not lines[i].startswith('sprite'):
        ch, colour = lines[i].split()
        table[ch] = colour
        i += 1
    start = lines.index('sprite player_idle_0 pivot 0.5 0') + 1
    while lines[start]:
        rows.append(lines[start])
        start += 1
    ours = hex_to_char()
    p = Pic(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            p.set(x, y, '.' if table[ch] == 'transparent' else ours[table[ch]])
    return p


def dog():
    return companions.dog('run', 0)


def panel(w, h, sky):
    p = Pic(w, h)
    for y in range(h):
        p.rect(0, y, w - 1, y, sky[min(len(sky) - 1, y * len(sky) // h)])
    return p


def frame_border(p):
    p.rect(0, 0, p.w - 1, 0, 'o')
    p.rect(0, p.h - 1, p.w - 1, p.h - 1, 'o')
    p.rect(0, 0, 0, p.h - 1, 'o')
    p.rect(p.w - 1, 0, p.w - 1, p.h - 1, 'o')
    p.rect(1, 1, p.w - 2, 1, 'w')
    return p


def computer(p, x, y, screen='c'):
    p.rect(x, y, x + 22, y + 16, 'l')
    p.rect(x + 2, y + 2, x + 20, y + 13, screen)
    p.rect(x + 8, y + 17, x + 14, y + 19, 'e')
    p.rect(x - 2, y + 20, x + 24, y + 22, 'e')


def page1_city():
    """Night over the city: one window still lit."""
    p = panel(90, 56, 'kddv')
    for x, hgt in ((2, 30), (14, 40), (28, 24), (40, 44), (58, 32), (72, 38)):
        p.rect(x, 56 - hgt, x + 11, 55, 'a')
        for wy in range(56 - hgt + 3, 54, 5):
            for wx in range(x + 2, x + 10, 4):
                p.set(wx, wy, 'l')
    p.rect(46, 20, 49, 23, 'y')
    p.ellipse(76, 10, 5, 5, 'w')
    p.ellipse(78, 9, 4, 4, 'k')
    return frame_border(p)


def page1_desk():
    """The hero at his desk at midnight, the dog asleep at his feet."""
    p = panel(90, 56, 'dvv')
    p.rect(0, 46, 89, 55, 'k')
    computer(p, 52, 20)
    p.rect(46, 42, 84, 44, 'l')
    p.blit(hero(), 26, 8)
    p.blit(dog(), 4, 38)
    for x in range(8, 14, 2):
        p.set(x, 34 - (x % 4), 'w')
    return frame_border(p)


def page1_screen():
    """The screen up close: a swirl wakes on it."""
    p = panel(90, 56, 'a')
    p.rect(8, 4, 81, 51, 'l')
    p.rect(12, 8, 77, 47, 'k')
    for r, c in ((20, 'v'), (15, 'g'), (10, 'm'), (5, 'p'), (2, 'w')):
        p.ellipse(45, 28, r * 1.4, r, c)
    for a in range(0, 360, 30):
        t = math.radians(a)
        p.line(45, 28, 45 + math.cos(t) * 30, 28 + math.sin(t) * 18, 'c')
    return frame_border(p)


def page2_bark():
    """The dog wakes and barks at the glowing screen."""
    p = panel(90, 56, 'dg')
    p.rect(0, 46, 89, 55, 'k')
    computer(p, 58, 18, screen='m')
    p.blit(dog().doubled(), 2, 14)
    for i, (x, y) in enumerate(((56, 12), (60, 8), (64, 4))):
        p.line(x, y, x + 3, y - 2, 'w')
    return frame_border(p)


def page2_shock():
    """The hero touches the keys: the computer bites back."""
    p = panel(90, 56, 'kv')
    p.rect(0, 46, 89, 55, 'a')
    computer(p, 50, 18, screen='W')
    p.blit(hero().flashed(), 28, 8)
    for x0, y0 in ((40, 6), (74, 4), (36, 30), (80, 34)):
        x, y = x0, y0
        for k in range(5):
            nx, ny = x + (3 if k % 2 else -3), y + 3
            p.line(x, y, nx, ny, 'c' if k % 2 else 'y')
            x, y = nx, ny
    return frame_border(p)


def page3_pulled():
    """Hero and dog spiral into the screen, the picture that the last zoom dives into."""
    p = panel(90, 56, 'k')
    for r, c in ((40, 'd'), (33, 'v'), (26, 'g'), (19, 'm'), (12, 'p'), (6, 'w')):
        p.ellipse(45, 28, r * 1.3, r * 0.8, c)
    p.blit(hero(), 10, 10)
    p.blit(dog(), 58, 30)
    for a in range(0, 360, 45):
        t = math.radians(a)
        p.line(45 + math.cos(t) * 8, 28 + math.sin(t) * 5, 45 + math.cos(t) * 44,
               28 + math.sin(t) * 27, 'c')
    return frame_border(p)


def main():
    centre = (0.5, 0.5)
    write_sheet('Intro/logo',
                'The start scene\'s show: the maker\'s logo in two parts (the moth emblem and the\n'
                'wordmark), the title\'s halves, the star behind it and the neon horizon.\n'
                'Written by scripts/art/intro.py.',
                [('maker_emblem', maker_emblem().doubled(), centre),
                 ('maker_wordmark', maker_wordmark(), centre),
                 ('title_left', title_half('VEL'), centre),
                 ('title_right', title_half('KOR'), centre),
                 ('star', star().doubled(), centre),
                 ('horizon', horizon(), centre)])
    write_sheet('Intro/comic',
                'The intro comic\'s panels (180x112): page 1 the city, the desk and the screen;\n'
                'page 2 the dog barking and the shock; page 3 the two pulled into the screen.\n'
                'Written by scripts/art/intro.py.',
                [('page1_city', page1_city().doubled(), centre),
                 ('page1_desk', page1_desk().doubled(), centre),
                 ('page1_screen', page1_screen().doubled(), centre),
                 ('page2_bark', page2_bark().doubled(), centre),
                 ('page2_shock', page2_shock().doubled(), centre),
                 ('page3_pulled', page3_pulled().doubled(), centre)])


if __name__ == '__main__':
    main()
