#!/usr/bin/env python3
"""Writes the tutorial's hint pictures (assets/art/UI/tutorial_hints.pxm): the gestures of the
touch scheme (tap, swipe up, swipe down) each with the mouse that stands in for it on a desktop,
the shake with the key that stands in for it, and for each button layout a small screen with the
button to press lit.

Run it again after a change: python3 scripts/art/tutorial.py
With --preview DIR it also writes DIR/tutorial_hints.png, every picture at four times its size.
Colours are the palette of the look guide: cream for the hand, cyan for the gesture's trail,
gold for what to press.
"""
import os
import sys

from companions import Pic, write_sheet, PALETTE

PIC_W, PIC_H = 72, 44      # every hint picture; the screens scale it 1:1
SCREEN_W, SCREEN_H = 72, 44  # the small screen of a button layout, its frame included
BUTTON = 11                # a button on the small screen (larger than to scale, to read)


# ---- the hand, the mouse, the phone and the key --------------------------------------------
def hand(p, x, y, pressing=False):
    """A pointing hand in a cream glove with a dark outline, its fingertip at (x, y)."""
    g = Pic(14, 24)
    draw_hand(g, 5, 1, pressing)
    g.outline()
    p.blit(g, x - 5, y - 1)


def draw_hand(p, x, y, pressing):
    dy = 1 if pressing else 0
    p.rect(x - 1, y + dy, x + 1, y + 9 + dy, 'w')          # the index finger
    p.rect(x + 2, y + 6 + dy, x + 4, y + 11 + dy, 'w')     # the folded fingers
    p.rect(x + 5, y + 7 + dy, x + 6, y + 11 + dy, 'w')
    p.rect(x - 4, y + 8 + dy, x - 2, y + 12 + dy, 'w')     # the thumb
    p.rect(x - 3, y + 10 + dy, x + 6, y + 17 + dy, 'w')    # the palm
    p.rect(x - 2, y + 18 + dy, x + 5, y + 20 + dy, 'c')    # the cuff
    for yy in (y + 3, y + 6):                              # knuckle creases
        p.set(x + 1, yy + dy, 'e')
    p.rect(x + 6, y + 12 + dy, x + 6, y + 17 + dy, 'e')    # shade on the palm's side
    p.set(x + 4, y + 11 + dy, 'e')


def mouse(p, x, y, button_lit=True):
    """A mouse seen from above, 13x19, top-left at (x, y), its left button lit when pressed."""
    m = Pic(13, 19)
    m.ellipse(6.5, 9.5, 6.5, 9.5, 'e')
    m.rect(0, 8, 12, 8, 'l')          # the line under the buttons
    m.rect(6, 0, 6, 8, 'l')           # between the buttons
    if button_lit:
        for yy in range(0, 8):
            for xx in range(0, 6):
                if m.get(xx, yy) == 'e':
                    m.set(xx, yy, 'y')
    m.rect(2, 12, 10, 17, 'e')
    m.rect(9, 11, 11, 16, 'l')        # shade on the right
    m.outline()
    p.blit(m, x, y)
    p.rect(x + 6, y - 3, x + 6, y - 1, 'l')  # the cord


def arrow(p, x, y0, y1, c):
    """A vertical arrow from y0 to y1 (its head at y1), three pixels wide."""
    step = 1 if y1 > y0 else -1
    for yy in range(y0, y1 - 3 * step, step):
        p.rect(x - 1, yy, x + 1, yy, c)
    for i in range(4):
        yy = y1 - i * step
        p.rect(x - i, yy, x + i, yy, c)


def ripple(p, x, y):
    p.ellipse(x + 0.5, y + 0.5, 7, 3, 'c', inner=0.75)
    p.ellipse(x + 0.5, y + 0.5, 11, 5, 'b', inner=0.85)


ZED = ['#####', '...#.', '..#..', '.#...', '#####']


def key(p, x, y, glyph):
    """A key cap, 13x13, top-left at (x, y), its letter in night on cream."""
    k = Pic(13, 13)
    k.rect(0, 0, 12, 12, 'e')
    k.rect(1, 1, 11, 9, 'w')
    k.rect(1, 10, 11, 11, 'l')
    for gy, row in enumerate(glyph):
        for gx, g in enumerate(row):
            if g == '#':
                k.set(4 + gx, 3 + gy, 'o')
    k.outline()
    p.blit(k, x, y)


def phone(p, x, y):
    """A phone held upright, 15x26, top-left at (x, y), its screen lit cyan."""
    f = Pic(15, 26)
    f.rect(0, 0, 14, 25, 'l')
    f.rect(2, 3, 12, 20, 'k')
    f.rect(3, 4, 11, 19, 'b')
    f.rect(3, 4, 5, 6, 'c')           # a glint
    f.rect(6, 22, 8, 23, 'e')         # the home button
    f.outline()
    p.blit(f, x, y)


def plus_or(p, x, y):
    """A small 'or' mark between a gesture and its desktop stand-in: two dots."""
    p.rect(x, y, x + 1, y + 1, 'p')
    p.rect(x, y + 4, x + 1, y + 5, 'p')


# ---- the gestures ----------------------------------------------------------------------------
def gesture_tap():
    p = Pic(PIC_W, PIC_H)
    ripple(p, 22, 12)
    hand(p, 22, 12, pressing=True)
    plus_or(p, 41, 19)
    mouse(p, 50, 14)
    return p


def gesture_swipe(up):
    p = Pic(PIC_W, PIC_H)
    # the hand at the end of its swipe, its trail behind it
    tip = 6 if up else 18
    arrow(p, 12, 30 if up else 4, 4 if up else 30, 'c')
    hand(p, 24, tip)
    plus_or(p, 41, 19)
    mouse(p, 50, 20 if up else 10)
    arrow(p, 66, 30 if up else 8, 10 if up else 28, 'c')
    return p


def gesture_shake():
    p = Pic(PIC_W, PIC_H)
    phone(p, 14, 9)
    for side, x in ((-1, 10), (1, 32)):  # the motion arcs either side
        for i, h in enumerate((8, 12)):
            xx = x + side * i * 3
            p.rect(xx, 22 - h // 2, xx, 22 + h // 2, 'c' if i == 0 else 'b')
    plus_or(p, 41, 19)
    key(p, 50, 16, ZED)
    return p


# ---- the button layouts ----------------------------------------------------------------------
# Where each layout puts its buttons on the small screen, as the run's canvas does: the moves
# (up over down) on one side, shoot on the other; layout 3 has down and up side by side on the
# left. The friend button sits above the right-hand buttons.
LEFT, RIGHT = 3, SCREEN_W - 3 - BUTTON
LOW = SCREEN_H - 3 - BUTTON
HIGH = LOW - BUTTON - 2
LAYOUTS = {
    1: {'up': (LEFT, HIGH), 'down': (LEFT, LOW), 'shoot': (RIGHT, LOW)},
    2: {'up': (RIGHT, HIGH), 'down': (RIGHT, LOW), 'shoot': (LEFT, LOW)},
    3: {'down': (LEFT, LOW), 'up': (LEFT + BUTTON + 2, LOW), 'shoot': (RIGHT, LOW)},
}
FRIEND_AT = (RIGHT, HIGH - 4)


def glyph(p, x, y, which, c):
    cx, cy = x + BUTTON // 2, y + BUTTON // 2
    if which == 'up':
        for i in range(4):
            p.rect(cx - i, cy - 2 + i, cx + i, cy - 2 + i, c)
    elif which == 'down':
        for i in range(4):
            p.rect(cx - i, cy + 2 - i, cx + i, cy + 2 - i, c)
    elif which == 'shoot':
        p.rect(cx - 2, cy - 2, cx + 2, cy + 2, c)   # a floppy
        p.rect(cx - 1, cy - 2, cx + 1, cy - 1, 'k' if c != 'k' else 'l')
    else:  # the friend's smiling face
        p.rect(cx - 2, cy - 2, cx - 2, cy - 1, c)
        p.rect(cx + 2, cy - 2, cx + 2, cy - 1, c)
        p.rect(cx - 1, cy + 2, cx + 1, cy + 2, c)
        p.set(cx - 2, cy + 1, c)
        p.set(cx + 2, cy + 1, c)


def button(p, x, y, which, lit):
    face, rim, mark = ('y', 's', 'o') if lit else ('k', 'l', 'l')
    p.rect(x, y, x + BUTTON - 1, y + BUTTON - 1, rim)
    p.rect(x + 1, y + 1, x + BUTTON - 2, y + BUTTON - 2, face)
    glyph(p, x, y, which, mark)
    if lit:  # a glow ring so the lit button reads at a glance
        for xx in range(x - 1, x + BUTTON + 1):
            for yy in (y - 1, y + BUTTON):
                if p.get(xx, yy) in '.dv':
                    p.set(xx, yy, 'p')
        for yy in range(y, y + BUTTON):
            for xx in (x - 1, x + BUTTON):
                if p.get(xx, yy) in '.dv':
                    p.set(xx, yy, 'p')


def small_screen():
    p = Pic(SCREEN_W, SCREEN_H)
    p.rect(0, 0, SCREEN_W - 1, SCREEN_H - 1, 'l')     # the bezel
    p.rect(1, 1, SCREEN_W - 2, SCREEN_H - 2, 'd')     # the picture: dusk sky
    p.rect(1, SCREEN_H - 8, SCREEN_W - 2, SCREEN_H - 8, 'v')  # the road's far edge
    # the hero on the road, a few pixels of him
    hx = SCREEN_W // 2 + 4
    p.rect(hx, SCREEN_H - 15, hx + 2, SCREEN_H - 10, 'c')
    p.rect(hx, SCREEN_H - 16, hx + 2, SCREEN_H - 16, 'p')
    p.rect(hx - 6, SCREEN_H - 11, hx - 3, SCREEN_H - 9, 's')  # the dog
    return p


def layout_hint(scheme, action):
    p = small_screen()
    for which, (x, y) in LAYOUTS[scheme].items():
        button(p, x, y, which, which == action)
    return p


def friend_hint():
    p = small_screen()
    x, y = LAYOUTS[1]['shoot']
    button(p, x, y, 'shoot', False)
    button(p, FRIEND_AT[0], FRIEND_AT[1], 'friend', True)
    return p


def sprites():
    centre = (0.5, 0.5)
    out = [
        ('gesture_tap', gesture_tap(), centre),
        ('gesture_swipe_up', gesture_swipe(True), centre),
        ('gesture_swipe_down', gesture_swipe(False), centre),
        ('gesture_shake', gesture_shake(), centre),
    ]
    for scheme in (1, 2, 3):
        for action, name in (('up', 'jump'), ('down', 'fall'), ('shoot', 'shoot')):
            out.append((f'buttons_{name}_{scheme}', layout_hint(scheme, action), centre))
    out.append(('buttons_friend_1', friend_hint(), centre))
    return out


def preview(path, pics, scale=4):
    import skins
    colours = dict(PALETTE)
    cols = 4
    cell_w, cell_h = PIC_W + 4, PIC_H + 4
    rows = (len(pics) + cols - 1) // cols
    w, h = cell_w * cols * scale, cell_h * rows * scale
    buf = bytearray(bytes.fromhex('1a1640ff') * (w * h))
    for i, (_, pic, _) in enumerate(pics):
        ox, oy = (i % cols) * cell_w + 2, (i // cols) * cell_h + 2
        for y, row in enumerate(pic.rows()):
            for x, ch in enumerate(row):
                if ch == '.':
                    continue
                rgba = bytes.fromhex(colours[ch][1:]) + b'\xff'
                for sy in range(scale):
                    for sx in range(scale):
                        at = (((oy + y) * scale + sy) * w + (ox + x) * scale + sx) * 4
                        buf[at:at + 4] = rgba
    skins.write_png(path, w, h, buf)


def main():
    pics = sprites()
    write_sheet('UI/tutorial_hints',
                'The tutorial\'s hints: the touch gestures beside the mouse or key that stands in\n'
                'for them on a desktop, and each button layout\'s small screen with the button\n'
                'to press lit. Written by scripts/art/tutorial.py.', pics)
    if '--preview' in sys.argv:
        out = sys.argv[sys.argv.index('--preview') + 1]
        os.makedirs(out, exist_ok=True)
        preview(os.path.join(out, 'tutorial_hints.png'), pics)


if __name__ == '__main__':
    main()
