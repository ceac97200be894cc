#!/usr/bin/env bash
# Processor use of the game while the sign-in screen waits for the child (three players on the
# board, the greeting over), for SECONDS (default 20) under Xvfb with the SDL backend, as a
# percentage of one core. Usage: bench/signin_idle_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
build=$(cd "${2:-$here/../build}" && pwd)
source "$here/lib/measure.sh" "$0" "$seconds" "$build"
export QUILLBY_INSTANCE_SCOPE="signin-idle-$$"
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$build" > qb1.ini
{
  printf '\003\000\000\000\000\000\000\000'
  for name in Anna Ben Cat; do printf '%s' "$name"; head -c $((304 - ${#name})) /dev/zero; done
} > qb1.dat

"$build/quillby" --windowed --start SignIn --quit-after $(( (seconds + 8) * 1000 )) &
# Start-up and Quillby's greeting (6 s) are not waiting.
share_after $! 6 "$seconds" 2 >"$work/share"
echo "signin_waiting_cpu_percent_of_one_core $(cat "$work/share")"
