#!/usr/bin/env bash
# Processor use of the whole game sitting idle in its loop for SECONDS (default 20) under Xvfb with the
# SDL backend, as a percentage of one core. Usage: bench/idle_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
build=${2:-"$here/../build"}
source "$here/lib/measure.sh" "$0" "$seconds" "$build"
export QUILLBY_INSTANCE_SCOPE="idle-cpu-$$"

"$build/quillby" --windowed --quit-after $(( (seconds + 3) * 1000 )) &
# Start-up (2 s) is not idling.
share_after $! 2 "$seconds" 2 >"$work/share"
echo "idle_cpu_percent_of_one_core $(cat "$work/share")"
