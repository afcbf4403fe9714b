#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build tree (cpack, no second build) and checks its control
# fields and its file list with dpkg-deb, its changelog and copyright file, and, where lintian is
# installed, that lintian finds no error and no warning in it.
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR PROJECT_VERSION
set -euo pipefail

build=$1
source=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log" >&2
  exit 1
}
arch=$(dpkg --print-architecture)
deb="$scratch/bazvik_${version}_${arch}.deb"
[ -f "$deb" ] || { fail "no $(basename "$deb") made: $(ls "$scratch")"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = bazvik ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  fail "Maintainer is not 'Name <address>': $(field Maintainer)"

# A summary line, then a long description of its own in the control file's form: each line
# indented by exactly one blank, an empty line written as " .".
description=$(field Description)
summary="callsign prefix, beam heading and distance for radio amateurs"
[ "$(sed -n 1p <<<"$description")" = "$summary" ] ||
  fail "Description summary: $(sed -n 1p <<<"$description")"
long=$(sed 1d <<<"$description")
[ "$(wc -l <<<"$long")" -ge 4 ] || fail "no long description: $description"
! grep -qvE '^ ([^ ].*)?$' <<<"$long" || fail "long description not in control form: $long"
! grep -qF "$summary" <<<"$long" || fail "the long description repeats the summary"

# Every library the programs need, as a package, with a version where dpkg-shlibdeps knows one;
# and no sanitizer or build-only library.
depends=$(field Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libcurl4 \
  ca-certificates; do
  [[ ", $depends," == *", $package "[\(,]* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done
[[ "$depends" != *asan* && "$depends" != *ubsan* && "$depends" != *-dev* ]] ||
  fail "Depends names a sanitizer or development package: $depends"

# The file list: everything in its place under /usr, nothing else, nothing owned by the builder.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)
expected=$(printf '%s\n' usr/bin/bazvik usr/bin/bazvik-cli usr/bin/bazvik-launch usr/bin/bazvik-map \
  usr/share/applications/org.bazvik.Bazvik.desktop usr/share/bazvik/TOLMAR.TXT \
  usr/share/bazvik/WINCTY.TXT usr/share/bazvik/EDITION.TXT usr/share/bazvik/cty.dat usr/share/bazvik/bazvik.hlp \
  usr/share/doc/bazvik/README.data.md \
  usr/share/doc/bazvik/changelog.gz usr/share/doc/bazvik/copyright \
  usr/share/icons/hicolor/scalable/apps/org.bazvik.Bazvik.svg \
  $(for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/org.bazvik.Bazvik.png"
  done) \
  usr/share/lintian/overrides/bazvik usr/share/man/man1/bazvik-cli.1.gz \
  usr/share/man/man1/bazvik-map.1.gz \
  usr/share/man/man1/bazvik.1.gz usr/share/man/man1/bazvik-launch.1.gz \
  usr/share/metainfo/org.bazvik.Bazvik.metainfo.xml | sort)
[ "$files" = "$expected" ] || fail "file list differs:$(diff <(echo "$expected") <(echo "$files"))"
owners=$(awk '{ print $2 }' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"
for program in bazvik bazvik-cli bazvik-launch bazvik-map; do
  grep -qE "^-rwxr-xr-x .* \./usr/bin/$program$" <<<"$listing" ||
    fail "usr/bin/$program is not mode 755"
done

# The changelog: Debian's format, its newest entry for this version, from the package's maintainer.
dpkg-deb -x "$deb" "$scratch/root"
doc="$scratch/root/usr/share/doc/bazvik"
zcat "$doc/changelog.gz" >"$scratch/changelog" || fail "changelog.gz is not gzip"
entry() { dpkg-parsechangelog -l "$scratch/changelog" -S "$1" 2>/dev/null; }
[ "$(entry Source)" = bazvik ] || fail "changelog names the package '$(entry Source)'"
[ "$(entry Version)" = "$version" ] || fail "changelog's newest entry is '$(entry Version)', not $version"
[ "$(entry Maintainer)" = "$(field Maintainer)" ] ||
  fail "changelog signed by '$(entry Maintainer)', the package's maintainer is '$(field Maintainer)'"

# The copyright file: the machine-readable format, every Files paragraph with a copyright and a
# licence whose text is in the file, and every path it names present in the source tree (a file
# renamed or removed must take its paragraph along).
copyright="$doc/copyright"
[ "$(head -n1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright does not start with the format line"
awk -v RS= '/^Files:/ && !(/\nCopyright: / && /\nLicense: /) { bad = 1 } END { exit bad }' \
  "$copyright" || fail "copyright: a Files paragraph lacks Copyright or License"
# A licence line may join several by "and" or "or"; each of them needs its text.
for licence in $(sed -n 's/^License: *//p' "$copyright" | tr ' ' '\n' | grep -vx 'and\|or' |
                 sort -u); do
  awk -v RS= -v name="$licence" '$0 ~ "^License: " name "\n " { found = 1 } END { exit !found }' \
    "$copyright" || fail "copyright: no text for the licence $licence"
done
set -f  # the paths are patterns of the source tree, not of this folder
for path in $(sed -n 's/^Files: *//p' "$copyright"); do
  [ "$path" = '*' ] || compgen -G "$source/$path" > /dev/null ||
    fail "copyright names $path, not in the source tree"
done
set +f
grep -q '^Copyright: .*The Bazvik developers$' "$copyright" ||
  fail "copyright does not name The Bazvik developers"
grep -q '^Copyright: .*Jim Reisert AD1C$' "$copyright" ||
  fail "copyright does not name the country data's author"

# lintian, as the archive would run it: no error and no warning (informational tags are shown).
if command -v lintian >/dev/null; then
  status=0
  lintian --info --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
  grep -v '^running with root privileges' "$scratch/lintian.log" || true
  [ "$status" = 0 ] || fail "lintian reports errors or warnings (status $status)"
else
  echo "lintian is not installed: the package is not checked by lintian (scripts/bootstrap installs it)"
fi

[ "$failures" = 0 ] && echo "$(basename "$deb"): fields, files, changelog, copyright as expected"
exit "$failures"
