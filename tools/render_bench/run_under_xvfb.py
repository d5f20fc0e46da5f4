"""Runs the render benchmark in a real window on a private Xvfb display and
prints its figures. Exits 77 (skipped) where Xvfb is not installed (1 under
CI=true), 1 when the benchmark fails or prints no figures."""

import argparse
import os
import shutil
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bench", required=True, help="the kestrix-render-bench binary")
    parser.add_argument("--assets", required=True, help="folder holding the game's assets")
    parser.add_argument("--harness", required=True, help="folder of the end-to-end harness")
    parser.add_argument("--frames", default="300")
    args = parser.parse_args()
    if shutil.which("Xvfb") is None:
        # Under CI the machine is set up for every check: a missing one fails.
        if os.environ.get("CI") == "true":
            print("Xvfb is not installed; CI=true, so this fails")
            return 1
        print("Xvfb is not installed; skipped")
        return 77
    sys.path.insert(0, args.harness)
    from harness import xvfb  # the end-to-end checks' private X server

    with xvfb() as display:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        run = subprocess.run([args.bench, "--frames", args.frames], cwd=args.assets, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             timeout=240)
    print(run.stdout, end="")
    if run.returncode != 0 or "mean_frame_ms" not in run.stdout:
        print(f"render benchmark failed with status {run.returncode}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
