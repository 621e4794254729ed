// Activation tokens: the strings with which a desktop lets a window take the
// focus for the user's act (Wayland's xdg-activation; a startup id under
// X11). One reaches the program from outside (the portal's shortcut press,
// another start's request), and the program hands it only to its own
// window's activation. Platform-free; nothing throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lexvra {

// The longest token taken; the desktops' are well under it.
constexpr std::size_t kActivationTokenLimit = 256;

// token when it is one the program passes on: 1 to kActivationTokenLimit
// bytes, each printable ASCII other than the space; "" otherwise.
std::string UsableActivationToken(std::string_view token);

}  // namespace lexvra
