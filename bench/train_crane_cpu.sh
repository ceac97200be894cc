#!/usr/bin/env bash
# The word train's crane carrying a word, under Xvfb with the SDL backend: the game's processor
# share of one core over the 2.5 s in the middle of the crane's move (50 frames at 15 a second),
# and for comparison over 2.5 s of the train waiting for a choice just before. The train is left
# to come in and Quillby to say his lines (30 s), then the key 1 chooses the first box and a
# click cuts short his saying its word, so the crane starts at once. Each is measured RUNS times
# (default 3) and the medians printed, one figure a line.
# Usage: [RUNS=3] bench/train_crane_cpu.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
source "$here/lib/measure.sh" "$0" "$build"

for round in $(seq "$runs"); do
  folder="$work/$round"
  game_folder "$build" "$folder"
  printf '30000 key 1\n30150 click 400 300\n' > "$folder/crane.input"
  (cd "$folder" && QUILLBY_INSTANCE_SCOPE="train-crane-$$-$round" exec "$build/quillby" \
    --windowed --start WordTrain --input crane.input --quit-after 36000 2>/dev/null) &
  pid=$!
  sleep 27
  t0=$(ticks $pid)
  sleep 2.5
  t1=$(ticks $pid)
  sleep 1   # the choice, the word cut short, the crane lifting off
  t2=$(ticks $pid)
  sleep 2.5
  t3=$(ticks $pid)
  wait $pid || true
  percent_of_core $((t1 - t0)) 2.5 2 >>"$work/waiting"
  percent_of_core $((t3 - t2)) 2.5 2 >>"$work/crane"
done
echo "waiting for a choice: $(median <"$work/waiting") % of a core"
echo "crane carrying a word: $(median <"$work/crane") % of a core"
