#!/usr/bin/env python3
"""Writes the hub's pixel maps: the apartment room (Hub/room, 320x180, shown at twice its pixels
over the whole screen) and its furniture (Hub/furniture: one piece per player level from 2 to
29, each with a white flash frame for its unlock). Run it again after changing a drawing:
python3 scripts/art/hub.py
Colours are the look guide's; pieces get a dark outline. The car is the run's (World/runprops).
"""
import math

from pixmap import Pic
from runprops import write_sheet

W, H = 320, 180


# ---- the room: wallpaper, a window on the night city, skirting and a plank floor -------------
def room():
    p = Pic(W, H)
    p.rect(0, 0, W - 1, H - 1, 'd')
    for x in range(8, W, 16):                                   # wallpaper stripes
        p.rect(x, 8, x + 1, 133, 'v')
    p.rect(0, 0, W - 1, 7, 'k')                                 # ceiling
    p.rect(0, 7, W - 1, 7, 'v')
    # the window: a sunset over the skyline, two bars across it
    x0, y0, x1, y1 = 128, 30, 192, 100
    p.rect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, 'e')
    p.rect(x0 - 3, y1 + 2, x1 + 3, y1 + 3, 'l')
    bands = ['k', 'd', 'v', 'g', 'm', 'p', 's']
    for y in range(y0, y1 + 1):
        p.rect(x0, y, x1, y, bands[min(len(bands) - 1, (y - y0) * len(bands) // (y1 - y0 + 1))])
    p.ellipse(160, 88, 9, 9, 'y')
    heights = [22, 30, 18, 36, 26, 40, 20, 28, 34, 16, 24, 30, 22]
    for i, h in enumerate(heights):
        bx = x0 + i * 5
        p.rect(bx, y1 - h, bx + 4, y1, 'o' if i % 2 else 'k')
        for wy in range(y1 - h + 3, y1 - 1, 5):
            if (wy + i) % 3 == 0:
                p.set(bx + 2, wy, 'y')
    p.rect(x0, (y0 + y1) // 2, x1, (y0 + y1) // 2 + 1, 'e')   # bars
    p.rect((x0 + x1) // 2, y0, (x0 + x1) // 2 + 1, y1, 'e')
    p.rect(0, 134, W - 1, 137, 'l')                             # skirting
    p.rect(0, 134, W - 1, 134, 'e')
    p.rect(0, 138, W - 1, H - 1, 'a')                           # floor planks
    for i, y in enumerate(range(138, H, 7)):
        p.rect(0, y, W - 1, y, 'k')
        for x in range(((i * 23) % 40), W, 40):
            p.rect(x, y, x, min(H - 1, y + 6), 'k')
    p.rect(0, 139, W - 1, 139, 'l')                             # the wall's shadow line
    return p


# ---- furniture: small helpers, then one drawing per piece -----------------------------------
def poster(w, h, draw):
    p = Pic(w, h)
    p.rect(0, 0, w - 1, h - 1, 'e')
    p.rect(1, 1, w - 2, h - 2, 'k')
    draw(p)
    return p.outline()


def frame(kind):
    p = Pic(16, 16)
    p.rect(0, 0, 15, 15, 'y')
    p.rect(2, 2, 13, 13, 'k')
    for i in range(kind):
        p.rect(4 + i * 3, 6, 5 + i * 3, 9, 'y')
    p.set(7, 11, 'w')
    return p.outline()


def rug():
    p = Pic(90, 8)
    p.ellipse(44.5, 3.5, 44, 3.5, 'g')
    p.ellipse(44.5, 3.5, 38, 2.5, 'm')
    p.ellipse(44.5, 3.5, 24, 1.5, 'p')
    return p.outline()


def lava_lamp():
    p = Pic(10, 30)
    p.poly([(3, 24), (6, 24), (9, 29), (0, 29)], 'l')
    p.poly([(3, 4), (6, 4), (8, 24), (1, 24)], 'f')
    p.ellipse(4.5, 10, 2, 3, 'y')
    p.ellipse(4, 18, 2, 2, 's')
    p.rect(3, 0, 6, 3, 'l')
    return p.outline()


def bean_bag():
    p = Pic(30, 20)
    p.ellipse(14.5, 12, 14, 8, 'v')
    p.ellipse(12, 9, 8, 5, 'g')
    p.ellipse(10, 7, 3, 2, 'p')
    return p.outline()


def retro_tv():
    p = Pic(30, 30)
    p.rect(2, 22, 27, 29, 'l')                                  # stand
    p.rect(5, 26, 24, 27, 'k')
    p.rect(0, 2, 29, 22, 'v')
    p.rect(2, 4, 22, 20, 'o')
    p.rect(3, 5, 21, 19, 'c')
    for y in range(5, 20, 2):
        p.rect(3, y, 21, y, 'b')
    p.rect(24, 6, 27, 8, 'y')
    p.rect(24, 11, 27, 13, 'e')
    p.line(8, 1, 4, -4, 'e')
    p.line(20, 1, 24, -4, 'e')
    return p.outline()


def skull(p):
    p.ellipse(11, 11, 6, 6, 'w')
    p.rect(7, 15, 15, 20, 'w')
    p.rect(8, 10, 9, 12, 'o')
    p.rect(13, 10, 14, 12, 'o')
    for x in (8, 11, 14):
        p.rect(x, 18, x, 20, 'o')
    p.rect(3, 24, 19, 25, 'r')


def vaporwave(p):
    for y in range(2, 16):
        p.rect(2, y, 21, y, 'm' if y < 6 else 'p' if y < 11 else 's')
    p.ellipse(11.5, 14, 6, 6, 'y')
    p.rect(2, 16, 21, 27, 'd')
    for x in range(2, 22, 4):
        p.line(11.5, 16, x, 27, 'c')
    for y in (19, 23, 27):
        p.rect(2, y, 21, y, 'c')


def rage(p):
    p.poly([(11, 3), (17, 13), (14, 13), (18, 24), (5, 24), (8, 13), (5, 13)], 'f')
    p.poly([(11, 9), (14, 16), (12, 16), (13, 23), (9, 23), (10, 16), (8, 16)], 'y')
    p.rect(3, 25, 19, 26, 'r')


def space(p):
    for (x, y) in ((4, 4), (15, 3), (9, 8), (18, 10), (3, 14), (13, 18)):
        p.set(x, y, 'w')
    p.ellipse(11, 16, 6, 6, 'b')
    p.ellipse(9, 14, 2, 2, 't')
    p.line(2, 19, 20, 13, 'y')
    p.rect(8, 2, 10, 7, 'e')                                    # a rocket
    p.set(9, 1, 'r')
    p.set(9, 8, 's')


def synth():
    p = Pic(44, 24)
    p.line(6, 10, 2, 23, 'l')                                   # stand
    p.line(37, 10, 41, 23, 'l')
    p.line(6, 23, 37, 10, 'k')
    p.rect(0, 2, 43, 10, 'k')
    p.rect(1, 3, 42, 4, 'l')
    for x in range(2, 42, 3):
        p.rect(x, 6, x + 1, 9, 'w')
    for x in range(3, 41, 6):
        p.rect(x + 1, 6, x + 2, 7, 'o')
    p.set(4, 3, 'c')
    p.set(7, 3, 'm')
    return p.outline()


def neon_sign():
    p = Pic(52, 16)
    p.rect(0, 0, 51, 15, 'k')
    # a heart and a wavy line in neon tubes
    p.ellipse(9, 6, 3, 3, 'm')
    p.ellipse(15, 6, 3, 3, 'm')
    p.poly([(6, 7), (18, 7), (12, 13)], 'm')
    p.ellipse(12, 7, 2, 2, 'k')
    for x in range(22, 49):
        p.set(x, 8 + round(3 * math.sin((x - 22) / 3)), 'c')
    return p.outline()


def arcade():
    p = Pic(26, 50)
    p.rect(1, 4, 24, 49, 'v')
    p.rect(0, 0, 25, 8, 'm')
    p.rect(2, 2, 23, 6, 'y')
    p.rect(4, 11, 21, 25, 'o')
    p.rect(5, 12, 20, 24, 'd')
    p.rect(8, 16, 10, 18, 'c')
    p.rect(14, 19, 16, 21, 'r')
    p.rect(0, 27, 25, 31, 'g')
    p.rect(6, 25, 6, 28, 'e')
    p.set(6, 24, 'r')
    p.rect(15, 28, 16, 29, 'y')
    p.rect(19, 28, 20, 29, 'c')
    p.rect(9, 38, 16, 42, 'k')
    return p.outline()


def dog_bed():
    p = Pic(34, 12)
    p.ellipse(16.5, 7, 16, 5, 'b')
    p.ellipse(16.5, 6, 12, 3, 'k')
    p.ellipse(16.5, 7, 11, 2, 'w')
    return p.outline()


def ball(big):
    r = 7 if big else 6
    p = Pic(2 * r + 2, 32)
    p.rect(r, 0, r, 32 - 2 * r - 3, 'e')                        # the cord from the ceiling
    cy = 32 - r - 2
    p.ellipse(r, cy, r, r, 'e')
    for y in range(cy - r, cy + r, 3):
        for x in range(0, 2 * r + 1, 3):
            p.set(x + (y // 3) % 2, y, 'w' if (x + y) % 2 else 'l')
    p.ellipse(r - 2, cy - 2, 1.5, 1.5, 'w')
    if not big:
        p.ellipse(r, cy, r, r, 'p', inner=0.85)
    return p.outline()


def fish_tank():
    p = Pic(32, 34)
    p.rect(2, 22, 29, 33, 'l')                                  # cabinet
    p.rect(4, 24, 27, 31, 'k')
    p.rect(0, 2, 31, 22, 'e')
    p.rect(1, 4, 30, 21, 'b')
    p.rect(1, 4, 30, 5, 'c')
    p.rect(1, 19, 30, 21, 'y')
    for (x, c) in ((7, 's'), (20, 'm')):
        p.ellipse(x, 11 + (x % 3), 3, 2, c)
        p.set(x - 4, 11 + (x % 3), c)
    p.line(26, 18, 27, 9, 'L')
    p.line(24, 18, 23, 12, 'L')
    return p.outline()


def boombox():
    p = Pic(26, 16)
    p.rect(0, 4, 25, 15, 'l')
    p.rect(5, 0, 20, 1, 'e')
    p.rect(5, 0, 5, 4, 'e')
    p.rect(20, 0, 20, 4, 'e')
    for cx in (6, 19):
        p.ellipse(cx, 10, 4, 4, 'k')
        p.ellipse(cx, 10, 2, 2, 'e')
    p.rect(11, 6, 14, 8, 'c')
    p.rect(11, 11, 14, 13, 'k')
    return p.outline()


def love_seat():
    p = Pic(52, 28)
    p.rect(4, 2, 47, 16, 'm')                                   # back
    p.ellipse(14, 8, 8, 5, 'p')
    p.ellipse(37, 8, 8, 5, 'p')
    p.rect(0, 10, 7, 24, 'g')                                   # arms
    p.rect(44, 10, 51, 24, 'g')
    p.rect(6, 15, 45, 22, 'p')                                  # seat
    p.rect(6, 22, 45, 24, 'g')
    p.rect(3, 25, 4, 27, 'o')
    p.rect(47, 25, 48, 27, 'o')
    return p.outline()


def telescope():
    p = Pic(24, 32)
    p.line(11, 18, 4, 31, 'l')
    p.line(12, 18, 12, 31, 'l')
    p.line(13, 18, 20, 31, 'l')
    p.poly([(2, 14), (19, 2), (22, 6), (5, 18)], 'e')
    p.poly([(17, 3), (20, 1), (23, 5), (21, 7)], 'y')
    p.line(6, 15, 19, 5, 'w')
    return p.outline()


def gold_record():
    p = Pic(20, 24)
    p.rect(0, 0, 19, 23, 'k')
    p.rect(0, 0, 19, 0, 'e')
    p.ellipse(9.5, 10, 7, 7, 'y')
    p.ellipse(9.5, 10, 5, 5, 's', inner=0.8)
    p.ellipse(9.5, 10, 2, 2, 'm')
    p.rect(3, 19, 16, 21, 'w')
    return p.outline()


def pinball():
    p = Pic(40, 36)
    p.poly([(2, 6), (34, 2), (38, 14), (4, 20)], 'v')           # the table, tilted
    p.poly([(5, 8), (32, 5), (35, 13), (6, 17)], 'k')
    p.ellipse(14, 10, 2, 2, 'm')
    p.ellipse(24, 9, 2, 2, 'c')
    p.ellipse(19, 13, 2, 2, 'y')
    p.rect(32, 0, 39, 14, 'g')                                  # the back box
    p.rect(33, 2, 38, 8, 'p')
    p.line(6, 20, 6, 35, 'l')
    p.line(34, 16, 34, 35, 'l')
    return p.outline()


def jukebox():
    p = Pic(26, 40)
    p.rect(0, 10, 25, 39, 's')
    p.ellipse(12.5, 11, 12.5, 11, 's')
    p.ellipse(12.5, 11, 9, 8, 'y')
    p.ellipse(12.5, 12, 6, 5, 'm')
    p.rect(4, 20, 21, 28, 'k')
    for x in range(6, 21, 3):
        p.rect(x, 21, x, 27, 'e')
    p.rect(3, 31, 22, 36, 'g')
    p.rect(5, 33, 20, 33, 'c')
    return p.outline()


def palm_tree():
    p = Pic(30, 44)
    p.rect(9, 34, 20, 43, 's')                                  # pot
    p.rect(8, 34, 21, 35, 'f')
    for y in range(10, 35):
        p.rect(14 + (y % 4 == 0), y, 15 + (y % 4 == 0), y, 'l' if y % 3 else 'e')
    for (x, y) in ((1, 10), (29, 9), (4, 2), (25, 2), (15, 0)):
        p.line(15, 10, x, y, 'L')
        p.line(15, 11, x, y + 1, 'L')
    return p.outline()


def hoverboard_rack():
    p = Pic(20, 40)
    p.rect(2, 0, 3, 39, 'l')
    p.rect(16, 0, 17, 39, 'l')
    p.rect(0, 37, 19, 39, 'l')
    for i, c in enumerate(('m', 'c', 'y')):
        y = 5 + i * 11
        p.ellipse(9.5, y, 9, 2.5, c)
        p.rect(4, y + 2, 6, y + 3, 't')
        p.rect(13, y + 2, 15, y + 3, 't')
    return p.outline()


def robot_butler():
    p = Pic(22, 40)
    p.rect(10, 0, 11, 3, 'e')
    p.set(10, 0, 'r')
    p.rect(4, 3, 17, 13, 'e')
    p.rect(6, 6, 15, 10, 'k')
    p.rect(7, 7, 8, 8, 'c')
    p.rect(13, 7, 14, 8, 'c')
    p.rect(3, 15, 18, 30, 'l')
    p.rect(6, 17, 15, 19, 'y')
    p.rect(0, 16, 2, 26, 'e')
    p.rect(19, 16, 21, 22, 'e')
    p.rect(15, 13, 21, 14, 'w')                                 # the tray it holds up
    p.rect(5, 31, 16, 35, 'k')
    p.ellipse(7, 37, 2, 2, 'o')
    p.ellipse(14, 37, 2, 2, 'o')
    return p.outline()


def throne():
    p = Pic(30, 44)
    p.rect(4, 6, 25, 30, 'y')                                   # back
    p.poly([(4, 6), (9, 0), (14, 6), (15, 6), (20, 0), (25, 6)], 'y')
    p.rect(7, 9, 22, 28, 'r')
    p.ellipse(14.5, 4, 2, 2, 'c')
    p.rect(0, 26, 29, 33, 'y')                                  # seat and arms
    p.rect(3, 27, 26, 30, 'r')
    p.rect(2, 34, 5, 43, 's')
    p.rect(24, 34, 27, 43, 's')
    return p.outline()


def house_plant():
    p = Pic(18, 30)
    p.rect(4, 21, 13, 29, 'f')
    p.rect(3, 20, 14, 21, 's')
    for (x, y) in ((1, 6), (16, 5), (8, 0), (4, 12), (14, 13)):
        p.ellipse((x + 8.5) / 2, (y + 20) / 2, 2.5, 4, 'L')
        p.line(8.5, 20, x, y, 'L')
    return p.outline()


PIECES = [
    ('rug', rug), ('lava_lamp', lava_lamp), ('bean_bag', bean_bag), ('retro_tv', retro_tv),
    ('hardcore_poster', lambda: poster(23, 28, skull)), ('house_plant', house_plant),
    ('vaporwave_poster', lambda: poster(24, 30, vaporwave)), ('double_pixels', lambda: frame(2)),
    ('synth', synth), ('neon_sign', neon_sign), ('rage_poster', lambda: poster(23, 28, rage)),
    ('arcade', arcade), ('dog_bed', dog_bed), ('triple_pixels', lambda: frame(3)),
    ('disco_ball', lambda: ball(True)), ('fish_tank', fish_tank), ('boombox', boombox),
    ('love_seat', love_seat), ('telescope', telescope), ('gold_record', gold_record),
    ('pinball', pinball), ('jukebox', jukebox), ('space_poster', lambda: poster(22, 28, space)),
    ('palm_tree', palm_tree), ('hoverboard_rack', hoverboard_rack),
    ('robot_butler', robot_butler), ('mirror_ball', lambda: ball(False)), ('throne', throne),
]


def main():
    write_sheet('Hub/room', 'The apartment: wallpaper, the window on the city at sunset, the\n'
                'skirting and the plank floor. Shown at twice its pixels over the whole screen.\n'
                'Written by scripts/art/hub.py.', [('room', room(), (0.5, 0.5))])
    sprites = []
    for name, draw in PIECES:
        pic = draw()
        sprites.append((name, pic, (0.5, 0)))
        sprites.append((name + '_flash', pic.flashed(), (0.5, 0)))
    write_sheet('Hub/furniture', 'The apartment\'s furniture, one piece per player level from 2 to\n'
                '29 in unlock order, each with its white flash frame for the unlock.\n'
                'Written by scripts/art/hub.py.', sprites)


if __name__ == '__main__':
    main()
