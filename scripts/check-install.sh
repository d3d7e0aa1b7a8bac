#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks that the product's folders and libraries hold no test
# double, then configures, builds and runs an outside project against it with find_package(Havrel
# CONFIG): one program links the product only and runs without any library path (the libraries' run
# path finds the rest), the other asks for the Testing component.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?build dir}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

doubles=$(find "$prefix/include/havrel" "$prefix/include/qex" -name '*NotImpl.h' -o -name '*Testing.h' \
    -o -name '*Capture.h' -o -name '*Override.h' | sort)
if [ -n "$doubles" ]; then
    echo "install check: test doubles among the product's headers:" >&2
    echo "$doubles" >&2
    exit 1
fi
if grep -lq "QexPLMAdapter\|HavrelTesting" $(ls "$prefix"/lib*/cmake/Havrel/HavrelTargets*.cmake | grep -v Testing); then
    echo "install check: the product's export set names a test double" >&2
    exit 1
fi

# The product libraries define no test double: no name that a test double's header introduces (its
# classes, namespaces and free functions) is among their dynamic symbols. The seams the hooks are built
# on are product names, declared in the product's headers.
hook_names=$work/hook-names
find "$prefix/include/havrel-testing" -name '*.h' -print0 | xargs -0 python3 "$root/scripts/test-double-names.py" \
    >"$hook_names"
if [ ! -s "$hook_names" ]; then
    echo "install check: no test double's name found under include/havrel-testing" >&2
    exit 1
fi
for lib in "$prefix"/lib*/libHavrel.so "$prefix"/lib*/libQexPlatform.so; do
    found=$(nm -DC --defined-only "$lib" | grep -wFf "$hook_names" || true)
    if [ -n "$found" ]; then
        echo "install check: $(basename "$lib") exports test-hook symbols:" >&2
        echo "$found" >&2
        exit 1
    fi
done

# A consumer at a non-default prefix links only libHavrel: the libraries find each other through their
# own run path.
for lib in "$prefix"/lib*/lib*.so; do
    if ! readelf -d "$lib" | grep -q 'R\(UN\)\?PATH.*\[\$ORIGIN\]'; then
        echo "install check: $(basename "$lib") has no \$ORIGIN run path" >&2
        exit 1
    fi
done

cmake -S "$root/tools/install-check" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/build" >/dev/null
env -u LD_LIBRARY_PATH "$work/build/install-check"
env -u LD_LIBRARY_PATH "$work/build/install-check-testing"
echo "install check: passed"
