#!/usr/bin/env bash
# The content build's figures, one a line:
#   content_full_seconds       every library and contact sheet made from nothing (wall time)
#   content_noop_seconds       the same build again, nothing to do
#   touched <svg>              for each picture named (default: one of the cast, one prop, one
#   rebuilt_<svg> ...          word picture, where there are any), the libraries and sheets that
#   expected_<svg> ...         the touch rebuilt, those whose dependency files name it, and the
#   touch_seconds_<svg> S      seconds the rebuild took
# Usage: bench/content_figures.sh [BUILD_DIR] [SVG...]
# The build folder must be configured (cmake -G Ninja). The touched files get their old times
# back afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
shift || true
targets=(content contact)
seconds() {
  local start
  start=$(date +%s%N)
  "$@" > "$log" 2>&1
  printf "%.2f\n" "$(echo "scale=3; ($(date +%s%N) - $start) / 1000000000" | bc)"
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

ninja -C "$build" rsc contact-sheet > /dev/null
rm -f "$build"/RSC/*.rsc "$build"/contact/*.png
echo "content_full_seconds $(seconds ninja -C "$build" "${targets[@]}")"
echo "content_noop_seconds $(seconds ninja -C "$build" "${targets[@]}")"

pictures=("$@")
if [ ${#pictures[@]} -eq 0 ]; then
  for folder in cast props items; do
    first=$(ls "$source_dir/content/$folder/"*.svg 2>/dev/null | head -n 1 || true)
    [ -n "$first" ] && pictures+=("$first")
  done
fi
for svg in "${pictures[@]}"; do
  svg=$(cd "$(dirname "$svg")" && pwd)/$(basename "$svg")
  name=${svg#"$source_dir"/}
  was=$(stat -c %Y "$svg")
  # Depfiles name files as the sources reach them ("content/trans/../cast/quillby.svg").
  tail_name=/$(basename "$(dirname "$svg")")/$(basename "$svg")
  expected=$( (grep -l -F "$tail_name" "$build"/RSC/*.d "$build"/contact/*.d 2>/dev/null || true) |
             sed 's|.*/||; s|\.png\.d$|.png|; s|\.d$|.rsc|' | sort | tr '\n' ' ')
  touch "$svg"
  took=$(seconds ninja -C "$build" "${targets[@]}")
  rebuilt=$( (grep -o -E '(Content: RSC/[a-z0-9_]+\.rsc|Contact sheet: contact/[a-z]+\.png)' "$log" ||
             true) | sed 's|.*/||' | sort | tr '\n' ' ')
  touch -d "@$was" "$svg"
  echo "touched $name"
  echo "rebuilt_$name ${rebuilt:-nothing}"
  echo "expected_$name ${expected:-nothing}"
  echo "touch_seconds_$name $took"
done
