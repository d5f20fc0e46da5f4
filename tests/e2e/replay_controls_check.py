"""A replay steered in the real window: started with --at, it waits paused at
that update; Space resumes and pauses it; the bar along the bottom edge is
drawn while paused and for three seconds after a key (- and + too), then
hides; the digits,
Right and Left (stepping while paused), Page Up and Page Down move it; and
wherever the keys left it, the state it writes at exit is byte for byte the
state kestrix-sim reaches at the same update."""

import sys
import time
from pathlib import Path

from harness import Checks, Game, arguments, capture, near, simulate, tap, wait_until, xvfb

# Ten minutes of moving and firing: 36 000 updates.
RECORDING = "0 D\n100 DF\n400 F\n2000 WF\n2300 SF\n9000 AF\n9100 F\n36000 end\n"
TRACK_GREY = (90, 90, 90)
WHITE = (255, 255, 255)


def bar_drawn(picture):
    """True when the bar's track (grey, filled white up to the time played)
    spans the row six pixels above the bottom edge."""
    y = picture.height - 6
    track = [picture.pixel(x, y) for x in range(8, picture.width - 8)]
    on_track = sum(1 for c in track if near(TRACK_GREY, 2)(c) or near(WHITE, 2)(c))
    return on_track >= 0.95 * len(track)


def state_frame(path):
    text = path.read_text() if path.exists() else ""
    words = text.split()
    return int(words[1]) if len(words) > 1 and words[0] == "frame" else None


def replay(checks, args, display, out, at, keys):
    """Replays the recording from --at, presses `keys` (a key name, or a
    number of seconds to wait), ends it with Escape and returns the state file."""
    recording, state = out / "replayed.keys", out / f"replayed-{at.replace(':', '-')}.state"
    state.unlink(missing_ok=True)
    options = ["--replay", str(recording), "--at", at, "--final-state", str(state)]
    with Game(args.game, args.assets, display, out / f"game-{at.replace(':', '-')}", options=options) as game:
        window = game.wait_for_window()
        if not checks.check(window is not None, f"the replay from {at} opens its window"):
            return state
        for key in keys:
            if callable(key):
                key(window)
            elif isinstance(key, (int, float)):
                time.sleep(key)
            else:
                tap(display, window, key)
                time.sleep(0.3)
        tap(display, window, "Escape")
        checks.check(game.wait_for_exit(10) == 0, f"Escape ends the replay from {at} with status 0")
    return state


def main():
    args = arguments(__doc__, sim=True)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    recording = out / "replayed.keys"
    recording.write_text(RECORDING)
    with Checks() as checks, xvfb() as display:
        def settled(window):
            """Waits until a seek has run ahead to its end: only then is the
            replay's bar drawn over the game (a sanitizer build runs ahead
            many times slower)."""
            return wait_until(lambda: bar_drawn(capture(display, window)), 90)

        def wait_settled(window):
            checks.check(settled(window), "the seek reaches its target and the bar is drawn")

        state = replay(checks, args, display, out, "7230", [wait_settled])
        checks.check(state_frame(state) == 7230, f"--at 7230 starts paused at update 7230 ({state_frame(state)})")
        sim = simulate(args.sim, args.assets, out / "sim-home", recording, out / "sim.state", 7230)
        checks.check(state.exists() and state.read_bytes() == sim.state,
                     "the state there is kestrix-sim's, byte for byte")

        def bar_shown(window):
            checks.check(settled(window), "the bar is drawn while paused")

        def bar_hides(window):
            tap(display, window, "space")
            checks.check(wait_until(lambda: not bar_drawn(capture(display, window)), 8),
                         "the bar hides a while after the last key")
            # While playing with the bar hidden, a key that neither pauses
            # nor seeks (slower, then back to 1x) brings the bar back.
            tap(display, window, "minus")
            checks.check(wait_until(lambda: bar_drawn(capture(display, window)), 2),
                         "the bar is drawn after a key while playing")
            tap(display, window, "equal")
            tap(display, window, "space")

        keys = [bar_shown, bar_hides, "5", "Right", "Right", "Prior", "Left", "Next", "Prior", 1.0, wait_settled]
        state = replay(checks, args, display, out, "2:00", keys)
        frame = state_frame(state)
        checks.check(frame == 14401, f"--at 2:00, then 5, Right twice, Page Up, Left, Page Down and Page Up while "
                     f"paused end at update 14401 ({frame})")
        sim = frame is not None and simulate(args.sim, args.assets, out / "sim-home", recording, out / "sim.state",
                                             frame)
        checks.check(frame is not None and state.read_bytes() == sim.state,
                     "the state the steered replay wrote is kestrix-sim's at that update, byte for byte")
    return checks.status


if __name__ == "__main__":
    sys.exit(main())
