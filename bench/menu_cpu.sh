#!/usr/bin/env bash
# Processor use of the main menu waiting for a choice (its blinks included) for SECONDS (default
# 20) under Xvfb with the SDL backend, as a percentage of one core, with the loop's wake-ups.
# The player has had the welcome, so the menu waits once its greeting is over.
# Usage: bench/menu_cpu.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
seconds=${1:-20}
build=$(cd "${2:-"$(dirname "$0")/../build"}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$seconds" "$build"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QUILLBY_INSTANCE_SCOPE="menu-cpu-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$build" > qb1.ini
# One player, Ada, who has had the welcome (the player file's layout: a count, the quiet flag,
# then a name of 60 bytes, four activity blocks of 14 numbers and five more numbers).
python3 -c '
import struct
record = b"Ada".ljust(60, b"\0") + struct.pack("<56i", *[0] * 56) + struct.pack("<5i", 1, 0, 0, 0, 0)
open("qb1.dat", "wb").write(struct.pack("<2i", 1, 0) + record)'

greeting=6  # seconds: start-up and the greeting
"$build/quillby" --windowed --start MainMenu --stats \
  --quit-after $(( (greeting + seconds + 1) * 1000 )) 2>stats.txt &
pid=$!
sleep "$greeting"
hz=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$seconds"
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
wait "$pid" || true
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "menu_waiting_cpu_percent_of_one_core %.2f\n", 100 * t / hz / s }'
sed -n 's/^stats: /menu_run_/p' stats.txt
