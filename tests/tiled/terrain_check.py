"""tessaro-floors --terrains checked from the files it writes, and by the map
editor itself.

For sizes 4, 10, 16 and 32, two, three and four terrains, and both forms of
the editor's files, the tileset and the sample map are read back and held to
the rules of a terrain set, worked out here from the files alone:

- the tileset declares the 2N x N isometric grid and one corner Wang set:
  a colour per terrain in the inputs' order, named after its file's stem,
  coloured as its texture's average, standing for its pure floor; every tile
  once, its Wang id with the corners in the odd places (top-right, bottom-
  right, bottom-left, top-left) and 0 in the even ones;
- every corner pattern of the k terrains is there once, k^4 tiles in all;
  the first are the tiles a set of terrains held when it made pairs alone,
  with the same ids: the pure floors, then each pair's 14 mixed patterns,
  and their pixels are those that version drew (pair_tile_digests.json holds
  its tiles' digests for these textures);
- every 2x2 cell of every tile is copied whole from the texture of one of the
  tile's corner terrains, where the LF floor puts it (the texture's top-left
  at the diamond's top vertex); the cell at each vertex is that vertex's
  terrain (top: top-left, right: top-right, bottom: bottom-right, left:
  bottom-left);
- the seam rule: along each edge of the diamond the cells' terrains depend on
  the edge's two ends alone, the same on the opposite edge, so that tiles
  laid side by side continue each other's boundary;
- the sample map agrees at every corner its cells share; it is one
  landscape where every terrain lies, every two meet in some cell and, with
  three terrains or more, three meet in a cell at two places or more;
- tmxrasterizer (Debian's tiled package) renders the map as NAME_preview.png,
  pixel for pixel, and the editor itself reads the Wang set as written
  (tiled --export-tileset);
- with --blocks too, the tiles are 2N tall, every floor and transition stands
  at the bottom of its tile with the rows above clear and says it is a floor,
  each terrain's block and walls follow the transitions, the Wang set is the
  one written without --blocks, and the map's blocks and walls stand on its
  panels, none where the renderer would cut it off (x + y < 2).

    python3 terrain_check.py TESSARO_FLOORS

Exits 77 (skipped) when the editor's programs are not installed, and fails
then when TESSARO_REQUIRE_TILED is set (required.py)."""
import hashlib
import itertools
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
import required  # noqa: E402
from editor import check, export_tileset_as_json, failures, rasterize  # noqa: E402,F401
from tileset_check import same_pixels  # noqa: E402

TERRAINS = ['grass', 'sand', 'water', 'dirt']


def texel(terrain, x, y):
    """Texel (x, y) of terrain `terrain` (0-based): red tells the terrains
    apart in every texel, green and blue tell the texels apart."""
    return ((40 + 70 * terrain) % 245 + (x * 5 + y * 3) % 30, (x * 37 + y * 11 + terrain * 50) & 255,
            (x * y * 7 + terrain * 90) & 255)


def average_colour(terrain, side):
    pixels = [texel(terrain, x, y) for y in range(side) for x in range(side)]
    return '#' + ''.join(f'{(sum(p[c] for p in pixels) + len(pixels) // 2) // len(pixels):02x}' for c in range(3))


def read_tileset(path):
    """The grid, each tile's properties and the Wang sets, from either form,
    as plain values: {'name', 'type', 'tile', 'colors': [...], 'wangtiles':
    {tileid: [8 places]}}."""
    if path.endswith('.tsj'):
        with open(path, encoding='utf-8') as source:
            data = json.load(source)
        grid = {key: data[key] for key in ('tilewidth', 'tileheight', 'spacing', 'margin', 'columns', 'tilecount')}
        grid['image'] = data['image']
        grid['grid'] = data.get('grid')
        tiles = {tile['id']: {p['name']: p['value'] for p in tile['properties']} for tile in data.get('tiles', [])}
        sets = [{'name': s['name'], 'type': s['type'], 'tile': s['tile'],
                 'colors': [{key: c[key] for key in ('name', 'color', 'tile', 'probability')} for c in s['colors']],
                 'wangtiles': {t['tileid']: list(t['wangid']) for t in s['wangtiles']}}
                for s in data.get('wangsets', [])]
        return grid, tiles, sets, None
    root = ElementTree.parse(path).getroot()
    grid = {key: int(root.get(key)) for key in ('tilewidth', 'tileheight', 'spacing', 'margin', 'columns', 'tilecount')}
    grid['image'] = root.find('image').get('source')
    element = root.find('grid')
    grid['grid'] = None if element is None else {'orientation': element.get('orientation'),
                                                 'width': int(element.get('width')),
                                                 'height': int(element.get('height'))}
    tiles = {int(tile.get('id')): {p.get('name'): p.get('value') for p in tile.iter('property')}
             for tile in root.iter('tile')}
    sets, order = [], None
    for wangset in root.iter('wangset'):
        order = [child.tag for child in wangset]
        sets.append({'name': wangset.get('name'), 'type': wangset.get('type'), 'tile': int(wangset.get('tile')),
                     'colors': [{'name': c.get('name'), 'color': c.get('color'), 'tile': int(c.get('tile')),
                                 'probability': float(c.get('probability'))} for c in wangset.iter('wangcolor')],
                     'wangtiles': {int(t.get('tileid')): [int(n) for n in t.get('wangid').split(',')]
                                   for t in wangset.iter('wangtile')}})
    return grid, tiles, sets, order


def read_map_layers(path):
    """[(width, height, gids row by row)] of the map's layers, in order."""
    if path.endswith('.tmj'):
        with open(path, encoding='utf-8') as source:
            data = json.load(source)
        return [(layer['width'], layer['height'], layer['data']) for layer in data['layers']]
    layers = []
    for layer in ElementTree.parse(path).getroot().iter('layer'):
        gids = [int(n) for n in layer.find('data').text.replace('\n', '').split(',') if n.strip()]
        layers.append((int(layer.get('width')), int(layer.get('height')), gids))
    return layers


def tile_corner(grid, index):
    """The atlas pixel at the top left of tile `index`."""
    left = grid['margin'] + (index % grid['columns']) * (grid['tilewidth'] + grid['spacing'])
    top = grid['margin'] + (index // grid['columns']) * (grid['tileheight'] + grid['spacing'])
    return left, top


def cell_pixels(atlas, grid, index, column, row, side):
    """The four RGBA pixels of cell (column, row) of tile `index`, where the
    LF floor lays them at the bottom of the tile: a row of cells runs from
    the top vertex down and right, a column down and left."""
    _, _, rows = atlas
    left, top = tile_corner(grid, index)
    top += grid['tileheight'] - side
    x, y = left + side - 2 + 2 * column - 2 * row, top + column + row
    return [tuple(rows[y + dy][(x + dx) * 4:(x + dx) * 4 + 4]) for dy in (0, 1) for dx in (0, 1)]


def texture_cell(terrain, column, row):
    return [texel(terrain, 2 * column + dx, 2 * row + dy) + (255,) for dy in (0, 1) for dx in (0, 1)]


def corners_of(wangid):
    """(top-left, top-right, bottom-right, bottom-left) from a Wang id."""
    return wangid[7], wangid[1], wangid[3], wangid[5]


def judge_wang_set(case, grid, tiles, sets, order, count, side, blocks):
    check(grid['grid'] == {'orientation': 'isometric', 'width': 2 * side, 'height': side},
          f'{case}: grid {grid["grid"]}')
    expected_tiles = count ** 4
    standing = 3 * count if blocks else 0
    check(grid['tilecount'] == expected_tiles + standing == len(tiles), f'{case}: {grid["tilecount"]} tiles')
    if not check(len(sets) == 1 and sets[0]['type'] == 'corner', f'{case}: Wang sets {sets}'):
        return None
    wang = sets[0]
    if order is not None:
        colours_end = max(i for i, tag in enumerate(order) if tag == 'wangcolor')
        check(colours_end < order.index('wangtile'), f'{case}: a Wang tile before a colour')
    names = [c['name'] for c in wang['colors']]
    check(names == TERRAINS[:count], f'{case}: colours {names}')
    for number, colour in enumerate(wang['colors'], 1):
        check(colour['color'] == average_colour(number - 1, side), f'{case}: {colour["name"]} {colour["color"]}')
        check(wang['wangtiles'].get(colour['tile']) == [0, number] * 4, f'{case}: {colour["name"]} stands for tile'
              f' {colour["tile"]}')
        check(colour['probability'] == 1, f'{case}: probability {colour["probability"]}')
    check(sorted(wang['wangtiles']) == list(range(expected_tiles)), f'{case}: Wang tiles {sorted(wang["wangtiles"])}')
    patterns = {}
    for tile, wangid in wang['wangtiles'].items():
        corners = corners_of(wangid)
        valid = len(wangid) == 8 and wangid[0::2] == [0, 0, 0, 0] and all(1 <= n <= count for n in corners)
        if check(valid, f'{case}: tile {tile} Wang id {wangid}'):
            patterns.setdefault(corners, []).append(tile)
    check(all(len(found) == 1 for found in patterns.values()), f'{case}: patterns given twice')
    missing = [p for p in itertools.product(range(1, count + 1), repeat=4) if p not in patterns]
    check(not missing, f'{case}: lacks the patterns {missing[:8]}')
    found = [corners_of(wang['wangtiles'].get(tile, [0] * 8)) for tile in range(len(pairs_order(count)))]
    check(found == pairs_order(count), f'{case}: the pairs\' tiles are not where they were')
    return wang


def pairs_order(count):
    """The corners of the tiles a set of terrains held when it made pairs
    alone, in their order: each pure floor, then for every pair (first,
    second) in order its patterns 1 to 14, four bits from the top-left corner
    on, a set bit the second terrain."""
    order = [(t, t, t, t) for t in range(1, count + 1)]
    for first, second in itertools.combinations(range(1, count + 1), 2):
        for pattern in range(1, 15):
            order.append(tuple(second if pattern >> bit & 1 else first for bit in (3, 2, 1, 0)))
    return order


def tile_digest(atlas, grid, tile):
    _, _, rows = atlas
    left, top = tile_corner(grid, tile)
    return hashlib.sha256(b''.join(bytes(rows[top + y][left * 4:(left + grid['tilewidth']) * 4])
                                   for y in range(grid['tileheight']))).hexdigest()[:16]


def judge_pairs_pixels(case, atlas, grid, size):
    """The tiles of three terrains' pairs are drawn as before, pixel for
    pixel."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'pair_tile_digests.json'),
              encoding='utf-8') as source:
        before = json.load(source)[str(size)]
    changed = [tile for tile, digest in enumerate(before) if tile_digest(atlas, grid, tile) != digest]
    check(not changed, f'{case}: the tiles {changed} are not drawn as before')


def terrain_of_cell(pixels, corners, column, row):
    """The corner terrain whose texture the cell copies, or None."""
    for terrain in sorted(set(corners)):
        if pixels == texture_cell(terrain - 1, column, row):
            return terrain
    return None


def judge_cells(case, atlas, grid, wang, side):
    cells = side // 2
    along_x, along_y = {}, {}
    for tile, wangid in sorted(wang['wangtiles'].items()):
        corners = corners_of(wangid)
        terrains = {}
        for row in range(cells):
            for column in range(cells):
                terrain = terrain_of_cell(cell_pixels(atlas, grid, tile, column, row, side), corners, column, row)
                if not check(terrain is not None, f'{case}: tile {tile} cell {column},{row} is no corner\'s texture'):
                    return
                terrains[column, row] = terrain
        top_left, top_right, bottom_right, bottom_left = corners
        last = cells - 1
        vertices = {'top': (terrains[0, 0], top_left), 'right': (terrains[last, 0], top_right),
                    'bottom': (terrains[last, last], bottom_right), 'left': (terrains[0, last], bottom_left)}
        for vertex, (found, expected) in vertices.items():
            check(found == expected, f'{case}: tile {tile} {vertex} vertex cell is terrain {found}, not {expected}')
        # Each edge's cells from one end to the other, by its ends: the
        # edges across the map's x axis and across its y axis.
        edges = [(along_x, (top_left, top_right), [terrains[c, 0] for c in range(cells)]),
                 (along_x, (bottom_left, bottom_right), [terrains[c, last] for c in range(cells)]),
                 (along_y, (top_left, bottom_left), [terrains[0, r] for r in range(cells)]),
                 (along_y, (top_right, bottom_right), [terrains[last, r] for r in range(cells)])]
        for seen, ends, sequence in edges:
            known = seen.setdefault(ends, sequence)
            check(known == sequence, f'{case}: tile {tile} edge {ends} is {sequence}, elsewhere {known}')


def judge_map(case, out, form, wang):
    width, height, gids = read_map_layers(os.path.join(out, 'land.' + ('tmj' if form == 'json' else 'tmx')))[0]
    corners = {}
    for y in range(height):
        for x in range(width):
            gid = gids[y * width + x]
            if gid:
                corners[x, y] = corners_of(wang['wangtiles'][gid - 1])
    for (x, y), here in corners.items():
        right, below = corners.get((x + 1, y)), corners.get((x, y + 1))
        if right:
            check((here[1], here[2]) == (right[0], right[3]), f'{case}: cells {x},{y} and {x + 1},{y} disagree')
        if below:
            check((here[3], here[2]) == (below[0], below[1]), f'{case}: cells {x},{y} and {x},{y + 1} disagree')
    count = len(wang['colors'])
    held = [set(cell) for cell in corners.values()]
    check(set().union(*held) == set(range(1, count + 1)), f'{case}: the map lacks a terrain')
    apart = [pair for pair in itertools.combinations(range(1, count + 1), 2) if not any(set(pair) <= h for h in held)]
    check(not apart, f'{case}: the terrains {apart} never meet on the map')
    if count >= 3:
        triples = sum(1 for h in held if len(h) >= 3)
        check(triples >= 2, f'{case}: three terrains meet in {triples} cells')


def judge_as_the_editor_reads_it(case, out, form, wang):
    """The editor reads the tileset and writes it again as JSON: its Wang
    set is the one written."""
    exported = os.path.join(out, 'exported.tsj')
    tileset = os.path.join(out, 'land.' + ('tsj' if form == 'json' else 'tsx'))
    export_tileset_as_json(tileset, exported)
    _, _, sets, _ = read_tileset(exported)
    check(sets == [wang], f'{case}: the editor reads the Wang set as {sets}')


def judge_standing_tiles(case, atlas, grid, tiles, wang, count, side):
    """Floors and transitions say so and stand at the bottom of their 2N-tall
    tiles, the rows above clear; after them each terrain's LF block, left
    wall and right wall, from its file."""
    check(grid['tileheight'] == 2 * side, f'{case}: tile height {grid["tileheight"]}')
    _, _, rows = atlas
    for tile in wang['wangtiles']:
        check(tiles[tile].get('kind') == 'floor', f'{case}: tile {tile} is a {tiles[tile].get("kind")}')
        left, top = tile_corner(grid, tile)
        above = [rows[top + y][left * 4 + 3:(left + grid['tilewidth']) * 4:4] for y in range(side)]
        check(all(alpha == 0 for row in above for alpha in row), f'{case}: tile {tile} is not clear above its floor')
    first = len(wang['wangtiles'])
    sorts = [(tiles[tile].get('kind'), tiles[tile].get('orientation'), tiles[tile].get('source'))
             for tile in range(first, first + 3 * count)]
    expected = [(kind, orientation, name + '.bmp') for name in TERRAINS[:count]
                for kind, orientation in (('block', 'lf'), ('wall', 'left'), ('wall', 'right'))]
    check(sorts == expected, f'{case}: blocks and walls {sorts}')


def judge_map_standing(case, out, form, wang):
    """A second layer of blocks and walls, none of them a floor, none on a
    cell where the renderer cuts off what rises above the map."""
    layers = read_map_layers(os.path.join(out, 'land.' + ('tmj' if form == 'json' else 'tmx')))
    if not check(len(layers) == 2, f'{case}: {len(layers)} layers'):
        return
    width, _, gids = layers[1]
    standing = {index: gid for index, gid in enumerate(gids) if gid}
    check(len(standing) >= 3, f'{case}: {len(standing)} blocks and walls on the map')
    check(all(gid - 1 not in wang['wangtiles'] for gid in standing.values()), f'{case}: a floor on the blocks layer')
    check(all(index % width + index // width >= 2 for index in standing), f'{case}: a block or wall at x + y < 2')


def judge(tool, work, inputs, size, count, form, blocks=False):
    case = f'size {size}, {count} terrains, {form}' + (', blocks' if blocks else '')
    out = os.path.join(work, f'land-{size}-{count}-{form}' + ('-blocks' if blocks else ''))
    subprocess.run([tool, '--tileset', 'land', '--terrains', '--size', str(size), '--tiled-format', form, '-o', out]
                   + (['--blocks'] if blocks else []) + inputs[:count], check=True, capture_output=True)
    grid, tiles, sets, order = read_tileset(os.path.join(out, 'land.' + ('tsj' if form == 'json' else 'tsx')))
    wang = judge_wang_set(case, grid, tiles, sets, order, count, size, blocks)
    if wang is None:
        return None
    check(wang['name'] == 'land', f'{case}: set named {wang["name"]}')
    atlas = pngfile.read_rgba(os.path.join(out, grid['image']))
    judge_cells(case, atlas, grid, wang, size)
    if count == 3 and not blocks:
        judge_pairs_pixels(case, atlas, grid, size)
    judge_map(case, out, form, wang)
    if blocks:
        judge_standing_tiles(case, atlas, grid, tiles, wang, count, size)
        judge_map_standing(case, out, form, wang)
    rendered = os.path.join(out, 'rendered.png')
    rasterize(os.path.join(out, 'land.' + ('tmj' if form == 'json' else 'tmx')), rendered)
    preview = pngfile.read_rgba(os.path.join(out, 'land_preview.png'))
    difference = same_pixels(pngfile.read_rgba(rendered), preview, True)
    check(difference is None, f'{case}: the renderer and the preview differ: {difference}')
    judge_as_the_editor_reads_it(case, out, form, wang)
    return wang


def main():
    tool = os.path.abspath(sys.argv[1])
    status = required.absent(['tmxrasterizer', 'tiled'], 'tiled')
    if status is not None:
        return status
    with tempfile.TemporaryDirectory(prefix='tessaro-terrains-') as work:
        for size in (4, 10, 16, 32):
            # Textures as large as the square, so that each texel is laid
            # unscaled and can be looked for in the tiles.
            folder = os.path.join(work, f'in-{size}')
            os.makedirs(folder)
            inputs = []
            for terrain, name in enumerate(TERRAINS):
                inputs.append(os.path.join(folder, name + '.bmp'))
                pngfile.write_bmp(inputs[-1], size, size, lambda x, y, t=terrain: texel(t, x, y))
            for count in (2, 3, 4):
                for form in ('xml', 'json'):
                    wang = judge(tool, work, inputs, size, count, form)
                    with_blocks = judge(tool, work, inputs, size, count, form, blocks=True)
                    check(with_blocks == wang, f'size {size}, {count} terrains, {form}: the Wang set changes with '
                          '--blocks')
    print(f'{len(failures)} failures' if failures else 'all terrain checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
