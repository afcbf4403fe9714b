#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch DESTDIR with prefix /usr, as the Debian package does,
# and checks what a user gets: the files in their places, programs that start, a desktop entry
# and AppStream metadata that validate, and a launcher that fills the per-user data folder,
# replaces an older set there as one set, and leaves the same or a newer one alone.
# Usage: install_tree_test.sh BUILD_DIR PROJECT_VERSION
set -euo pipefail

build=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$scratch/root/usr"

for file in bin/bazvik bin/bazvik-cli bin/bazvik-launch bin/bazvik-map; do
  [ -x "$usr/$file" ] || fail "$file is missing or not executable"
done
app_id=org.bazvik.Bazvik
for file in share/bazvik/TOLMAR.TXT share/bazvik/WINCTY.TXT share/bazvik/EDITION.TXT \
  share/bazvik/cty.dat \
  share/bazvik/bazvik.hlp share/doc/bazvik/README.data.md share/doc/bazvik/copyright \
  share/doc/bazvik/changelog.gz share/applications/$app_id.desktop \
  share/metainfo/$app_id.metainfo.xml share/icons/hicolor/128x128/apps/$app_id.png \
  share/man/man1/bazvik-cli.1.gz share/man/man1/bazvik-map.1.gz \
  share/man/man1/bazvik.1.gz share/man/man1/bazvik-launch.1.gz; do
  [ -f "$usr/$file" ] || fail "$file is missing"
done

# The icon at every size of the hicolor theme and as SVG; each PNG's folder names its real size
# (the width and height in the PNG header).
[ -f "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "the SVG icon is missing"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" ] || fail "no ${size}x$size icon"
done
for icon in "$usr"/share/icons/hicolor/*/apps/*.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  size=$(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
  [ "$size" = "$folder" ] || fail "the icon ${icon#"$usr"/} is $size"
done

# The desktop entry and the AppStream metadata validate, and they name each other, the icon and
# the programs by what is installed.
desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop entry invalid"
grep -qx 'Exec=bazvik-launch' "$desktop" || fail "the desktop entry does not start bazvik-launch"
appstreamcli validate --no-net --explain "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  fail "AppStream metadata invalid: $(cat "$scratch/appstream.log")"
tag() { sed -n "s|^ *<$1>\(.*\)</${1%% *}>\$|\1|p" "$metainfo"; }
[ "$(tag id)" = "$app_id" ] || fail "the metainfo's id is '$(tag id)'"
[ "$(tag 'launchable type="desktop-id"')" = "$app_id.desktop" ] ||
  fail "the metainfo launches '$(tag 'launchable type="desktop-id"')'"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$app_id" ] && [ -f "$usr/share/icons/hicolor/128x128/apps/$icon.png" ] ||
  fail "the desktop entry's icon '$icon' is not installed"
[ "$(tag binary | sort | tr '\n' ' ')" = "bazvik bazvik-cli " ] ||
  fail "the metainfo provides '$(tag binary)'"
for program in $(tag binary); do
  [ -x "$usr/bin/$program" ] || fail "the metainfo provides $program, which is not installed"
done
[ "$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1)" = "<release version=\"$version\"" ] ||
  fail "the metainfo's newest release is not $version"

for page in bazvik-cli bazvik bazvik-map; do
  zcat "$usr/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1" ||
    fail "the man page $page.1.gz has no title line"
done
[ "$(zcat "$usr/share/man/man1/bazvik-launch.1.gz")" = ".so man1/bazvik.1" ] ||
  fail "bazvik-launch.1.gz does not point to bazvik.1"

# The installed programs run: bazvik-cli answers from the installed data, and bazvik, which takes
# no options, reaches its own no-display message (so its libraries were all found).
# bazvik-map draws with the land built into it and finds the installed cty.dat by itself.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/bazvik-map" --home IN80 \
  --target 4X4AA --size 200 --out "$scratch/map.png" >/dev/null 2>&1 ||
  fail "the installed bazvik-map did not draw a map"
[ "$(head -c 4 "$scratch/map.png" | tail -c 3)" = PNG ] || fail "bazvik-map wrote no PNG"

out=$(cd "$usr/share/bazvik" && "$usr/bin/bazvik-cli" --version) || fail "bazvik-cli --version failed"
edition=$(tr -d '\r' <"$usr/share/bazvik/EDITION.TXT")
[ "$out" = "bazvik-cli $version"$'\n'"Country data $edition" ] ||
  fail "bazvik-cli --version says '$out', the package $version with data $edition"
out=$("$usr/bin/bazvik-cli" lookup --data "$usr/share/bazvik" --home 34.517,118.017 dl1abc)
[ "$out" = $'DL\tFed. Rep. of Germany\t14\t30 degrees\t5734 miles' ] ||
  fail "lookup on the installed data gave '$out'"
# call finds the installed cty.dat next to itself when the per-user data folder holds none, and
# takes it over hamradio-files' older edition; --explain names the file and its edition.
callIn() { env XDG_DATA_HOME="$scratch/no-data" HOME="$scratch/no-home" "$@"; }
out=$(callIn "$usr/bin/bazvik-cli" call --home 34.517,118.017 W1AW/4)
[ "$out" = $'W1AW/4\tUnited States\tK\t5\t8\tNA\t37.60\t91.87\t5.0\t74\t1470\t254\t23387\tcall area 4' ] ||
  fail "call on the installed cty.dat gave '$out'"
out=$(callIn "$usr/bin/bazvik-cli" call --explain W1AW/4 | cut -f15)
[[ "$out" == "read "*"/share/bazvik/cty.dat ($edition); "* ]] ||
  fail "call --explain does not name the installed cty.dat and $edition: '$out'"
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/bazvik" 2>&1) || status=$?
[ "$status" = 1 ] && [[ "$out" == "bazvik: no display"* ]] ||
  fail "bazvik without a display: status $status, '$out'"

# The launcher, on a copy of the installed tree whose bazvik only reports where it was started.
cp -a "$usr" "$scratch/copy"
printf '#!/bin/sh\npwd\nprintf "%%s\\n" "$@"\n' >"$scratch/copy/bin/bazvik"
launch="$scratch/copy/bin/bazvik-launch"
shared="$scratch/copy/share/bazvik"

# First use: the folder is made and filled, and bazvik runs in it with the arguments given.
xdg="$scratch/xdg"
out=$(XDG_DATA_HOME="$xdg" "$launch" one two) || fail "launcher failed on first use"
[ "$out" = "$xdg/bazvik"$'\none\ntwo' ] || fail "first use: bazvik reported '$out'"
for file in TOLMAR.TXT WINCTY.TXT EDITION.TXT; do
  cmp -s "$shared/$file" "$xdg/bazvik/$file" || fail "first use: $file not copied as installed"
done
[ "$(ls -A "$xdg/bazvik/.sets" | wc -l)" = 1 ] || fail "first use left more than one set"
[ ! -e "$xdg/bazvik/previous" ] || fail "first use made a previous set out of nothing"

# A file the user changed survives the next start (its edition is the installed one). A lone
# file is no set: the next start repairs the folder with the installed set, and keeps the lone
# file in previous/.
printf 'DL,14,My Germany,51.00,-10.00\r\n' >"$xdg/bazvik/WINCTY.TXT"
XDG_DATA_HOME="$xdg" "$launch" >/dev/null || fail "launcher failed on second use"
grep -q 'My Germany' "$xdg/bazvik/WINCTY.TXT" || fail "the user's WINCTY.TXT was overwritten"
rm "$xdg/bazvik/TOLMAR.TXT"
XDG_DATA_HOME="$xdg" "$launch" >/dev/null || fail "launcher failed with one file present"
for file in TOLMAR.TXT WINCTY.TXT EDITION.TXT; do
  cmp -s "$shared/$file" "$xdg/bazvik/$file" || fail "one file alone: $file not repaired"
done
grep -q 'My Germany' "$xdg/bazvik/previous/WINCTY.TXT" ||
  fail "one file alone: the lone WINCTY.TXT is not in previous/"
[ ! -e "$xdg/bazvik/previous/TOLMAR.TXT" ] || fail "one file alone: previous/ holds a TOLMAR.TXT"

# A package upgrade: a folder of an older edition, or of none, gets the installed set as one set,
# and its old files go to previous/; a newer edition in the folder (update-cty's) stays.
for old_edition in VER20200101 ""; do
  upgraded="$scratch/upgrade-${old_edition:-none}/bazvik"
  mkdir -p "$upgraded"
  printf 'DL,14,Old Germany,51.00,-10.00\r\n' >"$upgraded/WINCTY.TXT"
  printf 'DL,DL\r\n' >"$upgraded/TOLMAR.TXT"
  [ -z "$old_edition" ] || printf '%s\r\n' "$old_edition" >"$upgraded/EDITION.TXT"
  XDG_DATA_HOME="${upgraded%/bazvik}" "$launch" >/dev/null || fail "upgrade: launcher failed"
  for file in TOLMAR.TXT WINCTY.TXT EDITION.TXT; do
    cmp -s "$shared/$file" "$upgraded/$file" || fail "upgrade from '$old_edition': $file not installed"
  done
  grep -q 'Old Germany' "$upgraded/previous/WINCTY.TXT" ||
    fail "upgrade from '$old_edition': the old set is not in previous/"
done
newer="$scratch/newer/bazvik"
mkdir -p "$newer"
printf 'DL,14,New Germany,51.00,-10.00\r\n' >"$newer/WINCTY.TXT"
printf 'DL,DL\r\n' >"$newer/TOLMAR.TXT"
printf 'VER20991231\r\n' >"$newer/EDITION.TXT"
XDG_DATA_HOME="${newer%/bazvik}" "$launch" >/dev/null || fail "newer folder: launcher failed"
grep -q 'New Germany' "$newer/WINCTY.TXT" || fail "a newer edition was replaced by an older one"
[ ! -e "$newer/previous" ] || fail "a newer folder was touched"

# Without XDG_DATA_HOME (or with a relative one) the folder is ~/.local/share/bazvik; a symbolic
# link to the launcher, as in ~/bin, still finds the installed files.
mkdir "$scratch/home" "$scratch/links"
ln -s "$launch" "$scratch/links/bazvik-launch"
out=$(env -u XDG_DATA_HOME HOME="$scratch/home" "$scratch/links/bazvik-launch") ||
  fail "launcher through a link failed"
[ "$out" = "$scratch/home/.local/share/bazvik" ] || fail "default folder: '$out'"
out=$(XDG_DATA_HOME=relative HOME="$scratch/home" "$launch") || fail "relative XDG_DATA_HOME"
[ "$out" = "$scratch/home/.local/share/bazvik" ] || fail "relative XDG_DATA_HOME: '$out'"
cmp -s "$shared/TOLMAR.TXT" "$scratch/home/.local/share/bazvik/TOLMAR.TXT" ||
  fail "default folder not filled"

# Installed files that cannot be read: the launcher says so, starts nothing, leaves no debris.
rm "$shared/WINCTY.TXT"
status=0
out=$(XDG_DATA_HOME="$scratch/broken" "$launch" 2>&1) || status=$?
[ "$status" != 0 ] && [[ "$out" == *"bazvik-launch: cannot fill $scratch/broken/bazvik"* ]] ||
  fail "missing installed file: status $status, '$out'"
[ -z "$(ls -A "$scratch/broken/bazvik" 2>/dev/null)" ] || fail "a failed fill left files behind"

[ "$failures" = 0 ] && echo "installed tree as expected"
exit "$failures"
