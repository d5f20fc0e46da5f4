"""The player's settings in the real game: arrow keys bound in the settings
file steer the ship and the recording replays in kestrix-sim without any
settings; the mute key silences what is heard; the window's size and full
screen come back at the next start and a corrupt remembered window is
replaced; screenshots go to their folder under names that never collide,
and a folder that cannot be written costs one WARNING while play goes on; a
settings file that cannot be parsed costs one WARNING and is left as it was.
Every program runs with a HOME and XDG folders of its own."""

import re
import shutil
import subprocess
import sys
import time
import tomllib
from pathlib import Path

from harness import Checks, Game, arguments, hold, resize, tap, window_size, x_command, xvfb



def private_home(root, settings=None, user_dirs=None):
    """A fresh HOME with its XDG folders under `root`; the settings file and
    user-dirs.dirs written when given. Returns the environment to run in."""
    shutil.rmtree(root, ignore_errors=True)
    home = root / "home"
    env = {"HOME": str(home)}
    for variable, sub in (("XDG_CONFIG_HOME", "config"), ("XDG_STATE_HOME", "state"),
                          ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
        (root / sub).mkdir(parents=True)
        env[variable] = str(root / sub)
    home.mkdir(parents=True)
    if settings is not None:
        (root / "config" / "kestrix").mkdir()
        (root / "config" / "kestrix" / "settings.toml").write_text(settings)
    if user_dirs is not None:
        (root / "config" / "user-dirs.dirs").write_text(user_dirs)
    return env


def run_game(args, display, out, env, options=()):
    out.mkdir(parents=True, exist_ok=True)
    return Game(args.game, args.assets, display, out, env=env, options=list(options))


def settled_window(display, game, expected, timeout=10):
    """The game's window and its size, once the window is open and drawn
    (the renderer may remake it) and its size is `expected` or `timeout`
    seconds have passed."""
    game.wait_for_lines_starting("INFO: WINDOW:", 20)
    deadline = time.monotonic() + timeout
    window, size = None, None
    while time.monotonic() < deadline:
        window = game.wait_for_window(timeout=5)
        try:
            size = window_size(display, window) if window else None
        except RuntimeError:
            size = None  # the window went away between finding and measuring it
        if size == expected:
            break
        time.sleep(0.2)
    return window, size


def quit_game(checks, display, window, game, what):
    if window is not None:
        tap(display, window, "Escape")
    checks.check(game.wait_for_exit(10) == 0, f"{what}: Escape ends the game with status 0")


ARROWS = """[keys]
up = ["W", "Up"]
left = ["A", "Left"]
down = ["S", "Down"]
right = ["D", "Right"]
"""


def arrow_keys(args, checks, display, out):
    recording, played, simulated = out / "arrows.keys", out / "arrows.state", out / "arrows_sim.state"
    env = private_home(out / "arrows_home", settings=ARROWS)
    options = ["--record", str(recording), "--final-state", str(played)]
    with run_game(args, display, out / "arrows", env, options) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "arrows: the game opens its window"):
            return
        # Keys count from the first update on, once the level is loaded.
        game.wait_for_lines_starting("Spawning on frame", 20)
        hold(display, window, "Right", 1.0)
        hold(display, window, "Up", 0.7)
        quit_game(checks, display, window, game, "arrows")
    script = recording.read_text() if recording.exists() else ""
    checks.check(re.search(r"^\d+ D$", script, re.M) is not None
                 and re.search(r"^\d+ W$", script, re.M) is not None,
                 "arrows: Right and Up reach the game, and are recorded, as D and W")
    sim_env = private_home(out / "sim_home")
    sim = subprocess.run([args.sim, "--input", str(recording), "--final-state", str(simulated)],
                         cwd=args.assets, env=sim_env, capture_output=True, timeout=120)
    checks.check(sim.returncode == 0 and simulated.exists() and played.exists()
                 and simulated.read_bytes() == played.read_bytes(),
                 "arrows: kestrix-sim, with no settings, ends in the state the game wrote")
    # The same number of updates with no key held ends elsewhere: the arrows moved the ship.
    last = script.splitlines()[-1] if script else ""
    still, still_state = out / "still.keys", out / "still.state"
    still.write_text(last + "\n")
    subprocess.run([args.sim, "--input", str(still), "--final-state", str(still_state)],
                   cwd=args.assets, env=sim_env, capture_output=True, timeout=120)
    checks.check(last.endswith(" end") and still_state.exists() and played.exists()
                 and still_state.read_bytes() != played.read_bytes(),
                 "arrows: the ship ends elsewhere than with no key held")


def nonzero(data):
    return any(data)


def mute(args, checks, display, out):
    env = private_home(out / "mute_home")
    with run_game(args, display, out / "mute", env, ["--no-record"]) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "mute: the game opens its window"):
            return
        hold(display, window, "space", 2.0)
        before = game.audio_path.stat().st_size
        tap(display, window, "m")
        checks.check(game.wait_for_line("INFO: SOUND: muted", 5), "mute: M mutes the sound")
        time.sleep(0.5)
        muted_from = game.audio_path.stat().st_size
        hold(display, window, "space", 2.0)
        muted_to = game.audio_path.stat().st_size
        tap(display, window, "m")
        checks.check(game.wait_for_line("INFO: SOUND: on", 5), "mute: M again turns the sound on")
        quit_game(checks, display, window, game, "mute")
    audio = game.audio_path.read_bytes()
    checks.check(nonzero(audio[:before]), "mute: firing is heard before muting")
    checks.check(muted_to > muted_from + 44100 and not nonzero(audio[muted_from:muted_to]),
                 f"mute: the {muted_to - muted_from} bytes written while muted are silent")


def state_text(env):
    path = Path(env["XDG_STATE_HOME"]) / "kestrix" / "window.toml"
    return path.read_text() if path.exists() else ""


def window_memory(args, checks, display, out):
    env = private_home(out / "window_home")
    with run_game(args, display, out / "window1", env, ["--no-record"]) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "window: the game opens its window"):
            return
        checks.check(resize(display, window, 900, 560), "window: resized to 900 x 560")
        time.sleep(0.3)
        quit_game(checks, display, window, game, "window")
    checks.check(state_text(env) == "width = 900\nheight = 560\nfull_screen = false\n",
                 f"window: the size is remembered ({state_text(env)!r})")

    with run_game(args, display, out / "window2", env, ["--no-record"]) as game:
        window, size = settled_window(display, game, (900, 560))
        checks.check(size == (900, 560), f"window: it comes back at 900 x 560 ({size})")
        if window is not None:
            tap(display, window, "F11")
            time.sleep(1.0)
        quit_game(checks, display, window, game, "window, full screen")
    checks.check(state_text(env) == "width = 900\nheight = 560\nfull_screen = true\n",
                 f"window: full screen is remembered with the window's size ({state_text(env)!r})")

    # Xvfb has no window manager to make a window fill the screen, so full
    # screen is seen through what the game remembers of itself.
    with run_game(args, display, out / "window3", env, ["--no-record"]) as game:
        window, _ = settled_window(display, game, (900, 560))
        quit_game(checks, display, window, game, "window, started full screen")
    checks.check(state_text(env) == "width = 900\nheight = 560\nfull_screen = true\n",
                 f"window: it comes back full screen ({state_text(env)!r})")
    with run_game(args, display, out / "window4", env, ["--no-record"]) as game:
        window, _ = settled_window(display, game, (900, 560))
        if window is not None:
            tap(display, window, "F11")
            time.sleep(1.0)
        quit_game(checks, display, window, game, "window, full screen left")
    checks.check(state_text(env) == "width = 900\nheight = 560\nfull_screen = false\n",
                 f"window: leaving full screen is remembered with the window's size ({state_text(env)!r})")

    state = Path(env["XDG_STATE_HOME"]) / "kestrix" / "window.toml"
    state.write_text("width = 4000\nheight = 900\nfull_screen = false\n")
    with run_game(args, display, out / "window_large", env, ["--no-record"]) as game:
        window, size = settled_window(display, game, (1920, 900))
        checks.check(size == (1920, 900), f"window: a remembered size larger than the screen is cut to it ({size})")
        quit_game(checks, display, window, game, "window, too large")

    state.write_bytes(b"width = \x00garbage")
    with run_game(args, display, out / "window_corrupt", env, ["--no-record"]) as game:
        window, size = settled_window(display, game, (1300, 750))
        checks.check(size == (1300, 750), f"window: a corrupt state opens the usual window ({size})")
        warnings = [line for line in game.lines() if line.startswith("WARNING: WINDOW:")]
        checks.check(len(warnings) == 1 and str(state) in warnings[0],
                     f"window: one WARNING names the corrupt state file ({warnings})")
        quit_game(checks, display, window, game, "window, corrupt state")
    checks.check(state_text(env) == "width = 1300\nheight = 750\nfull_screen = false\n",
                 "window: the corrupt state file is replaced at exit")


SHOT_NAME = re.compile(r"kestrix_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?\.png")


def screenshots(args, checks, display, out):
    env = private_home(out / "shots_home", user_dirs='XDG_PICTURES_DIR="$HOME/Bilder"\n')
    folder = Path(env["HOME"]) / "Bilder" / "Kestrix"
    with run_game(args, display, out / "shots", env, ["--no-record"]) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "screenshots: the game opens its window"):
            return
        time.sleep(1.0)
        x_command(display, "xdotool", "windowfocus", window)
        x_command(display, "xdotool", "key", "--delay", "60", "F12", "F12")
        saved = []
        deadline = time.monotonic() + 10
        while len(saved) < 2 and time.monotonic() < deadline:
            saved = [line for line in game.lines() if line.startswith("INFO: SCREENSHOT: saved [")]
            time.sleep(0.1)
        quit_game(checks, display, window, game, "screenshots")
    files = sorted(p.name for p in folder.iterdir()) if folder.exists() else []
    checks.check(len(files) == 2 and all(SHOT_NAME.fullmatch(f) for f in files),
                 f"screenshots: two pictures in the pictures folder's Kestrix folder ({files})")
    checks.check(len(saved) == 2 and all(f"[{folder}/" in line for line in saved),
                 f"screenshots: each is named by one INFO line with its full path ({saved})")
    stamps = [f[:27] for f in files]
    if len(files) == 2 and stamps[0] == stamps[1]:
        checks.check(files[1].endswith("_2.png"), "screenshots: the second in the same second is numbered")
    checks.check(all((folder / f).read_bytes()[:8] == b"\x89PNG\r\n\x1a\n" for f in files),
                 "screenshots: the files are PNG pictures")

    blocker = out / "not_a_folder"
    blocker.write_text("a file")
    settings = f'[screenshots]\nfolder = "{blocker}/shots"\n'
    env = private_home(out / "unwritable_home", settings=settings)
    with run_game(args, display, out / "unwritable", env, ["--no-record"]) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "unwritable: the game opens its window"):
            return
        time.sleep(0.5)
        tap(display, window, "F12")
        warnings = game.wait_for_lines_starting("WARNING: SCREENSHOT:", 5)
        time.sleep(0.5)
        hold(display, window, "d", 0.5)
        checks.check(game.process.poll() is None, "unwritable: the game plays on")
        warnings = [line for line in game.lines() if line.startswith("WARNING:")]
        checks.check(len(warnings) == 1 and str(blocker) in warnings[0],
                     f"unwritable: one WARNING names the folder ({warnings})")
        quit_game(checks, display, window, game, "unwritable")


def bad_settings(args, checks, display, out):
    text = '[sound]\nvolume = 50\nmuted = maybe\n'
    env = private_home(out / "bad_home", settings=text)
    path = Path(env["XDG_CONFIG_HOME"]) / "kestrix" / "settings.toml"
    with run_game(args, display, out / "bad", env, ["--no-record"]) as game:
        window = game.wait_for_window()
        checks.check(window is not None, "bad settings: the game still opens its window")
        warnings = [line for line in game.lines() if line.startswith("WARNING:")]
        checks.check(len(warnings) == 1 and f"[{path}] line 3, column" in warnings[0],
                     f"bad settings: one WARNING with the path, line and column ({warnings})")
        quit_game(checks, display, window, game, "bad settings")
    checks.check(path.read_text() == text, "bad settings: the file is left as it was")

    env = private_home(out / "print_home")
    printed = subprocess.run([args.game, "--print-settings"], env=env, capture_output=True, text=True,
                             timeout=20)
    try:
        parsed = tomllib.loads(printed.stdout)
    except tomllib.TOMLDecodeError:
        parsed = {}
    checks.check(printed.returncode == 0 and printed.stderr == ""
                 and parsed.get("keys", {}).get("full_screen") == ["F11", "Alt+Return"],
                 "--print-settings prints a settings file and exits 0")
    checks.check(not any(Path(env[v]).joinpath("kestrix").exists()
                         for v in ("XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME")),
                 "--print-settings writes no file")


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    with Checks() as checks, xvfb() as display:
        arrow_keys(args, checks, display, out)
        mute(args, checks, display, out)
        window_memory(args, checks, display, out)
        screenshots(args, checks, display, out)
        bad_settings(args, checks, display, out)
    return checks.status


if __name__ == "__main__":
    sys.exit(main())
