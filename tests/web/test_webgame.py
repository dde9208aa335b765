#!/usr/bin/python3
"""The browser edition's game, driven in headless Chromium: New Game shows the canvas, the pointer
and a click play on it, a key from each group of the command table does what it does on the
desktop, the card and the controls are drawn in HTML over the canvas, the win message shows in the
page and takes the keys after a win by mouse, the line under the game follows a level, a solver
worker that dies answers its work as failed, and the console shows no error. The game's state is
read through the page's read-only hook Module.gameState(); the picture through the canvas's
drawing buffer.

Usage: test_webgame.py PAGE_DIR PICTURE_TABLE
"""

import json
import os
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import (PageTest, after_next_frame, assert_picture_table, errors_in_console,
                     open_menu, switched, untimed)

PAGE_DIR, PICTURE_TABLE = sys.argv[1], sys.argv[2]
CANVAS_SIZE = (632, 446)
START_CAMERA = {"offset": [100, 5, 0], "focalLength": 50}
# The levels of the ladder of boxes, as the README lists them.
LADDER_LEVELS = 119


class GamePageTest(PageTest):
    """The game page's hooks and inputs, for the tests of a page folder."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        open_menu(cls.browser, cls.address)

    def card_lines(self):
        return self.browser.execute_script(
            "return Array.from(document.getElementById('card').children)"
            "            .map(line => line.textContent);")

    def choose(self, size, button):
        """Types the size into the menu's fields and presses its button."""
        self.browser.execute_script(
            "for (const [id, text] of arguments[0]) document.getElementById(id).value = text;",
            list(zip(("size-x", "size-y", "size-z"), map(str, size))))
        self.browser.find_element(By.ID, button).click()

    def new_game(self, size=(3, 3, 3), button="new-game"):
        self.choose(size, button)
        return self.wait_for(lambda state: state and state["playing"] and
                             state["size"] == list(size))

    def canvas(self):
        return self.browser.find_element(By.ID, "game")

    def press(self, *keys, hold=()):
        """Presses the keys on the focused game, each with the modifiers `hold` held."""
        actions = ActionChains(self.browser)
        for key in keys:
            for modifier in hold:
                actions.key_down(modifier)
            actions.send_keys(key)
            for modifier in reversed(hold):
                actions.key_up(modifier)
        actions.perform()

    def pointer_to(self, x, y):
        """Moves the pointer to CSS pixel (x, y) of the picture, inside the canvas's border: the
        offsets count from the middle of the canvas's border box."""
        move = ActionBuilder(self.browser)
        move.pointer_action.move_to(self.canvas(), round(x + 1 - (CANVAS_SIZE[0] + 2) / 2),
                                    round(y + 1 - (CANVAS_SIZE[1] + 2) / 2))
        move.perform()

    def pixel(self, x, y):
        """The drawn colour at CSS pixel (x, y) of the picture, after the next frame."""
        return self.browser.execute_async_script(
            "const [x, y, done] = arguments;"
            "requestAnimationFrame(() => requestAnimationFrame(() => {"
            "  const canvas = document.getElementById('game');"
            "  const gl = canvas.getContext('webgl2');"
            "  const ratio = canvas.width / canvas.clientWidth;"
            "  const pixel = new Uint8Array(4);"
            "  gl.readPixels(Math.round(x * ratio), canvas.height - 1 - Math.round(y * ratio), 1, 1,"
            "                gl.RGBA, gl.UNSIGNED_BYTE, pixel);"
            "  done(Array.from(pixel));"
            "}));", x, y)

    def corner_point(self):
        """The middle, in CSS pixels of the picture, of where the canvas shows the first corner
        cube of the 3 x 3 x 3 box that a scan of it meets, and that cube: away from the cube's
        edges, whose pixels the antialiasing blends."""
        found = self.browser.execute_script(
            "const [width, height] = arguments;"
            "let corner = null, sumX = 0, sumY = 0, count = 0;"
            "for (let y = 2; y < height; y += 4) for (let x = 2; x < width; x += 4) {"
            "  const cell = JSON.parse(Module.cubeAt(x, y));"
            "  if (!cell || !cell.every(index => index === 0 || index === 2)) continue;"
            "  if (!corner) corner = cell;"
            "  if (cell.join() !== corner.join()) continue;"
            "  sumX += x; sumY += y; count += 1;"
            "}"
            "return corner && [[Math.round(sumX / count), Math.round(sumY / count)], corner];",
            *CANVAS_SIZE)
        if not found:
            self.fail("the canvas picks no corner cube of the 3 x 3 x 3 box")
        point, cell = tuple(found[0]), found[1]
        self.assertEqual(self.browser.execute_script(
            "return JSON.parse(Module.cubeAt(arguments[0], arguments[1]));", *point), cell)
        return point, cell



class WebGameTest(GamePageTest):
    page_dir = PAGE_DIR

    # New Game.

    def test_new_game_shows_the_canvas_with_every_lamp_lit(self):
        state = self.new_game()
        self.assertEqual((state["lit"], state["moves"]), (27, 0))
        self.assertEqual(state["camera"], START_CAMERA)

    def test_new_game_shows_the_desktops_colours(self):
        self.new_game()
        self.pointer_to(5, 5)  # over the background: no cube red
        self.wait_for(lambda state: state["hover"] is None)
        self.pixel(5, 5)  # a frame drawn since
        assert_picture_table(self, self.browser, PICTURE_TABLE, 1)
        box = self.browser.execute_script(
            "const box = document.getElementById('game').getBoundingClientRect();"
            "return [box.width - 2, box.height - 2, document.activeElement.id];")
        self.assertEqual(box, [*CANVAS_SIZE, "game"])

    def test_random_game_starts_once_its_board_is_dealt(self):
        state = self.new_game(size=(4, 4, 4), button="random-game")
        self.assertEqual(state["moves"], 0)
        self.assertLess(state["lit"], 64)

    # The pointer and the click (these read the picture the canvas draws).

    def test_hover_turns_the_cube_red(self):
        self.new_game()
        point, cell = self.corner_point()
        before = self.pixel(*point)
        self.assertGreater(before[2], before[0] + 40, f"not translucent blue: {before}")
        self.pointer_to(*point)
        self.assertEqual(self.wait_for(lambda state: state["hover"])["hover"], cell)
        seen = self.pixel(*point)
        self.assertGreater(seen[0], seen[2], f"not red: {seen}")

    def test_click_on_the_corner_switches_the_corner_and_its_three_neighbours(self):
        self.new_game()
        point, cell = self.corner_point()
        self.pointer_to(*point)
        self.wait_for(lambda state: state["hover"] == cell)
        before = self.pixel(*point)
        ActionChains(self.browser).click().perform()
        state = self.wait_for(lambda state: state["moves"] == 1)
        self.assertEqual(state["lit"], 23)
        i, j, k = cell
        self.assertEqual(state["lamps"][(i * 3 + j) * 3 + k], "0")
        self.assertNotEqual(self.pixel(*point), before)

    def scroll(self, pixels):
        """Turns the wheel over the canvas where the pointer is, without moving the pointer; waits
        until the game zoomed."""
        before = self.state()["camera"]["focalLength"]
        ActionChains(self.browser).scroll_from_origin(
            ScrollOrigin.from_element(self.canvas()), 0, pixels).perform()
        self.wait_for(lambda state: state["camera"]["focalLength"] != before)

    # Keys and the wheel move the picture under a still pointer: the hover, and the next click,
    # are on the cube now under the pointer, never on the one that was there before.
    def test_hover_follows_the_picture_under_a_still_pointer(self):
        shift = (Keys.SHIFT,)
        cases = [  # name, what moves the picture, whether another cube comes under the pointer
            ("] peels", lambda: self.press("]"), True),
            ("+ spreads", lambda: self.press(*["+"] * 6), True),
            ("Shift+Right turns", lambda: self.press(*[Keys.ARROW_RIGHT] * 8, hold=shift), True),
            ("the wheel zooms out", lambda: self.scroll(800), True),
            ("Shift+Up, then Home", lambda: (self.press(Keys.ARROW_UP, hold=shift),
                                             self.press(Keys.HOME)), False),
        ]
        for name, move_picture, another_cube in cases:
            with self.subTest(name):
                self.new_game()
                point, cell = self.corner_point()
                self.pointer_to(*point)
                self.wait_for(lambda state: state["hover"] == cell)
                # The preview inverts the neighbours' cubes, the one behind among them: the pick
                # that follows the picture must see each cube as its lamp has it.
                self.wait_for(lambda state: state["preview"], seconds=3)
                self.browser.execute_script(
                    "window.pointerMoves = 0;"
                    "document.getElementById('game').onmousemove = () => ++window.pointerMoves;")
                move_picture()
                under = self.browser.execute_script(
                    "return JSON.parse(Module.cubeAt(arguments[0], arguments[1]));", *point)
                before = self.state()
                self.assertEqual(before["hover"], under)
                self.assertEqual(under != cell, another_cube, under)
                ActionChains(self.browser).click().perform()
                self.assertEqual(self.browser.execute_script("return window.pointerMoves;"), 0,
                                 "the pointer moved")
                expected = switched(before["lamps"], under) if under else before["lamps"]
                state = self.wait_for(lambda state: state["lamps"] == expected)
                self.assertEqual(state["moves"], 1 if under else 0)

    # The mouse's other inputs, at the desktop's scale: the command table's camera keys turn the
    # box as a drag of kOrbitKeyPixels (5) pixels does, and a wheel notch zooms by 1.1.

    def test_right_drag_turns_the_box_as_the_camera_keys_do(self):
        self.new_game()
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_DOWN, hold=(Keys.SHIFT,))
        by_keys = self.state()["camera"]
        self.new_game()
        drag = ActionBuilder(self.browser)
        drag.pointer_action.move_to(self.canvas(), -200, 0).pointer_down(MouseButton.RIGHT) \
            .move_to(self.canvas(), -190, 5).pointer_up(MouseButton.RIGHT)
        drag.perform()
        by_drag = self.wait_for(lambda state: state["camera"] != START_CAMERA)["camera"]
        for axis in range(3):
            self.assertAlmostEqual(by_drag["offset"][axis], by_keys["offset"][axis], places=6)

    def test_wheel_notch_forward_lengthens_the_focal_length(self):
        self.new_game()
        ActionChains(self.browser).scroll_from_origin(
            ScrollOrigin.from_element(self.canvas()), 0, -100).perform()
        state = self.wait_for(lambda state: state["camera"]["focalLength"] != 50)
        self.assertAlmostEqual(state["camera"]["focalLength"], 55.0, places=6)

    # A key from each group of the command table, as on the desktop.

    def test_cursor_keys_and_space_press_at_the_cursor(self):
        self.new_game()
        self.press(Keys.ARROW_LEFT)
        cursor = self.state()["cursor"]
        self.assertIsNotNone(cursor)
        self.press(Keys.SPACE)
        state = self.state()
        self.assertEqual(state["moves"], 1)
        i, j, k = cursor
        self.assertEqual(state["lamps"][(i * 3 + j) * 3 + k], "0")

    def test_history_keys_undo_redo_and_restart(self):
        cases = [  # name, keys, modifiers held, moves after, lit after
            ("U undoes", ["u"], (), 0, 27),
            ("Ctrl+Z undoes", ["z"], (Keys.CONTROL,), 0, 27),
            ("R redoes after U", ["u", "r"], (), 1, None),
            ("Ctrl+Y redoes after Ctrl+Z", ["z", "y"], (Keys.CONTROL,), 1, None),
            ("F5 restarts", [Keys.F5], (), None, 27),
        ]
        for name, keys, held, moves, lit in cases:
            with self.subTest(name):
                self.new_game()
                self.press(Keys.ARROW_LEFT, Keys.SPACE)
                pressed = self.state()
                self.press(*keys, hold=held)
                state = self.state()
                if moves is not None:
                    self.assertEqual(state["moves"], moves)
                self.assertEqual(state["lit"], pressed["lit"] if lit is None else lit)

    # Every keyboard row of the command table, read from the page's own copy of it, sends its
    # command from the key and place (KeyboardEvent.key and .code) a browser reports for it, so a
    # row is checked the day it is added; then the keys the table cannot name. Modifier bits as in
    # core/commandtable.h: 1 Shift, 2 Ctrl, 4 Alt.
    def test_every_key_of_the_command_table_sends_its_rows_command(self):
        table = json.loads(self.browser.execute_script("return Module.commandTableKeys();"))
        self.assertTrue(table, "the page lists no key of the command table")
        shift, ctrl, alt = 1, 2, 4
        rows = [(row["key"], row["code"], row["modifiers"], row["name"]) for row in table] + [
            ("C", "KeyC", 0, "contrast"),  # Caps Lock on
            # A character typed with Shift counts as typed alone; + also from the keypad.
            ("+", "Equal", shift, "spread"),
            ("+", "NumpadAdd", 0, "spread"),
            ("?", "Slash", shift, "controls"),
            ("Enter", "NumpadEnter", 0, "nothing"),
            # A letter of another script is taken by its place on the keyboard, as Qt does.
            ("г", "KeyU", 0, "undo"),
            # Keys and modifiers beyond the table are left to the page.
            ("u", "KeyU", alt, ""),
            ("v", "KeyV", 0, ""),
            ("Tab", "Tab", 0, ""),
            ("F2", "F2", 0, ""),
            ("x", "KeyX", 0, ""),
            ("ъ", "BracketRight", 0, ""),  # not at a letter's place: no fallback
            ("ArrowLeft", "ArrowLeft", ctrl, ""),
        ]
        sent = self.browser.execute_script(
            "return arguments[0].map(([key, code, held]) => Module.commandForKey(key, code, held));",
            [row[:3] for row in rows])
        for row, command in zip(rows, sent):
            with self.subTest(key=row[0], code=row[1], modifiers=row[2]):
                self.assertEqual(command, row[3])

    def test_camera_keys_turn_and_home_brings_the_start_view_back(self):
        self.new_game()
        self.press(Keys.ARROW_LEFT, hold=(Keys.SHIFT,))
        self.assertNotEqual(self.state()["camera"], START_CAMERA)
        self.assertIsNone(self.state()["cursor"])
        self.press(Keys.HOME)
        self.assertEqual(self.state()["camera"], START_CAMERA)

    def test_inside_the_box_keys(self):
        cases = [  # name, keys, what the state shows after
            ("] peels a layer", ["]"], lambda s: s["peel"]["layers"] == 1),
            ("[ puts it back", ["]", "["], lambda s: s["peel"]["layers"] == 0),
            ("+ spreads", ["+"], lambda s: s["spacing"] == 12.5),
            ("= spreads", ["="], lambda s: s["spacing"] == 12.5),
            ("- closes", ["+", "+", "-"], lambda s: s["spacing"] == 12.5),
            ("G shows ghosts", ["g"], lambda s: s["ghosts"]),
        ]
        for name, keys, shows in cases:
            with self.subTest(name):
                self.new_game()
                self.press(*keys)
                self.assertTrue(shows(self.state()), self.state())

    def hint_green_pixels(self):
        """How many of the picture's pixels are the hint marks' green, after the next frame."""
        return self.browser.execute_async_script(after_next_frame(
            "let count = 0;"
            "for (let at = 0; at < pixels.length; at += 4) {"
            "  if (pixels[at] < 40 && Math.abs(pixels[at + 1] - 178) <= 3 && pixels[at + 2] < 40)"
            "    ++count;"
            "}"
            "done(count);"))

    # The hint's outline is painted on the canvas too, in its green.
    def test_hint_keys_mark_moves_worked_out_on_the_worker(self):
        self.new_game()
        self.assertEqual(self.hint_green_pixels(), 0)
        self.press("h")
        state = self.wait_for(lambda state: len(state["hintMarks"]) == 1)
        self.assertEqual(state["hints"], "next-move")
        self.assertIn("Hints 1", state["cardLines"])
        self.assertGreater(self.hint_green_pixels(), 100)
        self.press("s")
        state = self.wait_for(lambda state: state["hints"] == "solution" and
                              len(state["hintMarks"]) > 1)

    def test_level_keys_deal_levels_on_the_worker(self):
        self.new_game()
        self.press("n")
        state = self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.assertEqual(state["moves"], 0)
        self.press("n")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 2")
        self.press("n", hold=(Keys.SHIFT,))
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")

    # The board code goes to the clipboard and, where the page may not read it, to the page's
    # board code field; Ctrl+V plays it back either way.
    def test_ctrl_c_and_ctrl_v_copy_and_play_a_board_code(self):
        self.new_game()
        self.press(Keys.ARROW_LEFT, Keys.SPACE)
        copied = self.state()
        self.press("c", hold=(Keys.CONTROL,))
        code = self.browser.find_element(By.ID, "board-code").get_attribute("value")
        self.assertTrue(code.startswith("3x3x3:"), code)
        self.press(Keys.ARROW_RIGHT, Keys.SPACE)
        self.assertNotEqual(self.state()["lamps"], copied["lamps"])
        self.press("v", hold=(Keys.CONTROL,))
        state = self.wait_for(lambda state: state["moves"] == 0)
        self.assertEqual(state["lamps"], copied["lamps"])

    def test_text_that_is_no_board_code_changes_nothing_and_the_card_says_why(self):
        self.new_game()
        before = self.state()
        self.browser.execute_script("Module.pasteCode('hello');")
        state = self.state()
        self.assertEqual(state["lamps"], before["lamps"])
        self.assertIn("This is not a board code", state["cardLines"])

    # A failure while the page draws a command (its own drawing, the rollback's, the failure's
    # own) or a frame: the board and the moves stay as they were, the card says why in one line,
    # and the game goes on, frames and keys.
    def test_a_failure_while_drawing_leaves_the_game_as_it_was_with_one_line(self):
        for draws, frames in ((1, 0), (3, 0), (0, 1)):
            with self.subTest(draws=draws, frames=frames):
                self.new_game()
                self.press(Keys.ARROW_RIGHT, Keys.SPACE)
                before = self.state()
                self.browser.execute_script("Module.failDrawing(arguments[0], arguments[1]);",
                                            draws, frames)
                if draws:
                    self.press(Keys.SPACE)
                state = self.wait_for(lambda s: "Not done: the view broke" in s["cardLines"])
                self.assertEqual(state["lamps"], before["lamps"])
                self.assertEqual(state["moves"], before["moves"])
                self.assertEqual([line for line in state["cardLines"] if line.startswith("Not")],
                                 ["Not done: the view broke"])
                self.press(Keys.SPACE)
                self.wait_for(lambda s: s["moves"] == before["moves"] + 1)

    def test_escape_and_enter_do_nothing(self):
        self.new_game()
        self.press(Keys.ARROW_LEFT)
        before = self.state()
        self.press(Keys.ESCAPE, Keys.ENTER, Keys.RETURN)
        self.assertEqual(untimed(self.state()), untimed(before))
        self.assertEqual(self.browser.execute_script("return document.activeElement.id;"), "game")

    # The card and the controls, in HTML over the canvas.

    def card(self):
        """The card element: whether it is hidden or shows the controls, its lines and text, and
        how far its edges lie inside the picture's (the canvas's box within its border)."""
        return self.browser.execute_script(
            "const card = document.getElementById('card');"
            "const box = card.getBoundingClientRect();"
            "const game = document.getElementById('game');"
            "const outer = game.getBoundingClientRect();"
            "const left = outer.left + game.clientLeft, top = outer.top + game.clientTop;"
            "return {hidden: card.hidden, controls: card.classList.contains('controls'),"
            "        lines: Array.from(card.children).map(e => e.textContent),"
            "        text: card.textContent, left: box.left - left,"
            "        right: left + game.clientWidth - box.right, top: box.top - top,"
            "        bottom: top + game.clientHeight - box.bottom};")

    def test_f1_shows_the_status_card_over_the_top_right_corner(self):
        self.new_game()
        self.assertTrue(self.card()["hidden"])
        self.press(Keys.F1)
        card = self.card()
        self.assertFalse(card["hidden"])
        # Read in one go: the par may come in between two reads.
        self.assertEqual(*self.browser.execute_script(
            "return [Array.from(document.getElementById('card').children)"
            "            .map(line => line.textContent),"
            "        JSON.parse(Module.gameState()).cardLines];"))
        self.assertTrue(card["lines"][0].startswith("Moves 0    Par"), card["lines"])
        self.assertEqual(card["lines"][-1], "? for the controls")
        self.assertTrue(0 < card["right"] < 20 and 0 < card["top"] < 20, card)
        self.press(Keys.F1)
        self.assertTrue(self.card()["hidden"])

    def test_clock_runs_on_the_card(self):
        self.new_game()
        self.press(Keys.F1)
        WebDriverWait(self.browser, 5, poll_frequency=0.05).until(
            lambda _: "Time 00:01" in self.card_lines())

    # The panel is the game's, over the canvas on a desktop-sized page; the next key only hides
    # it, whether the table has a row for that key or not.
    def test_question_mark_shows_the_controls_in_the_canvas_and_the_next_key_only_hides_them(self):
        for name, key in (("] peels no layer", "]"), ("x, a key without a command", "x")):
            with self.subTest(name):
                self.new_game()
                self.press("?")
                card = self.card()
                self.assertFalse(card["hidden"])
                self.assertTrue(card["controls"])
                for words in ("Mouse", "Right drag", "History", "Ctrl+C, Ctrl+V", "peel, put back"):
                    self.assertIn(words, card["text"])
                for edge in ("left", "right", "top", "bottom"):
                    self.assertGreaterEqual(card[edge], 0, f"the controls leave the canvas: {card}")
                before = self.state()
                self.press(key)
                self.assertEqual(untimed(self.state()), {**untimed(before), "controls": False})
                self.assertTrue(self.card()["hidden"])

    def test_preview_blinks_the_hovered_cubes_neighbours(self):
        self.new_game()
        self.press(Keys.ARROW_LEFT)
        self.wait_for(lambda state: state["preview"], seconds=3)

    # The layer map (L), drawn over the canvas and read by the game against its own layout.

    def map_square_centre(self, cell):
        """The middle of the cell's square on the map, once laid out: a new game's core learns the
        view's size, which the layout needs, at the page's next frame."""
        squares = []

        def laid_out(browser):
            squares.append(json.loads(browser.execute_script(
                "return Module.mapSquare(...arguments);", *cell)))
            return squares[-1] is not None
        WebDriverWait(self.browser, 5, poll_frequency=0.05).until(
            laid_out, f"no square for {cell}")
        square = squares[-1]
        x, y, width, height = square
        return x + width / 2, y + height / 2

    def map_pixel(self, x, y):
        """The map's colour at CSS pixel (x, y) of the picture, after the next frame."""
        return self.browser.execute_async_script(
            "const [x, y, done] = arguments;"
            "requestAnimationFrame(() => requestAnimationFrame(() => {"
            "  const map = document.getElementById('layermap');"
            "  const border = document.getElementById('game').clientLeft;"
            "  const ratio = map.width / map.clientWidth;"
            "  const left = parseFloat(map.style.left) - border;"
            "  const top = parseFloat(map.style.top) - border;"
            "  const data = map.getContext('2d').getImageData(Math.floor((x - left) * ratio),"
            "                                                 Math.floor((y - top) * ratio), 1, 1);"
            "  done(Array.from(data.data));"
            "}));", x, y)

    def click_at(self, x, y):
        self.pointer_to(x, y)
        ActionChains(self.browser).click().perform()

    def press_the_marked_squares(self):
        """Marks a shortest solution (S), takes the marks away and clicks their squares on the
        layer map; returns the cells pressed once the board is clear."""
        self.press("s")
        marks = self.wait_for(lambda state: state["hints"] == "solution" and
                              state["hintMarks"])["hintMarks"]
        self.press("s")
        for cell in marks:
            self.click_at(*self.map_square_centre(cell))
        self.wait_for(lambda state: state["lit"] == 0)
        return marks

    def test_layer_map_solves_a_level_by_its_squares_alone(self):
        self.new_game()
        self.press("n")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.press("l")
        state = self.wait_for(lambda state: state["map"])
        cells = [(i, j, k) for i in range(3) for j in range(3) for k in range(3)]
        for cell in cells:
            lit = state["lamps"][(cell[0] * 3 + cell[1]) * 3 + cell[2]] == "1"
            colour = self.map_pixel(*self.map_square_centre(cell))
            self.assertEqual(colour[2] > 200 and colour[0] < 60, lit, f"{cell}: {colour}")
        marks = self.press_the_marked_squares()
        state = self.state()
        self.assertEqual(state["moves"], len(marks))
        self.assertFalse(state["winMessage"])
        self.assertTrue(any(line.startswith("Level 1 solved") for line in state["cardLines"]))

    # The middle cell, behind lit cubes on every side, is hovered, blinks its neighbours and is
    # pressed through its square.
    def test_layer_map_square_presses_the_cell_behind_the_lit_cubes(self):
        self.new_game()
        self.press("l")
        self.wait_for(lambda state: state["map"])
        point = self.map_square_centre((1, 1, 1))
        self.pointer_to(*point)
        self.wait_for(lambda state: state["hover"] == [1, 1, 1])
        self.wait_for(lambda state: state["preview"], seconds=3)
        before = self.state()["lamps"]
        ActionChains(self.browser).click().perform()
        state = self.wait_for(lambda state: state["moves"] == 1)
        self.assertEqual(state["lamps"], switched(before, (1, 1, 1)))
        self.press("l")
        WebDriverWait(self.browser, 5).until(lambda browser: browser.execute_script(
            "return document.getElementById('layermap').hidden;"))

    # A new game from the menu takes the old game's map away: its squares showed the old board.
    def test_a_new_game_after_the_map_shows_no_old_map(self):
        self.new_game()
        self.press("l")
        self.wait_for(lambda state: state["map"])
        self.click_at(*self.map_square_centre((1, 1, 1)))
        self.wait_for(lambda state: state["moves"] == 1)
        self.new_game((4, 4, 4))
        WebDriverWait(self.browser, 5).until(lambda browser: browser.execute_script(
            "return document.getElementById('layermap').hidden;"))
        self.press("l")
        self.wait_for(lambda state: state["map"])
        colour = self.map_pixel(*self.map_square_centre((1, 1, 1)))
        self.assertTrue(colour[2] > 200 and colour[0] < 60, f"the new board's lit cell: {colour}")

    # The level picker (P), over the view: a button a level of the ladder, with the game's texts.

    def picker_rows(self):
        """The picker's rows as the page shows them, [title, par, result, marked as the game's]
        each, or None while it is hidden."""
        return self.browser.execute_script(
            "if (document.getElementById('picker').hidden) return null;"
            "return Array.from(document.querySelectorAll('#picker-rows button')).map(row =>"
            "  [...['.title', '.par', '.result'].map(part => row.querySelector(part).textContent),"
            "   row.classList.contains('current')]);")

    def solve_level_one(self):
        """Level 1 of a new 3 x 3 x 3 game, solved in the fewest moves by pressing the squares of
        the layer map that S marks."""
        self.new_game()
        self.press("n")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.press("l")
        self.wait_for(lambda state: state["map"])
        marks = self.press_the_marked_squares()
        self.press("l")
        return len(marks)

    def test_p_shows_a_row_for_each_level_of_the_ladder_and_hides_it_again(self):
        self.new_game()
        self.assertIsNone(self.picker_rows())
        self.press("p")
        state = self.wait_for(lambda state: state["picker"]["shown"])
        rows = self.picker_rows()
        self.assertEqual(len(rows), LADDER_LEVELS)
        self.assertEqual(rows[0][:2], ["3 \u00D7 3 \u00D7 3, level 1", "par 3"])
        self.assertNotIn(True, [row[3] for row in rows])  # no level played
        self.assertEqual(rows[11][:2], ["3 \u00D7 3 \u00D7 4, level 1", "par 11"])
        self.assertEqual(rows[-1][:2], ["8 \u00D7 8 \u00D7 8, level 10", "par \u2264 88"])
        self.assertEqual([row[:3] for row in rows],
                         [[row["title"], row["par"], row["result"]]
                          for row in state["picker"]["rows"]])
        # Over the view, not beside it.
        over = self.browser.execute_script(
            "const picker = document.getElementById('picker').getBoundingClientRect();"
            "const game = document.getElementById('game').getBoundingClientRect();"
            "return picker.left >= game.left && picker.right <= game.right &&"
            "       picker.top >= game.top && picker.bottom <= game.bottom;")
        self.assertTrue(over, "the picker is not over the view")
        self.press("p")
        self.assertFalse(self.wait_for(lambda state: not state["picker"]["shown"])["picker"]["rows"])
        self.assertIsNone(self.picker_rows())

    # A level solved shows its stars in its row, which is the game's row; a new game from the menu
    # keeps this run's results. The page is loaded again first, as the other tests' solves are
    # this run's too.
    def test_a_solved_level_shows_its_stars_across_new_games(self):
        open_menu(self.browser, self.address)
        self.new_game()
        self.press("p")
        self.wait_for(lambda state: state["picker"]["shown"])
        self.assertEqual([row[2] for row in self.picker_rows() if row[2]], [])
        moves = self.solve_level_one()
        self.assertEqual(moves, 3)
        self.press("p")
        self.wait_for(lambda state: state["picker"]["shown"])
        self.assertEqual(self.picker_rows()[0],
                         ["3 \u00D7 3 \u00D7 3, level 1", "par 3", "\u2605\u2605\u2605 3 moves",
                          True])
        self.assertEqual([row for row in self.picker_rows() if row[2]], [self.picker_rows()[0]])
        self.new_game((4, 4, 4))
        self.assertIsNone(self.picker_rows())
        self.press("p")
        self.wait_for(lambda state: state["picker"]["shown"])
        rows = self.picker_rows()
        self.assertEqual(rows[0][2], "\u2605\u2605\u2605 3 moves")

    # A row clicked starts its level, on its own box, and the picker goes; the view has the keys.
    def test_a_row_clicked_starts_its_level_on_its_box(self):
        self.new_game()
        self.press("n")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.press("p")
        self.wait_for(lambda state: state["picker"]["shown"])
        titles = [row[0] for row in self.picker_rows()]
        self.assertEqual(titles.index("3 \u00D7 3 \u00D7 3, level 1"),
                         [row[3] for row in self.picker_rows()].index(True))
        step = titles.index("4 \u00D7 4 \u00D7 4, level 2")
        row = self.browser.find_elements(By.CSS_SELECTOR, "#picker-rows button")[step]
        self.browser.execute_script("arguments[0].scrollIntoView({block: 'center'});", row)
        row.click()
        state = self.wait_for(lambda state: state["size"] == [4, 4, 4] and
                              state["cardLines"][0] == "Box 4 \u00D7 4 \u00D7 4, level 2")
        self.assertFalse(state["picker"]["shown"])
        self.assertEqual(state["moves"], 0)
        self.assertGreater(state["lit"], 0)
        self.assertIsNone(self.picker_rows())
        self.assertEqual(self.browser.execute_script("return document.activeElement.id;"), "game")
        # The picker shown again marks the new level's row, scrolled into the list's view.
        self.press("p")
        self.wait_for(lambda state: state["picker"]["shown"])
        seen = self.browser.execute_script(
            "const list = document.getElementById('picker-rows').getBoundingClientRect();"
            "const row = document.querySelector('#picker-rows button.current');"
            "const box = row.getBoundingClientRect();"
            "return [row.querySelector('.title').textContent,"
            "        box.top >= list.top && box.bottom <= list.bottom];")
        self.assertEqual(seen, ["4 \u00D7 4 \u00D7 4, level 2", True])

    def picture_digest(self):
        """The whole picture's pixels, as one number, after the next frame."""
        return self.browser.execute_async_script(after_next_frame(
            "let digest = 0;"
            "for (let at = 0; at < pixels.length; ++at) digest = (digest * 31 + pixels[at]) >>> 0;"
            "done([canvas.width, canvas.height, digest]);"))

    # F11 takes the browser's full screen, which the canvas fills beside the toolbar; F11 again
    # gives back the window's canvas and its picture.
    def test_f11_fills_the_screen_and_gives_back_the_picture(self):
        self.new_game()
        start = self.picture_digest()
        self.press(Keys.F11)
        self.wait_for(lambda state: state["fullView"])
        WebDriverWait(self.browser, 10).until(lambda browser: browser.execute_script(
            "const game = document.getElementById('game');"
            "const toolbar = document.getElementById('toolbar').getBoundingClientRect();"
            "return document.fullscreenElement === document.getElementById('play') &&"
            "  game.clientWidth + toolbar.width === window.innerWidth &&"
            "  game.clientHeight === window.innerHeight && toolbar.right === window.innerWidth;"))
        self.press(Keys.F11)
        self.wait_for(lambda state: not state["fullView"])
        WebDriverWait(self.browser, 10).until(lambda browser: browser.execute_script(
            "return document.fullscreenElement === null &&"
            "  document.getElementById('game').clientWidth === 632;"))
        self.assertEqual(self.picture_digest(), start)

    # The win message, in the page.

    def test_solving_shows_the_desktops_win_message_until_ok(self):
        self.new_game(size=(1, 1, 1))
        self.press(Keys.ARROW_LEFT, Keys.SPACE)
        self.assertTrue(self.state()["winMessage"])
        shown = self.browser.execute_script(
            "const win = document.getElementById('win');"
            "return [win.hidden, document.getElementById('win-caption').textContent,"
            "        Array.from(document.getElementById('win-text').children)"
            "             .map(line => line.textContent), document.activeElement.id];")
        self.assertEqual(shown[:2], [False, "Information"])
        self.assertEqual(shown[2][0], "Well Done! You completed Cubeflip 3D (Prototype)")
        self.assertIn("cubeflip3d@example.org", shown[2][1])
        self.assertEqual(shown[2][2], "Thanks for playing.")
        self.assertEqual(shown[3], "win-ok")
        self.press(Keys.ENTER)
        self.assertFalse(self.state()["winMessage"])
        self.assertTrue(self.browser.find_element(By.ID, "win").get_attribute("hidden"))
        self.assertEqual(self.browser.execute_script("return document.activeElement.id;"), "game")

    # A win by the mouse leaves the keys to the message as well: its button has the focus, so
    # Enter or Esc closes it, and the canvas takes the keys again.
    def test_a_win_by_mouse_gives_the_message_the_keys(self):
        for name, key in (("Enter", Keys.ENTER), ("Esc", Keys.ESCAPE)):
            with self.subTest(name):
                self.new_game(size=(1, 1, 1))
                point, cell = self.corner_point()
                self.pointer_to(*point)
                self.wait_for(lambda state: state["hover"] == cell)
                ActionChains(self.browser).click().perform()
                self.wait_for(lambda state: state["winMessage"])
                self.assertEqual(
                    self.browser.execute_script("return document.activeElement.id;"), "win-ok")
                self.press(key)
                self.assertFalse(self.state()["winMessage"])
                self.assertTrue(self.browser.find_element(By.ID, "win").get_attribute("hidden"))
                self.assertEqual(
                    self.browser.execute_script("return document.activeElement.id;"), "game")

    # The line under the game tells the level, its moves and its par as they change, and how the
    # level went once it is won, which opens no message.
    def test_the_line_under_the_game_follows_a_level(self):
        line = lambda: self.browser.find_element(By.ID, "game-status").text
        self.new_game()
        self.press("n")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.assertEqual(line(), "Level 1 on 3 \u00D7 3 \u00D7 3: 0 moves, par 3.")
        self.press(Keys.ARROW_LEFT, Keys.SPACE)
        self.assertEqual(line(), "Level 1 on 3 \u00D7 3 \u00D7 3: 1 move, par 3.")

        self.new_game(size=(1, 1, 1))
        self.press("n")
        self.wait_for(lambda state: state["cardLines"][0] == "Level 1")
        self.assertEqual(line(), "Level 1 on 1 \u00D7 1 \u00D7 1: 0 moves, par 1.")
        point, cell = self.corner_point()
        self.pointer_to(*point)
        self.wait_for(lambda state: state["hover"] == cell)
        ActionChains(self.browser).click().perform()
        state = self.wait_for(lambda state: state["moves"] == 1)
        self.assertFalse(state["winMessage"])
        self.assertEqual(line(), "Level 1 solved in 1 move \u2014 par 1 \u2605\u2605\u2605. "
                                 "N for box 3 \u00D7 3 \u00D7 3, level 1.")


# The worker's script fails at once, as a worker that dies does: the work it was given is answered
# as failed, with the reason the card and the menu give.
WORKER_DIED = "worker died"
STOPPED = "the solver stopped"


class DyingWorkerTest(GamePageTest):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.page_dir = os.path.join(cls.folder.name, "page")
        shutil.copytree(PAGE_DIR, cls.page_dir)
        with open(os.path.join(cls.page_dir, "cubeflip_worker.js"), "w", encoding="utf-8") as script:
            script.write(f'throw new Error("{WORKER_DIED}");\n')
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.folder.cleanup()

    # The worker's own error may reach the console; no other may.
    def tearDown(self):
        self.assertEqual([error for error in errors_in_console(self.browser)
                          if not ("cubeflip_worker.js" in error and WORKER_DIED in error)], [])

    def test_new_game_shows_and_its_card_says_why_there_is_no_par_and_no_hint(self):
        self.new_game()
        self.wait_for(lambda state: f"Par unavailable: {STOPPED}" in state["cardLines"])
        self.press(Keys.F1)
        self.assertIn(f"Par unavailable: {STOPPED}", self.card_lines())
        self.press("h")
        state = self.wait_for(lambda state: f"Hints unavailable: {STOPPED}" in state["cardLines"])
        self.assertIn(f"Hints unavailable: {STOPPED}", self.card_lines())
        self.assertEqual(state["hintMarks"], [])

    # As the desktop menu: its message says why, and no game starts.
    def test_random_game_starts_no_game_and_the_menu_says_why(self):
        self.new_game()
        self.choose((3, 3, 3), "random-game")
        message = self.browser.find_element(By.ID, "message")
        WebDriverWait(self.browser, 20).until(lambda _: message.text)
        self.assertEqual(message.text, f"{STOPPED}.")
        self.assertIsNone(self.state())
        self.assertEqual(self.browser.find_element(By.ID, "game-status").text, "")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
