#!/usr/bin/env python3
"""Draws docs/floor-tiles.png, the README's picture of what the tiles are,
with --blocks docs/blocks-and-walls.png, its picture of blocks and walls,
with --terrains docs/terrain-transitions.png, its picture of terrains, or
with --map docs/square-map-laid-down.png, its picture of a whole map, or
with --stand docs/trees-standing.png, its picture of a map whose trees stand.

An example texture is made here and converted by tessaro-floors itself, so the
picture shows what the tool really writes: the RF tile, the imported 32x32
square and the LF tile, enlarged four times, and below them a 3x3 floor of RF
tiles and one of LF tiles laid on the 64x32 isometric grid, enlarged twice.
With --blocks, the same texture with a side texture beside it (texture_side)
becomes a block (RF) and both walls, enlarged four times, and below them the
room of the tool's sample map as its preview draws it, enlarged twice.
With --terrains, example textures become a landscape: four terrains (grass,
sand, water, dirt), a variant of grass (grass_2), a rim of sand (sand_edge,
wet sand) and two paths (road_path, river_path); the picture is its preview,
the sample map of the whole landscape as Tiled draws it. With --map, a small square map of example
tiles (a meadow with a pond, a beach and a path) is written as Tiled files
and converted by the tool; the picture shows the square map and the
isometric map the tool wrote, each drawn from its files as Tiled draws it.
With --stand, a small square forest (trees of a trunk on one layer and a
crown on the layer above, rocks, a short fence) is converted with
--stand Props,Crowns; the picture is the square map and the converted one,
each drawn by Tiled's own renderer tmxrasterizer (Debian: tiled).

  make-readme-picture.py --tool build/release/cli/tessaro-floors docs/floor-tiles.png
  make-readme-picture.py --tool ... --check docs/floor-tiles.png
  make-readme-picture.py --tool ... --blocks [--check] docs/blocks-and-walls.png
  make-readme-picture.py --tool ... --terrains [--check] docs/terrain-transitions.png
  make-readme-picture.py --tool ... --map [--check] docs/square-map-laid-down.png
  make-readme-picture.py --tool ... --stand [--check] docs/trees-standing.png

With --check nothing is written: the picture is made again and compared pixel
for pixel with the one given; the exit status is 1 when they differ.
Needs Python 3 with PIL (Debian: python3-pil).
"""
import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

from PIL import Image

SIDE = 32  # the imported square
TILE_WIDTH, TILE_HEIGHT = 2 * SIDE - 2, SIDE
GRID_STEP_X, GRID_STEP_Y = SIDE, SIDE // 2  # half of the 64x32 grid cell
TILE_SCALE = 4
FLOOR_SCALE = 2
MARGIN = 16
BACKGROUND = (240, 240, 240, 255)

GRASS = (76, 154, 42)
GRASS_DARK = (52, 118, 30)
PATH = (196, 164, 112)
PATH_EDGE = (150, 118, 72)
MARK = (200, 40, 40)
EARTH = (122, 82, 48)
EARTH_DARK = (96, 62, 36)
STONE = (150, 146, 140)


def texture_block(column, row):
    """The colour of 2x2 block (column, row) of the example texture (16x16 blocks)."""
    if column == 0 and row == 0:
        return MARK  # shows where the texture's top-left corner goes
    if 6 <= column <= 9:
        return PATH_EDGE if column in (6, 9) else PATH  # a path running from top to bottom
    return GRASS_DARK if (column * 7 + row * 3) % 5 == 0 else GRASS


def side_block(column, row):
    """The colour of 2x2 block (column, row) of the example side texture: earth
    under a fringe of the grass, with a stone."""
    if row < 2 or (row == 2 and column % 3 != 1):
        return GRASS_DARK if (column + row) % 4 == 0 else GRASS
    if 9 <= column <= 11 and 8 <= row <= 10:
        return STONE
    return EARTH_DARK if (column * 5 + row * 3) % 7 == 0 else EARTH


def write_bmp(path, colour_of):
    """A 24-bit BMP of a SIDE x SIDE texture, bottom-up rows as the format stores them."""
    rows = []
    for y in reversed(range(SIDE)):
        row = bytearray()
        for x in range(SIDE):
            red, green, blue = colour_of(x, y)
            row += bytes((blue, green, red))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    file_header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info_header = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path.write_bytes(file_header + info_header + pixels)


def convert(tool, folder):
    texture = folder / "texture.bmp"
    write_bmp(texture, lambda x, y: texture_block(x // 2, y // 2))
    subprocess.run([tool, "-q", "--format", "png", "--ground", "transparent", "--imported",
                    "-o", str(folder / "tiles"), str(texture)], check=True)
    load = lambda name: Image.open(folder / "tiles" / f"texture_{name}.png").convert("RGBA")
    return load("rf"), load("imported"), load("lf")


def enlarged(picture, factor):
    return picture.resize((picture.width * factor, picture.height * factor), Image.NEAREST)


def floor_of(tile):
    """Nine tiles on the isometric grid: tile (i, j) sits i steps down-right and j steps down-left."""
    floor = Image.new("RGBA", (4 * GRID_STEP_X + TILE_WIDTH, 4 * GRID_STEP_Y + TILE_HEIGHT), (0, 0, 0, 0))
    for i in range(3):
        for j in range(3):
            x = (2 + i - j) * GRID_STEP_X
            y = (i + j) * GRID_STEP_Y
            floor.alpha_composite(tile, (x, y))
    return floor


def convert_blocks(tool, folder):
    """The block, the walls and the sample map's preview of the texture and its side."""
    texture = folder / "texture.bmp"
    write_bmp(texture, lambda x, y: texture_block(x // 2, y // 2))
    write_bmp(folder / "texture_side.bmp", lambda x, y: side_block(x // 2, y // 2))
    subprocess.run([tool, "-q", "--blocks", "--format", "png", "--ground", "transparent",
                    "-o", str(folder / "tiles"), str(texture)], check=True)
    subprocess.run([tool, "-q", "--blocks", "--tileset", "room", "-o", str(folder / "set"), str(texture)], check=True)
    load = lambda path: Image.open(path).convert("RGBA")
    tiles = [load(folder / "tiles" / f"texture_{name}.png") for name in ("block_rf", "wall_left", "wall_right")]
    room = load(folder / "set" / "room_preview.png")
    return tiles, room.crop(room.getbbox())


def make_floors_picture(tool):
    with tempfile.TemporaryDirectory() as folder:
        rf, imported, lf = convert(tool, pathlib.Path(folder))
    top = [enlarged(picture, TILE_SCALE) for picture in (rf, imported, lf)]
    bottom = [enlarged(floor_of(tile), FLOOR_SCALE) for tile in (rf, lf)]
    return two_rows(top, bottom)


def make_blocks_picture(tool):
    with tempfile.TemporaryDirectory() as folder:
        tiles, room = convert_blocks(tool, pathlib.Path(folder))
    return two_rows([enlarged(tile, TILE_SCALE) for tile in tiles], [enlarged(room, FLOOR_SCALE)])


def two_rows(top, bottom):
    """The pictures of each row side by side, centred, on the background."""
    top_width = sum(p.width for p in top) + MARGIN * (len(top) - 1)
    bottom_width = sum(p.width for p in bottom) + MARGIN * (len(bottom) - 1)
    width = max(top_width, bottom_width) + 2 * MARGIN
    height = MARGIN + max(p.height for p in top) + MARGIN + max(p.height for p in bottom) + MARGIN
    picture = Image.new("RGBA", (width, height), BACKGROUND)

    def row(pictures, row_width, y):
        x = (width - row_width) // 2
        for part in pictures:
            picture.alpha_composite(part, (x, y))
            x += part.width + MARGIN

    row(top, top_width, MARGIN)
    row(bottom, bottom_width, 2 * MARGIN + max(p.height for p in top))
    return picture.convert("RGB")


def speckle(x, y, seed):
    """A number from 0 to 255 for texel (x, y): white noise, so that a
    texture of it repeats without a seam."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) & 255


TERRAINS = ("grass", "sand", "water", "dirt", "grass_2", "sand_edge", "road_path", "river_path")


def terrain_colour(name, x, y):
    """The example terrains, drawn in 2x2 blocks as the tiles keep them best."""
    bx, by = x // 2, y // 2
    noise = speckle(bx, by, TERRAINS.index(name))
    if name == "grass":
        return (60 + noise % 24, 130 + noise % 40, 40 + noise % 16) if noise > 40 else (40, 96, 30)
    if name == "grass_2":  # the same meadow, with flowers
        return (230, 210, 90) if noise > 246 else (70 + noise % 24, 140 + noise % 40, 44 + noise % 16)
    if name == "sand_edge":  # wet sand along the water
        return (150 + noise % 16, 130 + noise % 16, 90 + noise % 14)
    if name == "dirt":
        return (120 + noise % 26, 84 + noise % 20, 50 + noise % 14) if noise > 30 else (92, 62, 36)
    if name == "road_path":
        return (150 + noise % 30, 146 + noise % 30, 138 + noise % 30)
    if name == "river_path":
        return (60 + noise % 20, 130 + noise % 30, 210 + noise % 30)
    if name == "sand":
        return (206 + noise % 20, 180 + noise % 20, 120 + noise % 18) if noise > 30 else (170, 140, 92)
    # Water: short crests every 8 rows of blocks, which 16 blocks divide.
    crest = by % 8 == 0 and bx % 16 < 3
    return (150, 190, 235) if crest else (38 + noise % 12, 92 + noise % 20, 170 + noise % 30)


def make_terrains_picture(tool):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        inputs = []
        for name in TERRAINS:
            inputs.append(folder / f"{name}.bmp")
            write_bmp(inputs[-1], lambda x, y, name=name: terrain_colour(name, x, y))
        subprocess.run([tool, "-q", "--tileset", "land", "--terrains", "-o", str(folder / "land")] +
                       [str(path) for path in inputs], check=True)
        preview = Image.open(folder / "land" / "land_preview.png").convert("RGBA")
    preview = preview.crop(preview.getbbox())
    picture = Image.new("RGBA", (preview.width + 2 * MARGIN, preview.height + 2 * MARGIN), BACKGROUND)
    picture.alpha_composite(preview, (MARGIN, MARGIN))
    return picture.convert("RGB")


MAP_TILES = ("grass", "flowers", "sand", "water", "path")
MAP_ROWS = (  # the square map: g grass, f flowers, s sand, w water, p path
    "ggfgggpggg",
    "gssssgpgfg",
    "swwwwsppgg",
    "swwwwssppg",
    "gsswwwsspp",
    "fgssssgggp",
    "ggfggggfgp",
)


def map_tile_colour(name, x, y):
    """The example map's tiles, drawn in 2x2 blocks like the terrains."""
    if name in ("grass", "sand", "water"):
        return terrain_colour(name, x, y)
    bx, by = x // 2, y // 2
    if name == "flowers":
        petal = speckle(bx, by, 7) < 22
        return (230, 200, 60) if petal and (bx + by) % 3 else ((200, 80, 150) if petal else terrain_colour("grass", x, y))
    # Path: cobbles of 4x4 blocks, joints darker.
    joint = bx % 4 == 0 or (by + (bx // 4) * 2) % 4 == 0
    noise = speckle(bx, by, 11) % 18
    return (120 + noise, 112 + noise, 100 + noise) if joint else (176 + noise, 164 + noise, 140 + noise)


def write_square_map(folder):
    """The tileset picture (the tiles in a row), the tileset and the map."""
    picture = Image.new("RGB", (SIDE * len(MAP_TILES), SIDE))
    for index, name in enumerate(MAP_TILES):
        for y in range(SIDE):
            for x in range(SIDE):
                picture.putpixel((index * SIDE + x, y), map_tile_colour(name, x, y))
    picture.save(folder / "meadow.png")
    (folder / "meadow.tsx").write_text(
        f'<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.8" name="meadow" tilewidth="{SIDE}" '
        f'tileheight="{SIDE}" tilecount="{len(MAP_TILES)}" columns="{len(MAP_TILES)}">\n'
        f' <image source="meadow.png" width="{picture.width}" height="{SIDE}"/>\n</tileset>\n')
    letters = {name[0]: index + 1 for index, name in enumerate(MAP_TILES)}
    cells = ",\n".join(",".join(str(letters[letter]) for letter in row) for row in MAP_ROWS)
    width, height = len(MAP_ROWS[0]), len(MAP_ROWS)
    (folder / "meadow.tmx").write_text(
        f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" renderorder="right-down" '
        f'width="{width}" height="{height}" tilewidth="{SIDE}" tileheight="{SIDE}" infinite="0" nextlayerid="2" '
        f'nextobjectid="1">\n <tileset firstgid="1" source="meadow.tsx"/>\n <layer id="1" name="ground" '
        f'width="{width}" height="{height}">\n  <data encoding="csv">\n{cells}\n</data>\n </layer>\n</map>\n')


def drawn_map(folder, map_name):
    """A map of one tile layer and one tileset, drawn from its files as
    Tiled draws it at 1:1: each cell's tile at the bottom left of the
    cell's box, an isometric map's cells in rows from its top corner."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.parse(folder / map_name).getroot()
    width, height = int(root.get("width")), int(root.get("height"))
    cell_width, cell_height = int(root.get("tilewidth")), int(root.get("tileheight"))
    tileset = ElementTree.parse(folder / root.find("tileset").get("source")).getroot()
    tile_width, tile_height = int(tileset.get("tilewidth")), int(tileset.get("tileheight"))
    spacing, columns = int(tileset.get("spacing", 0)), int(tileset.get("columns"))
    atlas = Image.open(folder / tileset.find("image").get("source")).convert("RGBA")
    gids = [int(n) for n in root.find("layer").find("data").text.replace("\n", "").split(",")]
    isometric = root.get("orientation") == "isometric"
    size = ((width + height) * cell_width // 2, (width + height) * cell_height // 2) if isometric else \
        (width * cell_width, height * cell_height)
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    for y in range(height):
        for x in range(width):
            tile = gids[y * width + x] - 1
            left = (tile % columns) * (tile_width + spacing)
            top = (tile // columns) * (tile_height + spacing)
            piece = atlas.crop((left, top, left + tile_width, top + tile_height))
            if isometric:
                box_left = height * cell_width // 2 + (x - y) * cell_width // 2 - cell_width // 2
                box_bottom = (x + y) * cell_height // 2 + cell_height
            else:
                box_left, box_bottom = x * cell_width, (y + 1) * cell_height
            picture.alpha_composite(piece, (box_left, box_bottom - tile_height))
    return picture


def make_map_picture(tool):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        write_square_map(folder)
        subprocess.run([tool, "-q", "-o", str(folder / "iso"), str(folder / "meadow.tmx")], check=True)
        square = drawn_map(folder, "meadow.tmx")
        iso = drawn_map(folder / "iso", "meadow.tmx")
    arrow_width = 48
    width = MARGIN + square.width + arrow_width + iso.width + MARGIN
    height = MARGIN + max(square.height, iso.height) + MARGIN
    picture = Image.new("RGBA", (width, height), BACKGROUND)
    picture.alpha_composite(square, (MARGIN, (height - square.height) // 2))
    picture.alpha_composite(iso, (MARGIN + square.width + arrow_width, (height - iso.height) // 2))
    # An arrow between the two, drawn in pixels.
    middle, start = height // 2, MARGIN + square.width + 12
    for x in range(start, start + arrow_width - 24):
        for y in range(middle - 1, middle + 2):
            picture.putpixel((x, y), (90, 90, 90, 255))
    for step in range(8):
        for y in range(middle - 7 + step, middle + 8 - step):
            picture.putpixel((start + arrow_width - 24 + step, y), (90, 90, 90, 255))
    return picture.convert("RGB")


# The forest: its tiles, drawn from the side as square maps draw trees.
FOREST_TILES = ("grass", "path", "crown_tl", "crown_tr", "crown_bl", "crown_br", "trunk_l", "trunk_r", "rock", "post")
FOREST_GROUND = (  # g grass, p path
    "ggggpggggg",
    "ggggpggggg",
    "gggppggggg",
    "gggpgggggg",
    "gggpgggggg",
    "ggppgggggg",
    "ggpggggggg",
    "ggpggggggg",
)
# Each tree: its crown's top-left cell; the crown is 2x2 on Crowns, the
# trunk the row below it on Props.
FOREST_TREES = ((2, 1), (6, 1), (4, 4), (8, 0), (6, 5))
FOREST_PROPS = {(1, 6): "rock", (8, 3): "rock", (0, 4): "post", (1, 4): "post"}


def forest_tile_colour(name, x, y):
    """A pixel of a forest tile; clear where the tile shows nothing."""
    if name == "grass":
        return terrain_colour("grass", x, y) + (255,)
    if name == "path":
        return map_tile_colour("path", x, y) + (255,)
    noise = speckle(x // 2, y // 2, 5)
    if name.startswith("crown"):
        # One round crown over the 2x2 cells, lit from the top left.
        cx, cy = x + (SIDE if name.endswith("r") else 0), y + (SIDE if "_b" in name else 0)
        dx, dy = cx - 32, cy - 34
        if dx * dx + dy * dy > 30 * 30 - (noise % 60):
            return (0, 0, 0, 0)
        light = 40 - (dx + dy) // 2
        return (30 + light // 2 + noise % 20, 90 + light + noise % 30, 28 + noise % 14, 255)
    if name.startswith("trunk"):
        cx = x + (SIDE if name.endswith("r") else 0)
        if 26 <= cx < 38 and y < 26:
            return (110 + (cx - 26) * 3 + noise % 12, 72 + noise % 10, 40, 255)
        return (0, 0, 0, 0)
    if name == "rock":
        dx, dy = x - 16, (y - 24) * 2
        if dx * dx + dy * dy > 13 * 13 or y > 27:
            return (0, 0, 0, 0)
        return (150 - (dx + dy) + noise % 16, 146 - (dx + dy) + noise % 16, 140 - (dx + dy) + noise % 14, 255)
    # A post of a short fence, its rail reaching the neighbour's.
    if 13 <= x < 19 and 4 <= y < 30:
        return (140 + (x - 13) * 6, 100 + noise % 12, 60, 255)
    if 10 <= y < 14:
        return (160, 120 + noise % 10, 70, 255)
    return (0, 0, 0, 0)


def write_forest(folder):
    """The forest's tileset picture, tileset and map: Ground, Props, Crowns."""
    picture = Image.new("RGBA", (SIDE * len(FOREST_TILES), SIDE), (0, 0, 0, 0))
    for index, name in enumerate(FOREST_TILES):
        for y in range(SIDE):
            for x in range(SIDE):
                picture.putpixel((index * SIDE + x, y), forest_tile_colour(name, x, y))
    picture.save(folder / "forest.png")
    (folder / "forest.tsx").write_text(
        f'<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.8" name="forest" tilewidth="{SIDE}" '
        f'tileheight="{SIDE}" tilecount="{len(FOREST_TILES)}" columns="{len(FOREST_TILES)}">\n'
        f' <image source="forest.png" width="{picture.width}" height="{SIDE}"/>\n</tileset>\n')
    width, height = len(FOREST_GROUND[0]), len(FOREST_GROUND)
    gid = {name: index + 1 for index, name in enumerate(FOREST_TILES)}
    ground = [gid["path" if letter == "p" else "grass"] for row in FOREST_GROUND for letter in row]
    props, crowns = [0] * (width * height), [0] * (width * height)
    for left, top in FOREST_TREES:
        for dx, dy, name in ((0, 0, "crown_tl"), (1, 0, "crown_tr"), (0, 1, "crown_bl"), (1, 1, "crown_br")):
            crowns[(top + dy) * width + left + dx] = gid[name]
        props[(top + 2) * width + left] = gid["trunk_l"]
        props[(top + 2) * width + left + 1] = gid["trunk_r"]
    for (x, y), name in FOREST_PROPS.items():
        props[y * width + x] = gid[name]

    def layer(number, name, cells):
        rows = ",\n".join(",".join(map(str, cells[y * width:(y + 1) * width])) for y in range(height))
        return (f' <layer id="{number}" name="{name}" width="{width}" height="{height}">\n'
                f'  <data encoding="csv">\n{rows}\n</data>\n </layer>\n')
    (folder / "forest.tmx").write_text(
        f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" renderorder="right-down" '
        f'width="{width}" height="{height}" tilewidth="{SIDE}" tileheight="{SIDE}" infinite="0" nextlayerid="4" '
        f'nextobjectid="1">\n <tileset firstgid="1" source="forest.tsx"/>\n' + layer(1, "Ground", ground) +
        layer(2, "Props", props) + layer(3, "Crowns", crowns) + '</map>\n')


def rasterized(map_path):
    """The map as Tiled's own renderer draws it, pixel for pixel."""
    import os
    out = map_path.with_suffix(".drawn.png")
    subprocess.run(["tmxrasterizer", "--no-smoothing", str(map_path), str(out)], check=True, capture_output=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return Image.open(out).convert("RGBA")


def side_by_side(square, iso):
    """The square map, an arrow, the isometric map."""
    arrow_width = 48
    width = MARGIN + square.width + arrow_width + iso.width + MARGIN
    height = MARGIN + max(square.height, iso.height) + MARGIN
    picture = Image.new("RGBA", (width, height), BACKGROUND)
    picture.alpha_composite(square, (MARGIN, (height - square.height) // 2))
    picture.alpha_composite(iso, (MARGIN + square.width + arrow_width, (height - iso.height) // 2))
    middle, start = height // 2, MARGIN + square.width + 12
    for x in range(start, start + arrow_width - 24):
        for y in range(middle - 1, middle + 2):
            picture.putpixel((x, y), (90, 90, 90, 255))
    for step in range(8):
        for y in range(middle - 7 + step, middle + 8 - step):
            picture.putpixel((start + arrow_width - 24 + step, y), (90, 90, 90, 255))
    return picture.convert("RGB")


def make_stand_picture(tool):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        write_forest(folder)
        subprocess.run([tool, "-q", "--stand", "Props,Crowns", "-o", str(folder / "iso"), str(folder / "forest.tmx")],
                       check=True)
        return side_by_side(rasterized(folder / "forest.tmx"), rasterized(folder / "iso" / "forest.tmx"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="the tessaro-floors program to convert with")
    parser.add_argument("--check", action="store_true", help="compare with PICTURE instead of writing it")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--blocks", action="store_true", help="draw the picture of blocks and walls")
    which.add_argument("--terrains", action="store_true", help="draw the picture of terrains")
    which.add_argument("--map", action="store_true", help="draw the picture of a square map laid down")
    which.add_argument("--stand", action="store_true", help="draw the picture of a map whose trees stand")
    parser.add_argument("picture", type=pathlib.Path)
    arguments = parser.parse_args()

    if arguments.map:
        picture = make_map_picture(arguments.tool)
    elif arguments.stand:
        if shutil.which("tmxrasterizer") is None:
            print("skipped: tmxrasterizer is not installed (Debian package tiled)")
            return 77
        picture = make_stand_picture(arguments.tool)
    elif arguments.blocks:
        picture = make_blocks_picture(arguments.tool)
    elif arguments.terrains:
        picture = make_terrains_picture(arguments.tool)
    else:
        picture = make_floors_picture(arguments.tool)
    if not arguments.check:
        picture.save(arguments.picture, optimize=True)
        return 0
    committed = Image.open(arguments.picture).convert("RGB")
    if committed.size != picture.size or committed.tobytes() != picture.tobytes():
        again = "--blocks " if arguments.blocks else "--terrains " if arguments.terrains else "--map " if arguments.map else \
            "--stand " if arguments.stand else ""
        print(f"{arguments.picture} is not what the tool makes today; run "
              f"scripts/make-readme-picture.py --tool TOOL {again}{arguments.picture}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
