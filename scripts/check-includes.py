#!/usr/bin/env python3
"""Checks the order of the house: every include of the sources points down the layers, no
dialog area includes another, and no circle runs through the includes. Both forms count:
#include "..." and #include <...> that names a folder of the tree (the root is an include folder,
so <mainwindow/X.h> compiles from anywhere); <QString>, <vector> and other headers from outside
the tree are not looked at. An angled name is read as the compiler reads it, so <./mainwindow/X.h>
is <mainwindow/X.h>. What the checker cannot read is refused: an include of a macro name
(#define UP <mainwindow/X.h>, then #include UP), a name by absolute path, and an angled name that
climbs out of the include folder with "..".

The layers, lowest first (a file may include its own layer and those below it):
  platform/   snmp/   snmp/ui/   dialogs/common/   dialogs/<area>/   mainwindow/   app/
  tools/ (the simulated device and other tools), then tests/, bench/, fuzz/ (and cmake/)
The SELT engine in dialogs/diagnostics/engine/ belongs to the diagnostics area.

A circle is looked for twice: between units (a unit is a folder's X.h with its X.cpp, so that
X.cpp including Y.h while Y.cpp includes X.h is a circle though no header includes itself), and
between folders (one folder's files including another's and back).

Usage: scripts/check-includes.py [source root]   (the root is this script's parent folder's
parent by default). Prints each fault with the file and line that makes it; exits 1 when there
is one, 0 otherwise. scripts/check-includes.py --self-test checks the checker on small trees of
its own. Python 3 standard library only.
"""

import os
import posixpath
import re
import sys
import tempfile
from collections import defaultdict

SOURCE_ENDINGS = (".h", ".hpp", ".hh", ".cpp", ".cc", ".cxx", ".c", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
# Any include directive, whatever follows it: one that INCLUDE does not read names a macro.
ANY_INCLUDE = re.compile(r'^\s*#\s*include\b\s*(.*)')
# Files that the build makes (moc, uic): not in the source tree, included by name.
GENERATED = re.compile(r'(^|/)(moc_[^/]*|ui_[^/]*\.h|[^/]*\.moc)$')

# Folder prefix -> layer, the longest prefix wins. The dialog areas are matched below.
LAYERS = [
    ("platform", 0, "platform"),
    ("snmp", 1, "snmp"),
    ("snmp/ui", 2, "snmp/ui"),
    ("dialogs/common", 3, "dialogs/common"),
    ("mainwindow", 5, "mainwindow"),
    ("app", 6, "app"),
    ("tools", 7, "tools"),
    ("tests", 8, "tests, bench and fuzz"),
    ("bench", 8, "tests, bench and fuzz"),
    ("fuzz", 8, "tests, bench and fuzz"),
    ("cmake", 8, "the build's own sources"),
]
AREA_LAYER = 4


def layer_of(folder):
    """(layer, layer name, dialog area or None) of a folder relative to the root, or None."""
    parts = folder.split("/")
    if parts[0] == "dialogs" and len(parts) >= 2 and parts[1] != "common":
        return AREA_LAYER, "dialogs/" + parts[1], parts[1]
    best = None
    for prefix, layer, name in LAYERS:
        if folder == prefix or folder.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, layer, name)
    return None if best is None else (best[1], best[2], None)


def source_files(root):
    files = []
    for folder, dirs, names in os.walk(root):
        # Build trees (any folder CMake configured) and hidden folders hold no sources of ours.
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                files.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return files


def project_folders(root):
    """The top folders of the tree that hold sources of a layer: what an angle include names
    when it means a file of ours."""
    return {name for name in os.listdir(root)
            if os.path.isdir(os.path.join(root, name)) and not name.startswith(".")
            and (name == "dialogs" or layer_of(name) is not None)}


def resolve(root, including, name, angled=False):
    """The file that `#include "name"` in `including` reads, as the compiler looks: beside the
    including file first, then from the root (the project's one include folder); an
    `#include <name>` looks in the include folders only."""
    for base in ((os.path.dirname(including), "") if not angled else ("",)):
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def unit_of(path):
    stem, _ = os.path.splitext(path)
    return stem


def strongly_connected(nodes, edges):
    """Tarjan's components of more than one node, each a sorted list."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def one_circle(component, edges):
    """A shortest circle through the component's first node, as a list of nodes."""
    members = set(component)
    start = component[0]
    came_from = {start: None}
    queue = [start]
    for node in queue:
        for nxt in sorted(edges.get(node, ())):
            if nxt not in members:
                continue
            if nxt == start:
                path = [node]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if nxt not in came_from:
                came_from[nxt] = node
                queue.append(nxt)
    return [start]


def check(root):
    """The faults of the tree at `root`, with its count of files and of includes looked at."""
    faults = []
    files = source_files(root)
    ours = project_folders(root)
    unit_edges, folder_edges = defaultdict(set), defaultdict(set)
    where = {}  # (from node, to node) -> "file:line" of the first include that makes the edge
    include_count = 0

    for path in files:
        folder = os.path.dirname(path)
        here = layer_of(folder)
        if here is None:
            faults.append(f"{path}: its folder {folder or '.'} has no layer; give it one in {__file__}")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            lines = source.read().splitlines()
        for number, line in enumerate(lines, 1):
            at = f"{path}:{number}"
            match = INCLUDE.match(line)
            if not match:
                directive = ANY_INCLUDE.match(line)
                if directive:
                    # The file it reads is the macro's value, which this check does not follow.
                    faults.append(f"{at}: include of a macro name ({directive.group(1).strip()}); "
                                  "name the file in quotes or angle brackets")
                continue
            angled = match.group(1) is None
            name = match.group(2) if angled else match.group(1)
            if name.startswith("/"):
                faults.append(f'{at}: included by absolute path ("{name}"); name it from the root')
                continue
            if angled:
                # As the compiler reads it: <./mainwindow/X.h> and <snmp/../mainwindow/X.h> are
                # <mainwindow/X.h>.
                name = posixpath.normpath(name)
                if name == ".." or name.startswith("../"):
                    faults.append(f'{at}: <{match.group(2)}> climbs out of the include folder')
                    continue
                if name.split("/")[0] not in ours:
                    continue  # a header from outside the tree
            include_count += 1
            target = resolve(root, path, name, angled)
            if target is None:
                if not GENERATED.search(name):
                    faults.append(f'{at}: "{name}" is not a file of the tree')
                continue
            there = layer_of(os.path.dirname(target))
            if there is None:
                continue  # reported with the file itself
            if there[0] > here[0]:
                faults.append(f"{at}: upward include of {target} ({here[1]} includes {there[1]})")
            elif here[2] and there[2] and here[2] != there[2]:
                faults.append(f"{at}: include between dialog areas: {target} ({here[1]} includes {there[1]})")
            source_unit, target_unit = unit_of(path), unit_of(target)
            if source_unit != target_unit:
                unit_edges[source_unit].add(target_unit)
                where.setdefault((source_unit, target_unit), at)
            target_folder = os.path.dirname(target)
            if target_folder != folder:
                folder_edges[folder].add(target_folder)
                where.setdefault((folder, target_folder), at)

    for kind, edges, nodes in (("units", unit_edges, {unit_of(p) for p in files}),
                               ("folders", folder_edges, {os.path.dirname(p) for p in files})):
        for component in strongly_connected(nodes, edges):
            circle = one_circle(component, edges)
            steps = "; ".join(f"{a} -> {b} ({where[(a, b)]})" for a, b in zip(circle, circle[1:]))
            faults.append(f"circle between {kind} {', '.join(component)}: {steps}")
    return faults, len(files), include_count


# Small trees, each with the faults it must give (a piece of each fault's text; none: no fault).
SELF_TEST_TREES = [
    ("a quoted upward include",
     {"snmp/A.h": '#include "mainwindow/B.h"\n', "mainwindow/B.h": ""},
     ["snmp/A.h:1: upward include of mainwindow/B.h"]),
    ("an angled upward include",
     {"snmp/A.h": "#include <vector>\n#include <mainwindow/B.h>\n", "mainwindow/B.h": ""},
     ["snmp/A.h:2: upward include of mainwindow/B.h"]),
    ("an angled include between dialog areas",
     {"dialogs/line/A.h": "#include <dialogs/pvc/B.h>\n", "dialogs/pvc/B.h": ""},
     ["dialogs/line/A.h:1: include between dialog areas"]),
    ("an angled include of a file the tree lacks",
     {"snmp/A.h": "#include <snmp/Gone.h>\n"},
     ['snmp/A.h:1: "snmp/Gone.h" is not a file of the tree']),
    ("an angled circle between units",
     {"snmp/A.h": "#include <snmp/B.h>\n", "snmp/B.cpp": "#include <snmp/A.h>\n", "snmp/B.h": ""},
     ["circle between units snmp/A, snmp/B"]),
    ("headers from outside the tree and downward includes of both forms",
     {"mainwindow/B.h": "#include <QString>\n#include <vector>\n#include <gtest/gtest.h>\n"
                        "#include <snmp/A.h>\n#include \"snmp/A.h\"\n",
      "snmp/A.h": "#include <platform/P.h>\n", "platform/P.h": ""},
     []),
    ("an angled name that is only beside the including file",
     {"snmp/A.h": "#include <B.h>\n", "snmp/B.h": ""},
     []),
    ("an angled upward include whose name starts with ./",
     {"snmp/A.h": "#include <./mainwindow/B.h>\n", "mainwindow/B.h": ""},
     ["snmp/A.h:1: upward include of mainwindow/B.h"]),
    ("an angled upward include whose name goes through another folder and back",
     {"snmp/A.h": "#include <snmp/../mainwindow/B.h>\n", "mainwindow/B.h": ""},
     ["snmp/A.h:1: upward include of mainwindow/B.h"]),
    ("an include of a macro name",
     {"snmp/A.h": "#define UP <mainwindow/B.h>\n#include UP\n", "mainwindow/B.h": ""},
     ["snmp/A.h:2: include of a macro name (UP)"]),
    ("an include by absolute path",
     {"snmp/A.h": '#include "{root}/mainwindow/B.h"\n#include <{root}/mainwindow/B.h>\n',
      "mainwindow/B.h": ""},
     ["snmp/A.h:1: included by absolute path", "snmp/A.h:2: included by absolute path"]),
    ("an angled name that climbs out of the include folder",
     {"snmp/A.h": "#include <../tree/mainwindow/B.h>\n", "mainwindow/B.h": ""},
     ["snmp/A.h:1: <../tree/mainwindow/B.h> climbs out of the include folder"]),
]


def self_test():
    failures = []
    for what, tree, expected in SELF_TEST_TREES:
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text.replace("{root}", root))
            faults, _, _ = check(root)
        missing = [piece for piece in expected if not any(piece in fault for fault in faults)]
        if missing or (not expected and faults) or len(faults) < len(expected):
            failures.append(f"{what}: expected {expected}, found {faults}")
    for failure in failures:
        print(failure)
    print(f"self-test: {len(SELF_TEST_TREES) - len(failures)} of {len(SELF_TEST_TREES)} trees as expected")
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                           else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    faults, file_count, include_count = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the include order ({file_count} files, {include_count} includes)")
        return 1
    print(f"include order kept: {file_count} files, {include_count} includes; no upward include, "
          "no include between dialog areas, no circle between units or folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
