#!/usr/bin/python3
"""The browser's picture, on the picture page (tests/web/picture.html) in headless Chromium: a new
3 x 3 x 3 game shows, at the pixels of tests/data/gamepicture.tsv, the colours the desktop's
picture test reads there (within 3 levels), on a plain and on a doubled screen; picking finds the
cube under a point; the page's console shows no error.

Usage: test_webpicture.py PICTURE_DIR PICTURE_TABLE
"""

import sys
import unittest

from selenium.webdriver.support.ui import WebDriverWait

from browser import PageTest, assert_picture_table

PICTURE_DIR, TABLE = sys.argv[1], sys.argv[2]


class WebPictureTest(PageTest):
    page_dir = PICTURE_DIR

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.open_new_game()

    @classmethod
    def open_new_game(cls):
        cls.browser.get(cls.address)
        WebDriverWait(cls.browser, 30).until(
            lambda browser: browser.execute_script(
                "return document.body.getAttribute('data-ready')"))
        cls.browser.execute_script("Module.showNewGame(3);")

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
        assert_picture_table(self, self.browser, TABLE, ratio)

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
