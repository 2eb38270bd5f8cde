"""Drives the built web page in headless Chromium: serves the site folder on
127.0.0.1, chooses files through the page's file input, waits for the
results and reads back what the page shows and offers for download."""

import base64
import functools
import http.server
import json
import os
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class SiteServer:
    """The site folder over HTTP on 127.0.0.1 and a free port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}"

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()


def start_chromium(width=1280, height=900):
    """Headless Chromium with a fresh profile, which its quit() removes."""
    profile = tempfile.TemporaryDirectory(prefix="tessaro-chromium-", ignore_cleanup_errors=True)
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    flags = CHROMIUM_FLAGS + [f"--user-data-dir={profile.name}", f"--window-size={width},{height}"]
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    try:
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    except BaseException:
        profile.cleanup()
        raise
    quit_browser = driver.quit

    def quit_and_remove_profile():
        try:
            quit_browser()
        finally:
            profile.cleanup()

    driver.quit = quit_and_remove_profile
    driver.set_script_timeout(60)
    return driver


class PageTestCase(unittest.TestCase):
    """Tests of the page: the site folder SITE served on 127.0.0.1, one
    Chromium for the class and a scratch folder, each removed when the class
    is done, even after a failed set-up. Set SITE before the tests run."""

    SITE = None
    scratch_prefix = "tessaro-web-"

    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory(prefix=cls.scratch_prefix)
        cls.addClassCleanup(scratch.cleanup)
        cls.folder = scratch.name
        cls.server = SiteServer(PageTestCase.SITE).__enter__()
        cls.addClassCleanup(cls.server.__exit__)
        cls.driver = start_chromium()
        cls.addClassCleanup(cls.driver.quit)
        cls.page = Page(cls.driver, cls.server.origin)


class WithoutHelpers:
    """A test class's tests again on a page told to start no helpers, as on
    a machine with no core to spare: its worker makes everything alone."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.page.query = "?helpers=0"

    def test_the_page_runs_no_worker_but_its_own(self):
        # As the browser counts them: no helper, and no warm-up either.
        self.page.open()
        self.page.wait(lambda d: self.page.workers() > 0)
        self.assertEqual(self.page.workers(), 1)


class Page:
    """The page loaded in a browser, with the operations a user performs."""

    def __init__(self, driver, origin, query=""):
        self.driver = driver
        self.origin = origin
        self.query = query  # the page's address after its name: "?helpers=0"

    def open(self, timeout=30):
        self.driver.get(self.origin + "/index.html" + self.query)
        self.wait(lambda d: d.execute_script("return document.documentElement.dataset.state") == "ready", timeout)

    def wait(self, condition, timeout=60):
        WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(condition)

    def set_options(self, side=32, ground=None, colour=None):
        """Sets the options without converting anything already shown; a
        ground given is chosen as a person chooses it, none leaves the
        page's own."""
        self.driver.execute_script(
            """const [side, ground, colour] = arguments;
               document.getElementById('size').value = side;
               if (ground) {
                 document.querySelector(`input[name=ground][value=${ground}]`).checked = true;
                 document.getElementById('ground').dataset.chosen = 'true';
               }
               if (colour) document.getElementById('colour').value = colour;""",
            side, ground, colour)

    def set_kit(self, blocks=False, shade=(80, 60), slice="", tileset="", tiled_format="xml", terrains=False):
        """Sets the kit's controls without converting anything already shown."""
        self.driver.execute_script(
            """const [blocks, shade, slice, tileset, format, terrains] = arguments;
               const $ = (id) => document.getElementById(id);
               $('blocks').checked = blocks;
               [$('shade-left').value, $('shade-right').value] = shade;
               $('slice').value = slice;
               $('tileset-name').value = tileset;
               $('tiled-format').value = format;
               $('terrains').checked = terrains;""",
            blocks, list(shade), slice, tileset, tiled_format, terrains)

    def change(self, control_id, value):
        """Sets one control as a user does, which converts the files again."""
        self.driver.execute_script(
            """const control = document.getElementById(arguments[0]);
               if (control.type === 'checkbox') control.checked = arguments[1]; else control.value = arguments[1];
               control.dispatchEvent(new Event('change'));""",
            control_id, value)

    def option_error(self):
        return self.driver.execute_script(
            "const e = document.getElementById('option-error'); return e.hidden ? '' : e.textContent")

    def finished(self):
        """True once the whole batch is done: its zips offered or its
        tileset's failure shown."""
        return self.driver.execute_script(
            "return document.documentElement.dataset.busy === 'false' &&"
            " !document.getElementById('summary').hidden")

    def summary_download(self, name):
        """The bytes behind the download link named `name` above the files."""
        return self._fetch_link("#summary", name)

    def set_zoom(self, scale):
        """Moves the zoom slider to `scale`, as dragging it does."""
        self.driver.execute_script(
            """const zoom = document.getElementById('zoom');
               zoom.value = arguments[0];
               zoom.dispatchEvent(new Event('input'));""",
            scale)

    def choose(self, paths, timeout=60):
        """Chooses files through the file input and waits until every one of
        them has converted or failed; returns the results in order."""
        before = self.result_count()
        self.driver.find_element(By.ID, "files").send_keys("\n".join(os.path.abspath(p) for p in paths))
        self.wait(lambda d: self.result_count() == before + len(paths) and self.idle(), timeout)
        return self.results()[before:]

    def result_count(self):
        return self.driver.execute_script("return document.querySelectorAll('#results .result').length")

    def idle(self):
        return self.driver.execute_script(
            "return document.documentElement.dataset.busy === 'false' &&"
            " [...document.querySelectorAll('#results .result')].every("
            "   (s) => s.dataset.state === 'done' || s.dataset.state === 'failed')")

    def open_file_lists(self):
        """Opens each row's folded list of files, as a user does to reach its
        downloads, and waits until they are linked."""
        self.driver.execute_script(
            "for (const d of document.querySelectorAll('#results details.files')) d.open = true")
        self.wait(lambda d: d.execute_script(
            "return [...document.querySelectorAll('#results details.files')].every((d) =>"
            " d.querySelectorAll('a.download').length === Number.parseInt(d.querySelector('summary').textContent))"))

    def results(self):
        self.open_file_lists()
        return self.driver.execute_script(
            """return [...document.querySelectorAll('#results .result')].map((s) => ({
                 state: s.dataset.state,
                 text: s.innerText,
                 error: (s.querySelector('.error') || {}).textContent || null,
                 bytesRead: Number(s.dataset.bytesRead || 0),
                 milliseconds: Number(s.dataset.milliseconds || 0),
                 downloads: [...s.querySelectorAll('a.download')].map((a) => a.download),
               }))""")

    def download(self, result_index, name):
        """The bytes behind the result's download link named `name`."""
        return self._fetch_link(f"#results .result:nth-of-type({result_index + 1})", name)

    def _fetch_link(self, selector, name):
        encoded = self.driver.execute_async_script(
            """const [selector, name, done] = arguments;
               const section = document.querySelector(selector);
               const link = section && [...section.querySelectorAll('a.download')].find((a) => a.download === name);
               if (!link) { done(null); return; }
               fetch(link.href).then((r) => r.arrayBuffer()).then((buffer) => {
                 let text = '';
                 for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
                 done(btoa(text));
               });""",
            selector, name)
        return None if encoded is None else base64.b64decode(encoded)

    def workers(self):
        """How many Web Workers the page now runs (its worker, the worker's
        helpers), as the browser's own list of targets has them."""
        targets = self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
        ours = {t["targetId"] for t in targets if t["type"] == "page" and t["url"] == self.driver.current_url}
        workers = [t for t in targets if t["type"] == "worker"]
        # A helper's parent is the worker that started it.
        while True:
            more = {t["targetId"] for t in workers if t.get("parentId") in ours} - ours
            if not more:
                return len(ours) - 1
            ours |= more

    def worker_resources(self):
        """The URLs the page's worker fetched, from its resource timings."""
        return self.driver.execute_async_script(
            """const done = arguments[0];
               tessaroWorker.addEventListener('message', (event) => {
                 if (event.data.type === 'resources') done(event.data.urls);
               });
               tessaroWorker.postMessage({ type: 'resources' });""")

    def requested_urls(self):
        """Every URL the browser requested since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls
