#include "app/ReadyArt.h"

#include <QtGlobal>

// The resources live in the static library lexvra_app, so they are
// registered by hand, outside any namespace.
static void RegisterReadyArtResources() {
  Q_INIT_RESOURCE(readyart);
}

namespace lexvra {

void RegisterReadyArt() {
  static const bool registered = (RegisterReadyArtResources(), true);
  (void)registered;
}

}  // namespace lexvra
