#!/usr/bin/env python3
"""Fails when an include reaches a layer above its own, or when a
platform-free file includes Qt.

The layers, bottom to top:

    format <- engine <- presentation <- controls <- games <- app
                                     \\<- tools (format, engine, presentation, games)

Each layer may include itself and the layers below it. A folder's layer is
its top folder. Tests, benchmarks and fuzz targets may include any layer.

Platform-free (no Qt): format/, engine/, the files directly in presentation/
and in games/ (the Qt drawing and widgets live in their subfolders).

Includes are read from the sources; an include that does not name its
folder is found beside the including file, else by its file name in the
tree. Run from anywhere: scripts/check-layers.py [TREE]
"""

import os
import re
import sys

ALLOWED = {
    "format": {"format"},
    "engine": {"format", "engine"},
    "presentation": {"format", "engine", "presentation"},
    "controls": {"format", "engine", "presentation", "controls"},
    "games": {"format", "engine", "presentation", "controls", "games"},
    "app": {"format", "engine", "presentation", "controls", "games", "app"},
    "tools": {"format", "engine", "presentation", "games", "tools"},
}
PLATFORM_FREE_TREES = ("format", "engine")
PLATFORM_FREE_FLAT = ("presentation", "games")
SKIPPED = {"build", ".git", "tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/)")


def sources(root):
    for top in sorted(os.listdir(root)):
        if top in SKIPPED or top.startswith(".") or top.startswith("build"):
            continue
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, dirs, files in os.walk(base):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    files = list(sources(root))
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)

    def resolve(including, target):
        if "/" in target and os.path.exists(os.path.join(root, target)):
            return target
        beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
        if os.path.exists(os.path.join(root, beside)):
            return beside
        found = by_name.get(os.path.basename(target), [])
        return found[0] if len(found) == 1 else None

    failures = []
    for f in files:
        parts = f.split(os.sep)
        layer = parts[0]
        if layer not in ALLOWED:
            continue
        platform_free = layer in PLATFORM_FREE_TREES or (
            layer in PLATFORM_FREE_FLAT and len(parts) == 2)
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for match in INCLUDE.finditer(text):
            kind, target = match.group(1), match.group(2)
            line = text.count("\n", 0, match.start()) + 1
            if kind == "<":
                if platform_free and QT_HEADER.match(target):
                    failures.append(f"{f}:{line}: platform-free code includes Qt <{target}>")
                continue
            resolved = resolve(f, target)
            if resolved is None:
                continue  # generated (moc, ui) or outside the tree
            reached = resolved.split(os.sep)[0]
            if reached in ALLOWED and reached not in ALLOWED[layer]:
                failures.append(f'{f}:{line}: {layer} includes "{target}" from {reached}, '
                                f"a layer above it or beside it")
    for failure in failures:
        print(failure)
    if failures:
        print(f"check-layers: {len(failures)} include(s) break the layering")
        return 1
    print(f"check-layers: {len(files)} files, no include breaks the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
