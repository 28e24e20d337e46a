#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test through CTest.
# BUILD_DIR and extra CMake arguments (for example -DKWO_SANITIZE=ON) may be given.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Compiler results are shared between clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
"$here/scripts/install-deps.sh"
build=${BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
