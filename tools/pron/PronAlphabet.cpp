// IPA to the pronunciation alphabet (docs/pronunciation.md).
//
// The IPA is cut into units: one phoneme (letters joined by tie bars, with
// their combining marks), a stress mark, a length mark or a word space.
// Each unit maps to markup through kMappings; the stress marks are moved to
// the start of their syllable and a few schwas are marked as optional "(ə)"
// before the units are written out.
#include "tools/pron/PronAlphabet.h"

#include "format/CharacterTable.h"

#include <cstring>
#include <set>
#include <vector>

namespace lexvra::pron {
namespace {

constexpr char32_t kTie = 0x0361;

enum class UnitClass { kVowel, kConsonant, kStress, kLength, kSpace, kDrop };

struct MappingRow {
  IpaMapping mapping;
  UnitClass unitClass;
};

// The mapping, in the order of docs/pronunciation.md. The example words are
// words whose espeak-ng British English transcription holds the symbol.
// Several IPA vowels of espeak-ng have no row in the alphabet and are
// written as the dictionary's own transcription writes those sounds:
// ɜː as əː, eə as ɛː, iə as ɪə, ɐ as ə.
const MappingRow kMappings[] = {
    // Short vowels.
    {{"a", "&rh", "cat", ""}, UnitClass::kVowel},
    {{"ɛ", "&ql", "bed", ""}, UnitClass::kVowel},
    {{"ɪ", "&qm", "sit", ""}, UnitClass::kVowel},
    {{"ɒ", "&rb", "hot", ""}, UnitClass::kVowel},
    {{"ʌ", "&rf", "run", ""}, UnitClass::kVowel},
    {{"ʊ", "&re", "put", ""}, UnitClass::kVowel},
    {{"ə", "&qi", "sofa", ""}, UnitClass::kVowel},
    {{"ɐ", "&qi", "about", "espeak-ng's reduced a; written ə"}, UnitClass::kVowel},
    {{"i", "&ro", "happy", ""}, UnitClass::kVowel},
    {{"u", "&si", "unary", ""}, UnitClass::kVowel},
    {{"e", "&rk", "atelier", ""}, UnitClass::kVowel},
    {{"ɔ", "&ra", "korea", ""}, UnitClass::kVowel},
    {{"ɑ", "&qj", "father", "only before ː in British English"}, UnitClass::kVowel},
    {{"ɜ", "&qi", "nurse", "no row for ɜ; ɜː is written əː"}, UnitClass::kVowel},
    {{"o", "&rb", "tolkien", "no row for o; written ɒ"}, UnitClass::kVowel},
    // Vowels of espeak-ng's other English voices (American and others), so
    // that another voice still gives a readable transcription.
    {{"æ", "&rh", "cat", "American voice; no kind 2 row for æ, written a"}, UnitClass::kVowel},
    {{"ɚ", "&qi", "letter", "American voice; r-coloured schwa written ə"}, UnitClass::kVowel},
    {{"ɝ", "&qi&qh", "nurse", "American voice; written əː"}, UnitClass::kVowel},
    {{"ᵻ", "&qm", "wanted", "American voice; written ɪ"}, UnitClass::kVowel},
    {{"o͡ʊ", "&qi&re", "go", "American voice; written əʊ"}, UnitClass::kVowel},
    // Diphthongs and the triphthong espeak-ng writes as one phoneme.
    {{"e͡ɪ", "&rk&qm", "day", ""}, UnitClass::kVowel},
    {{"a͡ɪ", "&rh&qm", "my", ""}, UnitClass::kVowel},
    {{"ɔ͡ɪ", "&ra&qm", "boy", ""}, UnitClass::kVowel},
    {{"ə͡ʊ", "&qi&re", "go", ""}, UnitClass::kVowel},
    {{"a͡ʊ", "&rh&re", "now", ""}, UnitClass::kVowel},
    {{"i͡ə", "&qm&qi", "near", "written ɪə"}, UnitClass::kVowel},
    {{"e͡ə", "&ql&qh", "square", "written ɛː"}, UnitClass::kVowel},
    {{"ʊ͡ə", "&re&qi", "poor", ""}, UnitClass::kVowel},
    {{"a͡ɪ͡ə", "&rh&qm&qi", "fire", "two syllables (aɪ + ə) for stress"}, UnitClass::kVowel},
    // Nasal vowels of French words.
    {{"ɑ̃", "&pm", "croissant", ""}, UnitClass::kVowel},
    {{"ɔ̃", "&pn", "frisson", ""}, UnitClass::kVowel},
    {{"ɒ̃", "&po", "provence", ""}, UnitClass::kVowel},
    {{"ã", "&pp", "vin", ""}, UnitClass::kVowel},
    {{"æ̃", "&pp", "vin", "written ã"}, UnitClass::kVowel},
    {{"ɛ̃", "&pp", "vin", "written ã"}, UnitClass::kVowel},
    {{"œ̃", "&pl", "parfum", "written œ"}, UnitClass::kVowel},
    {{"œ", "&pl", "oeuvre", ""}, UnitClass::kVowel},
    // Syllabic consonants: espeak-ng ties the British syllabic l to its
    // schwa; other voices use the syllabic mark.
    {{"ə͡l", "&qi&sb", "bottle", "written (ə)l after a consonant"}, UnitClass::kVowel},
    {{"l̩", "&qi&sb", "bottle", "written (ə)l after a consonant"}, UnitClass::kVowel},
    {{"n̩", "&qi&sd", "button", "written (ə)n after a consonant"}, UnitClass::kVowel},
    {{"m̩", "&qi&sc", "rhythm", "written (ə)m after a consonant"}, UnitClass::kVowel},
    // Consonants.
    {{"p", "&se", "pen", ""}, UnitClass::kConsonant},
    {{"b", "&ri", "bad", ""}, UnitClass::kConsonant},
    {{"t", "&sh", "tea", ""}, UnitClass::kConsonant},
    {{"d", "&rj", "did", ""}, UnitClass::kConsonant},
    {{"k", "&sa", "cat", ""}, UnitClass::kConsonant},
    {{"ɡ", "&rm", "get", ""}, UnitClass::kConsonant},
    {{"g", "&rm", "get", "ASCII g, as ɡ"}, UnitClass::kConsonant},
    {{"t͡ʃ", "&sh&rc", "chin", ""}, UnitClass::kConsonant},
    {{"d͡ʒ", "&rj&rg", "June", ""}, UnitClass::kConsonant},
    {{"f", "&rl", "fall", ""}, UnitClass::kConsonant},
    {{"v", "&sj", "van", ""}, UnitClass::kConsonant},
    {{"θ", "&rd", "thin", ""}, UnitClass::kConsonant},
    {{"ð", "&qk", "this", ""}, UnitClass::kConsonant},
    {{"s", "&sg", "see", ""}, UnitClass::kConsonant},
    {{"z", "&sm", "zoo", ""}, UnitClass::kConsonant},
    {{"ʃ", "&rc", "she", ""}, UnitClass::kConsonant},
    {{"ʒ", "&rg", "vision", ""}, UnitClass::kConsonant},
    {{"h", "&rn", "hat", ""}, UnitClass::kConsonant},
    {{"x", "&sl", "loch", ""}, UnitClass::kConsonant},
    {{"ç", "&sl", "utrecht", "no row for ç; written x"}, UnitClass::kConsonant},
    {{"m", "&sc", "man", ""}, UnitClass::kConsonant},
    {{"n", "&sd", "no", ""}, UnitClass::kConsonant},
    {{"ŋ", "&qp", "sing", ""}, UnitClass::kConsonant},
    {{"ɲ", "&qn", "señor", ""}, UnitClass::kConsonant},
    {{"l", "&sb", "leg", ""}, UnitClass::kConsonant},
    {{"ɬ", "&sb", "llano", "no row for ɬ; written l"}, UnitClass::kConsonant},
    {{"ɹ", "&sf", "red", "written r"}, UnitClass::kConsonant},
    {{"r", "&sf", "arrhythmia", ""}, UnitClass::kConsonant},
    {{"ɾ", "&sh", "better", "the American tap; written t"}, UnitClass::kConsonant},
    {{"ʀ", "&qo", "rouge", ""}, UnitClass::kConsonant},
    {{"j", "&rp", "yes", ""}, UnitClass::kConsonant},
    {{"ʲ", "&rp", "jalapeno", "palatalisation; written j"}, UnitClass::kConsonant},
    {{"w", "&sk", "wet", ""}, UnitClass::kConsonant},
    {{"ʍ", "&sk", "which", "written w"}, UnitClass::kConsonant},
    {{"ʔ", "", "boutonniere", "glottal stop; dropped"}, UnitClass::kDrop},
    // Marks.
    {{"ˈ", "&qb", "about", "moved to the start of its syllable"}, UnitClass::kStress},
    {{"ˌ", "&qc", "understand", "moved to the start of its syllable"}, UnitClass::kStress},
    {{"ː", "&qh", "see", ""}, UnitClass::kLength},
    {{"ˑ", "", "", "half-long; dropped"}, UnitClass::kDrop},
    {{" ", "&qa", "ice cream", "between words"}, UnitClass::kSpace},
};

// --- UTF-8 -----------------------------------------------------------------

// Decodes the code point at text[*i] and advances *i; a malformed byte is
// returned as U+FFFD and skipped alone.
char32_t NextCodePoint(std::string_view text, std::size_t* i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(*i);
  std::size_t length = b0 < 0x80           ? 1
                       : (b0 >> 5) == 0x6  ? 2
                       : (b0 >> 4) == 0xE  ? 3
                       : (b0 >> 3) == 0x1E ? 4
                                           : 0;
  if (length == 0 || *i + length > text.size()) {
    ++*i;
    return 0xFFFD;
  }
  char32_t cp = length == 1   ? b0
                : length == 2 ? (b0 & 0x1F)
                : length == 3 ? (b0 & 0x0F)
                              : (b0 & 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char b = byte(*i + k);
    if ((b & 0xC0) != 0x80) {
      ++*i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  *i += length;
  return cp;
}

bool IsCombining(char32_t cp) {
  return cp >= 0x0300 && cp <= 0x036F && cp != kTie;
}

// --- Units -----------------------------------------------------------------

struct Unit {
  std::string ipa;             // the unit's UTF-8 text
  const MappingRow* row;       // nullptr when unknown
  bool optionalSchwa = false;  // written "(ə)"
};

const MappingRow* FindRow(std::string_view ipa) {
  for (const MappingRow& row : kMappings)
    if (ipa == row.mapping.ipa) return &row;
  return nullptr;
}

bool IsVowel(const Unit& u) {
  return u.row != nullptr && u.row->unitClass == UnitClass::kVowel;
}
bool IsConsonant(const Unit& u) {
  return u.row != nullptr && u.row->unitClass == UnitClass::kConsonant;
}
bool IsStress(const Unit& u) {
  return u.row != nullptr && u.row->unitClass == UnitClass::kStress;
}
bool IsSyllabicConsonant(const Unit& u) {
  return u.ipa == "ə͡l" || u.ipa == "l̩" || u.ipa == "n̩" || u.ipa == "m̩";
}

// Appends the units of one phoneme: letters joined by tie bars. The longest
// tied run the table knows becomes one unit (a͡ɪ͡ɚ gives a͡ɪ and ɚ); a letter
// the table lacks loses its combining marks, and is dropped when even its
// base letter is unknown.
void AddPhoneme(const std::vector<std::string>& letters, std::vector<Unit>* units) {
  std::size_t p = 0;
  while (p < letters.size()) {
    const MappingRow* found = nullptr;
    std::string foundText;
    std::size_t foundEnd = p;
    std::string tied;
    for (std::size_t q = p; q < letters.size(); ++q) {
      if (q > p) tied += "\u0361";
      tied += letters[q];
      if (const MappingRow* row = FindRow(tied)) {
        found = row;
        foundText = tied;
        foundEnd = q + 1;
      }
    }
    if (found == nullptr) {
      std::size_t i = 0;
      NextCodePoint(letters[p], &i);
      foundText = letters[p].substr(0, i);
      found = FindRow(foundText);
      foundEnd = p + 1;
    }
    if (found != nullptr) units->push_back({foundText, found});
    p = foundEnd;
  }
}

std::vector<Unit> Tokenise(std::string_view ipa) {
  std::vector<Unit> units;
  std::size_t i = 0;
  while (i < ipa.size()) {
    std::size_t start = i;
    char32_t cp = NextCodePoint(ipa, &i);
    if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '_' || cp == '-') {
      if (!units.empty() && units.back().row->unitClass != UnitClass::kSpace)
        units.push_back({" ", FindRow(" ")});
      continue;
    }
    if (IsCombining(cp) || cp == kTie) continue;  // stray mark without a letter
    // One letter with its combining marks, then any letters tied to it.
    std::vector<std::string> letters;
    std::size_t letterStart = start;
    for (;;) {
      while (i < ipa.size()) {
        std::size_t k = i;
        char32_t next = NextCodePoint(ipa, &k);
        if (!IsCombining(next)) break;
        i = k;
      }
      letters.emplace_back(ipa.substr(letterStart, i - letterStart));
      std::size_t k = i;
      if (i < ipa.size() && NextCodePoint(ipa, &k) == kTie && k < ipa.size()) {
        letterStart = k;
        i = k;
        NextCodePoint(ipa, &i);
        continue;
      }
      break;
    }
    AddPhoneme(letters, &units);
  }
  while (!units.empty() && units.back().row->unitClass == UnitClass::kSpace) units.pop_back();
  return units;
}

// --- Syllables ---------------------------------------------------------------

// The consonant clusters that may begin an English syllable (single
// consonants other than ŋ, and these pairs and triples), as mapped units.
bool IsOnset(const std::vector<const Unit*>& cluster) {
  auto name = [](const Unit* u) -> std::string {
    std::string s = u->ipa;
    if (s == "r" || s == "ɹ") return "r";
    if (s == "g") return "ɡ";
    return s;
  };
  if (cluster.size() == 1) return name(cluster[0]) != "ŋ";
  std::string joined;
  for (const Unit* u : cluster) joined += name(u) + "|";
  static const char* const kClusters[] = {
      "p|l|",   "b|l|",   "k|l|",   "ɡ|l|",   "f|l|",   "s|l|",   "p|r|",   "b|r|",   "t|r|",
      "d|r|",   "k|r|",   "ɡ|r|",   "f|r|",   "θ|r|",   "ʃ|r|",   "v|r|",   "t|w|",   "d|w|",
      "k|w|",   "ɡ|w|",   "s|w|",   "θ|w|",   "s|p|",   "s|t|",   "s|k|",   "s|m|",   "s|n|",
      "s|f|",   "ʃ|m|",   "ʃ|n|",   "ʃ|l|",   "ʃ|w|",   "p|j|",   "b|j|",   "t|j|",   "d|j|",
      "k|j|",   "ɡ|j|",   "m|j|",   "n|j|",   "f|j|",   "v|j|",   "θ|j|",   "s|j|",   "z|j|",
      "h|j|",   "l|j|",   "s|p|l|", "s|p|r|", "s|t|r|", "s|k|r|", "s|k|w|", "s|k|l|", "s|p|j|",
      "s|t|j|", "s|k|j|", "s|m|j|",
  };
  for (const char* c : kClusters)
    if (joined == c) return true;
  return false;
}

// Marks the schwas that careful speech may drop, as the dictionary writes
// them: a syllabic l after a consonant (bottle), and ə before n (or m after
// a fricative) after one of the consonants that let it vanish, when no vowel
// follows (button, lesson, rhythm). Runs on espeak-ng's order, where a
// stress mark stands right before its vowel.
void MarkOptionalSchwas(std::vector<Unit>* units) {
  static const char* const kBefore[] = {"t", "d", "s", "z", "ʃ", "ʒ", "f", "v", "θ", "ð"};
  auto in = [](const std::string& s, std::initializer_list<const char*> set) {
    for (const char* c : set)
      if (s == c) return true;
    return false;
  };
  for (std::size_t i = 1; i < units->size(); ++i) {
    Unit& u = (*units)[i];
    const Unit& prev = (*units)[i - 1];
    if (IsSyllabicConsonant(u)) {
      u.optionalSchwa = IsConsonant(prev);
      continue;
    }
    if (u.ipa != "ə" || i + 1 >= units->size()) continue;
    bool afterDropper = false;
    for (const char* c : kBefore) afterDropper = afterDropper || prev.ipa == c;
    if (!afterDropper) continue;
    const Unit& next = (*units)[i + 1];
    bool nasal = next.ipa == "n" || (next.ipa == "m" && in(prev.ipa, {"s", "z", "ð"}));
    if (!nasal) continue;
    bool vowelAfter = i + 2 < units->size() && IsVowel((*units)[i + 2]);
    if (!vowelAfter) u.optionalSchwa = true;
  }
}

// Moves every stress mark from before its vowel to before the longest
// onset among the consonants that precede that vowel in the same word.
std::vector<Unit> MoveStress(const std::vector<Unit>& units) {
  std::vector<Unit> out;
  out.reserve(units.size());
  for (const Unit& u : units) {
    if (!IsStress(u)) {
      out.push_back(u);
      continue;
    }
    std::size_t begin = out.size();
    std::vector<const Unit*> cluster;
    while (begin > 0 && IsConsonant(out[begin - 1])) {
      std::vector<const Unit*> longer;
      longer.push_back(&out[begin - 1]);
      longer.insert(longer.end(), cluster.begin(), cluster.end());
      if (!IsOnset(longer)) break;
      cluster = std::move(longer);
      --begin;
    }
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(begin), u);
  }
  return out;
}

int CountSyllables(const std::vector<Unit>& units) {
  int count = 0;
  for (const Unit& u : units) {
    if (!IsVowel(u)) continue;
    count += u.ipa == "a͡ɪ͡ə" ? 2 : 1;
  }
  return count;
}

}  // namespace

std::string IpaToMarkup(std::string_view ipa) {
  std::vector<Unit> units = Tokenise(ipa);
  MarkOptionalSchwas(&units);
  units = MoveStress(units);
  // One syllable in all needs no stress mark.
  bool dropStress = CountSyllables(units) <= 1;
  std::string markup;
  for (const Unit& u : units) {
    if (u.row->unitClass == UnitClass::kDrop) continue;
    if (dropStress && IsStress(u)) continue;
    if (u.optionalSchwa) {
      // "(ə)" then, for a syllabic consonant, the consonant after "&qi".
      markup += "&qd&qi&qe";
      if (IsSyllabicConsonant(u)) markup += u.row->mapping.markup + 3;
      continue;
    }
    markup += u.row->mapping.markup;
  }
  return markup;
}

std::string MarkupToUnicode(std::string_view markup) {
  std::string out;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] == '&' && i + 2 < markup.size()) {
      int row = SpecialCharRowOf(markup[i + 1], markup[i + 2]);
      if (row >= 0) {
        const SpecialChar& c = SpecialCharAt(row);
        // The narrow blank shows as a space.
        out += std::strcmp(c.drawNote, "narrow-blank") == 0 ? " " : c.shows;
        i += 2;
        continue;
      }
    }
    out += markup[i];
  }
  return out;
}

std::string IpaToDisplay(std::string_view ipa) {
  return MarkupToUnicode(IpaToMarkup(ipa));
}

const std::vector<IpaMapping>& IpaMappings() {
  static const std::vector<IpaMapping> mappings = [] {
    std::vector<IpaMapping> v;
    for (const MappingRow& row : kMappings) v.push_back(row.mapping);
    return v;
  }();
  return mappings;
}

const std::vector<KeySymbol>& PronunciationKey() {
  // The sounds of British English as IpaToMarkup writes them, each with a
  // word whose espeak-ng transcription has it (the tests check that the
  // word's markup holds the symbol). Every code IpaToMarkup writes for the
  // British voice appears in at least one row.
  static const std::vector<KeySymbol> key = {
      // Short vowels.
      {"&rh", "a", "cat", "kˈat", "vowel"},
      {"&ql", "ɛ", "bed", "bˈɛd", "vowel"},
      {"&qm", "ɪ", "sit", "sˈɪt", "vowel"},
      {"&rb", "ɒ", "hot", "hˈɒt", "vowel"},
      {"&rf", "ʌ", "run", "ɹˈʌn", "vowel"},
      {"&re", "ʊ", "put", "pˈʊt", "vowel"},
      {"&qi", "ə", "about", "ɐbˈa͡ʊt", "vowel"},
      {"&ro", "i", "happy", "hˈapi", "vowel"},
      {"&si", "u", "unary", "jˈunəɹi", "vowel"},
      // Long vowels.
      {"&ro&qh", "iː", "see", "sˈiː", "vowel"},
      {"&qj&qh", "ɑː", "father", "fˈɑːðə", "vowel"},
      {"&ra&qh", "ɔː", "saw", "sˈɔː", "vowel"},
      {"&si&qh", "uː", "too", "tˈuː", "vowel"},
      {"&qi&qh", "əː", "nurse", "nˈɜːs", "vowel"},
      {"&ql&qh", "ɛː", "square", "skwˈe͡ə", "vowel"},
      // Diphthongs.
      {"&rk&qm", "eɪ", "day", "dˈe͡ɪ", "vowel"},
      {"&rh&qm", "aɪ", "my", "mˈa͡ɪ", "vowel"},
      {"&ra&qm", "ɔɪ", "boy", "bˈɔ͡ɪ", "vowel"},
      {"&qi&re", "əʊ", "go", "ɡˈə͡ʊ", "vowel"},
      {"&rh&re", "aʊ", "now", "nˈa͡ʊ", "vowel"},
      {"&qm&qi", "ɪə", "near", "nˈi͡ə", "vowel"},
      {"&re&qi", "ʊə", "poor", "pˈʊ͡ə", "vowel"},
      {"&rk", "e", "atelier", "ˌatəljˈe", "vowel"},
      // Nasal vowels of French words.
      {"&pm", "ɑ̃", "croissant", "kwˈɑːsɑ̃", "vowel"},
      {"&pn", "ɔ̃", "frisson", "fɹiːsˈɔ̃", "vowel"},
      // Consonants.
      {"&se", "p", "pen", "pˈɛn", "consonant"},
      {"&ri", "b", "bad", "bˈad", "consonant"},
      {"&sh", "t", "tea", "tˈiː", "consonant"},
      {"&rj", "d", "did", "dˈɪd", "consonant"},
      {"&sa", "k", "cat", "kˈat", "consonant"},
      {"&rm", "g", "get", "ɡˈɛt", "consonant"},
      {"&sh&rc", "tʃ", "chin", "t͡ʃˈɪn", "consonant"},
      {"&rj&rg", "dʒ", "June", "d͡ʒˈuːn", "consonant"},
      {"&rl", "f", "fall", "fˈɔːl", "consonant"},
      {"&sj", "v", "van", "vˈan", "consonant"},
      {"&rd", "θ", "thin", "θˈɪn", "consonant"},
      {"&qk", "ð", "this", "ðˈɪs", "consonant"},
      {"&sg", "s", "see", "sˈiː", "consonant"},
      {"&sm", "z", "zoo", "zˈuː", "consonant"},
      {"&rc", "ʃ", "she", "ʃiː", "consonant"},
      {"&rg", "ʒ", "vision", "vˈɪʒən", "consonant"},
      {"&rn", "h", "hat", "hˈat", "consonant"},
      {"&sl", "x", "loch", "lˈɒx", "consonant"},
      {"&sc", "m", "man", "mˈan", "consonant"},
      {"&sd", "n", "no", "nˈə͡ʊ", "consonant"},
      {"&qp", "ŋ", "sing", "sˈɪŋ", "consonant"},
      {"&sb", "l", "leg", "lˈɛɡ", "consonant"},
      {"&sf", "r", "red", "ɹˈɛd", "consonant"},
      {"&rp", "j", "yes", "jˈɛs", "consonant"},
      {"&sk", "w", "wet", "wˈɛt", "consonant"},
      // Marks.
      {"&qb", "ˈ", "about", "ɐbˈa͡ʊt", "mark"},
      {"&qc", "ˌ", "understand", "ˌʌndəstˈand", "mark"},
      {"&qd&qi&qe", "(ə)", "bottle", "bˈɒtə͡l", "mark"},
      {"&qa", " ", "ice cream", "ˈa͡ɪs kɹˈiːm", "mark"},
  };
  return key;
}

int MainStressSyllable(std::string_view markup, int* syllables, bool* full) {
  // Vowel codes of the alphabet, and the marks that end no syllable.
  static const std::set<std::string_view> kVowels = {"&rh", "&ql", "&qm", "&rb", "&rf", "&re",
                                                     "&qi", "&ro", "&si", "&rk", "&ra", "&qj",
                                                     "&pm", "&pn", "&po", "&pp", "&pl"};
  int count = 0, main = -1;
  bool mainFull = true, inMain = false;
  std::vector<std::string_view> run;
  auto close = [&] {
    if (run.empty()) return;
    if (inMain) {
      mainFull = !(run.size() == 1 && run[0] == "&qi");
      inMain = false;
    }
    // aɪə is two syllables, as IpaToMarkup counts it for the stress mark.
    count += run.size() == 3 && run[0] == "&rh" && run[1] == "&qm" && run[2] == "&qi" ? 2 : 1;
    run.clear();
  };
  for (std::size_t i = 0; i + 3 <= markup.size(); i += 3) {
    const std::string_view code = markup.substr(i, 3);
    if (code[0] != '&') {  // a plain letter: a consonant of another voice
      i -= 2;
      close();
      continue;
    }
    if (kVowels.count(code)) {
      run.push_back(code);
      continue;
    }
    if (code == "&qh") {
      // A long vowel ends its syllable (iːə is two: reassess); əː is a
      // full vowel.
      if (!run.empty() && run.back() == "&qi") run.back() = "&qh";
      close();
      continue;
    }
    close();
    if (code == "&qa") {
      if (syllables) *syllables = -1;
      if (full) *full = false;
      return -1;
    }
    if (code == "&qb" && main < 0) {
      main = count;
      inMain = true;
    }
  }
  close();
  if (syllables) *syllables = count;
  if (full) *full = main >= 0 && mainFull;
  return main;
}

}  // namespace lexvra::pron
