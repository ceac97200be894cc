#!/usr/bin/env bash
# The main menu waiting for a choice, its music loop playing, under Xvfb with the SDL backend: the
# game's processor share of one core and its main thread's sleeps a second (voluntary context
# switches: its rests, and its waits for the X server after a frame) over SECONDS (default 20) once
# the greeting is over; then, with strace, the main thread's polls (its rests alone) and failing
# calls over 10 s. Each build named is measured RUNS times (default 3), the builds
# taking turns, and the medians are printed; the player has had the welcome (game_folder.sh).
# Usage: [RUNS=3] bench/menu_cpu.sh [SECONDS] [BUILD_DIR...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
shift || true
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$here/../build")
for i in "${!builds[@]}"; do builds[$i]=$(cd "${builds[$i]}" && pwd); done
source "$here/lib/measure.sh" "$0" "$seconds" "${builds[@]}"
greeting=6  # seconds: start-up and the greeting
# A thread's voluntary switches count the times it went to sleep: one a wake-up.
sleeps() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status"; }

for round in $(seq "$runs"); do
  for b in "${!builds[@]}"; do
    folder="$work/$b-$round"
    game_folder "${builds[$b]}" "$folder"
    (cd "$folder" && QUILLBY_INSTANCE_SCOPE="menu-cpu-$$-$b-$round" exec "${builds[$b]}/quillby" \
      --windowed --start MainMenu --stats --quit-after $(((greeting + seconds + 1) * 1000)) \
      2>stats.txt) &
    pid=$!
    sleep "$greeting"
    t0=$(ticks $pid) w0=$(sleeps $pid)
    sleep "$seconds"
    t1=$(ticks $pid) w1=$(sleeps $pid)
    wait $pid || true
    awk -v b="$b" -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v hz="$hz" -v s="$seconds" \
      'BEGIN { printf "%s %.3f %.2f\n", b, 100 * t / hz / s, w / s }' >>"$work/results"
  done
done

# One more run per build with strace attached to the main thread for 10 s: its polls (one a rest of
# the loop; a thread blocking elsewhere, in XSync after a frame say, is not one) and failing calls.
for b in "${!builds[@]}"; do
  folder="$work/$b-strace"
  game_folder "${builds[$b]}" "$folder"
  (cd "$folder" && QUILLBY_INSTANCE_SCOPE="menu-cpu-$$-$b-strace" exec "${builds[$b]}/quillby" \
    --windowed --start MainMenu --quit-after $(((greeting + 12) * 1000)) 2>/dev/null) &
  pid=$!
  sleep "$greeting"
  timeout -s INT 10 strace -c -p "$pid" -o "$work/strace-$b" 2>/dev/null || true
  wait $pid || true
done

for b in "${!builds[@]}"; do
  echo "build ${builds[$b]}"
  awk -v b="$b" '$1 == b { printf "  run: cpu %s %%, wake-ups %s/s\n", $2, $3 }' "$work/results"
  echo "menu_waiting_cpu_percent_of_one_core_median $(median_of "$work/results" "$b" 2)"
  echo "menu_waiting_wakeups_per_second_median $(median_of "$work/results" "$b" 3)"
  awk '$NF == "poll" || $NF == "ppoll" { polls += $4 } $NF == "total" { errors = (NF == 6 ? $5 : 0) }
    END { printf "menu_waiting_polls_per_second %.1f\nmenu_waiting_failing_calls_10s %d\n", polls / 10, errors }' \
    "$work/strace-$b"
  awk 'NF == 6 && $5 ~ /^[0-9]+$/ && $6 != "total" { printf "  failing: %s of %s %s\n", $5, $4, $6 }' "$work/strace-$b"
done
