#!/usr/bin/env python3
"""Writes the pixel map of the run's props: the passing car (two frames of its scanner light),
the picture billboards and their eight pictures, the best-score board and the best-distance
marker. Run it again after changing a drawing: python3 scripts/art/runprops.py
Colours are the look guide's; figures get a dark outline.
"""
import os

import pixmap
from pixmap import PALETTE, Pic

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art')


# ---- the car: long, low and black, a red scanner sweeping its nose ---------------------------
def car(frame):
    p = Pic(96, 28)
    # body: a wedge, the nose low on the right
    p.poly([(4, 12), (30, 9), (44, 3), (66, 3), (80, 10), (93, 14), (94, 21), (3, 21)], 'k')
    p.poly([(34, 10), (45, 5), (64, 5), (74, 11)], 'd')        # glass
    p.line(46, 6, 62, 6, 'v')                                   # glass highlight
    p.rect(4, 13, 93, 13, 'l')                                  # the body's crease
    p.rect(5, 19, 92, 20, 'a')                                  # sill
    p.rect(3, 14, 6, 16, 'r')                                   # tail light
    # the scanner strip on the nose, its light at one of two places
    p.rect(82, 15, 93, 16, 'o')
    x = 83 if frame == 0 else 89
    p.rect(x, 15, x + 3, 16, 'r')
    p.set(x + 1, 15, 'f')
    for cx in (20, 76):                                         # wheels
        p.ellipse(cx, 21, 5, 5, 'o')
        p.ellipse(cx, 21, 3, 3, 'e')
        p.set(cx, 21, 'l')
    return p.outline()


# ---- billboards: a steel frame on two posts, a picture inside ---------------------------------
BOARD_W, BOARD_H = 64, 48


def billboard_frame():
    p = Pic(BOARD_W, BOARD_H)
    p.rect(14, 30, 16, 47, 'l')
    p.rect(47, 30, 49, 47, 'l')
    p.rect(1, 1, 62, 32, 'e')
    p.rect(3, 3, 60, 30, 'k')
    for x in range(6, 60, 12):                                  # lamps over the board
        p.set(x, 0, 'y')
    return p.outline()


def picture(kind):
    """The eight pictures, 56x26, drawn over the frame's dark face."""
    p = Pic(56, 26)
    if kind == 1:                                               # sunset over the sea
        for y in range(26):
            p.rect(0, y, 55, y, 'p' if y < 8 else 's' if y < 14 else 'b')
        p.ellipse(28, 14, 7, 7, 'y')
        p.rect(0, 15, 55, 25, 'b')
        for y in (17, 20, 23):
            p.rect(20 - y // 3, y, 36 + y // 3, y, 'c')
    elif kind == 2:                                             # a floppy disk ad
        p.rect(0, 0, 55, 25, 'v')
        p.rect(20, 3, 36, 22, 'k')
        p.rect(24, 3, 32, 8, 'e')
        p.rect(23, 13, 33, 21, 'w')
        p.rect(4, 10, 14, 11, 'y')
        p.rect(42, 10, 52, 11, 'y')
    elif kind == 3:                                             # a palm at night
        p.rect(0, 0, 55, 25, 'd')
        p.rect(27, 8, 28, 25, 'n' if False else 'l')
        for dx, dy in ((-9, 2), (9, 2), (-6, -3), (6, -3)):
            p.line(28, 8, 28 + dx, 8 + dy, 'L')
        for x, y in ((6, 4), (48, 6), (40, 2), (12, 10)):
            p.set(x, y, 'w')
    elif kind == 4:                                             # a neon grid
        p.rect(0, 0, 55, 25, 'o')
        for y in (14, 17, 21, 25):
            p.rect(0, y, 55, y, 'm')
        for x in range(0, 56, 8):
            p.line(28 + (x - 28) // 4, 12, x, 25, 'm')
        p.rect(0, 12, 55, 12, 'c')
        p.ellipse(28, 10, 8, 6, 's')
        p.rect(18, 11, 38, 12, 'o')
    elif kind == 5:                                             # a cassette
        p.rect(0, 0, 55, 25, 'g')
        p.rect(10, 3, 45, 22, 'k')
        p.rect(13, 5, 42, 12, 'w')
        p.ellipse(20, 16, 3, 3, 'e')
        p.ellipse(35, 16, 3, 3, 'e')
        p.rect(13, 7, 42, 7, 'm')
    elif kind == 6:                                             # a joystick
        p.rect(0, 0, 55, 25, 'b')
        p.rect(18, 17, 37, 23, 'k')
        p.rect(27, 7, 28, 17, 'e')
        p.ellipse(28, 6, 4, 4, 'r')
        p.rect(32, 15, 34, 16, 'y')
    elif kind == 7:                                             # a pixel heart
        p.rect(0, 0, 55, 25, 'k')
        for y, (a, b) in enumerate([(20, 25), (30, 35), (18, 27), (28, 37), (18, 37), (19, 36),
                                    (21, 34), (23, 32), (25, 30), (27, 28)]):
            p.rect(a, y + 6, b, y + 6, 'm')
        p.set(22, 9, 'p')
    else:                                                       # a gold pixel, the money
        p.rect(0, 0, 55, 25, 'a')
        p.rect(22, 5, 33, 20, 'y')
        p.rect(22, 5, 25, 8, 'w')
        p.rect(30, 17, 33, 20, 's')
    return p


def billboard(kind):
    p = billboard_frame()
    if kind:
        p.blit(picture(kind), 4, 4)
    return p


# ---- the best-score board and the marker at the best distance --------------------------------
def best_board():
    p = Pic(72, 52)
    p.rect(10, 36, 12, 51, 'l')
    p.rect(59, 36, 61, 51, 'l')
    p.rect(1, 1, 70, 37, 'c')
    p.rect(3, 3, 68, 35, 'k')
    p.rect(3, 3, 68, 4, 'd')
    return p.outline()


def best_marker():
    p = Pic(14, 40)
    p.rect(2, 4, 3, 39, 'e')
    p.rect(4, 4, 4, 39, 'l')
    p.poly([(4, 4), (13, 8), (4, 12)], 'y')
    p.rect(5, 7, 7, 9, 'w')
    p.rect(0, 38, 6, 39, 'l')
    return p.outline()


def write_sheet(path, comment, sprites, ppu=24):
    used = set()
    for _, pic, _ in sprites:
        for row in pic.rows():
            used.update(row)
    lines = [f'# {line}' for line in comment.split('\n')]
    lines.append(f'sheet {os.path.basename(path)}')
    lines.append(f'ppu {ppu}')
    lines.append('palette')
    for ch, colour in PALETTE + [('L', '#55a630')]:
        if ch in used:
            lines.append(f'{ch} {colour}')
    for name, pic, pivot in sprites:
        lines.append('')
        lines.append(f'sprite {name} pivot {pivot[0]:g} {pivot[1]:g}')
        lines.extend(pic.rows())
    with open(os.path.join(ROOT, path + '.pxm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    feet = (0.5, 0)
    # The car's pivot is its centre line, 19 pixels over the wheels' bottom: laid at y -3.96,
    # its wheels stand on the floor.
    car_pivot = (0.5, 19 / 28)
    sprites = [(f'car_{i}', car(i), car_pivot) for i in range(2)]
    sprites += [(f'billboard_{k}', billboard(k), feet) for k in range(9)]
    sprites += [('best_board', best_board(), feet), ('best_marker', best_marker(), feet)]
    write_sheet('World/runprops',
                'The run\'s props: the passing car (its scanner light in two places), the\n'
                'picture billboards (0 blank, 1-8 pictures), the best-score board and the\n'
                'marker at the best distance. Written by scripts/art/runprops.py.', sprites)


if __name__ == '__main__':
    main()
