"""The session's layer as a player meets it, in three starts of the game.

A first start, continuing an idle recording that ends just before the ship
is lost (update 1169), with the arrow keys bound, the sound muted and a bad
line in the settings: the card of the controls is drawn, the notice of the
warning at start and the MUTED mark too, and kestrix.log holds the warning's
line; a second after the ship is lost its notice is drawn; P draws the card
over the pause; R starts again: the old recording ends with its end line
(the session's own keys left out of it) and replays in kestrix-sim to the
update of the restart without the ship, and a new recording starts at
update 0 and replays to the state the game writes at exit.

A second start in the same home with the default keys: no card until P,
whose card is narrower than the first start's with the arrows bound; F1
shows the card over the running game and hides it again.

Rewind, twice from a continued idle recording, the ship lost: Backspace
(held, so the game stands for the pictures) brings the ship back (a
ship-sized picture where it started) under the REWIND mark, its press five
seconds back; D then moves it. Ended with Escape, the
recording (cut back at the rewind) replays in kestrix-sim to the state the
game writes at exit; killed with SIGKILL a second after the rewind, it
replays all the same, and holds no line of the updates rewound.

A first start with [hints] show = false, the same recording, muted and bad
line: no pixel of the layer's panels at the start, after the ship is lost
or paused (the PAUSED label stands alone), yet R still starts again."""

import shutil
import subprocess
import sys
import time
from pathlib import Path

from harness import (LAYER_PANEL, Checks, Game, arguments, capture, card_drawn, hold, is_not_black, layer_pixels,
                     player_in_state, program_environment, recorded_lines, seen_the_controls, state_folder,
                     tap, wait_for_picture, wait_until, x_command, xvfb)

LOST_AT = 1169  # the update an idle game loses the ship in (kestrix-sim --trace 1)
IDLE = f"0 -\n{LOST_AT - 1} end\n"
ARROWS = ('[keys]\nup = ["W", "Up"]\nleft = ["A", "Left"]\ndown = ["S", "Down"]\n'
          'right = ["D", "Right"]\n')
BAD_LINE = "jump = [\"J\"]\n"  # under [keys]: there is no such action
MUTED = "[sound]\nmuted = true\n"


def top_notice(picture):
    """The panel of the notice a sixth of the way down (a lost ship)."""
    cx, top = picture.width // 2, picture.height // 6
    return layer_pixels(picture, cx - 100, top, cx + 100, top + 40) > 2000


def bottom_notice(picture):
    """The panel of the notice above the bottom edge (the warnings at start)."""
    cx, h = picture.width // 2, picture.height
    return layer_pixels(picture, cx - 100, h - 90, cx + 100, h - 50) > 2000


def corner_mark(picture):
    """A mark in the top right corner: MUTED, or REWIND when not muted."""
    return layer_pixels(picture, picture.width - 100, 0, picture.width, 40) > 300


muted_mark = corner_mark


def card_box(picture):
    """The card's panel: the bounding box of its colour below the notice of a
    lost ship and above the notice of the warnings."""
    return picture.box(lambda c: c == LAYER_PANEL, 0, picture.height // 3, picture.width,
                       picture.height - 100)


def ship_at_start(picture):
    """A ship-sized picture where the ship starts, at (50, 200): the lit box
    near it is about the 48 x 32 of player.png (its rim is transparent)."""
    box = picture.box(is_not_black, 0, 150, 120, 250)
    if box is None:
        return False
    width, height = box[2] - box[0], box[3] - box[1]
    return 40 <= width <= 48 and 24 <= height <= 32 and abs((box[0] + box[2]) / 2 - 50) < 10


def fresh_home(out):
    home = out / "home"
    shutil.rmtree(home, ignore_errors=True)
    return home


def recordings(home):
    folder = Path(home) / ".local/share/kestrix/replays"
    return sorted(folder.glob("*.keys"), key=lambda p: p.stat().st_mtime_ns) if folder.exists() else []


def sim_state(sim, assets, home, keys, final):
    run = subprocess.run([sim, "--input", str(keys), "--final-state", str(final)], cwd=assets,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120,
                         env=program_environment(home))
    return final.read_text() if run.returncode == 0 and final.exists() else f"status {run.returncode}: " \
        f"{run.stderr}"


def frame_of(state):
    return next((int(line.split()[1]) for line in state.splitlines() if line.startswith("frame ")), None)


def restart_updates(game):
    lines = game.wait_for_lines_starting("INFO: RESTART: ", 5)
    return int(lines[0].split()[-2]) if lines else None


def first_start(checks, args, out):
    """Returns the card's width at the pause."""
    out.mkdir(parents=True, exist_ok=True)
    home = fresh_home(out)
    (out / "idle.keys").write_text(IDLE)
    (out / "settings.toml").write_text(ARROWS + BAD_LINE + MUTED)
    final = out / "final.state"
    final.unlink(missing_ok=True)
    options = ["--continue", str(out / "idle.keys"), "--settings", str(out / "settings.toml"),
               "--final-state", str(final)]
    with xvfb() as display, Game(args.game, args.assets, display, out, options=options, home=home) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "first start: a window titled Kestrix appears"):
            return None
        game.wait_for_lines_starting("INFO: CONTINUE: handed over", 20)
        start = wait_for_picture(display, window, lambda p: card_drawn(p) and bottom_notice(p),
                                 save_as=out / "first-start.ppm")
        checks.check(card_drawn(start), "first start: the card of the controls is drawn")
        checks.check(bottom_notice(start), "first start: the notice of the warning at start is drawn")
        checks.check(muted_mark(start), "first start: the MUTED mark is drawn")
        log = state_folder(home) / "kestrix.log"
        logged = log.read_text() if log.exists() else ""
        checks.check(any(line.startswith("WARNING: SETTINGS: ") and "keys.jump" in line
                         for line in logged.splitlines()),
                     f"first start: kestrix.log holds the settings' warning ({log})")

        lost = wait_for_picture(display, window, top_notice, save_as=out / "lost.ppm")
        checks.check(top_notice(lost), "the notice of the lost ship is drawn a second after it is lost")

        # None of these is a game key: none reaches the recording.
        for key in ("F1", "F1"):
            tap(display, window, key)
        tap(display, window, "p")
        paused = wait_for_picture(display, window, lambda p: card_drawn(p) and top_notice(p),
                                  save_as=out / "paused.ppm")
        checks.check(card_drawn(paused), "P draws the card of the controls")
        box = card_box(paused)
        tap(display, window, "r")
        restarted_after = restart_updates(game)
        checks.check(restarted_after is not None and restarted_after >= LOST_AT,
                     f"R on the pause starts again (after {restarted_after} updates)")
        checks.check(wait_until(lambda: len(recordings(home)) == 2, 5), "R starts a new recording")
        time.sleep(0.5)
        tap(display, window, "Escape")
        checks.check(game.wait_for_exit(15) == 0, "Escape ends the game with status 0")

    old, new = (recordings(home) + [None, None])[:2]
    if not checks.check(old is not None and new is not None, "two recordings in the replays folder"):
        return box
    old_lines = recorded_lines(old)
    checks.check(old_lines[-1:] == [(str(restarted_after), "end")],
                 f"the old recording ends with its end line at the restart ({old_lines[-1:]})")
    checks.check(all(words[1] in ("size", "end") for words in old_lines),
                 f"no key of the session's own is in the old recording ({old_lines})")
    replayed = sim_state(args.sim, args.assets, home, old, out / "old.state")
    ship, _ = player_in_state(replayed)
    checks.check(frame_of(replayed) == restarted_after and ship is None,
                 f"the old recording replays to the restart's update, without the ship "
                 f"(frame {frame_of(replayed)}, ship {ship})")
    # Replayed from update 0, the new recording reaches the state the game
    # wrote at exit, as many updates after the restart as it says.
    new_lines = recorded_lines(new)
    written = final.read_text() if final.exists() else "missing"
    checks.check(new_lines[-1:] == [(str(frame_of(written)), "end")],
                 f"the new recording ends with its end line at the game's last update ({new_lines[-1:]})")
    checks.check(sim_state(args.sim, args.assets, home, new, out / "new.state") == written,
                 "the new recording replays from update 0 to the state the game wrote at exit")
    return box


def second_start(checks, args, out, first_box):
    """The same home again, with the default keys."""
    home = out.parent / "first" / "home"
    with xvfb() as display, Game(args.game, args.assets, display, out, options=["--no-record"],
                                 home=home) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "second start: a window titled Kestrix appears"):
            return
        time.sleep(1.0)
        start = capture(display, window, out / "second-start.ppm")
        checks.check(not card_drawn(start) and layer_pixels(start) == 0,
                     "second start: no card of the controls")
        tap(display, window, "F1")
        shown = wait_for_picture(display, window, card_drawn, timeout=5, save_as=out / "f1.ppm")
        checks.check(card_drawn(shown), "F1 shows the card over the running game")
        tap(display, window, "F1")
        hidden = wait_for_picture(display, window, lambda p: not card_drawn(p), timeout=5)
        checks.check(not card_drawn(hidden), "F1 again hides it")
        tap(display, window, "p")
        paused = wait_for_picture(display, window, card_drawn, timeout=5, save_as=out / "paused.ppm")
        box = card_box(paused)
        checks.check(box is not None and first_box is not None and box[2] - box[0] < first_box[2] - first_box[0],
                     f"the pause's card lists the bound keys: narrower with W A S D alone ({box}) than with "
                     f"the arrows bound too ({first_box})")
        tap(display, window, "Escape")
        checks.check(game.wait_for_exit(15) == 0, "second start: Escape ends the game")


def rewind_back_to(game):
    """The update the last press took the game back to, from its INFO line."""
    lines = game.wait_for_lines_starting("INFO: REWIND: back ", 5)
    return int(lines[-1].split()[-1]) if lines else None


def rewind(checks, args, out, kill):
    """Loses the idle ship, rewinds, moves; ends with Escape, or SIGKILL when
    `kill`. Returns the recording and the update rewound to."""
    out.mkdir(parents=True, exist_ok=True)
    home = fresh_home(out)
    seen_the_controls(home)
    (out / "idle.keys").write_text(IDLE)
    recording, final = out / "rewind.keys", out / "final.state"
    final.unlink(missing_ok=True)
    options = ["--continue", str(out / "idle.keys"), "--record", str(recording), "--final-state", str(final)]
    what = "killed" if kill else "rewind"
    with xvfb() as display, Game(args.game, args.assets, display, out, options=options, home=home) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, f"{what}: a window titled Kestrix appears"):
            return None, None
        game.wait_for_lines_starting("INFO: CONTINUE: handed over", 20)
        lost = wait_for_picture(display, window, lambda p: top_notice(p) and not ship_at_start(p),
                                save_as=out / "lost.ppm")
        checks.check(top_notice(lost) and not ship_at_start(lost), f"{what}: the ship is lost")
        # Held, the game stands (and runs back), so the pictures have time.
        x_command(display, "xdotool", "windowfocus", window)
        x_command(display, "xdotool", "keydown", "BackSpace")
        try:
            back = wait_for_picture(display, window, lambda p: ship_at_start(p) and corner_mark(p),
                                    save_as=out / "back.ppm")
        finally:
            x_command(display, "xdotool", "keyup", "BackSpace")
        checks.check(ship_at_start(back), f"{what}: Backspace brings the ship back where it was")
        checks.check(corner_mark(back), f"{what}: the REWIND mark is drawn in the top right corner")
        to = rewind_back_to(game)
        checks.check(to is not None and LOST_AT - 300 <= to < LOST_AT,
                     f"{what}: one press goes back five seconds, to before the loss (to update {to})")
        hold(display, window, "d", 0.5)
        if kill:
            checks.check(wait_until(lambda: any(w[1] == "D" for w in recorded_lines(recording)), 5),
                         "killed: the move after the rewind is written to the recording")
            tap(display, window, "BackSpace")  # back to before that move
            second = wait_for_picture(display, window, ship_at_start, save_as=out / "second.ppm")
            checks.check(ship_at_start(second), "killed: a second press brings the ship back to its start")
            time.sleep(1.5)  # a flush after the second cut
            game.process.kill()
            game.wait_for_exit(10)
            return recording, rewind_back_to(game)
        time.sleep(0.5)
        tap(display, window, "Escape")
        checks.check(game.wait_for_exit(15) == 0, f"{what}: Escape ends the game with status 0")
    written = final.read_text() if final.exists() else "missing"
    lines = recorded_lines(recording)
    checks.check(lines[-1:] == [(str(frame_of(written)), "end")] and ("D" in (w[1] for w in lines)),
                 f"rewind: the recording holds D and ends at the game's last update ({lines[-3:]})")
    checks.check(sim_state(args.sim, args.assets, home, recording, out / "sim.state") == written,
                 "rewind: the recording, cut back at the rewind, replays to the state the game wrote at exit")
    return recording, to


def killed_after_rewind(checks, args, out):
    recording, to = rewind(checks, args, out, kill=True)
    if recording is None or to is None:
        return
    lines = recorded_lines(recording)
    checks.check(all(w[1] != "end" and int(w[0]) < to for w in lines),
                 f"killed: the recording has no end line and no line of the updates rewound, from {to} on "
                 f"({lines[-3:]})")
    replayed = sim_state(args.sim, args.assets, out / "home", recording, out / "sim.state")
    checks.check(frame_of(replayed) is not None, f"killed: the recording replays in kestrix-sim ({replayed[:60]!r})")


def hints_off(checks, args, out):
    out.mkdir(parents=True, exist_ok=True)
    home = fresh_home(out)
    (out / "idle.keys").write_text(IDLE)
    (out / "settings.toml").write_text("[hints]\nshow = false\n[keys]\n" + BAD_LINE + MUTED)
    options = ["--continue", str(out / "idle.keys"), "--settings", str(out / "settings.toml")]
    with xvfb() as display, Game(args.game, args.assets, display, out, options=options, home=home) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, "hints off: a window titled Kestrix appears"):
            return
        game.wait_for_lines_starting("INFO: CONTINUE: handed over", 20)
        time.sleep(0.3)
        start = capture(display, window, out / "start.ppm")
        checks.check(layer_pixels(start) == 0, "hints off: nothing of the layer at the first start")
        time.sleep(2.0)  # the ship is lost an update after the hand-over
        lost = capture(display, window, out / "lost.ppm")
        checks.check(layer_pixels(lost) == 0, "hints off: nothing of the layer once the ship is lost")
        tap(display, window, "r")
        checks.check(restart_updates(game) is not None, "hints off: R starts again once the ship is lost")
        tap(display, window, "p")
        time.sleep(0.5)
        paused = capture(display, window, out / "paused.ppm")
        cx, cy = paused.width // 2, paused.height // 2
        label = paused.count(lambda c: c == (255, 255, 255), cx - 60, cy - 20, cx + 60, cy + 20)
        checks.check(layer_pixels(paused) == 0 and label > 20,
                     f"hints off: paused, the PAUSED label alone ({label} white pixels)")
        tap(display, window, "Escape")
        checks.check(game.wait_for_exit(15) == 0, "hints off: Escape ends the game")
    log = state_folder(home) / "kestrix.log"
    checks.check(log.exists() and "keys.jump" in log.read_text(), "hints off: the log is kept all the same")


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    with Checks() as checks:
        box = first_start(checks, args, out / "first")
        second_start(checks, args, out / "second", box)
        rewind(checks, args, out / "rewind", kill=False)
        killed_after_rewind(checks, args, out / "killed")
        hints_off(checks, args, out / "hints_off")
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
