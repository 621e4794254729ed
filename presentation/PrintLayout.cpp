#include "presentation/PrintLayout.h"

#include <regex>

namespace lexvra {

std::string PrintDocumentName(const std::string& headwordUtf8) {
  std::string name;
  for (const char c : headwordUtf8) {
    const auto b = static_cast<unsigned char>(c);
    name.push_back(c == '/' || b < 0x20 || b == 0x7F ? '-' : c);
  }
  if (name.empty()) return "LEXVR";
  // The print dialog names the PDF after the document, less what follows
  // its last dot when no space does: such a name gets an end to lose.
  static const std::regex kCut(R"((.*)\.\S+)");
  if (std::regex_match(name, kCut)) name += ".pdf";
  return name;
}

std::string PageFooter(int page, int pages) {
  return "page " + std::to_string(page) + " of " + std::to_string(pages);
}

bool IsSectionHeading(const RtfParagraph& paragraph) {
  constexpr int kTextHalfPoints = 20;  // the entry's 10-point text
  if (paragraph.runs.empty()) return false;
  const RtfRun& first = paragraph.runs.front();
  if (first.halfPoints >= kTextHalfPoints) return false;
  bool capital = false;
  for (const char16_t c : first.text) {
    if (c >= u'a' && c <= u'z') return false;
    if (c >= u'A' && c <= u'Z') capital = true;
  }
  return capital;
}

std::vector<std::size_t> HeadingsAtPageFoot(const std::vector<PrintedLine>& lines) {
  std::vector<std::size_t> moved;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].headingStart && lines[i + 1].page > lines[i].page) moved.push_back(i);
  }
  return moved;
}

}  // namespace lexvra
