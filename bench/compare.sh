#!/bin/sh
# The make-removable pass against its shell equivalent, `sed -i` taking ",HIDE," out of the
# entries of [Components], on copies of the same files: the sample against one `sed -i` that
# edits all eight entries, and a file of 10 MB against eight `sed -i` runs, one per entry, as
# the pass makes eight edits. Run in a folder in memory (/dev/shm), where a flush costs
# nothing, and in one on disk (DISK_DIR, /var/tmp by default), where it shows its share. Then
# the read() and write() calls of one pass on the 10 MB file.
#
#   bench/compare.sh [path/to/kelto_bench]
set -eu

bench=${1:-build/bench/kelto_bench}
disk_dir=${DISK_DIR:-/var/tmp}
keys="Games AccessUtil CommApps media_clips MultiM AccessOpt Pinball MSWordPad"
big=8400

[ -x "$bench" ] || { echo "no $bench: run make build first" >&2; exit 1; }

now_ns() { date +%s%N; }

# The sed script that shows the entries named by its arguments.
script() {
  echo "/^\[Components\]/,/^\[/ { /^[[:space:]]*($(echo "$@" | tr ' ' '|'))[[:space:]]*=/ s/,HIDE,/,,/I }"
}

# Milliseconds that $3 passes of sed take on $1, each pass a `sed -i` per script in $2 (a
# file of scripts, one per line). sed rewrites the whole file every time.
sed_ms() {
  start=$(now_ns)
  i=0
  while [ "$i" -lt "$3" ]; do
    while IFS= read -r line; do sed -i -E "$line" "$1"; done <"$2"
    i=$((i + 1))
  done
  echo "$start $(now_ns) $3" | awk '{ printf "%.3f", ($2 - $1) / $3 / 1e6 }'
}

printf '%-10s %-9s %10s %10s %-12s %10s %6s\n' folder file bytes "pass ms" "against" "sed ms" ratio
for folder in /dev/shm "$disk_dir"; do
  work=$(mktemp -d "$folder/kelto-compare-XXXXXX")
  "$bench" --write-files "$work"
  KELTO_BENCH_DIR=$work "$bench" --benchmark_filter='BM_MakeRemovablePass/' \
    --benchmark_format=csv 2>/dev/null >"$work/pass.csv"
  script "$keys" >"$work/one.sed"
  for key in $keys; do script "$key"; done >"$work/eight.sed"
  for scale in 1 $big; do
    file="$work/sysoc-${scale}x.inf"
    if [ "$scale" = 1 ]; then scripts=$work/one.sed against="1 sed -i"; runs=100; else
      scripts=$work/eight.sed against="8 sed -i"; runs=3; fi
    # What sed does must be what the pass does: the same eight entries shown, nothing else.
    cp "$file" "$work/check.inf"
    while IFS= read -r line; do sed -i -E "$line" "$work/check.inf"; done <"$scripts"
    cp "$file" "$work/pass.inf"
    "$bench" --one-pass "$work/pass.inf"
    cmp -s "$work/check.inf" "$work/pass.inf" || echo "warning: sed and the pass disagree on ${scale}x" >&2

    pass=$(awk -F, -v name="\"BM_MakeRemovablePass/$scale\"" \
      '$1 == name { printf "%.3f", $3 / 1000 }' "$work/pass.csv")
    sed=$(sed_ms "$work/check.inf" "$scripts" "$runs")
    printf '%-10s %-9s %10s %10s %-12s %10s %6s\n' "$folder" "${scale}x" "$(wc -c <"$file")" \
      "$pass" "$against" "$sed" "$(echo "$pass $sed" | awk '{ printf "%.2f", $1 / $2 }')"
  done
  rm -rf "$work"
done

# Each read of the file is read() calls on it, each write write() calls on its temporary.
if command -v strace >/dev/null 2>&1; then
  work=$(mktemp -d /dev/shm/kelto-compare-XXXXXX)
  "$bench" --write-files "$work"
  file=sysoc-${big}x.inf
  strace -f -y -e trace=read,write -o "$work/trace" "$bench" --one-pass "$work/$file"
  reads=$(grep -c "read([0-9]*</[^>]*/$file>" "$work/trace" || true)
  writes=$(grep -c "write([0-9]*</[^>]*/$file.kelto-" "$work/trace" || true)
  echo "one pass on the 10 MB file: $reads read() calls of the file, $writes write() calls"
  rm -rf "$work"
fi
