#!/usr/bin/python3
"""The browser edition as a phone game, in headless Chromium with touch emulated through DevTools
on phones and a tablet held both ways: before the first game the page is the menu alone; a game
fills the screen with its view and its toolbar, both in view without scrolling, every button big
enough for a finger and a tap on one scrolling nothing; the full screen (or, without the browser's,
the window) keeps the toolbar; the controls panel lies within the screen and, like the card, names
no key; a link with a code opens that board (a bad code its error line and the menu alone); the code
box's Go and Enter open a code; Share shares a link or copies it; the first game says how fingers
play until the first touch.

Usage: test_webphone.py PAGE_DIR
"""

import json
import sys
import unittest
from urllib.parse import quote

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import PageTest, open_menu

PAGE_DIR = sys.argv[1]
# Width, height and device pixels per CSS pixel of the screens a phone game must fill.
SCREENS = (
    (390, 844, 3),
    (844, 390, 3),
    (320, 568, 2),
    (768, 1024, 2),
)
SMALLEST_BUTTON = 44
# Words of the key names the controls and the card use on a keyboard.
KEY_WORDS = ("Ctrl", "Shift", "F1", "F5", "F11", "PgUp", "Arrows", "Left click", "Wheel",
             "? for", "N for", "] [")

# The layout a test checks: the window, how far the page scrolls, the boxes of the view, the
# toolbar and the canvas, the canvas's drawing buffer, and each button shown (its text and box).
LAYOUT = """
const box = (element) => {
  const rect = element.getBoundingClientRect();
  return [rect.left, rect.top, rect.right, rect.bottom];
};
const shown = (element) => element.offsetParent !== null || element.closest(':fullscreen');
const canvas = document.getElementById('game');
return {window: [innerWidth, innerHeight], ratio: devicePixelRatio,
        scroll: [document.documentElement.scrollWidth - innerWidth,
                 document.documentElement.scrollHeight - innerHeight, scrollX, scrollY],
        view: box(document.getElementById('view')), toolbar: box(document.getElementById('toolbar')),
        canvas: box(canvas), css: [canvas.clientWidth, canvas.clientHeight],
        buffer: [canvas.width, canvas.height],
        buttons: Array.from(document.querySelectorAll('button')).filter(shown)
                      .map((button) => [button.textContent, box(button)])};
"""


def damaged(code):
    """The code with its last character changed: its check no longer matches."""
    return code[:-1] + ("0" if code[-1] != "0" else "1")


def inside(box, width, height):
    left, top, right, bottom = box
    return left >= 0 and top >= 0 and right <= width + 0.5 and bottom <= height + 0.5


class WebPhoneTest(PageTest):
    page_dir = PAGE_DIR

    def tearDown(self):
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        super().tearDown()

    def emulate(self, width, height, ratio):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                     {"enabled": True, "maxTouchPoints": 5})

    def open(self, screen=SCREENS[0], fragment=""):
        self.emulate(*screen)
        # A fragment alone would not load the page again.
        self.browser.get("about:blank")
        open_menu(self.browser, self.address + fragment)

    def layout(self):
        return self.browser.execute_script(LAYOUT)

    def tap(self, element_id):
        """A finger on the middle of the element, as a phone's player taps it."""
        x, y = self.browser.execute_script(
            "const box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + box.height / 2];", element_id)
        for kind, points in (("touchStart", [{"id": 1, "x": x, "y": y}]), ("touchEnd", [])):
            self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                         {"type": kind, "touchPoints": points})

    def tap_command(self, name):
        element_id = self.browser.execute_script(
            "const button = document.querySelector(`#command-buttons [data-command='${arguments[0]}']`);"
            "button.id = 'tapped-' + arguments[0]; return button.id;", name)
        self.tap(element_id)

    def new_game(self):
        self.tap("new-game")
        return self.wait_for(lambda state: state and state["playing"])

    def assert_fills_the_screen(self, layout, screen):
        width, height, ratio = screen
        self.assertEqual(layout["window"], [width, height])
        self.assertEqual(layout["scroll"], [0, 0, 0, 0], "the page scrolls")
        for part in ("view", "toolbar", "canvas"):
            self.assertTrue(inside(layout[part], width, height), (part, layout[part]))
        # The view and the toolbar share the screen between them, the view the larger part.
        view, toolbar = layout["view"], layout["toolbar"]
        area = lambda box: (box[2] - box[0]) * (box[3] - box[1])
        self.assertAlmostEqual(area(view) + area(toolbar), width * height, delta=0.01 * width * height)
        self.assertGreater(area(view), 0.5 * width * height)
        self.assertEqual(layout["canvas"], view)
        self.assertEqual(layout["buffer"], [round(size * ratio) for size in layout["css"]])
        for text, box in layout["buttons"]:
            self.assertTrue(inside(box, width, height), (text, box))
            self.assertGreaterEqual(box[3] - box[1], SMALLEST_BUTTON, text)
            self.assertGreaterEqual(box[2] - box[0], SMALLEST_BUTTON, text)

    # The menu alone before the first game; then the game and its toolbar fill the screen, every
    # button shown within it and a finger's size; a tap on a button scrolls nothing and the picture
    # follows the view's size; the controls panel lies within the screen, and the card and the
    # controls name no key.
    def test_game_fills_each_screen_with_its_toolbar(self):
        for screen in SCREENS:
            with self.subTest(screen=screen):
                self.open(screen)
                before = self.browser.execute_script(
                    "return [document.getElementById('play').offsetParent === null,"
                    "        Array.from(document.querySelectorAll('button'))"
                    "             .filter((button) => button.offsetParent !== null)"
                    "             .map((button) => button.id)];")
                self.assertEqual(before, [True, ["new-game", "random-game", "go-code"]])
                self.assertEqual(self.browser.execute_script(
                    "return Array.from(document.querySelectorAll('#sizes input'))"
                    "  .map((field) => [field.inputMode, getComputedStyle(field).fontSize]);"),
                    [["numeric", "16px"]] * 3)
                self.new_game()
                self.assert_fills_the_screen(self.layout(), screen)
                self.tap_command("card")
                state = self.wait_for(lambda state: state["card"])
                self.assertEqual(state["cardLines"][-1], "Tap Controls for the controls")
                self.tap_command("controls")
                self.wait_for(lambda state: state["controls"])
                card = self.browser.execute_script(
                    "const card = document.getElementById('card');"
                    "const box = card.getBoundingClientRect();"
                    "return [card.textContent, [box.left, box.top, box.right, box.bottom],"
                    "        card.scrollHeight <= card.clientHeight + 1 &&"
                    "        card.scrollWidth <= card.clientWidth + 1];")
                self.assertTrue(inside(card[1], screen[0], screen[1]), card[1])
                self.assertTrue(inside(card[1], *self.layout()["view"][2:]), card[1])
                self.assertTrue(card[2], "the controls panel is cut off")
                for words in ("Tap", "Drag", "Pinch", "Undo", "Ghosts", "Home", "Contrast"):
                    self.assertIn(words, card[0])
                for words in KEY_WORDS:
                    self.assertNotIn(words, card[0])
                self.assertEqual(self.layout()["scroll"], [0, 0, 0, 0])

    # The full screen holds the view and its toolbar; where the browser has no full screen, the
    # game fills the window with its toolbar all the same.
    def test_full_screen_keeps_the_toolbar(self):
        for fallback in (False, True):
            with self.subTest(fallback=fallback):
                self.open(SCREENS[1])
                if fallback:
                    self.browser.execute_script("delete Element.prototype.requestFullscreen;")
                self.new_game()
                self.tap_command("full-view")
                self.wait_for(lambda state: state["fullView"])
                WebDriverWait(self.browser, 10).until(lambda browser: browser.execute_script(
                    "const play = document.getElementById('play');"
                    "return document.fullscreenElement === play ||"
                    "       play.classList.contains('full-window');"))
                layout = self.layout()
                width, height = layout["window"]
                self.assertTrue(inside(layout["toolbar"], width, height), layout["toolbar"])
                self.assertTrue(any(text == "Full screen" for text, _ in layout["buttons"]))
                self.assertEqual(layout["canvas"], layout["view"])
                self.tap_command("full-view")
                self.wait_for(lambda state: not state["fullView"])
                WebDriverWait(self.browser, 10).until(lambda browser: browser.execute_script(
                    "const play = document.getElementById('play');"
                    "return document.fullscreenElement === null &&"
                    "       !play.classList.contains('full-window');"))

    def codes(self):
        """A board code of a 2 x 2 x 2 box, every lamp lit, and the level code of level 1 on a
        3 x 3 x 3 box, as the game's Copy code writes them."""
        self.open()
        self.browser.execute_script(
            "for (const id of ['size-x', 'size-y', 'size-z'])"
            "  document.getElementById(id).value = 2;")
        self.new_game()
        self.tap_command("copy-code")
        board = self.browser.find_element(By.ID, "board-code").get_attribute("value")
        self.tap("menu-button")
        self.browser.execute_script(
            "for (const id of ['size-x', 'size-y', 'size-z'])"
            "  document.getElementById(id).value = 3;")
        self.new_game()
        self.tap_command("next-level")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.tap_command("copy-code")
        level = self.browser.find_element(By.ID, "board-code").get_attribute("value")
        self.assertRegex(board, r"^2x2x2:")
        self.assertRegex(level, r"^3x3x3/1:")
        return board, level

    # A link's code opens its board (a level code its level); a bad code gives its error line in
    # the menu and no game.
    def test_link_with_a_code_opens_its_board(self):
        board, level = self.codes()
        for name, code, check in (
                ("board", board, lambda state: state["size"] == [2, 2, 2] and state["lit"] == 8),
                ("level", level, lambda state: state["size"] == [3, 3, 3] and
                 state["cardLines"][0] == "Level 1")):
            with self.subTest(name):
                self.open(fragment="#" + quote(code, safe=":/"))
                state = self.wait_for(lambda state: state and state["playing"] and check(state))
                self.assertEqual(state["moves"], 0)
        with self.subTest("bad"):
            self.open(fragment="#" + damaged(board))
            message = self.browser.find_element(By.ID, "message")
            WebDriverWait(self.browser, 10).until(lambda _: message.text)
            self.assertEqual(message.text, "This code is damaged or mistyped.")
            self.assertIsNone(self.state())
            self.assertFalse(self.browser.find_element(By.ID, "play").is_displayed())
            self.assertTrue(self.browser.find_element(By.ID, "new-game").is_displayed())

    # The code box opens a typed code, by Enter before any game and by Go during one (which reads
    # it as a paste does, and says why it turns a bad one down).
    def test_code_box_opens_a_code(self):
        board, level = self.codes()
        self.open()
        field = self.browser.find_element(By.ID, "board-code")
        field.send_keys(board, Keys.ENTER)
        self.wait_for(lambda state: state and state["playing"] and state["size"] == [2, 2, 2])
        self.tap("menu-button")
        field.clear()
        field.send_keys(level)
        self.tap("go-code")
        self.wait_for(lambda state: state["size"] == [3, 3, 3] and
                      state["cardLines"][0] == "Box 3 \u00D7 3 \u00D7 3, level 1")
        self.assertFalse(field.is_displayed(), "the menu stays over the game")
        self.tap("menu-button")
        field.clear()
        field.send_keys(damaged(board))
        self.tap("go-code")
        state = self.wait_for(lambda state: "This code is damaged or mistyped" in state["cardLines"])
        self.assertEqual(state["size"], [3, 3, 3])

    # Share hands the browser's sharing a link to the board, or, without it, copies the link.
    def test_share_gives_a_link_to_the_board(self):
        for way in ("share", "clipboard"):
            with self.subTest(way):
                self.open()
                self.new_game()
                self.browser.execute_script(
                    "window.shared = [];"
                    "const keep = (link) => { window.shared.push(link); return Promise.resolve(); };"
                    "if (arguments[0] === 'share') navigator.share = (data) => keep(data.url);"
                    "else { delete Navigator.prototype.share; navigator.share = undefined;"
                    "       Object.defineProperty(navigator, 'clipboard',"
                    "           {value: {writeText: keep}, configurable: true}); }", way)
                self.tap("share")
                shared = self.browser.execute_script("return window.shared;")
                code = self.browser.find_element(By.ID, "board-code").get_attribute("value")
                self.assertRegex(code, r"^3x3x3:")
                self.assertEqual(shared, [self.address + "#" + code])

    # The first game on a touch screen says how fingers play; the first touch takes it away, and
    # the next game of the page's life does not say it again.
    def test_first_game_tells_how_fingers_play_until_a_touch(self):
        self.open()
        note = self.browser.find_element(By.ID, "first-run")
        self.assertFalse(note.is_displayed())
        self.new_game()
        self.assertTrue(note.is_displayed())
        self.assertEqual(note.text, "Tap presses, drag turns, pinch zooms")
        self.tap("game")
        self.assertFalse(note.is_displayed())
        self.tap("menu-button")
        self.new_game()
        self.assertFalse(note.is_displayed())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
