#!/usr/bin/python3
"""The browser edition offline and published, in headless Chromium: once loaded, the page plays
with the network gone and its server stopped, the solver's worker included; a rebuilt page replaces
the cached one whole once the old page is closed; and the folder the build installs for publishing
(what `scripts/web --dist` writes) holds the page's files and nothing else and plays from a
sub-folder of `python3 -m http.server`.

Usage: test_weboffline.py WEB_BUILD_DIR CMAKE
"""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.common.exceptions import JavascriptException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from browser import after_next_frame, errors_in_console, open_menu, serve, start_browser

WEB_BUILD, CMAKE = sys.argv[1], sys.argv[2]
PAGE_DIR = os.path.join(WEB_BUILD, "page")


def worker_source(folder):
    with open(os.path.join(folder, "serviceworker.js"), encoding="utf-8") as source:
        return source.read()


def version(folder):
    return re.search(r'const cacheName = cachePrefix \+ "([^"]+)";', worker_source(folder)).group(1)


def cache_name(folder, address):
    """The cache of the build in `folder`, served at `address`."""
    return f"cubeflip {address} {version(folder)}"


def cached_files(folder):
    return json.loads(re.search(r"const files = (\[[^\]]*\]);", worker_source(folder)).group(1))


class BrowserCase(unittest.TestCase):
    """A fresh browser profile for each test, so no test finds another's service worker."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.profile = tempfile.TemporaryDirectory()
        self.browser = start_browser(self.profile.name)

    def tearDown(self):
        try:
            self.assertEqual(errors_in_console(self.browser), [])
        finally:
            self.browser.quit()
            self.profile.cleanup()
            self.scratch.cleanup()

    def run_js(self, script, *arguments):
        """An asynchronous script's answer: its last argument is the callback."""
        return self.browser.execute_async_script(script, *arguments)

    def wait(self, what, seconds=30):
        """Waits until what() holds; a script cut short by the page loading again is retried."""
        WebDriverWait(self.browser, seconds, poll_frequency=0.1,
                      ignored_exceptions=(JavascriptException, WebDriverException)).until(
            lambda _: what())

    def cache_names(self):
        return self.run_js("caches.keys().then(arguments[0]);")

    def wait_for_control(self):
        self.wait(lambda: self.browser.execute_script(
            "return navigator.serviceWorker.controller !== null;"))

    def state(self):
        return json.loads(self.browser.execute_script("return Module.gameState();"))

    def start(self, button):
        """Presses New Game or Random Game on the 3 x 3 x 3 box; waits until the game shows."""
        self.browser.find_element(By.ID, button).click()
        self.wait(lambda: (self.state() or {}).get("playing"))

    def assert_box_is_drawn(self):
        """The next frame draws the box: over 2 % of the view is not the white background."""
        drawn = self.run_js(after_next_frame(
            "let drawn = 0;"
            "for (let at = 0; at < pixels.length; at += 4) {"
            "  drawn += pixels[at] + pixels[at + 1] + pixels[at + 2] < 3 * 255;"
            "}"
            "done(drawn / (canvas.width * canvas.height));"))
        self.assertGreater(drawn, 0.02)


class OfflineTest(BrowserCase):
    """The page served from a copy of the built folder, which a test may rebuild in place."""

    def setUp(self):
        super().setUp()
        self.site = os.path.join(self.scratch.name, "page")
        shutil.copytree(PAGE_DIR, self.site)
        self.server = serve(self.site)
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        super().tearDown()

    def test_page_plays_offline_once_loaded(self):
        open_menu(self.browser, self.address)
        self.wait_for_control()
        self.assertEqual(self.cache_names(), [cache_name(self.site, self.address)])
        self.browser.execute_cdp_cmd("Network.enable", {})
        self.browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.server.shutdown()
        self.server.server_close()
        open_menu(self.browser, self.address)
        self.start("new-game")
        self.assert_box_is_drawn()
        # A random board is dealt on the solver's worker, whose files come from the cache too.
        self.start("random-game")
        self.assertEqual(self.state()["size"], [3, 3, 3])

    # The rebuilt page differs in its page and so in its worker's version, as a real build's
    # would. A page of the old build keeps running on it, its game and a reload too, while the new
    # build's cache waits beside the old one; once the old page is closed, the next load is the
    # new build, whole, and only its cache is left.
    def test_rebuilt_page_replaces_the_cached_one_once_the_old_is_closed(self):
        open_menu(self.browser, self.address)
        self.wait_for_control()
        old_cache = cache_name(self.site, self.address)
        self.start("new-game")
        self.rebuild()
        new_cache = cache_name(self.site, self.address)
        self.run_js("navigator.serviceWorker.getRegistration()"
                    "    .then((registration) => registration.update()).then(arguments[0]);")
        self.wait(lambda: self.run_js("navigator.serviceWorker.getRegistration()"
                                      "    .then((r) => arguments[0](r.waiting !== null));"))
        self.assertEqual(sorted(self.cache_names()), sorted([old_cache, new_cache]))
        self.assertTrue(self.state()["playing"])
        open_menu(self.browser, self.address)
        self.assertFalse(self.rebuilt_page_shows())

        # The old worker hands over a moment after its last page is gone.
        def reopened_on_the_new_build():
            self.browser.get("about:blank")
            time.sleep(0.5)
            open_menu(self.browser, self.address)
            return self.rebuilt_page_shows()
        self.wait(reopened_on_the_new_build)
        self.wait(lambda: self.cache_names() == [new_cache])
        count = self.run_js("const [name, done] = arguments;"
                            "caches.open(name).then((cache) => cache.keys())"
                            "    .then((requests) => done(requests.length));", new_cache)
        self.assertEqual(count, len(cached_files(self.site)))

    def rebuild(self):
        index = os.path.join(self.site, "index.html")
        with open(index, encoding="utf-8") as page:
            text = page.read()
        with open(index, "w", encoding="utf-8") as page:
            page.write(text.replace("<title>", '<meta name="rebuilt" content="1"><title>', 1))
        text, old = worker_source(self.site), version(self.site)
        with open(os.path.join(self.site, "serviceworker.js"), "w", encoding="utf-8") as source:
            source.write(text.replace(old, old + "-rebuilt"))

    def rebuilt_page_shows(self):
        return self.browser.execute_script(
            "return document.querySelector('meta[name=rebuilt]') !== null;")


class DistTest(BrowserCase):
    def test_published_folder_holds_the_page_and_plays_from_a_sub_folder(self):
        site = os.path.join(self.scratch.name, "site", "cubeflip")
        subprocess.run([CMAKE, "--install", WEB_BUILD, "--prefix", site], check=True,
                       stdout=subprocess.DEVNULL)
        self.assertEqual(sorted(os.listdir(site)),
                         sorted(cached_files(PAGE_DIR) + ["serviceworker.js"]))
        port = free_port()
        server = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", str(port), "--bind", "127.0.0.1"],
            cwd=os.path.dirname(site), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for_port(port)
            address = f"http://127.0.0.1:{port}/cubeflip/"
            open_menu(self.browser, address)
            self.start("new-game")
            self.assert_box_is_drawn()
            # Its worker caches every file it names: none is missing from the folder.
            self.wait_for_control()
            self.assertEqual(self.cache_names(), [cache_name(site, address)])
        finally:
            server.terminate()
            server.wait()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_port(port, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return
        except OSError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


class ManifestTest(unittest.TestCase):
    """A phone's home screen takes icons of 192 and 512 pixels, one of them maskable: the manifest
    names them, and the service worker keeps every icon it names for offline play."""

    def test_manifest_names_phone_icons_that_the_cache_keeps(self):
        with open(os.path.join(PAGE_DIR, "manifest.webmanifest"), encoding="utf-8") as manifest:
            icons = json.load(manifest)["icons"]
        sizes = {icon["sizes"] for icon in icons}
        self.assertLessEqual({"192x192", "512x512"}, sizes)
        self.assertTrue(any("maskable" in icon.get("purpose", "").split() for icon in icons))
        for icon in icons:
            with self.subTest(icon=icon["src"]):
                with open(os.path.join(PAGE_DIR, icon["src"]), "rb") as picture:
                    head = picture.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
                self.assertEqual(icon["sizes"], f"{width}x{height}")
                self.assertIn(icon["src"], cached_files(PAGE_DIR))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
