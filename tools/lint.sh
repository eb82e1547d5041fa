#!/bin/sh
# The layers' includes (tools/check-layers.sh); shellcheck on every tracked shell script; and
# clang-tidy, with the checks in .clang-tidy, on every tracked .cpp file that one of the given
# builds compiles, each with the compile commands of the first build that has it (the plain
# build has the benchmark, the sanitizer build the fuzz target). Fails on any finding.
# Usage: tools/lint.sh BUILD_DIR...
set -eu
cd "$(dirname "$0")/.."

sh tools/check-layers.sh
# The scripts that have no .sh ending are named here. -x follows what a script sources.
scripts="$(git ls-files '*.sh') .ci/run"
# shellcheck disable=SC2086 # one word a script
shellcheck -x $scripts
echo "shellcheck on $(echo "$scripts" | wc -w) scripts"
tidy=${CLANG_TIDY:-clang-tidy}
top=$(pwd -P)
pairs=$(mktemp)
trap 'rm -f "$pairs"' EXIT
for file in $(git ls-files '*.cpp'); do
  for build in "$@"; do
    if grep -q -F "\"file\": \"$top/$file\"" "$build/compile_commands.json"; then
      echo "$build $file" >>"$pairs"
      continue 2
    fi
  done
  echo "not compiled here, not linted: $file"
done
[ -s "$pairs" ] || { echo "no file to lint: build first" >&2; exit 1; }
echo "clang-tidy on $(wc -l <"$pairs") files"
# xargs fails when any run does. The inner shell expands its own arguments.
# shellcheck disable=SC2016
xargs -P "${JOBS:-$(nproc)}" -L 1 sh -c 'exec "$0" --quiet -p "$1" "$2"' "$tidy" <"$pairs"
