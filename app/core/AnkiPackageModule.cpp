// The window's card module (CardExport.h): BuildAnkiPackage in a shared
// object of its own, so that the window starts without SQLite, libzip and
// the compression and crypto libraries libzip brings.
#include "app/core/CardExport.h"

extern "C" __attribute__((visibility("default"))) bool lexvra_build_anki_package_v1(
    const std::vector<lexvra::CardNote>& notes, const std::string& deckName, int64_t nowMs,
    std::string* bytes, std::string* error) {
  return lexvra::BuildAnkiPackage(notes, deckName, nowMs, bytes, error);
}
