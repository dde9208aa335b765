#!/usr/bin/python3
"""The browser edition's menu, driven in headless Chromium: every row of the size-text table the
desktop menu's tests read gives the same message or the same box, the canvas is a WebGL2 canvas of
632 x 446 CSS pixels drawn at the device pixel ratio, and the page's console shows no error.

Usage: test_webmenu.py PAGE_DIR SIZE_TEXT_TABLE
"""

import sys
import unittest

from selenium.webdriver.common.by import By

from browser import PageTest, open_menu

PAGE_DIR, TABLE = sys.argv[1], sys.argv[2]
CANVAS_SIZE = (632, 446)


def unescaped(cell):
    text, at = "", 0
    while at < len(cell):
        if cell[at] == "\\" and at + 1 < len(cell):
            at += 1
            text += "\t" if cell[at] == "t" else cell[at]
        else:
            text += cell[at]
        at += 1
    return text


def size_text_rows():
    """The rows of tests/data/sizetexts.tsv: name, (X, Y, Z), number or None, what is shown."""
    rows = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table.read().split("\n"):
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            cells += [""] * (6 - len(cells))  # an editor may drop trailing tabs
            texts = tuple(unescaped(cell) for cell in cells[1:4])
            number = int(cells[4]) if cells[4] else None
            rows.append((cells[0], texts, number, unescaped(cells[5])))
    if not rows:
        raise RuntimeError(f"{TABLE} has no rows")
    return rows


class WebMenuTest(PageTest):
    page_dir = PAGE_DIR

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        ready_ms = open_menu(cls.browser, cls.address)
        print(f"menu ready {ready_ms} ms after the page's start")

    def start(self, button, texts):
        """Types the texts into X, Y and Z, presses the button; returns (message, game line)."""
        self.browser.execute_script(
            "for (const [id, text] of arguments[0]) document.getElementById(id).value = text;",
            list(zip(("size-x", "size-y", "size-z"), texts)))
        self.browser.find_element(By.ID, button).click()
        return self.browser.execute_script(
            "return [document.getElementById('message').textContent,"
            "        document.getElementById('game-status').textContent];")

    def test_fields_start_at_three(self):
        for field in ("size-x", "size-y", "size-z"):
            self.assertEqual(self.browser.find_element(By.ID, field).get_attribute("value"), "3")

    # The same rows as the desktop menu's: its refusals word for word, and a game on the sizes
    # the fields name for the rest. The rows run in the page in one go, each pressing the button
    # as a click event does.
    def test_both_buttons_read_the_fields_as_the_desktop_menu_does(self):
        rows = size_text_rows()
        for button, game in (("new-game", "New game"), ("random-game", "Random game")):
            seen = self.browser.execute_script(
                "const [button, rows] = arguments;"
                "return rows.map(texts => {"
                "  ['size-x', 'size-y', 'size-z'].forEach("
                "      (id, field) => document.getElementById(id).value = texts[field]);"
                "  document.getElementById(button).click();"
                "  return [document.getElementById('message').textContent,"
                "          document.getElementById('game-status').textContent];"
                "});", button, [texts for _, texts, _, _ in rows])
            for (name, texts, number, shown), (message, game_line) in zip(rows, seen):
                with self.subTest(button=button, row=name):
                    if shown:
                        self.assertEqual(message, shown)
                        continue
                    self.assertEqual(message, "")
                    size = (number,) * 3 if number is not None else tuple(map(int, texts))
                    self.assertTrue(
                        game_line.startswith(f"{game}, {size[0]} × {size[1]} × {size[2]}:"),
                        game_line)

    def test_refusal_leaves_the_last_game_and_a_start_clears_the_message(self):
        self.start("new-game", ("2", "3", "4"))
        message, game_line = self.start("new-game", ("2", "x", "4"))
        self.assertEqual(message, "'x' is not a valid integer value.")
        self.assertTrue(game_line.startswith("New game, 2 × 3 × 4:"), game_line)
        message, _ = self.start("new-game", ("3", "3", "3"))
        self.assertEqual(message, "")

    # A large box is set up a slice at a time, its progress and Cancel in the buttons' place; a
    # slow pace stands in for the large box here (slices of a few cells from 1000 cells on).
    def set_up_slowly(self, cells_per_slice):
        self.browser.execute_script("Module.setSetUpPaceForTests(1000, arguments[0]);",
                                    cells_per_slice)
        self.addCleanup(self.browser.execute_script,
                        "Module.setSetUpPaceForTests(1 << 20, 1 << 20);")

    def page_after(self, milliseconds):
        """The game's state but its clock, the message and the game's line, after a wait."""
        return self.browser.execute_async_script(
            "const done = arguments[1];"
            "setTimeout(() => {"
            "  const state = JSON.parse(Module.gameState());"
            "  state.cardLines = state.cardLines.filter(line => !line.startsWith('Time '));"
            "  done([state, document.getElementById('message').textContent,"
            "        document.getElementById('game-status').textContent]);"
            "}, arguments[0]);",
            milliseconds)

    def setup_parts(self):
        return self.browser.execute_script(
            "const shown = id => !document.getElementById(id).hidden;"
            "return {buttons: shown('buttons'), setup: shown('setup'),"
            "        locked: document.getElementById('sizes').disabled,"
            "        progress: document.getElementById('setup-progress').value};")

    def test_a_set_up_in_slices_shows_its_progress_then_plays_the_box(self):
        self.start("new-game", ("3", "3", "3"))
        self.set_up_slowly(20)
        _, game_line = self.start("new-game", ("12", "12", "12"))
        self.assertTrue(game_line.startswith("New game, 3 × 3 × 3:"), game_line)
        # At each turn of the page's event loop until the set-up ends: what the menu shows.
        seen = self.browser.execute_async_script(
            "const done = arguments[0], seen = [];"
            "const look = () => {"
            "  const setup = !document.getElementById('setup').hidden;"
            "  if (!setup) { done(seen); return; }"
            "  seen.push([document.getElementById('buttons').hidden,"
            "             document.getElementById('sizes').disabled,"
            "             document.getElementById('setup-progress').value]);"
            "  setTimeout(look, 0);"
            "};"
            "look();")
        self.assertGreater(len(seen), 3)
        self.assertTrue(all(hidden and locked for hidden, locked, _ in seen), seen)
        progress = [value for _, _, value in seen]
        self.assertEqual(progress, sorted(progress))
        self.assertLess(progress[0], progress[-1])
        parts = self.setup_parts()
        self.assertTrue(parts["buttons"])
        self.assertFalse(parts["setup"])
        self.assertFalse(parts["locked"])
        game_line = self.browser.find_element(By.ID, "game-status").text
        self.assertTrue(game_line.startswith("New game, 12 × 12 × 12:"), game_line)
        self.assertEqual(self.browser.execute_script("return JSON.parse(Module.gameState()).lit;"),
                         12 * 12 * 12)

    def test_cancel_during_a_set_up_leaves_the_page_and_the_game_as_they_were(self):
        self.start("new-game", ("2", "3", "4"))
        self.start("new-game", ("2", "x", "4"))  # a message for the player, which stays
        before = self.page_after(300)  # the game's par is in by then
        self.set_up_slowly(2)
        self.start("new-game", ("12", "12", "12"))
        parts = self.setup_parts()
        self.assertFalse(parts["buttons"])
        self.assertTrue(parts["setup"])
        self.browser.find_element(By.ID, "cancel-setup").click()
        parts = self.setup_parts()
        self.assertTrue(parts["buttons"])
        self.assertFalse(parts["setup"])
        self.assertFalse(parts["locked"])
        # Given time to go on, a set-up cancelled stays given up.
        self.assertEqual(self.page_after(300), before)
        self.assertTrue(self.setup_parts()["buttons"])

    # The game's picture has the white background of the desktop's view beside the box, as at the
    # top-left corner.
    def test_canvas_is_webgl2_at_the_game_view_size_and_a_start_draws_a_white_background(self):
        self.start("new-game", ("3", "3", "3"))
        # Read once the game's first frames are drawn: the page draws on animation frames.
        canvas = self.browser.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => {"
            "  const canvas = document.getElementById('game');"
            "  const gl = canvas.getContext('webgl2');"
            "  const pixel = new Uint8Array(4);"
            "  gl.readPixels(5, canvas.height - 6, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);"
            "  const box = canvas.getBoundingClientRect();"
            "  done({webgl2: gl instanceof WebGL2RenderingContext, width: canvas.width,"
            "        height: canvas.height, cssWidth: box.width - 2, cssHeight: box.height - 2,"
            "        ratio: window.devicePixelRatio, pixel: Array.from(pixel)});"
            "}));")
        self.assertTrue(canvas["webgl2"])
        self.assertEqual((canvas["cssWidth"], canvas["cssHeight"]), CANVAS_SIZE)
        self.assertEqual(canvas["ratio"], 1)
        self.assertEqual((canvas["width"], canvas["height"]), CANVAS_SIZE)
        self.assertEqual(canvas["pixel"], [255, 255, 255, 255])

    # A dense screen gets a drawing buffer of its device pixels under the same CSS size (the
    # canvas shows from the first game on).
    def test_canvas_is_drawn_at_the_device_pixel_ratio(self):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 1024, "deviceScaleFactor": 2, "mobile": False})
        try:
            open_menu(self.browser, self.address)
            self.start("new-game", ("3", "3", "3"))
            size = self.browser.execute_script(
                "const canvas = document.getElementById('game');"
                "return [window.devicePixelRatio, canvas.width, canvas.height,"
                "        canvas.clientWidth, canvas.clientHeight];")
            self.assertEqual(size, [2, 1264, 892, 632, 446])
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            open_menu(self.browser, self.address)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
