"""The pictures the page is tested with: every BMP layout of the BMP
reader's seed corpus, PNG files of every colour type, depth and
interlacing, a few larger pictures that are sampled down, and files the
readers must refuse. The PNG files are libspng's (see make-png-seeds.py),
the broken ones made from them; written into a folder."""

import importlib.util
import os
import struct

FUZZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz")
TILED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tiled")


def load_module(path):
    name = os.path.basename(path).replace("-", "_")[:-3]
    module_spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def load_generator(file_name):
    return load_module(os.path.join(FUZZ, file_name))


bmp = load_generator("make-seed-corpus.py")
pictures = load_module(os.path.join(TILED, "pngfile.py"))
png = load_generator("make-png-seeds.py")


def rgba_png(width, height):
    """8-bit RGBA with alpha running from clear to opaque, so partly
    transparent pixels are laid over the ground or kept."""
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(((x * 29) % 256, (y * 53) % 256, (x * y) % 256, (x * 255) // max(1, width - 1)))
    return png.encode(width, height, 8, 6, False, rows)


def alpha_bmp(width, height):
    """32-bit bit fields with an alpha mask, alpha running from clear to
    opaque across the picture."""
    return pictures.alpha_bmp(width, height, lambda x, y: (
        (x * 41) % 256, (y * 67) % 256, (x * y) % 256, (x * 255) // max(1, width - 1)))


def big_bmp_header(side):
    """The headers of a 24-bit side x side BMP; the pixel data after them is
    left to the file system (a sparse file reads as black)."""
    stride = (side * 3 + 3) // 4 * 4
    pixels = stride * side
    return (b"BM" + struct.pack("<IHHI", 54 + pixels, 0, 0, 54)
            + struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, pixels, 2835, 2835, 0, 0)), 54 + pixels


def write_big_bmp(path, side):
    header, size = big_bmp_header(side)
    with open(path, "wb") as out:
        out.write(header)
        # A few bright rows so the tiles are not all black.
        stride = (side * 3 + 3) // 4 * 4
        for row in range(0, side, max(1, side // 8)):
            out.seek(54 + row * stride)
            out.write(bytes((row * 7 % 256, 0x80, 0xF0)) * side)
        out.truncate(size)


# An empty file is refused by the tool and the page alike (see BAD).
GOOD_BMP = {name: data for name, data in bmp.SEEDS.items() if data}
GOOD_BMP.update({
    "info-24bpp-100x70.bmp": bmp.info_file(100, 70, 24),
    "info-8bpp-rle-sized-80x80.bmp": bmp.info_file(80, 80, 8),
    "info-4bpp-odd-33x47.bmp": bmp.info_file(33, 47, 4),
    "v5-alpha-mask-partly-transparent.bmp": alpha_bmp(48, 40),
})

GOOD_PNG = {
    "rgba-partly-transparent.png": rgba_png(48, 40),
    "rgb-16bit.png": png.png(40, 9, 16, 2, False),
    "rgba-16bit-interlaced.png": png.png(40, 9, 16, 6, True),
    "grey-16bit.png": png.png(5, 3, 16, 0, False),
    "grey-2bit-interlaced.png": png.png(40, 9, 2, 0, True),
    "grey-alpha-8bit.png": png.png(40, 9, 8, 4, False),
    "palette-4bit-with-transparency.png": png.png(40, 9, 4, 3, False),
    "palette-1bit-interlaced.png": png.png(5, 3, 1, 3, True),
    "rgb-8bit-interlaced.png": png.png(40, 9, 8, 2, True),
}

# Files the readers refuse, each with its own message from the native tool.
BAD = {
    "notes.txt": b"These are notes about the grass texture, not a picture.\n" * 3,
    "short.bmp": b"BM\x10\x00",
    "empty.bmp": b"",
    "truncated.png": png.png(5, 3, 8, 2, False)[:-20],
    "claims-2147483647-rows.png": (lambda good: good[:8] + png.chunk(
        b"IHDR", struct.pack(">IIBBBBB", 5, 0x7FFFFFFF, 8, 2, 0, 0, 0)) + good[33:])(png.png(5, 3, 8, 2, False)),
    "bmp-width-zero.bmp": bmp.bmp_file(bmp.info_header(40, 0, 4, 24, bmp.BI_RGB, 0), b"", b""),
}


def write_all(folder, table):
    os.makedirs(folder, exist_ok=True)
    paths = []
    for name, content in table.items():
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            out.write(content)
        paths.append(path)
    return paths
