#!/usr/bin/python3
"""The browser's frame time: the picture page (web/picture.html, built into build/web/picture) in
headless Chromium draws a new N x N x N game with the game's renderer and, beside it, the same cubes
with a plain instanced draw, and prints one line each per N:
    web frame N=<n> median_ms=<ms>
    web reference N=<n> median_ms=<ms>

Usage: bench_web.py PICTURE_DIR [SIZES]   (SIZES as 3,10,20, the default)
"""

import functools
import http.server
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

FRAMES = 30


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    sizes = [int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "3,10,20").split(",")]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory() as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--no-first-run",
                         "--window-size=1280,1024", f"--user-data-dir={profile}"):
            options.add_argument(argument)
        browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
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
