"""The installed game: started as a player would, from a new empty folder,
it finds its files in the installed data folder, draws the ship and the
enemies, and ends with status 0 on Escape."""

import argparse
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from harness import Checks, Game, capture, is_not_black, tap, xvfb  # noqa: E402

# The ship starts near (50, 200); enemies come in from the right and the
# read-out column starts at x 1240.
SHIP_BOX = (0, 150, 400, 250)
ENEMY_BOX = (500, 0, 1230, 750)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="the installed kestrix")
    parser.add_argument("--data", required=True, help="the installed data folder")
    parser.add_argument("--out", required=True, help="folder for captures and logs")
    args = parser.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    with Checks() as checks, tempfile.TemporaryDirectory() as empty:
        with xvfb() as display, Game(args.game, empty, display, out) as game:
            window = game.wait_for_window()
            if not checks.check(window is not None, "the installed game opens its window"):
                print(game.output(), game.errors(), sep="\n")
                sys.exit(1)
            ship = enemies = None
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and not (ship and enemies):
                picture = capture(display, window, out / "installed.ppm")
                ship = picture.box(is_not_black, *SHIP_BOX)
                enemies = picture.box(is_not_black, *ENEMY_BOX)
                time.sleep(0.2)
            checks.check(ship is not None, f"the ship is drawn ({ship})")
            checks.check(enemies is not None, f"enemies are drawn ({enemies})")
            tap(display, window, "Escape")
            status = game.wait_for_exit(5.0)
            checks.check(status == 0, f"Escape ends the game with status 0 ({status})")
            data = str(Path(args.data).resolve())
            checks.check(f"INFO: ASSETS: reading the game's files from [{data}]" in game.lines(),
                         f"the game names {data} as its folder")
            checks.check(not any(line.startswith("WARNING: ") for line in game.lines()),
                         "no warning")
            checks.check(not any(Path(empty).iterdir()), "nothing is written to the working folder")
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
