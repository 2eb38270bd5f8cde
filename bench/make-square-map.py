#!/usr/bin/env python3
"""Writes a square map for the map benchmarks into FOLDER: SIDE x SIDE cells
of 32 x 32 tiles in three layers (the ground full, the other two a quarter
and a sixteenth full, an eighth of the cells flipped) over a tileset of 256
tiles (terrain.tsx with its picture terrain.bmp), as csv.tmx, zlib.tmx
(base64 and zlib) and csv.tmj.

Usage: bench/make-square-map.py FOLDER SIDE
"""
import base64, json, struct, sys, zlib
import os
folder, side = sys.argv[1], int(sys.argv[2])
os.makedirs(folder, exist_ok=True)
tile, columns = 32, 16
# The tileset's picture: 16 x 16 tiles, each its own colours, as a 24-bit BMP.
width = height = tile * columns
row = bytearray()
rows = []
for y in reversed(range(height)):
    row = bytearray()
    for x in range(width):
        t = (y // tile) * columns + x // tile
        row += bytes(((t * 37 + x) & 255, (t * 11 + y) & 255, (x * y + t) & 255))
    rows.append(bytes(row))
pixels = b''.join(rows)
with open(f'{folder}/terrain.bmp', 'wb') as out:
    out.write(b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54) +
              struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0) + pixels)
with open(f'{folder}/terrain.tsx', 'w') as out:
    out.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.8" name="terrain" tilewidth="{tile}" '
              f'tileheight="{tile}" tilecount="{columns * columns}" columns="{columns}">\n'
              f' <image source="terrain.bmp" width="{width}" height="{height}"/>\n</tileset>\n')
flips = (0, 0, 0, 0, 0, 0, 0, 0x80000000, 0, 0, 0, 0, 0, 0, 0, 0x40000000)
def cells(every):
    return [(1 + (x * 7 + y * 13) % 256) | flips[(x + 3 * y) % 16] if (x + y) % every == 0 else 0
            for y in range(side) for x in range(side)]
layers = [('ground', cells(1)), ('paths', cells(4)), ('details', cells(16))]
def tmx(encode):
    text = (f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" '
            f'renderorder="right-down" width="{side}" height="{side}" tilewidth="{tile}" tileheight="{tile}" '
            f'infinite="0" nextlayerid="4" nextobjectid="1">\n <tileset firstgid="1" source="terrain.tsx"/>\n')
    for number, (name, data) in enumerate(layers, 1):
        text += f' <layer id="{number}" name="{name}" width="{side}" height="{side}">\n  {encode(data)}\n </layer>\n'
    return text + '</map>\n'
def csv(data):
    return '<data encoding="csv">\n' + ',\n'.join(','.join(map(str, data[y * side:(y + 1) * side]))
                                                  for y in range(side)) + '\n</data>'
def packed(data):
    raw = b''.join(struct.pack('<I', cell) for cell in data)
    return '<data encoding="base64" compression="zlib">' + base64.b64encode(zlib.compress(raw)).decode() + '</data>'
open(f'{folder}/csv.tmx', 'w').write(tmx(csv))
open(f'{folder}/zlib.tmx', 'w').write(tmx(packed))
json.dump({'type': 'map', 'version': '1.8', 'orientation': 'orthogonal', 'renderorder': 'right-down',
           'width': side, 'height': side, 'tilewidth': tile, 'tileheight': tile, 'infinite': False,
           'nextlayerid': 4, 'nextobjectid': 1, 'tilesets': [{'firstgid': 1, 'source': 'terrain.tsx'}],
           'layers': [{'id': n, 'name': name, 'type': 'tilelayer', 'x': 0, 'y': 0, 'width': side, 'height': side,
                       'opacity': 1, 'visible': True, 'data': data} for n, (name, data) in enumerate(layers, 1)]},
          open(f'{folder}/csv.tmj', 'w'))
