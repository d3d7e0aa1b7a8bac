#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time each, over a copy of its seed corpus.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=${1:?build dir}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for exe in "$build"/fuzz/*_fuzz; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe")
    work=$(mktemp -d)
    [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/"
    echo "fuzz: $name for ${seconds}s"
    if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            -artifact_prefix="$work/" "$work" >"$work/log" 2>&1; then
        echo "fuzz: $name FAILED; last lines:"; tail -n 40 "$work/log"; status=1
    fi
    rm -rf "$work"
done
exit $status
