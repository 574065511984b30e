#!/usr/bin/env python3
"""Checks that the folders stand on each other without a circle.

Every #include "folder/..." of the source tree (tests included) is an edge
from the including file's folder to the included file's folder, where a
folder is a top-level folder, or a room of a program or of the chart
(zu/core, vu/grid, chart/screen, ...).
The check fails when an include runs from a folder to one listed above it in
LAYERS (a lower folder reaching up) or to one listed beside it (rooms side by
side, as the chart's screen and paper, both standing on the chart's own files
only), or when a folder not listed includes or is included, and prints the
offending includes. With --graph it prints the folder graph.

It also checks that a reader can tell a name's folder from its namespace:
the outermost named namespace a source file opens is its top folder's
(zu/core/Tracks.h opens namespace zu, calendar/LunarYear.h namespace
calendar). Anonymous namespaces and extern "C" blocks are looked through; a
block that only forward-declares another folder's classes is allowed;
namespace aliases are no namespaces.

And it checks that no folder holds more than MAX_SOURCES source files (the
.cpp files but the tests). With --self-test it plants files in a scratch tree
and shows that the check fails on an include between rooms side by side, on
the wrong namespace and on a crowded folder.
"""
import os
import re
import sys
import tempfile

# From the bottom up; a folder may include only itself and folders below it.
# Folders grouped in a tuple stand side by side: neither includes the other.
LAYERS = [
    "platform",
    "orbsolve",
    "astro",
    "skydata",
    "almanac",
    "calendar",
    "chart",
    ("chart/screen", "chart/paper"),
    "ui",
    "zu/core",
    "zu/menus",
    "zu/search",
    "zu/dialogs",
    "zu/tracks",
    "zu/almanac",
    "zu/print",
    "zu/main",
    "vu/grid",
    "vu/windows",
    "vu/main",
    "tools",
    "bench",
]
# Folders whose subfolders are rooms of their own; a file directly in the
# folder belongs to the folder.
ROOMED = ("zu", "vu", "chart")
# Files whose outermost named namespace is not their top folder's, each with
# its reason. None at present.
NAMESPACE_EXCEPTIONS = {
}
# Includes between rooms side by side that a test needs, each with its reason:
# (including file, included file): reason.
SIDE_BY_SIDE_EXCEPTIONS = {
    ("chart/paper/PrintTestSupport.h", "chart/screen/ChartTestSupport.h"):
        "the print tests build on the screen's fixture and compare the page with the screen's drawing",
    ("chart/paper/SettingsChartProbe.h", "chart/screen/DrawMap.h"):
        "the render stress test and the render fuzz target draw the screen and the page of one settings file",
}
# The most source files (.cpp but *_test.cpp) one folder holds.
MAX_SOURCES = 32
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    parts = path.split("/")
    if parts[0] in ROOMED and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def code_of(text):
    """The text without comments, string and character literals and
    preprocessor lines, so that braces and keywords are only the code's."""
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    pattern = re.compile(r'//[^\n]*|/\*(?:.|\n)*?\*/|"(?:\\.|[^"\\\n])*"|(?<![\w\'])\'(?:\\.|[^\'\\\n])*\'|^[ \t]*#(?:[^\n]*\\\n)*[^\n]*',
                         re.M)
    return pattern.sub(lambda m: "\n" * m.group(0).count("\n"), text)


FORWARD_ONLY = re.compile(r"^(?:\s*(?:class|struct)\s+\w+\s*;)*\s*$")


def outer_namespaces(text):
    """The named namespaces opened outside every other scope (through
    anonymous namespaces and extern "C" blocks), but for blocks that only
    forward-declare classes."""
    code = code_of(text)
    found = []
    stack = []  # True for a block looked through
    start = 0
    for m in re.finditer(r"[{};]", code):
        if m.group(0) == ";":
            start = m.end()
            continue
        if m.group(0) == "}":
            if stack:
                stack.pop()
            start = m.end()
            continue
        head = " ".join(code[start:m.start()].split())
        named = re.fullmatch(r"(?:inline )?namespace ([\w:]+)", head)
        through = head in ("namespace", "extern", 'extern ""') or head.startswith("extern ")
        if named and all(stack):
            depth, end = 1, m.end()
            while depth and end < len(code):
                depth += {"{": 1, "}": -1}.get(code[end], 0)
                end += 1
            if not FORWARD_ONLY.match(code[m.end():end - 1]):
                found.append((code.count("\n", 0, m.start()) + 1, named.group(1).split("::")[0]))
        stack.append(bool(through) and not named)
        start = m.end()
    return found


def source_files(root):
    """The paths, from root and with "/", of every .h and .cpp file of the
    source tree at root (the build folders and hidden ones left out), in a
    fixed order."""
    for top in sorted(os.listdir(root)):
        if not os.path.isdir(os.path.join(root, top)) or top.startswith(".") or top.startswith("build"):
            continue
        for dirpath, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def namespace_faults(root):
    faults = []
    for path in source_files(root):
        top = path.split("/")[0]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            opened = outer_namespaces(text.read())
        for number, namespace in opened:
            if namespace != top and NAMESPACE_EXCEPTIONS.get(path, (None,))[0] != namespace:
                faults.append(f"{path}:{number}: opens namespace {namespace}, not {top}")
    return faults


def crowded_folders(root):
    faults = []
    for dirpath, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        sources = [n for n in files if n.endswith(".cpp") and not n.endswith("_test.cpp")]
        if len(sources) > MAX_SOURCES:
            path = os.path.relpath(dirpath, root).replace(os.sep, "/")
            faults.append(f"{path}: {len(sources)} source files, more than {MAX_SOURCES}")
    return faults


def self_test():
    """Plants files in a scratch tree: the check must pass the right ones and
    fail each wrong one."""
    right = {
        "zu/core/Right.h": "namespace ui {\nclass WrappedLabel;\n}  // namespace ui\n"
                           "namespace zu {\nint Right();\n}  // namespace zu\n",
        "orbsolve/Right.cpp": "namespace fs = std::filesystem;\nnamespace {\nint a;\n}\n"
                              "extern \"C\" int Entry() { return 0; }\nnamespace orbsolve::reference {\n}\n",
        "calendar/Right.cpp": "// namespace vu {\nconst char* k = \"namespace vu {\";\nnamespace calendar {\n"
                              "namespace {\nnamespace detail {\n}\n}\n}\n",
    }
    wrong = {
        "zu/core/Wrong.h": "namespace app {\nint Wrong();\n}  // namespace app\n",
        "calendar/Wrong.cpp": "namespace {\nnamespace vu {\nint x;\n}\n}\n",
        "astro/Wrong.h": "namespace astro {\n}\nnamespace zu {\nstruct S {};\n}\n",
    }
    failures = []
    # Includes between the chart's rooms: each stands on the chart's own
    # files only, never on the other room nor the chart on a room.
    rooms_right = {
        "chart/Shared.h": "",
        "chart/screen/Screen.h": "",
        "chart/paper/Paper.h": "",
        "chart/screen/Screen.cpp": '#include "chart/Shared.h"\n#include "chart/screen/Screen.h"\n',
        "chart/paper/Paper.cpp": '#include "chart/Shared.h"\n#include "chart/paper/Paper.h"\n',
    }
    rooms_wrong = {
        "chart/paper/PaperOnScreen.cpp": '#include "chart/screen/Screen.h"\n',
        "chart/screen/ScreenOnPaper.h": '#include "chart/paper/Paper.h"\n',
        "chart/SharedOnScreen.cpp": '#include "chart/screen/Screen.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**rooms_right, **rooms_wrong}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        flagged = {fault.split(":")[0] for fault in include_faults(root)[1]}
    for path in rooms_right:
        if path in flagged:
            failures.append(f"{path} was refused")
    for path in rooms_wrong:
        if path not in flagged:
            failures.append(f"{path} was let through")
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**right, **wrong}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        flagged = {fault.split(":")[0] for fault in namespace_faults(root)}
    for path in right:
        if path in flagged:
            failures.append(f"{path} was refused")
    for path in wrong:
        if path not in flagged:
            failures.append(f"{path} was let through")
    with tempfile.TemporaryDirectory() as root:
        for folder, count in (("fits", MAX_SOURCES), ("crowded", MAX_SOURCES + 1)):
            os.makedirs(os.path.join(root, folder))
            for i in range(count):
                open(os.path.join(root, folder, f"S{i}.cpp"), "w").close()
                open(os.path.join(root, folder, f"S{i}_test.cpp"), "w").close()
        crowded = {fault.split(":")[0] for fault in crowded_folders(root)}
    if crowded != {"crowded"}:
        failures.append(f"the folders found crowded were {sorted(crowded)}, not crowded alone")
    if failures:
        print("The layout check's self-test failed: " + "; ".join(failures), file=sys.stderr)
        return 1
    print(f"The layering check refuses all {len(rooms_wrong)} planted includes between the chart's rooms, "
          f"the namespace check all {len(wrong)} planted files in a wrong namespace, "
          f"the count a folder of {MAX_SOURCES + 1} source files.")
    return 0


def layer_ranks():
    rank = {}
    for i, entry in enumerate(LAYERS):
        for name in entry if isinstance(entry, tuple) else (entry,):
            rank[name] = i
    return rank


def include_faults(root):
    """The folder graph of the tree at root, the includes that break the
    layering and the side-by-side exceptions met."""
    rank = layer_ranks()
    edges = {}
    faults = []
    excepted = set()
    for path in source_files(root):
        source = folder_of(path)
        beside = os.path.dirname(os.path.join(root, path))
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                if not os.path.isfile(os.path.join(root, included)):
                    # A header beside the file, named without its folder,
                    # would pass by this check unseen.
                    if os.path.isfile(os.path.join(beside, included)):
                        faults.append(f"{path}:{number}: includes {included} "
                                      "(name it by its folder from the top)")
                    continue
                target = folder_of(included)
                if target == source:
                    continue
                edges.setdefault(source, set()).add(target)
                where = f"{path}:{number}: includes {included}"
                if source not in rank or target not in rank:
                    faults.append(f"{where} (folder not in the layer list)")
                elif rank[target] > rank[source]:
                    faults.append(f"{where} ({source} is below {target})")
                elif rank[target] == rank[source]:
                    if (path, included) in SIDE_BY_SIDE_EXCEPTIONS:
                        excepted.add((path, included))
                    else:
                        faults.append(f"{where} ({source} stands beside {target})")
    return edges, faults, excepted


def main():
    if "--self-test" in sys.argv:
        return self_test()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    os.chdir(root)
    rank = layer_ranks()
    edges, faults, excepted = include_faults(".")
    for path, included in sorted(set(SIDE_BY_SIDE_EXCEPTIONS) - excepted):
        faults.append(f"{path}: no longer includes {included} (drop it from SIDE_BY_SIDE_EXCEPTIONS)")
    if "--graph" in sys.argv:
        for source in sorted(edges, key=lambda f: rank.get(f, -1)):
            print(f"{source} -> {', '.join(sorted(edges[source], key=lambda f: rank.get(f, -1)))}")
    if faults:
        print("Folder layering broken:", file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
    namespace = namespace_faults(".")
    if namespace:
        print("Namespaces not of their folder:", file=sys.stderr)
        for fault in namespace:
            print("  " + fault, file=sys.stderr)
    crowded = crowded_folders(".")
    if crowded:
        print("Folders holding too many source files:", file=sys.stderr)
        for fault in crowded:
            print("  " + fault, file=sys.stderr)
    if faults or namespace or crowded:
        return 1
    print(f"Folder layering holds: {len(edges)} folders, no include runs upward or between rooms side by side, "
          "no circle; "
          f"every file's outermost namespace is its folder's; no folder holds more than {MAX_SOURCES} source files.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
