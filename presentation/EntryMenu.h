// The entry pane's context menu: which items a right-click offers, with
// their texts, from what lies under the pointer. Platform-free.
#pragma once

#include <string>
#include <vector>

namespace lexvra {

enum class EntryMenuCommand {
  Copy,         // copy the selection
  LookUp,       // what a click on the word under the pointer does
  Play,         // play the pronunciation (the one under the pointer, else the entry's)
  CopyOrPrint,  // the Copy / Print dialog on the entry
};

struct EntryMenuItem {
  EntryMenuCommand command;
  std::string text;  // UTF-8
  bool enabled = true;
};

// hasSelection: text is selected in the pane; word: the word under the
// pointer (UTF-8, "" for none); hasSound: there is a pronunciation to play.
// Copy is always offered (greyed without a selection); Look up only on a
// word; Play only with a sound.
std::vector<EntryMenuItem> EntryContextMenu(bool hasSelection, const std::string& word,
                                            bool hasSound);

}  // namespace lexvra
