#!/usr/bin/env python3
"""Writes the PNG reader's seed corpus into the folder given: small valid
pictures of every colour type, depth and interlacing, and a few broken ones,
made with the standard library only."""

import os
import struct
import sys
import zlib

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def row_bytes(width, depth, colour_type, y, xs):
    samples = []
    for x in xs:
        for c in range(CHANNELS[colour_type]):
            samples.append((x * 37 + y * 11 + c * 5) % (1 << min(depth, 8)))
    if depth >= 8:
        out = bytearray()
        for s in samples:
            out += bytes([s, s]) if depth == 16 else bytes([s])
        return bytes(out)
    out, bits, used = bytearray(), 0, 0
    for s in samples:
        bits = (bits << depth) | s
        used += depth
        if used == 8:
            out.append(bits)
            bits, used = 0, 0
    if used:
        out.append(bits << (8 - used))
    return bytes(out)


def png(width, height, depth, colour_type, interlaced):
    raw = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for fx, fy, sx, sy in passes:
        if fx >= width:
            continue
        for y in range(fy, height, sy):
            raw += b"\0" + row_bytes(width, depth, colour_type, y, range(fx, width, sx))
    chunks = [chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, int(interlaced)))]
    if colour_type == 3:
        chunks.append(chunk(b"PLTE", bytes(range(3 << depth))))
        chunks.append(chunk(b"tRNS", b"\x00\x80"))
    chunks.append(chunk(b"IDAT", zlib.compress(bytes(raw))))
    chunks.append(chunk(b"IEND", b""))
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    seeds = {}
    for colour_type, depths in {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4), 4: (8, 16), 6: (8, 16)}.items():
        for depth in depths:
            for interlaced in (False, True):
                for width, height in ((1, 1), (5, 3), (40, 9)):
                    name = f"ct{colour_type}-d{depth}-{'i' if interlaced else 'n'}-{width}x{height}.png"
                    seeds[name] = png(width, height, depth, colour_type, interlaced)
    good = seeds["ct2-d8-n-5x3.png"]
    seeds["truncated.png"] = good[: len(good) - 20]
    # Claims 2^31 - 1 rows and holds three.
    seeds["tall.png"] = good[:8] + chunk(b"IHDR", struct.pack(">IIBBBBB", 5, 0x7FFFFFFF, 8, 2, 0, 0, 0)) + good[33:]
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
