#!/usr/bin/env python3
"""Finds include loops between rooms, run by ctest as the test `room_loops`:

    python3 scripts/check_room_loops.py [SOURCE_DIR]
    python3 scripts/check_room_loops.py --self-test

A room is a header and its source counted as one (x.h and x.cc are the room x). In
every folder of code (common/, common/dos/, each folder of generator/, install/,
rfconv/, vfgen/, vfmake/ and their subfolders; the window kit's internals in
common/window/ may include each other and are left out) a room may include only rooms
below it, so that the rooms of a folder stand as a tower. Each loop is printed as the
rooms it goes round, then the include lines that close it ("file:line: #include"), and
the check fails when there is one. --self-test runs the check on small planted trees
(a loop, a loop round three rooms through a bare-name include, the window kit's own
loop, a tower) and fails when it finds other than what was planted.
"""

import contextlib
import io
import os
import re
import sys
import tempfile
from collections import deque

# The folders checked, with all their subfolders, from the source root.
CODE_TOPS = ("common", "generator", "install", "rfconv", "vfgen", "vfmake")
# Folders (with their subfolders) left out.
LEFT_OUT = ("common/window",)
SOURCE_SUFFIXES = (".h", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_left_out(folder):
    return any(folder == f or folder.startswith(f + "/") for f in LEFT_OUT)


def room_of(path):
    """"install/brands.cc" -> "install/brands"."""
    return os.path.splitext(path)[0]


def code_files(source_dir):
    """The checked .h and .cc files, as paths from the source root."""
    found = []
    for top in CODE_TOPS:
        for folder, subfolders, names in os.walk(os.path.join(source_dir, top)):
            rel = os.path.relpath(folder, source_dir).replace(os.sep, "/")
            if is_left_out(rel):
                subfolders[:] = []
                continue
            subfolders.sort()
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    found.append(rel + "/" + name)
    return found


def include_edges(source_dir, files):
    """{room: {included room: [(file, line, text)]}} for includes between two checked rooms."""
    known = set(files)
    edges = {room_of(f): {} for f in files}
    for path in files:
        here = room_of(path)
        with open(os.path.join(source_dir, path), encoding="latin-1") as source:
            for number, text in enumerate(source, 1):
                match = INCLUDE.match(text)
                if not match:
                    continue
                target = match.group(1)
                # Includes name headers by their path from the source root; a bare
                # name is taken beside the including file.
                if target not in known:
                    beside = os.path.normpath(os.path.join(os.path.dirname(path), target)).replace(os.sep, "/")
                    if beside not in known:
                        continue
                    target = beside
                there = room_of(target)
                if there != here:
                    edges[here].setdefault(there, []).append((path, number, text.strip()))
    return edges


def strongly_connected(graph):
    """The rooms that reach each other, as lists of two or more (Tarjan, iterative)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, targets = work[-1]
            advanced = False
            for target in targets:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(graph[target]))))
                    advanced = True
                    break
                if target in on_stack:
                    low[node] = min(low[node], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))
    return sorted(groups)


def shortest_path(graph, members, start, goal):
    """The rooms from start to goal by the fewest includes, inside `members`."""
    previous = {start: None}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        if node == goal:
            path = []
            while node is not None:
                path.append(node)
                node = previous[node]
            return path[::-1]
        for target in sorted(graph[node]):
            if target in members and target not in previous:
                previous[target] = node
                queue.append(target)
    return None


def loops_of(graph, group):
    """Loops that together go through every include inside the group: for each such
    include the shortest loop through it, shortest loops first, leaving out a loop
    whose includes are all in loops already printed."""
    members = set(group)
    candidates = set()
    for room in group:
        for target in sorted(graph[room]):
            if target not in members:
                continue
            loop = [room] + shortest_path(graph, members, target, room)[:-1]
            # The same loop found from another of its rooms starts at its smallest room.
            first = loop.index(min(loop))
            candidates.add(tuple(loop[first:] + loop[:first]))
    loops = []
    covered = set()
    for loop in sorted(candidates, key=lambda loop: (len(loop), loop)):
        steps = set(zip(loop, loop[1:] + loop[:1]))
        if steps - covered:
            covered |= steps
            loops.append(list(loop))
    return loops


def check(source_dir):
    """Prints each loop (or that there is none); 0 when there is none, 1 when there is."""
    files = code_files(source_dir)
    if not files:
        print("check_room_loops.py: no code found under " + source_dir, file=sys.stderr)
        return 2
    edges = include_edges(source_dir, files)
    graph = {room: set(targets) for room, targets in edges.items()}
    loops = [loop for group in strongly_connected(graph) for loop in loops_of(graph, group)]
    for loop in loops:
        print("include loop: " + " -> ".join(loop + [loop[0]]))
        for room, target in zip(loop, loop[1:] + loop[:1]):
            for path, number, text in edges[room][target]:
                print("  %s:%d: %s" % (path, number, text))
    if loops:
        print("%d include loop(s) between rooms: move the shared piece to the room that owns it" % len(loops))
        return 1
    print("no include loop between the %d rooms" % len(graph))
    return 0


def self_test():
    """The check on planted trees: {file: includes} -> the status and loop lines it must give."""
    cases = [
        ("a tower", {"install/low.h": [], "install/low.cc": ["install/low.h"],
                     "install/high.cc": ["install/low.h", "common/dos/paths.h"],
                     "common/dos/paths.h": []}, 0, []),
        ("a header and its source are one room", {"vfgen/run.h": [], "vfgen/run.cc": ["vfgen/run.h"]}, 0, []),
        ("a loop of two", {"install/a.h": [], "install/a.cc": ["install/b.h"],
                           "install/b.h": [], "install/b.cc": ["install/a.h"]},
         1, ["include loop: install/a -> install/b -> install/a"]),
        ("a loop of three through a bare name",
         {"generator/core/x.cc": ["generator/core/y.h"], "generator/core/y.h": ["z.h"],
          "generator/core/z.h": ["generator/core/x.h"], "generator/core/x.h": []},
         1, ["include loop: generator/core/x -> generator/core/y -> generator/core/z -> generator/core/x"]),
        ("the window kit's own loop is left out",
         {"common/window/p.cc": ["common/window/q.h"], "common/window/q.cc": ["common/window/p.h"],
          "common/window/p.h": [], "common/window/q.h": [], "install/menu.cc": ["common/window/p.h"]},
         0, []),
    ]
    failed = 0
    for name, tree, status, loops in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, includes in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as source:
                    source.write("".join('#include "%s"\n' % i for i in includes))
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                got = check(root)
        found = [line for line in out.getvalue().splitlines() if line.startswith("include loop:")]
        if got != status or found != loops:
            failed += 1
            print("self-test \"%s\": status %d, loops %s; expected %d, %s" % (name, got, found, status, loops))
    print("self-test: %d of %d cases as planted" % (len(cases) - failed, len(cases)))
    return 1 if failed else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) > 2:
        print("usage: check_room_loops.py [SOURCE_DIR | --self-test]", file=sys.stderr)
        return 2
    source_dir = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    return check(source_dir)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
