"""What the checks judged by the map editor share: the failures they find,
said as they are found, and the editor's programs run without a display
(tmxrasterizer's drawings, the editor's own reading of a tileset)."""
import os
import subprocess

OFFSCREEN = dict(os.environ, QT_QPA_PLATFORM='offscreen')
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print('FAIL:', message)
    return condition


def rasterize(map_file, picture, hidden=(), options=()):
    """tmxrasterizer's drawing of `map_file` into the PNG file `picture`,
    never smoothed, the layers named in `hidden` left out."""
    arguments = ['tmxrasterizer', '--no-smoothing', *options]
    for layer in hidden:
        arguments += ['--hide-layer', layer]
    subprocess.run(arguments + [map_file, picture], check=True, capture_output=True, env=OFFSCREEN)


def rasterized(map_file, picture, hidden=(), options=()):
    """The same drawing, read back as an RGBA picture of PIL's."""
    from PIL import Image
    rasterize(map_file, picture, hidden, options)
    return Image.open(picture).convert('RGBA')


def export_tileset_as_json(tileset, exported):
    """The editor reads `tileset` and writes it again as JSON to `exported`."""
    subprocess.run(['tiled', '--export-tileset', 'json', tileset, exported], check=True, capture_output=True,
                   env=OFFSCREEN)
