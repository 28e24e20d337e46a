#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the benchmarks need, when missing.
# Non-interactive; nothing is fetched from anywhere but the Debian archive.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev lld
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libtelnet-dev libcurl4-openssl-dev
  snmp snmpd snmptrapd iputils-ping python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
