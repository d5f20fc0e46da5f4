"""The real game and the simulator are one program: a session played in the
window with the keyboard (moving, firing, two resizes, a pause) and ended
with Escape is recorded; the simulator and the game's own replay of that
recording end in exactly the state the game wrote at exit. A game ended by
SIGTERM leaves a complete recording too."""

import signal
import sys
import time
from pathlib import Path

from harness import (Checks, Game, arguments, hold, player_in_state, recorded_lines, recorded_sizes, resize,
                     simulate, tap, xvfb)



def end_line(path):
    lines = path.read_text().splitlines()
    return lines[-1] if lines else ""


# What play() presses, as the recording writes it: each key held alone, then
# released. The pause is not recorded.
KEYS_SENT = ["D", "-", "F", "-", "W", "-", "A", "-", "F", "-", "S", "-"]


def play(display, window):
    hold(display, window, "d", 2.0)
    hold(display, window, "space", 2.5)
    checks_ok = resize(display, window, 1000, 620)
    hold(display, window, "w", 1.5)
    tap(display, window, "p")
    time.sleep(1.5)
    tap(display, window, "p")
    hold(display, window, "a", 1.5)
    checks_ok = resize(display, window, 1300, 750) and checks_ok
    hold(display, window, "space", 3.0)
    hold(display, window, "s", 1.0)
    return checks_ok


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    recording, played, simulated, replayed = (out / n for n in ("play.keys", "played.state",
                                                                  "simulated.state", "replayed.state"))
    for f in (recording, played, simulated, replayed):
        f.unlink(missing_ok=True)
    for sub in ("play", "replay", "killed"):
        (out / sub).mkdir(exist_ok=True)
    with Checks() as checks, xvfb() as display:
        options = ["--record", str(recording), "--final-state", str(played)]
        with Game(args.game, args.assets, display, out / "play", options=options) as game:
            window = game.wait_for_window()
            if not checks.check(window is not None, "the game opens its window"):
                return checks.status
            checks.check(play(display, window), "the window was resized twice")
            tap(display, window, "Escape")
            checks.check(game.wait_for_exit(10) == 0, "Escape ends the game with status 0")
        last = end_line(recording)
        checks.check(last.endswith(" end"), f"the recording ends with its end line ({last})")
        updates = int(last.split()[0]) if last.endswith(" end") else 0
        checks.check(updates > 300, f"the recording holds the session's updates ({updates})")
        lines = recorded_lines(recording)
        keys = [words[1] for words in lines if len(words) == 2 and words[1] != "end"]
        checks.check(keys == KEYS_SENT, f"the recording holds the keys sent, in order ({keys})")
        sizes = recorded_sizes(recording)
        checks.check(sizes == [(1000, 620), (1300, 750)], f"the recording holds both resizes ({sizes})")
        ship, _ = player_in_state(played.read_text() if played.exists() else "")
        checks.check(ship is not None and ship != (50.0, 200.0),
                     f"the played state has the ship away from its start ({ship})")

        sim = simulate(args.sim, args.assets, out / "sim-home", recording, simulated)
        checks.check(sim.status == 0, f"kestrix-sim replays the recording ({sim})")
        checks.check(sim.state is not None and played.exists() and sim.state == played.read_bytes(),
                     "kestrix-sim ends in the state the game wrote, byte for byte")

        options = ["--replay", str(recording), "--final-state", str(replayed)]
        with Game(args.game, args.assets, display, out / "replay", options=options) as game:
            window = game.wait_for_window()
            ended = f"INFO: REPLAY: ended after {updates} updates"
            checks.check(game.wait_for_line(ended, updates / 60 + 20), "the replay plays to its end")
            if window is not None:
                tap(display, window, "Escape")
            checks.check(game.wait_for_exit(10) == 0, "Escape ends the replay with status 0")
        checks.check(replayed.exists() and replayed.read_bytes() == played.read_bytes(),
                     "the replay in the window ends in the state the game wrote, byte for byte")

        killed = out / "killed.keys"
        killed.unlink(missing_ok=True)
        with Game(args.game, args.assets, display, out / "killed", options=["--record", str(killed)]) as game:
            window = game.wait_for_window()
            checks.check(game.wait_until_playing(), "the recorded game plays")
            if window is not None:
                hold(display, window, "d", 1.0)
            game.process.send_signal(signal.SIGTERM)
            checks.check(game.wait_for_exit(5) == 0, "SIGTERM ends the game with status 0")
        checks.check(end_line(killed).endswith(" end"), "after SIGTERM the recording is complete")
    return checks.status


if __name__ == "__main__":
    sys.exit(main())
