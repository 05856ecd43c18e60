#!/usr/bin/env bash
# Lists the include arrows between the product's folders (each top-level
# folder; each layer of control/ on its own) and fails on an arrow that the
# table in docs/architecture.md does not allow, on a path that climbs out of
# its folder ("../"), and on a cycle in the table itself.
#   scripts/check-layers.sh [REPO_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
table=docs/architecture.md

# The folders that are layers; tests/, bench/ and fuzz/ sit on top of them
# and are not checked, but no layer may include them.
layer_of() {
  case "$1" in
    control/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "$1" | cut -d/ -f1 ;;
  esac
}

# Allowed arrows from the table: rows "| `from/` | `to/`, `to/` |".
allowed=$(mktemp)
arrows=$(mktemp)
trap 'rm -f "$allowed" "$arrows"' EXIT
awk -F'|' '/^\| `[a-z_\/]+\/` \|/ {
  from = $2; gsub(/[` ]/, "", from); sub(/\/$/, "", from)
  n = split($3, tos, ",")
  printed = 0
  for (i = 1; i <= n; i++) {
    to = tos[i]; gsub(/[` ]/, "", to); sub(/\/$/, "", to)
    if (to != "" && to != "-" && to != "—") { print from, to; printed = 1 }
  }
  if (!printed) print from, from
}' "$table" | sort -u >"$allowed"
if [ ! -s "$allowed" ]; then
  echo "check-layers: no table of arrows found in $table" >&2
  exit 1
fi

status=0
while IFS= read -r -d '' file; do
  from=$(layer_of "${file#./}")
  while IFS= read -r target; do
    case "$target" in
      *../*)
        echo "check-layers: $file includes \"$target\": a path that climbs out of its folder" >&2
        status=1
        continue ;;
    esac
    first=${target%%/*}
    [ "$first" = "$target" ] && continue  # beside the file itself
    [ -d "$first" ] || continue           # a system or toolkit header
    to=$(layer_of "$target")
    [ "$to" = "$from" ] || echo "$from $to $file" >>"$arrows"
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done < <(find . \( -path ./build\* -o -path ./tests -o -path ./bench -o -path ./fuzz -o -path ./.git \) -prune \
           -o \( -name '*.h' -o -name '*.cpp' \) -type f -print0 | sort -z)

echo "include arrows between layers (files):"
if [ -s "$arrows" ]; then
  cut -d' ' -f1,2 "$arrows" | sort | uniq -c | awk '{ printf "  %-16s -> %-16s %3d\n", $2, $3, $1 }'
fi
while read -r from to file; do
  if ! grep -qx "$from $to" "$allowed"; then
    echo "check-layers: $file ($from/) includes $to/, an arrow not in $table" >&2
    status=1
  fi
done <"$arrows"

# The table itself must only point down: no cycle.
if ! tsort "$allowed" >/dev/null 2>&1; then
  echo "check-layers: the arrows in $table form a cycle:" >&2
  tsort "$allowed" 2>&1 >/dev/null | sed 's/^/  /' >&2
  status=1
fi

[ "$status" -eq 0 ] && echo "check-layers: every arrow is in $table"
exit "$status"
