"""The real game in a real (virtual) window: black 1300 x 750 window with the
lime frames-per-second counter in the top-left corner, following a resize to
1600 x 900, and ending with status 0 soon after Escape. The player has seen
the card of the controls before (player_check.py checks a first start)."""

import shutil
import sys
import time
from pathlib import Path

from harness import (LIME, Checks, Game, arguments, check_exit, is_black, near, resize,
                     seen_the_controls, tap, wait_for_picture, window_size, xvfb)


def counter_pixels(picture):
    return picture.count(near(LIME, 2), 0, 0, 100, 30)


def first_frame(display, window, size, save_as):
    """The first capture of `size` with the counter drawn (the last one tried if none)."""
    return wait_for_picture(display, window,
                            lambda p: p.size() == size and counter_pixels(p) >= 20,
                            save_as=save_as)


def looks_like_a_frame(checks, picture, size, what):
    checks.check(picture.size() == size, f"{what}: the picture is {size[0]} x {size[1]} "
                 f"(got {picture.width} x {picture.height})")
    black = picture.fraction(is_black)
    checks.check(black > 0.9, f"{what}: the background is black ({black:.1%} black pixels)")
    lime = counter_pixels(picture)
    checks.check(lime >= 20, f"{what}: lime counter pixels in the top-left corner ({lime})")


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    # A home of its own each run: the window an earlier run left remembered
    # would open it at another size.
    shutil.rmtree(out / "home", ignore_errors=True)
    seen_the_controls(out / "home")
    with Checks() as checks:
        with xvfb() as display, Game(args.game, args.assets, display, out) as game:
            window = game.wait_for_window()
            if not checks.check(window is not None, "a window titled Kestrix appears"):
                print(game.output(), game.errors(), sep="\n")
                sys.exit(1)
            checks.check(window_size(display, window) == (1300, 750), "the window is 1300 x 750")
            looks_like_a_frame(checks, first_frame(display, window, (1300, 750), out / "start.ppm"),
                               (1300, 750), "at start")

            checks.check(resize(display, window, 1600, 900), "the window is resized to 1600 x 900")
            looks_like_a_frame(checks, first_frame(display, window, (1600, 900),
                                                   out / "resized.ppm"), (1600, 900),
                               "after the resize")

            pressed = time.monotonic()
            tap(display, window, "Escape")
            check_exit(checks, game, "Escape", pressed)
            output = game.output()
            checks.check("ERROR: " not in output, "no error line")
            checks.check("INFO: AUDIO: device opened with the 'disk' driver" in output,
                         "sound goes to the disk driver")
            checks.check(game.audio_path.exists(), "the disk driver wrote its file")
            if checks.failures:
                print("--- standard output ---\n" + output + "--- standard error ---\n" +
                      game.errors())
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
