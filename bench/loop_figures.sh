#!/usr/bin/env bash
# The whole game's figures for the loop and the display under Xvfb, for one renderer:
#   idle: processor share, wake-ups a second and strace's failing calls on a still screen;
#   moving: processor share of the game and of the X server while the S_Trans passage plays;
#   start: milliseconds from exec to the first frame, its peak memory, and a plain start's peak.
# Usage: bench/loop_figures.sh [BUILD_DIR] [software|accelerated] [IDLE_SECONDS]
# Run from anywhere; the game runs in BUILD_DIR, where its RSC/ folder is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
renderer=${2:-software}
seconds=${3:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$renderer" "$seconds"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QUILLBY_INSTANCE_SCOPE="loop-figures-$$"
cd "$build"
game=("$build/quillby")
# A build from before --renderer existed takes no such option.
if "${game[@]}" --help | grep -q -- --renderer; then game+=(--renderer "$renderer"); fi
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Idle: the plain start sits still; its own --stats line gives the wake-ups when it has one.
"${game[@]}" --quit-after $(( (seconds + 2) * 1000 )) $("${game[@]}" --help | grep -q -- --stats && echo --stats) 2>idle.$$ &
pid=$!
sleep 2
before=$(ticks $pid)
sleep "$seconds"
after=$(ticks $pid)
wait $pid || true
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle_cpu_percent_of_one_core %.2f\n", 100 * t / hz / s }'
grep "wakeups_per_second" idle.$$ | sed 's/^stats: /idle_/' || true
rm -f idle.$$
# strace attaches once the start-up is over, so that only the still screen is counted.
"${game[@]}" --quit-after $(( (seconds + 3) * 1000 )) 2>/dev/null &
pid=$!
sleep 2
timeout -s INT "$seconds" strace -f -c -p "$pid" -o strace.$$ 2>/dev/null || true
wait $pid || true
# The total line holds calls and errors (errors left out when there are none).
awk -v s="$seconds" '$NF == "total" { calls = $4; errors = (NF == 6 ? $5 : 0) }
  END { printf "strace_still_screen_%ss_calls %d\nstrace_still_screen_%ss_failing %d\n", s, calls, s, errors }' strace.$$
awk 'NF == 6 && $5 ~ /^[0-9]+$/ && $6 != "total" { printf "  failing: %s of %s %s\n", $5, $4, $6 }' strace.$$
rm -f strace.$$

# Moving: the passage from the main menu to the word sorter, with its content.
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$build" > qb1.ini
xserver=$(pgrep -a -x Xvfb | awk -v d="$DISPLAY" '$3 == d { print $1 }' | head -1)
xbefore=${xserver:+$(ticks "$xserver")}
start=$(date +%s%N)
/usr/bin/time -f "%U %S" -o time.$$ "${game[@]}" --start S_Trans 2>/dev/null
wall=$(( $(date +%s%N) - start ))
xafter=${xserver:+$(ticks "$xserver")}
read -r user system <time.$$
rm -f time.$$ qb1.ini
awk -v u="$user" -v s="$system" -v w="$wall" \
  'BEGIN { printf "passage_cpu_percent_of_one_core %.2f\npassage_seconds %.2f\n", 100 * (u + s) / (w / 1e9), w / 1e9 }'
if [ -n "$xserver" ]; then
  awk -v t=$((xafter - xbefore)) -v hz="$hz" -v w="$wall" \
    'BEGIN { printf "passage_x_server_cpu_percent_of_one_core %.2f\n", 100 * t / hz / (w / 1e9) }'
fi

# Start: exec to the first frame (the preloaded helper ends the process there), then a plain start.
cc -O2 -shared -fPIC -o first_frame.$$.so "$here/first_frame.c"
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  LD_PRELOAD="$PWD/first_frame.$$.so" /usr/bin/time -f "%M" -o rss.$$ "${game[@]}" 2>/dev/null || true
  echo "$(( ($(date +%s%N) - start) / 1000000 )) $(cat rss.$$)"
done | sort -n | awk '{ ms[NR] = $1; kb[NR] = $2 } END {
  printf "first_frame_ms_median %d\nfirst_frame_peak_mib %.1f\n", ms[3], kb[3] / 1024 }'
rm -f first_frame.$$.so rss.$$
/usr/bin/time -f "%M" -o rss.$$ "${game[@]}" --quit-after 3000 2>/dev/null
awk '{ printf "plain_start_peak_mib %.1f\n", $1 / 1024 }' rss.$$
rm -f rss.$$
