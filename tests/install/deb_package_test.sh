#!/usr/bin/env bash
# Builds the Debian package from the build tree (cpack, no second build) and checks its control
# fields and its file list with dpkg-deb.
# Usage: deb_package_test.sh BUILD_DIR PROJECT_VERSION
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
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $package "[\(,]* || ", $depends," == *", $package,"* ]] ||
    fail "Depends lacks $package: $depends"
done
[[ "$depends" != *asan* && "$depends" != *ubsan* && "$depends" != *-dev* ]] ||
  fail "Depends names a sanitizer or development package: $depends"

# The file list: everything in its place under /usr, nothing else, nothing owned by the builder.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | sort)
expected=$(printf '%s\n' usr/bin/bazvik usr/bin/bazvik-cli usr/bin/bazvik-launch \
  usr/share/applications/bazvik.desktop usr/share/bazvik/TOLMAR.TXT \
  usr/share/bazvik/WINCTY.TXT usr/share/bazvik/cty.dat usr/share/bazvik/bazvik.hlp \
  usr/share/doc/bazvik/README.data.md \
  usr/share/icons/hicolor/128x128/apps/bazvik.png usr/share/man/man1/bazvik-cli.1.gz \
  usr/share/man/man1/bazvik.1.gz usr/share/man/man1/bazvik-launch.1.gz | sort)
[ "$files" = "$expected" ] || fail "file list differs:$(diff <(echo "$expected") <(echo "$files"))"
owners=$(awk '{ print $2 }' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"
for program in bazvik bazvik-cli bazvik-launch; do
  grep -qE "^-rwxr-xr-x .* \./usr/bin/$program$" <<<"$listing" ||
    fail "usr/bin/$program is not mode 755"
done

[ "$failures" = 0 ] && echo "$(basename "$deb"): fields and files as expected"
exit "$failures"
