#!/usr/bin/python3
"""The browser edition played by touch on a phone-sized window (390 x 844, touch emulated through
DevTools), in headless Chromium: a tap on a cube presses it and leaves nothing hovered, a finger
dragged turns the box and presses nothing, two fingers pinch to zoom, and each button of the bar,
read from the page's copy of the command table, does what its key does. On the layer map a tap that
drifts onto the next square presses the one it went down on. The bar is open on a touch screen and
closed, a click away, on a desktop. A game on the phone starts framed; a pinch zooms about the
fingers' midpoint and two fingers moved together pan.

Usage: test_webtouch.py PAGE_DIR
"""

import json
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import PageTest, open_menu, switched, untimed

PAGE_DIR = sys.argv[1]
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
# As core/touchgesture.h has them.
PINCH_PIXELS_PER_NOTCH = 50
ZOOM_PER_NOTCH = 1.1
# How long the game's state must stay the same to count as settled (the solver's answers in).
SETTLED_SECONDS = 0.5


class WebTouchTest(PageTest):
    page_dir = PAGE_DIR

    def setUp(self):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                     {"enabled": True, "maxTouchPoints": 5})
        open_menu(self.browser, self.address)

    def tearDown(self):
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        super().tearDown()

    def settled(self):
        """The game's state once it has stayed the same for SETTLED_SECONDS."""
        last, since = untimed(self.state()), time.monotonic()
        while time.monotonic() - since < SETTLED_SECONDS:
            time.sleep(0.05)
            now = untimed(self.state())
            if now != last:
                last, since = now, time.monotonic()
        return last

    def new_game(self, framed=True, side=3):
        self.browser.execute_script(
            "for (const id of ['size-x', 'size-y', 'size-z'])"
            "  document.getElementById(id).value = arguments[0];"
            "document.getElementById('game').scrollIntoView({block: 'center'});", side)
        self.browser.execute_script("document.getElementById('new-game').click();")
        # A phone's view is not the game window's: the game starts framed once it is laid out.
        return self.wait_for(lambda state: state and state["playing"] and state["moves"] == 0 and
                             state["framed"] == framed)

    def canvas_origin(self):
        """Where the picture's top-left corner is in the window, in CSS pixels."""
        return self.browser.execute_script(
            "const game = document.getElementById('game');"
            "const box = game.getBoundingClientRect();"
            "return [box.left + game.clientLeft, box.top + game.clientTop];")

    def touch(self, kind, *points):
        """One touch event through DevTools: `kind` touchStart, touchMove or touchEnd, with the
        fingers still down as (id, x, y) in CSS pixels of the picture."""
        left, top = self.canvas_origin()
        fingers = [{"id": finger, "x": left + x, "y": top + y} for finger, x, y in points]
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": kind, "touchPoints": fingers})

    def corner_cube(self):
        """The projected middle of the first corner cube a scan of the picture meets, and that
        cube, read through the page's pick."""
        found = self.browser.execute_script(
            "const game = document.getElementById('game');"
            "let corner = null, sumX = 0, sumY = 0, count = 0;"
            "for (let y = 2; y < game.clientHeight; y += 4)"
            "  for (let x = 2; x < game.clientWidth; x += 4) {"
            "    const cell = JSON.parse(Module.cubeAt(x, y));"
            "    if (!cell || !cell.every(index => index === 0 || index === 2)) continue;"
            "    if (!corner) corner = cell;"
            "    if (cell.join() !== corner.join()) continue;"
            "    sumX += x; sumY += y; count += 1;"
            "  }"
            "return corner && [Math.round(sumX / count), Math.round(sumY / count), corner];")
        self.assertIsNotNone(found, "the canvas picks no corner cube")
        x, y, cell = found
        self.assertEqual(self.browser.execute_script(
            "return JSON.parse(Module.cubeAt(arguments[0], arguments[1]));", x, y), cell)
        return (x, y), cell

    # Touch on the canvas.

    def test_tap_presses_the_cube_under_the_finger_and_leaves_nothing_hovered(self):
        before = self.new_game()
        (x, y), cell = self.corner_cube()
        self.touch("touchStart", (1, x, y))
        held = self.wait_for(lambda state: state["hover"] == cell)
        self.assertEqual(held["moves"], 0)
        self.touch("touchEnd")
        state = self.wait_for(lambda state: state["moves"] == 1)
        self.assertEqual(state["lamps"], switched(before["lamps"], cell))
        self.assertEqual(state["lit"], 23)
        self.assertIsNone(state["hover"])
        self.assertEqual(state["preview"], [])
        # No blink starts later either.
        time.sleep(0.6)
        self.assertEqual((self.state()["hover"], self.state()["preview"]), (None, []))

    def test_tap_survives_a_small_slide_and_lifted_beside_the_box_presses_nothing(self):
        before = self.new_game()
        (x, y), cell = self.corner_cube()
        self.touch("touchStart", (1, x, y))
        self.wait_for(lambda state: state["hover"] == cell)
        self.touch("touchMove", (1, x + 4, y))
        self.touch("touchEnd")
        self.assertEqual(self.state()["lamps"], switched(before["lamps"], cell))
        self.new_game()
        self.touch("touchStart", (1, x, y))
        self.touch("touchMove", (1, 3, 3))  # the picture's corner: the background
        self.touch("touchEnd")
        state = self.state()
        self.assertEqual((state["moves"], state["lamps"]), (0, before["lamps"]))

    def test_one_finger_drag_turns_the_box_and_presses_nothing(self):
        before = self.new_game()
        (x, y), cell = self.corner_cube()
        scrolled = self.browser.execute_script("return [scrollX, scrollY];")
        self.touch("touchStart", (1, x, y))
        for step in range(1, 7):
            self.touch("touchMove", (1, x - 10 * step, y))
        self.touch("touchEnd")
        state = self.state()
        self.assertNotEqual(state["camera"], before["camera"])
        self.assertEqual(state["camera"]["focalLength"], before["camera"]["focalLength"])
        self.assertFalse(state["framed"])
        self.assertEqual((state["moves"], state["lamps"]), (0, before["lamps"]))
        self.assertEqual((state["hover"], state["preview"]), (None, []))
        # The game had the touch: the page did not scroll under it.
        self.assertEqual(self.browser.execute_script("return [scrollX, scrollY];"), scrolled)

    def test_two_fingers_spreading_zoom_in_and_closing_zoom_out(self):
        for name, spread in (("spread", 100), ("closed", -50)):
            with self.subTest(name):
                before = self.new_game()
                self.touch("touchStart", (1, 100, 150))
                self.touch("touchStart", (1, 100, 150), (2, 200, 150))
                self.touch("touchMove", (1, 100, 150), (2, 200 + spread, 150))
                self.touch("touchEnd")
                state = self.state()
                self.assertAlmostEqual(state["camera"]["focalLength"],
                                       before["camera"]["focalLength"] *
                                       ZOOM_PER_NOTCH ** (spread / PINCH_PIXELS_PER_NOTCH),
                                       places=6)
                self.assertEqual((state["moves"], state["hover"]), (0, None))

    # The layer map by finger: a tap that goes down near a square's edge and drifts, within a
    # tap's reach, onto the next square presses the square it went down on.

    def map_square(self, cell):
        return json.loads(self.browser.execute_script(
            "return Module.mapSquare(...arguments);", *cell))

    def test_map_tap_drifting_onto_the_next_square_presses_where_it_went_down(self):
        before = self.new_game(side=8)
        self.tap_button("layer-map")
        self.wait_for(lambda state: state["map"])
        self.touch("touchStart", (1, 3, 3))  # the background: a first gesture, pressing nothing
        self.touch("touchEnd")
        down_on, drifted_onto = (7, 7, 7), (7, 7, 6)  # the front layer's top left and its right
        WebDriverWait(self.browser, 5, poll_frequency=0.05).until(
            lambda _: self.map_square(down_on) and self.map_square(drifted_onto),
            "the map shows no front layer")
        x, y, width, height = self.map_square(down_on)
        start = (x + width - 2, y + height / 2)
        end = (start[0] + 6, start[1])
        nx, ny, nwidth, nheight = self.map_square(drifted_onto)
        self.assertTrue(nx <= end[0] < nx + nwidth and ny <= end[1] < ny + nheight,
                        "the drift does not end on the next square")
        self.touch("touchStart", (1, *start))
        self.touch("touchMove", (1, *end))
        self.touch("touchEnd")
        state = self.wait_for(lambda state: state["moves"] == 1)
        self.assertEqual(state["lamps"], switched(before["lamps"], down_on, size=8))

    # The button bar.

    def buttons(self):
        return json.loads(self.browser.execute_script("return Module.commandTableButtons();"))

    def tap_button(self, name):
        """Taps the bar's button of the command `name` with a finger, as a phone's player does."""
        x, y = self.browser.execute_script(
            "const button = document.querySelector("
            "    `#command-buttons [data-command='${arguments[0]}']`);"
            "button.scrollIntoView({block: 'center'});"
            "const box = button.getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + box.height / 2];", name)
        for kind, points in (("touchStart", [{"id": 1, "x": x, "y": y}]), ("touchEnd", [])):
            self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                         {"type": kind, "touchPoints": points})

    def press_key(self, button):
        """The key of the button's row, on the game."""
        key = getattr(Keys, button["key"].upper()) if len(button["key"]) > 1 else button["key"].lower()
        held = [modifier for bit, modifier in ((1, Keys.SHIFT), (2, Keys.CONTROL), (4, Keys.ALT))
                if button["modifiers"] & bit]
        actions = ActionChains(self.browser)
        for modifier in held:
            actions.key_down(modifier)
        actions.send_keys(key)
        for modifier in reversed(held):
            actions.key_up(modifier)
        actions.perform()

    def played(self):
        """A new game with something to undo, redo, peel and put back, to close, to bring home
        and to frame: two presses at the cursor, one undone, a layer peeled, the box spread and
        turned."""
        self.new_game()
        # The framed box fills the view: a click to give the canvas the keys would press a cube.
        self.browser.execute_script("document.getElementById('game').focus();")
        ActionChains(self.browser).send_keys(Keys.ARROW_LEFT, Keys.SPACE, Keys.ARROW_UP, Keys.SPACE,
                                             "u", "]", "+").perform()
        # Turned a little, so that Fit has the box to frame again.
        ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.ARROW_LEFT).key_up(
            Keys.SHIFT).perform()
        self.wait_for(lambda state: state["moves"] == 1 and state["peel"]["layers"] == 1 and
                      state["spacing"] > 10 and state["cursor"] is not None and
                      not state["framed"])

    def board_code_field(self):
        return self.browser.find_element(By.ID, "board-code").get_attribute("value")

    def test_bar_is_open_on_a_touch_screen_and_has_a_button_for_each_row_that_names_one(self):
        self.new_game()
        bar = self.browser.execute_script(
            "return [document.getElementById('command-bar').open,"
            "        Array.from(document.querySelectorAll('#command-buttons button'))"
            "             .map(button => [button.dataset.command, button.textContent,"
            "                             button.getBoundingClientRect().right <= innerWidth])];")
        self.assertTrue(bar[0], "the bar is closed on a touch screen")
        self.assertEqual([(name, label) for name, label, _ in bar[1]],
                         [(button["name"], button["label"]) for button in self.buttons()])
        self.assertTrue(all(inside for _, _, inside in bar[1]), bar[1])

    def test_bar_is_closed_on_a_desktop_and_opens_with_a_click(self):
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        open_menu(self.browser, self.address)
        self.new_game(framed=False)
        bar = self.browser.find_element(By.ID, "command-bar")
        self.assertIsNone(bar.get_attribute("open"))
        bar.find_element(By.TAG_NAME, "summary").click()
        self.assertTrue(self.browser.find_element(By.CSS_SELECTOR, "#command-buttons button")
                        .is_displayed())

    # Every button of the table, compared with its key on a game played the same way: the state
    # once settled (the solver's answers in), and the board code field that Ctrl+C writes. The
    # canvas has the keys again after the button.
    def test_each_button_does_what_its_key_does(self):
        buttons = self.buttons()
        self.assertTrue(buttons, "the table names no button")
        for button in buttons:
            with self.subTest(button=button["name"]):
                self.played()
                self.browser.execute_script("document.getElementById('board-code').value = '';")
                self.tap_button(button["name"])
                by_button = self.settled()
                code_by_button = self.board_code_field()
                self.assertEqual(self.browser.execute_script("return document.activeElement.id;"),
                                 "game")
                self.played()
                self.browser.execute_script("document.getElementById('board-code').value = '';")
                before = untimed(self.state())
                self.press_key(button)
                by_key = self.settled()
                self.assertEqual(by_button, by_key)
                self.assertEqual(code_by_button, self.board_code_field())
                # The command did something on this game, so the comparison says something.
                self.assertTrue(by_key != before or code_by_button, button["name"])


    # The level picker on a phone: the bar's Levels button shows it over the view and within the
    # window, its rows whole and high enough for a finger (44 CSS pixels), in a list that scrolls;
    # a row tapped starts its level.
    def test_levels_button_shows_the_picker_and_a_tapped_row_starts_its_level(self):
        self.new_game()
        self.tap_button("level-picker")
        self.wait_for(lambda state: state["picker"]["shown"])
        seen = self.browser.execute_script(
            "const list = document.getElementById('picker-rows');"
            "const game = document.getElementById('game').getBoundingClientRect();"
            "const rows = Array.from(list.querySelectorAll('button'));"
            "const boxes = rows.map(row => row.getBoundingClientRect());"
            "return {rows: rows.length,"
            "        inside: boxes.every(box => box.left >= game.left && box.right <= game.right &&"
            "                                   box.right <= innerWidth),"
            "        lowest: Math.min(...boxes.map(box => box.height)),"
            "        cut: rows.filter(row => row.scrollWidth > row.clientWidth).length,"
            "        scrolls: list.scrollHeight > list.clientHeight};")
        self.assertEqual(seen, {"rows": len(self.state()["picker"]["rows"]), "inside": True,
                                "lowest": seen["lowest"], "cut": 0, "scrolls": True})
        self.assertGreaterEqual(seen["lowest"], 44)
        x, y = self.browser.execute_script(
            "const row = Array.from(document.querySelectorAll('#picker-rows button')).find(row =>"
            "  row.querySelector('.title').textContent === arguments[0]);"
            "row.scrollIntoView({block: 'center'});"
            "const box = row.getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + box.height / 2];",
            "3 \u00D7 3 \u00D7 4, level 3")
        for kind, points in (("touchStart", [{"id": 1, "x": x, "y": y}]), ("touchEnd", [])):
            self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                         {"type": kind, "touchPoints": points})
        state = self.wait_for(lambda state: state["size"] == [3, 3, 4] and
                              state["cardLines"][0] == "Box 3 \u00D7 3 \u00D7 4, level 3")
        self.assertFalse(state["picker"]["shown"])
        self.assertEqual(state["moves"], 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
