#!/bin/sh
# The layers' includes (tools/check-layers.sh); shellcheck on every tracked shell script; and
# clang-tidy, with the checks in .clang-tidy, on every tracked .cpp file that one of the given
# builds compiles, each with the compile commands of the first build that has it (the plain
# build has the benchmark, the sanitizer build the fuzz target). Prints the findings alone,
# then one line that says what was checked; fails on any finding.
# Usage: tools/lint.sh BUILD_DIR...
set -eu
cd "$(dirname "$0")/.."

sh tools/check-layers.sh >/dev/null
# The scripts that have no .sh ending are named here. -x follows what a script sources.
scripts="$(git ls-files '*.sh') .ci/run"
# shellcheck disable=SC2086 # one word a script
shellcheck -x $scripts
tidy=${CLANG_TIDY:-clang-tidy}
top=$(pwd -P)
pairs=$(mktemp)
trap 'rm -f "$pairs"' EXIT
windows_only=0
for file in $(git ls-files '*.cpp'); do
  for build in "$@"; do
    if grep -q -F "\"file\": \"$top/$file\"" "$build/compile_commands.json"; then
      echo "$build $file" >>"$pairs"
      continue 2
    fi
  done
  # The Windows build's own files are for the cross compiler alone; any other file that no
  # build compiles is named.
  case $file in
    */win32/* | *_win32.cpp) windows_only=$((windows_only + 1)) ;;
    *) echo "not compiled here, not linted: $file" ;;
  esac
done
[ -s "$pairs" ] || { echo "no file to lint: build first" >&2; exit 1; }
# clang-tidy ends each file's report with how many warnings the compiler gave, those in system
# headers that it does not show among them, and how many it made errors: only the findings are
# printed, each file's together. xargs fails when any run does. The inner shell expands its own
# arguments.
# shellcheck disable=SC2016
xargs -P "${JOBS:-$(nproc)}" -L 1 sh -c '
  report=$("$0" --quiet -p "$1" "$2" 2>&1) && status=0 || status=$?
  counts="^[0-9]+ (warning|error)s? (and [0-9]+ errors? )?(generated|treated as errors?)\.?$"
  [ -z "$report" ] || printf "%s\n" "$report" | grep -Ev "$counts" || true
  exit "$status"' "$tidy" <"$pairs"
echo "lint: no findings in the layers' includes, $(echo "$scripts" | wc -w) shell scripts and" \
  "$(wc -l <"$pairs") C++ files ($windows_only files of the Windows build alone not linted)"
