#!/bin/sh
# Runs a Qt test on a virtual X screen of its own, of the size given:
#   tests/under_xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -eu
size=$1
shift
work=$(mktemp -d)
xvfb_pid=""
# Run by the trap, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb "$work" "$size" || exit 1
QT_QPA_PLATFORM=xcb "$@"
