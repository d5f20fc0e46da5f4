"""The game itself in its window: the ship near (50, 200) at start, D moves
that very ship (found again by its picture) to the right, space puts shots to
its right where no fire put none, the read-out column at x 1250, the first
spawning lines in order; P pauses (the frame stands still under the card of
the controls) and resumes, and so does the focus moving to another window. The
state the game writes at exit puts the ship where the pictures saw it go."""

import subprocess
import sys
import time
from pathlib import Path

from harness import (PROGRESS_GREY, SHIELD_BLUE, Checks, Game, arguments, capture, card_drawn,
                     column_drawn, crop, find_sprite, hold, is_not_black, near, player_in_state,
                     program_environment, tap, wait_for_picture, wait_until, x_command, xvfb)

# The ship's band: the player starts at y 200 and the checks do not steer up or down.
BAND_TOP, BAND_BOTTOM = 150, 250
SHIP_SIZE = (48, 32)  # player.png


def ship_box(picture):
    """The lit box near the ship's start, when it is about the ship's size
    (its picture has a transparent rim)."""
    box = picture.box(is_not_black, 0, BAND_TOP, 120, BAND_BOTTOM)
    if box is None:
        return None
    width, height = box[2] - box[0], box[3] - box[1]
    if not (SHIP_SIZE[0] - 8 <= width <= SHIP_SIZE[0] and SHIP_SIZE[1] - 8 <= height <= SHIP_SIZE[1]):
        return None
    return box


def shot_pixels(picture, ship):
    """Lit pixels in the ship's rows from 10 to 400 pixels ahead of it."""
    left, top, right, bottom = ship
    return picture.count(is_not_black, right + 10, top, right + 400, bottom)


def ship_at_rest(display, window, sprite, ship, save_as):
    """Where the ship is drawn once D is let go, found by its picture right of
    its start: the place two captures a fifth of a second apart agree on (on
    a busy machine the game may take the key's release a few frames after
    xdotool sends it, and the ship goes on until then), else the last seen."""
    seen = []

    def stopped():
        picture = capture(display, window, save_as)
        seen.append(find_sprite(picture, sprite, ship[0] + 20, ship[1] - 2, ship[0] + 400, ship[1] + 3))
        return len(seen) >= 2 and seen[-1] is not None and seen[-1] == seen[-2]

    wait_until(stopped, 5, step=0.2)
    return seen[-1]


def without_counter(picture):
    """The picture's pixels but for the frames-per-second counter's corner,
    which goes on counting while the game is paused."""
    rows = crop(picture, (0, 0, picture.width, picture.height))
    return [row[100 * 3:] if y < 30 else row for y, row in enumerate(rows)]


def still(display, window, what, out):
    """Two captures half a second apart: (identical, the pause's card shown).
    Tried for a few seconds, as the pause reaches the screen a frame or two
    late."""
    deadline = time.monotonic() + 5
    while True:
        first = capture(display, window, out / f"{what}-1.ppm")
        time.sleep(0.5)
        second = capture(display, window, out / f"{what}-2.ppm")
        same = without_counter(first) == without_counter(second)
        if same or time.monotonic() > deadline:
            return same, card_drawn(second)


def moving(display, window):
    first = capture(display, window)
    time.sleep(0.5)
    return without_counter(capture(display, window)) != without_counter(first)


def _windows_of_class(display, name):
    try:
        return x_command(display, "xdotool", "search", "--onlyvisible", "--class", name).split()
    except RuntimeError:
        return []  # xdotool fails while nothing matches


def pausing(checks, display, window, out):
    tap(display, window, "p")
    same, label = still(display, window, "paused", out)
    checks.check(same, "after P two captures half a second apart are identical")
    checks.check(label, "after P the card of the controls is drawn")
    tap(display, window, "p")
    checks.check(moving(display, window), "P again: the frame moves again")

    # Another window takes the focus: the game pauses by itself.
    other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another window"],
                             env=program_environment(out / "home", display),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        found = wait_until(lambda: _windows_of_class(display, "Xmessage"), 10)
        if not checks.check(bool(found), "another window opens"):
            return
        x_command(display, "xdotool", "windowfocus", found[0].decode())
        same, label = still(display, window, "unfocused", out)
        checks.check(same, "with the focus on another window two captures are identical")
        checks.check(label, "with the focus on another window the card of the controls is drawn")
        tap(display, window, "p")
        checks.check(moving(display, window), "P with the focus back: the frame moves again")
    finally:
        other.kill()
        other.wait()


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    final = out / "final.state"
    final.unlink(missing_ok=True)
    with Checks() as checks:
        with xvfb() as display, Game(args.game, args.assets, display, out,
                                     options=["--no-record", "--final-state", str(final)]) as game:
            window = game.wait_for_window()
            if not checks.check(window is not None, "a window titled Kestrix appears"):
                sys.exit(1)
            start = wait_for_picture(display, window, lambda p: ship_box(p) is not None,
                                     save_as=out / "start.ppm")
            ship = ship_box(start)
            if not checks.check(ship is not None and abs((ship[0] + ship[2]) / 2 - 50) < 10 and
                                abs((ship[1] + ship[3]) / 2 - 200) < 10,
                                f"a ship-sized picture is drawn at (50, 200) ({ship})"):
                sys.exit(1)
            sprite = crop(start, ship)

            checks.check(start.count(near(SHIELD_BLUE, 2), 1250, 80, 1290, 180) > 0 and column_drawn(start),
                         "the blue shield gauge and its frame are drawn at x 1250")
            grey = [start.pixel(1250, y) for y in range(400, 500)]
            checks.check(all(near(PROGRESS_GREY, 2)(c) for c in grey),
                         "the progress gauge's frame is drawn at x 1250")

            hold(display, window, "d", 0.6)
            at = ship_at_rest(display, window, sprite, ship, out / "moved.ppm")
            checks.check(at is not None, f"holding D moves the ship right (from x {ship[0]} to {at})")
            width, height = ship[2] - ship[0], ship[3] - ship[1]
            now = (at[0], at[1], at[0] + width, at[1] + height) if at else ship

            unfired = capture(display, window, out / "unfired.ppm")
            hold(display, window, "space", 0.5)
            fired = capture(display, window, out / "firing.ppm")
            before, after = shot_pixels(unfired, now), shot_pixels(fired, now)
            checks.check(after >= 50 and after > 3 * before,
                         f"holding space puts shots right of the ship ({before} lit pixels without "
                         f"fire, {after} after it)")

            checks.check(game.wait_for_line("Spawning on frame 241", 30),
                         "the spawning line of frame 241 is printed")
            spawning = [line for line in game.lines() if line.startswith("Spawning on frame ")]
            checks.check(spawning[:3] == ["Spawning on frame 0", "Spawning on frame 1",
                                          "Spawning on frame 241"],
                         f"the first spawning lines in order ({spawning[:3]})")

            pausing(checks, display, window, out)

            tap(display, window, "Escape")
            checks.check(game.wait_for_exit(10) == 0, "Escape ends the game with status 0")
        position, _ = player_in_state(final.read_text() if final.exists() else "")
        # The sprite is drawn centred on the ship's position: its lit part
        # keeps its place inside the picture as the ship moves.
        checks.check(position is not None and at is not None and
                     abs(position[0] - 50 - (at[0] - ship[0])) <= 1 and position[1] == 200,
                     f"the state written at exit has the ship where it was seen ({position})")
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
