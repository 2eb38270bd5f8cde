#!/usr/bin/env python3
"""Times the web page in headless Chromium: page load to ready (the
WebAssembly module started in its worker), choosing a file to its tiles
drawn for 24-bit BMPs of 32x32, 4096x4096 and 16384x16384, a tileset of 256
textures with blocks from choosing them to its zip offered, and a square map
of 256 x 256 cells from choosing it (with its tileset and picture) to its
zip offered, each next to tessaro-floors making the same, and the site's
size gzipped. The large files are made sparse, so they cost no disk.

Usage: bench/web-page.py [SITE_FOLDER [TESSARO_FLOORS]]
       (default build/web/site and build/release/cli/tessaro-floors)
Run with Debian's /usr/bin/python3 (Selenium and Chromium from Debian).
"""

import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))

import fixtures  # noqa: E402
from page_driver import Page, SiteServer, start_chromium  # noqa: E402

ROUNDS = 5
KIT_TEXTURES = 256
MAP_SIDE = 256


def site_size(folder):
    raw = packed = 0
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def time_ready(driver, page):
    """From navigation start to the module ready in its worker, in ms."""
    page.open()
    return float(driver.execute_script("return document.documentElement.dataset.readyAfter"))


def time_file(page, path):
    """From the file chosen to its pictures painted, in ms, as the page
    measures it; the worker's conversion time; the bytes it read."""
    page.open()
    [result] = page.choose([path], timeout=120)
    if result["state"] != "done":
        raise SystemExit(f"{path}: {result['text']}")
    shown = "return document.querySelector('#results .result').dataset.shownAfter"
    page.wait(lambda d: d.execute_script(shown) is not None)
    return float(page.driver.execute_script(shown)), result["milliseconds"], result["bytesRead"]


def write_textures(folder, count):
    """`count` distinct 32x32 24-bit BMPs."""
    os.makedirs(folder)
    paths = []
    for number in range(count):
        picture = fixtures.bmp.info_file(32, 32, 24)
        # Each its own colours, so no two tiles are alike.
        picture = picture[:-3] + bytes((number % 256, number // 256, 0x5A))
        paths.append(os.path.join(folder, f"t{number:03}.bmp"))
        with open(paths[-1], "wb") as out:
            out.write(picture)
    return paths


def time_kit_page(page, paths):
    """From the textures chosen to the tileset's zip offered, and to every
    file's downloads and tiles.zip offered after it, in ms, as the page
    measures them."""
    page.open()
    page.set_kit(blocks=True, tileset="kit")
    page.choose(paths, timeout=300)
    page.wait(lambda d: page.finished(), timeout=300)
    summary = "const s = document.getElementById('summary').dataset; return [s.tilesetAfter, s.finishedAfter]"
    return [float(ms) for ms in page.driver.execute_script(summary)]


def time_kit_tool(tool, paths, folder):
    """The same tileset made by tessaro-floors, whole process, in ms."""
    out = os.path.join(folder, "tool-kit")
    started = time.perf_counter()
    subprocess.run([tool, "-q", "--blocks", "--tileset", "kit", "-o", out, *paths], check=True)
    return (time.perf_counter() - started) * 1000


def write_map(folder):
    """The map benchmark's square map (bench/make-square-map.py): its TMX
    with base64 and zlib layers, its tileset and the tileset's picture."""
    subprocess.run([sys.executable, os.path.join(HERE, "make-square-map.py"), folder, str(MAP_SIDE)], check=True)
    return [os.path.join(folder, name) for name in ("zlib.tmx", "terrain.tsx", "terrain.bmp")]


def time_map_page(page, paths):
    """From the map chosen to its zip offered, in ms, as the page measures
    it: the maps' module fetched and started included."""
    page.open()
    page.choose(paths, timeout=300)
    page.wait(lambda d: page.finished(), timeout=300)
    return float(page.driver.execute_script("return document.getElementById('summary').dataset.mapAfter"))


def time_map_tool(tool, paths, folder):
    out = os.path.join(folder, "tool-map")
    started = time.perf_counter()
    subprocess.run([tool, "-q", "-o", out, paths[0]], check=True)
    return (time.perf_counter() - started) * 1000


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "web", "site"))
    tool = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                           os.path.join(HERE, "..", "build", "release", "cli", "tessaro-floors"))
    raw, packed = site_size(site)
    with tempfile.TemporaryDirectory(prefix="tessaro-bench-") as folder, SiteServer(site) as server:
        files = {}
        for side in (32, 4096, 16384):
            files[side] = os.path.join(folder, f"texture-{side}.bmp")
            fixtures.write_big_bmp(files[side], side)
        driver = start_chromium()
        try:
            page = Page(driver, server.origin)
            ready = [time_ready(driver, page) for _ in range(ROUNDS)]
            print(f"site: {raw / 1024:.0f} KB, {packed / 1024:.0f} KB gzipped")
            print(f"page load to ready: median {statistics.median(ready):.0f} ms (of {ROUNDS})")
            for side, path in files.items():
                rounds = [time_file(page, path) for _ in range(ROUNDS)]
                drawn = statistics.median(r[0] for r in rounds)
                converted = statistics.median(r[1] for r in rounds)
                size = os.path.getsize(path)
                print(f"{side}x{side} BMP ({size / 2**20:.1f} MB): file to tiles drawn median {drawn:.0f} ms"
                      f" (conversion in the worker {converted:.0f} ms, {rounds[0][2] / 1024:.0f} KB read)")
            textures = write_textures(os.path.join(folder, "kit"), KIT_TEXTURES)
            on_page = [time_kit_page(page, textures) for _ in range(ROUNDS)]
            to_zip = statistics.median(r[0] for r in on_page)
            to_all = statistics.median(r[1] for r in on_page)
            by_tool = statistics.median(time_kit_tool(tool, textures, folder) for _ in range(ROUNDS))
            print(f"tileset of {KIT_TEXTURES} textures with blocks: page {to_zip:.0f} ms to its zip"
                  f" ({to_all:.0f} ms to every file's downloads and tiles.zip), tessaro-floors {by_tool:.0f} ms;"
                  f" ratio {to_zip / by_tool:.1f}")
            square_map = write_map(os.path.join(folder, "map"))
            on_page = statistics.median(time_map_page(page, square_map) for _ in range(ROUNDS))
            by_tool = statistics.median(time_map_tool(tool, square_map, folder) for _ in range(ROUNDS))
            print(f"map of {MAP_SIDE} x {MAP_SIDE} cells, 3 layers: page {on_page:.0f} ms to its zip"
                  f" (the maps' module fetched and started included), tessaro-floors {by_tool:.0f} ms;"
                  f" ratio {on_page / by_tool:.1f}")
        finally:
            driver.quit()


if __name__ == "__main__":
    main()
