#!/usr/bin/env bash
# The game as a family installs it: install_test.sh BUILD_DIR CASE
# "package" builds the Debian package once and unpacks it into BUILD_DIR/package-test/root; the
# other run cases play the program installed there, with no build folder and no settings file.
set -uo pipefail
build=$(cd "$1" && pwd)
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
tree=$build/package-test
root=$tree/root
installed=$root/usr/bin/quillby
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export QUILLBY_INSTANCE_SCOPE="e2e-install-$case_name-$$"
work=$(mktemp -d)
chmod 755 "$work"
trap 'umount "$work/full" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
mkdir -m 700 run
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_DATA_HOME="$work/data"
unset DISPLAY WAYLAND_DISPLAY

fail() { echo "FAIL: $*"; exit 1; }

# How far an installed run must get: a plain start through the logo, the title and the film (each
# skipped by a click) and the sign-in (a new name) to the main menu.
reach_input='2000 click 320 240
3000 click 320 240
6000 click 320 240
6500 screen SignIn
9000 type zoe
9500 key Enter
15000 screen MainMenu'

# Plays the installed program headless until it reaches its screen; standard error in err.txt.
play_installed() {
  printf '%s\n' "$reach_input" >reach.input
  "$installed" --headless --input "$work/reach.input" --quit-after 20000 2>err.txt
}

[ "$case_name" = package ] || [ -x "$installed" ] || fail "no unpacked package (run the package case)"

case $case_name in
  package)
    # One package for all the cases; the package's own content is checked here.
    rm -rf "$tree"
    (cd "$build" && cpack -G DEB -B "$tree" >"$tree.log" 2>&1) || fail "cpack: $(tail -20 "$tree.log")"
    deb=$(ls "$tree"/quillby_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "no package made: $(tail -20 "$tree.log")"
    dpkg-deb -f "$deb" Section | grep -qx games || fail "section: $(dpkg-deb -f "$deb" Section)"
    dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || fail "no computed dependencies: $(dpkg-deb -f "$deb" Depends)"
    dpkg-deb -x "$deb" "$root" || fail "cannot unpack $deb"
    for file in usr/bin/quillby usr/share/quillby/font.rsc usr/share/applications/quillby.desktop \
        usr/share/icons/hicolor/scalable/apps/quillby.svg usr/share/icons/hicolor/48x48/apps/quillby.png \
        usr/share/metainfo/io.github.quillby.Quillby.metainfo.xml usr/share/man/man6/quillby.6.gz; do
      [ -s "$root/$file" ] || fail "the package lacks $file"
    done
    # Every built library goes, and nothing else from the library folder.
    for library in "$build"/RSC/*.rsc; do
      cmp -s "$library" "$root/usr/share/quillby/$(basename "$library")" || fail "lacks $library"
    done
    [ -f "$root/usr/share/quillby/signin.mps" ] || fail "the sign-in script is not installed"
    [ -z "$(find "$root/usr/share/quillby" -type f ! -name '*.rsc' ! -name '*.mps')" ] ||
      fail "stray files in share/quillby"
    ;;
  runs-installed)
    # From an unrelated folder, without any settings file: the libraries come from share/quillby,
    # progress goes to the user's data folder, which the game makes.
    play_installed || fail "exit status $?: $(cat err.txt)"
    ! grep -q "message box" err.txt || fail "$(cat err.txt)"
    [ -f data/quillby/qb1.dat ] || fail "no progress in the data folder: $(find data home 2>/dev/null)"
    [ ! -e qb1.dat ] || fail "progress was written in the current folder"
    # Without XDG_DATA_HOME the folder is ~/.local/share/quillby.
    env -u XDG_DATA_HOME "$installed" --headless --quit-after 500 2>err.txt || fail "$(cat err.txt)"
    [ -f home/.local/share/quillby/qb1.dat ] || fail "no progress under HOME"
    # A build-folder run is untouched: it still reads qb1.ini in the current folder.
    "$build/quillby" --headless --quit-after 500 2>err.txt
    grep -q "Can't find NFNT  500, path = RSC/font.rsc" err.txt || fail "a build run changed: $(cat err.txt)"
    ;;
  damaged-library)
    # A damaged installed library is reported with the path the lookup tried.
    cp -a "$root" broken
    head -c 100 "$root/usr/share/quillby/font.rsc" >broken/usr/share/quillby/font.rsc
    broken/usr/bin/quillby --headless --quit-after 500 2>err.txt || fail "exit status $?"
    grep -q "message box: Alert: Can't find NFNT  500, path = $work/broken/usr/share/quillby/font.rsc" err.txt ||
      fail "$(cat err.txt)"
    ;;
  no-data-folder)
    # A data folder that cannot be made is said once; the game plays on and saves nothing anywhere.
    touch data
    play_installed || fail "exit status $?: $(cat err.txt)"
    [ "$(grep -c "message box" err.txt)" -eq 1 ] || fail "$(cat err.txt)"
    grep -q "Progress will not be saved: the folder $work/data/quillby cannot be made" err.txt ||
      fail "$(cat err.txt)"
    [ ! -e qb1.dat ] || fail "progress was written in the current folder"
    "$installed" --report 2>err.txt && fail "--report without a data folder succeeded"
    grep -q "cannot be made" err.txt || fail "--report: $(cat err.txt)"
    ;;
  read-only-data)
    # A folder that cannot be written: what was saved is read, the problem is said once, the
    # file stays as it was. Root writes anywhere, so root checks this as the user nobody.
    mkdir -p data/quillby
    # A roster of one, Ada: the header and her 304-byte record.
    { printf '\001\000\000\000\000\000\000\000Ada'; head -c 301 /dev/zero; } >data/quillby/qb1.dat
    cp data/quillby/qb1.dat saved.dat
    chmod a-w data/quillby
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
      command -v setpriv >/dev/null || { echo "SKIP: root without setpriv"; exit 77; }
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
      chmod -R a+rX "$tree" "$work"
      chmod a+w "$work"
      chown -R nobody "$work/run"
    fi
    "${as_user[@]}" "$installed" --report >report.txt 2>err.txt || fail "--report: $(cat err.txt)"
    grep -q "^Ada" report.txt || fail "--report: $(cat report.txt)"
    "${as_user[@]}" "$installed" --headless --quit-after 500 2>err.txt || fail "exit status $?"
    [ "$(grep -c "message box" err.txt)" -eq 1 ] || fail "$(cat err.txt)"
    grep -q "Progress will not be saved: the folder $work/data/quillby cannot be written" err.txt ||
      fail "$(cat err.txt)"
    cmp -s data/quillby/qb1.dat saved.dat || fail "the file changed"
    ;;
  full-disk)
    # A full disk: each save fails; that is said once and the game plays on.
    mkdir -p full
    mount -t tmpfs -o size=16k tmpfs full 2>/dev/null || { echo "SKIP: cannot mount a small tmpfs"; exit 77; }
    mkdir full/quillby
    head -c 16384 /dev/zero >full/quillby/filler 2>/dev/null
    XDG_DATA_HOME="$work/full" play_installed || fail "exit status $?: $(cat err.txt)"
    [ "$(grep -c "message box" err.txt)" -eq 1 ] || fail "$(cat err.txt)"
    grep -q "message box: Alert: Progress could not be saved" err.txt || fail "$(cat err.txt)"
    ;;
  launcher)
    # The launcher entry and the store's metainfo as installed pass their validators; the icon
    # comes in every size a desktop looks for.
    command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/deps)"
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/deps)"
    # Hints pass: Game and Education are both main categories, and the game belongs in both.
    desktop-file-validate "$root/usr/share/applications/quillby.desktop" >out.txt 2>&1 || fail "$(cat out.txt)"
    ! grep -q "error:\|warning:" out.txt || fail "desktop-file-validate: $(cat out.txt)"
    appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quillby.Quillby.metainfo.xml" \
      >out.txt 2>&1 || fail "$(cat out.txt)"
    grep -q "^Icon=quillby$" "$root/usr/share/applications/quillby.desktop" || fail "icon name"
    for size in 48 64 128 256; do
      png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quillby.png
      # The PNG header's width and height, big-endian at bytes 16 to 23.
      [ "$(od -An -tu4 --endian=big -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')" = "$size $size" ] ||
        fail "$png is not $size pixels square"
    done
    grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/quillby.svg" || fail "no scalable icon"
    ;;
  manual)
    # The manual page lists the options --help lists, and reads without a warning.
    page=$root/usr/share/man/man6/quillby.6.gz
    "$installed" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort >help.txt
    zcat "$page" | sed -n 's/\\-/-/g; s/^\\fB\(--[a-z-]*\)\\fR.*/\1/p' | sort >man.txt
    [ -s help.txt ] || fail "--help lists no option"
    diff help.txt man.txt >diff.txt || fail "--help and the manual differ: $(cat diff.txt)"
    for section in OPTIONS KEYS "GROWN-UPS' MENU" FILES; do
      zcat "$page" | sed 's/\\-/-/g' | grep -q "^\.SH \"\?$section" || fail "no section $section"
    done
    zcat "$page" | grep -q "local/share/quillby" || fail "the manual does not say where progress is kept"
    zcat "$page" | groff -man -ww -z 2>warnings.txt
    [ ! -s warnings.txt ] || fail "groff: $(cat warnings.txt)"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
