/*
 * Parses the WordNet database files into synsets held in memory and answers lookups on them. Load
 * reads the data, index and exception files of each part of speech, then the optional sense index,
 * and calls Finish, which derives the lemma tables and the offensive-word set from what the Add
 * methods gathered. The lookups read those derived tables, so they find no lemma until Finish has
 * run. Lemmas are matched in lower case with spaces in place of underscores, and callers must pass
 * words in that form.
 */
#include "tools/wordlists/WordNet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lexvra::wordlists {
namespace {

// Indexed by WnPos, as are the letters in PosLetter and the name tables below; all must keep the
// order noun, verb, adjective, adverb.
const char* const kDataFiles[kWnPosCount] = {"data.noun", "data.verb", "data.adj", "data.adv"};

// An offset is a position within one data file, so two files can use the same number. Putting the
// part of speech in the upper 32 bits keeps them apart: position 1 with offset 1740 (0x6CC) gives
// 0x1000006CC.
uint64_t OffsetKey(WnPos pos, uint32_t offset) {
  return (uint64_t(pos) << 32) | offset;
}

char PosLetter(WnPos pos) {
  return "nvar"[int(pos)];
}

// Folds the satellite letter 's' into Adj, so a caller that needs the difference must look at the
// letter itself. On an unknown letter *pos is left unchanged.
bool PosFromLetter(char c, WnPos* pos) {
  switch (c) {
    case 'n':
      *pos = WnPos::Noun;
      return true;
    case 'v':
      *pos = WnPos::Verb;
      return true;
    case 'a':
    case 's':
      *pos = WnPos::Adj;
      return true;
    case 'r':
      *pos = WnPos::Adv;
      return true;
    default:
      return false;
  }
}

// The lines of a database file, numbered from 1 for messages. The last
// line may lack its newline.
class LineReader {
 public:
  // Keeps only a view: the text must outlive the reader and the lines it hands out.
  explicit LineReader(std::string_view text) : m_text(text) {}
  // The next line without its newline; false after the last one.
  bool Next(std::string_view* line) {
    if (m_at >= m_text.size()) return false;
    std::size_t end = m_text.find('\n', m_at);
    if (end == std::string_view::npos) end = m_text.size();
    *line = m_text.substr(m_at, end - m_at);
    // This may step one past the end of the text when the last line has no newline; the >= test at
    // the top of Next allows for that.
    m_at = end + 1;
    ++m_number;
    return true;
  }
  std::size_t Number() const { return m_number; }

 private:
  std::string_view m_text;
  std::size_t m_at = 0;
  std::size_t m_number = 0;
};

// Splits [begin, end) at spaces into tokens, stopping at a token "|"; the
// gloss is what follows "| ".
struct Tokens {
  // Views into the tokenised line, valid only as long as its text is.
  std::vector<std::string_view> items;
  std::string_view gloss;
};

Tokens Tokenise(std::string_view line) {
  Tokens t;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    // Only a '|' that starts a token ends the fields; one inside a token is an ordinary character.
    // Without a '|' the gloss stays empty.
    if (line[i] == '|') {
      std::size_t g = i + 1;
      while (g < line.size() && line[g] == ' ') ++g;
      std::size_t e = line.size();
      while (e > g && (line[e - 1] == ' ' || line[e - 1] == '\r')) --e;
      t.gloss = line.substr(g, e - g);
      break;
    }
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    t.items.push_back(line.substr(i, j - i));
    i = j;
  }
  return t;
}

// Accepts digits of the given base and nothing else, so signs, blanks and an empty field fail.
// *out is written only on success. Leading zeros are fine: "0b" in base 16 is 11.
bool ParseUnsigned(std::string_view s, int base, uint32_t* out) {
  if (s.empty() || s.size() > 10) return false;
  uint32_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * base + d;
  }
  *out = v;
  return true;
}

// Strips semicolons as well as spaces, because they separate the parts of a gloss: "a pet; "
// becomes "a pet".
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == ';')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == ';')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

const char* WnFileName(WnPos pos) {
  static const char* const kNames[kWnPosCount] = {"noun", "verb", "adj", "adv"};
  return kNames[int(pos)];
}

const char* WnPosName(WnPos pos) {
  static const char* const kNames[kWnPosCount] = {"noun", "verb", "adjective", "adverb"};
  return kNames[int(pos)];
}

// Cuts a gloss in two at the first example. With [a pet; "the dog barked"] the quote follows "; ",
// so the definition is [a pet] and the one example is [the dog barked]. A gloss without such a
// quote is all definition and leaves the examples empty.
void SplitGloss(std::string_view gloss, std::string* definition,
                std::vector<std::string>* examples) {
  // Examples start at the first double quote that opens the gloss or follows
  // a semicolon; quotes inside the definition itself stay there.
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < gloss.size(); ++i) {
    if (gloss[i] != '"') continue;
    std::size_t k = i;
    while (k > 0 && gloss[k - 1] == ' ') --k;
    // Index k is now just past the last character before the quote that is not a space. In [the
    // letter "x"; "an x"] the first quote follows 'r' and the second 'x', so only the third starts
    // the examples.
    if (k == 0 || gloss[k - 1] == ';') {
      start = i;
      break;
    }
  }
  *definition = Trim(gloss.substr(0, start == std::string_view::npos ? gloss.size() : start));
  examples->clear();
  std::size_t i = start;
  while (i != std::string_view::npos && i < gloss.size()) {
    std::size_t close = gloss.find('"', i + 1);
    // An example whose closing quote is missing runs to the end of the gloss.
    if (close == std::string_view::npos) close = gloss.size();
    std::string example = Trim(gloss.substr(i + 1, close - i - 1));
    if (!example.empty()) examples->push_back(example);
    if (close >= gloss.size()) break;
    // Skip an attribution ("- Shakespeare") up to the next quote after ";".
    std::size_t next = std::string_view::npos;
    for (std::size_t j = close + 1; j < gloss.size(); ++j) {
      if (gloss[j] != '"') continue;
      std::size_t k = j;
      while (k > close + 1 && gloss[k - 1] == ' ') --k;
      // Index k never goes below close + 1, so gloss[k - 1] is at the earliest the closing quote
      // itself. A quote directly after it therefore does not start a new example.
      if (gloss[k - 1] == ';') {
        next = j;
        break;
      }
    }
    i = next;
  }
}

// Appends one synset for each data line, with the fields in the order offset, lexicographer file,
// type, word count, word and lex id pairs, pointer count, pointers of four fields, and the gloss
// after '|'. It stops at the first malformed line, leaving the synsets before it in place; Load
// discards them.
Status WordNetDb::AddDataFile(WnPos pos, std::string_view text) {
  LineReader lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    if (line.empty()) continue;
    if (line[0] == ' ') {  // the licence heading the file
      // The heading is taken from the noun file alone, so the licence is stored once. Each line
      // loses its leading number and keeps its line break.
      if (pos == WnPos::Noun) {
        std::string_view rest = line;
        while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
        std::size_t sp = rest.find(' ');  // the line number
        rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
        m_licence.append(rest);
        m_licence += '\n';
      }
      continue;
    }
    auto bad = [&](const char* what) {
      return Status::InvalidInput(std::string(kDataFiles[int(pos)]) + ": line " +
                                  std::to_string(lines.Number()) + ": " + what);
    };
    Tokens t = Tokenise(line);
    const auto& f = t.items;
    if (f.size() < 4) return bad("too few fields");
    WnSynset s;
    uint32_t lexFile = 0, wordCount = 0;
    if (!ParseUnsigned(f[0], 10, &s.offset)) return bad("bad offset");
    if (!ParseUnsigned(f[1], 10, &lexFile)) return bad("bad lexicographer file");
    s.lexFile = uint8_t(lexFile);
    if (f[2].size() != 1 || !PosFromLetter(f[2][0], &s.pos)) return bad("bad synset type");
    s.satellite = f[2][0] == 's';
    // The word count is hexadecimal, unlike the pointer count further down, which is decimal.
    if (!ParseUnsigned(f[3], 16, &wordCount) || wordCount == 0) return bad("bad word count");
    std::size_t k = 4;
    // The extra 1 is the pointer count field that follows the words. Two words need f[4] to f[7]
    // and the count in f[8], so at least nine fields; this is what allows f[k] to be read after
    // the loop.
    if (k + 2 * wordCount + 1 > f.size()) return bad("too few words");
    for (uint32_t w = 0; w < wordCount; ++w, k += 2) {
      WnWord word;
      std::string_view lemma = f[k];
      // Adjective position markers: (a), (p), (ip).
      std::size_t paren = lemma.find('(');
      // The marker goes only when the token ends in ')' and something stands before the '(':
      // "galore(ip)" becomes "galore", while a token that begins with '(' is kept whole.
      if (paren != std::string_view::npos && paren > 0 && lemma.back() == ')')
        lemma = lemma.substr(0, paren);
      word.lemma.assign(lemma);
      std::replace(word.lemma.begin(), word.lemma.end(), '_', ' ');
      uint32_t lexId = 0;
      if (!ParseUnsigned(f[k + 1], 16, &lexId)) return bad("bad lex id");
      word.lexId = uint8_t(lexId);
      s.words.push_back(std::move(word));
    }
    uint32_t pointerCount = 0;
    if (!ParseUnsigned(f[k], 10, &pointerCount)) return bad("bad pointer count");
    ++k;
    // A pointer takes four fields: symbol, offset, part of speech, source/target. The check covers
    // them all before the loop reads any.
    if (k + 4 * pointerCount > f.size()) return bad("too few pointers");
    for (uint32_t p = 0; p < pointerCount; ++p, k += 4) {
      WnPointer ptr;
      ptr.symbol.assign(f[k]);
      uint32_t srcTgt = 0;
      if (!ParseUnsigned(f[k + 1], 10, &ptr.offset)) return bad("bad pointer offset");
      if (f[k + 2].size() != 1 || !PosFromLetter(f[k + 2][0], &ptr.pos))
        return bad("bad pointer part of speech");
      if (f[k + 3].size() != 4 || !ParseUnsigned(f[k + 3], 16, &srcTgt))
        return bad("bad source/target");
      // The four hex digits hold two word numbers counted from 1: "0102" links word 1 of this
      // synset to word 2 of the target. A source of 0 stands for the whole synset, which
      // FindOffensive relies on.
      ptr.source = uint16_t(srcTgt >> 8);
      ptr.target = uint16_t(srcTgt & 0xFF);
      s.pointers.push_back(std::move(ptr));
    }
    // Verb frames follow; they are not used.
    SplitGloss(t.gloss, &s.definition, &s.examples);
    // The current size is the index the synset gets from the push_back below, so this line must
    // come before it.
    m_byOffset[OffsetKey(pos, s.offset)] = uint32_t(m_synsets.size());
    s.pos = pos;  // satellites live in the adjective file
    m_synsets.push_back(std::move(s));
  }
  return Status::Ok();
}

// Collects sense numbers and tag counts for Finish to attach to the senses. Lines that do not
// parse are skipped rather than reported, and a repeated key takes the later line's values.
void WordNetDb::AddSenseIndex(std::string_view text) {
  LineReader lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    // sense_key synset_offset sense_number tag_cnt
    Tokens t = Tokenise(line);
    if (t.items.size() < 4) continue;
    std::string_view key = t.items[0];
    std::size_t pct = key.find('%');
    if (pct == std::string_view::npos || pct + 1 >= key.size()) continue;
    char ssType = key[pct + 1];
    // In a key such as "dog%1:05:00::" the digit after '%' is the synset type. Types 3 and 5
    // (satellite) both become 'a', because Finish builds its key from the synset's part of speech,
    // where satellites are adjectives.
    char posLetter = ssType == '1'                      ? 'n'
                     : ssType == '2'                    ? 'v'
                     : (ssType == '3' || ssType == '5') ? 'a'
                     : ssType == '4'                    ? 'r'
                                                        : 0;
    uint32_t offset = 0, number = 0, count = 0;
    if (!posLetter || !ParseUnsigned(t.items[1], 10, &offset) ||
        !ParseUnsigned(t.items[2], 10, &number) || !ParseUnsigned(t.items[3], 10, &count))
      continue;
    std::string lemma = Lower(key.substr(0, pct));
    std::replace(lemma.begin(), lemma.end(), '_', ' ');
    // The key has to match the one Finish builds, character for character. The offset goes through
    // a number on both sides, so leading zeros vanish: "dog" at 02084071 is stored as
    // "dog%n:2084071".
    m_senseIndex[lemma + '%' + posLetter + ':' + std::to_string(offset)] = {uint16_t(number),
                                                                            count};
  }
}

// Builds the lookup tables and must run after all the Add calls, since later additions would not
// show in them. Each table is rebuilt from scratch, so a second call does not double the senses.
void WordNetDb::Finish() {
  m_lemmas.clear();
  for (uint32_t s = 0; s < m_synsets.size(); ++s) {
    const WnSynset& syn = m_synsets[s];
    for (uint16_t w = 0; w < syn.words.size(); ++w) {
      std::string lower = Lower(syn.words[w].lemma);
      // Number and count stay 0 for a sense that the sense index does not list, or when no index
      // was loaded.
      WnSense sense{s, w, 0, 0};
      auto it =
          m_senseIndex.find(lower + '%' + PosLetter(syn.pos) + ':' + std::to_string(syn.offset));
      if (it != m_senseIndex.end()) {
        sense.senseNumber = it->second.first;
        sense.tagCount = it->second.second;
      }
      m_lemmas[lower].push_back(sense);
    }
  }
  m_sortedLemmas.clear();
  m_sortedLemmas.reserve(m_lemmas.size());
  for (auto& [lemma, senses] : m_lemmas) {
    // Orders by part of speech, sense number, offset and word position. The last decides when one
    // synset holds the same lemma twice in different case: both share a key, and so a sense
    // number.
    std::sort(senses.begin(), senses.end(), [this](const WnSense& a, const WnSense& b) {
      const WnSynset& sa = m_synsets[a.synset];
      const WnSynset& sb = m_synsets[b.synset];
      if (sa.pos != sb.pos) return sa.pos < sb.pos;
      // Unnumbered senses go last, in file order.
      const unsigned na = a.senseNumber ? a.senseNumber : 0xFFFFu;
      const unsigned nb = b.senseNumber ? b.senseNumber : 0xFFFFu;
      if (na != nb) return na < nb;
      if (sa.offset != sb.offset) return sa.offset < sb.offset;
      return a.word < b.word;
    });
    m_sortedLemmas.push_back(lemma);
  }
  std::sort(m_sortedLemmas.begin(), m_sortedLemmas.end());
  for (int p = 0; p < kWnPosCount; ++p)
    m_posLookup[p] = {m_posLemmas[p].begin(), m_posLemmas[p].end()};
  // Needs only m_synsets, whose pointers are complete once every data file has been added.
  FindOffensive();
}

// Records which lemmas exist for a part of speech; the fields after the lemma are ignored. The set
// filled here is what IsLemma and BaseForms consult once Finish has copied it.
Status WordNetDb::AddIndexFile(WnPos pos, std::string_view text) {
  LineReader lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    if (line.empty() || line[0] == ' ') continue;  // the licence heading the file
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0)
      return Status::InvalidInput(std::string("index.") + WnFileName(pos) + ": line " +
                                  std::to_string(lines.Number()) + ": no lemma");
    std::string lemma = Lower(line.substr(0, space));
    std::replace(lemma.begin(), lemma.end(), '_', ' ');
    m_posLemmas[int(pos)].insert(std::move(lemma));
  }
  return Status::Ok();
}

// Reads irregular forms, each line a form followed by one or more bases, such as "mice mouse".
// Form and bases are normalised like the index lemmas, otherwise the IsLemma test in BaseForms
// would drop them.
Status WordNetDb::AddExceptionFile(WnPos pos, std::string_view text) {
  LineReader lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    const Tokens t = Tokenise(line);
    if (t.items.empty()) continue;
    if (t.items.size() < 2)
      return Status::InvalidInput(std::string(WnFileName(pos)) + ".exc: line " +
                                  std::to_string(lines.Number()) + ": a form without its base");
    auto normal = [](std::string_view word) {
      std::string w = Lower(word);
      std::replace(w.begin(), w.end(), '_', ' ');
      return w;
    };
    const std::string form = normal(t.items[0]);
    for (std::size_t k = 1; k < t.items.size(); ++k)
      m_exceptions[int(pos)].emplace(form, normal(t.items[k]));
  }
  return Status::Ok();
}

Status WordNetDb::Load(const std::string& dir, const std::string& senseIndexPath) {
  *this = WordNetDb();
  // Any failure empties the database again, so callers never see one that is half loaded. The
  // status is passed by value and survives the reset.
  auto fail = [this](Status st) {
    *this = WordNetDb();
    return st;
  };
  // One buffer serves every file. Each read overwrites it, so the parsers must copy what they keep
  // out of their views.
  std::string text;
  for (int p = 0; p < kWnPosCount; ++p) {
    const std::string path = dir + "/" + kDataFiles[p];
    Status st = ReadWholeFile(path, "WordNet file", kWordNetPackage, &text);
    if (!st.ok()) return fail(st);
    st = AddDataFile(WnPos(p), text);
    if (!st.ok()) return fail(Status::InvalidInput("WordNet file " + dir + "/" + st.message()));
    const std::string indexPath = dir + "/index." + WnFileName(WnPos(p));
    st = ReadWholeFile(indexPath, "WordNet file", kWordNetPackage, &text);
    if (!st.ok()) return fail(st);
    st = AddIndexFile(WnPos(p), text);
    if (!st.ok()) return fail(Status::InvalidInput("WordNet file " + dir + "/" + st.message()));
    const std::string excPath = dir + "/" + WnFileName(WnPos(p)) + ".exc";
    st = ReadWholeFile(excPath, "WordNet file", kWordNetPackage, &text);
    if (!st.ok()) return fail(st);
    st = AddExceptionFile(WnPos(p), text);
    if (!st.ok()) return fail(Status::InvalidInput("WordNet file " + dir + "/" + st.message()));
  }
  // The sense index is optional: with an empty path the senses stay unnumbered and are ordered by
  // offset within a part of speech.
  if (!senseIndexPath.empty()) {
    Status st = ReadWholeFile(senseIndexPath, "WordNet sense index", "wordnet-sense-index", &text);
    if (!st.ok()) return fail(st);
    AddSenseIndex(text);
  }
  Finish();
  return Status::Ok();
}

// Returns an index into the synset list, or -1 when no synset of that part of speech has the
// offset.
int32_t WordNetDb::FindSynset(WnPos pos, uint32_t offset) const {
  auto it = m_byOffset.find(OffsetKey(pos, offset));
  return it == m_byOffset.end() ? -1 : int32_t(it->second);
}

// Returns null for an unknown lemma. The pointer leads into m_lemmas, so the next Load or Finish
// invalidates it.
const std::vector<WnSense>* WordNetDb::Senses(const std::string& lowerLemma) const {
  auto it = m_lemmas.find(lowerLemma);
  return it == m_lemmas.end() ? nullptr : &it->second;
}

bool WordNetDb::IsLemma(const std::string& word, WnPos pos) const {
  return m_posLookup[int(pos)].count(word) != 0;
}

bool WordNetDb::IsLemma(const std::string& word) const {
  for (int p = 0; p < kWnPosCount; ++p)
    if (IsLemma(word, WnPos(p))) return true;
  return false;
}

// Gathers candidates from three sources (the word itself, the exception list and the suffix rules)
// and keeps those that are lemmas of this part of speech. "boxes" as a noun yields "boxe" by the
// first rule and "box" by the "xes" rule; the lemma test decides which stay. The result is sorted,
// and empty when nothing fits.
std::vector<std::string> WordNetDb::BaseForms(const std::string& word, WnPos pos) const {
  struct Detachment {
    const char* suffix;
    const char* ending;
  };
  static constexpr Detachment kNoun[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},
                                         {"zes", "z"},   {"ches", "ch"}, {"shes", "sh"},
                                         {"men", "man"}, {"ies", "y"}};
  static constexpr Detachment kVerb[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                         {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
  static constexpr Detachment kAdj[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
  std::vector<std::string> out;
  if (IsLemma(word, pos)) out.push_back(word);
  auto range = m_exceptions[int(pos)].equal_range(word);
  for (auto it = range.first; it != range.second; ++it)
    if (IsLemma(it->second, pos)) out.push_back(it->second);
  const Detachment* rules = nullptr;
  std::size_t count = 0;
  switch (pos) {
    case WnPos::Noun:
      rules = kNoun, count = std::size(kNoun);
      break;
    case WnPos::Verb:
      rules = kVerb, count = std::size(kVerb);
      break;
    case WnPos::Adj:
      rules = kAdj, count = std::size(kAdj);
      break;
    // Adverbs have no suffix rules, so count stays 0 and only the word itself and its exceptions
    // can match.
    case WnPos::Adv:
      break;
  }
  for (std::size_t r = 0; r < count; ++r) {
    const std::string_view suffix = rules[r].suffix;
    // The word must be longer than the suffix, so a bare "ing" or "men" is not cut down to an
    // empty stem.
    if (word.size() <= suffix.size() ||
        word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::string base = word.substr(0, word.size() - suffix.size()) + rules[r].ending;
    if (IsLemma(base, pos)) out.push_back(std::move(base));
  }
  std::sort(out.begin(), out.end());
  // Different rules can reach the same base: for the verb "bakes" both "s" to "" and "es" to "e"
  // give "bake". Sorting first is what lets unique remove the repeats.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool WordNetDb::IsLemmaOrInflection(const std::string& word) const {
  for (int p = 0; p < kWnPosCount; ++p)
    if (!BaseForms(word, WnPos(p)).empty()) return true;
  return false;
}

// A word that is a lemma itself is judged on its own entry alone. Only a word that is not one
// takes the mark from a base form, so a harmless lemma that looks like an inflection of an
// offensive one is not flagged.
bool WordNetDb::IsOffensive(const std::string& word) const {
  if (m_offensive.count(word)) return true;
  if (IsLemma(word)) return false;
  for (int p = 0; p < kWnPosCount; ++p)
    for (const std::string& base : BaseForms(word, WnPos(p)))
      if (m_offensive.count(base)) return true;
  return false;
}

void WordNetDb::FindOffensive() {
  // The usage-domain synsets (nouns with "-u" member pointers) named
  // "obscenity" or "ethnic slur", then every word a ";u" pointer links to
  // one of them: the whole synset's words, or the one word of a lexical
  // pointer.
  m_offensive.clear();
  std::unordered_set<uint32_t> domains;
  for (uint32_t i = 0; i < m_synsets.size(); ++i) {
    const WnSynset& syn = m_synsets[i];
    if (syn.pos != WnPos::Noun) continue;
    const bool isDomain = std::any_of(syn.pointers.begin(), syn.pointers.end(),
                                      [](const WnPointer& ptr) { return ptr.symbol == "-u"; });
    if (!isDomain) continue;
    for (const WnWord& w : syn.words) {
      const std::string lemma = Lower(w.lemma);
      // Offsets alone identify the domains here because only noun synsets reach this line; the
      // loop below checks that a pointer's target is a noun before comparing.
      if (lemma == "obscenity" || lemma == "ethnic slur") domains.insert(syn.offset);
    }
  }
  std::unordered_map<std::string, std::pair<unsigned, unsigned>> senses;  // total, offensive
  for (const WnSynset& syn : m_synsets) {
    std::vector<bool> marked(syn.words.size(), false);
    for (const WnPointer& ptr : syn.pointers) {
      if (ptr.symbol != ";u" || ptr.pos != WnPos::Noun || !domains.count(ptr.offset)) continue;
      if (ptr.source == 0)
        std::fill(marked.begin(), marked.end(), true);
      else if (ptr.source <= marked.size())
        marked[ptr.source - 1] = true;
    }
    for (std::size_t w = 0; w < syn.words.size(); ++w) {
      // Counts every sense of the lower-cased lemma, over all parts of speech, marked or not.
      auto& count = senses[Lower(syn.words[w].lemma)];
      ++count.first;
      if (marked[w]) ++count.second;
    }
  }
  // A lemma is offensive only if all its senses are marked: with counts of 2 total and 1 marked it
  // stays out, with 2 and 2 it goes in.
  for (const auto& [lemma, count] : senses)
    if (count.second > 0 && count.second == count.first) m_offensive.insert(lemma);
}

}  // namespace lexvra::wordlists
