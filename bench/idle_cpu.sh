#!/usr/bin/env bash
# Processor use of the whole game sitting idle in its loop for SECONDS (default 20) under Xvfb with the
# SDL backend, as a percentage of one core. Usage: bench/idle_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
seconds=${1:-20}
build=${2:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$seconds" "$build"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QUILLBY_INSTANCE_SCOPE="idle-cpu-$$"

"$build/quillby" --windowed --quit-after $(( (seconds + 3) * 1000 )) &
pid=$!
sleep 2  # start-up is not idling
hz=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$seconds"
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
wait "$pid"
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle_cpu_percent_of_one_core %.2f\n", 100 * t / hz / s }'
