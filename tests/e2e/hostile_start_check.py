"""Hostile recordings and start-ups, given to the real game (and, for the
recordings, to kestrix-sim as well): each is refused before any window with
one line and status 2, or plays as many updates as kestrix-sim and ends in
the same state, byte for byte. Also: a start whose window cannot open leaves
no recording behind, recordings named in the future do not push out the new
session's, SIGHUP ends the game as SIGTERM does, and --assets comes before
the working directory. Every program runs with its own HOME and XDG folders."""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from harness import Checks, Game, arguments, window_size, xvfb
from user_files import private_home

SCREEN = (1920, 1080)




def replays_in(env):
    folder = Path(env["XDG_DATA_HOME"]) / "kestrix" / "replays"
    return sorted(folder.iterdir()) if folder.is_dir() else []


def run(command, cwd, env, timeout=60):
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment.update(env)
    return subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True,
                          timeout=timeout, check=False)


# Recordings refused before any window opens, by the game and by kestrix-sim:
# (name, text or None for a directory, what the one line holds).
REFUSED = [
    ("huge_size", "0 W\n10 size 100000 100000\n60 end\n", "input:2: the width must be an integer from 1 to 16384"),
    ("wide_size", "0 size 65536 10\n", "input:1: the width"),
    ("last_update", "0 W\n18446744073709551615 D\n", "input:2: the update must be below 2^64 - 1"),
    ("garbage", "0 W\nhello there\n", "input:2: "),
    ("cut_mid_number", "0 W\n30 D\n4", "input:3: "),
    ("byte_order_mark", "\ufeff0 W\n", "input:1: "),
    ("unsorted", "10 W\n5 D\n", "input:2: "),
    ("negative", "-5 W\n", "input:1: "),
    ("too_large", "18446744073709551616 W\n", "input:1: "),
    ("directory", None, "is a directory"),
]

# Recordings that play: (name, text, the updates both play).
PLAYED = [
    ("no_end_line", "0 D\n30 DF\n70 WF\n99 -\n", 100),
    ("larger_than_the_screen", "0 size 16000 9000\n0 D\n40 DF\n90 end\n", 90),
    ("with_end_line", "0 S\n20 SF\n50 end\n", 50),
]


def check_refused(checks, args, out, display):
    for name, text, message in REFUSED:
        path = out / f"{name}.keys"
        if text is None:
            path.mkdir(exist_ok=True)
        else:
            path.write_bytes(text.encode())
        with tempfile.TemporaryDirectory() as home:
            env = private_home(home)
            env["DISPLAY"] = display
            started = time.monotonic()
            game = run([args.game, "--replay", str(path)], args.assets, env)
            took = time.monotonic() - started
            lines = game.stderr.splitlines()
            checks.check(game.returncode == 2 and len(lines) == 1 and message in game.stderr,
                         f"{name}: the game refuses it, status 2, one line with '{message}' "
                         f"(status {game.returncode}, {game.stderr.strip()!r}, {took:.2f} s)")
            checks.check("INFO: WINDOW" not in game.stdout, f"{name}: no window was opened")
            checks.check(replays_in(env) == [], f"{name}: nothing was recorded")
            sim = run([args.sim, "--input", str(path)], args.assets, env)
            checks.check(sim.returncode == 2 and message in sim.stderr,
                         f"{name}: kestrix-sim refuses it the same way ({sim.stderr.strip()!r})")


def check_played(checks, args, out, display):
    for name, text, updates in PLAYED:
        path = out / f"{name}.keys"
        path.write_text(text)
        simulated, replayed = out / f"{name}.sim.state", out / f"{name}.game.state"
        for f in (simulated, replayed):
            f.unlink(missing_ok=True)
        with tempfile.TemporaryDirectory() as home:
            env = private_home(home)
            sim = run([args.sim, "--input", str(path), "--final-state", str(simulated)], args.assets, env)
            checks.check(sim.returncode == 0, f"{name}: kestrix-sim plays it ({sim.stderr.strip()!r})")
            frame = simulated.read_text().split()[1] if simulated.exists() else "none"
            checks.check(frame == str(updates), f"{name}: kestrix-sim plays {updates} updates (got {frame})")
            (out / name).mkdir(exist_ok=True)
            options = ["--replay", str(path), "--final-state", str(replayed)]
            with Game(args.game, args.assets, display, out / name, env=env, options=options) as game:
                window = game.wait_for_window()
                ended = f"INFO: REPLAY: ended after {updates} updates"
                checks.check(game.wait_for_line(ended, 30), f"{name}: the game's replay plays {updates} updates")
                if window is not None:
                    width, height = window_size(display, window)
                    checks.check(width <= SCREEN[0] and height <= SCREEN[1],
                                 f"{name}: the window fits the screen ({width} x {height})")
                game.process.send_signal(signal.SIGTERM)
                checks.check(game.wait_for_exit(10) == 0, f"{name}: the replay ends with status 0")
            checks.check(replayed.exists() and simulated.exists()
                         and replayed.read_bytes() == simulated.read_bytes(),
                         f"{name}: the game and kestrix-sim end in the same state, byte for byte")


def check_final_state_refused(checks, args, out, display):
    for what, target in (("a missing folder", out / "missing" / "state.txt"), ("a folder", out)):
        with tempfile.TemporaryDirectory() as home:
            env = private_home(home)
            env["DISPLAY"] = display
            game = run([args.game, "--final-state", str(target)], args.assets, env, timeout=20)
            checks.check(game.returncode == 2 and game.stderr.startswith(f"kestrix: cannot write {target}: ")
                         and len(game.stderr.splitlines()) == 1,
                         f"--final-state in {what}: refused at once, status 2 ({game.stderr.strip()!r})")
            checks.check("INFO: WINDOW" not in game.stdout and replays_in(env) == [],
                         f"--final-state in {what}: no window, no recording")


def check_no_window(checks, args, out):
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        # A display named but not running.
        env["DISPLAY"] = ":4093"
        game = run([args.game], args.assets, env, timeout=60)
        errors = [line for line in game.stdout.splitlines() if line.startswith("ERROR: ")]
        checks.check(game.returncode == 1 and len(errors) == 1,
                     f"no X server at DISPLAY: status 1, one ERROR line ({game.returncode}, {errors})")
        checks.check(replays_in(env) == [], f"no window: no recording left behind ({replays_in(env)})")
        checks.check(bool(errors) and ":4093" in errors[0], "the ERROR line names the display it tried")


def check_future_names(checks, args, out, display):
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        folder = Path(env["XDG_DATA_HOME"]) / "kestrix" / "replays"
        folder.mkdir(parents=True)
        future = [folder / f"2099-01-01_00-00-{i:02d}.keys" for i in range(50)]
        for i, path in enumerate(future):
            path.write_text("0 W\n10 end\n")
            old = time.time() - 3600 * (100 - i)
            os.utime(path, (old, old))
        (out / "future").mkdir(exist_ok=True)
        with Game(args.game, args.assets, display, out / "future", env=env) as game:
            window = game.wait_for_window()
            checks.check(window is not None, "future names: the game opens its window")
            time.sleep(1.5)
            game.process.send_signal(signal.SIGTERM)
            checks.check(game.wait_for_exit(10) == 0, "future names: SIGTERM ends the game with status 0")
        new = [p for p in replays_in(env) if p not in future]
        checks.check(len(new) == 1 and new[0].read_text().rstrip().endswith(" end"),
                     f"future names: the new session's recording is kept, complete ({new})")
        checks.check(len(replays_in(env)) == 50 and not future[0].exists(),
                     "future names: 50 kept; the one written longest ago went")


def check_sighup(checks, args, out, display):
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        recording, state = out / "hangup.keys", out / "hangup.state"
        for f in (recording, state):
            f.unlink(missing_ok=True)
        (out / "hangup").mkdir(exist_ok=True)
        options = ["--record", str(recording), "--final-state", str(state)]
        with Game(args.game, args.assets, display, out / "hangup", env=env, options=options) as game:
            checks.check(game.wait_for_window() is not None, "SIGHUP: the game opens its window")
            time.sleep(1.0)
            game.process.send_signal(signal.SIGHUP)
            checks.check(game.wait_for_exit(10) == 0, "SIGHUP ends the game with status 0")
        last = recording.read_text().splitlines()[-1] if recording.exists() else ""
        checks.check(last.endswith(" end"), f"SIGHUP: the recording ends with its end line ({last!r})")
        updates = last.split()[0] if last.endswith(" end") else "none"
        frame = state.read_text().split()[1] if state.exists() else "missing"
        checks.check(frame == updates, f"SIGHUP: the final state is written ({frame}, {updates} updates)")


def check_assets_option_first(checks, args, out, display):
    decoy = out / "decoy"
    decoy.mkdir(exist_ok=True)
    (decoy / "player.png").write_bytes(b"not a picture")
    (decoy / "laser001.wav").write_bytes(b"not a sound")
    assets = str(Path(args.assets).resolve())
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        env.update(DISPLAY=display, KESTRIX_ASSETS="")
        # The folder is chosen first; the unwritable final state then ends the
        # game before any window opens.
        game = run([args.game, "--assets", assets, "--final-state", str(out / "missing" / "x")], str(decoy), env)
        checks.check(f"INFO: ASSETS: reading the game's files from [{assets}]" in game.stdout,
                     "--assets comes before a working directory holding files of the same names")


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    with Checks() as checks, xvfb(*SCREEN) as display:
        check_refused(checks, args, out, display)
        check_final_state_refused(checks, args, out, display)
        check_assets_option_first(checks, args, out, display)
        check_no_window(checks, args, out)
        check_played(checks, args, out, display)
        check_future_names(checks, args, out, display)
        check_sighup(checks, args, out, display)
    return checks.status


if __name__ == "__main__":
    sys.exit(main())
