#!/usr/bin/env python3
"""Draws Tessaro's 32x32, 16-colour application icon (an isometric floor tile
with a checkered top) and writes it as tessaro.xpm (built into the program),
tessaro.png (the desktop entry's icon, with tessaro-128.png the same
pixels four times larger) and tessaro.ico (the Windows resource),
all from the same pixels. Run it again after changing the drawing."""

import struct
import zlib
from pathlib import Path

SIZE = 32
# Index 0 is transparent; the rest are the tile's colours (RGB).
PALETTE = [
    None,
    (0x20, 0x28, 0x30),  # 1 outline
    (0x6C, 0xB8, 0x4C),  # 2 light top cell
    (0x3E, 0x8A, 0x36),  # 3 dark top cell
    (0x9C, 0x6A, 0x3C),  # 4 left side
    (0x6E, 0x46, 0x26),  # 5 right side
    (0xD8, 0xF0, 0xA8),  # 6 highlight on the top edges
]
SYMBOLS = " .+@#$%"


def in_diamond(x, y, cx, cy, half_w, half_h):
    return abs(x - cx) / half_w + abs(y - cy) / half_h <= 1.0


def draw():
    pixels = [[0] * SIZE for _ in range(SIZE)]
    cx, cy, half_w, half_h, depth = 15.5, 12.0, 15.5, 8.0, 6
    # Sides: the lower half of the diamond pushed down by the tile's depth.
    for y in range(SIZE):
        for x in range(SIZE):
            for d in range(depth + 1):
                if y - d >= cy and in_diamond(x, y - d, cx, cy, half_w, half_h):
                    pixels[y][x] = 4 if x < cx else 5
    # Top face: a 4x4 checkerboard in tile coordinates.
    for y in range(SIZE):
        for x in range(SIZE):
            if in_diamond(x, y, cx, cy, half_w, half_h):
                u = (x - cx) / half_w + (y - cy) / half_h  # -1..1 along one edge
                v = (y - cy) / half_h - (x - cx) / half_w  # -1..1 along the other
                cell = int((u + 1) * 2) + int((v + 1) * 2)
                pixels[y][x] = 2 if cell % 2 == 0 else 3
    # Outline: every drawn pixel with a transparent neighbour.
    outline = [[False] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if pixels[y][x] == 0:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if not (0 <= nx < SIZE and 0 <= ny < SIZE) or pixels[ny][nx] == 0:
                    outline[y][x] = True
    for y in range(SIZE):
        for x in range(SIZE):
            if outline[y][x]:
                pixels[y][x] = 6 if y < cy and pixels[y][x] in (2, 3) else 1
    return pixels


def write_xpm(pixels, path):
    lines = ["/* XPM */", "static const char* const tessaro_xpm[] = {",
             f'"{SIZE} {SIZE} {len(PALETTE)} 1",']
    for index, colour in enumerate(PALETTE):
        value = "None" if colour is None else "#%02X%02X%02X" % colour
        lines.append(f'"{SYMBOLS[index]} c {value}",')
    rows = ['"' + "".join(SYMBOLS[p] for p in row) + '"' for row in pixels]
    lines.append(",\n".join(rows))
    lines.append("};")
    path.write_text("\n".join(lines) + "\n")


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(pixels, path, scale=1):
    # 4-bit palette PNG; index 0 fully transparent through tRNS. A scale above
    # 1 repeats each pixel as a block, for the larger desktop icon sizes.
    side = SIZE * scale
    big = [[row[x // scale] for x in range(side)] for row in pixels for _ in range(scale)]
    plte = b"".join(bytes(c) if c else b"\0\0\0" for c in PALETTE)
    raw = b"".join(b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, side, 2)) for row in big)
    path.write_bytes(b"\x89PNG\r\n\x1a\n"
                     + png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 4, 3, 0, 0, 0))
                     + png_chunk(b"PLTE", plte) + png_chunk(b"tRNS", b"\0")
                     + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def write_ico(pixels, path):
    # One 32x32 4-bit image: BITMAPINFOHEADER of double height (colour rows,
    # then the 1-bit transparency mask), 16-entry palette, rows bottom-up.
    palette = b"".join((bytes((c[2], c[1], c[0], 0)) if c else b"\0\0\0\0") for c in PALETTE)
    palette += b"\0\0\0\0" * (16 - len(PALETTE))
    colour_rows = b"".join(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in reversed(pixels))
    mask_rows = b""
    for row in reversed(pixels):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if row[x] == 0 else 0)
        mask_rows += struct.pack(">I", bits)  # 32 pixels = 4 bytes, already 4-byte aligned
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(colour_rows) + len(mask_rows), 0, 0, 16, 0)
    image = header + palette + colour_rows + mask_rows
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    path.write_bytes(directory + image)


def main():
    here = Path(__file__).resolve().parent
    pixels = draw()
    assert len(PALETTE) <= 16
    write_xpm(pixels, here / "tessaro.xpm")
    write_png(pixels, here / "tessaro.png")
    write_png(pixels, here / "tessaro-128.png", scale=4)
    write_ico(pixels, here / "tessaro.ico")


if __name__ == "__main__":
    main()
