#!/usr/bin/python3
"""The browser edition's page in headless Chromium: the time from the page's start to the menu
answering (the median of several loads, each in a fresh browser, so nothing comes from its cache),
and the gzipped size of the WebAssembly the page downloads.

Usage: bench_webload.py PAGE_DIR [LOADS]

Lines:
  web load ms=<n> loads=<n>
  web wasm gzip_bytes=<n>            the page's program
  web worker_wasm gzip_bytes=<n>     the solver's worker, loaded at the first solver work

The frame lines (web frame, web reference) come from the game canvas's own benchmark,
bench/bench_web.py, which scripts/bench web runs after this one.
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


def gzip_bytes(name):
    with open(os.path.join(PAGE_DIR, name), "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=9))


def main():
    server = serve(PAGE_DIR)
    address = f"http://127.0.0.1:{server.server_address[1]}/"
    loads = []
    try:
        for _ in range(LOADS):
            with tempfile.TemporaryDirectory() as profile:
                browser = start_browser(profile)
                try:
                    loads.append(open_menu(browser, address))
                finally:
                    browser.quit()
    finally:
        server.shutdown()
    print(f"web load ms={statistics.median(loads):.0f} loads={len(loads)}")
    print(f"web wasm gzip_bytes={gzip_bytes('cubeflip.wasm')}")
    print(f"web worker_wasm gzip_bytes={gzip_bytes('cubeflip_worker.wasm')}")


if __name__ == "__main__":
    main()
