#!/usr/bin/env python3
"""Writes the hub's menu icons (assets/art/UI/hub_menus.pxm): one 14x14 icon per main button,
drawn on a dark outline in the look guide's palette: python3 scripts/art/hub_menus.py
"""
from companions import Pic, write_sheet

# Rows of palette characters, 14 wide; '.' is see-through.
ICONS = {
    'icon_play': [
        '..............',
        '...oo.........',
        '...otoo.......',
        '...otttoo.....',
        '...otttttoo...',
        '...otttttttoo.',
        '...otttttttwo.',
        '...otttttttoo.',
        '...otttttoo...',
        '...otttoo.....',
        '...otoo.......',
        '...oo.........',
        '..............',
        '..............',
    ],
    'icon_customize': [  # a jacket
        '..............',
        '....oo..oo....',
        '..oopmoompoo..',
        '.oppmmwwmmppo.',
        '.opmmmwwmmmpo.',
        '.oommmwwmmmoo.',
        '..ommmwwmmmo..',
        '..ommmwwmmmo..',
        '..ommmwwmmmo..',
        '..ommmwwmmmo..',
        '..oppppppppo..',
        '..oooooooooo..',
        '..............',
        '..............',
    ],
    'icon_upgrades': [  # an arrow up over a bar
        '......oo......',
        '.....oyyo.....',
        '....oyyyyo....',
        '...oyyyyyyo...',
        '..oyyyyyyyyo..',
        '..oooyyyyooo..',
        '....oyyyyo....',
        '....oyyyyo....',
        '....oyyyyo....',
        '....oyssyo....',
        '....oooooo....',
        '..oooooooooo..',
        '..osssssssso..',
        '..oooooooooo..',
    ],
    'icon_apartment': [  # a house with a lit window
        '......oo......',
        '.....occo.....',
        '....occcco....',
        '...occccccco..',
        '..occccccccco.',
        '.oooooooooooo.',
        '..obbbbbbbbo..',
        '..obyyobbbbo..',
        '..obyyobooob..',
        '..obbbbbowob..',
        '..obbbbbowob..',
        '..oooooooooo..',
        '..............',
        '..............',
    ],
    'icon_stats': [  # three bars
        '..............',
        '.........ooo..',
        '.........oto..',
        '.....ooo.oto..',
        '.....oto.oto..',
        '.....oto.oto..',
        '.ooo.oto.oto..',
        '.oto.oto.oto..',
        '.oto.oto.oto..',
        '.oto.oto.oto..',
        '.oto.oto.oto..',
        'oooooooooooooo',
        'owwwwwwwwwwwwo',
        'oooooooooooooo',
    ],
    'icon_settings': [  # a cog
        '......oo......',
        '...oo.oeo.oo..',
        '...oeooeeoeo..',
        '....oeeeeeo...',
        '.oooeeooeeooo.',
        '.oeeeo..oeeeo.',
        '..ooeo..oeoo..',
        '.oeeeo..oeeeo.',
        '.oooeeooeeooo.',
        '....oeeeeeo...',
        '...oeoeeoeo...',
        '...oo.oeo.oo..',
        '......oo......',
        '..............',
    ],
    'icon_games_service': [  # a trophy
        '..............',
        '.oooooooooooo.',
        'oyoyyyyyyyyoyo',
        'oyoyyywyyyyoyo',
        '.ooyyywyyyyoo.',
        '...oyyyyyyo...',
        '....oyyyyo....',
        '.....oyyo.....',
        '......oo......',
        '.....oyyo.....',
        '....oooooo....',
        '...osssssso...',
        '...oooooooo...',
        '..............',
    ],
    'icon_credits': [  # a star
        '......oo......',
        '......opo.....',
        '.....oppo.....',
        '.....oppo.....',
        'oooooppwpooooo',
        'opppppppppppo.',
        '.opppppppppo..',
        '..oppppppo....',
        '..opppppppo...',
        '.opppoooppo...',
        '.oppo...oppo..',
        'oppo.....opo..',
        'ooo.......oo..',
        '..............',
    ],
    'icon_quit': [  # a door, ajar
        '..............',
        '..oooooooooo..',
        '..olllllllao..',
        '..olooooooao..',
        '..olodddoaao..',
        '..olodddoaao..',
        '..olodddyaao..',
        '..olodddoaao..',
        '..olodddoaao..',
        '..olodddoaao..',
        '..olooooooao..',
        '.oooooooooooo.',
        '.orrrrrrrrrro.',
        '.oooooooooooo.',
    ],
}


def pic(rows):
    assert len(rows) == 14 and all(len(r) == 14 for r in rows), rows
    p = Pic(14, 14)
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            p.px[y][x] = c
    return p


def main():
    sprites = [(name, pic(rows), (0.5, 0.5)) for name, rows in ICONS.items()]
    write_sheet('UI/hub_menus', "The hub's main-button icons.\nWritten by scripts/art/hub_menus.py.",
                sprites)


if __name__ == '__main__':
    main()
