"""Whole Tiled maps on the page in headless Chromium, against the native
tessaro-floors: a square map chosen with its tilesets and pictures offers
NAME.zip holding exactly what `tessaro-floors -o DIR` writes for the chosen
Tiled files (texts byte for byte, pictures pixel for pixel), and says what
the tool says of them; the map's pictures are not taken for textures, while
a texture chosen beside them gets its tiles as ever; a picture not chosen
fails the map, naming it. Every zip opens with Python's zipfile and unzip.
The maps are map_check.py's: two tilesets (one external, one embedded),
flips, objects, Wang sets, an animated tile and an image layer.

Usage: test_maps.py SITE_FOLDER TESSARO_FLOORS [unittest options]
"""

import os
import shutil
import subprocess
import sys
import unittest

import fixtures
from page_driver import PageTestCase, WithoutHelpers
from test_kit import SameFiles, opened, texture

TOOL = None
map_check = fixtures.load_module(os.path.join(fixtures.TILED, "map_check.py"))
stand_check = fixtures.load_module(os.path.join(fixtures.TILED, "stand_check.py"))


def tool_run(inputs, folder):
    """What the tool writes for `inputs` into `folder`, by name, and its
    lines as the page words them: without its prefix and the inputs' folder,
    with the page's full stop."""
    os.makedirs(folder)
    completed = subprocess.run([TOOL, "-o", folder, "--", *inputs], capture_output=True, text=True)
    written = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as file:
            written[name] = file.read()
    prefix = f"tessaro-floors: {os.path.dirname(inputs[0])}/"
    lines = [with_full_stop(line[len(prefix):]) for line in completed.stderr.splitlines() if line.startswith(prefix)]
    return written, lines


def with_full_stop(text):
    """As the page ends a message: with a full stop, unless it ends in one or
    in a character below it (a space, "!", ")")."""
    return text if not text or text[-1] <= "." else text + "."


class MapsTest(SameFiles, PageTestCase):
    scratch_prefix = "tessaro-maps-"

    @classmethod
    def setUpClass(cls):
        if shutil.which("zstd") is None:
            raise unittest.SkipTest("zstd is not installed (Debian package zstd): the maps' zstd layers need it")
        super().setUpClass()

    def map_files(self, name, form, encoding, infinite=False):
        return map_check.MapFiles(os.path.join(self.folder, name), form, encoding, infinite)

    def shown_map(self):
        """The map's part of the summary: its heading, links and lines."""
        return self.driver.execute_script(
            """const part = document.getElementById('map');
               return part && { heading: part.querySelector('h2').textContent,
                                links: [...part.querySelectorAll('a.download')].map((a) => a.download),
                                errors: [...part.querySelectorAll('.error')].map((p) => p.textContent),
                                lines: [...part.querySelectorAll('p.error, p.note')].map((p) => p.textContent) };""")

    def test_the_maps_zip_holds_what_the_tool_writes(self):
        # (row, the map's form, its layers' encoding, infinite)
        table = [
            ("XML, zstd layers", "xml", "zstd", False),
            ("JSON, gzip layers, infinite", "json", "gzip", True),
            ("XML, csv layers", "xml", "csv", False),
        ]
        for name, form, encoding, infinite in table:
            with self.subTest(name):
                files = self.map_files(name, form, encoding, infinite)
                tiled = [files.path(files.map_name), files.path(files.a_name)]
                written, lines = tool_run(tiled, os.path.join(self.folder, "tool", name))
                self.page.open()
                results = self.page.choose([*tiled, files.path("ground.png"), files.path("detail-tiles.png")])
                self.page.wait(lambda d: self.page.finished())
                self.assertEqual([r["state"] for r in results], ["done"] * 4)
                self.assertEqual([r["error"] for r in results], [None] * 4)
                shown = self.shown_map()
                self.assertEqual(shown["heading"], "Map desert")
                self.assertEqual(shown["links"], ["desert.zip"])
                self.assertEqual(shown["lines"], lines)
                self.assertTrue(any("sky" in line for line in lines), lines)
                self.assertSameFiles(opened(self.page.summary_download("desert.zip"), self), written)

    def test_a_texture_beside_a_map_gets_its_tiles(self):
        files = self.map_files("with a texture", "xml", "base64")
        moss = fixtures.write_all(os.path.join(self.folder, "textures"), {"moss.png": texture(16, 16, 7)})
        self.page.open()
        self.page.choose(moss)
        self.page.wait(lambda d: self.page.finished())
        maps_module = [url for url in self.page.worker_resources() if "tessaro-maps" in url]
        self.assertEqual(maps_module, [], "the maps' module is loaded only once a Tiled file is chosen")
        self.page.choose([files.path("ground.png"), files.path(files.map_name), files.path(files.a_name),
                          files.path("detail-tiles.png")])
        self.page.wait(lambda d: self.page.finished())
        results = self.page.results()
        self.assertEqual([r["state"] for r in results], ["done"] * 5)
        self.assertIn("moss_rf.png", results[0]["downloads"])
        for result in results[1:]:
            self.assertEqual(result["downloads"], [], result["text"])
        self.assertEqual(self.shown_map()["links"], ["desert.zip"])
        self.assertIn("moss_lf.png", opened(self.page.summary_download("tiles.zip"), self))
        self.assertTrue(any("tessaro-maps.wasm" in url for url in self.page.worker_resources()))

    def test_a_picture_not_chosen_fails_the_map_naming_it(self):
        files = self.map_files("without a picture", "xml", "csv")
        self.page.open()
        self.page.choose([files.path(files.map_name), files.path(files.a_name), files.path("detail-tiles.png")])
        self.page.wait(lambda d: self.page.finished())
        shown = self.shown_map()
        self.assertEqual(shown["links"], [])
        self.assertEqual(shown["errors"], [
            f"{name}: the tileset picture ground.png cannot be read: Cannot open file ground.png:"
            " no chosen file has this name; choose it with the files that use it."
            for name in (files.map_name, files.a_name)])

    def test_files_made_to_break_the_readers_get_the_tools_words(self):
        # Nested far past any stack if anything recursed through it, a name
        # the system would cut at its NUL, a layer's CSV split by a comment,
        # a number past a double: each refused as the tool refuses it, and
        # the map beside them still converts.
        hostile = {
            "deep.tmj": '{"type":"map","orientation":"orthogonal","width":' + "[" * 100000 + "]" * 100000 + "}",
            "nul.tmj": '{"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":8,'
                       '"tileheight":8,"tilesets":[{"firstgid":1,"source":"a.tsj\\u0000.png"}]}',
            "split.tmx": '<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">'
                         '<layer id="1" name="g" width="2" height="1"><data encoding="csv">0,<!-- -->0</data>'
                         '</layer></map>',
            "huge.tmj": '{"type":"map","orientation":"orthogonal","parallaxoriginx":1e999}',
        }
        files = self.map_files("beside hostile files", "xml", "csv")
        paths = fixtures.write_all(os.path.join(self.folder, "hostile"), {n: t.encode() for n, t in hostile.items()})
        tiled = [files.path(files.map_name), files.path(files.a_name)]
        for path in paths:
            with self.subTest(os.path.basename(path)):
                _, lines = tool_run([path], os.path.join(self.folder, "tool", os.path.basename(path)))
                self.assertEqual(len(lines), 1, lines)
                self.page.open()
                self.page.choose([path, *tiled, files.path("ground.png"), files.path("detail-tiles.png")])
                self.page.wait(lambda d: self.page.finished())
                shown = self.shown_map()
                self.assertIn(lines[0], shown["errors"])
                self.assertEqual(shown["links"], ["desert.zip"])

    def test_the_layers_chosen_to_stand_give_the_tools_files(self):
        # stand_check.py's tree: its trunk on Props, its crown on Crowns.
        folder = os.path.join(self.folder, "forest")
        os.makedirs(folder)
        stand_check.write_tileset_picture(os.path.join(folder, "things.png"))
        forest = os.path.join(folder, "forest.tmx")
        stand_check.tree_map().write(forest, "xml")
        out = os.path.join(self.folder, "tool", "forest")
        subprocess.run([TOOL, "-q", "--stand", "Props,Crowns", "-o", out, forest], check=True)
        written = {}
        for name in os.listdir(out):
            with open(os.path.join(out, name), "rb") as file:
                written[name] = file.read()
        self.assertIn("forest_standing.png", written)
        self.page.open()
        self.page.choose([forest, os.path.join(folder, "things.png")])
        self.page.wait(lambda d: self.page.finished())
        boxes = lambda: self.driver.execute_script(
            "return [...document.querySelectorAll('#map fieldset.stands input')].map((b) => [b.dataset.layer, b.checked])")
        self.assertEqual(boxes(), [["Ground", False], ["Props", False], ["Crowns", False]])
        self.assertNotIn("forest_standing.png", opened(self.page.summary_download("forest.zip"), self))
        for layer in ("Props", "Crowns"):
            self.driver.execute_script(
                f"document.querySelector('#map fieldset.stands input[data-layer={layer}]').click()")
            self.page.wait(lambda d: self.page.finished())
        self.assertEqual(boxes(), [["Ground", False], ["Props", True], ["Crowns", True]])
        self.assertSameFiles(opened(self.page.summary_download("forest.zip"), self), written)


class MapsWithoutHelpersTest(WithoutHelpers, MapsTest):
    """The same, the worker converting the maps alone."""


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PageTestCase.SITE, TOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
