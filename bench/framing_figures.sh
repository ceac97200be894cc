#!/usr/bin/env bash
# The framing screens' whole-program figures:
#   logo_first_frame_ms: exec to the logo on the screen (a shot taken at the first millisecond of
#     program time, then the window's close), headless and under Xvfb, median of five starts;
#   film_cpu_percent_of_one_core: the game's processor share while the opening film plays under
#     Xvfb (its 42 s, from exec to its end), and the X server's share over the same time.
# Usage: bench/framing_figures.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
source "$here/lib/measure.sh" "$0" "$build"
export QUILLBY_INSTANCE_SCOPE="framing-figures-$$"
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$build" > qb1.ini
printf '1 shot logo.png\n2 quit\n' > logo.input

# The plain start begins at the logo; the shot is taken once the logo's screen is on.
for backend in headless xvfb; do
  for _ in 1 2 3 4 5; do
    rm -f logo.png
    start=$(date +%s%N)
    if [ $backend = headless ]; then
      "$build/quillby" --headless --input logo.input 2>/dev/null
    else
      "$build/quillby" --input logo.input 2>/dev/null
    fi
    [ -s logo.png ] || { echo "no logo shot ($backend)" >&2; exit 1; }
    echo $(( ($(date +%s%N) - start) / 1000000 ))
  done | sort -n | awk -v b=$backend '{ ms[NR] = $1 } END { printf "logo_first_frame_ms_%s_median %d\n", b, ms[3] }'
done

# The film with its content, from exec to its end; the run ends as the sign-in comes (a quit there
# would ask the exit question and wait for its answer).
xserver=$(xserver_pid)
xbefore=${xserver:+$(ticks "$xserver")}
start=$(date +%s%N)
/usr/bin/time -f "%U %S %M" -o time.txt "$build/quillby" --start Opening --quit-after 43500 \
  --stats 2>stats.txt || true
wall=$(( $(date +%s%N) - start ))
xafter=${xserver:+$(ticks "$xserver")}
read -r user system rss <time.txt
awk -v u="$user" -v s="$system" -v w="$wall" -v m="$rss" 'BEGIN {
  printf "film_cpu_percent_of_one_core %.2f\nfilm_seconds %.2f\nfilm_peak_mib %.1f\n",
         100 * (u + s) / (w / 1e9), w / 1e9, m / 1024 }'
if [ -n "$xserver" ]; then
  awk -v t=$((xafter - xbefore)) -v hz="$hz" -v w="$wall" \
    'BEGIN { printf "film_x_server_cpu_percent_of_one_core %.2f\n", 100 * t / hz / (w / 1e9) }'
fi
grep "^stats:" stats.txt | sed "s/^stats: /film_stats_/" || true
