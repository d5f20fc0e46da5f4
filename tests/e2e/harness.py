"""Pieces for end-to-end checks of the real game: a private X server, the
game started from its asset folder, window look-up, captures, pixel tests,
keys, and clean-up that always runs.

A check script typically reads:

    with Checks() as checks, xvfb() as display, Game(args.game, args.assets, display, out) as game:
        window = game.wait_for_window()
        picture = capture(display, window)
        checks.check(picture.size() == (1300, 750), "window is 1300 x 750")
    sys.exit(checks.status)
"""

import argparse
import os
import select
import signal
import subprocess
import sys
import time
from contextlib import contextmanager
from pathlib import Path

from user_files import XDG_FOLDERS, RealFilesGuard, private_home
from x_picture import window_rgb

BLACK = (0, 0, 0)
LIME = (0, 158, 47)


def arguments(description, sim=False):
    """The checks' command line; `sim` asks for --sim, the kestrix-sim binary."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--game", required=True, help="the kestrix binary")
    if sim:
        parser.add_argument("--sim", required=True, help="the kestrix-sim binary")
    parser.add_argument("--assets", required=True, help="folder the game runs in")
    parser.add_argument("--out", required=True, help="folder for captures and logs")
    args = parser.parse_args()
    Path(args.out).mkdir(parents=True, exist_ok=True)
    return args


class Checks:
    """Collects named checks; `status` is 0 when all passed, else 1. On the
    way out it also fails the run when the real user's game folders changed
    while it ran (see user_files.py)."""

    def __init__(self):
        self.failures = []
        self.passed = 0
        self._guard = RealFilesGuard()

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failures.append(what)
        return ok

    @property
    def status(self):
        return 1 if self.failures else 0

    def __enter__(self):
        self._guard.__enter__()
        return self

    def __exit__(self, kind, error, trace):
        if error is not None and not isinstance(error, SystemExit):
            self.failures.append(f"stopped early: {kind.__name__}: {error}")
            print(f"FAIL stopped early: {kind.__name__}: {error}", flush=True)
        touched = self._guard.changes()
        self.check(not touched, "the real user's files are untouched" +
                   "".join(f"\n     {line}" for line in touched))
        print(f"{self.passed} checks passed, {len(self.failures)} failed", flush=True)
        # Exiting here also overrides a status already returned or passed to
        # sys.exit inside the block.
        if touched or (error is not None and not isinstance(error, SystemExit)):
            sys.exit(1)
        return False


@contextmanager
def xvfb(width=1920, height=1080):
    """Starts Xvfb on a display number it picks itself (so parallel runs never
    collide) and yields that display, e.g. ":3". Stops it on the way out."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    try:
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            if not ready or server.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not report its display")
            number += chunk
        yield ":" + number.decode().strip()
    finally:
        os.close(read_end)
        _stop(server)


@contextmanager
def window_manager(display, home):
    """Openbox, a window manager that handles full screen as desktops do,
    on `display` (with `home` as its home), until the way out."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=program_environment(home, display),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        # It has taken over once the root window names it (_NET_SUPPORTING_WM_CHECK).
        deadline = time.monotonic() + 10
        while b"_NET_SUPPORTING_WM_CHECK(WINDOW)" not in x_command(display, "xprop", "-root"):
            if time.monotonic() > deadline or manager.poll() is not None:
                raise RuntimeError("openbox did not start")
            time.sleep(0.1)
        yield manager
    finally:
        _stop(manager)


def _stop(process, grace=3.0):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=grace)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def program_environment(home, display=None):
    """This process's environment for a program the checks start: no display
    but `display`, and `home` as its home and XDG folders."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    if display is not None:
        env["DISPLAY"] = display
    env.update(private_home(home))
    return env


def state_folder(home):
    """The game's state folder in `home` (its remembered window, its log)."""
    return Path(home).resolve() / XDG_FOLDERS["XDG_STATE_HOME"] / "kestrix"


def seen_the_controls(home):
    """Makes `home` a returning player's: the game remembers having shown the
    card of the controls at a first start, so it starts without it."""
    folder = state_folder(home)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "controls_seen").touch()


def x_command(display, *command):
    """Runs an X client (xdotool, ...) on `display`; returns stdout."""
    env = dict(os.environ, DISPLAY=display)
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=20, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


class Game:
    """The game in its own process group, run from the asset folder, with its
    standard output and error kept in `out`. Sound goes to SDL's `disk`
    driver, written to out/audio.raw, so no sound card is needed. Its home
    and XDG folders are out/home (or `home`), never the real user's: the
    game writes its recordings there."""

    def __init__(self, binary, assets, display, out, env=None, options=(), home=None):
        self.out = Path(out)
        self.out.mkdir(parents=True, exist_ok=True)
        self.stdout_path = self.out / "stdout.txt"
        self.stderr_path = self.out / "stderr.txt"
        self.audio_path = self.out / "audio.raw"
        self.home = Path(home) if home is not None else self.out / "home"
        self.display = display
        environment = program_environment(self.home, display)
        environment.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(self.audio_path))
        environment.update(env or {})
        self._command = [str(Path(binary).resolve()), *options]
        self._cwd = assets
        self._env = environment
        self.process = None

    def __enter__(self):
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(self._command, cwd=self._cwd, env=self._env,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                            start_new_session=True)
        return self

    def __exit__(self, *_):
        _stop(self.process)
        return False

    def output(self):
        return self.stdout_path.read_text(errors="replace")

    def errors(self):
        return self.stderr_path.read_text(errors="replace")

    def lines(self):
        return self.output().splitlines()

    def wait_for_line(self, line, timeout):
        """True once `line` is a whole line of the output."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if line in self.lines():
                return True
            if self.process.poll() is not None:
                return line in self.lines()
            time.sleep(0.05)
        return False

    def wait_until_playing(self, timeout=20):
        """True once the game is in its frame loop (its first update has
        spawned). A signal that comes while the level still loads ends the
        game by that signal after a short grace, by design; a check that
        expects a normal end signals only once this is true."""
        return self.wait_for_line("Spawning on frame 0", timeout)

    def wait_for_lines_starting(self, prefix, timeout):
        """The lines of the output that start with `prefix`, once there is one
        (or after `timeout` seconds, when there may be none)."""
        deadline = time.monotonic() + timeout
        while True:
            found = [line for line in self.lines() if line.startswith(prefix)]
            if found or time.monotonic() >= deadline or self.process.poll() is not None:
                return found
            time.sleep(0.05)

    def wait_for_exit(self, timeout):
        """The exit status, or None if still running after `timeout` seconds."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def wait_for_window(self, title="Kestrix", timeout=20):
        """The id of the visible window called exactly `title`, or None. The
        game may replace its first window while it picks a renderer, so the
        look-up waits for the line that says the window is ready."""
        deadline = time.monotonic() + timeout
        self.wait_for_lines_starting("INFO: WINDOW: ", timeout)
        while time.monotonic() < deadline and self.process.poll() is None:
            try:
                found = x_command(self.display, "xdotool", "search", "--onlyvisible",
                                  "--name", f"^{title}$").split()
            except RuntimeError:
                found = []  # xdotool fails while nothing matches
            if found:
                return found[0].decode()
            time.sleep(0.1)
        if self.process.poll() is None:
            print(f"     no window titled {title} after {timeout} s; the game's last line: "
                  f"{(self.lines() or ['(none)'])[-1]!r}; where its threads wait:", flush=True)
            for line in threads_waiting(self.process.pid):
                print("       " + line, flush=True)
        return None


def threads_waiting(pid):
    """A line per thread of process `pid`: its name, its state, the kernel
    function it sleeps in and its system call (number and arguments), as
    /proc shows them; enough to tell a wait on the X server (a poll on its
    socket) from one on another thread (a futex)."""
    lines = []
    for task in sorted(Path(f"/proc/{pid}/task").glob("*"), key=lambda path: int(path.name)):
        state = _proc_text(task / "stat").rsplit(")", 1)[-1].split()[:1]
        lines.append(f"{task.name} {_proc_text(task / 'comm')} state {' '.join(state)} "
                     f"wchan {_proc_text(task / 'wchan')} syscall {_proc_text(task / 'syscall')}")
    return lines


def _proc_text(path):
    """A /proc file's text, or why it could not be read (the thread may be gone)."""
    try:
        return path.read_text(errors="replace").strip()
    except OSError as error:
        return f"({error.strerror})"


def window_size(display, window):
    text = x_command(display, "xdotool", "getwindowgeometry", "--shell", window).decode()
    values = dict(line.split("=", 1) for line in text.split() if "=" in line)
    return int(values["WIDTH"]), int(values["HEIGHT"])


def resize(display, window, width, height, timeout=5):
    """Resizes the window and waits until the X server reports the new size."""
    x_command(display, "xdotool", "windowsize", window, str(width), str(height))
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if window_size(display, window) == (width, height):
            return True
        time.sleep(0.05)
    return False


def _focus(display, window):
    x_command(display, "xdotool", "windowfocus", window)


def tap(display, window, key):
    """Presses and releases `key` (an X key name such as Escape or d)."""
    _focus(display, window)
    x_command(display, "xdotool", "key", key)


def hold(display, window, key, seconds):
    """Holds `key` down for about `seconds`, then lets it go."""
    _focus(display, window)
    x_command(display, "xdotool", "keydown", key)
    try:
        time.sleep(seconds)
    finally:
        x_command(display, "xdotool", "keyup", key)


class Image:
    """An RGB picture: three bytes a pixel, row by row from the top left."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def size(self):
        return self.width, self.height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def pixels(self, left=0, top=0, right=None, bottom=None):
        """(x, y, colour) over the half-open box, clipped to the picture."""
        right = self.width if right is None else min(right, self.width)
        bottom = self.height if bottom is None else min(bottom, self.height)
        for y in range(max(top, 0), bottom):
            row = y * self.width * 3
            for x in range(max(left, 0), right):
                i = row + x * 3
                yield x, y, (self.rgb[i], self.rgb[i + 1], self.rgb[i + 2])

    def count(self, wanted, left=0, top=0, right=None, bottom=None):
        return sum(1 for _, _, c in self.pixels(left, top, right, bottom) if wanted(c))

    def fraction(self, wanted):
        total = self.width * self.height
        return self.count(wanted) / total if total else 0.0

    def box(self, wanted, left=0, top=0, right=None, bottom=None):
        """Bounding box (left, top, right, bottom) of the wanted pixels, or None."""
        xs, ys = [], []
        for x, y, c in self.pixels(left, top, right, bottom):
            if wanted(c):
                xs.append(x)
                ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def save(self, path):
        Path(path).write_bytes(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)


def capture(display, window, save_as=None):
    """The window's current picture; also written to `save_as` when given."""
    image = Image(*window_rgb(display, window))
    if save_as is not None:
        image.save(save_as)
    return image


def wait_for_picture(display, window, ready, timeout=15.0, save_as=None):
    """Captures the window until `ready(picture)` holds or `timeout` passes and
    returns the last capture. The window is mapped before the game has loaded
    its files and drawn its first frame, which takes longer on a slow or
    sanitised build, so a fixed wait is not enough."""
    deadline = time.monotonic() + timeout
    while True:
        picture = capture(display, window)
        if ready(picture) or time.monotonic() >= deadline:
            break
        time.sleep(0.1)
    if save_as is not None:
        picture.save(save_as)
    return picture


def is_black(colour):
    return colour == BLACK


def is_not_black(colour):
    return colour != BLACK


def near(target, tolerance=8):
    """A test for colours within `tolerance` of `target` in every channel."""
    return lambda c: all(abs(a - b) <= tolerance for a, b in zip(c, target))


# The session's layer over the game (the card of the controls, its notices
# and marks) is drawn on panels of this colour, which nothing else uses.
LAYER_PANEL = (20, 34, 52)


def layer_pixels(picture, left=0, top=0, right=None, bottom=None):
    """The pixels of the layer's panel colour in the box (the whole picture
    by default)."""
    if (left, top, right, bottom) != (0, 0, None, None):
        return picture.count(lambda c: c == LAYER_PANEL, left, top, right, bottom)
    wanted, count, at = bytes(LAYER_PANEL), 0, picture.rgb.find(bytes(LAYER_PANEL))
    while at >= 0:
        if at % 3 == 0:
            count += 1
        at = picture.rgb.find(wanted, at + 1)
    return count


def card_drawn(picture):
    """True when the card of the controls is drawn: its panel fills the
    middle of the frame, just below the centre."""
    cx, cy = picture.width // 2, picture.height // 2
    return layer_pixels(picture, cx - 100, cy, cx + 100, cy + 100) > 5000


SHIELD_BLUE = (50, 50, 255)
PROGRESS_GREY = (200, 200, 200)
COLUMN_X = 1250  # the read-out column's left edge, whatever the window's size


def column_drawn(picture):
    """True when the shield gauge's frame (its left edge, x 1250, y 80 to 179)
    is drawn where the fixed layout puts it."""
    if picture.width <= COLUMN_X or picture.height < 180:
        return False
    return all(near(SHIELD_BLUE, 2)(picture.pixel(COLUMN_X, y)) for y in range(80, 180))


def wait_until(ready, timeout, step=0.1):
    """Calls `ready` until it returns something true or `timeout` seconds pass;
    returns its last result."""
    deadline = time.monotonic() + timeout
    while True:
        result = ready()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(step)


def recorded_lines(path):
    """The lines of a key script as (update, words...) tuples; [] when missing."""
    try:
        text = Path(path).read_text()
    except OSError:
        return []
    return [tuple(line.split()) for line in text.splitlines()
            if line.strip() and not line.startswith("#")]


def recorded_sizes(path):
    """The size lines of a key script, as (width, height) in order."""
    return [(int(words[2]), int(words[3])) for words in recorded_lines(path)
            if len(words) == 4 and words[1] == "size"]


class SimRun:
    """What one run of kestrix-sim left: its exit status, its standard error,
    and the state it wrote (bytes; None unless it ended with status 0 and
    wrote it)."""

    def __init__(self, status, errors, state):
        self.status, self.errors, self.state = status, errors, state

    def __bool__(self):
        return self.state is not None

    def __repr__(self):
        return f"status {self.status}: {self.errors.strip()[-300:]!r}"


def simulate(sim, assets, home, script, state, frames=None, timeout=300):
    """kestrix-sim plays the key script `script` (its first `frames` updates
    when given) in the asset folder, with `home` as its home and XDG folders,
    and writes its final state to `state`, which is removed first so that an
    old one is never taken for the new."""
    state = Path(state)
    state.unlink(missing_ok=True)
    command = [str(sim), "--input", str(script), "--final-state", str(state)]
    if frames is not None:
        command += ["--frames", str(frames)]
    run = subprocess.run(command, cwd=assets, env=program_environment(home), stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, timeout=timeout, check=False)
    written = state.read_bytes() if run.returncode == 0 and state.exists() else None
    return SimRun(run.returncode, run.stderr, written)


# How long the game may take to end after Escape or a signal. The machine
# may be busy (a sanitised build, other tests beside this one), so the limit
# is generous; the exit status is checked on its own, with a longer wait.
EXIT_ROOM = 3.0


def check_exit(checks, game, what, since, status=0):
    """Checks that the game ends with `status` and that it ended within
    EXIT_ROOM seconds of `since` (a time.monotonic() reading), separately."""
    got = game.wait_for_exit(EXIT_ROOM + 10.0)
    took = time.monotonic() - since
    checks.check(got == status, f"{what}: the game ends with status {status} (got {got})")
    if got is not None:
        checks.check(took < EXIT_ROOM, f"{what}: the game ends within {EXIT_ROOM:.0f} s ({took:.2f} s)")
    return got


def player_in_state(text):
    """From a state block (--final-state): the player ship's (x, y), or None,
    and the number of the player's shots in flight."""
    ship, shots = None, 0
    for line in text.splitlines():
        fields = {}
        for word in line.split():  # the first of each: templates inside repeat them
            if "=" in word:
                fields.setdefault(*word.split("=", 1))
        if " player " in f" {line} " and "body" in fields:
            x, y = fields["body"].split(",")[:2]
            ship = (float(x), float(y))
        elif fields.get("team") == "0" and "cull_right" in line.split():
            shots += 1
    return ship, shots


def crop(picture, box):
    """The RGB bytes of `box` (left, top, right, bottom), row by row."""
    left, top, right, bottom = box
    return [picture.rgb[(y * picture.width + left) * 3:(y * picture.width + right) * 3]
            for y in range(top, bottom)]


def find_sprite(picture, sprite, left, top, right, bottom):
    """The top-left corner of the first place in the given area where the
    picture holds exactly `sprite` (rows from crop()), or None."""
    height, width = len(sprite), len(sprite[0]) // 3
    for y in range(max(top, 0), min(bottom, picture.height - height + 1)):
        for x in range(max(left, 0), min(right, picture.width - width + 1)):
            if all(picture.rgb[((y + r) * picture.width + x) * 3:((y + r) * picture.width + x + width) * 3]
                   == sprite[r] for r in range(height)):
                return x, y
    return None
