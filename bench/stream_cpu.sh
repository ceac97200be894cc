#!/usr/bin/env bash
# Processor use while one long streamed sound plays through the game's mixer in real time (SDL's
# dummy audio driver consumes it at the device's rate), as a percentage of one core.
# Usage: bench/stream_cpu.sh [BUILD_DIR]
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The music loop of the demonstration library, streamed in chunks as long sounds are.
/usr/bin/time -f "%U %S %e" -o /tmp/qb-stream-cpu.$$ \
  "$build/rsc" play "$build/RSC/sounddemo.rsc" 5 --streamed >/dev/null
read -r user system elapsed </tmp/qb-stream-cpu.$$
rm -f /tmp/qb-stream-cpu.$$
awk -v u="$user" -v s="$system" -v e="$elapsed" \
  'BEGIN { printf "stream_cpu_percent_of_one_core %.2f\nstream_seconds %.2f\n", 100 * (u + s) / e, e }'
