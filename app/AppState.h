// What the program's parts share for the whole run, outside any one window:
// the copy and print dialog tells quick lookup about a copy of its own.
// Touched only on the user-interface thread. Platform-free: no Qt.
#pragma once

namespace lexvra {

struct AppState {
  // Clipboard changes still to be skipped by quick lookup: the copy and
  // print dialog sets it to 1 just before it copies.
  int ignoreClipboardCount = 0;
};

}  // namespace lexvra
