#!/usr/bin/env bash
# Runs the game with the given arguments on an emptied data directory, prints what it printed,
# and checks that every pattern after "--" matches one whole line of it (extended regular
# expressions).
#   headless_summary.sh <data dir> <tarnwell> <arguments>... -- <pattern>...
set -u
data="$1"
shift
rm -rf "$data"
args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  args+=("$1")
  shift
done
[ $# -gt 0 ] && shift
out=$("${args[@]}" --data-dir "$data")
status=$?
echo "$out"
if [ $status -ne 0 ]; then
  echo "headless_summary: the game exited with $status" >&2
  exit 1
fi
failed=0
for pattern in "$@"; do
  if ! grep -Eq "^${pattern}\$" <<<"$out"; then
    echo "headless_summary: no line matches: ${pattern}" >&2
    failed=1
  fi
done
exit $failed
