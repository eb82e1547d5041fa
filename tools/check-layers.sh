#!/bin/sh
# Checks that each layer includes only what its arrows allow (README: Where things live):
# the libraries keep a layer from linking against one above it, this keeps it from reaching
# one through a header; and that the layers outside the bindings include no toolkit. Lists
# every include that breaks a rule and fails then.
# Usage: tools/check-layers.sh
set -eu
cd "$(dirname "$0")/.."

# A folder, and the project headers that its files may include: the headers of folders
# (not of their subfolders), or single headers.
rules='
platform                 platform
platform/posix           platform platform/posix
platform/win32           platform platform/win32
component_file           component_file platform
form                     form
form/qt                  form form/qt
form/win32               form form/win32 platform/win32/text_conversion.h
main_window              main_window component_file form
'

found=$(mktemp)
trap 'rm -f "$found"' EXIT
echo "$rules" | while read -r folder allowed; do
  [ -n "$folder" ] || continue
  # shellcheck disable=SC2086 # one word a folder or header
  pattern=$(printf '%s\n' $allowed | sed 's|\.|\\.|g; /\.h$/!s|$|/[^/]*|; s|^|^|; s|$|$|' |
    paste -sd '|')
  for file in $(git ls-files "$folder/*.h" "$folder/*.cpp"); do
    # Only the folder's own files: a subfolder has its own rule.
    [ "$(dirname "$file")" = "$folder" ] || continue
    sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while read -r header; do
      printf '%s\n' "$header" | grep -Eq "$pattern" || echo "$file includes $header" >>"$found"
    done
  done
done
# The layers above the bindings and below them know no toolkit: neither Qt nor the Windows API.
for folder in component_file main_window form platform; do
  for file in $(git ls-files "$folder/*.h" "$folder/*.cpp"); do
    [ "$(dirname "$file")" = "$folder" ] || continue
    sed -n 's/^#include <\(windows\.h\|Q[A-Za-z]*\)>.*/\1/p' "$file" | while read -r header; do
      echo "$file includes <$header>" >>"$found"
    done
  done
done
if [ -s "$found" ]; then
  cat "$found" >&2
  exit 1
fi
echo "every layer includes only what it may"
