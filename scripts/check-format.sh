#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says; prints the offending places.
# Usage: check-format.sh [FILE...]   (no file: every tracked *.h, *.hpp, *.cpp, *.cc)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc')
fi
[ ${#files[@]} -eq 0 ] && exit 0
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run -Werror --style=file
