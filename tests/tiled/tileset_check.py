"""tessaro-floors --tileset judged by the map editor's own renderer.

For sizes 4, 16, 32 and 64, both forms of the editor's files, and a clear and
a coloured ground: tmxrasterizer (from Debian's tiled package) renders the
sample map, and the result must equal NAME_preview.png pixel for pixel. Each
atlas tile, cut out by the grid the tileset file gives, must equal the
per-file tile of the input its properties name. Files named with markup
characters, quotes, spaces, control characters, non-ASCII letters and bytes
that are not UTF-8 must give files that parse and name them. A sheet cut
with --slice (spacing and a margin) gives one texture per whole cell. A batch
of thousands wraps the atlas and still renders as the preview.

    python3 tileset_check.py TESSARO_FLOORS

Exits 77 (skipped) when tmxrasterizer is not installed, and fails then when
TESSARO_REQUIRE_TILED is set (required.py)."""
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngfile  # noqa: E402
import required  # noqa: E402
from editor import check, failures, rasterize  # noqa: E402,F401


def run(arguments, **options):
    return subprocess.run(arguments, check=True, capture_output=True, **options)


def same_pixel(pa, pb, premultiplied):
    """Equal, or both fully clear; or, for a picture a renderer drew, which
    holds colours premultiplied by their alpha, of one partly clear alpha with
    colours no further apart than one step of that (255 / alpha, rounded up)."""
    if pa == pb or (pa[3] == 0 and pb[3] == 0):
        return True
    alpha = pa[3]
    if not premultiplied:
        return False
    if alpha != pb[3] or alpha == 255:
        return False
    step = -(-255 // alpha)
    return all(abs(ca - cb) <= step for ca, cb in zip(pa[:3], pb[:3]))


def same_pixels(a, b, premultiplied=False):
    """Equal RGBA rows, pixel by pixel as same_pixel judges them."""
    (width_a, height_a, rows_a), (width_b, height_b, rows_b) = a, b
    if (width_a, height_a) != (width_b, height_b):
        return f'{width_a}x{height_a} against {width_b}x{height_b}'
    for y, (row_a, row_b) in enumerate(zip(rows_a, rows_b)):
        if row_a == row_b:
            continue
        for x in range(width_a):
            pa, pb = row_a[x * 4:x * 4 + 4], row_b[x * 4:x * 4 + 4]
            if not same_pixel(pa, pb, premultiplied):
                return f'pixel {x},{y}: {tuple(pa)} against {tuple(pb)}'
    return None


def texture(seed):
    return lambda x, y: ((x * 37 + seed * 71) & 255, (y * 23 + seed * 13) & 255, (x * y + seed * 101) & 255)


def translucent_texture(seed):
    colour_of = texture(seed)
    return lambda x, y: colour_of(x, y) + ((0, 255, 96, 255, 200)[(x * 3 + y) % 5],)


def read_tileset(path):
    """The tileset file's grid and each tile's properties, from either form."""
    if path.endswith('.tsj'):
        with open(path, encoding='utf-8') as source:
            data = json.load(source)
        grid = {key: data[key] for key in ('tilewidth', 'tileheight', 'spacing', 'margin', 'columns', 'tilecount')}
        grid['image'] = data['image']
        tiles = {tile['id']: {p['name']: p['value'] for p in tile['properties']} for tile in data['tiles']}
        return grid, tiles
    root = ElementTree.parse(path).getroot()
    grid = {key: int(root.get(key)) for key in ('tilewidth', 'tileheight', 'spacing', 'margin', 'columns', 'tilecount')}
    grid['image'] = root.find('image').get('source')
    tiles = {int(tile.get('id')): {p.get('name'): p.get('value') for p in tile.iter('property')}
             for tile in root.iter('tile')}
    return grid, tiles


def cut_tile(atlas, grid, index):
    width, _, rows = atlas
    left = grid['margin'] + (index % grid['columns']) * (grid['tilewidth'] + grid['spacing'])
    top = grid['margin'] + (index // grid['columns']) * (grid['tileheight'] + grid['spacing'])
    tile_rows = [rows[top + y][left * 4:(left + grid['tilewidth']) * 4] for y in range(grid['tileheight'])]
    return grid['tilewidth'], grid['tileheight'], tile_rows


def judge_by_renderer(tool, work, inputs):
    for size in (4, 16, 32, 64):
        for form, map_extension in (('xml', 'tmx'), ('json', 'tmj')):
            for ground in ('transparent', '3A5F0B'):
                case = f'size {size}, {form}, ground {ground}'
                out = os.path.join(work, f'tiles-{size}-{form}-{ground}')
                run([tool, '--tileset', 'floors', '--size', str(size), '--tiled-format', form, '--ground', ground,
                     '-o', out] + inputs)
                rendered = os.path.join(out, 'rendered.png')
                rasterize(os.path.join(out, 'floors.' + map_extension), rendered)
                difference = same_pixels(pngfile.read_rgba(rendered),
                                         pngfile.read_rgba(os.path.join(out, 'floors_preview.png')), True)
                check(difference is None, f'{case}: the renderer and the preview differ: {difference}')
                judge_atlas(tool, work, inputs, out, size, form, ground, case)


def judge_atlas(tool, work, inputs, out, size, form, ground, case, extra=()):
    extra = list(extra)
    grid, tiles = read_tileset(os.path.join(out, 'floors.' + ('tsj' if form == 'json' else 'tsx')))
    check(grid['tilewidth'] == 2 * size - 2 and grid['tileheight'] == size, f'{case}: tile size {grid}')
    if not extra:
        check(grid['tilecount'] == 2 * len(inputs) == len(tiles), f'{case}: {grid["tilecount"]} tiles')
    atlas = pngfile.read_rgba(os.path.join(out, grid['image']))
    check(atlas[0] <= 4096, f'{case}: atlas {atlas[0]} wide')
    per_file = os.path.join(work, f'per-file-{size}-{ground}-{len(extra)}')
    if not os.path.isdir(per_file):
        run([tool, '--format', 'png', '--size', str(size), '--ground', ground, '-o', per_file] + extra + inputs)
    for index, properties in tiles.items():
        stem = os.path.splitext(properties['source'])[0]
        if 'cell' in properties:
            stem += '_' + properties['cell']
        expected = pngfile.read_rgba(os.path.join(per_file, f'{stem}_{properties["orientation"]}.png'))
        difference = same_pixels(cut_tile(atlas, grid, index), expected)
        check(difference is None, f'{case}: atlas tile {index} ({properties}) differs from its file: {difference}')


NAMES = [
    'plain', 'a&b', '<tag>', 'say "hi"', "it's", 'two  spaces ', 'pr\u00e9 \u8349 \U0001F331', 'tab\there',
    'line\nfeed', 'back\\slash', 'c:colon', '#hash%20',
]
# Bytes that are not UTF-8: the files carry them as U+FFFD.
BYTE_NAMES = [b'caf\xe9', b'half\xe8\x8d']


def judge_names(tool, work):
    folder = os.path.join(work, 'names')
    os.makedirs(folder)
    expected = []
    for seed, name in enumerate(NAMES + BYTE_NAMES):
        raw = name if isinstance(name, bytes) else name.encode('utf-8')
        pngfile.write_bmp(os.path.join(os.fsencode(folder), raw + b'.bmp'), 8, 8, texture(seed))
        expected.append(raw.decode('utf-8', errors='replace') + '.bmp')
    inputs = sorted(os.path.join(os.fsencode(folder), name) for name in os.listdir(os.fsencode(folder)))
    for form, extensions in (('xml', ('tsx', 'tmx')), ('json', ('tsj', 'tmj'))):
        for name in ('floors', 'my & "odd" <set> \u00e9', 'c:d'):
            out = os.path.join(work, f'names-{form}-{len(name)}')
            run([os.fsencode(tool), b'--tileset', name.encode('utf-8'), b'--tiled-format', form.encode(), b'-o',
                 out.encode()] + inputs)
            case = f'names, {form}, tileset {name!r}'
            try:
                _, tiles = read_tileset(os.path.join(out, f'{name}.{extensions[0]}'))
            except (ValueError, ElementTree.ParseError) as error:
                check(False, f'{case}: the tileset does not parse: {error}')
                continue
            sources = sorted({properties['source'] for properties in tiles.values()})
            check(sources == sorted(expected), f'{case}: sources {sources}')
            rendered = os.path.join(out, 'rendered.png')
            rasterize(os.path.join(out, f'{name}.{extensions[1]}'), rendered)
            difference = same_pixels(pngfile.read_rgba(rendered),
                                     pngfile.read_rgba(os.path.join(out, f'{name}_preview.png')))
            check(difference is None, f'{case}: the renderer and the preview differ: {difference}')


def judge_sheet(tool, work):
    """A sheet with spacing and a margin: its cells make the tileset, each
    tile equal to the cell's own per-file tile, and the map renders as the
    preview."""
    folder = os.path.join(work, 'sheet')
    os.makedirs(folder)
    cell_width, cell_height, spacing, margin, columns, rows = 20, 12, 3, 2, 4, 3
    width = margin + columns * (cell_width + spacing) + 6
    height = margin + rows * (cell_height + spacing) + 4
    pngfile.write_bmp(os.path.join(folder, 'sheet.bmp'), width, height, texture(5))
    inputs = [os.path.join(folder, 'sheet.bmp')]
    grid = f'--slice={cell_width}x{cell_height}+{spacing}+{margin}'
    for form, extensions in (('xml', ('tsx', 'tmx')), ('json', ('tsj', 'tmj'))):
        out = os.path.join(work, f'sheet-{form}')
        run([tool, grid, '--tileset', 'cells', '--size', '16', '--tiled-format', form, '-o', out] + inputs)
        case = f'sheet, {form}'
        tileset, tiles = read_tileset(os.path.join(out, 'cells.' + extensions[0]))
        check(tileset['tilecount'] == 2 * columns * rows, f'{case}: {tileset["tilecount"]} tiles')
        check(tiles[2 * columns * rows - 1].get('cell') == f'r{rows - 1}_c{columns - 1}', f'{case}: {tiles[2 * columns * rows - 1]}')
        rendered = os.path.join(out, 'rendered.png')
        rasterize(os.path.join(out, 'cells.' + extensions[1]), rendered)
        difference = same_pixels(pngfile.read_rgba(rendered), pngfile.read_rgba(os.path.join(out, 'cells_preview.png')))
        check(difference is None, f'{case}: the renderer and the preview differ: {difference}')
        os.rename(os.path.join(out, 'cells.' + extensions[0]), os.path.join(out, 'floors.' + extensions[0]))
        judge_atlas(tool, work, inputs, out, 16, form, 'transparent', case, [grid])


def judge_large_batch(tool, work):
    folder = os.path.join(work, 'many')
    os.makedirs(folder)
    count = 3000
    for seed in range(count):
        pngfile.write_bmp(os.path.join(folder, f'tex{seed:05d}.bmp'), 2, 2, texture(seed))
    out = os.path.join(work, 'many-out')
    inputs = sorted(os.path.join(folder, name) for name in os.listdir(folder))
    run([tool, '-q', '--tileset', 'floors', '--size', '4', '-o', out] + inputs)
    grid, tiles = read_tileset(os.path.join(out, 'floors.tsx'))
    atlas = pngfile.read_rgba(os.path.join(out, 'floors.png'))
    check(grid['tilecount'] == 2 * count == len(tiles), f'large batch: {grid["tilecount"]} tiles')
    check(atlas[0] <= 4096 and atlas[1] > grid['tileheight'], f'large batch: atlas {atlas[0]}x{atlas[1]}')
    check(tiles[2 * count - 1] == {'source': f'tex{count - 1:05d}.bmp', 'orientation': 'lf'},
          f'large batch: last tile {tiles[2 * count - 1]}')
    rendered = os.path.join(out, 'rendered.png')
    rasterize(os.path.join(out, 'floors.tmx'), rendered)
    difference = same_pixels(pngfile.read_rgba(rendered), pngfile.read_rgba(os.path.join(out, 'floors_preview.png')))
    check(difference is None, f'large batch: the renderer and the preview differ: {difference}')


def main():
    tool = os.path.abspath(sys.argv[1])
    status = required.absent(['tmxrasterizer'], 'tiled')
    if status is not None:
        return status
    with tempfile.TemporaryDirectory(prefix='tessaro-tileset-') as work:
        folder = os.path.join(work, 'in')
        os.makedirs(folder)
        # Larger and smaller than the sizes, squeezed, and one pixel.
        for seed, (name, width, height) in enumerate((('grass', 40, 40), ('sand', 7, 19), ('dot', 1, 1))):
            pngfile.write_bmp(os.path.join(folder, name + '.bmp'), width, height, texture(seed))
        # A decal: clear, partly clear and opaque texels.
        pngfile.write_alpha_bmp(os.path.join(folder, 'leaf.bmp'), 40, 40, translucent_texture(3))
        inputs = sorted(os.path.join(folder, name) for name in os.listdir(folder))
        judge_by_renderer(tool, work, inputs)
        judge_names(tool, work)
        judge_sheet(tool, work)
        judge_large_batch(tool, work)
    print(f'{len(failures)} failures' if failures else 'all tileset checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
