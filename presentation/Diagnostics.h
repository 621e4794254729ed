// Diagnostics of malformed entry text ("Level gone negative", "fx too big",
// "Bad ^p value", ...). The markup conversion, layout and drawing add them to
// a list the caller passes and reads after the call: the windows show them
// once painting is over (never from inside a paint), the command-line tools
// print them, tests compare them. Work always goes on after a report.
//
// Drawing reports on every call, so a window that repaints often may collect
// the same message many times; it decides whether to show repeats.
// Every call that reports takes a DiagnosticList*; null discards the reports.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexvra {

class DiagnosticList {
 public:
  void Add(std::string message) { m_messages.push_back(std::move(message)); }
  const std::vector<std::string>& messages() const { return m_messages; }
  bool empty() const { return m_messages.empty(); }
  void clear() { m_messages.clear(); }

 private:
  std::vector<std::string> m_messages;
};

// Adds message to *list unless list is null.
inline void Report(DiagnosticList* list, std::string message) {
  if (list) list->Add(std::move(message));
}

}  // namespace lexvra
