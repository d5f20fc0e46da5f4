"""Hostile recordings and start-ups, given to the real game (and, for the
recordings, to kestrix-sim as well): each is refused before any window with
one line and status 2, or plays as many updates as kestrix-sim and ends in
the same state, byte for byte. Files that are not regular files (a named
pipe, a link to /dev/zero, ...) as a recording or an output file: refused
at once with one line and status 2; as the settings, the remembered window
or user-dirs.dirs: one warning each and the defaults, the window opening as
ever (every kind for every reader: tests/app/hostile_files_test.cpp). Also: a start whose window cannot open leaves
no recording behind, recordings named in the future do not push out the new
session's, SIGHUP ends the game as SIGTERM does, and --assets comes before
the working directory. Every program runs with its own HOME and XDG folders."""

import os
import signal
import stat
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from harness import Checks, Game, arguments, simulate, window_size, xvfb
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
    ("last_update", "0 W\n18446744073709551615 D\n", "input:2: the update must be below 2^32"),
    # No session lasts 2^32 updates: a run of 2^63 would never end.
    ("endless", "0 -\n9223372036854775808 D\n", "input:2: the update must be below 2^32"),
    ("endless_end_line", "0 -\n18446744073709551615 end\n", "input:2: a run has at most 2^32 updates"),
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
            # A replay never records; a continued session does, once it
            # accepts the recording (check_continue_records).
            continued = run([args.game, "--continue", str(path)], args.assets, env)
            checks.check(continued.returncode == 2 and message in continued.stderr
                         and "INFO: WINDOW" not in continued.stdout,
                         f"{name}: --continue refuses it too, status 2, no window "
                         f"(status {continued.returncode}, {continued.stderr.strip()!r})")
            checks.check(replays_in(env) == [], f"{name}: nothing was recorded")
            sim = run([args.sim, "--input", str(path)], args.assets, env)
            checks.check(sim.returncode == 2 and message in sim.stderr,
                         f"{name}: kestrix-sim refuses it the same way ({sim.stderr.strip()!r})")


def check_continue_records(checks, args, out, display):
    """The refused cases' "nothing was recorded" sees a recording where
    there is one: --continue given a recording it accepts records."""
    name, text, updates = PLAYED[0]
    path = out / "continued.keys"
    path.write_text(text)
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        (out / "continued").mkdir(exist_ok=True)
        with Game(args.game, args.assets, display, out / "continued", env=env,
                  options=["--continue", str(path)]) as game:
            checks.check(game.wait_for_line(f"INFO: CONTINUE: handed over after {updates} updates", 30),
                         f"--continue {name}: runs through its {updates} updates")
            game.process.send_signal(signal.SIGTERM)
            checks.check(game.wait_for_exit(10) == 0, f"--continue {name}: ends with status 0")
        checks.check(len(replays_in(env)) == 1, f"--continue {name}: the session is recorded ({replays_in(env)})")


def check_played(checks, args, out, display):
    for name, text, updates in PLAYED:
        path = out / f"{name}.keys"
        path.write_text(text)
        simulated, replayed = out / f"{name}.sim.state", out / f"{name}.game.state"
        for f in (simulated, replayed):
            f.unlink(missing_ok=True)
        with tempfile.TemporaryDirectory() as home:
            env = private_home(home)
            sim = simulate(args.sim, args.assets, home, path, simulated)
            checks.check(sim.status == 0, f"{name}: kestrix-sim plays it ({sim})")
            frame = sim.state.split()[1].decode() if sim.state else "none"
            checks.check(frame == str(updates), f"{name}: kestrix-sim plays {updates} updates (got {frame})")
            (out / name).mkdir(exist_ok=True)
            options = ["--replay", str(path), "--final-state", str(replayed)]
            with Game(args.game, args.assets, display, out / name, env=env, options=options) as game:
                window = game.wait_for_window()
                ended = f"INFO: REPLAY: ended after {updates} updates"
                checks.check(game.wait_for_line(ended, 30), f"{name}: the game's replay plays {updates} updates")
                if checks.check(window is not None, f"{name}: the replay's window opens"):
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
            checks.check(game.wait_until_playing(), "future names: the game plays")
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
            checks.check(game.wait_until_playing(), "SIGHUP: the game plays")
            time.sleep(0.5)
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


# Files that are not regular files, or too large for a settings or state
# file, and the reason each program gives for them.
HOSTILE = {
    "pipe": "is a named pipe",
    "folder": "is a directory",
    "zero": "is a device",
    "urandom": "is a device",
    "loop": "Too many levels of symbolic links",
    "large": "is larger than 1 MiB",
}
# Generous: a guard against hanging and growing, not a measure of speed.
SECONDS_ALLOWED = 20
MIB_ALLOWED = 512


def make_hostile(path, kind):
    """Makes `path` the hostile file `kind` (a key of HOSTILE)."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.is_symlink() or path.is_file():
        path.unlink()
    elif path.is_dir():
        path.rmdir()
    elif path.exists():
        path.unlink()
    if kind == "pipe":
        os.mkfifo(path)
    elif kind == "folder":
        path.mkdir()
    elif kind in ("zero", "urandom"):
        path.symlink_to(f"/dev/{kind}")
    elif kind == "loop":
        path.symlink_to(path.name)
    else:
        path.write_bytes(b"#" * (1 << 20) + b"\n")
    return path


def measured(command, cwd, env, timeout=SECONDS_ALLOWED):
    """Runs `command` to its end, killed after `timeout` seconds: its status
    (None when killed), standard output and error, seconds and peak MiB."""
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment.update(env)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        started = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, env=environment, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=err, start_new_session=True)
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid:
                code = os.waitstatus_to_exitcode(status)
                break
            if time.monotonic() - started > timeout:
                os.killpg(process.pid, signal.SIGKILL)
                _, _, usage = os.wait4(process.pid, 0)
                code = None
                break
            time.sleep(0.02)
        process.returncode = -signal.SIGKILL if code is None else code
        took = time.monotonic() - started
        out.seek(0)
        err.seek(0)
        return (code, out.read().decode(errors="replace"), err.read().decode(errors="replace"), took,
                usage.ru_maxrss / 1024)


def check_refused_at_once(checks, what, result, reason):
    code, stdout, stderr, took, mib = result
    lines = stderr.splitlines()
    checks.check(code == 2 and len(lines) == 1 and reason in stderr,
                 f"{what}: one line with '{reason}', status 2 ({code}, {stderr.strip()!r}, {took:.2f} s)")
    checks.check(took < SECONDS_ALLOWED and mib < MIB_ALLOWED,
                 f"{what}: within {SECONDS_ALLOWED} s and {MIB_ALLOWED} MiB ({took:.2f} s, {mib:.0f} MiB)")
    checks.check("INFO: WINDOW" not in stdout, f"{what}: no window was opened")


def check_hostile_recordings(checks, args, out, display):
    """A recording that is no regular file, for --replay, --continue and
    kestrix-sim --input; and one whose run would never end, for --continue."""
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        env["DISPLAY"] = display
        # The other kinds are the reader's table test's (tests/app/hostile_files_test.cpp).
        for kind in ("pipe", "zero"):
            path = make_hostile(out / "hostile" / f"{kind}.keys", kind)
            for command in ([args.game, "--replay"], [args.game, "--continue"], [args.sim, "--input"]):
                what = f"{' '.join(Path(command[0]).name.split() + command[1:])} given a {kind}"
                check_refused_at_once(checks, what, measured([*command, str(path)], args.assets, env),
                                      f"cannot read {path}: {HOSTILE[kind]}")
        endless = out / "hostile" / "endless.keys"
        endless.write_text("0 -\n9223372036854775808 D\n")
        check_refused_at_once(checks, "--continue a run of 2^63 updates",
                              measured([args.game, "--continue", str(endless)], args.assets, env),
                              "input:2: the update must be below 2^32")
        checks.check(replays_in(env) == [], "hostile recordings: nothing was recorded")


def check_hostile_outputs(checks, args, out, display):
    """An output file that is no regular file: refused before any window, the
    file left as it was (a pipe would hold the game up at every write)."""
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        env["DISPLAY"] = display
        for kind in ("pipe",):
            path = make_hostile(out / "hostile" / f"{kind}.out", kind)
            for command in ([args.game, "--record"], [args.game, "--final-state"],
                            [args.game, "--frame-times"], [args.sim, "--frames", "1", "--final-state"],
                            [args.sim, "--frames", "1", "--timing-csv"]):
                what = f"{Path(command[0]).name} {command[-1]} given a {kind}"
                check_refused_at_once(checks, what, measured([*command, str(path)], args.assets, env),
                                      f"{path}: {HOSTILE[kind]}")
            checks.check(stat.S_ISFIFO(os.lstat(path).st_mode), f"outputs given a {kind}: it is left as it was")
        checks.check(replays_in(env) == [], "hostile outputs: nothing was recorded")


def peak_mib(pid):
    """The peak resident memory of a running process, in MiB."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    return 0.0


def check_hostile_user_files(checks, args, out, display):
    """The settings, the remembered window and user-dirs.dirs each a pipe or
    a link to /dev/zero: a WARNING each, and the window opens with the
    defaults; the settings file as each hostile file, read by
    --print-settings: a WARNING, and the default settings printed."""
    for kind in ("pipe", "zero"):
        with tempfile.TemporaryDirectory() as home:
            env = private_home(home)
            config, state = Path(env["XDG_CONFIG_HOME"]), Path(env["XDG_STATE_HOME"])
            files = {"SETTINGS": config / "kestrix" / "settings.toml", "WINDOW": state / "kestrix" / "window.toml",
                     "SCREENSHOTS": config / "user-dirs.dirs"}
            for path in files.values():
                make_hostile(path, kind)
            run = out / f"hostile-user-files-{kind}"
            run.mkdir(exist_ok=True)
            with Game(args.game, args.assets, display, run, env=env, options=["--no-record"]) as game:
                started = time.monotonic()
                window = game.wait_for_window(timeout=SECONDS_ALLOWED)
                took = time.monotonic() - started
                checks.check(window is not None, f"user files as a {kind}: the window opens ({took:.1f} s)")
                warnings = [line for line in game.lines() if line.startswith("WARNING: ")]
                for name, path in files.items():
                    expected = f"WARNING: {name}: [{path}] could not be read: {HOSTILE[kind]}"
                    checks.check(sum(line.startswith(expected) for line in warnings) == 1,
                                 f"user files as a {kind}: one warning for {path.name} ({warnings})")
                checks.check(game.wait_until_playing(), f"user files as a {kind}: the game plays")
                mib = peak_mib(game.process.pid) if game.process.poll() is None else 0.0
                checks.check(mib < MIB_ALLOWED, f"user files as a {kind}: within {MIB_ALLOWED} MiB ({mib:.0f})")
                game.process.send_signal(signal.SIGTERM)
                checks.check(game.wait_for_exit(10) == 0, f"user files as a {kind}: SIGTERM ends it with status 0")
    with tempfile.TemporaryDirectory() as home:
        env = private_home(home)
        defaults = measured([args.game, "--print-settings"], args.assets, env)[1]
        for kind in ("folder", "urandom", "loop", "large"):
            path = make_hostile(Path(home) / "hostile.toml", kind)
            code, printed, errors, took, mib = measured([args.game, "--settings", str(path), "--print-settings"],
                                                        args.assets, env)
            expected = (f"WARNING: SETTINGS: [{path}] could not be read: {HOSTILE[kind]}; "
                        "every setting keeps its default")
            checks.check(code == 0 and errors.strip() == expected and printed == defaults,
                         f"--settings given a {kind}: one warning, the defaults ({code}, {errors.strip()!r})")
            checks.check(took < SECONDS_ALLOWED and mib < MIB_ALLOWED,
                         f"--settings given a {kind}: within bounds ({took:.2f} s, {mib:.0f} MiB)")


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    with Checks() as checks, xvfb(*SCREEN) as display:
        check_refused(checks, args, out, display)
        check_continue_records(checks, args, out, display)
        check_hostile_recordings(checks, args, out, display)
        check_hostile_outputs(checks, args, out, display)
        check_hostile_user_files(checks, args, out, display)
        check_final_state_refused(checks, args, out, display)
        check_assets_option_first(checks, args, out, display)
        check_no_window(checks, args, out)
        check_played(checks, args, out, display)
        check_future_names(checks, args, out, display)
        check_sighup(checks, args, out, display)
    return checks.status


if __name__ == "__main__":
    sys.exit(main())
