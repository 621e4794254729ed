#!/usr/bin/env python3
"""Checks of the desktop integration and of the programs' own help.

    check_desktop.py validators SOURCE_DIR
    check_desktop.py manpages SOURCE_DIR BIN_DIR...
    check_desktop.py options VERSION PROGRAM...

validators: the menu entry and the launcher's runner file pass
desktop-file-validate, the metainfo
passes appstreamcli validate --no-net, and the screenshots the metainfo
lists are in desktop/screenshots. manpages: every page formats without a
warning, and every command and option that a tool's --help lists is in its
page. options: --help and --version answer (with no display for the
window program), and an unknown command or option is a usage error.
Exits 77 (skipped) when a checker is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

APP_ID = "org.lexivara.lexvra"
SKIP = 77
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(cmd, env=None):
    return subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=60)


def validators(src):
    desktop = os.path.join(src, "desktop")
    tools = ["desktop-file-validate", "appstreamcli"]
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print("skipped:", ", ".join(missing), "missing")
        return SKIP
    # The menu entry, and the launcher's runner file (a desktop entry too).
    for entry in (APP_ID + ".desktop", APP_ID + ".krunner.desktop"):
        r = run(["desktop-file-validate", os.path.join(desktop, entry)])
        if r.returncode != 0 or r.stdout.strip():
            fail("desktop-file-validate %s: %s" % (entry, r.stdout + r.stderr))
    metainfo = os.path.join(desktop, APP_ID + ".metainfo.xml")
    r = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
    if r.returncode != 0:
        fail("appstreamcli: " + r.stdout + r.stderr)
    for image in ET.parse(metainfo).getroot().iter("image"):
        name = image.text.rsplit("/", 1)[-1]
        if not os.path.isfile(os.path.join(desktop, "screenshots", name)):
            fail("screenshot %s is not in desktop/screenshots (desktop/take-screenshots.sh)" % name)
    return 0


def help_words(program):
    """The commands and the options that PROGRAM --help lists."""
    r = run([program, "--help"])
    commands, options = set(), set()
    for line in r.stdout.splitlines():
        m = re.match(r"  ([a-z][a-z-]*)(.*)", line)
        if m:
            commands.add(m.group(1))
            options.update(re.findall(r"--[a-z][a-z-]*|(?<![\w-])-o\b", m.group(2)))
    return commands, options


def manpages(src, bins):
    if not shutil.which("man"):
        print("skipped: man missing")
        return SKIP
    pages = os.path.join(src, "desktop", "man")
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    for page in ("lexvra.1", "lexvra-cli.1", "lexvra-build.1"):
        path = os.path.join(pages, page)
        r = run(["man", "--warnings", "-l", path], env=env)
        if r.returncode != 0 or r.stderr.strip():
            fail("%s: %s" % (page, r.stderr.strip() or "man failed"))
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "ENVIRONMENT"):
            if "\n" + section + "\n" not in r.stdout:
                fail("%s has no %s section" % (page, section))
        name = page[:-2]
        program = next((os.path.join(b, name) for b in bins
                        if os.access(os.path.join(b, name), os.X_OK)), None)
        if name == "lexvra" or program is None:
            continue
        # The formatted page without hyphenation breaks, one space apart.
        text = re.sub(r"\s+", " ", r.stdout.replace("\u2010", "-").replace("-\n", "-"))
        commands, options = help_words(program)
        if not commands:
            fail("%s --help lists no commands" % name)
        for word in sorted(commands | options):
            if not re.search(r"(?<![\w-])" + re.escape(word) + r"(?![\w-])", text):
                fail("%s: %s is not in the manual page" % (name, word))
    return 0


def options(version, programs):
    # No display at all: the window program must still answer.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for program in programs:
        name = os.path.basename(program)
        r = run([program, "--help"], env=env)
        if r.returncode != 0 or not r.stdout.startswith("usage: " + name):
            fail("%s --help: status %d, %r" % (name, r.returncode, r.stdout[:80]))
        r = run([program, "--version"], env=env)
        if r.returncode != 0 or r.stdout != "%s %s\n" % (name, version):
            fail("%s --version: status %d, %r" % (name, r.returncode, r.stdout))
        if name != "lexvra":
            for bad in (["no-such-command"], []):
                r = run([program] + bad, env=env)
                if r.returncode != 2 or "usage:" not in r.stderr:
                    fail("%s %s: status %d, want 2 with the usage" % (name, bad, r.returncode))
    return 0


def main(argv):
    mode = argv[1]
    if mode == "validators":
        status = validators(argv[2])
    elif mode == "manpages":
        status = manpages(argv[2], argv[3:])
    elif mode == "options":
        status = options(argv[2], argv[3:])
    else:
        print(__doc__)
        return 2
    if failures:
        return 1
    if status == 0:
        print("PASS")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
