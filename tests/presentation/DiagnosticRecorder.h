// Records the diagnostics reported while it lives.
#pragma once

#include "Diagnostics.h"

#include <string>
#include <vector>

namespace lexvra {

class DiagnosticRecorder {
 public:
  DiagnosticRecorder()
      : m_scope([this](const std::string& message) { m_messages.push_back(message); }) {}
  const std::vector<std::string>& Messages() const { return m_messages; }

 private:
  std::vector<std::string> m_messages;
  ScopedDiagnosticHandler m_scope;
};

} // namespace lexvra
