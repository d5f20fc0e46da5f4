"""The game itself in its window: the ship near (50, 200) at start, D moves
it right, space puts shots to its right, the read-out column at x 1250, and
the first spawning lines in order."""

import sys
from pathlib import Path

from harness import (Checks, Game, arguments, capture, hold, is_not_black, near, wait_for_picture,
                     xvfb)

SHIELD_BLUE = (50, 50, 255)
PROGRESS_GREY = (200, 200, 200)
# The ship's band: the player starts at y 200 and the checks do not steer up or down.
BAND_TOP, BAND_BOTTOM = 150, 250


def ship_box(picture):
    return picture.box(is_not_black, 0, BAND_TOP, 400, BAND_BOTTOM)


def centre_x(box):
    return (box[0] + box[2]) / 2


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    with Checks() as checks:
        with xvfb() as display, Game(args.game, args.assets, display, out) as game:
            window = game.wait_for_window()
            if not checks.check(window is not None, "a window titled Kestrix appears"):
                sys.exit(1)
            start = wait_for_picture(display, window, lambda p: ship_box(p) is not None,
                                     save_as=out / "start.ppm")
            ship = ship_box(start)
            checks.check(ship is not None and abs(centre_x(ship) - 50) < 30 and
                         abs((ship[1] + ship[3]) / 2 - 200) < 30,
                         f"the ship is drawn near (50, 200) ({ship})")

            blue = start.count(near(SHIELD_BLUE, 2), 1250, 80, 1290, 180)
            checks.check(blue > 0, f"the blue shield gauge is drawn ({blue} pixels)")
            frame_left = [start.pixel(1250, y) for y in range(80, 180)]
            checks.check(all(near(SHIELD_BLUE, 2)(c) for c in frame_left),
                         "the shield gauge's frame is drawn at x 1250")
            grey = [start.pixel(1250, y) for y in range(400, 500)]
            checks.check(all(near(PROGRESS_GREY, 2)(c) for c in grey),
                         "the progress gauge's frame is drawn at x 1250")

            hold(display, window, "d", 0.6)
            moved = capture(display, window, out / "moved.ppm")
            after = moved.box(is_not_black, 0, BAND_TOP, 700, BAND_BOTTOM)
            checks.check(ship is not None and after is not None and
                         centre_x(after) > centre_x(ship) + 40,
                         f"holding D moves the ship right ({ship} -> {after})")

            firing = None
            if after is not None:
                hold(display, window, "space", 0.5)
                firing = capture(display, window, out / "firing.ppm")
                # Shots fly level with the ship, so look only at its own rows.
                shots = firing.count(is_not_black, after[2] + 10, after[1], after[2] + 400,
                                     after[3])
                checks.check(shots > 0, f"holding space puts shots right of the ship ({shots})")

            checks.check(game.wait_for_line("Spawning on frame 241", 30),
                         "the spawning line of frame 241 is printed")
            spawning = [line for line in game.lines() if line.startswith("Spawning on frame ")]
            checks.check(spawning[:3] == ["Spawning on frame 0", "Spawning on frame 1",
                                          "Spawning on frame 241"],
                         f"the first spawning lines in order ({spawning[:3]})")
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
