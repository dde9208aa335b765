#!/usr/bin/python3
"""The browser edition's page on phone, tablet and desktop windows, in headless Chromium: after a
New Game nothing sticks out sideways, the menu and canvas fill a small window's width and stay
centred at the desktop's size in a large one, the canvas lies inside the window with a drawing
buffer of its CSS size in device pixels, and the picture and the picking both follow its size,
also after the window is resized or turned.

Usage: test_webfit.py PAGE_DIR
"""

import json
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from browser import PageTest, open_menu

PAGE_DIR = sys.argv[1]
GAME_VIEW = (632, 446)
# Width and height in CSS pixels, device pixels per CSS pixel, and whether it is a touch screen.
WINDOWS = (
    (320, 568, 2, True),
    (390, 844, 2, True),
    (768, 1024, 1.5, True),
    (1280, 800, 1, False),
)

# What the test reads of the page: the window, the elements whose box is not within its width, the
# main column's and the canvas's boxes, and the canvas's drawing buffer.
LAYOUT = """
const inside = (box) => box.left >= 0 && box.right <= innerWidth;
const sticking = [];
for (const element of document.body.querySelectorAll('*')) {
  const box = element.getBoundingClientRect();
  if (box.width > 0 && box.height > 0 && !inside(box)) {
    sticking.push(`${element.tagName}#${element.id} ${box.left}..${box.right}`);
  }
}
const canvas = document.getElementById('game');
const box = (element) => {
  const rect = element.getBoundingClientRect();
  return [rect.left, rect.top, rect.right, rect.bottom];
};
return {window: [innerWidth, innerHeight], ratio: devicePixelRatio,
        clientWidth: document.documentElement.clientWidth,
        scrollWidth: document.documentElement.scrollWidth, sticking: sticking,
        main: box(document.querySelector('main')), canvas: box(canvas),
        view: [document.getElementById('view').clientWidth,
               document.getElementById('view').clientHeight],
        css: [canvas.clientWidth, canvas.clientHeight], buffer: [canvas.width, canvas.height]};
"""

# Over the next frame's picture, on grids of CSS pixels: how many points of the canvas's edge are
# drawn on (not the white background), and the middle and count of the points drawn on and of the
# points where Module.cubeAt picks a cube (a pick reaches a little past a cube's drawn edge).
PICTURE = """
const done = arguments[0];
requestAnimationFrame(() => requestAnimationFrame(() => {
  const canvas = document.getElementById('game');
  const gl = canvas.getContext('webgl2');
  const width = canvas.clientWidth, height = canvas.clientHeight;
  const ratio = canvas.width / width;
  const pixels = new Uint8Array(canvas.width * canvas.height * 4);
  gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  const drawn = (x, y) => {
    const row = canvas.height - 1 - Math.floor((y + 0.5) * ratio);
    const at = 4 * (row * canvas.width + Math.floor((x + 0.5) * ratio));
    return pixels[at] + pixels[at + 1] + pixels[at + 2] < 3 * 255;
  };
  let edge = 0;
  for (let x = 0; x < width; x += 2) edge += drawn(x, 0) + drawn(x, height - 1);
  for (let y = 0; y < height; y += 2) edge += drawn(0, y) + drawn(width - 1, y);
  const sums = {drawn: [0, 0, 0], picked: [0, 0, 0]};
  for (let y = 1; y < height; y += 3) for (let x = 1; x < width; x += 3) {
    const add = (sum) => { sum[0] += x; sum[1] += y; sum[2] += 1; };
    if (drawn(x, y)) add(sums.drawn);
    if (JSON.parse(Module.cubeAt(x, y))) add(sums.picked);
  }
  const middle = ([x, y, n]) => [x / Math.max(n, 1), y / Math.max(n, 1), n];
  done({edge: edge, drawn: middle(sums.drawn), picked: middle(sums.picked)});
}));
"""


class WebFitTest(PageTest):
    page_dir = PAGE_DIR

    def tearDown(self):
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        super().tearDown()

    def emulate(self, width, height, ratio, touch):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch})

    def new_game(self):
        self.browser.find_element(By.ID, "new-game").click()
        WebDriverWait(self.browser, 20, poll_frequency=0.05).until(
            lambda browser: (json.loads(browser.execute_script("return Module.gameState();"))
                             or {}).get("playing"))

    def layout(self):
        return self.browser.execute_script(LAYOUT)

    def assert_buffer_is_device_pixels(self, layout):
        self.assertEqual(layout["buffer"], [round(size * layout["ratio"]) for size in layout["css"]])

    # The box wholly in the view, drawn where the pointer picks it: a picture or a pick made for
    # another size than the canvas's would be cut off, or lie apart from the other.
    def assert_picture_follows_the_size(self):
        seen = self.browser.execute_async_script(PICTURE)
        self.assertEqual(seen["edge"], 0, "the box is cut off at the canvas's edge")
        drawn, picked = seen["drawn"], seen["picked"]
        self.assertGreater(min(drawn[2], picked[2]), 100, seen)
        self.assertLess(abs(drawn[0] - picked[0]), 3, seen)
        self.assertLess(abs(drawn[1] - picked[1]), 3, seen)

    def test_page_fits_each_window_after_a_new_game(self):
        for width, height, ratio, touch in WINDOWS:
            with self.subTest(window=(width, height, ratio)):
                self.emulate(width, height, ratio, touch)
                open_menu(self.browser, self.address)
                self.new_game()
                layout = self.layout()
                # A page wider than a phone would make the phone zoom out: the window stays its own.
                self.assertEqual(layout["window"], [width, height])
                self.assertEqual(layout["ratio"], ratio)
                self.assertLessEqual(layout["scrollWidth"], width)
                self.assertEqual(layout["sticking"], [])
                left, top, right, bottom = layout["canvas"]
                self.assertTrue(left >= 0 and top >= 0 and right <= width and bottom <= height,
                                layout["canvas"])
                self.assert_buffer_is_device_pixels(layout)
                if not touch:
                    self.assertEqual(layout["css"], list(GAME_VIEW))
                    main_left, _, main_right, _ = layout["main"]
                    self.assertAlmostEqual(main_left, layout["clientWidth"] - main_right, delta=1)
                else:
                    self.assertEqual(right - left, width)  # the canvas and its border
                    self.assertEqual(layout["main"][2] - layout["main"][0], width)
                self.assert_picture_follows_the_size()

    # A window resized, then a phone turned, during a game: the canvas takes the new room (on a
    # touch screen, the view the toolbar leaves: the whole width in portrait, most of it in
    # landscape) and the game is drawn again at once, with nothing else changing in it.
    def test_canvas_follows_the_window_during_a_game(self):
        self.emulate(1280, 800, 1, False)
        open_menu(self.browser, self.address)
        self.new_game()
        for width, height, touch in ((390, 844, True), (844, 390, True), (1280, 800, False)):
            with self.subTest(window=(width, height)):
                self.emulate(width, height, 2, touch)
                css = list(GAME_VIEW) if not touch else None
                WebDriverWait(self.browser, 10).until(
                    lambda browser: self.layout()["css"] == (css or self.layout()["view"]) and
                    (css or width > height or self.layout()["css"][0] == width) and
                    (css or width < height or self.layout()["css"][1] == height))
                layout = self.layout()
                self.assertLessEqual(layout["scrollWidth"], width)
                self.assert_buffer_is_device_pixels(layout)
                self.assert_picture_follows_the_size()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
