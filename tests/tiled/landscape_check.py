"""tessaro-floors --terrains with paths, a rim and a variant, checked from the
files it writes and by the map editor itself.

The inputs, given out of order: four terrains (grass, sand, water, dirt), a
variant of grass (grass_2), a rim of sand (sand_edge) and two paths
(road_path, river_path). For sizes 10, 16 and 32 and both forms of the
editor's files, worked out here from the files alone:

- the tileset holds every corner pattern of the four terrains, then the
  variant, then every pattern of the two paths on the four edges: 256 + 1 +
  80 tiles; a corner Wang set of the terrains, the variant a second pure
  tile of grass, and an edge Wang set "land paths" of the paths, a colour
  each named after the file's stem before _path, coloured as its texture's
  average, standing for the tile where it crosses itself;
- every cell of a terrain tile is copied whole from the texture of one of
  its corner terrains, or where that is sand from sand's rim; the rim cells
  are exactly the sand cells with a cell of another terrain within one cell
  across and down (touching it by a side or a corner), within two from size
  32, the cells beyond the tile's edge taken to be those on it (which are
  the neighbouring tile's by the seam rule); the vertex cells
  and the seam rule hold with a rim cell counted as sand; the variant is
  its texture laid as an LF floor;
- every cell of a path tile is clear or copied whole from the texture of a
  path on its edges, every pixel off those cells clear; the vertex cells are
  clear; where an edge has a path its cells are that path's over one run
  through the edge's middle, about a third of it and the same run in every
  tile and on every edge, and clear elsewhere along it; the path cells of a
  tile are joined;
- the sample map agrees at every shared corner on its ground layer and at
  every shared edge on its layer of paths above, and shows a path's end,
  bend, T and crossing and the variant; tmxrasterizer draws it as
  NAME_preview.png; the editor reads both Wang sets as written;
- a map painted here at random (a random field of terrains, random paths),
  assembled from the Wang ids alone and drawn by tmxrasterizer, shows at
  every vertex its four tiles' vertex cells in the vertex's terrain, and at
  every edge a path crosses its band in the path's texture on both sides;
- with --blocks (at size 16) the tiles are 2N tall, the path tiles clear
  above their cells too, the Wang sets are those written without it, and the
  sample map has a layer of blocks and walls above the paths;
- at size 4 a path is refused, saying why, and nothing is written.

    python3 landscape_check.py TESSARO_FLOORS

Exits 77 (skipped) when the editor's programs are not installed, and fails
then when TESSARO_REQUIRE_TILED is set (required.py)."""
import itertools
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
import required  # noqa: E402
from editor import export_tileset_as_json, rasterize  # noqa: E402
from tileset_check import same_pixels  # noqa: E402
from terrain_check import (average_colour, cell_pixels, check, corners_of, failures, read_map_layers,  # noqa: E402
                           read_tileset, texel, texture_cell)

# Each input's name and the texture (texel's first argument) it is drawn with.
INPUTS = [('grass', 0), ('road_path', 6), ('grass_2', 5), ('sand', 1), ('water', 2), ('sand_edge', 4),
          ('river_path', 7), ('dirt', 3)]
TERRAINS = [('grass', 0), ('sand', 1), ('water', 2), ('dirt', 3)]
PATHS = [('road', 6), ('river', 7)]
RIMS = {2: 4}  # sand's rim
VARIANT = (1, 5)  # grass's, after the terrains' patterns
CLEAR = [(0, 0, 0, 0)] * 4


def edges_of(wangid):
    """(top, right, bottom, left) from a Wang id."""
    return wangid[0], wangid[2], wangid[4], wangid[6]


def judge_sets(case, grid, sets, blocks):
    """The two Wang sets and the tiles' order; (corner set, edge set). With
    blocks each terrain's block and walls follow the paths."""
    count, paths = len(TERRAINS), len(PATHS)
    expected = count ** 4 + 1 + (paths + 1) ** 4 - 1
    standing = 3 * count if blocks else 0
    check(grid['tilecount'] == expected + standing, f'{case}: {grid["tilecount"]} tiles, not {expected + standing}')
    if not check([s['type'] for s in sets] == ['corner', 'edge'], f'{case}: Wang sets {[s["type"] for s in sets]}'):
        return None, None
    corner, edge = sets
    check(edge['name'] == 'land paths', f'{case}: the paths\' set is named {edge["name"]}')
    check([c['name'] for c in corner['colors']] == [name for name, _ in TERRAINS], f'{case}: terrain colours')
    check([c['name'] for c in edge['colors']] == [name for name, _ in PATHS], f'{case}: path colours')
    side = grid['tilewidth'] // 2 + 1
    for number, (colour, (name, texture)) in enumerate(zip(edge['colors'], PATHS), 1):
        check(colour['color'] == average_colour(texture, side), f'{case}: {name} coloured {colour["color"]}')
        check(edge['wangtiles'].get(colour['tile']) == [number, 0] * 4, f'{case}: {name} stands for {colour["tile"]}')
    check(edge['tile'] == edge['colors'][0]['tile'], f'{case}: the paths\' set stands for tile {edge["tile"]}')
    patterns = {}
    for tile, wangid in corner['wangtiles'].items():
        patterns.setdefault(corners_of(wangid), []).append(tile)
    everything = list(itertools.product(range(1, count + 1), repeat=4))
    check(sorted(patterns) == everything, f'{case}: the terrain patterns are not each corner pattern')
    variant = count ** 4
    check(patterns.get((VARIANT[0],) * 4) == [VARIANT[0] - 1, variant], f'{case}: grass\'s tiles '
          f'{patterns.get((VARIANT[0],) * 4)}')
    check(sorted(corner['wangtiles']) == list(range(variant + 1)), f'{case}: the terrain tiles come first')
    first_path = variant + 1
    check(sorted(edge['wangtiles']) == list(range(first_path, expected)), f'{case}: the path tiles come last')
    path_patterns = sorted(edges_of(w) for w in edge['wangtiles'].values())
    check(path_patterns == list(itertools.product(range(paths + 1), repeat=4))[1:],
          f'{case}: the path patterns are not each pattern of the paths on the edges')
    check(all(w[1::2] == [0, 0, 0, 0] for w in edge['wangtiles'].values()), f'{case}: a path tile has corners')
    return corner, edge


def cell_of_terrains(pixels, corners, column, row):
    """(terrain, whether its rim) of a cell copied from a corner terrain's
    texture or rim; None for neither."""
    for terrain in sorted(set(corners)):
        if pixels == texture_cell(TERRAINS[terrain - 1][1], column, row):
            return terrain, False
        if terrain in RIMS and pixels == texture_cell(RIMS[terrain], column, row):
            return terrain, True
    return None


def rim_expected(terrains, column, row, cells):
    """A cell of a terrain with a rim is rim where a cell of another terrain
    lies within one cell across and down (by a side or a corner), within two
    from 16 cells a side; beyond the edges the cells on them."""
    own = terrains[column, row]
    if own not in RIMS:
        return False
    reach = range(-2, 3) if cells >= 16 else range(-1, 2)
    clamp = lambda i: min(max(i, 0), cells - 1)  # noqa: E731
    return any(terrains[clamp(column + dx), clamp(row + dy)] != own for dx in reach for dy in reach)


def judge_terrain_tiles(case, atlas, grid, corner, side):
    cells, last = side // 2, side // 2 - 1
    along_x, along_y = {}, {}
    rims = 0
    for tile, wangid in sorted(corner['wangtiles'].items()):
        corners = corners_of(wangid)
        if tile == len(TERRAINS) ** 4:
            expected = [texture_cell(VARIANT[1], c, r) for r in range(cells) for c in range(cells)]
            found = [cell_pixels(atlas, grid, tile, c, r, side) for r in range(cells) for c in range(cells)]
            check(found == expected, f'{case}: the variant is not its texture laid down')
            continue
        terrains, rimmed = {}, {}
        for row in range(cells):
            for column in range(cells):
                found = cell_of_terrains(cell_pixels(atlas, grid, tile, column, row, side), corners, column, row)
                if not check(found is not None, f'{case}: tile {tile} cell {column},{row} is no corner\'s texture'):
                    return
                terrains[column, row], rimmed[column, row] = found
        wrong = [cell for cell in terrains if rimmed[cell] != rim_expected(terrains, *cell, cells)]
        check(not wrong, f'{case}: tile {tile} {corners}: the rim is not where it should be at {wrong[:4]}')
        rims += sum(rimmed.values())
        top_left, top_right, bottom_right, bottom_left = corners
        vertices = [(terrains[0, 0], top_left), (terrains[last, 0], top_right), (terrains[last, last], bottom_right),
                    (terrains[0, last], bottom_left)]
        check(all(found == expected for found, expected in vertices), f'{case}: tile {tile} vertex cells {vertices}')
        edges = [(along_x, (top_left, top_right), [terrains[c, 0] for c in range(cells)]),
                 (along_x, (bottom_left, bottom_right), [terrains[c, last] for c in range(cells)]),
                 (along_y, (top_left, bottom_left), [terrains[0, r] for r in range(cells)]),
                 (along_y, (top_right, bottom_right), [terrains[last, r] for r in range(cells)])]
        for seen, ends, sequence in edges:
            known = seen.setdefault(ends, sequence)
            check(known == sequence, f'{case}: tile {tile} edge {ends} is {sequence}, elsewhere {known}')
    check(rims > 0, f'{case}: no rim anywhere')


def tile_pixels(atlas, grid, tile):
    _, _, rows = atlas
    left = grid['margin'] + (tile % grid['columns']) * (grid['tilewidth'] + grid['spacing'])
    top = grid['margin'] + (tile // grid['columns']) * (grid['tileheight'] + grid['spacing'])
    return [rows[top + y][left * 4 + x * 4:left * 4 + x * 4 + 4] for y in range(grid['tileheight'])
            for x in range(grid['tilewidth'])]


def judge_path_tiles(case, atlas, grid, edge, side):
    cells, last = side // 2, side // 2 - 1
    bands = set()
    for tile, wangid in sorted(edge['wangtiles'].items()):
        edges = edges_of(wangid)
        paths = {}
        for row in range(cells):
            for column in range(cells):
                pixels = cell_pixels(atlas, grid, tile, column, row, side)
                if pixels == CLEAR:
                    continue
                found = [p for p in sorted(set(edges)) if p and pixels == texture_cell(PATHS[p - 1][1], column, row)]
                if not check(found, f'{case}: path tile {tile} cell {column},{row} is neither clear nor a path'):
                    return
                paths[column, row] = found[0]
        opaque = sum(1 for pixel in tile_pixels(atlas, grid, tile) if pixel[3] != 0)
        check(opaque == 4 * len(paths), f'{case}: path tile {tile} has pixels off its cells')
        check(not {(0, 0), (last, 0), (0, last), (last, last)} & set(paths), f'{case}: path tile {tile} vertex cells')
        # Each edge's cells (top, right, bottom, left) from one end to the other.
        along = [[(c, 0) for c in range(cells)], [(last, r) for r in range(cells)],
                 [(c, last) for c in range(cells)], [(0, r) for r in range(cells)]]
        for path, line in zip(edges, along):
            covered = tuple(i for i, cell in enumerate(line) if cell in paths)
            if path == 0:
                check(not covered, f'{case}: path tile {tile} has a path on an edge without one')
                continue
            check(all(paths[line[i]] == path for i in covered), f'{case}: path tile {tile}: another path on an edge')
            bands.add(covered)
        # Joined: every path cell reached from one of them by sides.
        start = next(iter(paths))
        reached, frontier = {start}, [start]
        while frontier:
            c, r = frontier.pop()
            for step in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                if step in paths and step not in reached:
                    reached.add(step)
                    frontier.append(step)
        check(len(reached) == len(paths), f'{case}: path tile {tile} falls apart')
    if not check(len(bands) == 1, f'{case}: the paths cross the edges in {sorted(bands)}'):
        return None
    band = bands.pop()
    run = list(range(band[0], band[-1] + 1)) if band else []
    check(band and list(band) == run and band[0] == cells - 1 - band[-1] and cells / 5 <= len(band) <= cells / 2,
          f'{case}: the band {band} is no run through the middle of {cells} cells, about a third of them')
    return band


def shape_of(edges):
    count = sum(1 for p in edges if p)
    if count == 2:
        return 'straight' if (edges[0] != 0) == (edges[2] != 0) else 'bend'
    return [None, 'end', None, 'T', 'crossing'][count]


def judge_sample_map(case, map_file, corner, edge, blocks):
    layers = read_map_layers(map_file)
    if not check(len(layers) == (3 if blocks else 2), f'{case}: {len(layers)} layers'):
        return
    (width, height, ground), (_, _, above) = layers[:2]
    if blocks:
        standing = [gid for gid in layers[2][2] if gid]
        check(standing and all(g - 1 not in corner['wangtiles'] and g - 1 not in edge['wangtiles'] for g in standing),
              f'{case}: the blocks layer holds {len(standing)} pieces, floors among them')
    corners, edges = {}, {}
    for y in range(height):
        for x in range(width):
            gid, path = ground[y * width + x], above[y * width + x]
            check(gid - 1 in corner['wangtiles'], f'{case}: ground cell {x},{y} is tile {gid - 1}')
            corners[x, y] = corners_of(corner['wangtiles'].get(gid - 1, [0] * 8))
            check(path == 0 or path - 1 in edge['wangtiles'], f'{case}: path cell {x},{y} is tile {path - 1}')
            edges[x, y] = edges_of(edge['wangtiles'][path - 1]) if path else (0, 0, 0, 0)
    for (x, y), here in corners.items():
        if (x + 1, y) in corners:
            check((here[1], here[2]) == (corners[x + 1, y][0], corners[x + 1, y][3]), f'{case}: corners at {x},{y}')
            check(edges[x, y][1] == edges[x + 1, y][3], f'{case}: the paths break between {x},{y} and {x + 1},{y}')
        if (x, y + 1) in corners:
            check((here[3], here[2]) == (corners[x, y + 1][0], corners[x, y + 1][1]), f'{case}: corners at {x},{y}')
            check(edges[x, y][2] == edges[x, y + 1][0], f'{case}: the paths break between {x},{y} and {x},{y + 1}')
    shapes = {shape_of(e) for e in edges.values()}
    check({'end', 'bend', 'T', 'crossing'} <= shapes, f'{case}: the paths show only {shapes}')
    check(len(TERRAINS) ** 4 + 1 in ground, f'{case}: the map never scatters the variant')


def write_map(path, width, height, layers, tileset, side):
    """A map of these layers (lists of gids row by row) on the tileset."""
    with open(path, 'w', encoding='utf-8') as out:
        out.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="isometric" '
                  f'renderorder="right-down" width="{width}" height="{height}" tilewidth="{2 * side}" '
                  f'tileheight="{side}" infinite="0" nextlayerid="{len(layers) + 1}" nextobjectid="1">\n'
                  f' <tileset firstgid="1" source="{tileset}"/>\n')
        for number, gids in enumerate(layers, 1):
            rows = ',\n'.join(','.join(str(g) for g in gids[y * width:(y + 1) * width]) for y in range(height))
            out.write(f' <layer id="{number}" name="layer{number}" width="{width}" height="{height}">\n'
                      f'  <data encoding="csv">\n{rows}\n</data>\n </layer>\n')
        out.write('</map>\n')


def rendered_cell(picture, height, side, x, y, column, row):
    """The four pixels tmxrasterizer drew for cell (column, row) of map cell
    (x, y): the tile's picture stands on the bottom of the map cell's 2N x N
    box, whose top vertex lies N (height - 1 - y + x) pixels across."""
    _, _, rows = picture
    left = side * (x - y + height - 1)
    top = side * (x + y) // 2
    px, py = left + side - 2 + 2 * column - 2 * row, top + column + row
    return [tuple(rows[py + dy][(px + dx) * 4:(px + dx) * 4 + 4]) for dy in (0, 1) for dx in (0, 1)]


def judge_random_map(case, out, corner, edge, side, band, seed):
    """A map painted at random over the tileset, drawn by the renderer."""
    chance = random.Random(seed)
    width, height = 9, 7
    vertices = {(x, y): chance.randint(1, len(TERRAINS)) for x in range(width + 1) for y in range(height + 1)}
    across = {(x, y): chance.choice([0, 0, 1, 2]) for x in range(width - 1) for y in range(height)}
    down = {(x, y): chance.choice([0, 0, 1, 2]) for x in range(width) for y in range(height - 1)}
    by_corners = {}
    for tile, wangid in corner['wangtiles'].items():
        by_corners.setdefault(corners_of(wangid), tile)
    by_edges = {edges_of(wangid): tile for tile, wangid in edge['wangtiles'].items()}
    ground, above = [], []
    for y in range(height):
        for x in range(width):
            ground.append(by_corners[vertices[x, y], vertices[x + 1, y], vertices[x + 1, y + 1], vertices[x, y + 1]] + 1)
            edges = (down.get((x, y - 1), 0), across.get((x, y), 0), down.get((x, y), 0), across.get((x - 1, y), 0))
            above.append(by_edges[edges] + 1 if any(edges) else 0)
    map_file = os.path.join(out, 'random.tmx')
    write_map(map_file, width, height, [ground, above], 'land.tsx', side)
    picture_file = os.path.join(out, 'random.png')
    rasterize(map_file, picture_file)
    picture = pngfile.read_rgba(picture_file)
    last = side // 2 - 1
    for vx in range(1, width):
        for vy in range(1, height):
            terrain = vertices[vx, vy]
            allowed = [texture_cell(TERRAINS[terrain - 1][1], 0, 0)]
            around = [(vx - 1, vy - 1, last, last), (vx, vy - 1, 0, last), (vx - 1, vy, last, 0), (vx, vy, 0, 0)]
            for x, y, column, row in around:
                allowed = [texture_cell(TERRAINS[terrain - 1][1], column, row)]
                if terrain in RIMS:
                    allowed.append(texture_cell(RIMS[terrain], column, row))
                found = rendered_cell(picture, height, side, x, y, column, row)
                check(found in allowed, f'{case}: random map vertex {vx},{vy}: cell {column},{row} of {x},{y} '
                      f'is not terrain {terrain}')
    for (x, y), path in list(across.items()) + [((x, y), -p) for (x, y), p in down.items()]:
        if path == 0:
            continue
        vertical, path = path < 0, abs(path)
        sides = ([(x, y, c, last) for c in band] + [(x, y + 1, c, 0) for c in band]) if vertical else \
            ([(x, y, last, r) for r in band] + [(x + 1, y, 0, r) for r in band])
        for cx, cy, column, row in sides:
            found = rendered_cell(picture, height, side, cx, cy, column, row)
            check(found == texture_cell(PATHS[path - 1][1], column, row),
                  f'{case}: random map: path {path} breaks at cell {column},{row} of {cx},{cy}')


def judge(tool, work, inputs, size, form, blocks=False):
    """The landscape's files; its Wang sets."""
    case = f'landscape, size {size}, {form}' + (', blocks' if blocks else '')
    out = os.path.join(work, f'landscape-{size}-{form}' + ('-blocks' if blocks else ''))
    subprocess.run([tool, '--tileset', 'land', '--terrains', '--size', str(size), '--tiled-format', form, '-o', out]
                   + (['--blocks'] if blocks else []) + inputs, check=True, capture_output=True)
    tileset = os.path.join(out, 'land.' + ('tsj' if form == 'json' else 'tsx'))
    grid, _, sets, _ = read_tileset(tileset)
    check(grid['tileheight'] == (2 * size if blocks else size), f'{case}: tiles {grid["tileheight"]} tall')
    corner, edge = judge_sets(case, grid, sets, blocks)
    if corner is None:
        return None
    atlas = pngfile.read_rgba(os.path.join(out, grid['image']))
    judge_terrain_tiles(case, atlas, grid, corner, size)
    band = judge_path_tiles(case, atlas, grid, edge, size)
    map_file = os.path.join(out, 'land.' + ('tmj' if form == 'json' else 'tmx'))
    judge_sample_map(case, map_file, corner, edge, blocks)
    rendered = os.path.join(out, 'rendered.png')
    rasterize(map_file, rendered)
    difference = same_pixels(pngfile.read_rgba(rendered), pngfile.read_rgba(os.path.join(out, 'land_preview.png')),
                             True)
    check(difference is None, f'{case}: the renderer and the preview differ: {difference}')
    exported = os.path.join(out, 'exported.tsj')
    export_tileset_as_json(tileset, exported)
    check(read_tileset(exported)[2] == sets, f'{case}: the editor reads the Wang sets otherwise')
    if form == 'xml' and band is not None and not blocks:
        for seed in range(3):
            judge_random_map(case, out, corner, edge, size, band, seed)
    return sets


def judge_refusal(tool, work, inputs):
    """Paths in squares of side 4, whose edges are little more than their
    vertex cells, are refused before anything is written."""
    out = os.path.join(work, 'refused')
    result = subprocess.run([tool, '--tileset', 'land', '--terrains', '--size', '4', '-o', out] + inputs,
                            capture_output=True)
    message = result.stderr.decode()
    check(result.returncode == 2 and 'paths need squares of side 8 or more' in message and 'road_path' in message,
          f'paths at size 4: exit {result.returncode}, {message!r}')
    check(not os.path.exists(out), 'paths at size 4: something was written')


def main():
    tool = os.path.abspath(sys.argv[1])
    status = required.absent(['tmxrasterizer', 'tiled'], 'tiled')
    if status is not None:
        return status
    with tempfile.TemporaryDirectory(prefix='tessaro-landscape-') as work:
        for size in (4, 10, 16, 32):
            folder = os.path.join(work, f'in-{size}')
            os.makedirs(folder)
            inputs = []
            for name, texture in INPUTS:
                inputs.append(os.path.join(folder, name + '.bmp'))
                pngfile.write_bmp(inputs[-1], size, size, lambda x, y, t=texture: texel(t, x, y))
            if size == 4:
                judge_refusal(tool, work, inputs)
                continue
            for form in ('xml', 'json'):
                sets = judge(tool, work, inputs, size, form)
                if size == 16:
                    with_blocks = judge(tool, work, inputs, size, form, blocks=True)
                    check(with_blocks == sets, f'size 16, {form}: the Wang sets change with --blocks')
    print(f'{len(failures)} failures' if failures else 'all landscape checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
