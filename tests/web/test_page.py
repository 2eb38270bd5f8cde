"""The web page in headless Chromium, against the native tessaro-floors:
the tiles it offers are the tool's (byte for byte as BMP, pixel for pixel as
PNG), a bad file shows the tool's message while the others convert, a huge
BMP is read only where it is sampled, the zoom shows every tile pixel as a
sharp square, and nothing is requested from another host.

Usage: test_page.py SITE_FOLDER TESSARO_FLOORS [unittest options]
"""

import base64
import io
import os
import subprocess
import sys
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import fixtures
from page_driver import PageTestCase

TOOL = None

OUTPUTS = ["rf.bmp", "lf.bmp", "rf.png", "lf.png"]


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def pixels(png_bytes):
    with Image.open(io.BytesIO(png_bytes)) as picture:
        return picture.size, picture.convert("RGBA").tobytes()


def run_tool(inputs, folder, side, ground, format):
    """Runs the native tool; its messages by input name."""
    os.makedirs(folder, exist_ok=True)
    completed = subprocess.run([TOOL, "-q", "-o", folder, "--size", str(side), "--ground", ground,
                                "--format", format, "--", *inputs], capture_output=True, text=True)
    messages = {}
    for line in completed.stderr.splitlines():
        _, path, message = line.split(": ", 2)
        messages[os.path.basename(path)] = message
    return messages


class PageTest(PageTestCase):
    scratch_prefix = "tessaro-web-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.good = fixtures.write_all(os.path.join(cls.folder, "good"), {**fixtures.GOOD_BMP, **fixtures.GOOD_PNG})
        cls.bad = fixtures.write_all(os.path.join(cls.folder, "bad"), fixtures.BAD)

    def native_outputs(self, inputs, name, side, ground):
        folder = os.path.join(self.folder, "native", name)
        formats = ["png"] if ground == "transparent" else ["bmp", "png"]
        messages = {}
        for format in formats:
            messages = run_tool(inputs, folder, side, ground, format)
        return folder, messages

    def test_tiles_equal_the_native_tools(self):
        # (row name, size, the tool's --ground, the page's ground choice, colour)
        table = [
            ("default", 32, "white", "white", None),
            ("colour ground, size 64", 64, "3A5F0B", "colour", "#3a5f0b"),
            ("transparent ground, size 4", 4, "transparent", "transparent", None),
            ("colour ground, size 10", 10, "C81E64", "colour", "#c81e64"),
        ]
        for name, side, tool_ground, page_ground, colour in table:
            with self.subTest(name):
                native, messages = self.native_outputs(self.good, name, side, tool_ground)
                self.assertEqual(messages, {}, "every fixture converts natively")
                self.page.open()
                self.page.set_options(side, page_ground, colour)
                results = self.page.choose(self.good)
                for index, (path, result) in enumerate(zip(self.good, results)):
                    expected_names = [f"{stem(path)}_{output}" for output in OUTPUTS
                                      if tool_ground != "transparent" or output.endswith(".png")]
                    with self.subTest(name, file=os.path.basename(path)):
                        self.assertEqual(result["state"], "done", result["text"])
                        self.assertEqual(result["downloads"], expected_names)
                        for download in expected_names:
                            offered = self.page.download(index, download)
                            with open(os.path.join(native, download), "rb") as written:
                                expected = written.read()
                            if download.endswith(".bmp"):
                                self.assertEqual(offered, expected, download)
                            else:
                                self.assertEqual(pixels(offered), pixels(expected), download)

    def test_bad_files_show_the_tools_message_and_the_others_convert(self):
        mixed = [self.good[0], *self.bad, self.good[-1]]
        _, messages = self.native_outputs(mixed, "mixed", 32, "white")
        self.assertEqual(set(messages), {os.path.basename(path) for path in self.bad})
        self.page.open()
        results = self.page.choose(mixed)
        for path, result in zip(mixed, results):
            name = os.path.basename(path)
            with self.subTest(name):
                if name in messages:
                    self.assertEqual(result["state"], "failed")
                    # The window's full stop after the tool's message.
                    self.assertEqual(result["error"], f"{name}: {messages[name]}.")
                    self.assertEqual(result["downloads"], [])
                else:
                    self.assertEqual(result["state"], "done")
                    self.assertEqual(len(result["downloads"]), 4)
        self.assertEqual(results[1]["error"], "notes.txt: Bitmap image is not valid.")

    def test_large_bmps_convert_as_the_tool_converts_them(self):
        # (side, the most bytes the worker may read): a picture the page reads
        # whole (1 MB), one just past what it reads whole (4.2 MB), read in
        # slices, and a huge one read only where it is sampled: 32 rows of
        # 48 KiB each, read in 64 KiB slices, a few MB of a 768 MB file.
        table = [(590, None), (1183, None), (16384, 8 << 20)]
        for side, most in table:
            with self.subTest(side=side):
                path = os.path.join(self.folder, "large", f"stone-{side}.bmp")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                fixtures.write_big_bmp(path, side)
                size = os.path.getsize(path)
                native, messages = self.native_outputs([path], f"large-{side}", 32, "white")
                self.assertEqual(messages, {})
                self.page.open()
                [result] = self.page.choose([path])
                self.assertEqual(result["state"], "done", result["text"])
                self.assertGreater(result["bytesRead"], 0)
                if most:
                    self.assertLess(result["bytesRead"], most, f"read {result['bytesRead']} of {size} bytes")
                for download in [f"stone-{side}_rf.bmp", f"stone-{side}_lf.bmp"]:
                    with open(os.path.join(native, download), "rb") as written:
                        self.assertEqual(self.page.download(0, download), written.read(), download)

    def test_floor_preview_lays_the_tiles_without_gaps(self):
        side = 8
        self.page.open()
        self.page.set_options(side, "transparent")
        [result] = self.page.choose([self.good[-1]])
        self.assertEqual(result["state"], "done", result["text"])
        # The transparent PNG is the tile with everything outside its
        # diamond clear: exactly what the floor is laid from.
        tile = Image.open(io.BytesIO(self.page.download(0, f"{stem(self.good[-1])}_rf.png"))).convert("RGBA")
        count = 4
        expected = Image.new("RGBA", (2 * side * (count - 1) + tile.width, side * count), (0, 0, 0, 0))
        for row in range(count):
            for column in range(count):
                expected.alpha_composite(tile, ((column - row + count - 1) * side, (column + row) * side // 2))
        width, height, floor = self.driver.execute_script(
            """const canvas = document.querySelector('#results .result .floors canvas');
               const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
               return [canvas.width, canvas.height, Array.from(data)];""")
        self.assertEqual((width, height), expected.size)
        self.assertEqual(bytes(floor), expected.tobytes())
        # Across the middle row of the floor every pixel from the first drawn
        # to the last is drawn: the diamonds meet without gaps.
        middle = [floor[(height // 2 * width + x) * 4 + 3] for x in range(width)]
        drawn = [x for x, alpha in enumerate(middle) if alpha]
        self.assertEqual(middle[drawn[0]:drawn[-1] + 1], [255] * (drawn[-1] - drawn[0] + 1))

    def test_zoom_shows_every_tile_pixel_as_a_sharp_square(self):
        path = next(p for p in self.good if p.endswith("info-24bpp-100x70.bmp"))
        self.page.open()
        # The first zoom applies to the pictures made after it, the others
        # to the pictures already shown.
        self.page.set_zoom(3)
        [result] = self.page.choose([path])
        self.assertEqual(result["state"], "done", result["text"])
        tile_size = Image.open(io.BytesIO(self.page.download(0, f"{stem(path)}_rf.png"))).size
        for scale in [3, 1, 8, 5]:
            with self.subTest(zoom=scale):
                self.page.set_zoom(scale)
                shown = self.driver.execute_script(
                    """const section = document.querySelector('#results .result');
                       const sizes = (selector) => [...section.querySelectorAll(selector)].map((c) => {
                         const box = c.getBoundingClientRect();
                         return [c.width, c.height, box.width, box.height];
                       });
                       const tile = section.querySelector('.pictures.zoomed canvas');
                       tile.scrollIntoView({ block: 'start', inline: 'start' });
                       const box = tile.getBoundingClientRect();
                       const data = tile.getContext('2d').getImageData(0, 0, tile.width, tile.height).data;
                       return { ratio: window.devicePixelRatio, actual: sizes('.actual canvas'),
                                zoomed: sizes('.zoomed canvas'), left: box.left, top: box.top,
                                tile: [tile.width, tile.height, Array.from(data)],
                                label: document.getElementById('zoom-value').value };""")
                self.assertEqual(shown["ratio"], 1, "screen pixels are CSS pixels in this window")
                self.assertEqual(shown["label"], f"{scale}×")
                for width, height, shown_width, shown_height in shown["actual"]:
                    self.assertEqual((shown_width, shown_height), (width, height))
                self.assertEqual(len(shown["zoomed"]), 5)  # RF, imported, LF, and the two floors
                for width, height, shown_width, shown_height in shown["zoomed"]:
                    self.assertEqual((shown_width, shown_height), (width * scale, height * scale))
                width, height, tile = shown["tile"]
                self.assertEqual((width, height), tile_size)
                # On screen each tile pixel is a scale x scale block of its
                # own colour alone: no smoothing blends it with a neighbour.
                screen = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
                left, top = round(shown["left"]), round(shown["top"])
                self.assertLessEqual(left + width * scale, screen.width)
                self.assertLessEqual(top + height * scale, screen.height)
                for y in range(height):
                    for x in range(width):
                        block = screen.crop((left + x * scale, top + y * scale,
                                             left + (x + 1) * scale, top + (y + 1) * scale))
                        offset = (y * width + x) * 4
                        colour = tuple(tile[offset:offset + 3])
                        self.assertEqual(block.getcolors(scale * scale), [(scale * scale, colour)], (x, y))

    def test_dropped_files_convert_like_chosen_ones(self):
        path = self.good[-1]
        with open(path, "rb") as picture:
            content = picture.read()
        self.page.open()
        self.driver.execute_script(
            """const [name, encoded] = arguments;
               const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
               const transfer = new DataTransfer();
               transfer.items.add(new File([bytes], name));
               document.getElementById('empty').dispatchEvent(
                 new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));""",
            os.path.basename(path), base64.b64encode(content).decode())
        self.page.wait(lambda d: self.page.result_count() == 1 and self.page.idle())
        native, _ = self.native_outputs([path], "dropped", 32, "white")
        with open(os.path.join(native, f"{stem(path)}_rf.bmp"), "rb") as written:
            self.assertEqual(self.page.download(0, f"{stem(path)}_rf.bmp"), written.read())

    def test_changing_an_option_converts_the_shown_files_again(self):
        path = next(p for p in self.good if p.endswith("info-24bpp-100x70.bmp"))
        self.page.open()
        self.page.choose([path])
        native, _ = self.native_outputs([path], "size 20", 20, "white")
        self.driver.execute_script(
            """const size = document.getElementById('size');
               size.value = 20;
               size.dispatchEvent(new Event('change'));""")
        self.page.wait(lambda d: self.page.idle())
        self.assertEqual(self.page.result_count(), 1)
        with open(os.path.join(native, f"{stem(path)}_lf.bmp"), "rb") as written:
            self.assertEqual(self.page.download(0, f"{stem(path)}_lf.bmp"), written.read())

    def test_keyboard_reaches_every_control_and_download(self):
        self.page.open()
        self.page.choose([self.good[0]])
        self.driver.find_element("tag name", "body").click()
        reached = []
        for _ in range(26):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            active = self.driver.switch_to.active_element
            reached.append(active.get_attribute("id") or active.get_attribute("download") or active.get_attribute("value"))
        for control in ["files", "size", "white", "blocks", "shade-left", "shade-right", "slice", "tileset-name",
                        "tiled-format", "terrains", "zoom", "tiles.zip", f"{stem(self.good[0])}_rf.bmp",
                        f"{stem(self.good[0])}_lf.png"]:
            self.assertIn(control, reached)

    def test_the_worker_starts_a_helper_for_each_core_to_spare(self):
        # Up to six, the page's thread and the worker's own left out; the one
        # that warms the modules up closes once it has.
        self.page.open()
        cores = self.driver.execute_script("return navigator.hardwareConcurrency")
        helpers = min(6, max(0, cores - 2))
        self.page.wait(lambda d: self.page.workers() == 1 + helpers, timeout=30)

    def test_no_request_goes_to_another_host(self):
        self.page.open()
        self.page.choose([self.good[0], self.bad[0]])
        self.page.download(0, f"{stem(self.good[0])}_rf.png")
        # The page's requests from the browser's log (the browser's own
        # services have no part in it); the worker's, which that log does not
        # show, from the worker's own resource timings.
        page_urls = [url for url in self.page.requested_urls() if url.startswith(("http:", "https:", "ws:", "wss:"))]
        worker_urls = self.page.worker_resources()
        self.assertIn(f"{self.server.origin}/index.html", page_urls)
        self.assertIn(f"{self.server.origin}/tessaro.wasm", worker_urls)
        origin = self.server.origin + "/"
        self.assertEqual([url for url in page_urls + worker_urls if not url.startswith(origin)], [])


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PageTestCase.SITE, TOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
