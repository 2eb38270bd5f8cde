#!/usr/bin/env python3
"""Writes the PNG reader's seed corpus into the folder given: small valid
pictures of every colour type, depth and interlacing, and a few broken ones
made from them.

The valid pictures are encoded by libspng, the maintained library the
product links, called through ctypes: Pillow writes neither interlaced files
nor 16-bit colour nor 2- and 4-bit grey."""

import ctypes
import ctypes.util
import os
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}

# From spng.h (libspng 0.7).
SPNG_CTX_ENCODER = 2
SPNG_ENCODE_TO_BUFFER = 12
SPNG_FMT_RAW = 512  # samples as the file stores them, 16-bit ones big-endian
SPNG_ENCODE_FINALIZE = 2


class Ihdr(ctypes.Structure):
    _fields_ = [("width", ctypes.c_uint32), ("height", ctypes.c_uint32), ("bit_depth", ctypes.c_uint8),
                ("color_type", ctypes.c_uint8), ("compression_method", ctypes.c_uint8),
                ("filter_method", ctypes.c_uint8), ("interlace_method", ctypes.c_uint8)]


class PlteEntry(ctypes.Structure):
    _fields_ = [("red", ctypes.c_uint8), ("green", ctypes.c_uint8), ("blue", ctypes.c_uint8),
                ("alpha", ctypes.c_uint8)]


class Plte(ctypes.Structure):
    _fields_ = [("n_entries", ctypes.c_uint32), ("entries", PlteEntry * 256)]


class Trns(ctypes.Structure):
    _fields_ = [("gray", ctypes.c_uint16), ("red", ctypes.c_uint16), ("green", ctypes.c_uint16),
                ("blue", ctypes.c_uint16), ("n_type3_entries", ctypes.c_uint32), ("type3_alpha", ctypes.c_uint8 * 256)]


def load_libraries():
    spng = ctypes.CDLL(ctypes.util.find_library("spng") or "libspng.so.0")
    spng.spng_ctx_new.restype = ctypes.c_void_p
    spng.spng_ctx_new.argtypes = [ctypes.c_int]
    spng.spng_ctx_free.argtypes = [ctypes.c_void_p]
    spng.spng_set_option.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    spng.spng_set_ihdr.argtypes = [ctypes.c_void_p, ctypes.POINTER(Ihdr)]
    spng.spng_set_plte.argtypes = [ctypes.c_void_p, ctypes.POINTER(Plte)]
    spng.spng_set_trns.argtypes = [ctypes.c_void_p, ctypes.POINTER(Trns)]
    spng.spng_encode_image.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int]
    spng.spng_get_png_buffer.restype = ctypes.c_void_p
    spng.spng_get_png_buffer.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_int)]
    spng.spng_strerror.restype = ctypes.c_char_p
    libc = ctypes.CDLL(ctypes.util.find_library("c"))
    libc.free.argtypes = [ctypes.c_void_p]
    return spng, libc


SPNG, LIBC = load_libraries()


def check(status, step):
    if status != 0:
        raise RuntimeError(f"libspng could not {step}: {SPNG.spng_strerror(status).decode()}")


def encode(width, height, depth, colour_type, interlaced, rows, palette=b"", alphas=b""):
    """A PNG file of `rows`: each row's samples packed as the file stores
    them (from the high bit below 8 bits, big-endian at 16), whole bytes,
    no filter bytes. `palette` is PLTE data, `alphas` a palette's tRNS data."""
    context = SPNG.spng_ctx_new(SPNG_CTX_ENCODER)
    if not context:
        raise RuntimeError("libspng could not make an encoder")
    try:
        check(SPNG.spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1), "encode to memory")
        header = Ihdr(width, height, depth, colour_type, 0, 0, int(interlaced))
        check(SPNG.spng_set_ihdr(context, ctypes.byref(header)), "take the header")
        if palette:
            plte = Plte(len(palette) // 3)
            for i in range(plte.n_entries):
                plte.entries[i] = PlteEntry(*palette[3 * i:3 * i + 3], 255)
            check(SPNG.spng_set_plte(context, ctypes.byref(plte)), "take the palette")
        if alphas:
            trns = Trns(n_type3_entries=len(alphas))
            trns.type3_alpha[:len(alphas)] = list(alphas)
            check(SPNG.spng_set_trns(context, ctypes.byref(trns)), "take the transparency")
        check(SPNG.spng_encode_image(context, bytes(rows), len(rows), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE), "encode")
        size, status = ctypes.c_size_t(), ctypes.c_int()
        buffer = SPNG.spng_get_png_buffer(context, ctypes.byref(size), ctypes.byref(status))
        check(status.value, "hand over the file")
        try:
            return ctypes.string_at(buffer, size.value)
        finally:
            LIBC.free(buffer)
    finally:
        SPNG.spng_ctx_free(context)


def chunk(kind, data):
    """One chunk framed by hand, for files broken on purpose."""
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def row_bytes(width, depth, colour_type, y):
    samples = []
    for x in range(width):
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
    rows = b"".join(row_bytes(width, depth, colour_type, y) for y in range(height))
    if colour_type == 3:
        return encode(width, height, depth, colour_type, interlaced, rows, bytes(range(3 << depth)), b"\x00\x80")
    return encode(width, height, depth, colour_type, interlaced, rows)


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
