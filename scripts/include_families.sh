#!/usr/bin/env bash
# include_families.sh SRC PREFIX
# Writes, in the form `cmake --graphviz` gives, one edge for each folder of SRC
# that includes a header of another folder ("PREFIXa -> PREFIXb"), so that
# target_cycles.sh finds a circle that the link graph does not show: a header
# reached through the shared include path without a link between the two.
set -euo pipefail
src="$1"
prefix="$2"
cd "$src"
for folder in */; do
  folder="${folder%/}"
  { grep -rhoE '^#include "[a-z_]+/' "$folder" 2>/dev/null || true; } | sed -E 's/^#include "([a-z_]+)\//\1/' | sort -u |
    while read -r other; do
      if [ "$other" != "$folder" ] && [ -d "$other" ]; then
        printf '"%s" -> "%s"  // %s%s -> %s%s\n' "$folder" "$other" "$prefix" "$folder" "$prefix" "$other"
      fi
    done
done
