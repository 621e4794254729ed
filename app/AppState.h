// The program's process-wide values, in one object that the main window owns
// and hands to the panes, the search bar, history and quick lookup. Touched
// only on the user-interface thread. Platform-free: no Qt.
#pragma once

#include <cstdint>

namespace lexvra {

// An entry that the search bar's refresh is to put at the top of the full
// list and show. Also receives the results of the search bar's own lookups.
struct DisplayRequest {
  int32_t entry = -1;
  bool pending = false;
};

struct AppState {
  int32_t entryCount = 65800;   // the open dictionary's count once opened
  int32_t currentHitCount = 0;  // items of the last full-text list
  bool initialised = false;     // the main window's start-up has finished
  DisplayRequest request;
  bool skipHistoryOnce = true;  // cleared at the end of start-up
  bool forceDisplayOnce = false;
  bool quickLookupActive = false;
  bool hitMarking = false;
  bool ignoreNextSearchChange = false;
  int ignoreClipboardCount = 0;
  bool instantEntryDisplay = true;  // setting; see the settings file
};

}  // namespace lexvra
