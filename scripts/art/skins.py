#!/usr/bin/env python3
"""Writes the hero's and the dog's skins (assets/art/PlayerSkins/player_spritesheet_01..24 and
dog_spritesheet_01..21), the shot indicators' triple-floppies sheet (triple_floppies), the
upgrade icons with their level marks (UI/upgrades) and a contact sheet of every skin
(docs/skins.png).

Sheet 01 of each kind names the default sheet unchanged. The others start from the default
drawings, read back from their sheets (Hero/hero, Companions/dog), and recolour them part by part
(hood, visor, face, shirt, trousers, shoes; fur, belly, collar), so each reads as its store name;
a few add a pattern (stripes, a mask, a checker). The cat is drawn on its own, with the dog's
sprite names. Run it again after a change to either default: python3 scripts/art/skins.py
"""
import os
import struct
import zlib

from companions import Pic, ROOT
from companions import PALETTE as LOOK_ALL
import pixmap

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'docs')

# The look guide by name, and darker or lighter steps of it.
C = {
    'night': '#0b0a1f', 'ink': '#1a1640', 'dusk': '#2e1f5e', 'violet': '#5b2a86',
    'grape': '#8a2f9e', 'magenta': '#e93d82', 'pink': '#ff7eb6', 'sunset': '#ff9e3d',
    'gold': '#ffd23f', 'cream': '#fff4d6', 'mint': '#5ef2c2', 'cyan': '#2de2e6', 'sky': '#3a86ff',
    'steel': '#8d99ae', 'slate': '#4a4e69', 'asphalt': '#22223b', 'red': '#d7263d',
    'lava': '#ff5d1f', 'leaf': '#55a630', 'white': '#ffffff',
}


def step(name, f):
    """`name` darker (f < 1) or lighter (f > 1, mixed towards white)."""
    h = C[name] if name in C else name
    r, g, b = (int(h[i:i + 2], 16) for i in (1, 3, 5))
    if f <= 1:
        r, g, b = (int(v * f) for v in (r, g, b))
    else:
        t = f - 1
        r, g, b = (int(v + (255 - v) * t) for v in (r, g, b))
    return f'#{r:02x}{g:02x}{b:02x}'


def col(x):
    return C.get(x, x)


# ---- reading a plain sheet back ----------------------------------------------------------------
def read_sheet(path):
    """The palette and the sprites (name, pivot text, rows) of a plain sheet."""
    palette, sprites, in_palette, cur = {}, [], False, None
    with open(os.path.join(ROOT, path + '.pxm')) as f:
        for line in f.read().split('\n'):
            if line.startswith('#'):
                continue
            words = line.split()
            if not words:
                cur = None
                continue
            if words[0] in ('sheet', 'ppu'):
                continue
            if words[0] == 'palette':
                in_palette = True
                continue
            if words[0] == 'sprite':
                in_palette = False
                cur = (words[1], ' '.join(words[3:]), [])
                sprites.append(cur)
                continue
            if in_palette and len(words) == 2 and len(words[0]) == 1:
                palette[words[0]] = words[1]
            elif cur is not None:
                cur[2].append(line)
    return palette, sprites


# ---- writing a sheet whose pixels are colours ---------------------------------------------------
KEYS = [c for c in 'okdvgmpsywtcbelarfWTLnNuGABCYZQRSF123456789hijqxzDEHIJKMOPUVX0']


def write_colour_sheet(path, comment, sprites):
    """sprites: (name, pivot text, rows of colours, None for transparent)."""
    keys = {}
    for _, _, grid in sprites:
        for row in grid:
            for c in row:
                if c is not None and c not in keys:
                    keys[c] = KEYS[len(keys)]
    lines = [f'# {line}' for line in comment.split('\n')]
    lines += [f'sheet {os.path.basename(path)}', 'ppu 24', 'palette', '. transparent']
    lines += [f'{k} {c}' for c, k in keys.items()]
    for name, pivot, grid in sprites:
        lines += ['', f'sprite {name} pivot {pivot}']
        lines += [''.join('.' if c is None else keys[c] for c in row) for row in grid]
    with open(os.path.join(ROOT, path + '.pxm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_base_sheet(path, comment, base):
    with open(os.path.join(ROOT, path + '.pxm'), 'w') as f:
        f.write(''.join(f'# {line}\n' for line in comment.split('\n')) + f'base Art/{base}\n')


# ---- the hero's skins ---------------------------------------------------------------------------
# The default hero's characters by part. Above the first shirt row is the head: hood (v g d),
# visor (c w, k its rim), face (p). Below: shirt (m, g shade, p highlight, y badge), trousers
# (k d), shoes (s w, l sole).
HEAD = {'v': 'hood', 'g': 'hood_shade', 'd': 'hood_dark', 'c': 'visor', 'w': 'visor_glint',
        'k': 'visor_rim', 'p': 'face', 'o': 'outline'}
BODY = {'m': 'shirt', 'g': 'shirt_shade', 'p': 'shirt_light', 'y': 'badge', 'k': 'trousers',
        'd': 'trousers_light', 's': 'shoes', 'w': 'shoes_light', 'l': 'sole', 'o': 'outline',
        'c': 'spark', 'b': 'spark'}


def hood(c, shade=None, dark=None):
    return {'hood': col(c), 'hood_shade': col(shade) if shade else step(c, 0.75),
            'hood_dark': col(dark) if dark else step(c, 0.55)}


def shirt(c, shade=None, light=None):
    return {'shirt': col(c), 'shirt_shade': col(shade) if shade else step(c, 0.7),
            'shirt_light': col(light) if light else step(c, 1.35)}


def trousers(c, light=None):
    return {'trousers': col(c), 'trousers_light': col(light) if light else step(c, 1.3)}


def visor(c, glint='cream', rim=None):
    return {'visor': col(c), 'visor_glint': col(glint), 'visor_rim': col(rim) if rim else step(c, 0.45)}


def shoes(c, light=None, sole=None):
    return {'shoes': col(c), 'shoes_light': col(light) if light else step(c, 1.4),
            'sole': col(sole) if sole else step(c, 0.55)}


def parts(*dicts, **more):
    out = {}
    for d in dicts:
        out.update(d)
    out.update({k: col(v) for k, v in more.items()})
    return out


def stripes(a, b, which=('shirt', 'shirt_light', 'shirt_shade')):
    def edit(part, x, y, colour):
        return (col(a) if (y // 2) % 2 == 0 else col(b)) if part in which else colour
    return edit


def checker(a, b, size):
    def edit(part, x, y, colour):
        if part in ('outline', None):
            return colour
        return col(a) if ((x // size) + (y // size)) % 2 == 0 else col(b)
    return edit


def see_through(alpha):
    def edit(part, x, y, colour):
        return colour + alpha if colour is not None and len(colour) == 7 else colour
    return edit


def hockey_mask(part, x, y, colour):
    # Breathing holes on the mask's face, a red chevron above them.
    if part == 'face' and (x + y) % 3 == 0:
        return C['night']
    return colour


HERO_SKINS = [
    # (number, store name, parts, pixel edit or None)
    (2, 'Zudiz Fury', parts(hood('red'), visor('gold', 'cream'), shirt('lava', 'red', 'sunset'),
                            trousers('ink', 'red'), shoes('red')), None),
    (3, 'Zudiz Vermicetti', parts(hood('gold', 'sunset', step('sunset', 0.7)), visor('leaf'),
                                  shirt('cream', 'steel', 'white'), trousers('red'),
                                  face=step('pink', 1.2), badge='red'), None),
    (4, 'Greasy Zudiz', parts(hood('ink', 'night', 'night'), visor('asphalt', 'steel'),
                              shirt('asphalt', 'night', 'steel'), trousers('sky'), shoes('night')),
     None),
    (5, 'He-Zudiz', parts(hood('gold', step('gold', 0.85), 'sunset'), visor('steel', 'white'),
                          shirt('steel', 'slate', 'cream'), trousers('sunset'),
                          face=step('sunset', 1.3), badge='red'), None),
    (6, 'Anti-Banana Disguise', parts(hood('gold'), visor('ink', 'steel'), shirt('gold'),
                                      trousers(step('gold', 0.8)), shoes(step('sunset', 0.5)),
                                      face='gold', badge=step('sunset', 0.5)), None),
    (7, 'Maverick', parts(hood('leaf', step('leaf', 0.7), step('leaf', 0.5)), visor('gold', 'cream'),
                          shirt(step('leaf', 0.75)), trousers(step('leaf', 0.55)),
                          shoes('night'), badge='gold'), None),
    (8, 'Anti-Zudiz', parts(hood('gold'), visor('magenta', 'cream'), shirt('mint', 'leaf', 'cream'),
                            trousers('sunset'), shoes('cyan')), None),
    (9, 'Thriller Zudiz', parts(hood('night', 'ink', 'night'), visor('ink', 'cream'),
                                shirt('red', step('red', 0.6), 'gold'), trousers('red'),
                                shoes('cream', 'white', 'steel'), badge='gold'), None),
    (10, 'Smooth Zudiz', parts(hood('cream', 'steel', 'slate'), visor('night', 'steel'),
                               shirt('cream', 'steel', 'white'), trousers('cream', 'white'),
                               shoes('night'), badge='night'), None),
    (11, 'Ghostcatcher', parts(hood(step('sunset', 0.55)), visor('steel', 'cream'),
                               shirt(step('cream', 0.78), step('cream', 0.6), 'cream'),
                               trousers(step('cream', 0.78)), shoes('night'), badge='red'), None),
    (12, 'Adventure Zudiz', parts(hood(step('sunset', 0.5)), visor(step('sunset', 0.8), 'gold'),
                                  shirt(step('gold', 0.8), step('gold', 0.6), 'cream'),
                                  trousers(step('sunset', 0.45)), shoes(step('sunset', 0.3))), None),
    (13, 'Werewolf Zudiz', parts(hood('#8a5a3c', '#5e3a26', '#3c2418'), visor('gold', 'white'),
                                 shirt('slate', 'asphalt', 'steel'), trousers('dusk'),
                                 shoes('#5e3a26'), face='#c98a5a'), None),
    (14, 'Ghost Zudiz', parts(hood('cream', 'steel', 'slate'), visor('night', 'steel'),
                              shirt('cream', 'steel', 'white'), trousers('cream'), shoes('steel'),
                              face='cream', outline='slate', badge='cream'), see_through('aa')),
    (15, 'Dr. Zudiz I', parts(hood('steel', 'slate', 'asphalt'), visor('cyan', 'white'),
                              shirt('cream', 'steel', 'white'), trousers('sky'), shoes('night'),
                              badge='red'), None),
    (16, 'Dr. Zudiz II', parts(hood('mint'), visor('cream', 'white'), shirt('mint', 'leaf', 'cream'),
                               trousers('mint'), shoes('cream'), badge='cream'), None),
    (17, 'Breakfast Zudiz', parts(hood('gold', 'sunset'), visor('cream', 'white'),
                                  shirt('cream', step('cream', 0.8), 'white'),
                                  trousers('red', 'pink'), badge='gold'), None),
    (18, 'Inspector Zudiz', parts(hood('ink', 'night', 'night'), visor('night', 'steel'),
                                  shirt(step('sunset', 0.65), step('sunset', 0.45), 'sunset'),
                                  trousers(step('sunset', 0.45)), shoes('night')), None),
    (19, 'Zudiz Krueger', parts(hood(step('sunset', 0.45)), visor('red', 'gold'),
                                trousers(step('sunset', 0.4)), face=step('red', 1.3)),
     stripes('red', step('leaf', 0.75))),
    (20, 'Run, Zudiz, Run!', parts(hood(step('sunset', 0.55)), visor('sky', 'cream'),
                                   shirt('sky', step('sky', 0.6), 'cream'), trousers('red'),
                                   shoes('cream'), badge='cream'), None),
    (21, 'Kevvynwise', parts(hood('sunset', 'lava', step('lava', 0.6)), visor('cream', 'white'),
                             shirt('leaf', step('leaf', 0.6), 'mint'), trousers('sky'),
                             shoes('red')), None),
    (22, 'No Texture', {}, checker('magenta', 'night', 4)),
    (23, 'Shark Zudiz', parts(hood('steel', 'slate', 'asphalt'), visor('red', 'cream'),
                              shirt('steel', 'slate', 'cream'), trousers('slate'), shoes('asphalt'),
                              face='cream', badge='cream'), None),
    (24, 'Zudiz Voorhees', parts(hood('asphalt', 'ink', 'night'), visor('night', 'night'),
                                 shirt(step('leaf', 0.45), step('leaf', 0.3), step('leaf', 0.6)),
                                 trousers('ink'), shoes('night'), face='cream', badge='red'),
     hockey_mask),
]


def hero_part(ch, head):
    return (HEAD if head else BODY).get(ch)


def recoloured(palette, sprites, table, edit, part_of):
    out = []
    for name, pivot, rows in sprites:
        grid = []
        for y, row in enumerate(rows):
            line = []
            for x, ch in enumerate(row):
                colour = palette.get(ch, 'transparent')
                if colour == 'transparent':
                    line.append(None)
                    continue
                part = part_of(name, rows, ch, x, y)
                colour = table.get(part, colour)
                if edit:
                    colour = edit(part, x, y, colour)
                line.append(colour)
            grid.append(line)
        out.append((name, pivot, grid))
    return out


def first_row_with(rows, ch):
    return next((y for y, r in enumerate(rows) if ch in r), len(rows))


def hero_parts(name, rows, ch, x, y):
    return hero_part(ch, y < first_row_with(rows, 'm'))


# ---- the dog's skins ----------------------------------------------------------------------------
# The default dog: fur (n), its dark side, legs and ear (N), belly and muzzle (u), collar (t) and
# tag (y), eye glint (w), nose (k). The head is the right-hand third of the frame.
DOG_FRAMES = ('dog_run_', 'dog_jump_', 'dog_fall_', 'dog_wires_')
DOG = {'n': 'fur', 'N': 'fur_dark', 'u': 'belly', 't': 'collar', 'y': 'tag', 'w': 'eye',
       'k': 'nose', 'o': 'outline'}


def dog_parts(name, rows, ch, x, y):
    if not name.startswith(DOG_FRAMES):
        return None  # the hoverboard, the sparks and the shield stay the dog's own
    part = DOG.get(ch)
    if part and x >= len(rows[0]) * 2 // 3 and part in ('fur', 'fur_dark', 'belly'):
        return 'head_' + part
    return part


def fur(c, dark=None, belly=None, head=None, head_dark=None, head_belly=None):
    f = {'fur': col(c), 'fur_dark': col(dark) if dark else step(c, 0.65),
         'belly': col(belly) if belly else step(c, 1.4)}
    f['head_fur'] = col(head) if head else f['fur']
    f['head_fur_dark'] = col(head_dark) if head_dark else f['fur_dark']
    f['head_belly'] = col(head_belly) if head_belly else f['belly']
    return f


DOG_SKINS = [
    (2, 'North Viruv', parts(fur('steel', 'slate', 'cream'), collar='sky', eye='cyan'), None),
    (3, 'Pug Viruv', parts(fur(step('sunset', 1.45), step('sunset', 0.7), 'cream',
                               head_belly='asphalt', head_dark='asphalt'), collar='red'), None),
    (4, 'Black Pug Viruv', parts(fur('asphalt', 'night', 'slate', head_belly='night'),
                                 collar='gold', eye='steel'), None),
    (5, "Queen's Viruv", parts(fur('sunset', step('sunset', 0.6), 'cream'), collar='violet',
                               tag='gold'), None),
    (6, "Queen's Dark Viruv", parts(fur('ink', 'night', 'sunset', head_belly='cream'),
                                    collar='violet', tag='gold'), None),
    (7, 'Shibe', parts(fur(step('sunset', 0.85), step('sunset', 0.55), 'cream'), collar='red',
                       tag='cream'), None),
    (8, 'Black Shibe', parts(fur('asphalt', 'night', step('sunset', 0.8)), collar='red',
                             tag='cream'), None),
    (9, 'Anti-Banana Disguise', parts(fur('gold', step('sunset', 0.5), step('gold', 1.3)),
                                      collar=step('sunset', 0.5), tag=step('sunset', 0.5)), None),
    (10, 'Der Viruv', parts(fur(step('lava', 0.65), step('lava', 0.4), 'sunset'), collar='night',
                            tag='steel'), None),
    (11, 'Anti-Viruv', parts(fur('mint', step('mint', 0.6), 'cyan'), collar='magenta',
                             tag='pink', eye='red'), None),
    (12, 'Ghostly Viruv', parts(fur('cream', 'steel', 'white'), collar='violet', tag='grape',
                                outline='slate', eye='night'), see_through('aa')),
    (13, 'Evil Viruv', parts(fur('red', step('red', 0.55), 'lava'), collar='night', tag='steel',
                             eye='gold', nose='night'), None),
    (14, 'Superbuddy', parts(fur('sky', step('sky', 0.6), 'cyan'), collar='red', tag='gold'), None),
    (15, 'Punk Viruv', parts(fur('asphalt', 'night', 'slate', head_dark='magenta'),
                             collar='steel', tag='magenta'), None),
    (16, 'Greasy Viruv', parts(fur('ink', 'night', 'steel'), collar='red', tag='cream'), None),
    (17, 'Beorgie', parts(fur('cream', step('sunset', 0.6), 'white', head='sunset'), collar='sky',
                          tag='gold'), None),
    (18, 'Robocorn Viruv', parts(fur('steel', 'slate', 'cream'), collar='magenta', tag='pink',
                                 eye='cyan', nose='cyan'), None),
    (19, 'No Texture', {}, checker('magenta', 'night', 4)),
    (20, 'Shark Viruv', parts(fur(step('steel', 0.8), 'slate', 'cream'), collar='sky', tag='cream',
                              eye='night'), None),
]


# ---- the cat: drawn like the dog, smaller head with pointed ears, a tail held up --------------
def cat(pose, frame=0):
    p = Pic(26, 18)
    lift = {'run': [0, 1, 0, 1][frame], 'jump': 2, 'fall': 0, 'wires': 1}[pose]
    by = 8 - lift
    # tail, curled up
    tip = -5 if pose != 'fall' else -3
    p.line(4, by + 2, 2, by - 1, 'n')
    p.line(2, by - 1, 3 + frame % 2, by + tip, 'n')
    p.set(3 + frame % 2, by + tip, 'N')
    # body: slimmer than the dog's, with tabby stripes
    p.ellipse(11, by + 3, 7.5, 3, 'n')
    p.ellipse(11, by + 4.5, 5.5, 1.2, 'u')
    for x in (8, 11, 14):
        p.line(x, by + 0.5, x - 1, by + 2.5, 'N')
    legs = {
        'run': [[(6, 2), (9, -1), (14, 1), (17, -2)], [(6, 0), (9, 1), (14, -1), (17, 1)],
                [(6, -2), (9, 2), (14, -2), (17, 2)], [(6, 0), (9, 1), (14, -1), (17, 1)]][frame],
        'jump': [(5, 2), (8, 2), (15, -2), (18, -2)],
        'fall': [(6, 1), (9, 0), (14, 1), (17, 0)],
        'wires': [(7, 0), (9, 0), (14, 0), (16, 0)],
    }[pose]
    for x, dx in legs:
        p.line(x, by + 5, x + dx, 16 - lift // 2, 'n')
        p.set(x + dx, 17 - lift // 2, 'u')
    # head: round, two pointed ears, whiskers
    p.ellipse(20.5, by - 0.5, 3.5, 3, 'n')
    p.poly([(17.5, by - 2), (18.5, by - 6), (20.5, by - 3)], 'n')
    p.poly([(20.5, by - 3), (22.5, by - 6.5), (23.5, by - 2)], 'n')
    p.set(22, by - 4, 'p')
    p.ellipse(22.5, by + 0.8, 1.6, 1.1, 'u')
    p.set(22, by - 1, 'y')
    p.set(22.5, by - 1, 'o')
    p.set(24, by + 0.5, 'p')
    p.set(25, by, 'w')
    p.set(25, by + 1.5, 'w')
    # a red collar with a gold bell
    p.line(17.5, by + 1, 18, by + 3, 'r')
    p.set(18.5, by + 3.5, 'y')
    return p.outline()


CAT_PALETTE = dict(LOOK_ALL)
CAT_PALETTE.update({'n': step('sunset', 0.9), 'N': step('lava', 0.6), 'u': C['cream']})


def cat_sheet(dog_sprites, dog_palette):
    """The cat's frames under the dog's names; the hoverboard, sparks and shield are the dog's."""
    out = []
    for name, pivot, rows in dog_sprites:
        pose = next((p for p in ('run', 'jump', 'fall', 'wires') if name.startswith(f'dog_{p}_')), None)
        if pose is None:
            out.append((name, pivot, [[None if dog_palette.get(ch, 'transparent') == 'transparent'
                                       else dog_palette[ch] for ch in r] for r in rows]))
            continue
        pic = cat(pose, int(name.rsplit('_', 1)[1])).doubled()
        out.append((name, pivot, [[None if ch == '.' else CAT_PALETTE[ch] for ch in r]
                                  for r in pic.rows()]))
    return out


# ---- the triple-floppies indicator: the ammo pips in the triple laser's magenta ---------------
def pip(full, body, light, dark, label):
    p = Pic(12, 12)
    p.rect(0, 0, 11, 11, 'o')
    p.rect(1, 1, 10, 10, body if full else dark)
    if full:
        p.rect(3, 1, 8, 2, light)  # the shutter
        p.set(6, 2, 'k')
        p.rect(3, 6, 8, 9, light)  # the label
        p.rect(4, 7, 7, 7, label)
    else:
        p.rect(3, 1, 8, 2, 'l')
        p.rect(3, 6, 8, 9, 'l')
    return p


def triple_floppies():
    sprites = []
    for full, name in ((True, 'pip_full'), (False, 'pip_empty')):
        p = pip(full, 'm', 'p', 'k', 'g')
        sprites.append((name, '0.5 0.5', p))
    return sprites


# ---- the upgrade icons and their level marks ---------------------------------------------------
def icon_freeze():
    p = Pic(16, 16)
    for a, b in (((8, 1), (8, 14)), ((2, 4), (14, 11)), ((2, 11), (14, 4))):
        p.line(a[0], a[1], b[0], b[1], 'c')
    for x, y in ((8, 1), (8, 14), (2, 4), (14, 11), (2, 11), (14, 4)):
        p.set(x, y, 'w')
    p.rect(7, 7, 9, 8, 'b')
    return p.outline()


def icon_shield():
    p = Pic(16, 16)
    p.poly([(2, 2), (14, 2), (14, 8), (8, 15), (2, 8)], 't')
    p.poly([(8, 2), (14, 2), (14, 8), (8, 15)], 'T')
    p.rect(5, 5, 6, 7, 'w')
    return p.outline()


def icon_magnet():
    p = Pic(16, 16)
    p.rect(2, 3, 5, 12, 'r')
    p.rect(10, 3, 13, 12, 'r')
    p.rect(2, 11, 13, 14, 'r')
    p.rect(2, 2, 5, 4, 'e')
    p.rect(10, 2, 13, 4, 'e')
    p.rect(3, 12, 12, 12, 'f')
    p.set(7, 1, 'y')
    p.set(8, 0, 'y')
    return p.outline()


def icon_triple():
    p = Pic(16, 16)
    for i, y in enumerate((2, 7, 12)):
        x = (2, 5, 2)[i]
        p.rect(x, y, x + 8, y + 2, 'm')
        p.rect(x + 2, y, x + 5, y, 'p')
    return p.outline()


def coin(p, cx, cy):
    p.ellipse(cx, cy, 3.6, 3.6, 'y')
    p.rect(cx - 0.5, cy - 2, cx - 0.5, cy + 1, 's')
    p.set(cx - 2, cy - 2, 'w')


def icon_coins(n):
    p = Pic(16, 16)
    spots = {2: [(5, 9), (11, 7)], 3: [(4, 11), (12, 11), (8, 5)]}[n]
    for cx, cy in spots:
        coin(p, cx, cy)
    p.outline()
    for i in range(n):  # the multiplier's ticks in the corner
        p.set(1 + i * 2, 1, 'w')
    return p


def mark(lit):
    p = Pic(8, 8)
    p.rect(0, 0, 7, 7, 'o')
    p.rect(1, 1, 6, 6, 'y' if lit else 'a')
    if lit:
        p.rect(1, 1, 6, 1, 'w')
        p.rect(1, 6, 6, 6, 's')
    else:
        p.rect(1, 1, 6, 1, 'l')
    return p


def pic_grid(pic, palette):
    return [[None if ch == '.' else palette[ch] for ch in r] for r in pic.rows()]


# ---- the contact sheet --------------------------------------------------------------------------
def write_png(path, w, h, rgba):
    raw = b''.join(b'\0' + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def contact_sheet(path, rows, scale):
    """rows: lists of colour grids, drawn left to right on the dusk colour, `scale` times."""
    cell_w = max(len(g[0]) for row in rows for g in row) + 4
    cell_h = [max(len(g) for g in row) + 4 for row in rows]
    w = cell_w * max(len(r) for r in rows) * scale
    h = sum(cell_h) * scale
    bg = bytes.fromhex(C['dusk'][1:]) + b'\xff'
    buf = bytearray(bg * (w * h))
    oy = 0
    for row, ch in zip(rows, cell_h):
        for i, grid in enumerate(row):
            ox = i * cell_w + (cell_w - len(grid[0])) // 2
            top = oy + ch - 2 - len(grid)
            for y, line in enumerate(grid):
                for x, c in enumerate(line):
                    if c is None:
                        continue
                    a = int(c[7:9], 16) if len(c) > 7 else 255
                    rgb = [int(c[k:k + 2], 16) for k in (1, 3, 5)]
                    for dy in range(scale):
                        for dx in range(scale):
                            j = (((top + y) * scale + dy) * w + (ox + x) * scale + dx) * 4
                            for k in range(3):
                                buf[j + k] = (rgb[k] * a + buf[j + k] * (255 - a)) // 255
        oy += ch
    write_png(path, w, h, buf)


def top_of(rows, x, chars):
    return next((y for y, r in enumerate(rows) if r[x] in chars), None)


def add_shape(sprites, default_sprites, names, anchor, shape, colour):
    """Paints `shape` ((dx, dy) pixels from the anchor) on the named frames with a dark rim;
    anchor(rows) finds the spot on the default frame, or None to leave the frame be."""
    rows_of = {n: r for n, _, r in default_sprites}
    for name, _, grid in sprites:
        if not name.startswith(names):
            continue
        at = anchor(rows_of[name])
        if at is None:
            continue
        spots = {(at[0] + dx, at[1] + dy) for dx, dy in shape}
        spots = {(x, y) for x, y in spots if 0 <= y < len(grid) and 0 <= x < len(grid[0])}
        for x, y in spots:
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) not in spots and 0 <= ny < len(grid) and 0 <= nx < len(grid[0]) \
                        and grid[ny][nx] is None:
                    grid[ny][nx] = C['night']
        for x, y in spots:
            grid[y][x] = col(colour)


def doubled_shape(cells):
    return [(2 * x + dx, 2 * y + dy) for x, y in cells for dx in (0, 1) for dy in (0, 1)]


# The shark's fin: a slanted triangle; the robot unicorn's horn: a thin spike forward.
FIN = [(0, -1), (1, -1), (2, -1), (1, -2), (2, -2), (2, -3)]
HORN = [(1, -1), (2, -2), (3, -3)]


def eye_of(rows):
    y = next((y for y, r in enumerate(rows) if 'w' in r), None)
    return None if y is None else (rows[y].index('w'), y)


def extras(kind, number, sprites, default_sprites):
    if kind == 'hero' and number == 23:
        add_shape(sprites, default_sprites, ('hero_',),
                  lambda rows: (11, top_of(rows, 11, 'vgd')), FIN + [(3, -3), (3, -4)], 'steel')
    if kind == 'dog' and number == 20:
        add_shape(sprites, default_sprites, DOG_FRAMES,
                  lambda rows: (20, top_of(rows, 22, 'nN')), doubled_shape(FIN), step('steel', 0.8))
    if kind == 'dog' and number == 18:
        add_shape(sprites, default_sprites, DOG_FRAMES,
                  lambda rows: eye_of(rows) and (eye_of(rows)[0] - 2, eye_of(rows)[1] - 6),
                  doubled_shape(HORN), 'gold')


def halved(grid):
    return [row[::2] for row in grid[::2]]


def main():
    hero_palette, hero_sprites = read_sheet('Hero/hero')
    dog_palette, dog_sprites = read_sheet('Companions/dog')

    write_base_sheet('PlayerSkins/player_spritesheet_01',
                     'Zudiz: the default hero, unchanged. Written by scripts/art/skins.py.', 'Hero/hero')
    write_base_sheet('PlayerSkins/dog_spritesheet_01',
                     'Viruv: the default dog, unchanged. Written by scripts/art/skins.py.',
                     'Companions/dog')

    hero_shown = [recoloured(hero_palette, hero_sprites, {}, None, hero_parts)]
    for number, store, table, edit in HERO_SKINS:
        sprites = recoloured(hero_palette, hero_sprites, table, edit, hero_parts)
        extras('hero', number, sprites, hero_sprites)
        write_colour_sheet(f'PlayerSkins/player_spritesheet_{number:02d}',
                           f'{store}: the default hero recoloured. Written by scripts/art/skins.py.',
                           sprites)
        hero_shown.append(sprites)

    dog_shown = [recoloured(dog_palette, dog_sprites, {}, None, dog_parts)]
    for number, store, table, edit in DOG_SKINS:
        sprites = recoloured(dog_palette, dog_sprites, table, edit, dog_parts)
        extras('dog', number, sprites, dog_sprites)
        write_colour_sheet(f'PlayerSkins/dog_spritesheet_{number:02d}',
                           f'{store}: the default dog recoloured. Written by scripts/art/skins.py.',
                           sprites)
        dog_shown.append(sprites)
    cat_sprites = cat_sheet(dog_sprites, dog_palette)
    write_colour_sheet('PlayerSkins/dog_spritesheet_21',
                       'Mr. Schnitzel: a ginger cat under the dog\'s sprite names (the hoverboard,\n'
                       'sparks and shield are the dog\'s). Written by scripts/art/skins.py.', cat_sprites)
    dog_shown.append(cat_sprites)

    look = dict(LOOK_ALL)
    floppies = [(n, piv, pic_grid(p, look)) for n, piv, p in triple_floppies()]
    write_colour_sheet('triple_floppies',
                       'The laser pips while triple bullets run: the same names as the plain pips\n'
                       '(UI/controls), in the triple floppy\'s magenta. Written by scripts/art/skins.py.',
                       floppies)

    icons = [('upgrade_freeze_enemies', icon_freeze()), ('upgrade_dog_shield', icon_shield()),
             ('upgrade_money_magnet', icon_magnet()), ('upgrade_triple_bullets', icon_triple()),
             ('upgrade_double_coins', icon_coins(2)), ('upgrade_triple_coins', icon_coins(3)),
             ('upgrade_mark_off', mark(False)), ('upgrade_mark_on', mark(True))]
    write_colour_sheet('UI/upgrades',
                       'The upgrades menu: one 16x16 icon per upgrade and the level marks (five per\n'
                       'row, off and on). Written by scripts/art/skins.py.',
                       [(n, '0.5 0.5', pic_grid(p, look)) for n, p in icons])

    def frame(sprites, name):
        return next(g for n, _, g in sprites if n == name)
    os.makedirs(DOCS, exist_ok=True)
    contact_sheet(os.path.join(DOCS, 'skins.png'),
                  [[frame(s, 'hero_stand_0') for s in hero_shown[:12]],
                   [frame(s, 'hero_stand_0') for s in hero_shown[12:]],
                   [halved(frame(s, 'dog_run_0')) for s in dog_shown[:11]],
                   [halved(frame(s, 'dog_run_0')) for s in dog_shown[11:]],
                   [g for _, _, g in floppies] + [pic_grid(p, look) for _, p in icons]], 3)


if __name__ == '__main__':
    main()
