#!/usr/bin/env python3
"""Draws the game's pictures and its program icon.

    python3 assets/draw.py [--out FOLDER]

writes, under the top of the source tree (or FOLDER), assets/invader1.bmp .. invader4.bmp,
assets/bonus.bmp, assets/vormex.ico (the caption-bar icon), assets/vormex-file.ico (the same at 16 to
256 pixels, the Windows program file's icon) and the launcher icon of the desktop
theme: packaging/icons/hicolor/NxN/apps/vormex-invaders.png for N = 16, 32, 48, 64, 128, 256,
packaging/icons/hicolor/scalable/apps/vormex-invaders.svg, and the web page's launcher icons
packaging/web/vormex-invaders-N.png for N = 192 and 512 (named by its manifest).
The build reads the files written here; run this again only after changing a drawing.

The sprites are drawn as maps of blocks: '#' is a white block, '.' a black one. Each block
column and block row has its own size in pixels (mostly 3), so that a figure fills exactly
the box it has to fill while keeping the blocky arcade look.
"""

import argparse
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# 96 dots per inch, in pixels per metre.
PIXELS_PER_METRE = 3780


class Sprite:
    """A white figure on black: a block map placed in a picture of a given size."""

    def __init__(self, name, size, origin, columns, rows, drawing):
        self.name = name
        self.width, self.height = size
        self.left, self.top = origin
        self.columns = columns
        self.rows = rows
        self.map = drawing.strip().splitlines()
        assert len(self.map) == len(rows), name
        assert all(len(line) == len(columns) for line in self.map), name

    def pixels(self):
        image = [[BLACK] * self.width for _ in range(self.height)]
        y = self.top
        for line, block_height in zip(self.map, self.rows):
            x = self.left
            for cell, block_width in zip(line, self.columns):
                if cell == '#':
                    for dy in range(block_height):
                        for dx in range(block_width):
                            image[y + dy][x + dx] = WHITE
                x += block_width
            y += block_height
        return image


# Row 1: the crab, arms hanging down. The outer block columns are one pixel wider so that the
# eleven columns span 35 pixels.
INVADER1 = Sprite('invader1', (40, 28), (1, 1),
                  [4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4], [3] * 8, """
..#.....#..
...#...#...
..#######..
.##.###.##.
###########
#.#######.#
#.#.....#.#
...##.##...
""")

# Row 2: the crab with its arms raised.
INVADER2 = Sprite('invader2', (42, 31), (2, 1),
                  [3] * 11, [3] * 8, """
....#.#....
#...#.#...#
#.#######.#
###.###.###
###########
.#########.
..#.#.#.#..
##.......##
""")

# Row 3: the octopus.
INVADER3 = Sprite('invader3', (43, 31), (2, 1),
                  [3] * 12, [3] * 8, """
....####....
.##########.
############
###..##..###
############
..###..###..
.##.#..#.##.
##........##
""")

# Row 4: the small squid, in a picture much larger than the figure.
INVADER4 = Sprite('invader4', (42, 42), (1, 1),
                  [3] * 8, [3] * 8, """
...##...
..####..
.######.
##.##.##
########
..#..#..
.#.##.#.
#.#..#.#
""")

# The bonus ship. Fourteen block columns, the outer ones four pixels wide, span 44 pixels;
# the legs are two pixels high so that the ship spans 19 rows.
BONUS = Sprite('bonus', (49, 27), (2, 2),
               [4] + [3] * 12 + [4], [3, 3, 3, 3, 3, 2, 2], """
.....####.....
....######....
.############.
##.##.##.##.##
##############
..##..##..##..
.##........##.
""")

SPRITES = [INVADER1, INVADER2, INVADER3, INVADER4, BONUS]


def bmp_24(image):
    """An uncompressed 24-bit bitmap file, rows bottom-up, each padded to 4 bytes."""
    height = len(image)
    width = len(image[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(image):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        body += line
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(body),
                       PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    offset = 14 + len(info)
    header = struct.pack('<2sIHHI', b'BM', offset + len(body), 0, 0, offset)
    return header + info + bytes(body)


# ---------------------------------------------------------------------------------------------
# The program icon: a window page turned slightly away on its right (so shorter there) with a
# cyan title strip, a black outline and a shadow at the lower right; '.' is transparent, 'k' the
# outline, 'c' the title strip, 'w' the page and 'g' the shadow.

ICON_32 = """
................................
................................
................................
..kkkkkkkkk.....................
..kcccccccckkkkkkkkk............
..kccccccccccccccccckkkkkkkk....
..kcccccccccccccccccccccccck....
..kcccccccccccccccccccccccckgg..
..kcccccccccccccccccccccccckgg..
..kkkkkkkkkcccccccccccccccckgg..
..kwwwwwwwwkkkkkkkkkccccccckgg..
..kwwwwwwwwwwwwwwwwwkkkkkkkkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwwwwwwwwkgg..
..kwwwwwwwwwwwwwwwwwkkkkkkkkgg..
..kwwwwwwwwkkkkkkkkkgggggggggg..
..kkkkkkkkkggggggggggggggggggg..
....gggggggggggggggggg..........
....ggggggggg...................
................................
"""

ICON_16 = """
................
.kkkkkkk........
.kcccccckkkkkk..
.kccccccccccckg.
.kkkkkkkccccckg.
.kwwwwwwkkkkkkg.
.kwwwwwwwwwwwkg.
.kwwwwwwwwwwwkg.
.kwwwwwwwwwwwkg.
.kwwwwwwwwwwwkg.
.kwwwwwwwwwwwkg.
.kwwwwwwwwwwwkg.
.kwwwwwwwwwwwkg.
.kwwwwwwkkkkkkg.
.kkkkkkkggggggg.
..ggggggg.......
"""

# The standard 16-colour palette; the icon uses black, grey, cyan and white from it.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
INDEX_16 = {'.': 0, 'k': 0, 'w': 15, 'c': 14, 'g': 8}
# Two colours: the shadow is black, and so is the title strip (a light strip would vanish
# into the page).
PALETTE_2 = [(0, 0, 0), (255, 255, 255)]
INDEX_2 = {'.': 0, 'k': 0, 'w': 1, 'c': 0, 'g': 0}


def icon_map(drawing):
    grid = drawing.strip().splitlines()
    assert all(len(line) == len(grid) for line in grid)
    return grid


def scaled_map(grid, factor):
    """The picture map with each map pixel a factor x factor square."""
    return [''.join(role * factor for role in row) for row in grid for _ in range(factor)]


def ico_image(grid, palette, index, bits):
    """One icon image: BITMAPINFOHEADER, palette, colour bits, then the AND mask."""
    size = len(grid)

    def packed(values, value_bits):
        stride = ((size * value_bits + 31) // 32) * 4
        data = bytearray()
        for row in reversed(values):
            line = bytearray()
            count = 8 // value_bits
            for start in range(0, size, count):
                byte = 0
                for i, value in enumerate(row[start:start + count]):
                    byte |= value << (8 - value_bits * (i + 1))
                line.append(byte)
            line += bytes(stride - len(line))
            data += line
        return data

    colours = packed([[index[role] for role in row] for row in grid], bits)
    mask = packed([[1 if role == '.' else 0 for role in row] for row in grid], 1)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0,
                       len(colours) + len(mask), 0, 0, len(palette), 0)
    quads = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + quads + bytes(colours) + bytes(mask)


def ico_file(images):
    """An icon file from (size, colour count, bits per pixel, image data) entries."""
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = bytearray()
    data = bytearray()
    for size, colours, bits, image in images:
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, colours % 256, 0, 1, bits,
                               len(image), offset + len(data))
        data += image
    return header + bytes(entries) + bytes(data)


def png_rgba(grid, colours, scale=1):
    """An 8-bit RGBA PNG of a picture map, each map pixel a scale x scale square, '.' transparent."""
    size = len(grid) * scale
    raw = bytearray()
    for row in grid:
        line = bytearray([0])
        for role in row:
            line += (bytes(colours[role] + (255,)) if role != '.' else bytes(4)) * scale
        raw += bytes(line) * scale

    def chunk(kind, payload):
        return (struct.pack('>I', len(payload)) + kind + payload
                + struct.pack('>I', zlib.crc32(kind + payload) & 0xFFFFFFFF))

    ihdr = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


# ---------------------------------------------------------------------------------------------
# The launcher icon, for menus, docks and app grids: the octopus of the formation's third row in
# white, one map pixel per block of its sprite, over the player's light cyan cannon and its shot,
# on a black tile with its corners cut. It is drawn on 16 x 16 map pixels and every size is a
# whole multiple of that, so that each size shows the same sharp blocks; 'k' is black, 'w' white,
# 'c' the cannon's cyan, '.' transparent.

LAUNCHER_SIZES = (16, 32, 48, 64, 128, 256)
# The sizes a browser asks of an installable page: the home screen's and the splash screen's.
WEB_LAUNCHER_SIZES = (192, 512)
LAUNCHER_COLOURS = {'k': (0, 0, 0), 'w': (255, 255, 255), 'c': (128, 255, 255)}
# Where the invader's top-left block stands on the tile.
LAUNCHER_INVADER_ORIGIN = (2, 1)


def launcher_map():
    size = 16
    tile = [['k'] * size for _ in range(size)]
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        tile[y][x] = '.'
    left, top = LAUNCHER_INVADER_ORIGIN
    for dy, line in enumerate(INVADER3.map):
        for dx, cell in enumerate(line):
            tile[top + dy][left + dx] = 'w' if cell == '#' else 'k'
    # The shot, on its way up from the middle of the cannon.
    for x in (7, 8):
        for y in (9, 10, 11):
            tile[y][x] = 'w'
    for x in range(5, 11):
        for y in (13, 14):
            tile[y][x] = 'c'
    return [''.join(row) for row in tile]


def svg_crisp(grid, colours, size):
    """The picture map as an SVG of whole-unit rectangles, one per run of a colour along a row,
    drawn with crisp edges so that no renderer smooths the blocks into one another."""
    units = len(grid)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
             f'viewBox="0 0 {units} {units}" shape-rendering="crispEdges">']
    for y, row in enumerate(grid):
        x = 0
        while x < units:
            end = x
            while end < units and row[end] == row[x]:
                end += 1
            if row[x] != '.':
                fill = '#%02X%02X%02X' % colours[row[x]]
                lines.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="{fill}"/>')
            x = end
    lines.append('</svg>')
    return ('\n'.join(lines) + '\n').encode('ascii')


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb') as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser(description='Draws the pictures and the program icon.')
    parser.add_argument('--out', default=ROOT, help='folder to write into (default: the source tree)')
    root = parser.parse_args().out
    for sprite in SPRITES:
        write(root, f'assets/{sprite.name}.bmp', bmp_24(sprite.pixels()))

    big = icon_map(ICON_32)
    small = icon_map(ICON_16)
    write(root, 'assets/vormex.ico', ico_file([
        (32, 2, 1, ico_image(big, PALETTE_2, INDEX_2, 1)),
        (32, 16, 4, ico_image(big, PALETTE_16, INDEX_16, 4)),
        (16, 16, 4, ico_image(small, PALETTE_16, INDEX_16, 4)),
    ]))
    # The program file's icon, as Explorer shows it from its small list to its extra large view:
    # the same drawing, its 48 and 256 pixel images whole blocks of the 16 and 32 pixel maps.
    write(root, 'assets/vormex-file.ico', ico_file([
        (256, 16, 4, ico_image(scaled_map(big, 8), PALETTE_16, INDEX_16, 4)),
        (48, 16, 4, ico_image(scaled_map(small, 3), PALETTE_16, INDEX_16, 4)),
        (32, 16, 4, ico_image(big, PALETTE_16, INDEX_16, 4)),
        (16, 16, 4, ico_image(small, PALETTE_16, INDEX_16, 4)),
    ]))
    launcher = launcher_map()
    for size in LAUNCHER_SIZES:
        write(root, f'packaging/icons/hicolor/{size}x{size}/apps/vormex-invaders.png',
              png_rgba(launcher, LAUNCHER_COLOURS, size // len(launcher)))
    write(root, 'packaging/icons/hicolor/scalable/apps/vormex-invaders.svg',
          svg_crisp(launcher, LAUNCHER_COLOURS, 256))
    for size in WEB_LAUNCHER_SIZES:
        write(root, f'packaging/web/vormex-invaders-{size}.png',
              png_rgba(launcher, LAUNCHER_COLOURS, size // len(launcher)))


if __name__ == '__main__':
    main()
