"""The game as a player starts it: the command line answers before any
window opens; started from an empty folder it finds the built asset folder
beside itself; pictures and sounds whose headers claim too much are refused
with one warning each; SIGINT and SIGTERM end it promptly with status 0,
even while a load is stuck; F12 in a screenshots folder that cannot be made
warns and goes on."""

import os
import shutil
import signal
import struct
import subprocess
import sys
import time
from pathlib import Path

from harness import (Checks, Game, arguments, check_exit, is_not_black, program_environment, tap,
                     wait_for_picture, xvfb)

SHIP_BOX = (0, 150, 400, 250)


def command_line(checks, game, out):
    env = program_environment(out / "command-line-home")

    def run(*options):
        return subprocess.run([game, *options], env=env, capture_output=True, text=True, timeout=20)

    shown = run("--help")
    checks.check(shown.returncode == 0 and "--assets" in shown.stdout and "--fullscreen" in shown.stdout,
                 "--help lists the options and exits 0 without a display")
    version = run("--version")
    # The build names the project's version (KESTRIX_VERSION, from CMake).
    expected = "kestrix " + os.environ.get("KESTRIX_VERSION", "(KESTRIX_VERSION not set)")
    checks.check(version.returncode == 0 and version.stdout.strip() == expected,
                 f"--version prints '{expected}' ({version.stdout.strip()})")
    for options in (["--bogus"], ["--assets", str(out / "no-such-folder")]):
        bad = run(*options)
        lines = bad.stderr.splitlines()
        checks.check(bad.returncode == 2 and len(lines) == 1 and "--help" in lines[0] and
                     "WINDOW" not in bad.stdout,
                     f"{options[0]}: one error line, a hint to --help, status 2 ({lines})")


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def oversized_copy(assets, out):
    """The asset folder with a small ship picture claiming 60 000 x 60 000
    pixels and a laser sound claiming twelve hours."""
    folder = out / "oversized"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(assets, folder)
    png = bytearray((folder / "player.png").read_bytes())
    png[16:24] = struct.pack(">II", 60000, 60000)
    (folder / "player.png").write_bytes(bytes(png))
    wave = bytearray((folder / "laser001.wav").read_bytes())
    data = wave.index(b"data")
    rate = struct.unpack("<I", wave[28:32])[0]
    wave[data + 4:data + 8] = struct.pack("<I", min(rate * 43200, 0xFFFFFFFF))
    (folder / "laser001.wav").write_bytes(bytes(wave))
    return folder


def main():
    args = arguments(__doc__)
    out = Path(args.out)
    game_binary = str(Path(args.game).resolve())
    assets = str(Path(args.assets).resolve())
    with Checks() as checks:
        command_line(checks, game_binary, out)
        with xvfb() as display:
            with Game(game_binary, fresh(out / "empty"), display, out / "empty") as game:
                window = game.wait_for_window()
                checks.check(window is not None, "from an empty folder: the window opens")
                checks.check(f"INFO: ASSETS: reading the game's files from [{assets}]" in game.lines(),
                             "from an empty folder: the asset folder beside the game is used")
                if window is not None:
                    drawn = wait_for_picture(display, window,
                                             lambda p: p.box(is_not_black, *SHIP_BOX) is not None,
                                             save_as=out / "empty.ppm")
                    ship = drawn.box(is_not_black, *SHIP_BOX)
                    checks.check(ship is not None, f"from an empty folder: the ship is drawn ({ship})")
                sent = time.monotonic()
                game.process.send_signal(signal.SIGINT)
                check_exit(checks, game, "SIGINT while playing", sent)

            run = fresh(out / "oversized-run")
            with Game(game_binary, oversized_copy(args.assets, out), display, run) as game:
                window = game.wait_for_window()
                checks.check(game.wait_for_line("Spawning on frame 241", 15),
                             "oversized files: the game plays on")
                warnings = [line for line in game.lines() if line.startswith("WARNING: ")]
                for name in ("player.png", "laser001.wav"):
                    refusals = [line for line in warnings if name in line and "refused" in line]
                    checks.check(len(refusals) == 1, f"oversized files: one warning refuses {name}")
                sent = time.monotonic()
                game.process.send_signal(signal.SIGTERM)
                check_exit(checks, game, "SIGTERM while playing", sent)

            # A load that never finishes: a picture that is a pipe nobody writes.
            stuck = fresh(out / "stuck")
            for name in os.listdir(args.assets):
                if name != "enemy1.png":
                    shutil.copy2(Path(args.assets) / name, stuck / name)
            os.mkfifo(stuck / "enemy1.png")
            with Game(game_binary, stuck, display, fresh(out / "stuck-run")) as game:
                # The window opens before the level's files are read; the
                # reader then waits on the pipe, and no wave is ever spawned.
                checks.check(game.wait_for_lines_starting("INFO: WINDOW: ", 20) != [],
                             "a stuck load: the window opens")
                time.sleep(1.0)
                checks.check(game.process.poll() is None, "a stuck load keeps the game waiting")
                spawned = [line for line in game.lines() if line.startswith("Spawning on frame")]
                checks.check(not spawned, f"a stuck load: no wave is spawned before the signal ({spawned[:1]})")
                # The frame loop never comes to see the request, so the signal's
                # own grace timer ends the game by that signal.
                sent = time.monotonic()
                game.process.send_signal(signal.SIGTERM)
                check_exit(checks, game, "SIGTERM during a stuck load", sent, status=-signal.SIGTERM)

            # A folder below a file cannot be made, even by root; the
            # settings send the screenshots there (the game runs in a working
            # folder that is gone, which a relative folder would not name: it
            # is taken in the home folder).
            gone = fresh(out / "gone")
            home = fresh(out / "gone-home")
            settings = home / "settings.toml"
            settings.write_text(f'[screenshots]\nfolder = "{settings.resolve()}/shots"\n')
            private = {"HOME": str(home), "XDG_CONFIG_HOME": "", "XDG_STATE_HOME": "", "XDG_DATA_HOME": ""}
            with Game(game_binary, gone, display, fresh(out / "gone-run"), env=private,
                      options=["--settings", str(settings)]) as game:
                window = game.wait_for_window()
                gone.rmdir()
                if checks.check(window is not None, "F12 in a folder that cannot be made: the window opens"):
                    wait_for_picture(display, window,
                                     lambda p: p.box(is_not_black, *SHIP_BOX) is not None)
                    tap(display, window, "F12")
                    shots = game.wait_for_lines_starting("WARNING: SCREENSHOT", 10)
                    checks.check(len(shots) == 1, f"F12 in a folder that cannot be made: one warning ({shots})")
                    checks.check(game.process.poll() is None, "F12 in a folder that cannot be made: still running")
                    pressed = time.monotonic()
                    tap(display, window, "Escape")
                    check_exit(checks, game, "F12 in a folder that cannot be made, then Escape", pressed)
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
