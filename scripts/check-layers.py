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

Includes name their file from the top of the tree
(#include "engine/DictionaryFile.h"), in every folder, tests included; an
include of a file of the tree that does not fails. Generated files (moc,
ui) are not in the tree and are not checked.

Run from anywhere: scripts/check-layers.py [TREE]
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


def sources(root, skipped=SKIPPED):
    for top in sorted(os.listdir(root)):
        if top in skipped or top.startswith(".") or top.startswith("build"):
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
    for f in sources(root, {"build", ".git"}):
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for match in INCLUDE.finditer(text):
            kind, target = match.group(1), match.group(2)
            if kind == '"' and not os.path.isfile(os.path.join(root, target)):
                resolved = resolve(f, target)
                if resolved is not None:
                    line = text.count("\n", 0, match.start()) + 1
                    failures.append(f'{f}:{line}: "{target}" names no folder; '
                                    f'write "{resolved}"')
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
        print(f"check-layers: {len(failures)} include(s) break the layering or name no folder")
        return 1
    print(f"check-layers: {len(files)} files, no include breaks the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
