// The order in which Tab and Shift+Tab move the keyboard focus through the
// main window: the tool buttons left to right, the search bar (the mode
// button, the search edit and, in full-text mode, the operator, the second
// term and the search button), the headword list, the entry pane, the find
// bar while it is open, and round again. Controls by their numbers (Commands.h). Platform-free.
#pragma once

#include <functional>

namespace lexvra {

// The control after `current` (before it when !forward) that `usable` says
// can take the focus (shown and enabled); controls of the other search
// mode are passed over. A current control outside the order counts as the
// search edit. Returns the search edit when nothing else is usable.
int NextFocus(int current, bool forward, bool fullTextMode, const std::function<bool(int)>& usable);

}  // namespace lexvra
