#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 60).
# Exits non-zero when a target finds a crash, a leak or undefined behaviour.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Compiler results are shared between clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
seconds=${1:-60}
"$here/scripts/install-deps.sh"
build="$here/build-fuzz"
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWO_FUZZ=ON >/dev/null
cmake --build "$build"
# The largest input each parser meets, so that every path stays in reach: a SELT raw data file
# is a 17,664-byte body and up to 8 trailer bytes, and only the low 16 bits of its length
# count (17,664 + 65,536 + 8 reaches every form again past the wrap); a datagram fills at
# most the SNMP receive buffer; telnet output comes in blocks of 4,096 bytes.
max_len_of() {
  case "$1" in
    fuzz_selt_image) echo 83208 ;;
    fuzz_ber) echo 65536 ;;
    *) echo 4096 ;;
  esac
}
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="$here/fuzz/seeds/${name#fuzz_}"
  max_len=$(max_len_of "$name")
  echo "fuzzing $name for ${seconds}s (inputs up to $max_len bytes)"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" -print_final_stats=1 "${args[@]}" 2>"$build/$name.log" \
    || { tail -n 60 "$build/$name.log"; exit 1; }
  grep -E 'stat::number_of_executed_units' "$build/$name.log" || true
done
echo "fuzzing found nothing"
