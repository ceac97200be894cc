#!/usr/bin/env bash
# The Labeler while Quillby walks: under Xvfb with the SDL backend, the game's processor share of
# one core over the 7 s that Quillby walks to the first pail, takes its letter and carries it to the
# first crate (RUNS runs, default 3, the median printed); then the total size of the 33 walk
# libraries and of the walks' shared library, in bytes.
# Usage: [RUNS=3] bench/labeler_walk.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
source "$here/lib/measure.sh" "$0" "$build"
chosen=20    # seconds: the shop, its demonstration and its three words are over; a pail is chosen
measured=7

for round in $(seq "$runs"); do
  folder="$work/$round"
  game_folder "$build" "$folder"
  printf '%s button 201\n%s key 1\n' $((chosen * 1000)) $((chosen * 1000 + 300)) > "$folder/walk.input"
  (cd "$folder" && QUILLBY_INSTANCE_SCOPE="labeler-walk-$$-$round" exec "$build/quillby" \
    --windowed --start Labeler --input walk.input --quit-after $(((chosen + measured + 2) * 1000)) \
    2>/dev/null) &
  share_after $! "$chosen.5" "$measured" >>"$work/cpu"
done
echo "walk_cpu_percent $(median <"$work/cpu")"
echo "walk_libraries_bytes $(cat "$build"/RSC/lwalk[0-9]*.rsc | wc -c)"
echo "walk_shared_bytes $(wc -c <"$build/RSC/lwalkpre.rsc")"
