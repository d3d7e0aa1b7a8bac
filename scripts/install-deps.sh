#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build python3 make
    libgtest-dev libgmock-dev libbenchmark-dev
    libcurl4-openssl-dev libsimdjson-dev nlohmann-json3-dev libpugixml-dev
    zlib1g-dev libre2-dev libcpp-httplib-dev
    clang-14 libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
        echo "install-deps: these packages are missing: ${missing[*]}" >&2
        echo "install-deps: run this script as root (or install them with apt-get) and try again." >&2
        exit 1
    fi
else
    SUDO=
fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
