"""tessaro-floors on whole square Tiled maps, judged by the map editor itself.

Small maps are made here: two tilesets of 8x8 tiles, every 2x2 block of
every tile its own colour (one external, cut with a margin and spacing, one
embedded), a tile layer showing tiles of both in every combination of
Tiled's flip flags, a sparse translucent layer in a group, a hidden layer,
an animated tile, an object layer of every kind of object and an image
layer. For each row of a table
(every encoding of layer data in both forms, the tile size and twice it,
the other form written, an infinite map) the map is converted, and:

- the oracle, independent of the tool: tmxrasterizer draws the square map,
  the test lays that whole picture down by the LF rule itself (scaled by
  nearest neighbour to the floors' size first; every 2x2 cell whole, its
  top-left cell at the map's top vertex), and tmxrasterizer's drawing of
  the converted map must equal it pixel for pixel (object and image layers
  hidden, animations advanced into a flipped frame);
- the run names the image layer it leaves out, and nothing else;
- the editor reads the converted tileset's Wang sets back (tiled
  --export-tileset) as they were, the flipped variants' Wang ids flipped as
  the test flips them;
- the editor reads the converted map's objects (tiled --export-map) at the
  square map's positions, sizes and points scaled by N / 8.

    python3 map_check.py TESSARO_FLOORS

Exits 77 (skipped) when the editor's programs are not installed, and fails
then when TESSARO_REQUIRE_TILED is set (required.py)."""
import base64
import gzip
import json
import os
import subprocess
import sys
import tempfile
import zlib

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import required  # noqa: E402
from editor import OFFSCREEN, check, failures, rasterized  # noqa: E402

T = 8  # the square tiles' side
FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000
FLIPS = [0, FLIP_H, FLIP_V, FLIP_D, FLIP_H | FLIP_V, FLIP_H | FLIP_D, FLIP_V | FLIP_D, FLIP_H | FLIP_V | FLIP_D]


# The two tilesets: (name, columns, rows, margin, spacing, first colour).
TILESET_A = ('ground', 4, 3, 1, 2, 0)
TILESET_B = ('detail', 3, 2, 0, 0, 1000)
A_COUNT, B_COUNT = 12, 6
A_FIRST, B_FIRST = 1, 13


def block_colour(first, tile, bx, by):
    """Every 2x2 block of every tile a colour of its own."""
    index = first + tile * 16 + by * 4 + bx
    return (index & 255, 30 + (index >> 8) * 50, 200 - index % 97, 255)


def write_tileset_picture(path, tileset):
    _, columns, rows, margin, spacing, first = tileset
    width = 2 * margin + columns * T + (columns - 1) * spacing
    height = 2 * margin + rows * T + (rows - 1) * spacing
    picture = Image.new('RGBA', (width, height), (255, 0, 255, 255))
    for tile in range(columns * rows):
        left = margin + (tile % columns) * (T + spacing)
        top = margin + (tile // columns) * (T + spacing)
        for y in range(T):
            for x in range(T):
                picture.putpixel((left + x, top + y), block_colour(first, tile, x // 2, y // 2))
    picture.save(path)
    return width, height


# Wang sets of tileset A: a corner set, an edge set and a mixed one, each
# with a few tiles that the map also shows flipped.
WANG_SETS = [
    {'name': 'corners', 'type': 'corner', 'tile': 1,
     'colors': [{'name': 'grass', 'color': '#00ff00', 'tile': 1, 'probability': 1},
                {'name': 'sand', 'color': '#ffff00', 'tile': 2, 'probability': 0.5}],
     'wangtiles': {1: [0, 1, 0, 2, 0, 2, 0, 1], 2: [0, 2, 0, 2, 0, 1, 0, 1], 3: [0, 1, 0, 1, 0, 2, 0, 2]}},
    {'name': 'edges', 'type': 'edge', 'tile': -1,
     'colors': [{'name': 'road', 'color': '#808080', 'tile': 4, 'probability': 1}],
     'wangtiles': {4: [1, 0, 0, 0, 1, 0, 0, 0], 5: [0, 0, 1, 0, 0, 0, 1, 0]}},
    {'name': 'mixed', 'type': 'mixed', 'tile': 6,
     'colors': [{'name': 'a', 'color': '#ff0000', 'tile': 6, 'probability': 1},
                {'name': 'b', 'color': '#0000ff', 'tile': 7, 'probability': 1}],
     'wangtiles': {6: [1, 2, 1, 1, 2, 2, 1, 1], 7: [2, 1, 2, 2, 1, 1, 2, 2]}},
]
# Tile 0 of A animates through tiles 0 and 5.
ANIMATION = [(0, 100), (5, 100)]


def map_cells(width, height):
    """The two tile layers: every cell of the first shows a tile of either
    tileset with one of the eight flip combinations; the second is sparse."""
    ground, detail = [], []
    for y in range(height):
        for x in range(width):
            at = y * width + x
            flips = FLIPS[at % 8]
            if at % 3 == 2:
                ground.append(B_FIRST + (at * 5) % B_COUNT | flips)
            else:
                ground.append(A_FIRST + (at * 7) % A_COUNT | flips)
            detail.append(0 if (x + 2 * y) % 3 else (B_FIRST + (x + y) % B_COUNT) | FLIPS[(at * 3) % 8])
    # The animated tile and the Wang tiles shown flipped.
    ground[0] = A_FIRST + 0 | FLIP_H | FLIP_D
    ground[1] = A_FIRST + 1 | FLIP_D
    ground[2] = A_FIRST + 4 | FLIP_V
    ground[width] = A_FIRST + 6 | FLIP_H | FLIP_V | FLIP_D
    return ground, detail


OBJECTS = [
    {'id': 1, 'name': 'box', 'x': 4, 'y': 6, 'width': 12, 'height': 5, 'rotation': 15},
    {'id': 2, 'name': 'round', 'x': 20, 'y': 8, 'width': 6, 'height': 6, 'ellipse': True},
    {'id': 3, 'name': 'spot', 'x': 10.5, 'y': 30, 'width': 0, 'height': 0, 'point': True},
    {'id': 4, 'name': 'area', 'x': 8, 'y': 8, 'width': 0, 'height': 0,
     'polygon': [{'x': 0, 'y': 0}, {'x': 16, 'y': 4}, {'x': 4, 'y': 12}]},
    {'id': 5, 'name': 'path', 'x': 2, 'y': 2, 'width': 0, 'height': 0,
     'polyline': [{'x': 0, 'y': 0}, {'x': 24, 'y': 0}, {'x': 24, 'y': 16}]},
    {'id': 6, 'name': 'sign', 'x': 16, 'y': 16, 'width': 40, 'height': 10, 'text': {'text': 'Here & <there>', 'wrap': True}},
    {'id': 7, 'name': 'crate', 'x': 24, 'y': 32, 'width': 8, 'height': 8, 'gid': B_FIRST + 2},
    {'id': 8, 'name': 'flipped crate', 'x': 32, 'y': 32, 'width': 16, 'height': 8, 'gid': (B_FIRST + 3) | FLIP_H},
]


def encoded(cells, encoding):
    """(XML attributes and text, JSON members) of cells in an encoding:
    csv, xml (tile elements), base64, zlib, gzip or zstd."""
    raw = b''.join(cell.to_bytes(4, 'little') for cell in cells)
    if encoding == 'csv':
        return ' encoding="csv"', ','.join(map(str, cells)), {'data': cells}
    if encoding == 'xml':
        return '', ''.join(f'<tile gid="{cell}"/>' if cell else '<tile/>' for cell in cells), None
    if encoding == 'base64':
        text = base64.b64encode(raw).decode()
        return ' encoding="base64"', text, {'encoding': 'base64', 'data': text}
    if encoding == 'zstd':
        packed = subprocess.run(['zstd', '-q', '-c'], input=raw, check=True, capture_output=True).stdout
    else:
        packed = zlib.compress(raw) if encoding == 'zlib' else gzip.compress(raw)
    text = base64.b64encode(packed).decode()
    return (f' encoding="base64" compression="{encoding}"', text,
            {'encoding': 'base64', 'compression': encoding, 'data': text})


def chunks_of(cells, width, height, chunk):
    """An infinite map's chunks of `chunk` x `chunk` cells: (x, y, cells)."""
    for top in range(0, height, chunk):
        for left in range(0, width, chunk):
            yield left, top, [cells[y * width + x] if x < width and y < height else 0
                              for y in range(top, top + chunk) for x in range(left, left + chunk)]


class MapFiles:
    """One square map with its tilesets and pictures, in either form."""

    def __init__(self, folder, form, encoding, infinite):
        self.folder, self.form, self.encoding, self.infinite = folder, form, encoding, infinite
        self.width, self.height = 6, 5
        self.ground, self.detail = map_cells(self.width, self.height)
        # A layer that must stay hidden over everything.
        self.hidden = [A_FIRST + 3] * (self.width * self.height)
        os.makedirs(folder, exist_ok=True)
        self.a_size = write_tileset_picture(os.path.join(folder, 'ground.png'), TILESET_A)
        self.b_size = write_tileset_picture(os.path.join(folder, 'detail-tiles.png'), TILESET_B)
        write_tileset_picture(os.path.join(folder, 'sky.png'), TILESET_B)
        self.map_name = 'desert.' + ('tmx' if form == 'xml' else 'tmj')
        self.a_name = 'ground.' + ('tsx' if form == 'xml' else 'tsj')
        if form == 'xml':
            self.write_xml()
        else:
            self.write_json()

    def path(self, name):
        return os.path.join(self.folder, name)

    def layer_data_xml(self, cells):
        attributes, text, _ = encoded(cells, self.encoding)
        if not self.infinite:
            return f'<data{attributes}>{text}</data>'
        parts = ''.join(f'<chunk x="{x}" y="{y}" width="16" height="16">{encoded(c, self.encoding)[1]}</chunk>'
                        for x, y, c in chunks_of(cells, self.width, self.height, 16))
        return f'<data{attributes}>{parts}</data>'

    def layer_data_json(self, cells):
        members = dict(encoded(cells, self.encoding)[2])
        if not self.infinite:
            return members
        chunks = []
        for x, y, c in chunks_of(cells, self.width, self.height, 16):
            chunk = {'x': x, 'y': y, 'width': 16, 'height': 16, 'data': encoded(c, self.encoding)[2]['data']}
            chunks.append(chunk)
        members.pop('data')
        return dict(members, chunks=chunks, startx=0, starty=0)

    def write_xml(self):
        wang = ''
        for wangset in WANG_SETS:
            wang += f'<wangset name="{wangset["name"]}" type="{wangset["type"]}" tile="{wangset["tile"]}">'
            for colour in wangset['colors']:
                wang += (f'<wangcolor name="{colour["name"]}" color="{colour["color"]}" tile="{colour["tile"]}"'
                         f' probability="{colour["probability"]}"/>')
            for tile, wangid in wangset['wangtiles'].items():
                wang += f'<wangtile tileid="{tile}" wangid="{",".join(map(str, wangid))}"/>'
            wang += '</wangset>'
        frames = ''.join(f'<frame tileid="{tile}" duration="{duration}"/>' for tile, duration in ANIMATION)
        with open(self.path(self.a_name), 'w', encoding='utf-8') as out:
            out.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.8" name="ground" tilewidth="{T}"'
                      f' tileheight="{T}" spacing="2" margin="1" tilecount="{A_COUNT}" columns="4">'
                      f'<properties><property name="biome" value="desert"/></properties>'
                      f'<image source="ground.png" width="{self.a_size[0]}" height="{self.a_size[1]}"/>'
                      f'<tile id="0" type="water"><properties><property name="deep" type="bool" value="true"/>'
                      f'</properties><animation>{frames}</animation></tile>'
                      f'<tile id="4" probability="0.25"/>'
                      f'<wangsets>{wang}</wangsets></tileset>\n')
        objects = ''
        for o in OBJECTS:
            objects += f'<object id="{o["id"]}" name="{o["name"]}" x="{o["x"]}" y="{o["y"]}"'
            if o['width']:
                objects += f' width="{o["width"]}" height="{o["height"]}"'
            if o.get('rotation'):
                objects += f' rotation="{o["rotation"]}"'
            if 'gid' in o:
                objects += f' gid="{o["gid"]}"'
            objects += '>'
            if o.get('ellipse'):
                objects += '<ellipse/>'
            if o.get('point'):
                objects += '<point/>'
            for shape in ('polygon', 'polyline'):
                if shape in o:
                    points = ' '.join(f"{p['x']},{p['y']}" for p in o[shape])
                    objects += f'<{shape} points="{points}"/>'
            if 'text' in o:
                objects += f'<text wrap="1">{o["text"]["text"].replace("&", "&amp;").replace("<", "&lt;")}</text>'
            objects += '</object>'
        size = f'width="{self.width}" height="{self.height}"'
        with open(self.path(self.map_name), 'w', encoding='utf-8') as out:
            out.write(
                f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal"'
                f' renderorder="right-down" {size} tilewidth="{T}" tileheight="{T}"'
                f' infinite="{int(self.infinite)}" nextlayerid="7" nextobjectid="9">'
                f'<tileset firstgid="{A_FIRST}" source="{self.a_name}"/>'
                f'<tileset firstgid="{B_FIRST}" name="detail" tilewidth="{T}" tileheight="{T}" tilecount="{B_COUNT}"'
                f' columns="3"><image source="detail-tiles.png" width="{self.b_size[0]}" height="{self.b_size[1]}"/>'
                f'</tileset>'
                f'<layer id="1" name="ground" {size}>{self.layer_data_xml(self.ground)}</layer>'
                f'<imagelayer id="2" name="sky"><image source="sky.png"/></imagelayer>'
                f'<group id="3" name="group"><layer id="4" name="detail" {size} opacity="0.6">'
                f'{self.layer_data_xml(self.detail)}</layer></group>'
                f'<layer id="6" name="hidden" {size} visible="0">{self.layer_data_xml(self.hidden)}</layer>'
                f'<objectgroup id="5" name="things">{objects}</objectgroup>'
                f'</map>\n')

    def write_json(self):
        tileset = {'type': 'tileset', 'version': '1.8', 'name': 'ground', 'tilewidth': T, 'tileheight': T,
                   'spacing': 2, 'margin': 1, 'tilecount': A_COUNT, 'columns': 4, 'image': 'ground.png',
                   'imagewidth': self.a_size[0], 'imageheight': self.a_size[1],
                   'properties': [{'name': 'biome', 'type': 'string', 'value': 'desert'}],
                   'tiles': [{'id': 0, 'type': 'water',
                              'properties': [{'name': 'deep', 'type': 'bool', 'value': True}],
                              'animation': [{'tileid': t, 'duration': d} for t, d in ANIMATION]},
                             {'id': 4, 'probability': 0.25}],
                   'wangsets': [dict({k: v for k, v in s.items() if k != 'wangtiles'},
                                     wangtiles=[{'tileid': t, 'wangid': w} for t, w in s['wangtiles'].items()])
                                for s in WANG_SETS]}
        with open(self.path(self.a_name), 'w', encoding='utf-8') as out:
            json.dump(tileset, out)
        embedded = {'firstgid': B_FIRST, 'name': 'detail', 'tilewidth': T, 'tileheight': T, 'tilecount': B_COUNT,
                    'columns': 3, 'spacing': 0, 'margin': 0, 'image': 'detail-tiles.png',
                    'imagewidth': self.b_size[0], 'imageheight': self.b_size[1]}

        def tile_layer(layer_id, name, cells, opacity=1, visible=True):
            return dict({'id': layer_id, 'name': name, 'type': 'tilelayer', 'x': 0, 'y': 0, 'width': self.width,
                         'height': self.height, 'opacity': opacity, 'visible': visible}, **self.layer_data_json(cells))

        objects = [dict({'type': '', 'visible': True, 'rotation': 0}, **o) for o in OBJECTS]
        document = {'type': 'map', 'version': '1.8', 'orientation': 'orthogonal', 'renderorder': 'right-down',
                    'width': self.width, 'height': self.height, 'tilewidth': T, 'tileheight': T,
                    'infinite': self.infinite, 'nextlayerid': 7, 'nextobjectid': 9,
                    'tilesets': [{'firstgid': A_FIRST, 'source': self.a_name}, embedded],
                    'layers': [tile_layer(1, 'ground', self.ground),
                               {'id': 2, 'name': 'sky', 'type': 'imagelayer', 'image': 'sky.png', 'x': 0, 'y': 0,
                                'opacity': 1, 'visible': True},
                               {'id': 3, 'name': 'group', 'type': 'group', 'x': 0, 'y': 0, 'opacity': 1,
                                'visible': True, 'layers': [tile_layer(4, 'detail', self.detail, 0.6)]},
                               tile_layer(6, 'hidden', self.hidden, visible=False),
                               {'id': 5, 'name': 'things', 'type': 'objectgroup', 'x': 0, 'y': 0, 'opacity': 1,
                                'visible': True, 'draworder': 'topdown', 'objects': objects}]}
        with open(self.path(self.map_name), 'w', encoding='utf-8') as out:
            json.dump(document, out)


def rasterize(map_file, picture, hidden):
    """The drawing, its animated tiles at the frame shown 150 ms in."""
    return rasterized(map_file, picture, hidden, ['--advance-animations', '150'])


def laid_down(square, scale, map_height, side):
    """The oracle: the square map's picture scaled by nearest neighbour and
    laid down whole by the LF rule, every 2x2 cell of it copied to where
    the floor puts it: block (X, Y) two pixels right and one down per step
    along X, two left and one down per step along Y, block (0, 0) at the
    top vertex of the map, which lies map_height * side from the left."""
    square = square.resize((square.width * scale, square.height * scale), Image.NEAREST)
    blocks_x, blocks_y = square.width // 2, square.height // 2
    picture = Image.new('RGBA', (blocks_x * 2 + blocks_y * 2, blocks_x + blocks_y), (0, 0, 0, 0))
    for y in range(blocks_y):
        for x in range(blocks_x):
            left, top = map_height * side - 2 + 2 * x - 2 * y, x + y
            picture.paste(square.crop((2 * x, 2 * y, 2 * x + 2, 2 * y + 2)), (left, top))
    return picture


def difference(a, b):
    if a.size != b.size:
        return f'{a.size} against {b.size}'
    pa, pb = a.load(), b.load()
    for y in range(a.height):
        for x in range(a.width):
            if pa[x, y] != pb[x, y] and not (pa[x, y][3] == 0 and pb[x, y][3] == 0):
                return f'pixel {x},{y}: {pa[x, y]} against {pb[x, y]}'
    return None


def flipped_wangid(wangid, flips):
    """The Wang id of a tile flipped as Tiled flips it (anti-diagonally,
    then horizontally, then vertically): its places laid on a 3x3 grid and
    the grid flipped so."""
    places = [(1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1), (0, 0)]
    grid = {place: colour for place, colour in zip(places, wangid)}
    if flips & FLIP_D:
        grid = {(y, x): c for (x, y), c in grid.items()}
    if flips & FLIP_H:
        grid = {(2 - x, y): c for (x, y), c in grid.items()}
    if flips & FLIP_V:
        grid = {(x, 2 - y): c for (x, y), c in grid.items()}
    return [grid[place] for place in places]


def export_json(kind, source, target):
    subprocess.run(['tiled', f'--export-{kind}', 'json', source, target], check=True, capture_output=True,
                   env=OFFSCREEN)
    with open(target, encoding='utf-8') as exported:
        return json.load(exported)


def decoded(data, layer):
    """A layer's cells as the editor exported them: a list, or base64 of
    little-endian numbers, compressed as the layer says."""
    if isinstance(data, list):
        return data
    raw = base64.b64decode(data)
    compression = layer.get('compression', '')
    if compression == 'zstd':
        raw = subprocess.run(['zstd', '-q', '-d', '-c'], input=raw, check=True, capture_output=True).stdout
    elif compression:
        raw = zlib.decompress(raw, 15 + (16 if compression == 'gzip' else 0))
    return [int.from_bytes(raw[at:at + 4], 'little') for at in range(0, len(raw), 4)]


def converted_cells(out, map_name):
    """The converted map's first layer's global ids, as the editor reads them."""
    data = export_json('map', os.path.join(out, map_name), os.path.join(out, 'exported-map.tmj'))
    layer = next(layer for layer in data['layers'] if layer['name'] == 'ground')
    if 'chunks' in layer:
        cells = {}
        for chunk in layer['chunks']:
            for at, gid in enumerate(decoded(chunk['data'], layer)):
                cells[chunk['x'] + at % chunk['width'], chunk['y'] + at // chunk['width']] = gid
        return data, cells
    return data, {(at % layer['width'], at // layer['width']): gid
                  for at, gid in enumerate(decoded(layer['data'], layer))}


def judge_wang_sets(case, out, files, tileset_name, cells):
    exported = export_json('tileset', os.path.join(out, tileset_name), os.path.join(out, 'exported.tsj'))
    check(exported.get('grid') == {'orientation': 'isometric', 'width': 2 * case['side'], 'height': case['side']},
          f'{case["name"]}: grid {exported.get("grid")}')
    sets = exported.get('wangsets', [])
    if not check(len(sets) == len(WANG_SETS), f'{case["name"]}: {len(sets)} Wang sets'):
        return
    # The variant each flipped cell of tileset A shows, from the cells.
    variants = {}
    for at, gid in enumerate(files.ground):
        tile, flips = (gid & 0x0FFFFFFF) - A_FIRST, gid & (FLIP_H | FLIP_V | FLIP_D)
        if 0 <= tile < A_COUNT and flips:
            variants[tile, flips] = cells[at % files.width, at // files.width] - A_FIRST
    # A flipped animated tile animates through its frames flipped alike:
    # the second frame's variant is made for it, shown by no cell.
    tiles = {t['id']: t for t in exported.get('tiles', [])}
    for (tile, flips), flipped_water in list(variants.items()):
        if tile != 0:
            continue
        frames = [f['tileid'] for f in tiles.get(flipped_water, {}).get('animation', [])]
        if check(len(frames) == 2 and frames[0] == flipped_water and frames[1] >= A_COUNT
                 and tiles[flipped_water].get('type') == 'water',
                 f'{case["name"]}: the animated tile flipped {flips:#x} reads {tiles.get(flipped_water)}'):
            check(variants.setdefault((5, flips), frames[1]) == frames[1],
                  f'{case["name"]}: tile 5 flipped {flips:#x} is {variants[5, flips]} and {frames[1]}')
    check(tiles.get(0, {}).get('type') == 'water' and [f['tileid'] for f in tiles[0].get('animation', [])] == [0, 5],
          f'{case["name"]}: tile 0 reads {tiles.get(0)}')
    for written, read in zip(WANG_SETS, sets):
        name = f'{case["name"]}: Wang set {written["name"]}'
        check(read['name'] == written['name'] and read['type'] == written['type'] and read['tile'] == written['tile'],
              f'{name}: read as {read["name"]} {read["type"]} {read["tile"]}')
        colours = [{k: c[k] for k in ('name', 'color', 'tile', 'probability')} for c in read['colors']]
        check(colours == written['colors'], f'{name}: colours {colours}')
        read_tiles = {t['tileid']: t['wangid'] for t in read['wangtiles']}
        expected = dict(written['wangtiles'])
        for (tile, flips), variant in variants.items():
            if tile in written['wangtiles']:
                expected[variant] = flipped_wangid(written['wangtiles'][tile], flips)
        check(read_tiles == expected, f'{name}: Wang tiles {read_tiles}, not {expected}')


def judge_objects(case, exported_map, files):
    scale = case['side'] / T
    layer = next((layer for layer in exported_map['layers'] if layer['name'] == 'things'), None)
    if not check(layer is not None, f'{case["name"]}: no object layer'):
        return
    read = {o['id']: o for o in layer['objects']}
    for written in OBJECTS:
        name = f'{case["name"]}: object {written["id"]}'
        got = read.get(written['id'])
        if not check(got is not None, f'{name} is missing'):
            continue
        check(abs(got['x'] - written['x'] * scale) < 1e-9 and abs(got['y'] - written['y'] * scale) < 1e-9,
              f'{name} at {got["x"]},{got["y"]}')
        if 'gid' in written:
            # A tile object keeps its tile's proportions: the 8x8 square
            # became a (2N - 2) x N floor.
            width = written['width'] / T * (2 * case['side'] - 2)
            height = written['height'] / T * case['side']
            check(abs(got['width'] - width) < 1e-9 and abs(got['height'] - height) < 1e-9,
                  f'{name} is {got["width"]}x{got["height"]}, not {width}x{height}')
            check(got['gid'] & (FLIP_H | FLIP_V | FLIP_D) == 0, f'{name} is still flipped: {got["gid"]}')
        else:
            check(abs(got['width'] - written['width'] * scale) < 1e-9 and
                  abs(got['height'] - written['height'] * scale) < 1e-9,
                  f'{name} is {got["width"]}x{got["height"]}')
        for shape in ('polygon', 'polyline'):
            if shape in written:
                points = [{'x': p['x'] * scale, 'y': p['y'] * scale} for p in written[shape]]
                check(got.get(shape) == points, f'{name}: {shape} {got.get(shape)}, not {points}')
        for flag in ('ellipse', 'point'):
            check(got.get(flag, False) == written.get(flag, False), f'{name}: {flag} {got.get(flag)}')
        if 'text' in written:
            check(got.get('text', {}).get('text') == written['text']['text'], f'{name}: text {got.get("text")}')
        check(abs(got.get('rotation', 0) - written.get('rotation', 0)) < 1e-9, f'{name}: rotation {got.get("rotation")}')


def judge(tool, work, case):
    name = case['name']
    folder = os.path.join(work, name.replace(' ', '-'))
    files = MapFiles(os.path.join(folder, 'in'), case['form'], case['encoding'], case.get('infinite', False))
    out = os.path.join(folder, 'out')
    arguments = [tool, '-o', out, files.path(files.map_name)]
    if case['side'] != T:
        arguments += ['--size', str(case['side'])]
    written_form = case.get('out', case['form'])
    if 'out' in case:
        arguments += ['--tiled-format', case['out']]
    result = subprocess.run(arguments, capture_output=True, text=True)
    check(result.returncode == 0, f'{name}: exit status {result.returncode}: {result.stderr}')
    left_out = (f'tessaro-floors: {files.path(files.map_name)}: the image layer \'sky\' is left out: an image layer'
                ' cannot be laid down as floors\n')
    check(result.stderr == left_out, f'{name}: standard error {result.stderr!r}')
    map_name = 'desert.' + ('tmx' if written_form == 'xml' else 'tmj')
    if written_form == case['form']:
        tileset_name = files.a_name
    else:
        tileset_name = 'ground.' + ('tsx' if written_form == 'xml' else 'tsj')
    expected_files = sorted([map_name, tileset_name, 'ground.png', 'detail-tiles.png'])
    if not check(sorted(os.listdir(out)) == expected_files, f'{name}: wrote {sorted(os.listdir(out))}'):
        return
    square = rasterize(files.path(files.map_name), os.path.join(folder, 'square.png'), ['things', 'sky'])
    iso = rasterize(os.path.join(out, map_name), os.path.join(folder, 'iso.png'), ['things'])
    expected = laid_down(square, case['side'] // T, files.height, case['side'])
    found = difference(iso, expected)
    check(found is None, f'{name}: the converted map is not the square map laid down: {found}')
    exported_map, cells = converted_cells(out, map_name)
    judge_wang_sets(case, out, files, tileset_name, cells)
    judge_objects(case, exported_map, files)


CASES = [
    {'name': 'xml csv', 'form': 'xml', 'encoding': 'csv', 'side': T},
    {'name': 'xml tiles', 'form': 'xml', 'encoding': 'xml', 'side': T},
    {'name': 'xml base64', 'form': 'xml', 'encoding': 'base64', 'side': T},
    {'name': 'xml zlib', 'form': 'xml', 'encoding': 'zlib', 'side': T},
    {'name': 'xml gzip', 'form': 'xml', 'encoding': 'gzip', 'side': T},
    {'name': 'xml zstd', 'form': 'xml', 'encoding': 'zstd', 'side': T},
    {'name': 'json csv', 'form': 'json', 'encoding': 'csv', 'side': T},
    {'name': 'json base64', 'form': 'json', 'encoding': 'base64', 'side': T},
    {'name': 'json zlib', 'form': 'json', 'encoding': 'zlib', 'side': T},
    {'name': 'json gzip', 'form': 'json', 'encoding': 'gzip', 'side': T},
    {'name': 'json zstd', 'form': 'json', 'encoding': 'zstd', 'side': T},
    {'name': 'xml zlib twice the size', 'form': 'xml', 'encoding': 'zlib', 'side': 2 * T},
    {'name': 'json csv twice the size', 'form': 'json', 'encoding': 'csv', 'side': 2 * T},
    {'name': 'xml to json', 'form': 'xml', 'encoding': 'gzip', 'side': T, 'out': 'json'},
    {'name': 'json to xml', 'form': 'json', 'encoding': 'zstd', 'side': T, 'out': 'xml'},
    {'name': 'xml infinite', 'form': 'xml', 'encoding': 'csv', 'side': T, 'infinite': True},
    {'name': 'json infinite', 'form': 'json', 'encoding': 'zlib', 'side': 2 * T, 'infinite': True},
]


def main():
    tool = os.path.abspath(sys.argv[1])
    status = required.absent(['tmxrasterizer', 'tiled', 'zstd'], 'tiled and zstd')
    if status is not None:
        return status
    with tempfile.TemporaryDirectory(prefix='tessaro-maps-') as work:
        for case in CASES:
            judge(tool, work, case)
    print(f'{len(failures)} failures' if failures else 'all map checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
