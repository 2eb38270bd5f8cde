"""Pictures for the tileset checks and the page's fixtures, through Pillow
(Debian's python3-pil), apart from the tool's own codecs: PNG files of any
kind read as RGBA, and 24-bit BMP files written. The one BMP layout Pillow
does not write, 32-bit bit fields with an alpha mask, is framed here field by
field: Pillow writes RGBA as plain 32-bit RGB, whose fourth byte a reader
takes for no alpha."""
import struct

from PIL import Image

# The pictures read are the tool's own and the map editor's renderings of
# them, however large a batch makes them, never files from elsewhere.
Image.MAX_IMAGE_PIXELS = None


def read_rgba(path):
    """(width, height, rows): rows[y] is a bytes object of width * 4 RGBA."""
    with Image.open(path) as picture:
        rgba = picture.convert('RGBA')
    width, height = rgba.size
    data = rgba.tobytes()
    stride = width * 4
    return width, height, [data[y * stride:(y + 1) * stride] for y in range(height)]


def write_bmp(path, width, height, colour_of):
    """A 24-bit bottom-up BMP whose pixel (x, y) is colour_of(x, y) = (r, g, b)."""
    picture = Image.new('RGB', (width, height))
    picture.putdata([colour_of(x, y) for y in range(height) for x in range(width)])
    # Opened here: the path may be bytes that are not UTF-8.
    with open(path, 'wb') as out:
        picture.save(out, format='BMP')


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
