/*
 * Builds paragraphs line by line, collecting trimmed lines in a buffer that is flushed at each
 * separator and once more at the end.
 */
#include "tools/common/TextReflow.h"

namespace lexvra {

std::vector<std::string> ReflowParagraphs(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::string paragraph;
  auto flush = [&] {
    // Several separators in a row add no empty paragraphs.
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
    paragraph.clear();
  };
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(at, nl - at);
    at = nl + 1;
    const std::size_t first = line.find_first_not_of(" \t\r");
    const std::size_t last = line.find_last_not_of(" \t\r");
    line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
    if (line.empty() || line == ".") {
      flush();
      continue;
    }
    // The character before the hyphen must not be a space: "a -" followed by "b" stays a dash and
    // gives "a - b".
    const bool broken =
        paragraph.size() > 1 && paragraph.back() == '-' && paragraph[paragraph.size() - 2] != ' ';
    if (broken)
      paragraph.pop_back();
    else if (!paragraph.empty())
      paragraph += ' ';
    paragraph += line;
  }
  flush();
  return paragraphs;
}

}  // namespace lexvra
