#!/bin/sh
# Fails, listing the differences, when a tracked C++ source is not laid out as
# .clang-format says. Run from anywhere inside the repository.
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
files=$(git ls-files '*.cpp' '*.h')
# Run outside a checkout (or with the sources missing), there is nothing to
# check, and that must not read as a pass.
if [ -z "$files" ]; then
  echo "no C++ sources found under $(pwd)" >&2
  exit 1
fi
echo "$files" | xargs -r "$format" --dry-run --Werror
echo "every C++ source is formatted ($(echo "$files" | wc -l) files)"
