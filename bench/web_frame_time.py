#!/usr/bin/python3
"""The browser's frame time at the late-level population: serves a
WebAssembly build's bench.html (scripts/web.sh builds it into build/web) on
127.0.0.1, opens it in headless Chromium from Debian, and prints the figures
the page reports: the frames measured and the sprites drawn, then the time
of each frame's draw (the game's draw_frame and the canvas calls it makes)
and the interval between animation frames, each as median, 99th percentile
and worst, in milliseconds. It reports and never fails on a time.

    bench/web_frame_time.py [WEB_BUILD_DIR] [FRAMES]

WEB_BUILD_DIR defaults to build/web, FRAMES (measured after 120 unmeasured
ones) to 600. Debian's Python runs it (/usr/bin/python3, which has Debian's
Selenium).
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import browser, serve  # noqa: E402


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(sys.argv) > 3:
        print("web_frame_time.py: at most two arguments, WEB_BUILD_DIR and FRAMES (try --help)", file=sys.stderr)
        return 2
    web_dir = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    frames = sys.argv[2] if len(sys.argv) > 2 else "600"
    if not frames.isdigit() or int(frames) < 1:
        print("web_frame_time.py: FRAMES must be a positive whole number, not '%s'" % frames, file=sys.stderr)
        return 2
    if not os.path.exists(os.path.join(web_dir, "bench.html")):
        print("web_frame_time.py: no bench.html in %s (bash scripts/web.sh builds it)" % web_dir, file=sys.stderr)
        return 2
    server = serve(web_dir)
    with tempfile.TemporaryDirectory() as scratch:
        driver = browser(os.path.join(scratch, "profile"))
        try:
            driver.get("http://127.0.0.1:%d/bench.html?frames=%s" % (server.server_port, frames))
            deadline = time.time() + 60 + int(frames) / 5
            figures = None
            while figures is None:
                if time.time() > deadline:
                    print("web_frame_time.py: the page reported nothing in time", file=sys.stderr)
                    return 1
                time.sleep(0.5)
                figures = driver.execute_script("return window.kestrixBenchFigures || null")
            agent = driver.execute_script("return navigator.userAgent")
        finally:
            driver.quit()
    print("browser %s" % agent)
    for line in figures:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
