#!/usr/bin/env python3
"""Writes the run HUD's pixel maps (assets/art/UI/hud.pxm): the seven meet-enemy portraits, the
meet card's two strips, the notice plate and its icons, and the score counter's sparks.

The portraits reuse the enemies' own drawings from enemies.py, so a change to an enemy shows on
its card too once both scripts have run: python3 scripts/art/hud.py
Colours are the palette of the look guide; the strips and the plate are stretched by the screens,
so they are drawn as bands.
"""
from companions import Pic, write_sheet
import enemies


# ---- meet-enemy portraits: the enemy on a banded sunset with a neon floor grid, 112x96 -------
PORTRAIT_W, PORTRAIT_H = 112, 96
FLOOR_Y = 74  # the figure's feet

# The sunset behind each kind, so the seven cards tell apart at a glance.
SKIES = {
    'zeded': ['d', 'v', 'g', 'm'],
    'hammer': ['d', 'v', 's', 'y'],
    'hack': ['k', 'd', 'v', 'm'],
    'mike': ['d', 'g', 's', 'f'],
    'cyberghost': ['k', 'd', 'b', 'c'],
    'prism': ['k', 'd', 'v', 'p'],
    'evil_zudiz': ['k', 'v', 'g', 'r'],
}


def backdrop(name):
    p = Pic(PORTRAIT_W, PORTRAIT_H)
    bands = SKIES[name]
    band = FLOOR_Y // len(bands)
    for i, c in enumerate(bands):
        p.rect(0, i * band, PORTRAIT_W - 1, FLOOR_Y - 1 if i == len(bands) - 1 else (i + 1) * band - 1, c)
    # a low sun sitting on the horizon, cut by two dark lines
    p.ellipse(PORTRAIT_W * 0.72, FLOOR_Y - 2, 14, 14, 'y')
    for y in (FLOOR_Y - 10, FLOOR_Y - 5):
        p.rect(PORTRAIT_W * 0.72 - 15, y, PORTRAIT_W * 0.72 + 15, y + 1, bands[-1])
    p.rect(0, FLOOR_Y, PORTRAIT_W - 1, FLOOR_Y, 'o')  # restore the horizon under the sun
    # the floor: asphalt with a cyan grid running to the horizon
    p.rect(0, FLOOR_Y, PORTRAIT_W - 1, PORTRAIT_H - 1, 'a')
    p.rect(0, FLOOR_Y, PORTRAIT_W - 1, FLOOR_Y, 'c')
    for y in (FLOOR_Y + 4, FLOOR_Y + 10, FLOOR_Y + 19):
        p.rect(0, y, PORTRAIT_W - 1, y, 'v')
    cx = PORTRAIT_W / 2
    for i in range(-6, 7):
        p.line(cx + i * 4, FLOOR_Y, cx + i * 22, PORTRAIT_H - 1, 'v')
    return p


def portrait(name, figure, big=False):
    p = backdrop(name)
    fig = figure if big else figure.doubled()
    x = (PORTRAIT_W - fig.w) // 2
    y = FLOOR_Y - fig.h + (6 if name == 'mike' else 0)
    if name in ('cyberghost', 'prism', 'evil_zudiz'):
        y = (FLOOR_Y - fig.h) // 2 + 2  # flyers hover above the floor
    # a dark shadow on the floor under the figure
    p.ellipse(PORTRAIT_W / 2, FLOOR_Y + 3, fig.w * 0.35, 2, 'k')
    p.blit(fig, x, y)
    # the neon frame: night outline, magenta line, cream corner studs
    p.rect(0, 0, PORTRAIT_W - 1, 0, 'o')
    p.rect(0, PORTRAIT_H - 1, PORTRAIT_W - 1, PORTRAIT_H - 1, 'o')
    p.rect(0, 0, 0, PORTRAIT_H - 1, 'o')
    p.rect(PORTRAIT_W - 1, 0, PORTRAIT_W - 1, PORTRAIT_H - 1, 'o')
    for x0, y0, x1, y1 in ((1, 1, PORTRAIT_W - 2, 2), (1, PORTRAIT_H - 3, PORTRAIT_W - 2, PORTRAIT_H - 2),
                           (1, 1, 2, PORTRAIT_H - 2), (PORTRAIT_W - 3, 1, PORTRAIT_W - 2, PORTRAIT_H - 2)):
        p.rect(x0, y0, x1, y1, 'm')
    for sx, sy in ((1, 1), (PORTRAIT_W - 3, 1), (1, PORTRAIT_H - 3), (PORTRAIT_W - 3, PORTRAIT_H - 3)):
        p.rect(sx, sy, sx + 1, sy + 1, 'w')
    return p


# ---- the strips: bands stretched across the screen ---------------------------------------------
def bands(rows):
    p = Pic(4, len(rows))
    for y, c in enumerate(rows):
        p.rect(0, y, 3, y, c)
    return p


def portrait_strip():
    rows = ['o', 'c', 'o', 'k', 'k'] + ['d'] * 6 + ['v'] * 92 + ['d'] * 6 + ['k', 'k', 'o', 'm', 'o']
    # scanlines every eighth row inside the violet, a shade darker
    return bands([('g' if 12 <= y < len(rows) - 12 and y % 8 == 0 else c) for y, c in enumerate(rows)])


def caption_strip():
    return bands(['o', 'm', 'p', 'o'] + ['k'] * 22 + ['o', 'm', 'o'])


def notice_plate():
    return bands(['o', 'c', 'o'] + ['k'] * 3 + ['d'] * 12 + ['k'] * 3 + ['o', 'c', 'o'])


# ---- notice icons, 16x16 -------------------------------------------------------------------------
def icon_bonus():
    p = Pic(16, 16)
    p.poly([(8, 1), (10, 6), (15, 6), (11, 9), (13, 15), (8, 11), (3, 15), (5, 9), (1, 6), (6, 6)], 'y')
    p.rect(7, 5, 8, 7, 'w')
    return p.outline()


def icon_lava():
    p = Pic(16, 16)
    p.poly([(8, 1), (12, 7), (13, 11), (11, 14), (5, 14), (3, 11), (4, 7)], 'f')
    p.poly([(8, 6), (10, 10), (9, 13), (7, 13), (6, 10)], 's')
    p.rect(7, 11, 8, 12, 'y')
    return p.outline()


def icon_best():
    p = Pic(16, 16)
    p.poly([(2, 5), (5, 8), (8, 3), (11, 8), (14, 5), (13, 12), (3, 12)], 'y')
    p.rect(3, 12, 13, 13, 's')
    for x in (5, 8, 11):
        p.set(x, 10, 'm')
    p.set(8, 3, 'w')
    return p.outline()


def icon_floppy():
    p = Pic(16, 16)
    p.rect(2, 2, 13, 13, 'b')
    p.rect(5, 2, 10, 6, 'e')
    p.rect(8, 3, 9, 5, 'k')
    p.rect(4, 9, 11, 13, 'w')
    p.rect(5, 10, 10, 10, 'r')
    return p.outline()


def icon_car():
    p = Pic(16, 16)
    p.rect(1, 8, 14, 11, 'k')
    p.poly([(4, 8), (6, 5), (11, 5), (13, 8)], 'k')
    p.rect(6, 6, 10, 7, 'c')
    p.rect(3, 9, 12, 9, 'r')  # the scanner light
    p.rect(7, 9, 8, 9, 'f')
    p.ellipse(4.5, 12.5, 1.8, 1.8, 'l')
    p.ellipse(11.5, 12.5, 1.8, 1.8, 'l')
    return p.outline()


def icon_phone():
    p = Pic(16, 16)
    p.rect(5, 2, 10, 13, 'l')
    p.rect(6, 3, 9, 10, 'c')
    p.set(7, 12, 'e')
    p.set(8, 12, 'e')
    for y in (4, 7, 10):  # the shake marks
        p.set(2, y, 'w')
        p.set(13, y, 'w')
    return p.outline()


def icon_distance():
    p = Pic(16, 16)
    p.rect(3, 2, 3, 14, 'e')
    p.poly([(4, 2), (13, 4), (4, 8)], 't')
    p.rect(2, 14, 6, 14, 'l')
    return p.outline()


# ---- the score counter's sparks, one look per slot ----------------------------------------------
def spark(core, glow):
    p = Pic(5, 5)
    p.rect(2, 0, 2, 4, glow)
    p.rect(0, 2, 4, 2, glow)
    p.set(2, 2, core)
    return p


def main():
    figures = [
        ('zeded', enemies.runner(1), False),
        ('hammer', enemies.jumper('stand', 0), False),
        ('hack', enemies.shooter(1), False),
        ('mike', enemies.lowrun(0), False),
        ('cyberghost', enemies.flying(0), False),
        ('prism', enemies.prism('idle', 0), True),
        ('evil_zudiz', enemies.flying_mid(0), False),
    ]
    centre = (0.5, 0.5)
    sprites = [(f'portrait_{name}', portrait(name, fig, big), centre) for name, fig, big in figures]
    sprites += [('meet_portrait_strip', portrait_strip(), centre),
                ('meet_caption_strip', caption_strip(), centre),
                ('notice_plate', notice_plate(), centre)]
    for name, draw in (('bonus', icon_bonus), ('lava', icon_lava), ('best', icon_best),
                       ('floppy', icon_floppy), ('car', icon_car), ('phone', icon_phone),
                       ('distance', icon_distance)):
        sprites.append((f'icon_{name}', draw(), centre))
    for i, (core, glow) in enumerate((('w', 'y'), ('w', 'c'), ('w', 't'))):
        sprites.append((f'score_spark_{i}', spark(core, glow), centre))
    write_sheet('UI/hud',
                'The run HUD: the meet-enemy portraits (0 Zeded ... 6 Evil Zudiz, 112x96), the\n'
                'meet card\'s portrait and caption strips and the notice plate (bands, stretched\n'
                'across by the screens), the notices\' icons and the score counter\'s sparks.\n'
                'Written by scripts/art/hud.py.', sprites)


if __name__ == '__main__':
    main()
