#!/usr/bin/env bash
# Plain starts under Xvfb on a loaded machine, each of which must reach the sign-in in time: the
# logo must hand over to the title on its own (no input while it plays, so nothing but the loop's
# own timing can move it on), then a click skips the title and one the film. A missed wake-up shows
# as a screen that is not the one expected at its time (the run ends with status 3).
# HOGS busy processes (default 2) load the processors for the whole run.
# Usage: [HOGS=2] bench/start_stress.sh [COUNT] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
count=${1:-200}
build=$(cd "${2:-$here/../build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$count" "$build"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
source "$here/game_folder.sh"
work=$(mktemp -d)
hogs=()
cleanup() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq "${HOGS:-2}"); do
  (while :; do :; done) &
  hogs+=($!)
done
# The logo hands over at 7.2-7.4 s of program time, a second or two later on a machine loaded
# with twenty runnable processes; 5 s of slack separates a slow machine from a missed wake-up.
cat >"$work/start.input" <<'SCRIPT'
100 screen Logo
12300 screen Title
12500 click 320 240
13500 screen Opening
13700 click 320 240
15700 screen SignIn
SCRIPT
failed=0
for i in $(seq "$count"); do
  folder="$work/run"
  rm -rf "$folder"
  game_folder "$build" "$folder"
  status=0
  (cd "$folder" && QUILLBY_INSTANCE_SCOPE="stress-$$-$i" "$build/quillby" --input "$work/start.input" \
    --quit-after 15900 2>err.txt) || status=$?
  if [ $status -ne 0 ] || grep -q "^input:" "$folder/err.txt"; then
    failed=$((failed + 1))
    echo "run $i: status $status: $(grep -m1 "^input:" "$folder/err.txt" || true)"
  fi
done
echo "start_stress_runs $count"
echo "start_stress_late $failed"
