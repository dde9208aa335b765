#!/usr/bin/python3
"""The browser edition's answer to a tap, in headless Chromium on a phone-sized window (390 x 844,
touch emulated through DevTools): the time from a finger lifting off a cube of a new 5 x 5 x 5
game (the page's touchend, dispatched through DevTools) to the end of the frame whose picture shows
the cubes it switched, read back from the canvas. The median of several taps, each on a new game:

    web tap_to_frame ms=<ms> taps=<n>

Usage: bench_webtap.py SITE_DIR [TAPS]   (the folder `scripts/web --dist` writes, or build/web/page)
"""

import json
import os
import statistics
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import open_menu, serve, start_browser  # noqa: E402

SITE_DIR = sys.argv[1]
TAPS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
BOX = 5

# Arms the stopwatch for the next touchend at CSS pixel (x, y) of the picture: it starts as the
# event reaches the page (a capturing listener, ahead of the game's own), and stops at the end of
# the first animation frame after it whose drawn pixel there differs from the one drawn before the
# tap (read back, which waits for the drawing to finish).
ARM = """
const [x, y] = arguments;
const canvas = document.getElementById('game');
const gl = canvas.getContext('webgl2');
const ratio = canvas.width / canvas.clientWidth;
const read = () => {
  const pixel = new Uint8Array(4);
  gl.readPixels(Math.floor((x + 0.5) * ratio), canvas.height - 1 - Math.floor((y + 0.5) * ratio),
                1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  return pixel.join();
};
const before = read();
window.tapMs = null;
window.addEventListener('touchend', () => {
  const start = performance.now();
  const frame = () => {
    if (read() !== before) window.tapMs = performance.now() - start;
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}, {capture: true, once: true});
"""


def state(browser):
    return json.loads(browser.execute_script("return Module.gameState();") or "null")


def new_game(browser):
    browser.execute_script(
        "for (const id of ['size-x', 'size-y', 'size-z']) document.getElementById(id).value = "
        "arguments[0];"
        "document.getElementById('game').scrollIntoView({block: 'center'});"
        "document.getElementById('new-game').click();", BOX)
    WebDriverWait(browser, 20, poll_frequency=0.02).until(
        lambda b: (state(b) or {}).get("playing") and state(b)["moves"] == 0)
    # Two frames, so that the new game's picture is the one the stopwatch compares with.
    browser.execute_async_script(
        "requestAnimationFrame(() => requestAnimationFrame(arguments[0]));")


def middle_cube(browser):
    """The projected middle of the cube nearest the picture's middle, read through the page's
    pick: a tap there lands well inside the cube."""
    found = browser.execute_script(
        "const game = document.getElementById('game');"
        "const width = game.clientWidth, height = game.clientHeight;"
        "const cells = new Map();"
        "for (let y = 2; y < height; y += 4) for (let x = 2; x < width; x += 4) {"
        "  const cell = Module.cubeAt(x, y);"
        "  if (cell === 'null') continue;"
        "  const sum = cells.get(cell) || [0, 0, 0];"
        "  cells.set(cell, [sum[0] + x, sum[1] + y, sum[2] + 1]);"
        "}"
        "let best = null;"
        "for (const [sx, sy, n] of cells.values()) {"
        "  const x = Math.round(sx / n), y = Math.round(sy / n);"
        "  const away = Math.hypot(x - width / 2, y - height / 2);"
        "  if (!best || away < best[2]) best = [x, y, away];"
        "}"
        "return best;")
    if not found:
        raise RuntimeError("the picture shows no cube")
    return found[0], found[1]


def tap_ms(browser, x, y):
    browser.execute_script(ARM, x, y)
    left, top = browser.execute_script(
        "const game = document.getElementById('game');"
        "const box = game.getBoundingClientRect();"
        "return [box.left + game.clientLeft, box.top + game.clientTop];")
    point = {"id": 1, "x": left + x, "y": top + y}
    browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                            {"type": "touchStart", "touchPoints": [point]})
    browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    WebDriverWait(browser, 10, poll_frequency=0.02).until(
        lambda b: b.execute_script("return window.tapMs;") is not None)
    if state(browser)["moves"] != 1:
        raise RuntimeError("the tap pressed no cube")
    return browser.execute_script("return window.tapMs;")


def main():
    server = serve(SITE_DIR)
    times = []
    with tempfile.TemporaryDirectory() as profile:
        browser = start_browser(profile)
        try:
            browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
            browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
            open_menu(browser, f"http://127.0.0.1:{server.server_address[1]}/")
            new_game(browser)
            x, y = middle_cube(browser)
            for _ in range(TAPS):
                new_game(browser)
                times.append(tap_ms(browser, x, y))
        finally:
            browser.quit()
            server.shutdown()
    print(f"web tap_to_frame ms={statistics.median(times):.1f} taps={len(times)}", flush=True)


if __name__ == "__main__":
    main()
