"""The page's whole kit in headless Chromium, against the native
tessaro-floors: a tileset's zip holds exactly the files the tool writes for
the same files and options (texts byte for byte, pictures pixel for pixel),
tiles.zip holds exactly the tool's per-file outputs, blocks, walls and a
sheet's cells are the tool's, and options the tool refuses are refused in its
words. Every zip opens with Python's zipfile and with unzip.

Usage: test_kit.py SITE_FOLDER TESSARO_FLOORS [unittest options]
"""

import io
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

from PIL import Image

import fixtures
from page_driver import PageTestCase, WithoutHelpers

TOOL = None


def pixels(png_bytes):
    with Image.open(io.BytesIO(png_bytes)) as picture:
        return picture.size, picture.convert("RGBA").tobytes()


def texture(width, height, seed):
    """An opaque RGB PNG of its own colours."""
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(((x * 37 + seed * 71) % 256, (y * 59 + seed * 13) % 256, (x * y + seed * 101) % 256))
    return fixtures.png.encode(width, height, 8, 2, False, rows)


TEXTURES = {
    "grass.png": texture(16, 16, 1),
    "sand.png": texture(24, 24, 2),
    "stone.png": texture(20, 20, 3),
    "stone_side.png": texture(8, 8, 4),
}
SHEET = {"sheet.png": texture(34, 16, 5)}  # two 16x16 cells, 2 apart


def run_tool(arguments, inputs, folder):
    os.makedirs(folder, exist_ok=True)
    completed = subprocess.run([TOOL, "-q", "-o", folder, *arguments, "--", *inputs], capture_output=True, text=True)
    if completed.returncode != 0:
        raise AssertionError(f"tessaro-floors {' '.join(arguments)}: {completed.stderr}")
    written = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as file:
            written[name] = file.read()
    return written


def opened(zip_bytes, test):
    """The zip's members by name, once Python's zipfile and unzip both found
    it sound."""
    with tempfile.NamedTemporaryFile(suffix=".zip") as file:
        file.write(zip_bytes)
        file.flush()
        checked = subprocess.run(["unzip", "-t", file.name], capture_output=True, text=True)
        test.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
    with zipfile.ZipFile(io.BytesIO(zip_bytes)) as archive:
        test.assertIsNone(archive.testzip())
        return {name: archive.read(name) for name in archive.namelist()}


class SameFiles:
    """Files offered by the page compared with those the tool wrote."""

    def assertSameFiles(self, offered, written):
        """Every file the tool wrote and no other, each the same."""
        self.assertEqual(sorted(offered), sorted(written))
        for name, expected in written.items():
            if name.endswith(".png"):
                self.assertEqual(pixels(offered[name]), pixels(expected), name)
            else:
                self.assertEqual(offered[name], expected, name)


class KitTest(SameFiles, PageTestCase):
    scratch_prefix = "tessaro-kit-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.textures = fixtures.write_all(os.path.join(cls.folder, "textures"), TEXTURES)
        cls.sheets = fixtures.write_all(os.path.join(cls.folder, "sheets"), SHEET)

    def tool(self, name, arguments, inputs):
        return run_tool(arguments, inputs, os.path.join(self.folder, "tool", name))

    def test_a_tilesets_zip_holds_what_the_tool_writes(self):
        # (row, the page's kit, ground, the tool's options, inputs)
        table = [
            ("blocks with XML, a side texture", dict(blocks=True, shade=(70, 45), tileset="walls"), "transparent",
             ["--blocks", "--shade", "70,45", "--tileset", "walls", "--ground", "transparent"], self.textures),
            ("terrains with JSON", dict(tileset="land", tiled_format="json", terrains=True), "transparent",
             ["--terrains", "--tileset", "land", "--tiled-format", "json", "--ground", "transparent"],
             self.textures[:3]),
            ("a sheet's cells in a tileset", dict(slice="16x16+2", tileset="cells"), "white",
             ["--slice", "16x16+2", "--tileset", "cells", "--ground", "white"], self.sheets + self.textures[:1]),
        ]
        for name, kit, ground, arguments, inputs in table:
            with self.subTest(name):
                written = self.tool(name, ["--size", "16", *arguments], inputs)
                self.page.open()
                self.page.set_options(16, ground)
                self.page.set_kit(**kit)
                self.page.choose(inputs)
                self.page.wait(lambda d: self.page.finished())
                members = opened(self.page.summary_download(f"{kit['tileset']}.zip"), self)
                self.assertSameFiles(members, written)
                # The preview shown is the tileset's own picture.
                shown = self.driver.execute_script(
                    "const c = document.querySelector('#tileset canvas'); return [c.width, c.height]")
                self.assertEqual(tuple(shown), pixels(written[f"{kit['tileset']}_preview.png"])[0])

    def test_all_files_zip_and_links_are_the_tools_per_file_outputs(self):
        # (row, kit, ground, the tool's runs, inputs)
        table = [
            ("blocks and walls, a side texture", dict(blocks=True), "transparent",
             [["--blocks", "--ground", "transparent", "--format", "png"]], self.textures),
            ("a sheet's cells, BMP and PNG", dict(slice="16x16+2"), "white",
             [["--slice", "16x16+2", "--format", "bmp"], ["--slice", "16x16+2", "--format", "png"]], self.sheets),
        ]
        for name, kit, ground, runs, inputs in table:
            with self.subTest(name):
                written = {}
                for number, run in enumerate(runs):
                    written.update(self.tool(f"{name} {number}", ["--size", "16", *run], inputs))
                self.page.open()
                self.page.set_options(16, ground)
                self.page.set_kit(**kit)
                results = self.page.choose(inputs)
                self.page.wait(lambda d: self.page.finished())
                self.assertSameFiles(opened(self.page.summary_download("tiles.zip"), self), written)
                linked = {}
                for index, result in enumerate(results):
                    self.assertEqual(result["state"], "done", result["text"])
                    for download in result["downloads"]:
                        linked[download] = self.page.download(index, download)
                self.assertSameFiles(linked, written)

    def test_a_large_tileset_is_the_tools_byte_for_byte(self):
        # Pictures of many bands, which the page's helpers compress apart.
        many = fixtures.write_all(os.path.join(self.folder, "large"),
                                  {f"t{number:02}.png": texture(32, 32, number) for number in range(40)})
        written = self.tool("large", ["--blocks", "--tileset", "large"], many)
        self.page.open()
        self.page.set_kit(blocks=True, tileset="large")
        self.page.choose(many)
        self.page.wait(lambda d: self.page.finished(), timeout=120)
        members = opened(self.page.summary_download("large.zip"), self)
        self.assertEqual(sorted(members), sorted(written))
        for name, expected in written.items():
            self.assertEqual(members[name], expected, name)
        (width, height), _ = pixels(written["large_preview.png"])
        self.assertGreater(width * height * 4, 4 * 2 ** 20)

    def test_an_option_changed_while_a_batch_converts_gives_the_new_options_files(self):
        many = fixtures.write_all(os.path.join(self.folder, "changed"),
                                  {f"c{number:02}.png": texture(32, 32, 50 + number) for number in range(40)})
        written = self.tool("changed", ["--blocks", "--size", "16", "--tileset", "changed"], many)
        self.page.open()
        self.page.set_kit(blocks=True, tileset="changed")
        self.driver.find_element("id", "files").send_keys("\n".join(many))
        # The size changes once the first batch has shown a file, most likely
        # while it is still converting the others.
        self.page.wait(lambda d: d.execute_script(
            "return document.querySelector('#results .result[data-state=done]') !== null"))
        self.page.change("size", "16")
        self.page.wait(lambda d: self.page.finished(), timeout=120)
        members = opened(self.page.summary_download("changed.zip"), self)
        self.assertEqual(sorted(members), sorted(written))
        for name, expected in written.items():
            self.assertEqual(members[name], expected, name)
        tiles = opened(self.page.summary_download("tiles.zip"), self)
        self.assertIn("c00_block_lf.png", tiles)
        self.assertEqual(pixels(tiles["c00_rf.png"])[0], (30, 16))

    def test_a_tileset_with_only_its_name_typed_is_the_tools_default_run(self):
        # (row, what else the person set, the tool's options beside --tileset
        # kit, the files: a side file chosen with its texture, as the page
        # sees only the files chosen)
        table = [
            ("floors", dict(), [], self.textures),
            ("blocks", dict(blocks=True), ["--blocks"], self.textures),
            ("terrains", dict(terrains=True), ["--terrains"], self.textures[:3]),
        ]
        for name, kit, arguments, inputs in table:
            with self.subTest(name):
                written = self.tool(f"default {name}", ["--tileset", "kit", *arguments], inputs)
                self.page.open()
                self.page.set_kit(tileset="kit", **kit)
                self.page.choose(inputs)
                self.page.wait(lambda d: self.page.finished())
                self.assertSameFiles(opened(self.page.summary_download("kit.zip"), self), written)
                # Shown as the ground the tiles were laid on, and nothing said
                # of overlapping neighbours.
                ground, overlap = self.driver.execute_script(
                    "return [document.querySelector('input[name=ground]:checked').value,"
                    " document.getElementById('ground-overlap').hidden]")
                self.assertEqual((ground, overlap), ("transparent", True))
                # The preview opens within the width of its box, at a whole
                # zoom factor (n or 1/n), and the slider zooms it from there.
                width, room, drawn = self.driver.execute_script(
                    "const c = document.querySelector('#tileset canvas');"
                    " return [parseFloat(c.style.width), c.parentElement.parentElement.clientWidth, c.width]")
                self.assertLessEqual(width, room)
                factor = width / drawn
                if factor >= 1:
                    self.assertEqual(factor, int(factor))
                    self.assertGreater(drawn * (factor + 1), room)  # the largest that fits
                else:
                    parts = round(1 / factor)
                    self.assertAlmostEqual(factor * parts, 1)
                    self.assertGreater(drawn / (parts - 1), room)
                self.page.set_zoom(8)  # twice the slider's first place
                zoomed = self.driver.execute_script(
                    "return parseFloat(document.querySelector('#tileset canvas').style.width)")
                self.assertAlmostEqual(zoomed, width * 2)

    def test_a_chosen_white_ground_under_a_tileset_is_said_to_overlap(self):
        self.page.open()
        self.page.set_options(16, "white")
        self.page.set_kit(tileset="kit")
        self.page.choose(self.textures[:1])
        self.page.wait(lambda d: self.page.finished())
        self.assertFalse(self.driver.execute_script("return document.getElementById('ground-overlap').hidden"))
        self.page.change("tileset-name", "")
        self.page.wait(lambda d: self.page.finished())
        self.assertTrue(self.driver.execute_script("return document.getElementById('ground-overlap').hidden"))

    def test_options_the_tool_refuses_are_refused_in_the_pages_words(self):
        table = [
            ("a slice of no width", dict(slice="0x7"),
             "Cut sheets into cells must be WxH, WxH+SPACING or WxH+SPACING+MARGIN in pixels, not '0x7'"),
            ("terrains without a tileset name", dict(terrains=True),
             "Terrains are made in a tileset: type the tileset's name under Tileset name."),
            ("a tileset name with a folder", dict(tileset="maps/walls"),
             "Tileset name must be a name without a folder, not 'maps/walls'"),
            ("a shade past 100", dict(blocks=True, shade=(80, 150)),
             "Shade must be two percentages from 0 to 100, LEFT,RIGHT, not '80,150'"),
        ]
        for name, kit, message in table:
            with self.subTest(name):
                self.page.open()
                self.page.set_kit(**kit)
                self.page.driver.find_element("id", "files").send_keys("\n".join(self.textures[:2]))
                self.page.wait(lambda d: self.page.option_error() != "")
                self.assertEqual(self.page.option_error(), message)
                self.assertNotIn("--", self.page.option_error())
                self.assertEqual([r["downloads"] for r in self.page.results()], [[], []])

    def test_mending_an_option_converts_the_files(self):
        self.page.open()
        self.page.set_kit(slice="0x7")
        self.page.driver.find_element("id", "files").send_keys(self.sheets[0])
        self.page.wait(lambda d: self.page.option_error() != "")
        self.page.change("slice", "16x16+2")
        self.page.wait(lambda d: self.page.finished())
        self.assertEqual(self.page.option_error(), "")
        [result] = self.page.results()
        self.assertIn("sheet_r0_c1_lf.png", result["downloads"])

    def test_many_files_are_shown_a_row_each(self):
        many = fixtures.write_all(os.path.join(self.folder, "many"),
                                  {f"t{number:02}.png": texture(8, 8, number) for number in range(12)})
        self.page.open()
        results = self.page.choose(many)
        self.page.wait(lambda d: self.page.finished())
        self.assertEqual([r["state"] for r in results], ["done"] * 12)
        shown = self.driver.execute_script(
            """const rows = [...document.querySelectorAll('#results .result')];
               return { compact: rows.filter((r) => r.classList.contains('compact')).length,
                        zoomed: document.querySelectorAll('#results .zoomed canvas').length,
                        actual: rows[0].querySelectorAll('.strip canvas').length };""")
        self.assertEqual(shown, {"compact": 12, "zoomed": 0, "actual": 2})
        # A file's zoomed pictures and floors are drawn when it is opened.
        self.driver.execute_script("document.querySelector('#results .result details.more summary').click()")
        self.page.wait(lambda d: d.execute_script(
            "return document.querySelectorAll('#results .result details.more .zoomed canvas').length") == 5)
        self.assertEqual(len(opened(self.page.summary_download("tiles.zip"), self)), 12 * 4)


class KitWithoutHelpersTest(WithoutHelpers, KitTest):
    """The same, the worker making everything alone."""


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PageTestCase.SITE, TOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
