#!/usr/bin/env bash
# MatchUp under Xvfb with the SDL backend: the game's processor share of one core while it waits
# for a pick (SECONDS, default 20, once the greeting is over), and while crates open and close
# (a crate clicked every 1.5 s: its opening, its sound and Quillby saying its word, then the pair
# closing or found, over the same SECONDS). Each is measured RUNS times (default 3); the medians
# are printed, one figure a line. The player has seen the level's example, so the game waits at
# once after the greeting.
# Usage: [RUNS=3] bench/matchup_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
build=$(cd "${2:-$here/../build}" && pwd)
source "$here/lib/measure.sh" "$0" "$seconds" "$build"
greeting=8  # seconds: start-up, the level board and the greeting

# measure NAME INPUT: the share of one core over SECONDS after the greeting.
measure() {
  local name=$1 input=$2 round=$3
  local folder="$work/$name-$round"
  game_folder "$build" "$folder"
  # MatchUp's examples seen at every level.
  python3 -c '
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
struct.pack_into("<6i", data, 8 + 60 + 4 * 7, *[1] * 6)
open(sys.argv[1], "wb").write(data)' "$folder/qb1.dat"
  cp "$input" "$folder/run.input"
  (cd "$folder" && QUILLBY_INSTANCE_SCOPE="matchup-cpu-$$-$name-$round" exec "$build/quillby" \
    --windowed --start MatchUp --input run.input \
    --quit-after $(((greeting + seconds + 1) * 1000)) 2>/dev/null) &
  {
    printf '%s ' "$name"
    share_after $! "$greeting" "$seconds"
  } >>"$work/results"
}

printf '100 screen MatchUp\n' >"$work/waiting.input"
python3 - "$greeting" "$seconds" >"$work/opening.input" <<'PY'
import sys
greeting, seconds = int(sys.argv[1]), int(sys.argv[2])
t = greeting * 1000 - 500
crate = 0
while t < (greeting + seconds) * 1000:
    print(f"{t} button {100 + crate}")
    crate = (crate + 3) % 10
    t += 1500
PY

for round in $(seq "$runs"); do
  measure waiting "$work/waiting.input" "$round"
  measure opening "$work/opening.input" "$round"
done
awk '{ printf "  run: %s %s %%\n", $1, $2 }' "$work/results" >&2
echo "matchup_waiting_cpu_percent_of_one_core_median $(median_of "$work/results" waiting 2)"
echo "matchup_opening_cpu_percent_of_one_core_median $(median_of "$work/results" opening 2)"
