#!/usr/bin/env bash
# What the S_Trans passage (the main menu to the word sorter) costs the display under Xvfb: the
# bytes the game sends (its own --stats line), the X server's processor share over the passage
# (its ticks from /proc over the wall time) and the game's own share (/usr/bin/time user + system
# over the wall time). RUNS times (default 3) per build, the builds taking turns; medians.
# Usage: [RUNS=3] bench/passage_display.sh [BUILD_DIR...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$here/../build")
for i in "${!builds[@]}"; do builds[$i]=$(cd "${builds[$i]}" && pwd); done
source "$here/lib/measure.sh" "$0" "${builds[@]}"
xserver=$(xserver_pid)
# The passage hands over to the Sorter after about 7 s: the run ends there.
passage_ms=7000

for round in $(seq "$runs"); do
  for b in "${!builds[@]}"; do
    folder="$work/$b-$round"
    game_folder "${builds[$b]}" "$folder"
    x0=$(ticks "$xserver")
    start=$(date +%s%N)
    (cd "$folder" && QUILLBY_INSTANCE_SCOPE="passage-$$-$b-$round" /usr/bin/time -f "%U %S" \
      -o time.txt "${builds[$b]}/quillby" --start S_Trans --quit-after "$passage_ms" --stats 2>stats.txt) || true
    wall=$(($(date +%s%N) - start))
    x1=$(ticks "$xserver")
    read -r user system <"$folder/time.txt"
    bytes=$(awk '$2 == "bytes_uploaded" { print $3 }' "$folder/stats.txt")
    awk -v b="$b" -v u="$user" -v s="$system" -v w="$wall" -v x=$((x1 - x0)) -v hz="$hz" \
      -v bytes="$bytes" 'BEGIN { printf "%s %.0f %.3f %.3f %.2f\n", b, bytes, 100 * x / hz / (w / 1e9),
        100 * (u + s) / (w / 1e9), w / 1e9 }' >>"$work/results"
  done
done

for b in "${!builds[@]}"; do
  echo "build ${builds[$b]}"
  awk -v b="$b" '$1 == b { printf "  run: %d bytes, X server %s %%, game %s %% over %s s\n", $2, $3, $4, $5 }' "$work/results"
  echo "passage_bytes_to_display_median $(median_of "$work/results" "$b" 2)"
  echo "passage_x_server_cpu_percent_median $(median_of "$work/results" "$b" 3)"
  echo "passage_game_cpu_percent_median $(median_of "$work/results" "$b" 4)"
done
