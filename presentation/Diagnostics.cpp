/*
 * Keeps one handler for the whole program, which receives each reported message, with standard
 * error as the fallback while none is set.
 */
#include "Diagnostics.h"

#include <cstdio>

namespace lexvra {
namespace {

DiagnosticHandler& CurrentHandler() {
  static DiagnosticHandler handler;
  return handler;
}

} // namespace

DiagnosticHandler SetDiagnosticHandler(DiagnosticHandler handler) {
  // The old handler is handed back so that a caller can restore it later.
  DiagnosticHandler previous = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return previous;
}

void ReportDiagnostic(const std::string& message) {
  const DiagnosticHandler& handler = CurrentHandler();
  if (handler) {
    handler(message);
  } else {
    std::fprintf(stderr, "lexvra: %s\n", message.c_str());
  }
}

} // namespace lexvra
