#include "tools/docs/DictionaryFacts.h"

#include <algorithm>
#include <utility>

namespace lexvra::docs {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The headword's text after its opening tag, up to the next markup.
std::string_view HeadwordText(std::string_view text) {
  std::size_t start = 0;
  if (text.substr(0, 3) == "{bf") {
    start = 3;
  } else if (text.substr(0, 4) == "{eb#") {
    std::size_t hash = text.find('#', 4);
    if (hash == std::string_view::npos) return {};
    start = hash + 1;
  } else {
    return {};
  }
  std::size_t end = text.find_first_of("{}", start);
  return text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
}

}  // namespace

void DictionaryTally::Add(std::string_view text) {
  ++m_entries;
  // A sounded headword opens the entry: {eb#SOUND#word}.
  if (text.substr(0, 4) == "{eb#") {
    std::size_t at = 4;
    long sound = 0;
    while (at < text.size() && IsDigit(text[at]) && sound < 100000000) {
      sound = sound * 10 + (text[at] - '0');
      ++at;
    }
    if (at > 4 && at < text.size() && text[at] == '#') {
      ++m_soundedEntries;
      m_sounds.insert(sound);
    }
  }
  // A part of speech, a sense or a spelling said otherwise than the head
  // has its own speaker: an empty sounded word {ea#SOUND#}.
  static constexpr std::string_view kSpeaker = "{ea#";
  for (std::size_t at = text.find(kSpeaker); at != std::string_view::npos;
       at = text.find(kSpeaker, at + 1)) {
    std::size_t end = at + kSpeaker.size();
    long sound = 0;
    while (end < text.size() && IsDigit(text[end]) && sound < 100000000) {
      sound = sound * 10 + (text[end] - '0');
      ++end;
    }
    if (end > at + kSpeaker.size() && end + 1 < text.size() && text[end] == '#' &&
        text[end + 1] == '}')
      m_sounds.insert(sound);
  }
  // The dictionary's own entry describes the dictionary, not a word.
  if (HeadwordText(text) == "Lexivara") return;
  // Each part of speech opens a line of its own: {cn{aiLABEL}...}. A
  // written part may name two ("determiner, pronoun").
  static constexpr std::string_view kPart = "{cn{ai";
  for (std::size_t at = text.find(kPart); at != std::string_view::npos;
       at = text.find(kPart, at + 1)) {
    const std::size_t start = at + kPart.size();
    const std::size_t end = text.find_first_of("{}", start);
    if (end == std::string_view::npos) break;
    std::string_view label = text.substr(start, end - start);
    while (!label.empty()) {
      std::size_t comma = label.find(", ");
      std::string_view one = label.substr(0, comma);
      if (!one.empty()) ++m_parts[std::string(one)];
      if (comma == std::string_view::npos) break;
      label.remove_prefix(comma + 2);
    }
  }
}

DictionaryFigures DictionaryTally::Figures() const {
  DictionaryFigures f;
  f.entries = m_entries;
  f.soundedEntries = m_soundedEntries;
  f.recordings = static_cast<long>(m_sounds.size());
  std::vector<std::pair<std::string, long>> parts(m_parts.begin(), m_parts.end());
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (auto& [label, count] : parts) f.partsOfSpeech.push_back(label);
  return f;
}

}  // namespace lexvra::docs
