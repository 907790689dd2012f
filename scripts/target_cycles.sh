#!/usr/bin/env bash
# target_cycles.sh DOT PREFIX
# Reads the link dependencies of a `cmake --graphviz` file and prints each
# cycle among the targets whose names begin with PREFIX, one a line
# ("a -> b -> a"). Exits 1 when there is one, 2 when the file has no such target.
set -euo pipefail
dot="$1"
prefix="$2"
awk -v prefix="$prefix" '
  # Edges end in a comment naming both targets: "node1" -> "node2"  // a -> b
  /\/\/ .* -> / {
    split($0, parts, "// ")
    n = split(parts[2], names, " -> ")
    if (n != 2) next
    from = names[1]; to = names[2]
    if (index(from, prefix) != 1 || index(to, prefix) != 1) next
    if (from == to) next  # a test target names itself once it discovers its tests
    if (!((from, to) in seen)) { seen[from, to] = 1; edges[from] = edges[from] " " to }
    targets[from] = 1; targets[to] = 1
  }
  /\[ label = "/ {
    name = $0; sub(/.*label = "/, "", name); sub(/".*/, "", name)
    if (index(name, prefix) == 1) targets[name] = 1
  }
  function visit(node, path,    list, count, i, next_node, start, cycle) {
    state[node] = 1
    path = path " " node
    count = split(edges[node], list, " ")
    for (i = 1; i <= count; i++) {
      next_node = list[i]
      if (state[next_node] == 1) {
        start = index(path " ", " " next_node " ")
        cycle = substr(path, start + 1) " " next_node
        gsub(/ /, " -> ", cycle)
        print cycle
        found = 1
      } else if (state[next_node] == 0) {
        visit(next_node, path)
      }
    }
    state[node] = 2
  }
  END {
    total = 0
    for (t in targets) { state[t] = 0; total++ }
    if (total == 0) { print "no target named " prefix "* in the graph"; exit 2 }
    for (t in targets) if (state[t] == 0) visit(t, "")
    exit found ? 1 : 0
  }
' "$dot"
