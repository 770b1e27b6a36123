#!/usr/bin/env python3
"""Writes the arcade's pixel maps (assets/art/Arcade/arcade.pxm) from the drawings below.

The arcade is drawn at 16 pixels per unit: its camera shows 32 screen pixels per unit, so each
drawn pixel is two screen pixels (invaders, shown at 0.7 scale, a little less).
Run from the repository root: python3 scripts/art/arcade.py
"""
import os

from pixmap import PALETTE

# Two frames each; 'x' is the body colour, 'e' the eyes. Rows top first.
SQUID = [
    ["....xx....",
     "...xxxx...",
     "..xxxxxx..",
     ".xx.xx.xx.",
     ".xxxxxxxx.",
     "...x..x...",
     "..x.xx.x..",
     ".x.x..x.x."],
    ["....xx....",
     "...xxxx...",
     "..xxxxxx..",
     ".xx.xx.xx.",
     ".xxxxxxxx.",
     "..x.xx.x..",
     ".x......x.",
     "..x....x.."],
]
CRAB = [
    ["..x.....x..",
     "...x...x...",
     "..xxxxxxx..",
     ".xx.xxx.xx.",
     "xxxxxxxxxxx",
     "x.xxxxxxx.x",
     "x.x.....x.x",
     "...xx.xx..."],
    ["..x.....x..",
     "x..x...x..x",
     "x.xxxxxxx.x",
     "xxx.xxx.xxx",
     "xxxxxxxxxxx",
     ".xxxxxxxxx.",
     "..x.....x..",
     ".x.......x."],
]
OCTO = [
    ["....xxxx....",
     ".xxxxxxxxxx.",
     "xxxxxxxxxxxx",
     "xxx..xx..xxx",
     "xxxxxxxxxxxx",
     "...xx..xx...",
     "..xx.xx.xx..",
     "xx........xx"],
    ["....xxxx....",
     ".xxxxxxxxxx.",
     "xxxxxxxxxxxx",
     "xxx..xx..xxx",
     "xxxxxxxxxxxx",
     "..xxx..xxx..",
     ".xx..xx..xx.",
     "..xx....xx.."],
]
CANNON = [
    "......x......",
    ".....xxx.....",
    ".....xxx.....",
    ".xxxxxxxxxxx.",
    "xxxxxxxxxxxxx",
    "xxxxxxxxxxxxx",
    "xxxxxxxxxxxxx",
    "xxxxxxxxxxxxx",
]
BOOM = [
    ["x...x..x...x",
     ".x...xx...x.",
     "..x......x..",
     "...x.xx.x...",
     "xx........xx",
     "...x.xx.x...",
     "..x......x..",
     ".x...xx...x."],
    ["............",
     "..x..x...x..",
     "....x..x....",
     ".x........x.",
     "....x..x....",
     ".x........x.",
     "....x..x....",
     "..x...x..x.."],
]
CANNON_BOOM = [
    ["..x....x.....",
     "x...x.....x..",
     "...x..x.x....",
     ".x.xxxxx..x..",
     "..xxxxxxxx...",
     "xxxxxxxxxxxx.",
     "xxxxxxxxxxxxx",
     "xxxxxxxxxxxxx"],
    [".....x...x...",
     ".x.......x...",
     "....x.x...x..",
     "..x.xx.x.....",
     ".x.xxxxxx.x..",
     "..xxxxxxxxx..",
     "xxxxxxxxxxxxx",
     "xxxxxxxxxxxxx"],
]
SHOT_UP = ["x", "x", "x", "x"]
SHOT_DOWN = [".x.", "x..", ".x.", "..x", ".x."]
TRACER = ["x", "x"]
BLOCK = ["xxxx", "xxxx", "xxxx", "xxxx"]
CARET = ["xxxxxx", ".xxxx.", "..xx.."]
ROW = ["x" * 200]
# The attract screen's title in a blocky five-row face, drawn doubled with an ink shadow.
TITLE_TEXT = "DAROREVIZAV"
FONT = {
    'A': [".xx.", "x..x", "xxxx", "x..x", "x..x"],
    'D': ["xxx.", "x..x", "x..x", "x..x", "xxx."],
    'E': ["xxxx", "x...", "xxx.", "x...", "xxxx"],
    'I': ["xxx", ".x.", ".x.", ".x.", "xxx"],
    'O': [".xx.", "x..x", "x..x", "x..x", ".xx."],
    'R': ["xxx.", "x..x", "xxx.", "x.x.", "x..x"],
    'V': ["x..x", "x..x", "x..x", ".xx.", ".xx."],
    'Z': ["xxxx", "...x", ".xx.", "x...", "xxxx"],
}


def title():
    glyphs = [FONT[c] for c in TITLE_TEXT]
    rows = []
    for y in range(5):
        rows.append(".".join(g[y] for g in glyphs))
    # doubled, with a shadow row in ink below each stroke
    big = []
    for r in rows:
        line = "".join(ch * 2 for ch in r)
        big += [line, line]
    out = [list("." * (len(big[0]) + 1)) for _ in range(len(big) + 1)]
    for y, r in enumerate(big):
        for x, ch in enumerate(r):
            if ch == 'x':
                out[y + 1][x + 1] = 'k'
    for y, r in enumerate(big):
        for x, ch in enumerate(r):
            if ch == 'x':
                out[y][x] = 'c' if y < 4 else ('m' if y < 7 else 'p')
    return ["".join(r) for r in out]


def paint(rows, colour):
    return [r.replace('x', colour) for r in rows]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, 'assets', 'art', 'Arcade')
    os.makedirs(out, exist_ok=True)
    sprites = []
    for name, frames, colour in (('invader_a', SQUID, 't'), ('invader_b', CRAB, 'c'),
                                 ('invader_c', OCTO, 'm')):
        for i, f in enumerate(frames):
            sprites.append((f'{name}_{i}', '0.5 0.5', paint(f, colour)))
    sprites += [
        ('cannon', '0.5 0.5', paint(CANNON, 't')),
        ('missile_cannon', '0.5 0.5', paint(SHOT_UP, 'w')),
        ('missile_enemy', '0.5 0.5', paint(SHOT_DOWN, 'y')),
        ('tracer', '0.5 0.5', paint(TRACER, 'g')),
        ('bunker_block', '0.5 0.5', paint(BLOCK, 'f')),
        ('caret', '0.5 0.5', paint(CARET, 'y')),
        ('row_rule', '0.5 0.5', paint(ROW, 'd')),
        ('title', '0.5 0.5', title()),
    ]
    for i, f in enumerate(BOOM):
        sprites.append((f'explosion_invader_{i}', '0.5 0.5', paint(f, 'w' if i == 0 else 's')))
    for i, f in enumerate(CANNON_BOOM):
        sprites.append((f'explosion_cannon_{i}', '0.5 0.5', paint(f, 'r' if i == 0 else 'f')))
    used = set()
    for _, _, rows in sprites:
        for r in rows:
            used.update(r)
    lines = ['# The arcade: three invaders of two frames, the cannon, both missiles and the trail,',
             '# a bunker block, the explosions, the table\'s caret and rule, and the title.',
             '# Written by scripts/art/arcade.py.', 'sheet arcade', 'ppu 16', 'palette']
    for ch, colour in PALETTE:
        if ch in used or ch == '.':
            lines.append(f'{ch} {colour}')
    lines.append('')
    for name, pivot, rows in sprites:
        lines.append(f'sprite {name} pivot {pivot}')
        lines += rows
        lines.append('')
    with open(os.path.join(out, 'arcade.pxm'), 'w') as f:
        f.write('\n'.join(lines))


if __name__ == '__main__':
    main()
