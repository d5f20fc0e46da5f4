"""The game with broken assets still plays: run once from an empty folder
with a copy of the game that has no asset folder anywhere to find (every
file missing, one warning listing the folders tried) and once from a copy of the asset folder in which a
picture and a sound are cut short. Each time the game warns about the files,
keeps spawning its waves, survives the space bar (which plays the broken
laser sound), and ends with status 0 on Escape. (SDL keeps what it can of a
cut-short wave, so only the picture is sure to be refused.)"""

import shutil
import sys
import time
from pathlib import Path

from harness import Checks, Game, arguments, hold, tap, xvfb

TRUNCATED = ("player.png", "laser001.wav")


def empty_folder(out):
    folder = out / "empty"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def truncated_copy(assets, out):
    folder = out / "truncated"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(assets, folder)
    for name in TRUNCATED:
        data = (folder / name).read_bytes()
        (folder / name).write_bytes(data[: len(data) // 3])
    return folder


def lone_copy(game_binary, out):
    """The game copied where no asset folder lies beside it or above it, and
    an environment in which no data folder holds the files either."""
    folder = out / "lone" / "bin"
    shutil.rmtree(folder.parent, ignore_errors=True)
    folder.mkdir(parents=True)
    shutil.copy2(game_binary, folder / "kestrix")
    return folder / "kestrix", {"KESTRIX_ASSETS": "", "XDG_DATA_DIRS": str(folder.parent)}


def plays_through(checks, game_binary, folder, display, out, what, warned_files, env=None):
    out.mkdir(parents=True, exist_ok=True)
    with Game(game_binary, folder, display, out, env) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, f"{what}: a window titled Kestrix appears"):
            print(game.output(), game.errors(), sep="\n")
            return
        hold(display, window, "space", 1.0)
        checks.check(game.wait_for_line("Spawning on frame 241", 8.0),
                     f"{what}: waves keep spawning")
        checks.check(game.process.poll() is None, f"{what}: the game is still running")
        tap(display, window, "Escape")
        status = game.wait_for_exit(5.0)
        checks.check(status == 0, f"{what}: Escape ends the game with status 0 ({status})")
        output = game.output()
        for name in warned_files:
            checks.check(any(line.startswith("WARNING: ") and name in line
                             for line in output.splitlines()),
                         f"{what}: a warning names {name}")
        checks.check("ERROR: " not in output, f"{what}: no error line")
        checks.check("AddressSanitizer" not in game.errors() and
                     "runtime error" not in game.errors(), f"{what}: no sanitizer report")


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    with Checks() as checks:
        with xvfb() as display:
            lone_game, lone_env = lone_copy(args.game, out)
            plays_through(checks, lone_game, empty_folder(out), display, out / "run-empty",
                          "no assets", ("player.png", "enemy1.png", "laser001.wav",
                                        "scilence.wav"), lone_env)
            lines = (out / "run-empty" / "stdout.txt").read_text(errors="replace").splitlines()
            searched = [line for line in lines if line.startswith("WARNING: ASSETS: ")]
            checks.check(len(searched) == 1 and str(lone_game.parent / "assets") in searched[0],
                         f"no assets: one warning lists the folders tried ({searched})")
            plays_through(checks, args.game, truncated_copy(args.assets, out), display,
                          out / "run-truncated", "truncated assets", ("player.png",))
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
