"""Full screen on a 1920 x 1080 screen, and back: F11, Alt+Return and
`--fullscreen`. Each way the rules, the recording, the drawn frame and F12
agree on one size: the frame fills the screen (the read-out column keeps its
place at x 1250), the recording gets a size line, and leaving full screen
brings the 1300 x 750 window back with a size line back to it."""

import struct
import sys
from pathlib import Path

from harness import (Checks, Game, arguments, capture, column_drawn, recorded_sizes, tap,
                     wait_until, window_manager, xvfb)

SCREEN = (1920, 1080)
WINDOW = (1300, 750)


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


def sizes_reach(recording, size, count):
    """True once the recording holds `count` size lines, the last one `size`."""
    return wait_until(lambda: len(recorded_sizes(recording)) >= count and
                      recorded_sizes(recording)[-1] == size, 10)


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


def switch(checks, game, keys, size, count, what):
    """Presses `keys`, then checks the frame, the recording and F12 at `size`."""
    tap(game.display, game.window, keys)
    ok, picture = frame_of_size(game.display, game.window, size, game.out / f"{what}.ppm")
    checks.check(ok, f"{what}: the frame is {size[0]} x {size[1]} with the column at x 1250 "
                 f"(got {picture.width} x {picture.height}, column {column_drawn(picture)})")
    checks.check(sizes_reach(game.recording, size, count),
                 f"{what}: the recording's size line {count} is {size[0]} {size[1]} "
                 f"({recorded_sizes(game.recording)})")
    screenshot(checks, game, size, what)


def start(args, display, out, name, options=()):
    run = out / name
    run.mkdir(parents=True, exist_ok=True)
    for old in run.glob("screenshot*.png"):
        old.unlink()
    recording = run / "session.keys"
    recording.unlink(missing_ok=True)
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
    with start(args, display, out, "keys") as game:
        game.window = game.wait_for_window()
        if not checks.check(game.window is not None, f"{mode}: a window titled Kestrix appears"):
            sys.exit(1)
        ok, _ = frame_of_size(display, game.window, WINDOW, out / "keys" / "window.ppm")
        checks.check(ok, f"{mode}: the window's frame is 1300 x 750 with the column at x 1250")
        switch(checks, game, "F11", SCREEN, 1, f"{mode}: F11")
        switch(checks, game, "F11", WINDOW, 2, f"{mode}: F11 again")
        switch(checks, game, "alt+Return", SCREEN, 3, f"{mode}: Alt+Return")
        switch(checks, game, "alt+Return", WINDOW, 4, f"{mode}: Alt+Return again")
        tap(display, game.window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, f"{mode}: Escape ends the game with status 0")
    with start(args, display, out, "option", ["--fullscreen"]) as game:
        game.window = game.wait_for_window()
        if not checks.check(game.window is not None, f"{mode} --fullscreen: a window appears"):
            sys.exit(1)
        ok, picture = frame_of_size(display, game.window, SCREEN, out / "option" / "full.ppm")
        checks.check(ok, f"{mode} --fullscreen: the frame is 1920 x 1080 from the start "
                     f"(got {picture.width} x {picture.height})")
        checks.check(sizes_reach(game.recording, SCREEN, 1),
                     f"{mode} --fullscreen: the recording starts with size 1920 1080 "
                     f"({recorded_sizes(game.recording)})")
        screenshot(checks, game, SCREEN, f"{mode} --fullscreen")
        switch(checks, game, "F11", WINDOW, 2, f"{mode} --fullscreen, then F11")
        tap(display, game.window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, f"{mode}: Escape ends the game with status 0")


if __name__ == "__main__":
    main()
