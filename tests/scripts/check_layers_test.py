#!/usr/bin/env python3
"""scripts/check-layers.py against the tree and against copies of it with
one bad include planted: each kind of include the check exists to refuse
makes it fail and names the file and line; includes the layering allows
(Qt in the Qt folders) leave it passing.

    check_layers_test.py SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = None
LAYERS = ("format", "engine", "presentation", "controls", "games", "app", "tools")


def check(tree):
    script = os.path.join(SOURCE_DIR, "scripts", "check-layers.py")
    run = subprocess.run([sys.executable, script, tree], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def a_header(folder):
    """A header directly in folder of the tree (the first by name)."""
    names = sorted(n for n in os.listdir(os.path.join(SOURCE_DIR, folder)) if n.endswith(".h"))
    if not names:
        raise unittest.SkipTest(f"no header in {folder}")
    return f"{folder}/{names[0]}"


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory(prefix="lexvra-layers-")
        cls.tree = cls.dir.name
        for layer in LAYERS:
            shutil.copytree(os.path.join(SOURCE_DIR, layer), os.path.join(cls.tree, layer),
                            ignore=lambda d, names: [
                                n for n in names
                                if not os.path.isdir(os.path.join(d, n)) and
                                not n.endswith((".h", ".cpp"))])

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def plant(self, path, text):
        """Writes a file of the copy; returns a function that removes it."""
        full = os.path.join(self.tree, path)
        made = []
        folder = os.path.dirname(full)
        while not os.path.isdir(folder):
            made.append(folder)
            folder = os.path.dirname(folder)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("// planted\n" + text + "\n")

        def remove():
            os.remove(full)
            for d in made:
                os.rmdir(d)
        return remove

    def test_the_tree_passes(self):
        status, output = check(SOURCE_DIR)
        self.assertEqual(status, 0, output)

    def test_the_copy_passes_before_planting(self):
        status, output = check(self.tree)
        self.assertEqual(status, 0, output)

    def test_each_bad_include_fails(self):
        cases = [
            # Qt in a platform-free folder, in each spelling.
            ("format/Planted.h", "#include <QString>", "includes Qt QString"),
            ("engine/Planted.cpp", "#include <QtCore/qbytearray.h>", "includes Qt QtCore/"),
            ("app/core/Planted.h", '#include "QObject"', "includes Qt QObject"),
            ("games/Planted.h", "#include <qglobal.h>", "includes Qt qglobal.h"),
            ("games/rules/Planted.h", "#include <QList>", "includes Qt QList"),
            ("presentation/Planted.h", "#include <QtGui>", "includes Qt QtGui"),
            ("presentation/markup/Planted.cpp", "#include <QPainter>", "includes Qt QPainter"),
            # Qt through a header of the tree.
            ("games/Planted.h", f'#include "{a_header("controls")}"', "owner-drawn control"),
            ("games/Planted.cpp", f'#include <{a_header("controls")}>', "owner-drawn control"),
            ("games/Planted.h", f'#include "{a_header("games/widgets")}"', "in a Qt folder"),
            ("app/core/Planted.cpp", f'#include "{a_header("app")}"', "in a Qt folder"),
            ("presentation/Planted.h", f'#include "{a_header("presentation/glyphs")}"',
             "in a Qt folder"),
            # A layer above, and an include that names no folder.
            ("engine/Planted.h", f'#include "{a_header("presentation")}"', "a layer above"),
            # tools reach app/core only, not the windows beside it.
            ("tools/Planted.cpp", f'#include "{a_header("app")}"', "a layer above"),
            ("engine/Planted.cpp", f'#include "{os.path.basename(a_header("engine"))}"',
             "names no folder"),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include):
                remove = self.plant(path, include)
                try:
                    status, output = check(self.tree)
                finally:
                    remove()
                self.assertEqual(status, 1, output)
                self.assertIn(f"{path}:2:", output)
                self.assertIn(expected, output)

    def test_qt_in_the_qt_folders_passes(self):
        cases = [
            ("games/widgets/Planted.h",
             f'#include <QWidget>\n#include "{a_header("controls")}"\n#include "{a_header("games")}"'),
            ("presentation/glyphs/Planted.cpp",
             f'#include <QImage>\n#include "{a_header("presentation")}"'),
            ("presentation/widgets/Planted.h", "#include <QtWidgets/QWidget>"),
            ("app/Planted.cpp", f'#include <QApplication>\n#include "{a_header("app/core")}"'),
            ("tools/cli/Planted.cpp", f'#include "{a_header("app/core")}"'),
        ]
        for path, text in cases:
            with self.subTest(path=path):
                remove = self.plant(path, text)
                try:
                    status, output = check(self.tree)
                finally:
                    remove()
                self.assertEqual(status, 0, output)


if __name__ == "__main__":
    SOURCE_DIR = os.path.abspath(sys.argv.pop(1))
    unittest.main()
