#!/bin/sh
# The make-removable pass against its shell equivalent, `sed -i` taking ",HIDE," out of the
# eight entries of [Components], on copies of the same files: the sample, and files 10 and 100
# times its size. Run in a folder in memory (/dev/shm), where a flush costs nothing, and in
# one on disk (DISK_DIR, /var/tmp by default), where it shows its share.
#
#   bench/compare.sh [path/to/kelto_bench]
set -eu

bench=${1:-build/bench/kelto_bench}
disk_dir=${DISK_DIR:-/var/tmp}
keys="Games|AccessUtil|CommApps|media_clips|MultiM|AccessOpt|Pinball|MSWordPad"
sed_script="/^\[Components\]/,/^\[/ { /^[[:space:]]*($keys)[[:space:]]*=/ s/,HIDE,/,,/I }"

[ -x "$bench" ] || { echo "no $bench: run make build first" >&2; exit 1; }

now_ns() { date +%s%N; }

# Milliseconds that one `sed -i` run takes on $1, over $2 runs. sed rewrites the whole file
# every time, whether or not a line still matches.
sed_ms() {
  start=$(now_ns)
  i=0
  while [ "$i" -lt "$2" ]; do
    sed -i -E "$sed_script" "$1"
    i=$((i + 1))
  done
  echo "$start $(now_ns) $2" | awk '{ printf "%.3f", ($2 - $1) / $3 / 1e6 }'
}

printf '%-10s %-6s %10s %12s %12s %8s\n' folder size bytes "pass ms" "sed -i ms" ratio
for folder in /dev/shm "$disk_dir"; do
  work=$(mktemp -d "$folder/kelto-compare-XXXXXX")
  "$bench" --write-files "$work"
  KELTO_BENCH_DIR=$work "$bench" --benchmark_filter='BM_MakeRemovablePass/' \
    --benchmark_format=csv 2>/dev/null >"$work/pass.csv"
  for scale in 1 10 100; do
    file="$work/sysoc-${scale}x.inf"
    # What sed must do: the same eight entries shown, nothing else changed.
    cp "$file" "$work/check.inf"
    sed -i -E "$sed_script" "$work/check.inf"
    cp "$file" "$work/pass.inf"
    "$bench" --one-pass "$work/pass.inf"
    cmp -s "$work/check.inf" "$work/pass.inf" || echo "warning: sed and the pass disagree on ${scale}x" >&2

    pass=$(awk -F, -v name="\"BM_MakeRemovablePass/$scale\"" \
      '$1 == name { printf "%.3f", $3 / 1000 }' "$work/pass.csv")
    sed=$(sed_ms "$work/check.inf" 100)
    printf '%-10s %-6s %10s %12s %12s %8s\n' "$folder" "${scale}x" "$(wc -c <"$file")" "$pass" \
      "$sed" "$(echo "$pass $sed" | awk '{ printf "%.2f", $1 / $2 }')"
  done
  rm -rf "$work"
done

# Each read of the file is one read() and each write one write(): count them for one pass.
if command -v strace >/dev/null 2>&1; then
  work=$(mktemp -d /dev/shm/kelto-compare-XXXXXX)
  "$bench" --write-files "$work"
  strace -f -y -e trace=read,write -o "$work/trace" "$bench" --one-pass "$work/sysoc-100x.inf"
  reads=$(grep -c 'read([0-9]*</[^>]*/sysoc-100x.inf>' "$work/trace" || true)
  writes=$(grep -c 'write([0-9]*</[^>]*/sysoc-100x.inf.kelto-' "$work/trace" || true)
  echo "one pass on the 100x file: $reads read() calls of the file, $writes write() calls"
  rm -rf "$work"
fi
