// The Copy or print command of the main window: the entry shown as rich text
// in the copy and print dialog, run modally.
#pragma once

#include <cstdint>

class QWidget;

namespace lexvra {

class DictionaryFile;
struct AppState;

extern const char kCopyPrintCaption[];

// Exports `entry` and runs the dialog over `parent`; a copy made in it sets
// state's IgnoreClipboardCount to 1 so that quick lookup skips it. Nothing
// happens for an entry that cannot be read.
void RunCopyPrintDialog(QWidget* parent, DictionaryFile& dict, int32_t entry, AppState& state);

}  // namespace lexvra
