#!/usr/bin/python3
"""The browser's frame time at the late-level population, for both of the
page's renderers: serves a WebAssembly build's bench.html (scripts/web.sh
builds it into build/web) on 127.0.0.1, opens it in headless Chromium from
Debian once per renderer and round, the renderers taking turns (the frame
composed in WebAssembly, "framebuffer", then the 2D canvas drawing each
sprite, "canvas"), and prints, for each renderer, the frames measured and
the sprites drawn, then the time of each frame's draw (the game's draw_frame
with what the renderer does in it, the frame put on the canvas included)
and the interval between animation frames, each as median, 99th percentile
and worst in milliseconds, the median of the rounds' figures, e.g.

    framebuffer draw_ms median 5.10 p99 8.80 worst 12.00

and last the ratio of the two renderers' draw medians. It reports and never
fails on a time.

    bench/web_frame_time.py [WEB_BUILD_DIR] [FRAMES] [ROUNDS]

WEB_BUILD_DIR defaults to build/web, FRAMES (measured after 120 unmeasured
ones) to 600, ROUNDS (runs of each renderer) to 3. Debian's Python runs it
(/usr/bin/python3, which has Debian's Selenium).
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import browser, serve  # noqa: E402

RENDERERS = ("framebuffer", "canvas")


def run_page(server, frames, renderer):
    """The lines bench.html printed for one run, and the browser's name."""
    with tempfile.TemporaryDirectory() as scratch:
        driver = browser(os.path.join(scratch, "profile"))
        try:
            driver.get("http://127.0.0.1:%d/bench.html?frames=%s&renderer=%s" %
                       (server.server_port, frames, renderer))
            deadline = time.time() + 120 + int(frames) / 2
            figures = None
            while figures is None:
                if time.time() > deadline:
                    return None, None
                time.sleep(0.5)
                figures = driver.execute_script("return window.kestrixBenchFigures || null")
            return figures, driver.execute_script("return navigator.userAgent")
        finally:
            driver.quit()


def combined(lines):
    """One line of the rounds' lines ("draw_ms median A p99 B worst C"):
    the median of each figure."""
    words = [line.split() for line in lines]
    out = words[0][:]
    for i in range(2, len(out), 2):
        out[i] = "%.2f" % statistics.median(float(w[i]) for w in words)
    return " ".join(out)


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(sys.argv) > 4:
        print("web_frame_time.py: at most three arguments, WEB_BUILD_DIR, FRAMES and ROUNDS (try --help)",
              file=sys.stderr)
        return 2
    web_dir = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    frames = sys.argv[2] if len(sys.argv) > 2 else "600"
    rounds = sys.argv[3] if len(sys.argv) > 3 else "3"
    for name, value in (("FRAMES", frames), ("ROUNDS", rounds)):
        if not value.isdigit() or int(value) < 1:
            print("web_frame_time.py: %s must be a positive whole number, not '%s'" % (name, value),
                  file=sys.stderr)
            return 2
    if not os.path.exists(os.path.join(web_dir, "bench.html")):
        print("web_frame_time.py: no bench.html in %s (bash scripts/web.sh builds it)" % web_dir, file=sys.stderr)
        return 2
    server = serve(web_dir)
    runs = {renderer: [] for renderer in RENDERERS}
    agent = None
    for _ in range(int(rounds)):
        for renderer in RENDERERS:
            figures, agent = run_page(server, frames, renderer)
            if figures is None:
                print("web_frame_time.py: the %s page reported nothing in time" % renderer, file=sys.stderr)
                return 1
            runs[renderer].append(figures)
    print("browser %s" % agent)
    medians = {}
    for renderer in RENDERERS:
        by_kind = {}
        for figures in runs[renderer]:
            for line in figures:
                kind = line.split()[0]
                if kind == "frames" or kind.endswith("_ms"):
                    by_kind.setdefault(kind, []).append(line)
        for kind, lines in by_kind.items():
            line = lines[0] if kind == "frames" else combined(lines)
            print("%s %s" % (renderer, line))
            if kind == "draw_ms":
                medians[renderer] = float(line.split()[2])
    print("framebuffer/canvas draw median ratio %.2f (%s rounds)" %
          (medians["framebuffer"] / medians["canvas"], rounds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
