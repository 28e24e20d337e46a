#!/usr/bin/env bash
# Times net-snmp's snmpwalk -v1 over the same 1,000-row table that bench_snmp walks with
# SNMPTable, for comparison. Run after a build (BUILD_DIR defaults to build/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
port=${PORT:-16161}
"$build/bench/walk_table_server" "$port" >/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
sleep 0.5
oid=".1.3.6.1.4.1.5432.1300.8.1.99.1.1.2"
runs=10
start=$(date +%s%N)
for _ in $(seq $runs); do
  rows=$(snmpwalk -v1 -c public -m "" -On -t 2 -r 1 "127.0.0.1:$port" "$oid" | wc -l)
done
end=$(date +%s%N)
per_walk_us=$(( (end - start) / runs / 1000 ))
echo "snmpwalk -v1: ${rows} rows, ${per_walk_us} us per walk including process start (${runs} runs)"
echo "per request: $(( per_walk_us * 1000 / (rows + 1) )) ns"
