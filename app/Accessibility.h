// What screen readers and other assistive tools see of the program's own
// drawing, through Qt's accessibility (AT-SPI on Linux desktops):
//  - the entry pane as a read-only document whose text is the entry as
//    drawn, by line and by character, with a caret and selections of its
//    own, and its cross-references and speakers as children that a tool
//    can press (EntryAccessText builds it);
//  - the headword list as a list of its visible rows, named by their
//    headwords, the cursor row selected;
//  - names and descriptions for every control: the tool buttons their
//    tooltips' words, the others from a table by object name.
// The interfaces read the widgets through their public members and press
// links with the same clicks a mouse gives, so they decide nothing.
#pragma once

class QApplication;
class QObject;
class QString;
class QAccessibleInterface;

namespace lexvra {

// Installs the interface factory and the naming of controls for the whole
// program. Call once, after the QApplication exists.
void InstallAccessibility(QApplication* app);

// The factory (for tests that look at one widget).
QAccessibleInterface* CreateAccessibleInterface(const QString& key, QObject* object);

// A button tooltip as a name: its words without the key in parentheses at
// the end ("Back (Alt+B)" is "Back").
QString NameFromTooltip(const QString& tooltip);

}  // namespace lexvra
