/*
 * Judges example sentences and GCIDE senses by plain scans of their bytes. The word test splits a
 * text into runs of ASCII letters and looks each up in a fixed list, the obsolete test searches
 * for a bracketed mark anywhere in the sense, and the label function works back from the end and
 * cuts the mark off the string it is given. They share no state.
 */
#include "tools/data/ArchaicText.h"

#include <string>
#include <utility>

namespace lexvra::data {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool IsArchaicText(std::string_view text) {
  static const std::string_view kWords[] = {"thee", "thou", "thy",    "thine", "ye",
                                            "hath", "doth", "dost",   "hast",  "shalt",
                                            "wast", "wert", "verily", "unto"};
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !IsLetter(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && IsLetter(text[at])) ++at;
    if (at == start) break;
    // A word joined to its neighbours by a hyphen or an apostrophe is part
    // of a compound.
    const bool joined = (start > 0 && (text[start - 1] == '-' || text[start - 1] == '\'')) ||
                        (at < text.size() && (text[at] == '-' || text[at] == '\''));
    // In "fare-thee-well" the run "thee" has a hyphen on both sides and is passed over; at already
    // stands behind it, so the scan goes on from there.
    if (joined) continue;
    std::string word(text.substr(start, at - start));
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view archaic : kWords)
      if (word == archaic) return true;
  }
  return false;
}

bool IsObsoleteSense(std::string_view gcideSense) {
  return gcideSense.find("[Obs.") != std::string_view::npos ||
         gcideSense.find("[Obs]") != std::string_view::npos;
}

std::string TakeGcideUsageLabel(std::string* sense) {
  static const std::pair<std::string_view, std::string_view> kMarks[] = {
      {"[R.]", "rare"},          {"[Archaic]", "archaic"}, {"[Colloq.]", "informal"},
      {"[Poetic]", "literary"},  {"[Poet.]", "literary"},  {"[Slang]", "slang"},
      {"[Humorous]", "humorous"}};
  std::string& s = *sense;
  // A credit after the mark: one or two capitalised words ("Taylor.",
  // "Jer. Taylor.").
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  std::size_t close = s.rfind(']', end == 0 ? 0 : end - 1);
  if (close == std::string::npos) return "";
  const std::string_view tail = std::string_view(s).substr(close + 1, end - close - 1);
  std::size_t words = 0;
  bool credit = true;
  for (std::size_t at = 0; at < tail.size();) {
    while (at < tail.size() && tail[at] == ' ') ++at;
    if (at == tail.size()) break;
    if (!(tail[at] >= 'A' && tail[at] <= 'Z')) credit = false;
    while (at < tail.size() && tail[at] != ' ') ++at;
    ++words;
  }
  // A tail such as " See Foo." would pass as a credit of two capitalised words, but it is a
  // cross-reference and has to stay with its sense.
  if (!credit || words > 2 || tail.substr(0, 5) == " See ") return "";
  for (const auto& [mark, label] : kMarks) {
    // Keeps the subtraction below from wrapping when the text up to the bracket is shorter than
    // the mark.
    if (close + 1 < mark.size()) continue;
    const std::size_t open = close + 1 - mark.size();
    if (std::string_view(s).substr(open, mark.size()) != mark) continue;
    std::size_t cut = open;
    while (cut > 0 && s[cut - 1] == ' ') --cut;
    // In "Somewhat low. [Colloq.] Trollope." close is 22 and the mark is 9 long, so open is 14;
    // dropping the space makes cut 13, and mark and credit go together, leaving "Somewhat low."
    s.resize(cut);
    return std::string(label);
  }
  return "";
}

}  // namespace lexvra::data
