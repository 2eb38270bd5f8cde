"""A small PNG reader for the tileset checks: 8-bit RGB and RGBA, not
interlaced, every filter; what the tool and the map editor's renderer write.
Independent of the tool's own PNG code."""
import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_rgba(path):
    """(width, height, rows): rows[y] is a bytes object of width * 4 RGBA."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG file')
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        (length,) = struct.unpack('>I', data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f'{path}: depth {depth}, colour type {colour}, interlace {interlace} not read here')
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(bytes(idat))
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], (previous[i - channels] if i >= channels else 0)
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        previous = line
        if channels == 3:
            line = bytearray(b''.join(bytes(line[x * 3:x * 3 + 3]) + b'\xff' for x in range(width)))
        rows.append(bytes(line))
    return width, height, rows


def write_bmp(path, width, height, colour_of):
    """A 24-bit bottom-up BMP whose pixel (x, y) is colour_of(x, y) = (r, g, b)."""
    stride = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_of(x, y)
            row += bytes((b, g, r))
        pixels += row.ljust(stride, b'\0')
    header = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


def alpha_bmp(width, height, rgba_of):
    """A 32-bit bottom-up BMP with bit fields and an alpha mask (a 124-byte
    header) whose pixel (x, y) is rgba_of(x, y) = (r, g, b, a)."""
    pixels = bytearray()
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b, a = rgba_of(x, y)
            pixels += bytes((b, g, r, a))
    info = struct.pack('<IiiHHIIiiII', 124, width, height, 1, 32, 3, len(pixels), 0, 0, 0, 0)
    info += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info = info.ljust(124, b'\0')
    header = b'BM' + struct.pack('<IHHI', 14 + 124 + len(pixels), 0, 0, 14 + 124)
    return header + info + pixels


def write_alpha_bmp(path, width, height, rgba_of):
    with open(path, 'wb') as out:
        out.write(alpha_bmp(width, height, rgba_of))
