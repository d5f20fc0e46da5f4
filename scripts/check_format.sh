#!/bin/sh
# Fails, listing the differences, when a tracked C++ source is not laid out as
# .clang-format says. Run from anywhere inside the repository.
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run --Werror
echo "every C++ source is formatted"
