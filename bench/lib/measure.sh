# shellcheck shell=bash
# Sourced by the whole-program measurements that run the game under Xvfb with the SDL backend and
# take its processor share from /proc. Source it once the script has read its arguments, passing
# the script and the arguments it is to run again with under Xvfb when no display is set:
#   source "$here/lib/measure.sh" "$0" ARG...
# It then gives SDL's dummy audio driver (unless another is asked for), game_folder and median
# (game_folder.sh), runs (RUNS, default 3), a scratch folder $work that goes at exit, hz (the
# kernel's ticks a second) and the helpers below.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
source "$(dirname "${BASH_SOURCE[0]}")/../game_folder.sh"
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

# ticks PID: the processor ticks (user and system) the process has had so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# percent_of_core TICKS SECONDS [DECIMALS]: those ticks over those seconds, in % of one core.
percent_of_core() {
  awk -v t="$1" -v hz="$hz" -v s="$2" -v d="${3:-3}" 'BEGIN { printf "%." d "f\n", 100 * t / hz / s }'
}

# share_after PID READY SECONDS [DECIMALS]: once READY seconds have passed, the process's share of
# one core over the next SECONDS (percent_of_core); then waits for the process to end. Call it in
# this shell (not in $(...)), whose child the process is.
share_after() {
  local pid=$1 t0 t1
  sleep "$2"
  t0=$(ticks "$pid")
  sleep "$3"
  t1=$(ticks "$pid")
  wait "$pid" || true
  percent_of_core $((t1 - t0)) "$3" "${4:-3}"
}

# xserver_pid: the Xvfb serving $DISPLAY (none when the display is another server).
xserver_pid() { pgrep -a -x Xvfb | awk -v d="$DISPLAY" '$3 == d { print $1 }' | head -1; }

# median_of FILE KEY COLUMN: the median of COLUMN over the lines of FILE whose first field is KEY
# (a build's number, a measure's name).
median_of() { awk -v k="$2" -v c="$3" '$1 == k { print $c }' "$1" | median; }
