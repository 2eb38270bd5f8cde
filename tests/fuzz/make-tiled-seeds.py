#!/usr/bin/env python3
"""Writes the seed corpus of one of the Tiled readers' fuzzers into the
folder given: bundles (tests/fuzz/TiledBundle.h) of a map or tileset with
the tilesets and pictures it refers to.

    make-tiled-seeds.py FOLDER xml|json

Two sources:
- the map editor's own examples, where its package installed them
  (/usr/share/doc/tiled/examples, some of them gzipped), read as they are
  and, for the JSON fuzzer, converted into that form; their pictures are
  replaced by small ones drawn here at the size the tilesets declare, so
  that a bundle stays a few kilobytes. Without the examples this part is
  skipped.
- small maps and tilesets written here, one feature of the readers each:
  every encoding and compression of a tile layer (zstd where the zstd
  command is installed), infinite maps of chunks, groups, every shape of
  object, text, tile objects with flip bits, every type of property and
  nested class properties, Wang sets, animations, external tilesets,
  a transparent colour, margin and spacing, BMP and PNG pictures of every
  colour type, several inputs sharing a tileset, and the run's options.
  They are written in the XML form and converted like the examples.
"""

import base64
import gzip
import json
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import zlib

EXAMPLES = "/usr/share/doc/tiled/examples"
# Pictures declared larger than this are not drawn: the run refuses their
# maps before it reads a picture, or they would only make a seed slow.
LARGEST_PICTURE_SIDE = 1024
BYTE_ORDER_MARK = "\ufeff".encode()

FLIP_H = 0x80000000
FLIP_V = 0x40000000
FLIP_D = 0x20000000


# --- Pictures -------------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour_type, rows, palette=b"", transparency=b""):
    """A PNG file of 8-bit samples; `rows` are the unfiltered rows."""
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    chunks = png_chunk(b"IHDR", header)
    if palette:
        chunks += png_chunk(b"PLTE", palette)
    if transparency:
        chunks += png_chunk(b"tRNS", transparency)
    chunks += png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + chunks


def bmp(width, height, pixel):
    """A 24-bit bottom-up BMP file; `pixel(x, y)` gives (red, green, blue)."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(width)))
        rows.append(row + b"\x00" * (stride - len(row)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(data), 0, 0, 14 + len(info)) + info + data


def tile_colour(tile):
    return ((tile * 67 + 40) % 256, (tile * 131 + 90) % 256, (tile * 29 + 160) % 256)


class Sheet:
    """A tileset's picture: each tile a colour of its own with a darker
    corner, so that a flip shows; the margin and spacing grey; the key
    colour, when there is one, on one pixel of each tile."""

    def __init__(self, width, height, tile, margin=0, spacing=0, key=None):
        self.width, self.height, self.tile = width, height, tile
        self.margin, self.spacing, self.key = margin, spacing, key

    def pixel(self, x, y):
        step = self.tile + self.spacing
        column, inside_x = divmod(x - self.margin, step)
        row, inside_y = divmod(y - self.margin, step)
        if x < self.margin or y < self.margin or inside_x >= self.tile or inside_y >= self.tile:
            return (128, 128, 128)
        if self.key and inside_x == inside_y == self.tile // 2:
            return self.key
        columns = max(1, (self.width - 2 * self.margin + self.spacing) // step)
        red, green, blue = tile_colour(row * columns + column)
        if inside_x < self.tile // 3 and inside_y < self.tile // 3:
            return (red // 3, green // 3, blue // 3)
        return (red, green, blue)

    def as_bmp(self):
        return bmp(self.width, self.height, self.pixel)

    def as_png(self, colour_type=3):
        """Palette (3), grey (0), RGB (2) or RGBA (6, the corners half clear)."""
        if colour_type == 3:
            colours = {}
            rows = [bytes(colours.setdefault(self.pixel(x, y), len(colours) % 256) for x in range(self.width))
                    for y in range(self.height)]
            palette = b"".join(bytes(c) for c, _ in sorted(colours.items(), key=lambda item: item[1])[:256])
            return png(self.width, self.height, 3, rows, palette, b"\xff\x80")
        channels = {0: lambda p: bytes((sum(p) // 3,)), 2: bytes,
                    6: lambda p: bytes(p) + (b"\x80" if p[0] < 86 else b"\xff")}[colour_type]
        rows = [b"".join(channels(self.pixel(x, y)) for x in range(self.width)) for y in range(self.height)]
        return png(self.width, self.height, colour_type, rows)


def picture_size_of(path):
    """The size a PNG or BMP file's header declares, without its pixels."""
    with open(path, "rb") as file:
        head = file.read(26)
    if head.startswith(b"\x89PNG"):
        return struct.unpack(">II", head[16:24])
    if head.startswith(b"BM"):
        width, height = struct.unpack("<ii", head[18:26])
        return width, abs(height)
    return None


# --- Layer data -----------------------------------------------------------

def cells_bytes(cells):
    return b"".join(struct.pack("<I", cell) for cell in cells)


def zstd_compress(data):
    if shutil.which("zstd") is None:
        return None
    return subprocess.run(["zstd", "-q", "-c", "-19"], input=data, stdout=subprocess.PIPE, check=True).stdout


def packed(cells, compression):
    """A layer's cells as its base64 data says them; None when the
    compression cannot be made here."""
    data = cells_bytes(cells)
    if compression == "zlib":
        data = zlib.compress(data)
    elif compression == "gzip":
        data = gzip.compress(data, mtime=0)
    elif compression == "zstd":
        data = zstd_compress(data)
        if data is None:
            return None
    return base64.b64encode(data).decode()


def data_body(cells, encoding, compression="", width=1):
    """What a data or chunk element holds for `cells`; None when the
    compression cannot be made here."""
    if encoding == "csv":
        rows = (",".join(str(c) for c in cells[at:at + width]) for at in range(0, len(cells), width))
        return "\n" + ",\n".join(rows) + "\n"
    if encoding == "base64":
        text = packed(cells, compression)
        return None if text is None else f"\n   {text}\n  "
    return "".join(f'<tile gid="{c}"/>' if c else "<tile/>" for c in cells)


def data_opening(encoding, compression=""):
    named = f' encoding="{encoding}"' if encoding != "xml" else ""
    return "<data" + named + (f' compression="{compression}"' if compression else "") + ">"


def data_xml(cells, encoding, compression="", width=1):
    body = data_body(cells, encoding, compression, width)
    return None if body is None else data_opening(encoding, compression) + body + "</data>"


# --- The XML form converted into the JSON form -----------------------------

TEXT_ATTRIBUTES = {
    "name", "class", "type", "color", "source", "trans", "backgroundcolor", "tintcolor", "orientation",
    "renderorder", "draworder", "encoding", "compression", "halign", "valign", "fontfamily", "template",
    "objectalignment", "propertytype", "version", "tiledversion", "staggeraxis", "staggerindex", "fillmode",
    "tilerendersize"}
FLAG_ATTRIBUTES = {
    "infinite", "visible", "locked", "wrap", "bold", "italic", "underline", "strikeout", "kerning", "hflip",
    "vflip", "rotate", "preferuntransformed", "repeatx", "repeaty"}


def json_value(name, text):
    """An attribute's value as the JSON form writes that member."""
    if name in FLAG_ATTRIBUTES:
        return text in ("1", "true")
    if name in TEXT_ATTRIBUTES:
        return text
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text


def attributes_json(element, skip=()):
    return {name: json_value(name, text) for name, text in element.attrib.items() if name not in skip}


def typed_value(kind, text):
    try:
        if kind == "int":
            return int(text)
        if kind == "float":
            return float(text)
    except ValueError:
        return text
    if kind == "bool":
        return text == "true"
    return text


def property_value(element):
    kind = element.get("type", "string")
    if kind == "class":
        return {member.get("name", ""): property_value(member) for member in element.iterfind("properties/property")}
    return typed_value(kind, element.get("value", element.text or ""))


def properties_json(element, into):
    properties = element.find("properties")
    if properties is None:
        return
    into["properties"] = []
    for element in properties.iterfind("property"):
        entry = {"name": element.get("name", ""), "type": element.get("type", "string")}
        if element.get("propertytype"):
            entry["propertytype"] = element.get("propertytype")
        entry["value"] = property_value(element)
        into["properties"].append(entry)


def cells_of(element, encoding):
    """The cells of a data or chunk element in the JSON form: a base64
    string as it is, any other encoding as an array of numbers."""
    if encoding == "base64":
        return "".join((element.text or "").split())
    if encoding == "csv":
        return [int(cell) for cell in (element.text or "").replace("\n", "").split(",") if cell.strip()]
    return [int(tile.get("gid", "0")) for tile in element.iterfind("tile")]


def tile_layer_json(element):
    layer = {"type": "tilelayer", **attributes_json(element)}
    properties_json(element, layer)
    data = element.find("data")
    if data is None:
        return layer
    encoding = data.get("encoding", "")
    for name in ("encoding", "compression"):
        if data.get(name):
            layer[name] = data.get(name)
    chunks = data.findall("chunk")
    if chunks:
        layer["chunks"] = [{**attributes_json(chunk), "data": cells_of(chunk, encoding)} for chunk in chunks]
        layer["startx"] = min(int(chunk.get("x", "0")) for chunk in chunks)
        layer["starty"] = min(int(chunk.get("y", "0")) for chunk in chunks)
    else:
        layer["data"] = cells_of(data, encoding)
    return layer


def object_json(element):
    entry = attributes_json(element)
    properties_json(element, entry)
    if element.find("ellipse") is not None:
        entry["ellipse"] = True
    if element.find("point") is not None:
        entry["point"] = True
    for shape in ("polygon", "polyline"):
        found = element.find(shape)
        if found is not None:
            points = [point.split(",") for point in found.get("points", "").split()]
            entry[shape] = [{"x": json_value("x", x), "y": json_value("y", y)} for x, y in points]
    text = element.find("text")
    if text is not None:
        entry["text"] = {"text": text.text or "", **attributes_json(text)}
    return entry


def layers_json(parent):
    layers = []
    for element in parent:
        if element.tag == "layer":
            layers.append(tile_layer_json(element))
        elif element.tag == "objectgroup":
            layer = {"type": "objectgroup", **attributes_json(element)}
            properties_json(element, layer)
            layer["objects"] = [object_json(obj) for obj in element.iterfind("object")]
            layers.append(layer)
        elif element.tag == "imagelayer":
            layer = {"type": "imagelayer", **attributes_json(element)}
            properties_json(element, layer)
            image = element.find("image")
            if image is not None:
                layer["image"] = image.get("source", "")
            layers.append(layer)
        elif element.tag == "group":
            layer = {"type": "group", **attributes_json(element)}
            properties_json(element, layer)
            layer["layers"] = layers_json(element)
            layers.append(layer)
    return layers


def tile_json(element):
    tile = attributes_json(element)
    properties_json(element, tile)
    animation = element.find("animation")
    if animation is not None:
        tile["animation"] = [attributes_json(frame) for frame in animation.iterfind("frame")]
    shapes = element.find("objectgroup")
    if shapes is not None:
        tile["objectgroup"] = {"type": "objectgroup", "draworder": "index",
                               "objects": [object_json(obj) for obj in shapes.iterfind("object")]}
    image = element.find("image")
    if image is not None:
        tile["image"] = image.get("source", "")
        tile.update({"image" + name: int(image.get(name)) for name in ("width", "height") if image.get(name)})
    return tile


def wang_set_json(element):
    entry = attributes_json(element)
    properties_json(element, entry)
    entry["colors"] = []
    for colour in element.iterfind("wangcolor"):
        described = attributes_json(colour)
        properties_json(colour, described)
        entry["colors"].append(described)
    entry["wangtiles"] = [{"tileid": int(tile.get("tileid", "0")),
                           "wangid": [json_value("wangid", place) for place in tile.get("wangid", "").split(",")]}
                          for tile in element.iterfind("wangtile")]
    return entry


def tileset_json(element, rename):
    tileset = attributes_json(element, skip=("source",))
    if "source" in element.attrib:
        tileset["source"] = rename(element.get("source"))
        return tileset
    for name in ("tileoffset", "grid", "transformations"):
        found = element.find(name)
        if found is not None:
            tileset[name] = attributes_json(found)
    image = element.find("image")
    if image is not None:
        tileset["image"] = image.get("source", "")
        tileset.update({"image" + name: int(image.get(name)) for name in ("width", "height") if image.get(name)})
        if image.get("trans"):
            tileset["transparentcolor"] = "#" + image.get("trans")
    properties_json(element, tileset)
    tiles = [tile_json(tile) for tile in element.iterfind("tile")]
    if tiles:
        tileset["tiles"] = tiles
    wang_sets = element.find("wangsets")
    if wang_sets is not None:
        tileset["wangsets"] = [wang_set_json(found) for found in wang_sets.iterfind("wangset")]
    return tileset


def json_reference(reference):
    """A reference to an XML tileset, as its JSON copy is named."""
    stem, extension = os.path.splitext(reference)
    return stem + ".tsj" if extension == ".tsx" else reference


def to_json(text):
    """An XML map or tileset in the JSON form; None when it is neither."""
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError:
        return None
    if root.tag == "tileset":
        document = {"type": "tileset", **tileset_json(root, json_reference)}
    elif root.tag == "map":
        document = {"type": "map", **attributes_json(root)}
        properties_json(root, document)
        document["tilesets"] = [tileset_json(found, json_reference) for found in root.iterfind("tileset")]
        document["layers"] = layers_json(root)
    else:
        return None
    return json.dumps(document, indent=1, ensure_ascii=False).encode()


# --- Bundles --------------------------------------------------------------

class Bundle:
    """An input and the files served beside it. `first` is the input's
    name, or None for the fuzzer's own name of the part before a header."""

    def __init__(self, first, text, options=""):
        self.options, self.parts = options, [(first, text, True)]

    def add(self, name, data, is_input=False):
        if data is not None and all(part[0] != name for part in self.parts):
            self.parts.append((name, data, is_input))
        return self

    def text(self):
        out = b"#options " + self.options.encode() + b"\n" if self.options else b""
        for at, (name, data, is_input) in enumerate(self.parts):
            header = b"#input " if is_input else b"#file "
            if name is not None:
                out += (b"\n" if at > 0 else b"") + header + name.encode() + b"\n"
            out += data
        return out

    def in_json(self):
        """The bundle with each XML map and tileset in the JSON form, its
        references to XML tilesets renamed to theirs."""
        # A run asked for the JSON form is asked for the XML form instead.
        converted = Bundle(None, b"", self.options.replace("form=json", "form=xml"))
        converted.parts = []
        for name, data, is_input in self.parts:
            mark = BYTE_ORDER_MARK if data.startswith(BYTE_ORDER_MARK) else b""
            text = data[len(mark):]
            as_json = to_json(text) if text.lstrip().startswith(b"<") else None
            if as_json is None:
                converted.parts.append((name, data, is_input))
                continue
            as_json = mark + as_json
            new_name = name if name is None else json_reference(os.path.splitext(name)[0] + (
                ".tmj" if name.endswith(".tmx") else os.path.splitext(name)[1]))
            converted.parts.append((new_name, as_json, is_input))
        return converted


def write_seed(folder, name, bundle):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(bundle.text())


# --- The editor's examples ------------------------------------------------

def read_example(path):
    """The text of an example, gzipped or not; None when there is none."""
    for candidate, opener in ((path, open), (path + ".gz", gzip.open)):
        if os.path.isfile(candidate):
            with opener(candidate, "rb") as file:
                return file.read()
    return None


def picture_for(tileset, folder, name, drawn_as):
    """A small picture drawn at the size the tileset element declares for
    its image, or the example's own picture declares; None when it has no
    size or is larger than worth drawing."""
    image = tileset.find("image")
    if image is None or not image.get("source"):
        return None
    width, height = image.get("width"), image.get("height")
    if width is None or height is None:
        size = picture_size_of(os.path.join(folder, image.get("source")))
        if size is None:
            return None
        width, height = size
    width, height = int(width), int(height)
    if not (0 < width <= LARGEST_PICTURE_SIDE and 0 < height <= LARGEST_PICTURE_SIDE):
        return None
    trans = image.get("trans")
    key = tuple(bytes.fromhex(trans)) if trans and len(trans) == 6 else None
    sheet = Sheet(width, height, max(1, int(tileset.get("tilewidth", "1"))), int(tileset.get("margin", "0")),
                  int(tileset.get("spacing", "0")), key)
    return sheet.as_bmp() if drawn_as.endswith(".bmp") else sheet.as_png()


def add_tileset_pictures(bundle, root, document, folder):
    """The pictures of the tilesets in `root`, whose file is `document`
    (a path within the bundle), each named as the bundle resolves it."""
    for tileset in [root] if root.tag == "tileset" else root.iterfind("tileset"):
        image = tileset.find("image")
        if image is not None and image.get("source"):
            name = os.path.normpath(os.path.join(os.path.dirname(document), image.get("source")))
            bundle.add(name, picture_for(tileset, os.path.join(folder, os.path.dirname(document)), name, name))


def example_bundle(folder, relative):
    """An example map or tileset with what it refers to."""
    text = read_example(os.path.join(folder, relative))
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError:
        return None
    bundle = Bundle(relative, text)
    add_tileset_pictures(bundle, root, relative, folder)
    for reference in root.iterfind("tileset[@source]"):
        name = os.path.normpath(os.path.join(os.path.dirname(relative), reference.get("source")))
        external = read_example(os.path.join(folder, name))
        if external is None:
            continue
        bundle.add(name, external)
        try:
            add_tileset_pictures(bundle, ElementTree.fromstring(external), name, folder)
        except ElementTree.ParseError:
            pass
    return bundle


def example_files(folder):
    found = []
    for here, _, names in os.walk(folder):
        for name in names:
            plain = name[:-3] if name.endswith(".gz") else name
            if plain.endswith((".tmx", ".tsx", ".json")):
                found.append(os.path.relpath(os.path.join(here, plain), folder))
    return sorted(set(found))


def write_examples(folder, form):
    if not os.path.isdir(EXAMPLES):
        print(f"{EXAMPLES} is not there: the editor's examples are left out", file=sys.stderr)
        return 0
    written = 0
    for relative in example_files(EXAMPLES):
        seed = "example-" + relative.replace("/", "-")
        if relative.endswith(".json"):
            if form == "json":
                write_seed(folder, seed, Bundle(relative, read_example(os.path.join(EXAMPLES, relative))))
                written += 1
            continue
        bundle = example_bundle(EXAMPLES, relative)
        if bundle is None:
            continue
        write_seed(folder, seed, bundle.in_json() if form == "json" else bundle)
        written += 1
    return written


# --- Small maps and tilesets of every feature ---------------------------

def tileset_xml(inner="", attributes='tilewidth="8" tileheight="8" tilecount="4" columns="4"',
                image='<image source="art/t.png" width="32" height="8"/>', name="t", root_attributes=""):
    return f'<tileset{root_attributes} name="{name}" {attributes}>\n {image}\n{inner}</tileset>\n'


def map_xml(inner, tilesets='<tileset firstgid="1" source="t.tsx"/>', width=4, height=2, attributes="", side=8):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.10" orientation="orthogonal" '
            f'renderorder="right-down" width="{width}" height="{height}" tilewidth="{side}" tileheight="{side}"'
            f'{attributes}>\n {tilesets}\n{inner}</map>\n')


def layer_xml(data, name="ground", width=4, height=2, attributes=""):
    return f' <layer id="1" name="{name}" width="{width}" height="{height}"{attributes}>\n  {data}\n </layer>\n'


FLIPPED_CELLS = [1, 2 | FLIP_H, 3 | FLIP_V, 4 | FLIP_D,
                 1 | FLIP_H | FLIP_V, 0, 2 | FLIP_H | FLIP_D, 3 | FLIP_H | FLIP_V | FLIP_D]
# A second map's cells on the same tileset, flipped otherwise.
EAST_CELLS = [4 | FLIP_V, 3 | FLIP_H, 2, 1, 1 | FLIP_D, 0, 0, 4]
PICTURE = Sheet(32, 8, 8).as_png()


def map_bundle(map_text, options="", tileset=None, picture=PICTURE, picture_name="art/t.png"):
    return (Bundle(None, map_text.encode(), options)
            .add("t.tsx", (tileset if tileset is not None else tileset_xml()).encode())
            .add(picture_name, picture))


def encoding_seeds():
    seeds = {}
    for encoding, compression in (("csv", ""), ("base64", ""), ("base64", "zlib"), ("base64", "gzip"),
                                  ("base64", "zstd"), ("xml", "")):
        data = data_xml(FLIPPED_CELLS, encoding, compression, width=4)
        if data is not None:
            name = f"layer-{encoding}{'-' + compression if compression else ''}"
            seeds[name] = map_bundle(map_xml(layer_xml(data)))
    return seeds


def infinite_seeds():
    seeds = {}
    for encoding, compression in (("csv", ""), ("base64", "zlib"), ("base64", "zstd"), ("xml", "")):
        chunks = [(x, y, data_body(FLIPPED_CELLS * 32, encoding, compression, width=16))
                  for x, y in ((-16, -16), (0, 0), (16, -16))]
        if any(body is None for _, _, body in chunks):
            continue
        placed = "".join(f'\n   <chunk x="{x}" y="{y}" width="16" height="16">{body}</chunk>' for x, y, body in chunks)
        data = data_opening(encoding, compression) + placed + "\n  </data>"
        seeds[f"infinite-{encoding}{'-' + compression if compression else ''}"] = map_bundle(
            map_xml(layer_xml(data, name="endless", width=48, height=32), width=48, height=32,
                    attributes=' infinite="1" nextlayerid="2"'))
    return seeds


OBJECTS = """ <objectgroup id="2" name="things" color="#a0ff0000" draworder="index" offsetx="3.5" offsety="-2" opacity="0.75">
  <properties><property name="kind" value="many"/></properties>
  <object id="1" name="box" type="crate" x="8" y="16" width="24" height="8" rotation="45"/>
  <object id="2" name="round" class="pond" x="4.25" y="2.5" width="8" height="4" visible="0"><ellipse/></object>
  <object id="3" name="spot" x="12" y="12"><point/></object>
  <object id="4" name="field" x="0" y="0"><polygon points="0,0 16,0 16,8.5 -4,12"/></object>
  <object id="5" name="path" x="1" y="1"><polyline points="0,0 3.75,-2 8,8"/></object>
  <object id="6" name="sign" x="2" y="30" width="40" height="12">
   <text fontfamily="Serif" pixelsize="9" wrap="1" color="#ff336699" bold="1" italic="1" underline="1" strikeout="1" kerning="0" halign="justify" valign="bottom">Wüste &amp; Meer
zweite Zeile</text>
  </object>
  <object id="7" gid="1" x="0" y="8" width="8" height="8"/>
  <object id="8" gid="2147483650" x="8" y="8" width="16" height="16"/>
  <object id="9" gid="1073741827" x="16" y="8" width="8" height="8" rotation="90"/>
  <object id="10" gid="3221225476" x="24" y="8" width="8" height="8"/>
  <object id="11" gid="536870913" x="24" y="16" width="8" height="4"/>
  <object id="12" template="templates/tree.tx" x="5" y="5"/>
  <object id="13" name="with properties" x="1" y="2">
   <properties>
    <property name="hp" type="int" value="12"/>
    <property name="target" type="object" value="3"/>
   </properties>
  </object>
 </objectgroup>
"""

PROPERTIES = """ <properties>
  <property name="title" value="Oase"/>
  <property name="count" type="int" value="-7"/>
  <property name="speed" type="float" value="0.125"/>
  <property name="open" type="bool" value="true"/>
  <property name="tint" type="color" value="#ff00ff80"/>
  <property name="music" type="file" value="../sound/wind.ogg"/>
  <property name="leader" type="object" value="0"/>
  <property name="story">Es war einmal
eine Karte &lt;mit&gt; "Zeilen"</property>
  <property name="mood" type="string" propertytype="Mood" value="calm"/>
  <property name="spawn" type="class" propertytype="Spawn">
   <properties>
    <property name="rate" type="float" value="1.5"/>
    <property name="alive" type="bool" value="false"/>
    <property name="where" type="class" propertytype="Place">
     <properties>
      <property name="x" type="int" value="3"/>
      <property name="deep" type="class">
       <properties><property name="name" value="innermost"/></properties>
      </property>
     </properties>
    </property>
   </properties>
  </property>
  <property name="empty" type="class" propertytype="Nothing"/>
 </properties>
"""

GROUPS = """ <group id="3" name="outer" offsetx="16" offsety="8" parallaxx="0.5" parallaxy="2" tintcolor="#80ffffff" locked="1">
  <properties><property name="depth" type="int" value="1"/></properties>
  <layer id="4" name="inner ground" width="4" height="2" opacity="0.5" visible="0" class="floor">
   <data encoding="csv">1,2,3,4,4,3,2,1</data>
  </layer>
  <group id="5" name="middle">
   <imagelayer id="6" name="sky" offsetx="1" offsety="2" repeatx="1"><image source="sky.png" width="64" height="64"/></imagelayer>
   <group id="7" name="innermost">
    <objectgroup id="8" name="deep things">
     <object id="20" gid="2" x="4" y="4" width="8" height="8"/>
    </objectgroup>
   </group>
  </group>
 </group>
"""

RICH_TILESET = tileset_xml(inner="""  <tileoffset x="2" y="-3"/>
 <grid orientation="orthogonal" width="8" height="8"/>
 <properties><property name="biome" value="desert"/><property name="weight" type="float" value="2.5"/></properties>
 <tile id="0" type="sand" probability="0.5">
  <properties><property name="walkable" type="bool" value="true"/></properties>
 </tile>
 <tile id="1" class="water">
  <animation>
   <frame tileid="1" duration="100"/>
   <frame tileid="2" duration="250"/>
   <frame tileid="3" duration="0"/>
  </animation>
 </tile>
 <tile id="2">
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="8" height="4"/>
  </objectgroup>
 </tile>
 <tile id="3" probability="0"/>
 <wangsets>
  <wangset name="Ground" class="terrain" type="corner" tile="0">
   <properties><property name="main" type="bool" value="true"/></properties>
   <wangcolor name="Sand" class="soft" color="#ffff00" tile="0" probability="1">
    <properties><property name="dry" type="bool" value="true"/></properties>
   </wangcolor>
   <wangcolor name="Water" color="#0000ff" tile="1" probability="0.5"/>
   <wangtile tileid="0" wangid="0,1,0,1,0,1,0,1"/>
   <wangtile tileid="1" wangid="0,2,0,2,0,2,0,2"/>
   <wangtile tileid="2" wangid="0,1,0,2,0,1,0,2"/>
  </wangset>
  <wangset name="Roads" type="edge" tile="-1">
   <wangcolor name="Road" color="#808080" tile="3" probability="1"/>
   <wangtile tileid="3" wangid="1,0,1,0,0,0,0,0"/>
  </wangset>
  <wangset name="Both" type="mixed" tile="2">
   <wangcolor name="A" color="#ff0000" tile="-1" probability="1"/>
   <wangcolor name="B" color="#00ff00" tile="-1" probability="1"/>
   <wangtile tileid="2" wangid="1,2,1,2,1,2,1,2"/>
  </wangset>
 </wangsets>
 <transformations hflip="1" vflip="0" rotate="1" preferuntransformed="1"/>
""", attributes='class="rich" tilewidth="8" tileheight="8" tilecount="4" columns="4" objectalignment="bottomleft" '
                'backgroundcolor="#204060"')


def feature_seeds():
    cells = data_xml(FLIPPED_CELLS, "csv", width=4)
    spaced = Sheet(1 + 4 * 8 + 3 * 2 + 1, 1 + 8 + 1, 8, margin=1, spacing=2, key=(255, 0, 255))
    embedded = ('<tileset firstgid="1" name="inside" tilewidth="8" tileheight="8" tilecount="4" columns="4">\n'
                '  <image source="art/t.png" width="32" height="8"/>\n </tileset>\n'
                ' <tileset firstgid="10" source="t.tsx"/>')
    seeds = {
        "objects-every-shape": map_bundle(map_xml(layer_xml(cells) + OBJECTS, attributes=' nextobjectid="30"')),
        "properties-every-type": map_bundle(map_xml(PROPERTIES + layer_xml(cells))),
        "groups-nested": map_bundle(map_xml(layer_xml(cells) + GROUPS)),
        "tileset-wang-animation-properties": map_bundle(map_xml(layer_xml(cells)), tileset=RICH_TILESET),
        "map-attributes": map_bundle(map_xml(layer_xml(cells, attributes=' x="0" y="0" tintcolor="#ff0000"'),
                                             attributes=' infinite="0" nextlayerid="9" nextobjectid="4" '
                                                        'compressionlevel="9" backgroundcolor="#ff112233" '
                                                        'class="level" parallaxoriginx="4.5" parallaxoriginy="-8"')),
        "transparent-colour-margin-spacing": map_bundle(
            map_xml(layer_xml(cells)),
            tileset=tileset_xml(
                attributes='tilewidth="8" tileheight="8" spacing="2" margin="1" tilecount="4" columns="4"',
                image=f'<image source="art/t.bmp" trans="ff00ff" width="{spaced.width}" height="{spaced.height}"/>'),
            picture=spaced.as_bmp(), picture_name="art/t.bmp"),
        "tileset-without-count": map_bundle(
            map_xml(layer_xml(cells)), tileset=tileset_xml(attributes='tilewidth="8" tileheight="8"')),
        "embedded-and-external-tilesets": map_bundle(
            map_xml(layer_xml(data_xml([1, 10, 2 | FLIP_H, 11 | FLIP_V, 12, 13 | FLIP_D, 4, 0], "csv", width=4)),
                    tilesets=embedded)),
        "tileset-in-a-folder": Bundle(
            None, map_xml(layer_xml(cells), tilesets='<tileset firstgid="1" source="tilesets/t.tsx"/>').encode())
        .add("tilesets/t.tsx", tileset_xml(image='<image source="../art/t.png" width="32" height="8"/>').encode())
        .add("art/t.png", PICTURE),
        "two-maps-share-a-tileset": map_bundle(map_xml(layer_xml(cells)))
        .add("east.tmx", map_xml(layer_xml(data_xml(EAST_CELLS, "csv", width=4))).encode(), True),
        "tileset-alone": Bundle("t.tsx", RICH_TILESET.encode()).add("art/t.png", PICTURE),
        "tileset-alone-in-the-other-form": Bundle("t.tsx", tileset_xml().encode(), "form=json")
        .add("art/t.png", PICTURE),
        "option-size": map_bundle(map_xml(layer_xml(cells) + OBJECTS), options="size=16"),
        # Standing objects: layers named by the run's option, a tile object
        # layer among them, crowns over trunks, flips, a translucent layer.
        "stand-by-option": map_bundle(
            map_xml(layer_xml(data_xml([1, 2, 3, 4, 1, 0, 2 | FLIP_H, 3], "csv", width=4), name="Props",
                              attributes=' opacity="0.5"')
                    + ' <layer id="2" name="Crowns" width="4" height="2">\n  '
                    + data_xml([0, 4 | FLIP_D, 0, 1, 2, 3 | FLIP_V, 0, 0], "csv", width=4) + "\n </layer>\n"
                    + ' <objectgroup id="3" name="Things">\n'
                      '  <object id="1" gid="2" x="8" y="16" width="8" height="8"/>\n'
                      '  <object id="2" gid="2147483651" x="0" y="8" width="16" height="4" rotation="30"/>\n'
                      '  <object id="3" name="box" x="2" y="2" width="4" height="4"/>\n </objectgroup>\n',
                    attributes=' nextobjectid="4" nextlayerid="4"'),
            options="stand=Props,Crowns,Things"),
        # Standing told by the map itself: a layer's property, tiles' own.
        "stand-by-properties": map_bundle(
            map_xml(layer_xml(data_xml([1, 2, 3, 4, 4, 3, 2, 1], "zlib", width=4), name="ground")
                    + ' <group id="2" name="above" opacity="0.75"><properties><property name="stand" type="bool" '
                      'value="true"/></properties>\n'
                    + layer_xml(data_xml([0, 2, 0, 1, 2, 0, 3, 0], "csv", width=4), name="trees") + ' </group>\n'),
            tileset=tileset_xml('  <tile id="0"><properties><property name="stand" type="bool" value="false"/>'
                                '</properties></tile>\n  <tile id="3"><properties><property name="stand" '
                                'type="bool" value="true"/></properties></tile>\n')),
        "stand-unknown-layer": map_bundle(map_xml(layer_xml(cells)), options="stand=ground,nowhere"),
        "option-other-form": map_bundle(map_xml(layer_xml(data_xml(FLIPPED_CELLS, "xml")) + GROUPS),
                                        options="form=json"),
        "byte-order-mark-and-escapes": map_bundle(
            "\ufeff" + map_xml(layer_xml(cells, name="Gr&#252;n &amp; &lt;blau&gt;&#10;zwei"),
                               attributes=' class="&quot;quoted&quot; &#x1F600;"')),
        "tile-side-16": Bundle(None, map_xml(layer_xml(cells), side=16,
                                             tilesets='<tileset firstgid="1" source="t.tsx"/>').encode())
        .add("t.tsx", tileset_xml(attributes='tilewidth="16" tileheight="16" tilecount="4" columns="2"',
                                  image='<image source="art/t.png" width="32" height="32"/>').encode())
        .add("art/t.png", Sheet(32, 32, 16).as_png(6)),
    }
    for colour_type in (0, 2, 3, 6):
        seeds[f"picture-png-type-{colour_type}"] = map_bundle(map_xml(layer_xml(cells)),
                                                              picture=Sheet(32, 8, 8).as_png(colour_type))
    seeds["picture-bmp"] = map_bundle(map_xml(layer_xml(cells)),
                                      tileset=tileset_xml(image='<image source="art/t.bmp" width="32" height="8"/>'),
                                      picture=Sheet(32, 8, 8).as_bmp(), picture_name="art/t.bmp")
    return seeds


def write_features(folder, form):
    seeds = {**encoding_seeds(), **infinite_seeds(), **feature_seeds()}
    if form == "json":
        seeds = {name: bundle.in_json() for name, bundle in seeds.items() if name != "layer-xml"}
        # A map of one form on a tileset of the other, as the editor allows.
        map_text = to_json(map_xml(layer_xml(data_xml(FLIPPED_CELLS, "csv", width=4))).encode())
        seeds["json-map-on-an-xml-tileset"] = (Bundle(None, map_text.replace(b"t.tsj", b"t.tsx"))
                                               .add("t.tsx", tileset_xml().encode()).add("art/t.png", PICTURE))
    for name, bundle in seeds.items():
        write_seed(folder, name, bundle)
    return len(seeds)


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("xml", "json"):
        sys.exit("usage: make-tiled-seeds.py FOLDER xml|json")
    folder, form = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    examples = write_examples(folder, form)
    features = write_features(folder, form)
    print(f"{examples} example and {features} feature seeds in {folder}")


if __name__ == "__main__":
    main()
