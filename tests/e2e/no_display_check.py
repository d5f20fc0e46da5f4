"""Without any display the game says why in one "ERROR: " line and ends with
status 1, without a crash."""

import sys
from pathlib import Path

from harness import Checks, Game, arguments


def main():
    args = arguments(__doc__)
    with Checks() as checks:
        with Game(args.game, args.assets, None, Path(args.out)) as game:
            status = game.wait_for_exit(30)
        output = game.output()
        errors = [line for line in output.splitlines() if line.startswith("ERROR: ")]
        checks.check(status == 1, f"exit status 1 (got {status})")
        checks.check(len(errors) == 1, f"one ERROR line ({errors})")
        checks.check("Sanitizer" not in game.errors(), "no sanitizer report")
        if checks.failures:
            print("--- standard output ---\n" + output + "--- standard error ---\n" + game.errors())
    sys.exit(checks.status)


if __name__ == "__main__":
    main()
