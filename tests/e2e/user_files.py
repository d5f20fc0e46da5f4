"""Keeping the checks away from the real user's files.

Every program a check starts gets its own home and XDG folders
(`private_home`), so a check run on a player's or a developer's machine
writes, prunes and reads nothing of theirs. `RealFilesGuard` is the net
under that rule: it lists the real user's game folders before a check and
after it, and names what changed.
"""

import os
from pathlib import Path

# The XDG folders a program may write to, by variable, under a home folder.
XDG_FOLDERS = {
    "XDG_CONFIG_HOME": ".config",
    "XDG_STATE_HOME": ".local/state",
    "XDG_DATA_HOME": ".local/share",
    "XDG_CACHE_HOME": ".cache",
}


def private_home(folder):
    """Environment variables that give a program `folder` as its home, with
    its XDG folders inside; the folders are made here."""
    folder = Path(folder).resolve()
    env = {"HOME": str(folder)}
    for variable, below in XDG_FOLDERS.items():
        path = folder / below
        path.mkdir(parents=True, exist_ok=True)
        env[variable] = str(path)
    # Pictures (screenshots) go where the user-dirs file says, else ~/Pictures.
    pictures = folder / "Pictures"
    pictures.mkdir(exist_ok=True)
    env["XDG_PICTURES_DIR"] = str(pictures)
    return env


def _real_folder(variable, below):
    value = os.environ.get(variable)
    if value and os.path.isabs(value):
        return Path(value)
    return Path.home() / below


def _pictures_folder():
    value = os.environ.get("XDG_PICTURES_DIR")
    if value:
        return Path(value)
    config = _real_folder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs"
    try:
        for line in config.read_text(errors="replace").splitlines():
            if line.startswith("XDG_PICTURES_DIR="):
                return Path(line.split("=", 1)[1].strip('"').replace("$HOME", str(Path.home())))
    except OSError:
        pass
    return Path.home() / "Pictures"


def watched_folders():
    """The real user's folders the game reads or writes: its own folder under
    each XDG folder, and the pictures folder (its top level only: screenshots
    land there, and a whole photo library is not worth walking)."""
    folders = [(_real_folder(v, below) / "kestrix", True) for v, below in XDG_FOLDERS.items()]
    folders.append((_pictures_folder(), False))
    return folders


def _listing(folder, recursive):
    """{path: (size, modification time)} of the files in `folder`."""
    found = {}
    if not folder.is_dir():
        return found
    walk = os.walk(folder) if recursive else [(str(folder), [], os.listdir(folder))]
    for top, _, names in walk:
        for name in names:
            path = os.path.join(top, name)
            try:
                info = os.lstat(path)
            except OSError:
                continue
            found[path] = (info.st_size, info.st_mtime_ns)
    return found


def snapshot():
    listing = {}
    for folder, recursive in watched_folders():
        listing.update(_listing(folder, recursive))
    return listing


def changes(before, after):
    """Lines naming each file added, removed or changed between two snapshots."""
    lines = [f"removed {p}" for p in sorted(before.keys() - after.keys())]
    lines += [f"added {p}" for p in sorted(after.keys() - before.keys())]
    lines += [f"changed {p}" for p in sorted(before.keys() & after.keys()) if before[p] != after[p]]
    return lines


class RealFilesGuard:
    """Snapshots the real user's game folders on entry; `changes()` lists
    what is different since."""

    def __enter__(self):
        self.before = snapshot()
        return self

    def changes(self):
        return changes(self.before, snapshot())

    def __exit__(self, *_):
        return False
