#!/usr/bin/python3
"""The browser edition's page in headless Chromium: the time from the page's start to the menu
answering (the median of several loads, each in a fresh browser, so nothing comes from its cache),
and the gzipped size of the WebAssembly the page downloads.

Usage: bench_web.py PAGE_DIR [LOADS]

Lines:
  web load ms=<n> loads=<n>
  web wasm gzip_bytes=<n>            the page's program
  web worker_wasm gzip_bytes=<n>     the solver's worker, loaded at the first solver work
  web frame N=<n> median_ms=<t>      the game's frame, once the canvas offers Module.timeFrames
  web reference N=<n> median_ms=<t>  a plain instanced draw of the same cubes in the same page

The frame lines come from a hook the game's canvas provides: Module.timeFrames(n, frames), which
starts an n x n x n game, draws `frames` frames of it and as many of the reference draw, and
returns {game: [ms...], reference: [ms...]}. Until the page has it, the bench says so on stderr.
"""

import gzip
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import open_menu, serve, start_browser  # noqa: E402

PAGE_DIR = sys.argv[1]
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
FRAME_SIZES = (3, 10, 20)
FRAMES = 60


def gzip_bytes(name):
    with open(os.path.join(PAGE_DIR, name), "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=9))


def frame_lines(browser):
    if not browser.execute_script("return typeof Module.timeFrames === 'function';"):
        print("web frame: the page has no Module.timeFrames hook yet", file=sys.stderr)
        return
    for n in FRAME_SIZES:
        times = browser.execute_script("return Module.timeFrames(arguments[0], arguments[1]);",
                                       n, FRAMES)
        print(f"web frame N={n} median_ms={statistics.median(times['game']):.3f}")
        print(f"web reference N={n} median_ms={statistics.median(times['reference']):.3f}")


def main():
    server = serve(PAGE_DIR)
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    loads = []
    try:
        for load in range(LOADS):
            with tempfile.TemporaryDirectory() as profile:
                browser = start_browser(profile)
                try:
                    loads.append(open_menu(browser, address))
                    if load == LOADS - 1:
                        frame_lines(browser)
                finally:
                    browser.quit()
    finally:
        server.shutdown()
    print(f"web load ms={statistics.median(loads):.0f} loads={len(loads)}")
    print(f"web wasm gzip_bytes={gzip_bytes('cubeflip.wasm')}")
    print(f"web worker_wasm gzip_bytes={gzip_bytes('cubeflip_worker.wasm')}")


if __name__ == "__main__":
    main()
