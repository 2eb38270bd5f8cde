#!/usr/bin/env python3
"""Writes the inputs the Windows tool is compared on into a folder: pictures
of every kind the tool reads (BMP at several depths, PNG with and without
transparency, sizes that shrink and enlarge, a sheet, a side texture, a
name with non-ASCII letters, a text file named .bmp, an empty file) and
square Tiled maps in XML and JSON with their tileset and its picture, and
an earlier run's tiles to be replaced."""
import base64
import json
import os
import struct
import sys
import zlib

from PIL import Image


def texture(size, seed):
    picture = Image.new("RGBA", size)
    width, height = size
    picture.putdata([((x * 37 + seed) % 256, (y * 53 + seed * 3) % 256, (x * y + seed * 7) % 256, 255)
                     for y in range(height) for x in range(width)])
    return picture


def with_transparency(picture):
    pixels = [(r, g, b, 0 if (r + g) % 5 == 0 else (128 if (r + b) % 7 == 0 else 255))
              for r, g, b, _ in picture.getdata()]
    out = Image.new("RGBA", picture.size)
    out.putdata(pixels)
    return out


def write_pictures(folder):
    texture((32, 32), 1).convert("RGB").save(f"{folder}/grass.bmp")
    texture((32, 32), 2).convert("RGB").save(f"{folder}/grass_side.bmp")
    texture((64, 48), 3).convert("RGB").save(f"{folder}/stone.png")
    with_transparency(texture((16, 16), 4)).save(f"{folder}/glass.png")
    texture((100, 20), 5).convert("P", palette=Image.ADAPTIVE, colors=200).save(f"{folder}/wide.bmp")
    texture((7, 5), 6).convert("RGB").save(f"{folder}/tiny.bmp")
    # A sheet of 3 x 2 cells of 16 x 16 with 2 pixels between them.
    sheet = Image.new("RGB", (52, 34), (255, 0, 255))
    for row in range(2):
        for column in range(3):
            sheet.paste(texture((16, 16), 10 + row * 3 + column).convert("RGB"), (column * 18, row * 18))
    sheet.save(f"{folder}/sheet.png")
    texture((32, 32), 8).convert("RGB").save(f"{folder}/Straße_ÄÖÜ_日本.bmp")
    texture((32, 32), 13).convert("RGB").save(f"{folder}/Straße_ÄÖÜ_日本_side.bmp")
    texture((24, 24), 9).convert("RGB").save(f"{folder}/sand.bmp")
    texture((24, 24), 12).convert("RGB").save(f"{folder}/water.bmp")
    # An earlier run's tiles beside grass.bmp, which a run without -o replaces.
    for tile in ("grass_rf.bmp", "grass_lf.bmp"):
        with open(f"{folder}/{tile}", "w") as earlier:
            earlier.write("an earlier run's tile\n")
    with open(f"{folder}/notes.bmp", "w") as text:
        text.write("This is no picture at all.\n")
    open(f"{folder}/empty.bmp", "wb").close()


def tileset_picture(folder, name, columns, rows, tile):
    atlas = Image.new("RGB", (columns * tile, rows * tile))
    for index in range(columns * rows):
        atlas.paste(texture((tile, tile), 20 + index).convert("RGB"),
                    ((index % columns) * tile, (index // columns) * tile))
    atlas.save(f"{folder}/{name}")


def cells(width, height, tiles):
    # Some cells flipped, one empty.
    flips = [0, 0x80000000, 0x40000000, 0x20000000]
    out = []
    for y in range(height):
        for x in range(width):
            index = (x * 3 + y) % (tiles + 1)
            out.append(0 if index == tiles else (index + 1) | flips[(x + y) % 4])
    return out


def write_maps(folder):
    os.makedirs(f"{folder}/maps", exist_ok=True)
    tileset_picture(f"{folder}/maps", "meadow.png", 4, 2, 16)
    with open(f"{folder}/maps/meadow.tsx", "w") as tsx:
        tsx.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<tileset version="1.10" tiledversion="1.10.1" name="meadow" tilewidth="16" tileheight="16"'
                  ' tilecount="8" columns="4">\n'
                  ' <image source="meadow.png" width="64" height="32"/>\n'
                  ' <tile id="2"><properties><property name="water" type="bool" value="true"/></properties></tile>\n'
                  '</tileset>\n')
    width, height = 6, 5
    data = cells(width, height, 8)
    csv = ",\n".join(",".join(str(value) for value in data[row * width:(row + 1) * width]) for row in range(height))
    packed = base64.b64encode(zlib.compress(struct.pack(f"<{len(data)}I", *data))).decode()
    with open(f"{folder}/maps/field.tmx", "w") as tmx:
        tmx.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  f'<map version="1.10" tiledversion="1.10.1" orientation="orthogonal" renderorder="right-down"'
                  f' width="{width}" height="{height}" tilewidth="16" tileheight="16" infinite="0"'
                  ' nextlayerid="4" nextobjectid="2">\n'
                  ' <tileset firstgid="1" source="meadow.tsx"/>\n'
                  f' <layer id="1" name="ground" width="{width}" height="{height}">\n'
                  f'  <data encoding="csv">\n{csv}\n</data>\n </layer>\n'
                  f' <layer id="2" name="packed" width="{width}" height="{height}" opacity="0.5">\n'
                  f'  <data encoding="base64" compression="zlib">{packed}</data>\n </layer>\n'
                  ' <objectgroup id="3" name="things">\n'
                  '  <object id="1" name="well" x="24" y="40" width="16" height="8"/>\n'
                  ' </objectgroup>\n'
                  '</map>\n')
    # The same map and tileset under names in non-ASCII letters.
    with open(f"{folder}/maps/meadow.tsx") as tsx, open(f"{folder}/maps/Blumenwiese_ö.tsx", "w") as copy:
        copy.write(tsx.read().replace('source="meadow.png"', 'source="Blüten_日本.png"'))
    tileset_picture(f"{folder}/maps", "Blüten_日本.png", 4, 2, 16)
    with open(f"{folder}/maps/field.tmx") as tmx, open(f"{folder}/maps/Feld_ä.tmx", "w") as copy:
        copy.write(tmx.read().replace('source="meadow.tsx"', 'source="Blumenwiese_ö.tsx"'))
    tileset_picture(f"{folder}/maps", "tiles.png", 2, 2, 8)
    document = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.1", "orientation": "orthogonal",
        "renderorder": "right-down", "width": 4, "height": 3, "tilewidth": 8, "tileheight": 8,
        "infinite": False, "nextlayerid": 2, "nextobjectid": 1,
        "layers": [{"id": 1, "name": "floor", "type": "tilelayer", "x": 0, "y": 0, "width": 4, "height": 3,
                    "opacity": 1, "visible": True, "data": cells(4, 3, 4)}],
        "tilesets": [{"firstgid": 1, "name": "tiles", "tilewidth": 8, "tileheight": 8, "tilecount": 4,
                      "columns": 2, "image": "tiles.png", "imagewidth": 16, "imageheight": 16,
                      "margin": 0, "spacing": 0}],
    }
    with open(f"{folder}/maps/yard.tmj", "w") as tmj:
        json.dump(document, tmj, indent=1)


if __name__ == "__main__":
    os.makedirs(sys.argv[1], exist_ok=True)
    write_pictures(sys.argv[1])
    write_maps(sys.argv[1])
