/*
 * Loads the index, exception and data files of a WordNet directory into sets held per part of
 * speech, then answers lemma, base-form and offensive-word queries from them. Load takes index and
 * exception files first; it then scans the noun data for the domain synsets and afterwards all
 * four data files for pointers to them, so that order matters. Synsets are dropped when Load ends.
 * The queries build on one another: IsLemma looks up a hash set, BaseForms filters its candidates
 * through IsLemma, and the inflection and offensive tests run BaseForms for each part of speech.
 */
#include "WordNetLite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace lexvra::wordlists {

namespace {

constexpr WordNetPos kAllPos[kWordNetPosCount] = {WordNetPos::kNoun, WordNetPos::kVerb,
                                                  WordNetPos::kAdjective, WordNetPos::kAdverb};

// The usage domains whose members the games and the dictionary treat as rude.
constexpr const char* kOffensiveDomains[] = {"obscenity", "ethnic_slur"};

// Splits the first end characters of line at spaces. A run of spaces counts as one separator, so
// no field is empty; end must not exceed the line's length.
std::vector<std::string> Fields(const std::string& line, std::size_t end) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < end) {
    while (i < end && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < end && line[i] != ' ') ++i;
    if (i > start) out.emplace_back(line, start, i - start);
  }
  return out;
}

// Gives the form used for every stored key: "Ice_Cream" becomes "ice cream". The cast to unsigned
// char is needed because tolower is undefined for negative char values other than EOF.
std::string Normalise(std::string word) {
  for (char& c : word) {
    if (c == '_')
      c = ' ';
    else
      c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  return word;
}

// Adjective words in data.adj may carry a syntactic marker: "galore(ip)".
std::string StripMarker(const std::string& word) {
  if (!word.empty() && word.back() == ')') {
    // For "galore(ip)" open is 6 and "galore" remains. A word that starts with its only
    // parenthesis is kept whole rather than cut to nothing.
    std::size_t open = word.rfind('(');
    if (open != std::string::npos && open > 0) return word.substr(0, open);
  }
  return word;
}

// Succeeds only when strtoul stops at the end of the string: "0b" gives 11, "0g" fails.
bool ParseHex(const std::string& s, unsigned long* value) {
  if (s.empty()) return false;
  char* end = nullptr;
  *value = std::strtoul(s.c_str(), &end, 16);
  return *end == '\0';
}

// The explicit base 10 keeps leading zeros from meaning octal: "010" gives 10.
bool ParseDec(const std::string& s, unsigned long* value) {
  if (s.empty()) return false;
  char* end = nullptr;
  *value = std::strtoul(s.c_str(), &end, 10);
  return *end == '\0';
}

// One regular ending: suffix is cut off and ending put in its place. The result is only a
// candidate until IsLemma confirms it.
struct Detachment {
  const char* suffix;
  const char* ending;
};
constexpr Detachment kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                     {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
// Several rules may fit one word, and all are tried: "hoping" yields both "hope" and "hop".
constexpr Detachment kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                     {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Detachment kAdjRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

// One synset of a data file, as far as the domain test needs it.
struct SynsetWords {
  std::vector<std::string> words;  // normalised
  std::vector<bool> inDomain;      // per word
};

}  // namespace

const char* WordNetPosName(WordNetPos pos) {
  switch (pos) {
    case WordNetPos::kNoun:
      return "noun";
    case WordNetPos::kVerb:
      return "verb";
    case WordNetPos::kAdjective:
      return "adj";
    case WordNetPos::kAdverb:
      return "adv";
  }
  return "";
}

void WordNetLite::Clear() {
  for (int p = 0; p < kWordNetPosCount; ++p) {
    m_lemmas[p].clear();
    m_lemmaLookup[p].clear();
    m_exceptions[p].clear();
  }
  m_offensive.clear();
}

WordListStatus WordNetLite::Load(const std::string& dir, std::string* error) {
  Clear();
  // Every failure after the initial Clear leaves through here, so a partly loaded object is never
  // left behind.
  auto fail = [&](WordListStatus st) {
    Clear();
    return st;
  };
  auto malformed = [&](const std::string& path, std::size_t lineNo) {
    *error = "WordNet file " + path + ": line " + std::to_string(lineNo + 1) +
             " does not have the expected form";
    return fail(WordListStatus::kMalformed);
  };

  for (WordNetPos pos : kAllPos) {
    const int p = int(pos);
    std::string path = dir + "/index." + WordNetPosName(pos);
    std::string text;
    WordListStatus st = ReadWholeFile(path, "WordNet file", kWordNetPackage, &text, error);
    if (st != WordListStatus::kOk) return fail(st);
    std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.empty() || line[0] == ' ') continue;  // licence header
      std::size_t space = line.find(' ');
      if (space == std::string::npos || space == 0) return malformed(path, i);
      m_lemmas[p].insert(Normalise(line.substr(0, space)));
    }
    // The sorted set serves Lemmas(), the hash copy serves IsLemma; both must hold the same words.
    m_lemmaLookup[p].insert(m_lemmas[p].begin(), m_lemmas[p].end());

    path = dir + "/" + WordNetPosName(pos) + ".exc";
    st = ReadWholeFile(path, "WordNet file", kWordNetPackage, &text, error);
    if (st != WordListStatus::kOk) return fail(st);
    lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> f = Fields(lines[i], lines[i].size());
      if (f.empty()) continue;
      // The first field is the inflected form and each further one a base, so a line needs at
      // least two. Each base becomes its own multimap entry.
      if (f.size() < 2) return malformed(path, i);
      std::string inflected = Normalise(f[0]);
      for (std::size_t k = 1; k < f.size(); ++k)
        m_exceptions[p].emplace(inflected, Normalise(f[k]));
    }
  }

  // Senses per lemma, and how many of them carry an offensive usage domain.
  // Two passes: the domain synsets first (they are nouns), then every
  // synset's ";u" pointers.
  std::array<std::string, kWordNetPosCount> data;
  for (WordNetPos pos : kAllPos) {
    std::string path = dir + "/data." + WordNetPosName(pos);
    WordListStatus st =
        ReadWholeFile(path, "WordNet file", kWordNetPackage, &data[int(pos)], error);
    if (st != WordListStatus::kOk) return fail(st);
  }

  struct Parsed {
    // Kept as text and compared as text with pointer targets, so both must be written with the
    // same zero padding.
    std::string offset;
    std::vector<std::string> words;
    // ";u" pointers: target offset, target part of speech, source word (0 = all).
    struct Pointer {
      std::string target;
      char targetPos;
      unsigned source;
    };
    std::vector<Pointer> usage;
    bool hasUsageMembers = false;  // "-u" pointers: this synset is a usage domain
  };
  // Reads one data line up to the gloss bar. With a word count of 02, fields 4 to 7 hold two word
  // and id pairs, field 8 the pointer count, and pointers of four fields each start at field 9.
  // Fields after the pointers are ignored.
  auto parse = [](const std::string& line, Parsed* out) {
    std::size_t bar = line.find('|');
    std::vector<std::string> f = Fields(line, bar == std::string::npos ? line.size() : bar);
    unsigned long wordCount = 0, pointerCount = 0;
    if (f.size() < 4 || !ParseHex(f[3], &wordCount)) return false;
    std::size_t i = 4;
    if (f.size() < i + 2 * wordCount + 1) return false;
    out->offset = f[0];
    out->words.clear();
    out->usage.clear();
    out->hasUsageMembers = false;
    for (unsigned long w = 0; w < wordCount; ++w, i += 2) out->words.push_back(f[i]);
    if (!ParseDec(f[i], &pointerCount)) return false;
    ++i;
    if (f.size() < i + 4 * pointerCount) return false;
    for (unsigned long k = 0; k < pointerCount; ++k, i += 4) {
      const std::string& symbol = f[i];
      if (symbol == "-u") out->hasUsageMembers = true;
      if (symbol != ";u") continue;
      unsigned long sourceTarget = 0;
      if (f[i + 2].size() != 1 || !ParseHex(f[i + 3], &sourceTarget)) return false;
      // The high byte is the source word, the low byte the target word: "0200" gives 2, "0000"
      // gives 0 for the whole synset.
      out->usage.push_back({f[i + 1], f[i + 2][0], unsigned(sourceTarget >> 8)});
    }
    return true;
  };

  std::set<std::string> domainOffsets;
  {
    const std::string path = dir + "/data.noun";
    std::vector<std::string> lines = SplitLines(data[int(WordNetPos::kNoun)]);
    Parsed syn;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty() || lines[i][0] == ' ') continue;
      if (!parse(lines[i], &syn)) return malformed(path, i);
      // A synset that merely contains a domain's name but has no usage members is not a domain.
      if (!syn.hasUsageMembers) continue;
      for (const std::string& w : syn.words)
        for (const char* d : kOffensiveDomains)
          if (Normalise(StripMarker(w)) == Normalise(d)) domainOffsets.insert(syn.offset);
    }
  }

  // Keyed by normalised word across all four files, so "Turkey" and "turkey" share one count and
  // an ordinary sense of either counts for both.
  std::unordered_map<std::string, std::pair<unsigned, unsigned>> senses;  // total, offensive
  for (WordNetPos pos : kAllPos) {
    const std::string path = dir + "/data." + WordNetPosName(pos);
    std::vector<std::string> lines = SplitLines(data[int(pos)]);
    Parsed syn;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty() || lines[i][0] == ' ') continue;
      if (!parse(lines[i], &syn)) return malformed(path, i);
      // Flags rather than a counter: a word reached by several domain pointers still adds one
      // offensive sense, which keeps the second count from exceeding the first.
      std::vector<bool> marked(syn.words.size(), false);
      for (const Parsed::Pointer& ptr : syn.usage) {
        // domainOffsets holds noun offsets only, and an offset identifies a synset only within its
        // own file, hence the test for 'n'.
        if (ptr.targetPos != 'n' || domainOffsets.count(ptr.target) == 0) continue;
        // A lexical pointer (source word given) marks only that word.
        if (ptr.source == 0)
          std::fill(marked.begin(), marked.end(), true);
        else if (ptr.source <= marked.size())
          marked[ptr.source - 1] = true;
      }
      for (std::size_t w = 0; w < syn.words.size(); ++w) {
        auto& count = senses[Normalise(StripMarker(syn.words[w]))];
        ++count.first;
        if (marked[w]) ++count.second;
      }
    }
  }
  // Decided only after all files are counted: 3 senses with 3 marked qualifies, 3 with 2 marked
  // does not.
  for (const auto& s : senses)
    if (s.second.second > 0 && s.second.second == s.second.first) m_offensive.insert(s.first);
  return WordListStatus::kOk;
}

const std::set<std::string>& WordNetLite::Lemmas(WordNetPos pos) const {
  return m_lemmas[int(pos)];
}

// Exact match on the normalised form; word is not normalised here, so "Ice_Cream" is not found.
bool WordNetLite::IsLemma(const std::string& word, WordNetPos pos) const {
  return m_lemmaLookup[int(pos)].count(word) != 0;
}

bool WordNetLite::IsLemma(const std::string& word) const {
  for (WordNetPos pos : kAllPos)
    if (IsLemma(word, pos)) return true;
  return false;
}

const std::multimap<std::string, std::string>& WordNetLite::Exceptions(WordNetPos pos) const {
  return m_exceptions[int(pos)];
}

// Collects candidates from three sources, the word itself, its exceptions and the suffix rules,
// and keeps those that are lemmas of pos. An unknown word gives an empty result.
std::vector<std::string> WordNetLite::BaseForms(const std::string& word, WordNetPos pos) const {
  std::vector<std::string> out;
  if (IsLemma(word, pos)) out.push_back(word);
  auto range = m_exceptions[int(pos)].equal_range(word);
  for (auto it = range.first; it != range.second; ++it)
    if (IsLemma(it->second, pos)) out.push_back(it->second);

  const Detachment* rules = nullptr;
  std::size_t count = 0;
  switch (pos) {
    case WordNetPos::kNoun:
      rules = kNounRules;
      count = std::size(kNounRules);
      break;
    case WordNetPos::kVerb:
      rules = kVerbRules;
      count = std::size(kVerbRules);
      break;
    case WordNetPos::kAdjective:
      rules = kAdjRules;
      count = std::size(kAdjRules);
      break;
    // Adverbs have no suffix rules: count stays 0 and the null rules pointer is never read.
    case WordNetPos::kAdverb:
      break;
  }
  for (std::size_t r = 0; r < count; ++r) {
    const std::string suffix = rules[r].suffix;
    // At least one character must remain before the suffix. The length test also has to come
    // first, since the unsigned subtraction would wrap for a shorter word.
    if (word.size() <= suffix.size() ||
        word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // "parties" with "ies" gives "part" + "y" = "party"; the "s" rule also offers "partie", which
    // the lemma test drops unless it is listed.
    std::string base = word.substr(0, word.size() - suffix.size()) + rules[r].ending;
    if (IsLemma(base, pos)) out.push_back(base);
  }
  // Two rules can reach the same base, as "likes" does through "s" and "es" to "like". Sorting
  // first is required because unique removes only adjacent equals.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool WordNetLite::IsLemmaOrInflection(const std::string& word) const {
  for (WordNetPos pos : kAllPos)
    if (!BaseForms(word, pos).empty()) return true;
  return false;
}

bool WordNetLite::IsOffensive(const std::string& word) const {
  if (m_offensive.count(word)) return true;
  // Stops an ordinary lemma from being judged by a base it merely resembles an inflection of; only
  // words that are not lemmas go on to BaseForms, where one offensive base in any part of speech
  // is enough.
  if (IsLemma(word)) return false;
  for (WordNetPos pos : kAllPos)
    for (const std::string& base : BaseForms(word, pos))
      if (m_offensive.count(base)) return true;
  return false;
}

}  // namespace lexvra::wordlists
