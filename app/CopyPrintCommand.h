// The Copy or print command of the main window: the entry shown as rich text
// in the copy and print dialog, run modally.
#pragma once

#include <cstdint>

class QWidget;

namespace lexvra {

class DictionaryFile;
class WindowPalette;
struct AppState;

extern const char kCopyPrintCaption[];

// Exports `entry` and runs the dialog over `parent`, in the colours of
// `colours` as they change (the light table when null); a copy made in it
// sets state's IgnoreClipboardCount to 1 so that quick lookup skips it.
// Nothing happens for an entry that cannot be read.
void RunCopyPrintDialog(QWidget* parent, DictionaryFile& dict, int32_t entry, AppState& state,
                        const WindowPalette* colours = nullptr);

}  // namespace lexvra
