#!/usr/bin/env bash
# The quick start: installs what is missing, builds, and starts the program next to a
# simulated device that serves a few agents of different models on loopback addresses.
# Nothing needs root: the simulated devices answer SNMP, telnet and TFTP on unprivileged
# ports, and send traps to one, which the program is told through KWO_AGENT_PORT,
# KWO_TELNET_PORT, KWO_TFTP_PORT and KWO_TRAP_PORT.
#
#   scripts/run.sh              BUILD_DIR (default build/) and KWO_AGENT_PORT (default 16161)
#                               may be given.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=${BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kwo kwo-devicesim kwo_resources

port=${KWO_AGENT_PORT:-16161}
trap_port=${KWO_TRAP_PORT:-16162}
telnet_port=${KWO_TELNET_PORT:-16123}
tftp_port=${KWO_TFTP_PORT:-16169}
# The working directory holds the pictures; the agent file lies beside the executable.
run="$build/run"
mkdir -p "$run"
if [ -d "$here/resources" ]; then
  cp -r "$here/resources/." "$run/"
fi
if [ -d "$build/resources" ]; then
  cp -r "$build/resources/." "$run/"
fi
cp "$build/app/kwo" "$run/kwo"

agents=(127.0.0.2=KWO_L_DC 127.0.0.3=KWO_M_AC 127.0.0.4=KWO_VOVE_L_DC 127.0.0.5=KWO_S_DC)
# Written once; what the operator saves later ("Save Agent Configuration") stays.
if [ ! -e "$run/kwo.INI" ]; then
  {
    printf '[AgentList]\r\nAgentCount=%d\r\n' $((${#agents[@]} + 1))
    n=0
    for agent in "${agents[@]}"; do
      n=$((n + 1))
      printf 'IPAddress%d=%s\r\nIPAddressDescription%d=simulated %s\r\n' "$n" "${agent%%=*}" "$n" "${agent#*=}"
      printf 'ReadComm%d=public\r\nWriteComm%d=private\r\n' "$n" "$n"
    done
    n=$((n + 1))
    # An agent that nobody serves, to show one that does not answer.
    printf 'IPAddress%d=127.0.0.9\r\nIPAddressDescription%d=no device\r\n' "$n" "$n"
    printf 'ReadComm%d=public\r\nWriteComm%d=private\r\n' "$n" "$n"
  } >"$run/kwo.INI"
  chmod 600 "$run/kwo.INI"
fi

simulator_arguments=(--port "$port" --telnet-port "$telnet_port" --tftp-port "$tftp_port"
                     --trap-host "127.0.0.1:$trap_port" --trap-interval 20)
for agent in "${agents[@]}"; do
  simulator_arguments+=(--agent "$agent")
done
"$build/tools/devicesim/kwo-devicesim" "${simulator_arguments[@]}" &
simulator=$!
trap 'kill "$simulator" 2>/dev/null; wait "$simulator" 2>/dev/null || true' EXIT
sleep 0.3
if ! kill -0 "$simulator" 2>/dev/null; then
  echo "kwo-devicesim did not start (is port $port taken? set KWO_AGENT_PORT)" >&2
  exit 1
fi

echo "Simulated agents on UDP port $port: ${agents[*]}"
echo "Command line on TCP port $telnet_port, TFTP on UDP port $tftp_port; each device sends a trap every 20 s."
echo "Traps are received on UDP port $trap_port; send more, for example:"
echo "  snmptrap -v 1 -c public --clientaddr=127.0.0.2 127.0.0.1:$trap_port '' 127.0.0.2 2 0 '' .1.3.6.1.2.1.2.2.1.8.7 i 2"
cd "$run"
KWO_AGENT_PORT=$port KWO_TRAP_PORT=$trap_port KWO_TELNET_PORT=$telnet_port KWO_TFTP_PORT=$tftp_port ./kwo
