#include "tools/data/AccentedWords.h"

#include "format/CharacterTable.h"
#include "format/Codepage.h"
#include "tools/data/MarkupText.h"

#include <algorithm>

namespace lexvra::data {
namespace {

// SCOWL levels up to this one hold the accented words a reader meets.
constexpr int kAccentedLevel = 60;

// Accented spellings written for the dictionary: the usual spellings of
// WordNet words that SCOWL does not list accented. A part of speech limits
// the accent to the senses of that part when the plain spelling is also
// another word (résumé the noun, resume the verb).
struct Written {
  const char* word;
  int pos;
};
constexpr int kAny = -1;
constexpr int kNoun = int(WnPos::Noun);
constexpr int kAdjective = int(WnPos::Adj);
const Written kWritten[] = {
    {"naïve", kAdjective},   {"naïveté", kAny},         {"résumé", kNoun},
    {"façade", kAny},        {"exposé", kNoun},         {"lamé", kNoun},
    {"coupé", kNoun},        {"señor", kAny},           {"señora", kAny},
    {"señorita", kAny},      {"déjà vu", kAny},         {"à la carte", kAny},
    {"à la mode", kAny},     {"vis-à-vis", kAny},       {"tête-à-tête", kAny},
    {"pied-à-terre", kAny},  {"coup d'état", kAny},     {"raison d'être", kAny},
    {"cause célèbre", kAny}, {"papier-mâché", kAny},    {"café au lait", kAny},
    {"café noir", kAny},     {"crème de menthe", kAny}, {"crème de la crème", kAny},
    {"crème brûlée", kAny},  {"crème caramel", kAny},   {"pièce de résistance", kAny},
    {"fin de siècle", kAny}, {"piña colada", kAny},     {"El Niño", kAny},
    {"La Niña", kAny},       {"São Paulo", kAny},
};

// SCOWL spellings that are not the usual one for every sense of the plain
// word (krona is Swedish, króna Icelandic).
const char* const kNotAccented[] = {"krona"};

// Whether every character of utf8 has a Windows-1252 form.
bool FitsCp1252(const std::string& utf8) {
  return Cp1252ToUtf8(Utf8ToCp1252(utf8)) == utf8;
}

}  // namespace

std::string WithoutAccents(std::string_view utf8) {
  const std::string markup = MarkupFromUtf8(utf8);
  std::string out;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '&') {
      out += markup[i];
      continue;
    }
    const int row = i + 2 < markup.size() ? SpecialCharRowOf(markup[i + 1], markup[i + 2]) : -1;
    if (row < 0) return "";
    const SpecialChar& c = SpecialCharAt(row);
    if (c.kind != kKindLetter || c.plain[0] == '&') return "";
    out += c.plain;
    i += 2;
  }
  return out;
}

AccentedSpellings FindAccentedSpellings(const std::unordered_map<std::string, int>& scowlLevel) {
  AccentedSpellings out;
  auto add = [&out](const std::string& word, int pos) {
    if (!FitsCp1252(word)) return;
    const std::string plain = WithoutAccents(word);
    if (plain.empty() || plain == word) return;
    if (std::find(std::begin(kNotAccented), std::end(kNotAccented), plain) !=
        std::end(kNotAccented))
      return;
    out[plain] = AccentedSpelling{word, pos};
  };
  // SCOWL's words in order, so that the result does not hang on the map's.
  std::vector<std::pair<std::string, int>> words;
  for (const auto& [word, level] : scowlLevel) {
    if (level > kAccentedLevel || word.find('\'') != std::string::npos) continue;
    if (std::all_of(word.begin(), word.end(), [](char c) { return (unsigned char)c < 0x80; }))
      continue;
    words.emplace_back(word, level);
  }
  std::sort(words.begin(), words.end());
  for (const auto& [word, level] : words) {
    const std::string plain = WithoutAccents(word);
    if (plain.empty()) continue;
    auto known = scowlLevel.find(plain);
    if (known != scowlLevel.end() && known->second <= level) continue;  // angstrom, Ångström
    add(word, kAny);
  }
  // The written spellings have the last word.
  for (const Written& w : kWritten) add(w.word, w.pos);
  return out;
}

}  // namespace lexvra::data
