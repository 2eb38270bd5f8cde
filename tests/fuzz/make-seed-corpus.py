#!/usr/bin/env python3
"""Writes the seed corpus of the BMP import fuzzer: one small valid file of
every layout the reader takes, so that the fuzzer starts from inside each
branch of the reader instead of having to discover "BM" and a header first.

Usage: make-seed-corpus.py OUTPUT_FOLDER
"""

import os
import struct
import sys

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS = 0, 1, 2, 3

# A few colours, none white, so the tiles show where the picture went.
PALETTE = [(0x20, 0x40, 0x80), (0xC0, 0x10, 0x10), (0x10, 0xA0, 0x30), (0xF0, 0xD0, 0x00)]


def index_at(x, y, bits):
    """The test picture: diagonal bands of as many palette colours as fit."""
    return (x + 2 * y) % min(len(PALETTE), 1 << bits)


def colour_at(x, y, bits=8):
    return PALETTE[index_at(x, y, bits)]


def row_stride(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_pixel(row, x, bits, value):
    """Stores one pixel value (an index, or packed channels) into a row."""
    if bits < 8:
        bit = x * bits
        row[bit // 8] |= value << (8 - bits - bit % 8)
    else:
        size = bits // 8
        row[x * size:(x + 1) * size] = value.to_bytes(size, "little")


def rgb_value(bits, masks, colour):
    """A true-colour pixel under the given masks (or plain blue-green-red)."""
    r, g, b = colour
    if bits == 24:
        return b | g << 8 | r << 16
    value = 0
    for channel, mask in zip((r, g, b), masks):
        if mask == 0:
            continue
        shift = (mask & -mask).bit_length() - 1
        width = (mask >> shift).bit_length()
        value |= (channel >> max(0, 8 - width)) << shift
    return value


def pixel_rows(width, height, bits, masks=None, top_down=False):
    data = bytearray()
    order = range(height) if top_down else range(height - 1, -1, -1)
    for y in order:
        row = bytearray(row_stride(width, bits))
        for x in range(width):
            if bits <= 8:
                pack_pixel(row, x, bits, index_at(x, y, bits))
            else:
                pack_pixel(row, x, bits, rgb_value(bits, masks, colour_at(x, y)))
        data += row
    return bytes(data)


def colour_table(entries, entry_size):
    table = bytearray()
    for i in range(entries):
        r, g, b = PALETTE[i] if i < len(PALETTE) else (0, 0, 0)
        table += bytes((b, g, r)) + (b"\0" if entry_size == 4 else b"")
    return bytes(table)


def bmp_file(header, extra, pixels):
    """File header, bitmap header, masks and table (`extra`), pixel data."""
    offset = 14 + len(header) + len(extra)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return file_header + header + extra + pixels


def core_file(width, height, bits):
    header = struct.pack("<IHHHH", 12, width, height, 1, bits)
    table = colour_table(1 << bits, 3) if bits <= 8 else b""
    return bmp_file(header, table, pixel_rows(width, height, bits))


def info_header(size, width, height, bits, compression, image_size, colours=0, masks=(0, 0, 0)):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image_size, 2835, 2835,
                         colours, 0)
    if size >= 52:
        header += struct.pack("<III", *masks)
    if size >= 56:
        header += struct.pack("<I", 0xFF000000 if bits == 32 else 0)  # alpha mask
    return header + bytes(size - len(header))


def info_file(width, height, bits, header_size=40, compression=BI_RGB, masks=None, top_down=False, colours=0):
    default_masks = (0x7C00, 0x03E0, 0x001F) if bits == 16 else (0xFF0000, 0x00FF00, 0x0000FF)
    masks = masks or default_masks
    pixels = pixel_rows(width, height, bits, masks, top_down)
    header = info_header(header_size, width, -height if top_down else height, bits, compression, len(pixels),
                         colours, masks if compression == BI_BITFIELDS else (0, 0, 0))
    extra = b""
    if compression == BI_BITFIELDS and header_size == 40:
        extra += struct.pack("<III", *masks)
    if bits <= 8:
        extra += colour_table(colours or 1 << bits, 4)
    return bmp_file(header, extra, pixels)


def rle_file(bits, width, height, stream):
    compression = BI_RLE8 if bits == 8 else BI_RLE4
    header = info_header(40, width, height, bits, compression, len(stream), len(PALETTE))
    return bmp_file(header, colour_table(len(PALETTE), 4), bytes(stream))


# RLE8, 6x4: encoded runs, an absolute run of odd length (padded), a delta
# that skips pixels and rows, end of line and end of bitmap.
RLE8_STREAM = [
    3, 1, 0, 3, 2, 3, 0,    # run of three 1s, absolute run 2 3 0, pad byte
    0, 0,                   # end of line
    6, 2, 0, 0,             # a full row of 2s
    0, 2, 2, 1,             # delta: two right, one up
    2, 3,                   # run of two 3s
    0, 1,                   # end of bitmap
]
# RLE4, 7x3: alternating-nibble runs, an absolute run of 5 nibbles (3 bytes,
# padded to 4), a delta, end of line and end of bitmap.
RLE4_STREAM = [
    7, 0x12, 0, 0,                  # seven pixels alternating 1 and 2
    0, 5, 0x30, 0x12, 0x30, 0,      # absolute run 3 0 1 2 3, pad byte
    2, 0x11, 0, 0,                  # run of two 1s, end of line
    0, 2, 3, 0,                     # delta: three right
    4, 0x23, 0, 1,                  # run of four, end of bitmap
]

SEEDS = {
    "empty.bmp": b"",
    "core-1bpp.bmp": core_file(9, 3, 1),
    "core-4bpp.bmp": core_file(5, 4, 4),
    "core-8bpp.bmp": core_file(5, 4, 8),
    "core-24bpp.bmp": core_file(5, 4, 24),
    "info-1bpp.bmp": info_file(17, 3, 1),
    "info-4bpp.bmp": info_file(5, 4, 4),
    "info-8bpp.bmp": info_file(5, 4, 8),
    "info-8bpp-4-colours.bmp": info_file(5, 4, 8, colours=4),
    "info-16bpp-555.bmp": info_file(5, 4, 16),
    "info-24bpp.bmp": info_file(5, 4, 24),
    "info-32bpp.bmp": info_file(5, 4, 32),
    "info-24bpp-top-down.bmp": info_file(5, 4, 24, top_down=True),
    "info-8bpp-top-down.bmp": info_file(5, 4, 8, top_down=True),
    "info-24bpp-wider-than-32.bmp": info_file(40, 3, 24),
    "info-8bpp-taller-than-32.bmp": info_file(2, 36, 8),
    "bitfields-16bpp-565.bmp": info_file(5, 4, 16, compression=BI_BITFIELDS, masks=(0xF800, 0x07E0, 0x001F)),
    "bitfields-32bpp.bmp": info_file(5, 4, 32, compression=BI_BITFIELDS),
    "v2-52-bitfields-16bpp.bmp": info_file(5, 4, 16, 52, BI_BITFIELDS, (0xF800, 0x07E0, 0x001F)),
    "v3-56-bitfields-32bpp.bmp": info_file(5, 4, 32, 56, BI_BITFIELDS, (0xFF000000, 0x00FF0000, 0x0000FF00)),
    "v4-108-24bpp.bmp": info_file(5, 4, 24, 108),
    "v4-108-bitfields-32bpp.bmp": info_file(5, 4, 32, 108, BI_BITFIELDS),
    "v5-124-8bpp.bmp": info_file(5, 4, 8, 124),
    "v5-124-bitfields-32bpp.bmp": info_file(5, 4, 32, 124, BI_BITFIELDS),
    "rle8-runs-absolute-delta.bmp": rle_file(8, 6, 4, RLE8_STREAM),
    "rle4-runs-absolute-delta.bmp": rle_file(4, 7, 3, RLE4_STREAM),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, content in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as seed:
            seed.write(content)


if __name__ == "__main__":
    main()
