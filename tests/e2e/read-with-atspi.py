#!/usr/bin/env python3
"""Reads the running dictionary window as a screen reader does, over AT-SPI
(pyatspi), and follows a link: accessibility-e2e.sh runs it.

    read-with-atspi.py TYPED SENSE SELECTED LINK TARGET

Finds the program "lexvra", types TYPED into its search text through the
text's editable interface, then checks that the document "Entry" holds
SENSE and the list "Headwords" has the row SELECTED selected; presses the
link LINK of the entry and checks that the entry then begins with TARGET.
Prints what it read; exits 1 on the first failure."""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(test, what, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        value = test()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate, True)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "lexvra":
            return app
    return None


def entry_text(doc):
    text = doc.queryText()
    return text.getText(0, text.characterCount)


def main(typed, sense, selected, link_name, target):
    app = wait_for(application, "the program on the accessibility bus")
    search = wait_for(lambda: find(app, lambda a: a.name == "Search text"), "the search text")
    search.queryEditableText().setTextContents(typed)
    doc = wait_for(lambda: find(app, lambda a: a.name == "Entry"
                                and a.getRole() == pyatspi.ROLE_DOCUMENT_FRAME), "the entry")
    wait_for(lambda: sense in entry_text(doc), "the entry of " + typed)
    text = entry_text(doc)
    print("entry:", text.split("\n")[0], "|", next(l for l in text.split("\n") if sense in l))
    # The entry's line of the first sense, read by line as a reader does.
    t = doc.queryText()
    at = text.index(sense)
    line, start, end = t.getTextAtOffset(at, pyatspi.TEXT_BOUNDARY_LINE_START)
    if sense not in line:
        fail("the line at the first sense is %r" % line)
    print("line:", line.strip())

    headwords = find(app, lambda a: a.name == "Headwords" and a.getRole() == pyatspi.ROLE_LIST)
    if headwords is None:
        fail("no headword list")
    rows = [headwords.getChildAtIndex(i) for i in range(headwords.childCount)]
    chosen = [r.name for r in rows if r.getState().contains(pyatspi.STATE_SELECTED)]
    print("selected row:", chosen)
    if chosen != [selected]:
        fail("the selected rows are %r" % chosen)

    links = [doc.getChildAtIndex(i) for i in range(doc.childCount)]
    link = next((l for l in links if l.name == link_name and l.getRole() == pyatspi.ROLE_LINK),
                None)
    if link is None:
        fail("no link %s among %r" % (link_name, [l.name for l in links]))
    action = link.queryAction()
    print("pressing:", link.name, [action.getName(i) for i in range(action.nActions)])
    action.doAction(0)
    wait_for(lambda: entry_text(doc).startswith(target), "the entry of " + target)
    print("after the link:", entry_text(doc).split("\n")[0])
    print("PASS")


if __name__ == "__main__":
    main(*sys.argv[1:6])
