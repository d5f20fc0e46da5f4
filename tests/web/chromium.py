"""Headless Chromium from Debian, driven by Selenium, and a quiet local web
server for a build folder: what the browser page's check and its frame-time
benchmark share."""

import functools
import http.server
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def serve(folder):
    """Serves `folder` on 127.0.0.1 at a free port (server.server_port)."""
    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, extra_flags=(), env=None):
    """Headless Chromium with a 1300 x 800 window, its profile in `profile`,
    its console kept for get_log("browser"); `env`, when given, is the
    environment of the driver and the browser (a home of their own, say)."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage",
                 "--user-data-dir=" + profile, "--window-size=1300,800") + tuple(extra_flags):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver", env=env), options=options)
