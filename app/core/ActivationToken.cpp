/*
 * Takes a token whole or drops it whole: one unfit byte is enough.
 */
#include "app/core/ActivationToken.h"

namespace lexvra {

std::string UsableActivationToken(std::string_view token) {
  if (token.empty() || token.size() > kActivationTokenLimit) return std::string();
  for (const char c : token) {
    // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above '~').
    if (c <= ' ' || c > '~') return std::string();
  }
  return std::string(token);
}

}  // namespace lexvra
