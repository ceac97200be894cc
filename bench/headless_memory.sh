#!/usr/bin/env bash
# Peak memory of a headless run of the main menu (music playing, the player waiting) after 60 s and
# after 3,600 s of program time: /usr/bin/time's maximum resident set of each whole run, RUNS times
# (default 3) per build, the builds taking turns; medians, and the wall time the hour took.
# Usage: [RUNS=3] bench/headless_memory.sh [BUILD_DIR...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$here/../build")
for i in "${!builds[@]}"; do builds[$i]=$(cd "${builds[$i]}" && pwd); done
source "$here/game_folder.sh"
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for round in $(seq "$runs"); do
  for b in "${!builds[@]}"; do
    for ms in 60000 3600000; do
      folder="$work/$b-$round-$ms"
      game_folder "${builds[$b]}" "$folder"
      (cd "$folder" && /usr/bin/time -f "%M %e" -o time.txt "${builds[$b]}/quillby" --headless \
        --start MainMenu --quit-after "$ms" 2>/dev/null) || true
      read -r kb wall <"$folder/time.txt"
      echo "$b $ms $kb $wall" >>"$work/results"
    done
  done
done

for b in "${!builds[@]}"; do
  echo "build ${builds[$b]}"
  for ms in 60000 3600000; do
    awk -v b="$b" -v ms="$ms" '$1 == b && $2 == ms { printf "  run: %d s: %.1f MiB in %s s\n", ms / 1000, $3 / 1024, $4 }' "$work/results"
    mib=$(awk -v b="$b" -v ms="$ms" '$1 == b && $2 == ms { print $3 / 1024 }' "$work/results" | median)
    echo "headless_peak_mib_at_$((ms / 1000))s_median $mib"
  done
done
