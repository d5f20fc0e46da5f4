"""Full screen on a 1920 x 1080 screen, and back: F11, Alt+Return and
`--fullscreen`. Each way the rules, the recording, the drawn frame and F12
agree on one size: the frame fills the screen (the read-out column keeps its
place at x 1250), the recording gets a size line, and leaving full screen
brings the window back at the size it had (1300 x 750, or the size it was
given), with a size line back to it, and remembers that size in window.toml."""

import shutil
import struct
import sys
from pathlib import Path

from harness import (Checks, Game, arguments, capture, column_drawn, recorded_sizes, resize, state_folder,
                     tap, wait_until, window_manager, xvfb)

SCREEN = (1920, 1080)
WINDOW = (1300, 750)
RESIZED = (1400, 800)  # wide enough for the column at x 1250


def png_size(path):
    header = Path(path).read_bytes()[:24]
    return struct.unpack(">II", header[16:24])


def frame_of_size(display, window, size, save_as):
    """The first capture of `size` with the column drawn, else the last one tried."""
    last = []

    def ready():
        last[:] = [capture(display, window)]
        return last[0].size() == size and column_drawn(last[0])

    ok = wait_until(ready, 10)
    last[0].save(save_as)
    return ok, last[0]


def sizes_are(recording, sizes):
    """True once the recording's size lines are exactly `sizes`, in order."""
    return wait_until(lambda: recorded_sizes(recording) == sizes, 10)


def screenshot(checks, game, size, what):
    """F12, then the saved picture's size; checked against `size`."""
    before = len(game.wait_for_lines_starting("INFO: SCREENSHOT: saved", 0))
    tap(game.display, game.window, "F12")
    saved = wait_until(lambda: game.wait_for_lines_starting("INFO: SCREENSHOT: saved", 0)[before:], 10)
    if not checks.check(bool(saved), f"{what}: F12 saves a picture"):
        return
    name = saved[0].split("[", 1)[1].rstrip("]")
    path = Path(name) if Path(name).is_absolute() else game.cwd / name
    got = png_size(path)
    checks.check(got == size, f"{what}: the picture F12 saves is {size[0]} x {size[1]} (got {got})")


def switch(checks, game, keys, sizes, what):
    """Presses `keys`, then checks the frame, the recording's size lines (all
    of them: `sizes`) and F12 at the last of `sizes`."""
    size = sizes[-1]
    tap(game.display, game.window, keys)
    ok, picture = frame_of_size(game.display, game.window, size, game.out / f"{what}.ppm")
    checks.check(ok, f"{what}: the frame is {size[0]} x {size[1]} with the column at x 1250 "
                 f"(got {picture.width} x {picture.height}, column {column_drawn(picture)})")
    checks.check(sizes_are(game.recording, sizes),
                 f"{what}: the recording's size lines are {sizes} ({recorded_sizes(game.recording)})")
    screenshot(checks, game, size, what)


def start(args, display, out, name, options=()):
    # Nothing of an earlier run: a window.toml left by one that stopped in
    # full screen would start this game in full screen.
    run = out / name
    shutil.rmtree(run, ignore_errors=True)
    run.mkdir(parents=True)
    recording = run / "session.keys"
    game = Game(args.game, run, display, run, options=["--record", str(recording), *options])
    game.recording, game.cwd = recording, run
    return game


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    with Checks() as checks:
        # A bare X server, where the game sizes the window itself, then one
        # with a window manager, which does it on the game's request.
        with xvfb(*SCREEN) as display:
            both_ways(checks, args, display, out / "bare")
        with xvfb(*SCREEN) as display, window_manager(display, out / "openbox-home"):
            both_ways(checks, args, display, out / "managed")
    sys.exit(checks.status)


def both_ways(checks, args, display, out):
    mode = out.name
    full, window = SCREEN, WINDOW
    with start(args, display, out, "keys") as game:
        game.window = game.wait_for_window()
        if not checks.check(game.window is not None, f"{mode}: a window titled Kestrix appears"):
            sys.exit(1)
        ok, _ = frame_of_size(display, game.window, WINDOW, out / "keys" / "window.ppm")
        checks.check(ok, f"{mode}: the window's frame is 1300 x 750 with the column at x 1250")
        switch(checks, game, "F11", [full], f"{mode}: F11")
        switch(checks, game, "F11", [full, window], f"{mode}: F11 again")
        switch(checks, game, "alt+Return", [full, window, full], f"{mode}: Alt+Return")
        switch(checks, game, "alt+Return", [full, window, full, window], f"{mode}: Alt+Return again")
        tap(display, game.window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, f"{mode}: Escape ends the game with status 0")
    # Leaving full screen brings back the window's own size, not the default.
    resized = RESIZED
    with start(args, display, out, "resized") as game:
        game.window = game.wait_for_window()
        if not checks.check(game.window is not None, f"{mode} resized: a window appears"):
            sys.exit(1)
        frame_of_size(display, game.window, WINDOW, out / "resized" / "window.ppm")
        checks.check(resize(display, game.window, *resized), f"{mode} resized: the window is made {resized}")
        ok, _ = frame_of_size(display, game.window, resized, out / "resized" / "resized.ppm")
        checks.check(ok and sizes_are(game.recording, [resized]),
                     f"{mode} resized: the frame and the recording follow ({recorded_sizes(game.recording)})")
        switch(checks, game, "F11", [resized, full], f"{mode} resized: F11")
        switch(checks, game, "F11", [resized, full, resized], f"{mode} resized: F11 again")
        tap(display, game.window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, f"{mode} resized: Escape ends the game with status 0")
    remembered = state_folder(game.home) / "window.toml"
    text = remembered.read_text() if remembered.exists() else ""
    checks.check(text == f"width = {resized[0]}\nheight = {resized[1]}\nfull_screen = false\n",
                 f"{mode} resized: window.toml remembers {resized[0]} x {resized[1]} ({text!r})")
    with start(args, display, out, "option", ["--fullscreen"]) as game:
        game.window = game.wait_for_window()
        if not checks.check(game.window is not None, f"{mode} --fullscreen: a window appears"):
            sys.exit(1)
        ok, picture = frame_of_size(display, game.window, SCREEN, out / "option" / "full.ppm")
        checks.check(ok, f"{mode} --fullscreen: the frame is 1920 x 1080 from the start "
                     f"(got {picture.width} x {picture.height})")
        checks.check(sizes_are(game.recording, [full]),
                     f"{mode} --fullscreen: the recording's one size line is 1920 1080 "
                     f"({recorded_sizes(game.recording)})")
        screenshot(checks, game, SCREEN, f"{mode} --fullscreen")
        switch(checks, game, "F11", [full, window], f"{mode} --fullscreen, then F11")
        tap(display, game.window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, f"{mode}: Escape ends the game with status 0")


if __name__ == "__main__":
    main()
