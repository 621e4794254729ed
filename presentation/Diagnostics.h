// Diagnostics of malformed entry text ("Level gone negative", "fx too big",
// "Bad ^p value", ...). The markup conversion, layout and drawing report them
// through one process-wide handler: the windows show each as an OK message
// box, the command-line tools print it, tests record it. Work always goes on
// after a report.
//
// Drawing reports on every call, so a window that repaints often may see the
// same message many times; the handler decides whether to show repeats.
// Touched only on the user-interface thread.
#pragma once

#include <functional>
#include <string>

namespace lexvra {

using DiagnosticHandler = std::function<void(const std::string& message)>;

// Installs the handler and returns the previous one. An empty handler
// restores the default, which writes "lexvra: MESSAGE" to stderr.
DiagnosticHandler SetDiagnosticHandler(DiagnosticHandler handler);

// Passes message to the current handler.
void ReportDiagnostic(const std::string& message);

// Installs a handler for the lifetime of the object (tests, one command).
class ScopedDiagnosticHandler {
 public:
  explicit ScopedDiagnosticHandler(DiagnosticHandler handler)
      : m_previous(SetDiagnosticHandler(std::move(handler))) {}
  ~ScopedDiagnosticHandler() { SetDiagnosticHandler(std::move(m_previous)); }
  ScopedDiagnosticHandler(const ScopedDiagnosticHandler&) = delete;
  ScopedDiagnosticHandler& operator=(const ScopedDiagnosticHandler&) = delete;

 private:
  DiagnosticHandler m_previous;
};

} // namespace lexvra
