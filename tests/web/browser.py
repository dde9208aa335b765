"""What the browser edition's page tests share: the page served from a thread, headless Chromium
started with WebGL2 on SwiftShader, the page loaded until its program answers, the console's
errors, what a move does to the game's lamps, the game's state without what time changes, and the
table of a new game's colours that the desktop's picture test reads too."""

import functools
import json
import http.server
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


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


def open_menu(browser, address):
    """Loads the page and waits until its program answers; returns the milliseconds it took."""
    browser.get(address)
    menu = browser.find_element(By.ID, "menu")
    WebDriverWait(browser, 20).until(lambda _: menu.get_attribute("data-ready-ms"))
    return int(menu.get_attribute("data-ready-ms"))


def errors_in_console(browser):
    return [entry["message"] for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]


class PageTest(unittest.TestCase):
    """Tests of the page in `page_dir`, served for the whole class to one headless Chromium (at
    `address`); no test may leave an error in the console."""
    page_dir = None

    @classmethod
    def setUpClass(cls):
        cls.server = serve(cls.page_dir)
        cls.address = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        cls.profile = tempfile.TemporaryDirectory()
        cls.browser = start_browser(cls.profile.name)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.profile.cleanup()
        cls.server.shutdown()

    def tearDown(self):
        self.assertEqual(errors_in_console(self.browser), [])

    def state(self):
        """The game's state as the page's program reports it (None before a game)."""
        return json.loads(self.browser.execute_script("return Module.gameState();"))

    def wait_for(self, what, seconds=20):
        """Waits until what(state) holds; returns that state."""
        found = []

        def holds(_):
            state = self.state()
            if what(state):
                found.append(state)
                return True
            return False
        WebDriverWait(self.browser, seconds, poll_frequency=0.05).until(holds)
        return found[0]


def switched(lamps, cell, size=3):
    """The lamps of a size**3 box (a '1' for each lit lamp, in the state's order) after a move at
    `cell`: it and its face neighbours inside the box switch."""
    lamps = list(lamps)
    i, j, k = cell
    for di, dj, dk in ((0, 0, 0), (1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1),
                       (0, 0, -1)):
        a, b, c = i + di, j + dj, k + dk
        if all(0 <= n < size for n in (a, b, c)):
            at = (a * size + b) * size + c
            lamps[at] = "1" if lamps[at] == "0" else "0"
    return "".join(lamps)


def untimed(state):
    """The game's state without what time changes by itself: the card's lines (the clock, and the
    par when the solver answers) and the preview's blink."""
    return {field: value for field, value in state.items() if field not in ("cardLines", "preview")}


def after_next_frame(summary):
    """A script for execute_async_script that answers with `summary`, statements that end in
    `done(value)`, run on the game canvas's RGBA `pixels` (bottom row first) after the next frame."""
    return ("const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => {"
            "  const canvas = document.getElementById('game');"
            "  const gl = canvas.getContext('webgl2');"
            "  const pixels = new Uint8Array(canvas.width * canvas.height * 4);"
            "  gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);"
            + summary +
            "}));")


# How far a channel may be from the picture table's: the desktop (llvmpipe) and the browser
# (WebGL 2 on SwiftShader) round a little differently.
PICTURE_LEVELS = 3


def picture_rows(table_path):
    """The rows of tests/data/gamepicture.tsv: name, (x, y), (red, green, blue)."""
    rows = []
    with open(table_path, encoding="utf-8") as table:
        for line in table.read().split("\n"):
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 6:
                raise RuntimeError(f"malformed picture row: {line}")
            numbers = [int(cell) for cell in cells[1:]]
            rows.append((cells[0], tuple(numbers[:2]), tuple(numbers[2:])))
    if not rows:
        raise RuntimeError(f"{table_path} has no rows")
    return rows


def assert_picture_table(test, browser, table_path, ratio):
    """Every row of the picture table, read through the canvas's Module.readPixel at the middle of
    each logical pixel on a screen of `ratio` device pixels per CSS pixel."""
    test.assertEqual(browser.execute_script("return window.devicePixelRatio"), ratio)
    for name, (x, y), expected in picture_rows(table_path):
        with test.subTest(row=name, ratio=ratio):
            seen = browser.execute_script("return Module.readPixel(arguments[0], arguments[1]);",
                                          int((x + 0.5) * ratio), int((y + 0.5) * ratio))
            test.assertEqual(len(seen), 4)
            test.assertTrue(all(abs(a - b) <= PICTURE_LEVELS for a, b in zip(seen, expected)),
                            f"{seen[:3]} against {list(expected)}")
            test.assertEqual(seen[3], 255)
