"""tessaro-floors --blocks --tileset judged by the map editor's own renderer.

For sizes 4, 16, 32 and 64, both forms of the editor's files, and a clear and
a coloured ground: tmxrasterizer (from Debian's tiled package) renders the
sample map (a room of each texture: floors, walls and blocks in two layers)
and the result must equal NAME_preview.png pixel for pixel. The tileset's
tiles are 2N tall and say their kind; each atlas tile, cut out by the grid
the tileset file gives, must equal the per-file tile of the same texture and
sort, a floor standing at the bottom of its tile with clear rows above it.
A side file beside its texture is no texture of its own. Sheets cut with
--slice pair with their side sheets cell by cell. Many textures are shown as
far as the preview's bounds allow, and the tool says how many. With
--terrains too, in both forms: the transitions stand bottom-aligned in their
2N-tall tiles like the floors, each terrain's LF floor, LF block and walls
equal its per-file tiles, and the painted map with its blocks and walls
renders as the preview.

    python3 blocks_check.py TESSARO_FLOORS

Exits 77 (skipped) when tmxrasterizer is not installed, and fails then when
TESSARO_REQUIRE_TILED is set (required.py)."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
import required  # noqa: E402
import tileset_check as common  # noqa: E402

check, run, rasterize, same_pixels = common.check, common.run, common.rasterize, common.same_pixels
FORMS = (('xml', 'tsx', 'tmx'), ('json', 'tsj', 'tmj'))
# A tile's file name after the texture's, from its kind and orientation.
SUFFIXES = {'floor': '_{}', 'block': '_block_{}', 'wall': '_wall_{}'}


def judge_map(out, name, map_extension, case):
    rendered = os.path.join(out, 'rendered.png')
    rasterize(os.path.join(out, f'{name}.{map_extension}'), rendered)
    difference = same_pixels(pngfile.read_rgba(rendered), pngfile.read_rgba(os.path.join(out, f'{name}_preview.png')),
                             True)
    check(difference is None, f'{case}: the renderer and the preview differ: {difference}')


def is_transition(properties):
    """A terrain transition names the files of the terrains it mixes."""
    return ', ' in properties['source']


def judge_transition(atlas, grid, index, size, case):
    """A transition stands at the bottom of its tile: the rows above its
    diamond are clear, and its diamond is drawn."""
    _, _, rows = common.cut_tile(atlas, grid, index)
    rise = grid['tileheight'] - size
    check(all(all(row[x] == 0 for x in range(3, len(row), 4)) for row in rows[:rise]),
          f'{case}: transition {index} is not clear above its diamond')
    check(any(row[x] for row in rows[rise:] for x in range(3, len(row), 4)),
          f'{case}: transition {index} has nothing in its diamond')


def judge_tiles(out, tileset_file, per_file, size, case):
    """Every atlas tile equals its per-file tile, floors bottom-aligned; a
    terrain transition, which has no file, stands as the floors do. The
    tiles' properties and how many of each kind."""
    grid, tiles = common.read_tileset(os.path.join(out, tileset_file))
    check(grid['tilewidth'] == 2 * size - 2 and grid['tileheight'] == 2 * size, f'{case}: tile size {grid}')
    atlas = pngfile.read_rgba(os.path.join(out, grid['image']))
    kinds = {}
    for index, properties in tiles.items():
        kinds[properties.get('kind')] = kinds.get(properties.get('kind'), 0) + 1
        if is_transition(properties):
            judge_transition(atlas, grid, index, size, case)
            continue
        stem = os.path.splitext(properties['source'])[0] + ('_' + properties['cell'] if 'cell' in properties else '')
        suffix = SUFFIXES[properties['kind']].format(properties['orientation'])
        width, height, expected = pngfile.read_rgba(os.path.join(per_file, stem + suffix + '.png'))
        rise = grid['tileheight'] - height
        clear = bytes(4 * width)
        expected = (width, grid['tileheight'], [clear] * rise + expected)
        difference = same_pixels(common.cut_tile(atlas, grid, index), expected)
        check(difference is None, f'{case}: atlas tile {index} ({properties}) differs from its file: {difference}')
    return tiles, kinds


def judge_atlas(out, tileset_file, per_file, size, case):
    """As judge_tiles, and a texture's floors, blocks and walls come two of
    each."""
    tiles, kinds = judge_tiles(out, tileset_file, per_file, size, case)
    check(kinds.get('floor') == kinds.get('block') == kinds.get('wall') and kinds.get('floor'),
          f'{case}: kinds {kinds}')
    return tiles


def judge_by_renderer(tool, work, inputs):
    for size in (4, 16, 32, 64):
        for ground in ('transparent', '3A5F0B'):
            per_file = os.path.join(work, f'per-file-{size}-{ground}')
            run([tool, '--blocks', '--format', 'png', '--size', str(size), '--ground', ground, '-o', per_file] + inputs)
            for form, tileset_extension, map_extension in FORMS:
                case = f'size {size}, {form}, ground {ground}'
                out = os.path.join(work, f'blocks-{size}-{form}-{ground}')
                run([tool, '--blocks', '--tileset', 'rooms', '--size', str(size), '--tiled-format', form, '--ground',
                     ground, '-o', out] + inputs)
                judge_map(out, 'rooms', map_extension, case)
                tiles = judge_atlas(out, 'rooms.' + tileset_extension, per_file, size, case)
                sources = {properties['source'] for properties in tiles.values()}
                check(sources == {'grass.bmp', 'sand.bmp', 'leaf.bmp'}, f'{case}: sources {sorted(sources)}')


def judge_sheets(tool, work):
    """A sheet and its side sheet of the same cells, spacing and a margin."""
    folder = os.path.join(work, 'sheets')
    os.makedirs(folder)
    cell_width, cell_height, spacing, margin, columns, rows = 20, 12, 3, 2, 3, 2
    width = margin + columns * (cell_width + spacing) + 6
    height = margin + rows * (cell_height + spacing) + 4
    pngfile.write_bmp(os.path.join(folder, 'sheet.bmp'), width, height, common.texture(5))
    pngfile.write_bmp(os.path.join(folder, 'sheet_side.bmp'), width, height, common.texture(9))
    inputs = [os.path.join(folder, 'sheet.bmp'), os.path.join(folder, 'sheet_side.bmp')]
    grid = f'--slice={cell_width}x{cell_height}+{spacing}+{margin}'
    per_file = os.path.join(work, 'sheets-per-file')
    run([tool, grid, '--blocks', '--format', 'png', '--size', '16', '--ground', 'transparent', '-o', per_file] + inputs)
    check(sorted(os.listdir(per_file))[0] == 'sheet_r0_c0_block_lf.png' and len(os.listdir(per_file)) == 6 * columns * rows,
          f'sheets: per-file tiles {sorted(os.listdir(per_file))[:8]}')
    for form, tileset_extension, map_extension in FORMS:
        case = f'sheets, {form}'
        out = os.path.join(work, f'sheets-{form}')
        run([tool, grid, '--blocks', '--tileset', 'cells', '--size', '16', '--tiled-format', form, '-o', out] + inputs)
        judge_map(out, 'cells', map_extension, case)
        tiles = judge_atlas(out, 'cells.' + tileset_extension, per_file, 16, case)
        check(len(tiles) == 6 * columns * rows, f'{case}: {len(tiles)} tiles')


def judge_terrains(tool, work, inputs):
    """Terrains with blocks: every terrain (a side file pairs with its
    texture, a translucent one among them) an LF floor, an LF block and two
    walls after the transitions, all 2N tall."""
    size, count = 16, 3
    per_file = os.path.join(work, 'terrains-per-file')
    run([tool, '--blocks', '--format', 'png', '--size', str(size), '--ground', 'transparent', '-o', per_file] + inputs)
    for form, tileset_extension, map_extension in FORMS:
        case = f'terrains, {form}'
        out = os.path.join(work, f'terrains-{form}')
        run([tool, '--terrains', '--blocks', '--tileset', 'land', '--size', str(size), '--tiled-format', form,
             '-o', out] + inputs)
        judge_map(out, 'land', map_extension, case)
        tiles, kinds = judge_tiles(out, 'land.' + tileset_extension, per_file, size, case)
        floors = count ** 4  # every corner pattern of the terrains
        check(kinds == {'floor': floors, 'block': count, 'wall': 2 * count}, f'{case}: kinds {kinds}')
        check([tiles[i]['kind'] for i in range(floors, len(tiles))] == ['block', 'wall', 'wall'] * count,
              f'{case}: the blocks and walls do not follow the transitions')
        check(all(tiles[i].get('orientation') in ('lf', 'left', 'right') for i in tiles),
              f'{case}: orientations {sorted({p.get("orientation") for p in tiles.values()})}')


def judge_many(tool, work):
    """More rooms than the preview holds: the first ones are shown, and the
    tool says so."""
    folder = os.path.join(work, 'many')
    os.makedirs(folder)
    count = 700
    for seed in range(count):
        pngfile.write_bmp(os.path.join(folder, f'tex{seed:04d}.bmp'), 2, 2, common.texture(seed))
    out = os.path.join(work, 'many-out')
    inputs = sorted(os.path.join(folder, name) for name in os.listdir(folder))
    result = run([tool, '--blocks', '--tileset', 'rooms', '-o', out] + inputs)
    message = result.stderr.decode()
    check('the sample map shows the first 3900 of 4200 tiles' in message, f'many: {message!r}')
    judge_map(out, 'rooms', 'tmx', 'many')


def main():
    tool = os.path.abspath(sys.argv[1])
    status = required.absent(['tmxrasterizer'], 'tiled')
    if status is not None:
        return status
    with tempfile.TemporaryDirectory(prefix='tessaro-blocks-') as work:
        folder = os.path.join(work, 'in')
        os.makedirs(folder)
        pngfile.write_bmp(os.path.join(folder, 'grass.bmp'), 40, 40, common.texture(0))
        pngfile.write_bmp(os.path.join(folder, 'grass_side.bmp'), 7, 19, common.texture(1))
        pngfile.write_bmp(os.path.join(folder, 'sand.bmp'), 1, 1, common.texture(2))
        # A decal with clear, partly clear and opaque texels, its own side.
        pngfile.write_alpha_bmp(os.path.join(folder, 'leaf.bmp'), 40, 40, common.translucent_texture(3))
        inputs = sorted(os.path.join(folder, name) for name in os.listdir(folder))
        judge_by_renderer(tool, work, inputs)
        judge_terrains(tool, work, inputs)
        judge_sheets(tool, work)
        judge_many(tool, work)
    failures = common.failures
    print(f'{len(failures)} failures' if failures else 'all block tileset checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
