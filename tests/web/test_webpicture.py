#!/usr/bin/python3
"""The browser's picture, on the picture page (web/picture.html) in headless Chromium: a new
3 x 3 x 3 game shows, at the pixels of tests/data/gamepicture.tsv, the colours the desktop's
picture test reads there (within 3 levels), on a plain and on a doubled screen; picking finds the cube under a point; the page's
console shows no error.

Usage: test_webpicture.py PICTURE_DIR PICTURE_TABLE
"""

import functools
import http.server
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

PICTURE_DIR, TABLE = sys.argv[1], sys.argv[2]
LEVELS = 3  # how far a channel may be from the table's, as in the desktop's test


def picture_rows():
    """The rows of the table: name, (x, y), (red, green, blue)."""
    rows = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table.read().split("\n"):
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 6:
                raise RuntimeError(f"malformed picture row: {line}")
            numbers = [int(cell) for cell in cells[1:]]
            rows.append((cells[0], tuple(numbers[:2]), tuple(numbers[2:])))
    if not rows:
        raise RuntimeError(f"{TABLE} has no rows")
    return rows


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """Serves `folder` on a free port of 127.0.0.1 from a thread; returns the server."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--window-size=1280,1024", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class WebPictureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(PICTURE_DIR)
        cls.profile = tempfile.TemporaryDirectory()
        cls.browser = start_browser(cls.profile.name)
        cls.open_new_game()

    @classmethod
    def open_new_game(cls):
        cls.browser.get(f"http://127.0.0.1:{cls.server.server_address[1]}/")
        WebDriverWait(cls.browser, 30).until(
            lambda browser: browser.execute_script(
                "return document.body.getAttribute('data-ready')"))
        cls.browser.execute_script("Module.showNewGame(3);")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.profile.cleanup()
        cls.server.shutdown()

    def tearDown(self):
        errors = [entry["message"] for entry in self.browser.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_new_game_shows_the_desktops_colours(self):
        self.assert_table_colours(1)

    # A dense screen shows the same picture in more pixels: the middle of each logical pixel of
    # the table has its colour.
    def test_dense_screen_shows_the_same_colours(self):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 1024, "deviceScaleFactor": 2, "mobile": False})
        try:
            self.open_new_game()
            self.assertEqual(
                self.browser.execute_script(
                    "const canvas = document.getElementById('game');"
                    "return [canvas.width, canvas.height, canvas.clientWidth,"
                    "        canvas.clientHeight];"), [1264, 892, 632, 446])
            self.assert_table_colours(2)
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.open_new_game()

    def assert_table_colours(self, ratio):
        self.assertEqual(self.browser.execute_script("return window.devicePixelRatio"), ratio)
        for name, (x, y), expected in picture_rows():
            with self.subTest(row=name, ratio=ratio):
                seen = self.browser.execute_script(
                    "return Module.readPixel(arguments[0], arguments[1]);",
                    int((x + 0.5) * ratio), int((y + 0.5) * ratio))
                self.assertEqual(len(seen), 4)
                self.assertTrue(all(abs(a - b) <= LEVELS for a, b in zip(seen, expected)),
                                f"{seen[:3]} against {list(expected)}")
                self.assertEqual(seen[3], 255)

    def test_picking_finds_the_cube_under_a_point(self):
        cases = (((336.0, 244.0), "2,1,1"), ((376.4, 285.2), "2,0,0"), ((5.0, 5.0), ""),
                 ((600.0, 223.0), ""))
        for (x, y), cube in cases:
            with self.subTest(point=(x, y)):
                self.assertEqual(
                    self.browser.execute_script(
                        "return Module.cubeAt(arguments[0], arguments[1]);", x, y), cube)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
