"""A session resumed where it stopped: a game killed with SIGKILL (so its
recording has no end line) is continued with a bare --continue, which picks
the newest recording, runs through it and hands the ship over at the killed
session's last recorded update. The continued session's recording holds the
killed one's input, then the new: kestrix-sim plays it to the killed
session's state at the hand-over and to the state the game wrote at exit.
The killed recording is left as it was. A long recording shows a progress
bar while it is run through; a malformed one, or none at all, is refused
with one line and status 2 before any window opens."""

import os
import signal
import subprocess
import sys
import time
from pathlib import Path

from harness import (LIME, Checks, Game, arguments, capture, hold, near, program_environment, recorded_lines,
                     simulate, tap, wait_until, xvfb)

CONTINUE_LINE = "INFO: CONTINUE: handed over after {} updates"


def recordings(folder):
    return sorted(p for p in folder.glob("*.keys")) if folder.exists() else []


def same_bytes(a, b):
    return a.exists() and b.exists() and a.read_bytes() == b.read_bytes()


def refused(args, out, options, home, what, checks):
    """The game started with `options` ends with status 2 and one line on
    standard error, with no display to open a window on."""
    result = subprocess.run([str(Path(args.game).resolve()), *options], cwd=args.assets,
                            env=program_environment(home), capture_output=True, timeout=60)
    lines = result.stderr.decode(errors="replace").splitlines()
    checks.check(result.returncode == 2 and len(lines) == 1 and lines[0].startswith("kestrix: "),
                 f"{what}: refused with one line and status 2 ({result.returncode}, {lines})")


def kill_a_session(args, display, out, home, folder, checks):
    """Plays a session and kills it; returns its recording."""
    before = set(recordings(folder))
    with Game(args.game, args.assets, display, out / "killed", home=home) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "the game to be killed opens its window"):
            return None
        hold(display, window, "d", 1.0)
        hold(display, window, "space", 1.5)
        hold(display, window, "w", 0.5)
        # The recording is written out once a second: kill once the last
        # key is in it, so that it holds the whole of the play.
        new = wait_until(lambda: [p for p in recordings(folder) if p not in before and "W" in p.read_text()], 5)
        os.killpg(game.process.pid, signal.SIGKILL)
        game.wait_for_exit(10)
    if not checks.check(len(new) == 1, f"the killed session left one recording ({new})"):
        return None
    lines = recorded_lines(new[0])
    checks.check(lines and lines[-1][1] != "end", f"it has no end line ({lines[-1:]})")
    return new[0]


def continue_killed(args, display, out, home, folder, checks):
    seeded = folder / "2020-01-01_00-00-00.keys"
    seeded.write_text("0 S\n30 end\n")
    hour_ago = time.time() - 3600
    os.utime(seeded, (hour_ago, hour_ago))
    killed = kill_a_session(args, display, out, home, folder, checks)
    if killed is None:
        return
    killed_bytes = killed.read_bytes()
    updates = int(recorded_lines(killed)[-1][0]) + 1
    killed_state = out / "killed.state"
    checks.check(simulate(args.sim, args.assets, out / "sim-home", killed, killed_state), "kestrix-sim plays the killed recording")

    continued_state = out / "continued.state"
    continued_state.unlink(missing_ok=True)
    before = set(recordings(folder))
    options = ["--continue", "--final-state", str(continued_state)]
    with Game(args.game, args.assets, display, out / "continue", options=options, home=home) as game:
        window = game.wait_for_window()
        checks.check(f"INFO: CONTINUE: running through {killed} ({updates} updates)" in game.lines(),
                     "a bare --continue runs through the newest recording")
        checks.check(game.wait_for_line(CONTINUE_LINE.format(updates), 30),
                     f"the ship is handed over after the killed session's {updates} updates")
        if window is not None:
            hold(display, window, "a", 1.0)
            tap(display, window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, "Escape ends the continued session with status 0")
    checks.check(killed.read_bytes() == killed_bytes, "the killed recording is left as it was")
    checks.check(seeded.exists(), "the older recording is still there")
    new = [p for p in recordings(folder) if p not in before]
    if not checks.check(len(new) == 1, f"the continued session has a recording of its own ({new})"):
        return
    lines = recorded_lines(new[0])
    checks.check(lines and lines[-1][1:] == ("end",) and int(lines[-1][0]) > updates,
                 f"it ends with its end line after the hand-over ({lines[-1:]})")
    checks.check(lines[:len(recorded_lines(killed))] == recorded_lines(killed) and
                 ("A",) in [words[1:] for words in lines],
                 "it holds the killed session's input, then the new")

    at_hand_over = out / "hand_over.state"
    checks.check(simulate(args.sim, args.assets, out / "sim-home", new[0], at_hand_over, updates) and same_bytes(at_hand_over, killed_state),
                 "kestrix-sim plays it to the killed session's last state at the hand-over")
    replayed = out / "replayed.state"
    checks.check(simulate(args.sim, args.assets, out / "sim-home", new[0], replayed) and same_bytes(replayed, continued_state),
                 "kestrix-sim plays it whole to the state the game wrote at exit, byte for byte")


def progress_bar(picture):
    """The bar's filled part: lime pixels in the middle row of the window."""
    y = picture.height // 2 + 6
    return picture.count(near(LIME, 2), 0, y, picture.width, y + 1) > 10


def progress_on_a_long_run(args, display, out, home, checks):
    long_run = out / "long.keys"
    long_run.write_text("0 D\n59999 -\n")
    options = ["--continue", str(long_run), "--no-record"]
    with Game(args.game, args.assets, display, out / "long", options=options, home=home) as game:
        window = game.wait_for_window()

        def bar_or_end():
            if progress_bar(capture(display, window)):
                return "bar"
            return "end" if CONTINUE_LINE.format(60000) in game.lines() else None

        seen = wait_until(bar_or_end, 120) if window is not None else None
        checks.check(seen == "bar", f"a long run through a recording shows a progress bar (saw {seen})")
        checks.check(game.wait_for_line(CONTINUE_LINE.format(60000), 300), "and then hands the ship over")
        if window is not None:
            tap(display, window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, "Escape ends it with status 0")


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    home = out / "home"
    folder = home / ".local" / "share" / "kestrix" / "replays"
    for old in recordings(folder):
        old.unlink()
    with Checks() as checks:
        refused(args, out, ["--continue"], out / "empty-home", "no recording at all", checks)
        malformed = out / "malformed.keys"
        malformed.write_text("0 D\n5 Q\n")
        refused(args, out, ["--continue", str(malformed)], out / "empty-home", "a malformed recording", checks)
        folder.mkdir(parents=True, exist_ok=True)
        with xvfb() as display:
            continue_killed(args, display, out, home, folder, checks)
            progress_on_a_long_run(args, display, out, home, checks)
    return checks.status


if __name__ == "__main__":
    sys.exit(main())
