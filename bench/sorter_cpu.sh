#!/usr/bin/env bash
# The Sorter under Xvfb with the SDL backend, the game's processor share of one core (user + system
# ticks from /proc over the seconds measured): while a box waits on the belt (speed 0, the idle
# animations every 2 s), and while boxes are cranked out one after another (each trashed with Down
# as soon as it rests: the crank, the word said, the trash). RUNS times (default 3); medians, one
# figure a line.
# Usage: [RUNS=3] bench/sorter_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-10}
build=$(cd "${2:-$here/../build}" && pwd)
source "$here/lib/measure.sh" "$0" "$seconds" "$build"
ready=16  # seconds: start-up, the entrance, Go (Space) and the first box on the belt

# share SCRIPT: the game's share of one core over $seconds once it is ready.
share() {
  local folder=$work/run-$RANDOM
  game_folder "$build" "$folder"
  printf '%s\n' "$1" > "$folder/run.input"
  (cd "$folder" && QUILLBY_INSTANCE_SCOPE="sorter-cpu-$$-$RANDOM" exec "$build/quillby" \
    --windowed --start Sorter --input run.input --quit-after $(((ready + seconds + 1) * 1000)) \
    2>/dev/null) &
  share_after $! "$ready" "$seconds"
}

waiting='6000 key Space
6500 key Space'
cranking=$waiting
for ms in $(seq 12000 2500 $(((ready + seconds) * 1000))); do cranking+=$'\n'"$ms key Down"; done
for round in $(seq "$runs"); do
  share "$waiting" >>"$work/waiting"
  share "$cranking" >>"$work/cranking"
done
echo "sorter_waiting_percent_of_one_core $(median <"$work/waiting")"
echo "sorter_cranking_percent_of_one_core $(median <"$work/cranking")"
