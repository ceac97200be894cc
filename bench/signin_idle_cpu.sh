#!/usr/bin/env bash
# Processor use of the game while the sign-in screen waits for the child (three players on the
# board, the greeting over), for SECONDS (default 20) under Xvfb with the SDL backend, as a
# percentage of one core. Usage: bench/signin_idle_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
seconds=${1:-20}
build=$(cd "${2:-"$(dirname "$0")/../build"}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$seconds" "$build"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QUILLBY_INSTANCE_SCOPE="signin-idle-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$build" > qb1.ini
{
  printf '\003\000\000\000\000\000\000\000'
  for name in Anna Ben Cat; do printf '%s' "$name"; head -c $((304 - ${#name})) /dev/zero; done
} > qb1.dat

"$build/quillby" --windowed --start SignIn --quit-after $(( (seconds + 8) * 1000 )) &
pid=$!
sleep 6  # start-up and Quillby's greeting are not waiting
hz=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$seconds"
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
wait "$pid" || true
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "signin_waiting_cpu_percent_of_one_core %.2f\n", 100 * t / hz / s }'
