#!/usr/bin/env bash
# The grown-ups' menu over the game's screens, played headless: grownups_menu_test.sh QUILLBY SCREEN
set -uo pipefail
quillby=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
start=$2
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-grownups-$start-$$"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Quillby 1 - CD]\r\nCDDrive=%s/RSC/\r\n' "$(dirname "$quillby")" > qb1.ini

fail() { echo "FAIL: $*"; exit 1; }
# F10 opens the menu at the top left corner; its items are chosen by their texts; Quit ends the
# game at once, so the screen check after it never runs.
cat > run.input <<'IN'
3000 shot plain.png
3000 key F10
3100 shot menu.png
3100 menu Sound
3200 key F10
3300 menu Players' progress
3400 shot progress.png
3400 key Esc
3500 key F10
3600 menu About Quillby
3700 shot about.png
3700 click 5 5
3800 key F10
3900 menu Quit
4500 screen NoSuchScreen
IN
"$quillby" --headless --start "$start" --input run.input --quit-after 20000 2>err.txt
status=$?
[ $status -eq 0 ] || fail "exit status $status: $(cat err.txt)"
! grep -q "message box:\|^input:" err.txt || fail "$(cat err.txt)"
python3 - <<'PY' || fail "the shots do not show the menu and panels"
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    width, height = struct.unpack(">II", data[16:24])
    chunks, pos = b"", 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            chunks += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw, rows, prev, i = zlib.decompress(chunks), [], bytearray(width * 3), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + width * 3])
        i += 1 + width * 3
        for x in range(len(line)):
            a = line[x - 3] if x >= 3 else 0
            b, c = prev[x], prev[x - 3] if x >= 3 else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return lambda x, y: tuple(rows[y][x * 3:x * 3 + 3])

plain, menu = pixels("plain.png"), pixels("menu.png")
progress, about = pixels("progress.png"), pixels("about.png")
paper = (248, 245, 236)
assert menu(12, 10) == paper, menu(12, 10)  # inside the menu's border, at its top left corner
centre = [(x, y) for x in range(200, 440, 8) for y in range(200, 280, 8)]
assert sum(progress(x, y) == paper for x, y in centre) > len(centre) // 2
assert sum(about(x, y) == paper for x, y in centre) > len(centre) // 2
assert sum(plain(x, y) == paper for x, y in centre) < len(centre) // 2
PY
echo "grown-ups' menu over $start: opened, each item chosen, shown in the shots"
