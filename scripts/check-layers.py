#!/usr/bin/env python3
"""Fails when an include reaches a layer above its own, or when a
platform-free file includes Qt.

The layers, bottom to top:

    format <- engine <- presentation <- controls <- games <- app
                                     \\<- tools (format, engine, presentation, games, app/core)

Each layer may include itself and the layers below it. A folder's layer is
its top folder. Besides, tools may include app/core/, the program's
platform-free core (its word lists and flashcard export, which lexvra-cli
offers too), and nothing else of app/. Tests, benchmarks and fuzz targets
may include any layer.

Platform-free (no Qt at all): format/, engine/, app/core/, the games core
(games/ outside games/widgets/) and the presentation core (presentation/
outside glyphs/, widgets/ and widthgen/). Such a file includes no Qt header,
in either spelling (<QString>, "QtCore/qstring.h", <qglobal.h>), and no file
of the tree outside the platform-free folders, so that Qt cannot come in
through a header of its own layer; the games core in particular never
includes the owner-drawn controls (controls/).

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
# Folders of a higher layer that a layer may include all the same.
ALSO_ALLOWED = {
    "tools": ("app/core",),
}
# The platform-free folders, each with its subfolders that hold Qt code.
PLATFORM_FREE = {
    "format": (),
    "engine": (),
    "app/core": (),
    "games": ("games/widgets",),
    "presentation": ("presentation/glyphs", "presentation/widgets", "presentation/widthgen"),
}
SKIPPED = {"build", ".git", "tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
# Qt's headers: the class headers (QString, QtCore/QString), the module
# headers (QtCore), and the lower-case file headers (qstring.h,
# QtCore/qstring.h).
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z0-9_]*\.h$)")


def is_platform_free(path):
    """path: a file of the tree, relative to its top, with "/" between folders."""
    for folder, qt_parts in PLATFORM_FREE.items():
        if path.startswith(folder + "/"):
            return not any(path.startswith(part + "/") for part in qt_parts)
    return False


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
                    path = os.path.relpath(os.path.join(folder, name), root)
                    yield path.replace(os.sep, "/")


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
        layer = f.split("/")[0]
        if layer not in ALLOWED:
            continue
        platform_free = is_platform_free(f)
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for match in INCLUDE.finditer(text):
            kind, target = match.group(1), match.group(2)
            line = text.count("\n", 0, match.start()) + 1
            if kind == '"':
                resolved = resolve(f, target)
            else:
                # <engine/DictionaryFile.h> finds the tree's file as well.
                resolved = target if os.path.isfile(os.path.join(root, target)) else None
            if resolved is None:
                # A system header, Qt's, or a generated file (moc, ui).
                if platform_free and QT_HEADER.match(target):
                    failures.append(f"{f}:{line}: platform-free code includes Qt {target}")
                continue
            reached = resolved.split("/")[0]
            also = any(resolved.startswith(folder + "/") for folder in ALSO_ALLOWED.get(layer, ()))
            if reached in ALLOWED and reached not in ALLOWED[layer] and not also:
                failures.append(f'{f}:{line}: {layer} includes "{target}" from {reached}, '
                                f"a layer above it or beside it")
            elif platform_free and reached == "controls":
                failures.append(f'{f}:{line}: platform-free code includes "{target}", '
                                f"an owner-drawn control (Qt Widgets)")
            elif platform_free and reached in ALLOWED and not is_platform_free(resolved):
                failures.append(f'{f}:{line}: platform-free code includes "{target}", '
                                f"which is in a Qt folder")
    for failure in failures:
        print(failure)
    if failures:
        print(f"check-layers: {len(failures)} include(s) break the layering or name no folder")
        return 1
    print(f"check-layers: {len(files)} files, no include breaks the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
