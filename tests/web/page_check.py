#!/usr/bin/env python3
"""The browser page end to end, in headless Chromium: it loads with no
console errors, the ship is drawn near (50, 200), holding D moves it right,
holding the space bar puts shots right of it, hiding the tab pauses the game
(no update runs, even with D held) until the Resume button resumes it, the
window losing the focus pauses it, P resumes and pauses it,
and the page's recording of that session replays in the native kestrix-sim
to the state the page reports.

    page_check.py WEB_BUILD_DIR KESTRIX_SIM
    page_check.py --first-frames LOADS WEB_BUILD_DIR

The second form loads the page LOADS times in one browser and finds the
ship on the canvas in every load as soon as the page says the game has
started: the first frame waits for no animation frame and no picture
decoded in the background. Run in the asset folder. Exits 77
(skipped) when the page is not built.
"""

import os
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import browser, serve

# The bounding box of the lit pixels in a part of the canvas, or null.
LIT_BOX = """
const [x0, y0, x1, y1] = arguments;
const canvas = document.getElementById('canvas');
const data = canvas.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
let box = null;
for (let y = 0; y < y1 - y0; ++y) {
  for (let x = 0; x < x1 - x0; ++x) {
    const i = 4 * (y * (x1 - x0) + x);
    if (data[i] + data[i + 1] + data[i + 2] < 120) continue;
    if (!box) box = [x + x0, y + y0, x + x0, y + y0];
    box[0] = Math.min(box[0], x + x0); box[1] = Math.min(box[1], y + y0);
    box[2] = Math.max(box[2], x + x0); box[3] = Math.max(box[3], y + y0);
  }
}
return box;
"""


# The page's visibility as the browser reports it, and the event it sends
# when the tab is hidden or shown again.
SET_HIDDEN = """
const hidden = arguments[0];
Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible', configurable: true});
document.dispatchEvent(new Event('visibilitychange'));
"""


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def hold(driver, key, seconds):
    ActionChains(driver).key_down(key).perform()
    time.sleep(seconds)


def release(driver, key):
    ActionChains(driver).key_up(key).perform()


def press(driver, key):
    ActionChains(driver).key_down(key).key_up(key).perform()


def wait_paused(driver, paused, why):
    deadline = time.time() + 2
    while driver.execute_script("return Module._kestrix_paused()") != paused:
        if time.time() > deadline:
            fail(why)
        time.sleep(0.05)


def frame_number(driver):
    block = driver.execute_script("return kestrixStateBlock()")
    return next(line for line in block.splitlines() if line.startswith("frame "))


def ship_box(driver):
    """The lit pixels around the ship's row, left of where enemies come."""
    return driver.execute_script(LIT_BOX, 0, 150, 500, 260)


def page_built(web_dir):
    return os.path.exists(os.path.join(web_dir, "index.html")) and \
        os.path.exists(os.path.join(web_dir, "kestrix.wasm"))


def check_first_frames(web_dir, loads):
    """Loads the page `loads` times; in each, the ship is on the canvas as
    soon as the page says the game has started (window.kestrixReady, set in
    the same task that starts the game), with no console error."""
    server = serve(web_dir)
    with tempfile.TemporaryDirectory() as scratch:
        driver = browser(os.path.join(scratch, "profile"))
        try:
            for load in range(1, loads + 1):
                driver.get("http://127.0.0.1:%d/index.html?load=%d" % (server.server_port, load))
                deadline = time.time() + 20
                while not driver.execute_script("return window.kestrixReady === true"):
                    if time.time() > deadline:
                        fail("load %d of %d: the page did not start within 20 s" % (load, loads))
                    time.sleep(0.02)
                box = ship_box(driver)
                if not box or not (box[0] <= 90 and box[2] >= 10 and box[1] <= 240 and box[3] >= 160):
                    fail("load %d of %d: no ship drawn near (50, 200) when the game started: lit box %s" %
                         (load, loads, box))
                errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
                if errors:
                    fail("load %d of %d: console errors:\n%s" % (load, loads, "\n".join(errors)))
        finally:
            driver.quit()
    print("ok: the ship drawn in all %d loads as the game started" % loads)
    return 0


def main():
    if sys.argv[1] == "--first-frames":
        if not page_built(sys.argv[3]):
            print("SKIP: no browser page in " + sys.argv[3])
            return 77
        return check_first_frames(sys.argv[3], int(sys.argv[2]))
    web_dir, sim = sys.argv[1], sys.argv[2]
    if not page_built(web_dir):
        print("SKIP: no browser page in " + web_dir)
        return 77
    server = serve(web_dir)
    with tempfile.TemporaryDirectory() as scratch:
        driver = browser(os.path.join(scratch, "profile"))
        try:
            driver.set_script_timeout(20)
            driver.get("http://127.0.0.1:%d/index.html" % server.server_port)
            deadline = time.time() + 20
            while not driver.execute_script("return window.kestrixReady === true"):
                if time.time() > deadline:
                    fail("the page did not start within 20 s")
                time.sleep(0.1)
            time.sleep(1.0)  # the pictures are decoded in the background

            start = ship_box(driver)
            if not start or not (start[0] <= 90 and start[2] >= 10 and start[1] <= 240 and start[3] >= 160):
                fail("no ship drawn near (50, 200): lit box %s" % start)

            hold(driver, "d", 0.5)
            release(driver, "d")
            time.sleep(0.1)
            moved = ship_box(driver)
            if not moved or moved[0] < start[0] + 10:
                fail("holding D did not move the ship right: %s, then %s" % (start, moved))

            hold(driver, Keys.SPACE, 0.4)
            ship_right = moved[2]
            shots = driver.execute_script(LIT_BOX, ship_right + 5, moved[1] - 20, 1000, moved[3] + 20)
            release(driver, Keys.SPACE)
            if not shots:
                fail("holding the space bar put no shots right of the ship (right edge %d)" % ship_right)

            driver.execute_script(SET_HIDDEN, True)
            wait_paused(driver, 1, "hiding the tab did not pause the game")
            paused_at = frame_number(driver)
            driver.execute_script(SET_HIDDEN, False)
            hold(driver, "d", 0.3)
            if frame_number(driver) != paused_at:
                fail("updates ran while paused: %s, then %s" % (paused_at, frame_number(driver)))
            button = driver.find_element(By.ID, "pause")
            if button.text != "Resume":
                fail("the paused page's button says '%s', not 'Resume'" % button.text)
            button.click()
            wait_paused(driver, 0, "the Resume button did not resume the game")
            time.sleep(0.3)
            release(driver, "d")
            if frame_number(driver) == paused_at:
                fail("no update ran after P resumed the game")

            # The window losing the focus pauses as the desktop window's does
            # (an element losing it, as the button did, does not).
            driver.execute_script("window.dispatchEvent(new FocusEvent('blur'));")
            wait_paused(driver, 1, "the window losing the focus did not pause the game")
            press(driver, "p")
            wait_paused(driver, 0, "P did not resume the game")
            press(driver, "p")
            wait_paused(driver, 1, "P did not pause the game")
            script, state = driver.execute_script("return [kestrixFinishRecording(), kestrixStateBlock()];")
            errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        finally:
            driver.quit()
        if errors:
            fail("console errors:\n" + "\n".join(errors))
        if not script.rstrip().endswith("end"):
            fail("the recording has no end line:\n" + script)

        keys = os.path.join(scratch, "session.keys")
        final = os.path.join(scratch, "final.state")
        with open(keys, "w") as out:
            out.write(script)
        run = subprocess.run([sim, "--input", keys, "--final-state", final], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True, timeout=60)
        if run.returncode != 0:
            fail("kestrix-sim exited with %d: %s" % (run.returncode, run.stderr))
        with open(final) as f:
            replayed = f.read()
        if replayed != state:
            fail("the replay's final state differs from the page's\nscript:\n%s" % script)
    print("ok: ship %s, after D %s, shots %s; %d lines recorded" %
          (start, moved, shots, script.count("\n")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
