#!/usr/bin/python3
"""The browser edition's page in headless Chromium: the time from the page's start to the menu
answering (the median of several loads, each in a fresh browser, so nothing comes from its cache),
the gzipped size of the WebAssembly the page downloads, and that of the whole published site.

Usage: bench_webload.py DIST_DIR [LOADS]   (the folder `scripts/web --dist` writes)

Lines:
  web load ms=<n> loads=<n>
  web wasm gzip_bytes=<n>            the page's program
  web worker_wasm gzip_bytes=<n>     the solver's worker, loaded at the first solver work
  web dist_gzip_kb=<n>               every file of the site, each gzipped, as a host may send them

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

SITE_DIR = sys.argv[1]
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 5


def gzip_bytes(name):
    with open(os.path.join(SITE_DIR, name), "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=9))


def dist_gzip_kb():
    return sum(gzip_bytes(name) for name in os.listdir(SITE_DIR)) / 1000


def main():
    server = serve(SITE_DIR)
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
    print(f"web dist_gzip_kb={dist_gzip_kb():.0f}")


if __name__ == "__main__":
    main()
