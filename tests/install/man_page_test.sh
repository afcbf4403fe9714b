#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the man page of bazvik-cli says what the program's --help texts say: the same
# commands with the same summaries and usage lines, every option of every command, the version.
# Usage: man_page_test.sh BAZVIK_CLI MAN_PAGE
set -euo pipefail

cli=$1
page=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Rendered as plain text on long lines, so that no sentence is broken where we look for it.
text=$(groff -man -Tascii -rLL=250n -P-cbou "$page" 2>/dev/null)

# The part of the page about one command: from its subsection title to the next title.
section() {
  awk -v name="$1" '/^   [^ ]/ { inside = ($1 == name) } /^[^ ]/ { inside = 0 } inside' <<<"$text"
}

overview=$("$cli" --help)
commands=$(awk '/^Commands:/ { on = 1; next } on && /^  [^ ]/ { print $1 } on && /^$/ { on = 0 }' \
  <<<"$overview")
[ -n "$commands" ] || fail "no commands found in bazvik-cli --help"

for command in $commands; do
  summary=$(awk -v name="$command" '$1 == name { $1 = ""; sub(/^ +/, ""); print }' <<<"$overview")
  part=$(section "$command")
  [ -n "$part" ] || { fail "the man page has no subsection '$command'"; continue; }
  grep -qF -- "$summary" <<<"$part" || fail "$command: summary '$summary' not in the man page"

  help=$("$cli" "$command" --help)
  usage=$(sed -n 's/^Usage: //p' <<<"$help")
  grep -qF -- "       $usage" <<<"$text" || fail "$command: usage '$usage' not in the synopsis"
  for option in $(grep -oE -- '(^|[][ ,])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z-]+' |
    sort -u); do
    grep -qE -- "(^|[][ ,])$option([] ,]|$)" <<<"$part" ||
      fail "$command: option $option not in its subsection"
  done
done

# And no command in the page that the program does not have.
pagecommands=$(awk '/^COMMANDS/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^   [^ ]/ { print $1 }' \
  <<<"$text")
for command in $pagecommands; do
  grep -qx -- "$command" <<<"$commands" || fail "the man page describes '$command', unknown to --help"
done

version=$("$cli" --version | head -n 1)
grep -qF "\"$version\"" "$page" || fail "the man page's title line does not name '$version'"

[ "$failures" = 0 ] && echo "man page agrees with --help"
exit "$failures"
