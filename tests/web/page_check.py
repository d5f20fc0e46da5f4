#!/usr/bin/env python3
"""The browser page end to end, in headless Chromium: it loads with no
console errors, a ship-sized picture is drawn where the page's state puts
the ship, (50, 200); holding D moves the ship right (in the state, and its
picture with it); holding the space bar puts the ship's shots in flight and
lit pixels ahead of it where there were none; hiding the tab pauses the game
(no update runs, even with D held) until the Resume button resumes it, the
window losing the focus pauses it, P resumes and pauses it; a pause draws
the card of the controls, and R on it starts the level again, recorded
anew: "Save recording" then downloads the recording as it stands, which
replays in the native kestrix-sim to the paused page's state, and the game
goes on recorded; paused after more than five seconds of play, Backspace
takes the game back exactly five seconds, and the recording as the page
saves it then (cut back) replays to that state; "Open recording" with a malformed recording shows the line
the desktop game prints for it and leaves the game as it was, and with a
good one replays it from the start, unsteered by the keys held, to the state
kestrix-sim reaches in as many updates; and the recording "Save recording"
downloads afterwards, the played session's since the restart, replays in
the native kestrix-sim to the state the page reported before the replay.
The browser and the simulator get a home of their own.

    page_check.py WEB_BUILD_DIR KESTRIX_SIM
    page_check.py --first-frames LOADS WEB_BUILD_DIR

The second form loads the page LOADS times in one browser and finds the
ship on the canvas in every load as soon as the page says the game has
started: the first frame waits for no animation frame and no picture
decoded in the background. Run in the asset folder. Exits 77 (skipped) when
the page is not built, and fails instead when CI=true.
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import player_in_state, program_environment  # noqa: E402
from user_files import RealFilesGuard  # noqa: E402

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


# The pixels of the colour of the session layer's panels (the card of the
# controls, the notices) in a part of the canvas.
LAYER_PIXELS = """
const [x0, y0, x1, y1] = arguments;
const canvas = document.getElementById('canvas');
const data = canvas.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
let count = 0;
for (let i = 0; i < data.length; i += 4) {
  if (data[i] == 20 && data[i + 1] == 34 && data[i + 2] == 52) ++count;
}
return count;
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
    return frame_number_line(driver.execute_script("return kestrixStateBlock()"))


def player(driver):
    """The ship's (x, y) and the number of its shots in flight, from the state."""
    return player_in_state(driver.execute_script("return kestrixStateBlock()"))


def ship_box(driver, at):
    """The lit box of the ship's picture (48 x 32) centred on `at`, when it is
    about that size (the picture has a transparent rim); else None."""
    x, y = int(at[0]), int(at[1])
    box = driver.execute_script(LIT_BOX, x - 30, y - 22, x + 30, y + 22)
    if box and 36 <= box[2] - box[0] + 1 <= 48 and 20 <= box[3] - box[1] + 1 <= 32:
        return box
    return None


def lit_ahead(driver, box):
    """The lit box in the ship's rows from 10 to 300 pixels ahead of it."""
    return driver.execute_script(LIT_BOX, box[2] + 10, box[1], box[2] + 300, box[3] + 1)


def download(driver, folder, name, timeout=20):
    """The text of `name` once the browser has finished saving it in `folder`."""
    path = os.path.join(folder, name)
    deadline = time.time() + timeout
    while not os.path.exists(path) or os.path.exists(path + ".crdownload"):
        if time.time() > deadline:
            fail("no %s was downloaded into %s (found %s)" % (name, folder, os.listdir(folder)))
        time.sleep(0.1)
    time.sleep(0.2)
    with open(path) as f:
        return f.read()


# Opened in the page: moves and fires, then the screen shrinks, so that the
# replay computes with the recorded size rather than the page's.
REPLAYED = """\
0 D
40 DF
90 size 900 500
100 SF
160 W
200 -
240 end
"""
REPLAYED_UPDATES = 240

# Malformed at its second line.
MALFORMED = "0 D\n30 DQ\n60 end\n"


def card_drawn(driver):
    """The card of the controls' panel fills the middle of the canvas, just
    below its centre."""
    cx, cy = driver.execute_script("const c = document.getElementById('canvas'); "
                                   "return [Math.floor(c.width / 2), Math.floor(c.height / 2)];")
    return driver.execute_script(LAYER_PIXELS, cx - 100, cy, cx + 100, cy + 100) > 5000


def check_start_again(driver, scratch, sim, home, downloads):
    """Paused, the card of the controls is drawn; R starts the level again,
    unpaused; "Save recording" saves the new recording as it stands, which
    replays to the paused page's state, and the game goes on."""
    if not card_drawn(driver):
        fail("the paused page does not draw the card of the controls")
    before = frame_of(driver.execute_script("return kestrixStateBlock()"))
    press(driver, "r")
    wait_paused(driver, 0, "R on the pause did not start the game again")
    time.sleep(0.3)
    press(driver, "p")
    wait_paused(driver, 1, "P did not pause the game started again")
    state = driver.execute_script("return kestrixStateBlock()")
    if not 0 < frame_of(state) < before:
        fail("R did not start the level again: update %d before, %d after" % (before, frame_of(state)))
    driver.find_element(By.ID, "save").click()
    script = download(driver, downloads, "kestrix-session.keys")
    check_replays_to(sim, home, scratch, "restarted", script, state, "the recording saved after R")
    if not driver.find_element(By.ID, "save").is_enabled() or status(driver) != "Recording saved":
        fail("after saving, the page cannot save again (status '%s')" % status(driver))
    play_a_moment(driver, state, "after the recording was saved")


def check_rewind(driver, scratch, sim, home):
    """From a pause: play until past five seconds after the start again,
    pause, and press Backspace: the game goes back exactly 300 updates, and
    the recording saved then, cut back, replays to the page's state."""
    press(driver, "p")
    wait_paused(driver, 0, "P did not resume the game before the rewind")
    hold(driver, "s", 0.3)
    release(driver, "s")
    deadline = time.time() + 20
    while frame_number_of(driver) < 400:
        if time.time() > deadline:
            fail("the game did not reach update 400 within 20 s")
        time.sleep(0.1)
    press(driver, "p")
    wait_paused(driver, 1, "P did not pause the game before the rewind")
    before = frame_number_of(driver)
    press(driver, Keys.BACKSPACE)
    deadline = time.time() + 3
    while frame_number_of(driver) != before - 300:
        if time.time() > deadline:
            fail("Backspace did not take the game back 300 updates: %d, then %d" %
                 (before, frame_number_of(driver)))
        time.sleep(0.05)
    state = driver.execute_script("return kestrixStateBlock()")
    script = driver.execute_script("return kestrixSaveRecording()")
    check_replays_to(sim, home, scratch, "rewound", script, state, "the recording saved after Backspace")


def frame_number_of(driver):
    return frame_of(driver.execute_script("return kestrixStateBlock()"))


def play_a_moment(driver, paused_state, after):
    """From a pause: P resumes, and a moment later pauses again, the game
    further on than `paused_state`. Returns the state then."""
    press(driver, "p")
    wait_paused(driver, 0, "P did not resume the game " + after)
    time.sleep(0.2)
    press(driver, "p")
    wait_paused(driver, 1, "P did not pause the game")
    state = driver.execute_script("return kestrixStateBlock()")
    if frame_of(state) <= frame_of(paused_state):
        fail("the game did not go on %s: %s" % (after, frame_number_line(state)))
    return state


def status(driver):
    return driver.find_element(By.ID, "status").text


def open_recording(driver, path):
    """Chooses `path` in the page's "Open recording" file chooser."""
    driver.find_element(By.ID, "recording").send_keys(path)


def wait_status(driver, wanted, why, timeout=5):
    deadline = time.time() + timeout
    while not wanted(status(driver)):
        if time.time() > deadline:
            fail("%s (the status says '%s')" % (why, status(driver)))
        time.sleep(0.05)


def frame_of(block):
    return int(frame_number_line(block).split()[1])


def frame_number_line(block):
    return next(line for line in block.splitlines() if line.startswith("frame "))


def check_replays_to(sim, home, scratch, name, script, state, what):
    """Writes a recording the page saved (WHAT) to SCRATCH/NAME.keys and has
    kestrix-sim replay it: fails unless it ends in the page's STATE."""
    keys = os.path.join(scratch, name + ".keys")
    with open(keys, "w") as out:
        out.write(script)
    status_code, stderr, replayed = simulate(sim, home, keys, os.path.join(scratch, name + ".state"))
    if status_code != 0 or replayed != state:
        fail("%s does not replay to the page's state (status %d, %s):\n%s" % (what, status_code, stderr, script))


def simulate(sim, home, keys, final=None, frames=None):
    """kestrix-sim --input keys [--frames frames] [--final-state final]: its
    exit status, its standard error and the final state it wrote (or None)."""
    command = [sim, "--input", keys]
    if frames is not None:
        command += ["--frames", str(frames)]
    if final:
        command += ["--final-state", final]
    run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60,
                         env=program_environment(home))
    state = None
    if final and run.returncode == 0:
        with open(final) as f:
            state = f.read()
    return run.returncode, run.stderr, state


def check_malformed_recording(driver, scratch, sim, home):
    """Opening a malformed recording shows the desktop game's line for it;
    the paused game stays as it was, recording. Returns its state."""
    bad = os.path.join(scratch, "malformed.keys")
    with open(bad, "w") as out:
        out.write(MALFORMED)
    status_code, stderr, _ = simulate(sim, home, bad)
    if status_code == 0 or not stderr.startswith("kestrix-sim: "):
        fail("kestrix-sim took the malformed recording: status %d, %s" % (status_code, stderr))
    wanted = "kestrix: " + stderr.strip()[len("kestrix-sim: "):]
    before = driver.execute_script("return kestrixStateBlock()")
    open_recording(driver, bad)
    wait_status(driver, lambda text: text == wanted,
                "the malformed recording's error is not shown as '%s'" % wanted)
    if driver.execute_script("return kestrixStateBlock()") != before or \
            driver.execute_script("return Module._kestrix_paused()") != 1:
        fail("opening a malformed recording changed the game")
    return before


def check_replay(driver, scratch, sim, home):
    """Opening REPLAYED replays it from the start whatever keys are held: the
    state the page reports mid-replay is kestrix-sim's after as many updates,
    and the replay stops after its last update."""
    keys = os.path.join(scratch, "replayed.keys")
    with open(keys, "w") as out:
        out.write(REPLAYED)
    open_recording(driver, keys)
    wait_status(driver, lambda text: text == "Replaying replayed.keys", "the recording is not replaying")
    hold(driver, "a", 0)
    deadline = time.time() + 10
    block = driver.execute_script("return kestrixStateBlock()")
    while frame_of(block) < 120:
        if time.time() > deadline:
            fail("the replay did not reach update 120 in 10 s: %s" % frame_number_line(block))
        time.sleep(0.05)
        block = driver.execute_script("return kestrixStateBlock()")
    frames = frame_of(block)
    final = os.path.join(scratch, "replayed.state")
    status_code, stderr, replayed = simulate(sim, home, keys, final, frames)
    if status_code != 0 or replayed != block:
        fail("the page's replay at update %d differs from kestrix-sim's (status %d, %s)" %
             (frames, status_code, stderr))
    while frame_of(driver.execute_script("return kestrixStateBlock()")) < REPLAYED_UPDATES:
        if time.time() > deadline:
            fail("the replay did not reach its end in 10 s")
        time.sleep(0.05)
    time.sleep(0.3)
    release(driver, "a")
    ended = frame_of(driver.execute_script("return kestrixStateBlock()"))
    if ended != REPLAYED_UPDATES:
        fail("the replay of %d updates went on to update %d" % (REPLAYED_UPDATES, ended))
    return frames


def page_built(web_dir):
    """Whether the page is built in `web_dir`; a missing page fails under
    CI=true, where the run must not pass with the page left out."""
    built = os.path.exists(os.path.join(web_dir, "index.html")) and \
        os.path.exists(os.path.join(web_dir, "kestrix.wasm"))
    if not built and os.environ.get("CI") == "true":
        fail("no browser page in %s (bash scripts/web.sh builds it); CI=true, so this fails" % web_dir)
    return built


def check_first_frames(web_dir, loads):
    """Loads the page `loads` times; in each, the ship is on the canvas as
    soon as the page says the game has started (window.kestrixReady, set in
    the same task that starts the game), with no console error."""
    server = serve(web_dir)
    with tempfile.TemporaryDirectory() as scratch:
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        driver = browser(os.path.join(scratch, "profile"), env=program_environment(home))
        try:
            for load in range(1, loads + 1):
                driver.get("http://127.0.0.1:%d/index.html?load=%d" % (server.server_port, load))
                deadline = time.time() + 20
                while not driver.execute_script("return window.kestrixReady === true"):
                    if time.time() > deadline:
                        fail("load %d of %d: the page did not start within 20 s" % (load, loads))
                    time.sleep(0.02)
                at, _ = player(driver)
                box = ship_box(driver, at) if at else None
                if not box:
                    fail("load %d of %d: no ship drawn at %s when the game started" % (load, loads, at))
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
        home = os.path.join(scratch, "home")
        downloads = os.path.join(scratch, "downloads")
        os.mkdir(downloads)
        driver = browser(os.path.join(scratch, "profile"), env=program_environment(home))
        try:
            driver.set_script_timeout(20)
            driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": downloads})
            driver.get("http://127.0.0.1:%d/index.html" % server.server_port)
            deadline = time.time() + 20
            while not driver.execute_script("return window.kestrixReady === true"):
                if time.time() > deadline:
                    fail("the page did not start within 20 s")
                time.sleep(0.1)
            time.sleep(1.0)  # the pictures are decoded in the background

            driver.execute_script("Module._kestrix_toggle_pause()")  # still while the ship is looked at
            wait_paused(driver, 1, "the page's pause did not pause the game")
            at, _ = player(driver)
            start = ship_box(driver, at) if at else None
            if at != (50.0, 200.0) or not start:
                fail("no ship-sized picture drawn at the ship's start (50, 200): ship at %s, lit box %s" %
                     (at, start))
            driver.execute_script("Module._kestrix_toggle_pause()")
            wait_paused(driver, 0, "the page's pause did not resume the game")

            hold(driver, "d", 0.5)
            release(driver, "d")
            press(driver, "p")
            wait_paused(driver, 1, "P did not pause the game")
            moved_to, shots_before = player(driver)
            moved = ship_box(driver, moved_to) if moved_to else None
            if not moved_to or moved_to[0] < at[0] + 10 or moved_to[1] != at[1] or not moved:
                fail("holding D did not move the ship right: %s, then %s (lit box %s)" % (at, moved_to, moved))
            unfired = lit_ahead(driver, moved)
            press(driver, "p")
            wait_paused(driver, 0, "P did not resume the game")

            hold(driver, Keys.SPACE, 0.4)
            press(driver, "p")
            wait_paused(driver, 1, "P did not pause the game")
            release(driver, Keys.SPACE)
            _, shots_after = player(driver)
            shots = lit_ahead(driver, moved)
            if shots_before != 0 or shots_after == 0 or not shots or unfired:
                fail("holding the space bar: %d shots of the ship's before, %d after; lit ahead of it "
                     "%s without fire, %s with it" % (shots_before, shots_after, unfired, shots))
            press(driver, "p")
            wait_paused(driver, 0, "P did not resume the game")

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

            check_start_again(driver, scratch, sim, home, downloads)
            check_rewind(driver, scratch, sim, home)
            kept = check_malformed_recording(driver, scratch, sim, home)
            state = play_a_moment(driver, kept, "after a malformed recording")
            replayed_at = check_replay(driver, scratch, sim, home)
            # The replay took the played session's place, which is what is
            # saved: recorded since the restart, and saved once before (by
            # the button; a second download would wait for the browser's
            # leave to download several files).
            script = driver.execute_script("return kestrixSaveRecording()")
            errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        finally:
            driver.quit()
        if errors:
            fail("console errors:\n" + "\n".join(errors))
        if not script.rstrip().endswith("end"):
            fail("the recording has no end line:\n" + script)

        keys = os.path.join(scratch, "session.keys")
        with open(keys, "w") as out:
            out.write(script)
        status_code, stderr, replayed = simulate(sim, home, keys, os.path.join(scratch, "final.state"))
        if status_code != 0:
            fail("kestrix-sim exited with %d: %s" % (status_code, stderr))
        if replayed != state:
            fail("the replay's final state differs from the page's\nscript:\n%s" % script)
    print("ok: ship %s, after D %s, shots %s; replayed as kestrix-sim at update %d; %d lines recorded" %
          (start, moved, shots, replayed_at, script.count("\n")))
    return 0


def guarded():
    """main(), failing when the real user's game folders changed meanwhile."""
    with RealFilesGuard() as guard:
        status = main()
        touched = guard.changes()
    if touched:
        fail("the real user's files changed:\n" + "\n".join(touched))
    return status


if __name__ == "__main__":
    sys.exit(guarded())
