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

from harness import (Checks, Game, arguments, hold, resize, simulate, tap, wait_until, window_size, x_command,
                     xvfb)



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
    sim_home = out / "sim_home"
    sim = simulate(args.sim, args.assets, sim_home, recording, simulated)
    checks.check(sim.state is not None and played.exists() and sim.state == played.read_bytes(),
                 f"arrows: kestrix-sim, with no settings, ends in the state the game wrote ({sim})")
    # The same number of updates with no key held ends elsewhere: the arrows moved the ship.
    last = script.splitlines()[-1] if script else ""
    still, still_state = out / "still.keys", out / "still.state"
    still.write_text(last + "\n")
    still_run = simulate(args.sim, args.assets, sim_home, still, still_state)
    checks.check(last.endswith(" end") and still_run.state is not None and played.exists()
                 and still_run.state != played.read_bytes(),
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


def remembered(width, height, full_screen):
    return f"width = {width}\nheight = {height}\nfull_screen = {'true' if full_screen else 'false'}\n"


# The remembered window, start after start in one home: what each run finds
# in window.toml (None: what the run before left), the size its window
# opens at, what is done to it ("F11", or a size to resize it to), the size
# the window has then, and what window.toml holds after Escape (None: not
# checked). Xvfb has no window manager: in full screen the game itself makes
# its window the screen's size.
SCREEN = (1920, 1080)
WINDOW_RUNS = [
    ("resized", None, (1300, 750), (900, 560), (900, 560), remembered(900, 560, False)),
    ("full screen", None, (900, 560), "F11", SCREEN, remembered(900, 560, True)),
    ("started full screen", None, SCREEN, None, SCREEN, remembered(900, 560, True)),
    ("full screen left", None, SCREEN, "F11", (900, 560), remembered(900, 560, False)),
    ("larger than the screen", remembered(4000, 900, False), (1920, 900), None, (1920, 900), None),
    ("corrupt", "width = \x00garbage", (1300, 750), None, (1300, 750), remembered(1300, 750, False)),
]


def window_memory(args, checks, display, out):
    env = private_home(out / "window_home")
    state = Path(env["XDG_STATE_HOME"]) / "kestrix" / "window.toml"
    for what, found, opens, action, then, left in WINDOW_RUNS:
        what = f"window, {what}"
        if found is not None:
            state.write_text(found)
        with run_game(args, display, out / what.replace(", ", "_").replace(" ", "_"), env, ["--no-record"]) as game:
            window, size = settled_window(display, game, opens)
            checks.check(size == opens, f"{what}: it opens at {opens[0]} x {opens[1]} ({size})")
            if window is not None and action == "F11":
                tap(display, window, "F11")
            elif window is not None and action is not None:
                checks.check(resize(display, window, *action), f"{what}: resized to {action[0]} x {action[1]}")
            if window is not None and action is not None:
                wait_until(lambda: window_size(display, window) == then, 10)
                size = window_size(display, window)
                checks.check(size == then, f"{what}: the window is then {then[0]} x {then[1]} ({size})")
                time.sleep(0.3)
            if found is not None and "garbage" in found:
                warnings = [line for line in game.lines() if line.startswith("WARNING: WINDOW:")]
                checks.check(len(warnings) == 1 and str(state) in warnings[0],
                             f"{what}: one WARNING names the state file ({warnings})")
            quit_game(checks, display, window, game, what)
        if left is not None:
            checks.check(state_text(env) == left, f"{what}: window.toml then holds {left!r} ({state_text(env)!r})")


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

    # --settings FILE: that file's settings are the ones in effect.
    given = out / "given.toml"
    given.write_text('[sound]\nvolume = 35\n[pad]\nfire = ["x", "rightshoulder"]\ndead_zone = 20000\n')
    printed = subprocess.run([args.game, "--settings", str(given), "--print-settings"], env=env,
                             capture_output=True, text=True, timeout=20)
    try:
        parsed = tomllib.loads(printed.stdout)
    except tomllib.TOMLDecodeError:
        parsed = {}
    pad = parsed.get("pad", {})
    checks.check(printed.returncode == 0 and printed.stderr == "" and parsed.get("sound", {}).get("volume") == 35
                 and pad.get("fire") == ["x", "rightshoulder"] and pad.get("dead_zone") == 20000,
                 f"--settings FILE --print-settings prints that file's settings ({parsed.get('sound')}, {pad})")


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
