#!/usr/bin/python3
"""The browser's frame time: the picture page (tests/web/picture.html, built into
build/web/picture) in headless Chromium draws a new N x N x N game with the game's renderer and,
beside it, the same cubes with a plain instanced draw, and prints one line each per N:
    web frame N=<n> median_ms=<ms>
    web reference N=<n> median_ms=<ms>

Usage: bench_web.py PICTURE_DIR [SIZES]   (SIZES as 3,10,20, the default)
"""

import os
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import serve, start_browser  # noqa: E402

FRAMES = 30


def main():
    folder = sys.argv[1]
    sizes = [int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "3,10,20").split(",")]
    server = serve(folder)
    with tempfile.TemporaryDirectory() as profile:
        browser = start_browser(profile)
        try:
            browser.get(f"http://127.0.0.1:{server.server_address[1]}/")
            WebDriverWait(browser, 30).until(
                lambda b: b.execute_script("return document.body.getAttribute('data-ready')"))
            for n in sizes:
                for kind, function in (("frame", "gameFrameMs"), ("reference", "referenceFrameMs")):
                    ms = browser.execute_script(
                        f"return Module.{function}(arguments[0], arguments[1]);", n, FRAMES)
                    print(f"web {kind} N={n} median_ms={ms:.2f}", flush=True)
        finally:
            browser.quit()
            server.shutdown()


if __name__ == "__main__":
    main()
