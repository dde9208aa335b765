#!/usr/bin/python3
"""A phone's first game of the browser edition, in headless Chromium: from the navigation to the
page to the first frame that shows a new 3 x 3 x 3 game, on a 390 x 844 phone (touch emulated)
over a slow mobile network (DevTools' emulation: 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency)
with the processor slowed four times, in a fresh browser each time so that nothing comes from a
cache, the site's files sent gzipped as a host sends them. New Game is tapped the moment the menu answers. The median of several loads:

    web phone_first_game ms=<ms> loads=<n>

Usage: bench_webphone.py SITE_DIR [LOADS]   (the folder `scripts/web --dist` writes)
"""

import functools
import gzip
import http.server
import io
import os
import statistics
import sys
import tempfile
import threading

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import QuietHandler, start_browser  # noqa: E402

SITE_DIR = sys.argv[1]
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
# As bench_webtap.py has the phone.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
           "uploadThroughput": 750e3 / 8}
CPU_SLOWDOWN = 4

# Run in the page before its own scripts: New Game as soon as the menu answers, then at each
# animation frame a look along a few rows of the canvas's middle half; the first frame with anything
# drawn there after the game began is the first game's picture (performance.now() counts from the
# navigation).
STOPWATCH = """
window.firstGameMs = null;
const begin = () => {
  const menu = document.getElementById('menu');
  if (!menu || !menu.getAttribute('data-ready-ms')) return false;
  document.getElementById('new-game').click();
  const look = () => {
    const state = window.Module && Module.gameState && JSON.parse(Module.gameState());
    const canvas = document.getElementById('game');
    if (state && state.playing) {
      const gl = canvas.getContext('webgl2');
      const row = new Uint8Array(canvas.width * 4);
      const drawn = () => row.some((channel, at) => at % 4 !== 3 && channel < 250);
      let seen = false;
      for (let step = 8; step <= 24 && !seen; ++step) {
        gl.readPixels(0, Math.floor(canvas.height * step / 32), canvas.width, 1, gl.RGBA,
                      gl.UNSIGNED_BYTE, row);
        seen = drawn();
      }
      if (seen) {
        window.firstGameMs = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  return true;
};
new MutationObserver((changes, watcher) => { if (begin()) watcher.disconnect(); })
    .observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready-ms']});
"""


class CompressingHandler(QuietHandler):
    """Sends each file gzipped where the browser takes it so, as a published site's host does."""

    def send_head(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as file:
            body = gzip.compress(file.read(), compresslevel=6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


def first_game_ms(address):
    with tempfile.TemporaryDirectory() as profile:
        browser = start_browser(profile)
        try:
            browser.execute_cdp_cmd("Network.enable", {})
            browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            browser.execute_cdp_cmd("Network.emulateNetworkConditions", NETWORK)
            browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
            browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
            browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
            browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": STOPWATCH})
            browser.get(address)
            WebDriverWait(browser, 120, poll_frequency=0.1).until(
                lambda b: b.execute_script("return window.firstGameMs;") is not None)
            return browser.execute_script("return window.firstGameMs;")
        finally:
            browser.quit()


def main():
    handler = functools.partial(CompressingHandler, directory=SITE_DIR)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        times = [first_game_ms(f"http://127.0.0.1:{server.server_address[1]}/")
                 for _ in range(LOADS)]
    finally:
        server.shutdown()
    print(f"web phone_first_game ms={statistics.median(times):.0f} loads={len(times)}", flush=True)


if __name__ == "__main__":
    main()
