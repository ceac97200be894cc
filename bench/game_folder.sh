# Sourced by the whole-program measurements: a scratch folder to run a build's game in, whose
# qb1.ini names the build's RSC/ and whose qb1.dat holds one player, Ada, who has had the welcome
# (so the main menu waits once its short greeting is over).
# The player file's layout: a count, the quiet flag, then a name of 60 bytes, four activity blocks
# of 14 numbers and five more numbers (the first of them the welcome flag).
game_folder() {
  local build=$1 folder=$2
  mkdir -p "$folder"
  printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$build" > "$folder/qb1.ini"
  python3 -c '
import struct, sys
record = b"Ada".ljust(60, b"\0") + struct.pack("<56i", *[0] * 56) + struct.pack("<5i", 1, 0, 0, 0, 0)
open(sys.argv[1], "wb").write(struct.pack("<2i", 1, 0) + record)' "$folder/qb1.dat"
}

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
