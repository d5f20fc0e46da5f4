"""Recordings while playing: a session started without --record writes a
file named by its start time into its data folder's kestrix/replays, which
grows while keys are pressed and ends with its end line after Escape; with
55 older recordings already there the newest 50 remain, and files that are
not recordings stay."""

import calendar
import re
import sys
import time
from pathlib import Path

from harness import Checks, Game, arguments, hold, recorded_lines, tap, wait_until, xvfb

STAMP = re.compile(r"^(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)(_\d+)?\.keys$")
SEEDED = 55
KEPT = 50
FOREIGN = ("notes.txt", "2020-01-01_00-00-00.keys.bak", "favourite.keys")


def seed(folder):
    """55 recordings a minute apart in 2020 (oldest first) and some other files."""
    folder.mkdir(parents=True, exist_ok=True)
    names = [time.strftime("%Y-%m-%d_%H-%M-%S.keys", time.gmtime(1577836800 + 60 * i)) for i in range(SEEDED)]
    for name in names:
        (folder / name).write_text("0 W\n10 end\n")
    for name in FOREIGN:
        (folder / name).write_text("not a recording of this session\n")
    return names


def stamp_seconds(name):
    """The file name's time stamp, read as UTC seconds."""
    return calendar.timegm(time.strptime(STAMP.match(name).group(1), "%Y-%m-%d_%H-%M-%S"))


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    home = out / "home"
    folder = home / ".local" / "share" / "kestrix" / "replays"
    for old in folder.glob("*") if folder.exists() else []:
        old.unlink()
    seeded = seed(folder)
    with Checks() as checks, xvfb() as display:
        started = time.time()
        with Game(args.game, args.assets, display, out, home=home) as game:
            window = game.wait_for_window()
            if not checks.check(window is not None, "a window titled Kestrix appears"):
                sys.exit(1)
            new = wait_until(lambda: [p for p in folder.iterdir() if p.name not in seeded and
                                      STAMP.match(p.name)], 10)
            if not checks.check(len(new) == 1, f"one new recording in {folder} ({new})"):
                sys.exit(1)
            recording = new[0]
            # The game names it by its local start time; this run's zone is not
            # known here, so any whole-hour offset from UTC is accepted.
            offset = stamp_seconds(recording.name) - started
            checks.check(min(abs(offset - 900 * k) for k in range(-56, 57)) < 60,
                         f"it is named by the time the session started ({recording.name})")

            sizes = [recording.stat().st_size]
            for key in ("d", "w", "space"):
                hold(display, window, key, 0.4)
                sizes.append(wait_until(lambda: recording.stat().st_size > sizes[-1] and
                                        recording.stat().st_size, 3) or sizes[-1])
            checks.check(sizes[1] > sizes[0] and sizes[2] > sizes[1] and sizes[3] > sizes[2],
                         f"it grows while the game is played (sizes {sizes})")

            remaining = sorted(p.name for p in folder.iterdir() if STAMP.match(p.name))
            expected = sorted(seeded[SEEDED - KEPT + 1:] + [recording.name])
            checks.check(remaining == expected,
                         f"the newest {KEPT} recordings remain: the {SEEDED - KEPT + 1} oldest seeded "
                         f"ones are gone ({len(remaining)} remain, the oldest {remaining[:1]})")
            checks.check(all((folder / name).exists() for name in FOREIGN),
                         "files that are not recordings stay")
            tap(display, window, "Escape")
            checks.check(game.wait_for_exit(10) == 0, "Escape ends the game with status 0")
        lines = recorded_lines(recording)
        checks.check(lines and lines[-1][1:] == ("end",),
                     f"the recording ends with its end line ({lines[-1:] if lines else 'empty'})")
        keys = [words[1] for words in lines if len(words) == 2 and words[1] != "end"]
        checks.check(keys == ["D", "-", "W", "-", "F", "-"],
                     f"it holds the keys pressed, in order ({keys})")
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
