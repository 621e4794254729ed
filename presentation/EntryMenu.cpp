/*
 * Builds the right-click menu in a fixed order, leaving out word and sound items that do not
 * apply, so Copy stays first and the copy-or-print item last.
 */
#include "presentation/EntryMenu.h"

namespace lexvra {

std::vector<EntryMenuItem> EntryContextMenu(bool hasSelection, const std::string& word,
                                            bool hasSound) {
  std::vector<EntryMenuItem> items;
  items.push_back({EntryMenuCommand::Copy, "Copy", hasSelection});
  if (!word.empty()) items.push_back({EntryMenuCommand::LookUp, "Look up \"" + word + "\""});
  if (hasSound) items.push_back({EntryMenuCommand::Play, "Play pronunciation"});
  items.push_back({EntryMenuCommand::CopyOrPrint, "Copy or print the entry"});
  return items;
}

}  // namespace lexvra
