"""tessaro-floors --stand on square Tiled maps, judged by the map editor.

A table of small square maps of 8x8 tiles, each showing one way of
standing up: single cells, a tree of a trunk on one layer and its crown on
the layer above, flipped cells, a tile object, two objects overlapping on
screen, tiles whose own property `stand` says otherwise than their layer,
a translucent standing layer, the layers chosen by their property rather
than by the option; at the tile size and twice it, in XML and in JSON.

The oracle is written apart from the tool. The objects are found from the
square map's cells here: a cell stands when its layer stands and its tile
does not say `stand` false, or when its tile says `stand` true; standing
cells sharing an edge, or one place, are one object. tmxrasterizer draws
each object alone from the square map (every other cell and object left
out) and its picture is cut from that drawing and scaled by nearest
neighbour to the converted tile side. Then, with tmxrasterizer drawing the
converted map:

- the layer `standing` alone must show every object upright, its foot (the
  middle of its bottom row, or a tile object's bottom edge) at the grid
  point the tool promises, (x0 + x1 + 1) / 2, bottom row + 1/2 (a tile
  object's foot / 8), nearer objects (larger gx + gy, then gx) over
  farther ones, nothing else;
- every other layer must show the square map without its standing cells,
  drawn by tmxrasterizer and laid down by the LF rule (map_check.py);
- the whole map must be the ground with the objects over it.

Pixels of a translucent layer are let differ by 2 in each channel: the
editor scales by its layer opacity while drawing, the tool once into the
picture.

    python3 stand_check.py TESSARO_FLOORS

Exits 77 (skipped) when the editor's programs are not installed (required.py)."""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import required  # noqa: E402
from editor import check, failures, rasterized  # noqa: E402
from map_check import laid_down  # noqa: E402

T = 8
FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000
GID_BITS = 0x0FFFFFFF
COLUMNS, TILES = 5, 10
GROUND, PIER, STONE = 0, 8, 9  # PIER says stand false, STONE stand true


def pixel_of(tile, x, y):
    """Every 2x2 block of every tile its own colour; the object tiles have
    a clear top-left block, so that what lies under them shows."""
    if tile not in (GROUND, PIER) and x < 2 and y < 2:
        return (0, 0, 0, 0)
    index = tile * 16 + (y // 2) * 4 + x // 2
    return (40 + index % 200, (index * 37) % 256, 255 - index % 128, 255)


def write_tileset_picture(path):
    picture = Image.new('RGBA', (COLUMNS * T, (TILES // COLUMNS) * T), (0, 0, 0, 0))
    for tile in range(TILES):
        for y in range(T):
            for x in range(T):
                picture.putpixel(((tile % COLUMNS) * T + x, (tile // COLUMNS) * T + y), pixel_of(tile, x, y))
    picture.save(path)


class SquareMap:
    """A square map: layers of cells {(x, y): gid} or of tile objects."""

    def __init__(self, width, height, layers):
        self.width, self.height, self.layers = width, height, layers

    def cells_of(self, layer):
        return [layer['cells'].get((x, y), 0) for y in range(self.height) for x in range(self.width)]

    def properties(self, owner, form):
        stand = owner.get('stand')
        if stand is None:
            return '' if form == 'xml' else None
        if form == 'xml':
            return f'<properties><property name="stand" type="bool" value="{str(stand).lower()}"/></properties>'
        return [{'name': 'stand', 'type': 'bool', 'value': stand}]

    def write(self, path, form):
        tile_stand = {PIER: False, STONE: True}
        if form == 'xml':
            tiles = ''.join(f'<tile id="{tile}"><properties><property name="stand" type="bool" '
                            f'value="{str(value).lower()}"/></properties></tile>' for tile, value in tile_stand.items())
            layers = ''
            for number, layer in enumerate(self.layers, 1):
                common = (f'id="{number}" name="{layer["name"]}" opacity="{layer.get("opacity", 1)}"'
                          f' visible="{0 if layer.get("hidden") else 1}"')
                if 'objects' in layer:
                    objects = ''.join(f'<object id="{o["id"]}" gid="{o["gid"]}" x="{o["x"]}" y="{o["y"]}" '
                                      f'width="{o["width"]}" height="{o["height"]}"/>' for o in layer['objects'])
                    layers += f'<objectgroup {common}>{self.properties(layer, form)}{objects}</objectgroup>'
                else:
                    data = ','.join(map(str, self.cells_of(layer)))
                    layers += (f'<layer {common} width="{self.width}" height="{self.height}">'
                               f'{self.properties(layer, form)}<data encoding="csv">{data}</data></layer>')
            text = (f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" '
                    f'renderorder="right-down" width="{self.width}" height="{self.height}" tilewidth="{T}" '
                    f'tileheight="{T}" infinite="0" nextlayerid="{len(self.layers) + 1}" nextobjectid="100">'
                    f'<tileset firstgid="1" name="things" tilewidth="{T}" tileheight="{T}" tilecount="{TILES}" '
                    f'columns="{COLUMNS}"><image source="things.png" width="{COLUMNS * T}" '
                    f'height="{(TILES // COLUMNS) * T}"/>{tiles}</tileset>{layers}</map>\n')
            with open(path, 'w', encoding='utf-8') as out:
                out.write(text)
            return
        layers = []
        for number, layer in enumerate(self.layers, 1):
            common = {'id': number, 'name': layer['name'], 'opacity': layer.get('opacity', 1),
                      'visible': not layer.get('hidden'), 'x': 0, 'y': 0}
            if self.properties(layer, form):
                common['properties'] = self.properties(layer, form)
            if 'objects' in layer:
                common.update(type='objectgroup', draworder='topdown',
                              objects=[dict(o, name='', type='', rotation=0, visible=True) for o in layer['objects']])
            else:
                common.update(type='tilelayer', width=self.width, height=self.height, data=self.cells_of(layer))
            layers.append(common)
        document = {'type': 'map', 'version': '1.8', 'orientation': 'orthogonal', 'renderorder': 'right-down',
                    'width': self.width, 'height': self.height, 'tilewidth': T, 'tileheight': T,
                    'infinite': False, 'nextlayerid': len(self.layers) + 1, 'nextobjectid': 100,
                    'tilesets': [{'firstgid': 1, 'name': 'things', 'tilewidth': T, 'tileheight': T,
                                  'tilecount': TILES, 'columns': COLUMNS, 'image': 'things.png',
                                  'imagewidth': COLUMNS * T, 'imageheight': (TILES // COLUMNS) * T, 'margin': 0,
                                  'spacing': 0,
                                  'tiles': [{'id': tile, 'properties': [{'name': 'stand', 'type': 'bool',
                                                                         'value': value}]}
                                            for tile, value in tile_stand.items()]}],
                    'layers': layers}
        with open(path, 'w', encoding='utf-8') as out:
            json.dump(document, out)


def tile_of(gid):
    return (gid & GID_BITS) - 1


def standing_objects(square, named):
    """The oracle's objects: ('cells', {(layer, x, y)}) and ('tile', layer, object)."""
    standing = set()
    tile_objects = []
    for index, layer in enumerate(square.layers):
        layer_stands = layer['name'] in named or layer.get('stand') is True
        if 'objects' in layer:
            tile_objects += [('tile', index, o) for o in layer['objects'] if layer_stands]
            continue
        for (x, y), gid in layer['cells'].items():
            tile = tile_of(gid)
            stands = tile == STONE or (layer_stands and tile != PIER)
            if gid and stands:
                standing.add((index, x, y))
    places = {(x, y) for _, x, y in standing}
    objects, seen = [], set()
    for start in sorted(places, key=lambda p: (p[1], p[0])):
        if start in seen:
            continue
        group, frontier = set(), [start]
        seen.add(start)
        while frontier:
            x, y = frontier.pop()
            group.add((x, y))
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near in places and near not in seen:
                    seen.add(near)
                    frontier.append(near)
        objects.append(('cells', {cell for cell in standing if (cell[1], cell[2]) in group}))
    return objects + tile_objects


def without(square, keep):
    """The square map with only the cells and objects `keep` says yes to."""
    layers = []
    for index, layer in enumerate(square.layers):
        copy = dict(layer)
        if 'objects' in layer:
            copy['objects'] = [o for o in layer['objects'] if keep(index, o)]
        else:
            copy['cells'] = {place: gid for place, gid in layer['cells'].items() if keep(index, place)}
        layers.append(copy)
    return SquareMap(square.width, square.height, layers)


def object_picture(square, found, folder, form, number, scale):
    """(picture at the converted size, grid foot x, grid foot y, foot's x in the picture)."""
    path = os.path.join(folder, f'alone{number}.' + ('tmx' if form == 'xml' else 'tmj'))
    if found[0] == 'cells':
        cells = found[1]
        alone = without(square, lambda index, item: not isinstance(item, dict) and (index, *item) in cells)
        alone.write(path, form)
        drawn = rasterized(path, path + '.png')
        xs, ys = [x for _, x, _ in cells], [y for _, _, y in cells]
        bottom = max(ys)
        foot = [x for _, x, y in cells if y == bottom]
        box = (min(xs) * T, min(ys) * T, (max(xs) + 1) * T, (bottom + 1) * T)
        grid_x, grid_y = (min(foot) + max(foot) + 1) / 2, bottom + 0.5
        foot_in_picture = ((min(foot) + max(foot) + 1) / 2 - min(xs)) * T
    else:
        _, layer, obj = found
        alone = without(square, lambda index, item: isinstance(item, dict) and item is obj)
        alone.write(path, form)
        drawn = rasterized(path, path + '.png')
        box = (obj['x'], obj['y'] - obj['height'], obj['x'] + obj['width'], obj['y'])
        grid_x, grid_y = (obj['x'] + obj['width'] / 2) / T, obj['y'] / T
        foot_in_picture = obj['width'] / 2
    picture = drawn.crop(box)
    picture = picture.resize((picture.width * scale, picture.height * scale), Image.NEAREST)
    return picture, grid_x, grid_y, foot_in_picture * scale


def expected_standing(pictures, size, map_height, side):
    """The objects drawn upright on a clear picture of the converted map's
    size, farthest first."""
    canvas = Image.new('RGBA', size, (0, 0, 0, 0))
    for picture, gx, gy, foot in sorted(pictures, key=lambda p: (p[1] + p[2], p[1])):
        screen_x = (gx - gy) * side + map_height * side
        screen_y = (gx + gy) * side / 2
        layer = Image.new('RGBA', size, (0, 0, 0, 0))
        layer.paste(picture, (round(screen_x - foot), round(screen_y - picture.height)))
        canvas = Image.alpha_composite(canvas, layer)
    return canvas


def differs(a, b, tolerance, translucent=None):
    """Where `a` is not `b`; `tolerance` where `translucent` (else `b`) is
    neither clear nor opaque."""
    if a.size != b.size:
        return f'{a.size} against {b.size}'
    pa, pb = a.load(), b.load()
    pt = (translucent or b).load()
    for y in range(a.height):
        for x in range(a.width):
            p, q = pa[x, y], pb[x, y]
            if p[3] == 0 and q[3] == 0:
                continue
            allowed = tolerance if 0 < pt[x, y][3] < 255 else 0
            if any(abs(c - d) > allowed for c, d in zip(p, q)):
                return f'pixel {x},{y}: {p} against {q}'
    return None


def ground(width, height):
    return {(x, y): 1 + GROUND for y in range(height) for x in range(width)}


def tree_map(crowns_stand=None):
    """A 2x3 tree: its trunk row on Props, its crown on Crowns above it."""
    layers = [{'name': 'Ground', 'cells': ground(7, 7)},
              {'name': 'Props', 'cells': {(3, 6): 1 + 1, (4, 6): 1 + 2}},
              {'name': 'Crowns', 'cells': {(3, 4): 1 + 3, (4, 4): 1 + 4, (3, 5): 1 + 5, (4, 5): 1 + 6,
                                           (4, 6): 1 + 7}}]
    if crowns_stand is not None:
        layers[2]['stand'] = crowns_stand
    return SquareMap(7, 7, layers)


MAPS = {
    'single cells': (SquareMap(6, 6, [{'name': 'Ground', 'cells': ground(6, 6)},
                                      {'name': 'Props', 'cells': {(1, 5): 2, (3, 5): 3, (5, 4): 4, (2, 3): 5}}]),
                     ['Props']),
    'tree across two layers': (tree_map(), ['Props', 'Crowns']),
    'tree by its layer property': (tree_map(crowns_stand=True), ['Props']),
    'flipped cells': (SquareMap(6, 6, [{'name': 'Ground', 'cells': ground(6, 6)},
                                       {'name': 'Props', 'cells': {(1, 5): 2 | FLIP_H, (3, 5): 3 | FLIP_V,
                                                                   (3, 4): 4 | FLIP_D | FLIP_H,
                                                                   (5, 5): 5 | FLIP_H | FLIP_V | FLIP_D}}]),
                      ['Props']),
    'tile object': (SquareMap(6, 6, [{'name': 'Ground', 'cells': ground(6, 6)},
                                     {'name': 'Things', 'objects': [
                                         {'id': 1, 'gid': 3, 'x': 16, 'y': 40, 'width': 8, 'height': 8},
                                         {'id': 2, 'gid': 4 | FLIP_H, 'x': 32, 'y': 48, 'width': 16, 'height': 16}]}]),
                    ['Things']),
    # The nearer one's top over the farther one's foot on screen.
    'two overlapping objects': (SquareMap(6, 6, [{'name': 'Ground', 'cells': ground(6, 6)},
                                                 {'name': 'Props', 'cells': {(2, 1): 2, (2, 2): 3, (2, 3): 4,
                                                                             (4, 3): 5, (4, 4): 6, (4, 5): 7}}]),
                                ['Props']),
    'stand false and stand true tiles': (SquareMap(6, 6, [{'name': 'Ground', 'cells': ground(6, 6)},
                                                          {'name': 'Props', 'cells': {(1, 5): 1 + PIER, (2, 5): 1 + PIER,
                                                                                      (4, 5): 3}},
                                                          {'name': 'Decor', 'cells': {(4, 4): 1 + STONE,
                                                                                      (1, 3): 1 + STONE}}]),
                                         ['Props']),
    'translucent standing layer': (SquareMap(6, 6, [{'name': 'Ground', 'cells': ground(6, 6)},
                                                    {'name': 'Props', 'opacity': 0.6,
                                                     'cells': {(2, 5): 2, (2, 4): 3, (4, 5): 4}}]),
                                   ['Props']),
}

# (map, form, side)
CASES = [(name, form, side) for name in MAPS for form, side in (('xml', T), ('json', 2 * T))]


def judge(tool, work, name, form, side):
    case = f'{name} ({form}, {side})'
    square, named = MAPS[name]
    folder = os.path.join(work, f'{name}-{form}-{side}'.replace(' ', '-'))
    os.makedirs(folder)
    write_tileset_picture(os.path.join(folder, 'things.png'))
    extension = 'tmx' if form == 'xml' else 'tmj'
    map_path = os.path.join(folder, 'forest.' + extension)
    square.write(map_path, form)
    out = os.path.join(folder, 'out')
    stand = [layer for layer in named if not any(l['name'] == layer and l.get('stand') for l in square.layers)]
    arguments = [tool, '-q', '-o', out, '--size', str(side), map_path] + (['--stand', ','.join(stand)] if stand else [])
    result = subprocess.run(arguments, capture_output=True, text=True)
    if not check(result.returncode == 0, f'{case}: exit status {result.returncode}: {result.stderr}'):
        return
    check(sorted(os.listdir(out)) == sorted(['forest.' + extension, 'things.png', 'forest_standing.png']),
          f'{case}: wrote {sorted(os.listdir(out))}')
    iso_path = os.path.join(out, 'forest.' + extension)
    flat_names = [layer['name'] for layer in square.layers]
    scale = side // T
    objects = standing_objects(square, named)
    pictures = [object_picture(square, found, folder, form, number, scale) for number, found in enumerate(objects)]

    standing = rasterized(iso_path, os.path.join(folder, 'standing.png'), flat_names)
    expected = expected_standing(pictures, standing.size, square.height, side)
    found = differs(standing, expected, 2)
    check(found is None, f'{case}: the standing objects are not the square map\'s, upright at their feet: {found}')

    standing_cells = set()
    for found_object in objects:
        if found_object[0] == 'cells':
            standing_cells |= found_object[1]
    flat = without(square, lambda index, item: isinstance(item, dict) or (index, *item) not in standing_cells)
    flat_path = os.path.join(folder, 'flat.' + extension)
    flat.write(flat_path, form)
    object_layers = [layer['name'] for layer in square.layers if 'objects' in layer]
    flat_square = rasterized(flat_path, flat_path + '.png', object_layers)
    iso_ground = rasterized(iso_path, os.path.join(folder, 'ground.png'), ['standing'] + object_layers)
    expected_ground = laid_down(flat_square, scale, square.height, side)
    found = differs(iso_ground, expected_ground, 0)
    check(found is None, f'{case}: the ground is not the square map laid down without what stands: {found}')

    whole = rasterized(iso_path, os.path.join(folder, 'whole.png'), object_layers)
    found = differs(whole, Image.alpha_composite(expected_ground, expected), 2, expected)
    check(found is None, f'{case}: the objects are not drawn over the ground: {found}')


def judge_refusals(tool, work):
    folder = os.path.join(work, 'refusals')
    os.makedirs(folder)
    write_tileset_picture(os.path.join(folder, 'things.png'))
    map_path = os.path.join(folder, 'forest.tmx')
    tree_map().write(map_path, 'xml')
    out = os.path.join(folder, 'out')
    result = subprocess.run([tool, '--stand', 'Props,Trees', '-o', out, map_path], capture_output=True, text=True)
    check(result.returncode == 2 and "'Trees'" in result.stderr and not os.path.exists(out),
          f'an unknown layer: exit status {result.returncode}, {result.stderr!r}, wrote {os.path.exists(out)}')
    result = subprocess.run([tool, '--stand', 'Props', '-o', out, os.path.join(folder, 'things.png')],
                            capture_output=True, text=True)
    check(result.returncode == 2 and '--stand' in result.stderr and not os.path.exists(out),
          f'--stand with a texture: exit status {result.returncode}, {result.stderr!r}')


def main():
    tool = os.path.abspath(sys.argv[1])
    status = required.absent(['tmxrasterizer'], 'tiled')
    if status is not None:
        return status
    with tempfile.TemporaryDirectory(prefix='tessaro-stand-') as work:
        for name, form, side in CASES:
            judge(tool, work, name, form, side)
        judge_refusals(tool, work)
    print(f'{len(failures)} failures' if failures else f'all {len(CASES)} standing checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
