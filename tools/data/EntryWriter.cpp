#include "tools/data/EntryWriter.h"

#include "tools/common/TextReflow.h"
#include "tools/data/ArchaicText.h"
#include "tools/data/MarkupText.h"
#include "tools/data/SenseSayings.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

namespace lexvra::data {
namespace {

// Cuts text (plain, before escaping) at a sentence end near limit bytes.
std::string CutText(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = text.rfind(". ", limit);
  // A sentence end in the first half would lose too much, so the cut falls back to a space and "
  // ..." marks it. With a limit of 420, a sentence ending at 150 is passed over because 150 < 210.
  if (cut == std::string::npos || cut < limit / 2) {
    cut = text.rfind(' ', limit);
    if (cut == std::string::npos) cut = limit;
    return text.substr(0, cut) + " ...";
  }
  // Keeps the full stop but not the space after it.
  return text.substr(0, cut + 1);
}

// WordNet's names of its usage domains, as a dictionary's labels read
// (and as GCIDE's usage marks become: archaic, informal).
std::string LabelName(const std::string& domain) {
  static const std::map<std::string, std::string> kNames = {
      {"archaism", "archaic"},         {"colloquialism", "informal"},
      {"disparagement", "derogatory"}, {"ethnic slur", "offensive"},
      {"obscenity", "vulgar"},         {"vulgarism", "vulgar"},
      {"formality", "formal"},         {"trade name", "trademark"},
      {"regionalism", "regional"},     {"combining form", "combining form"}};
  auto it = kNames.find(domain);
  return it == kNames.end() ? domain : it->second;
}

// Labels that tell how a word sounds to a reader (its register), as
// opposed to its grammar (plural) or its field (football).
bool IsRegisterLabel(const std::string& label) {
  static const std::set<std::string> kRegister = {
      "archaic",   "informal", "slang",    "derogatory", "offensive",  "vulgar",
      "euphemism", "dialect",  "regional", "formal",     "street name"};
  return kRegister.count(label) != 0;
}

// Two capitals or more and no lower-case letter: LISP, NATO.
bool IsAllCapitals(std::string_view word) {
  std::size_t capitals = 0;
  for (char c : word) {
    if (c >= 'a' && c <= 'z') return false;
    if (c >= 'A' && c <= 'Z') ++capitals;
  }
  return capitals >= 2;
}

// WordNet's lexicographer files of groups of people (noun.group) and of
// people (noun.person).
constexpr uint8_t kGroupField = 14;
constexpr uint8_t kPersonField = 18;

// Words for a person that insult, which WordNet lists among a meaning's
// words without a label (adulteress: hussy, slut, strumpet ...): shown as
// synonyms, they say so.
bool IsDerogatoryName(const std::string& word) {
  static const std::set<std::string> kWords = {"bimbo", "bitch", "floozie",  "floozy", "harlot",
                                               "hussy", "jade",  "slattern", "slut",   "strumpet",
                                               "tart",  "tramp", "trollop",  "whore",  "wench"};
  return kWords.count(word) != 0;
}

// True when two pronunciations (markup) have the same consonants, voiced
// or not (mouth: /maʊθ/ the noun, /maʊð/ the verb): one syllable said two
// ways differs in its vowel or its voicing, and a respelling that changes
// more is a slip of GCIDE's (brood "br[=o]ch").
bool SameConsonants(const std::string& a, const std::string& b) {
  static const std::set<std::string> kVowels = {"&rh", "&ql", "&qm", "&rb", "&rf", "&re",
                                                "&qi", "&ro", "&si", "&rk", "&ra", "&qj",
                                                "&qh", "&qb", "&qc", "&qd", "&qe"};
  static const std::map<std::string, std::string> kVoiceless = {
      {"&qk", "&rd"}, {"&sm", "&sg"}, {"&sj", "&rl"}, {"&rg", "&rc"},
      {"&ri", "&se"}, {"&rj", "&sh"}, {"&rm", "&sa"}};
  const auto consonants = [&](const std::string& m) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 3 <= m.size(); i += 3) {
      std::string code = m.substr(i, 3);
      if (kVowels.count(code)) continue;
      if (auto it = kVoiceless.find(code); it != kVoiceless.end()) code = it->second;
      out.push_back(code);
    }
    return out;
  };
  return consonants(a) == consonants(b);
}

}  // namespace

std::set<std::string> MeaningWords(std::string_view text) {
  static const std::set<std::string> kCommon = {
      "with",  "that",    "which",      "from",   "this",      "have",     "been",   "into",
      "used",  "being",   "other",      "such",   "more",      "make",     "made",   "some",
      "their", "them",    "they",       "when",   "what",      "also",     "very",   "form",
      "like",  "than",    "especially", "thing",  "something", "someone",  "person", "kind",
      "state", "quality", "act",        "one",    "any",       "anything", "there",  "where",
      "whose", "usually", "often",      "called", "under",     "over",     "upon",   "about",
      "each",  "most",    "much",       "many",   "same",      "certain"};
  std::set<std::string> out;
  std::string word;
  auto flush = [&] {
    if (word.size() >= 4 && !kCommon.count(word)) {
      // A crude stem, so that "lines" meets "line" and "reclining" "recline".
      for (const char* suffix : {"ing", "ed", "es", "s", "ly"}) {
        const std::size_t n = std::char_traits<char>::length(suffix);
        if (word.size() >= n + 4 && word.compare(word.size() - n, n, suffix) == 0) {
          word.resize(word.size() - n);
          break;
        }
      }
      if (!word.empty() && word.back() == 'e') word.pop_back();
      out.insert(word);
    }
    word.clear();
  };
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
      word += char(c | 0x20);
    else
      flush();
  }
  flush();
  return out;
}

bool IsListOfForms(const std::string& etymology) {
  std::size_t start = etymology.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const std::string head = Lower(etymology.substr(start, 60));
  static const char* const kForms[] = {"compar.", "superl.",  "pl.",   "pl ",    "imp.",
                                       "p. p.",   "p.p.",     "pres.", "p. pr.", "pret.",
                                       "3d pers", "obs. imp", "sing.", "n.; pl", "dual"};
  for (const char* form : kForms)
    if (head.rfind(form, 0) == 0) return true;
  // Forms of a pronoun (who: "Possess. whose; object. whom.") and notes on
  // the word's use or spelling are no etymology either.
  static const char* const kNotes[] = {"possess.",
                                       "poss.",
                                       "nom.",
                                       "obj.",
                                       "object.",
                                       "usually, compar.",
                                       "commonly in the pl",
                                       "generally used in the pl",
                                       "usually in the pl",
                                       "sometimes written",
                                       "spelled ",
                                       "written also"};
  for (const char* note : kNotes)
    if (head.rfind(note, 0) == 0) return true;
  return head.find("; p. p.") != std::string::npos || head.find("; superl.") != std::string::npos;
}

std::string CutBeforeLoss(const std::string& etymology) {
  const std::size_t lost = etymology.find('?');
  if (lost == std::string::npos) return etymology;
  const std::size_t cut = etymology.find_last_of(";,", lost);
  if (cut == std::string::npos) return "";
  std::string kept = etymology.substr(0, cut);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  // What stays must still name a source: "NL." of "NL., fr. Gr. ?".
  if (kept.size() < 2) return "";
  if (kept.back() != '.') kept += '.';
  return kept;
}

std::string DropSenseNotes(const std::string& etymology) {
  if (etymology.find("sense") == std::string::npos) return etymology;
  // "sense 2", "senses 6 and 7", "senses 1 & 2", "sense 7, at least".
  static const std::regex kMention(R"(\b[Ss]enses? (?:\d|\([a-z]\)))");
  static const std::regex kBracket(R"( ?\([^()]*\bsenses? \d[^()]*\))");
  static const std::regex kQualifier(
      R"(([A-Za-z.]) in senses? \d+[a-z]?(?:(?:,| and| &| or)+ \d+[a-z]?)*)");
  std::string text = std::regex_replace(etymology, kBracket, "");
  text = std::regex_replace(text, kQualifier, "$1");
  std::smatch m;
  if (!std::regex_search(text, m, kMention)) return text;
  // The clause holding the first mention starts after a stop, semicolon or
  // colon followed by one of the words that open such a note.
  static const std::regex kClause(R"([.;:] (?:In|in|For|for|Cf\.,?|and|but) )");
  const std::string before = text.substr(0, std::size_t(m.position(0)));
  std::size_t cut = std::string::npos;
  for (auto it = std::sregex_iterator(before.begin(), before.end(), kClause);
       it != std::sregex_iterator(); ++it)
    cut = std::size_t(it->position(0));
  if (cut == std::string::npos) return "";
  std::string kept = text.substr(0, cut);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == ',')) kept.pop_back();
  if (kept.size() < 2 || std::regex_search(kept, kMention)) return "";
  if (kept.back() != '.') kept += '.';
  return kept;
}

std::string DropHomographNumbers(const std::string& etymology) {
  // Webster numbers its homographs ("2d back, n. + bone.", "See 1st
  // pref. un-"); this dictionary names words as they are, so the number
  // goes with the part of speech that told the homographs apart.
  static const std::regex kNumbered(
      R"(\b(?:1st|2d|3d|[4-9]th) ((?:\{[^{}]*\}|[A-Za-z][A-Za-z'-]*)(?: [A-Za-z-]+)?)(, (?:n|v|a|adv|prep|pron|conj|interj|pref|suff)\.(?: [it]\.)?)?)");
  static const std::regex kBefore(
      R"(\b(?:1st|2d|3d|[4-9]th) (?:(?:n|v|a|adv|pref|suff)\.(?: [it]\.)? )?)");
  std::string text;
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(etymology.begin(), etymology.end(), kNumbered);
       it != std::sregex_iterator(); ++it) {
    text.append(etymology, at, std::size_t(it->position(0)) - at);
    text += (*it)[1].str();
    at = std::size_t(it->position(0) + it->length(0));
    // The part of speech closed the origin: its stop stays.
    if ((*it)[2].matched && at == etymology.size()) text += '.';
  }
  text.append(etymology, at, std::string::npos);
  return std::regex_replace(text, kBefore, "");
}

std::string DropNoteReferences(const std::string& etymology) {
  // GCIDE points at its own notes and neighboring entries, which this
  // dictionary does not show: "See Note below.", "See note below, and
  // August, a.", "fr. peck, v. (below)", "See ism, above."
  static const std::regex kSeeNote(R"( ?See (?:the )?[Nn]ote,? (?:below|above)\.)");
  static const std::regex kNoteAnd(R"([Nn]ote,? (?:below|above),? and )");
  static const std::regex kBracket(R"( \((?:above|below)\))");
  static const std::regex kTrailing(R"(, (?:above|below)\.)");
  std::string text = std::regex_replace(etymology, kSeeNote, "");
  text = std::regex_replace(text, kNoteAnd, "");
  text = std::regex_replace(text, kBracket, "");
  text = std::regex_replace(text, kTrailing, ".");
  for (std::size_t at; (at = text.find("..")) != std::string::npos;) text.erase(at, 1);
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string RepairGcideCodes(const std::string& etymology) {
  // Two slips of GCIDE's notation: "t>ae/ra" for t[ae]ra (Icelandic),
  // "recro[^i]/tre" with a stray slash after a letter's code.
  std::string text = etymology;
  for (std::size_t at; (at = text.find(">ae/")) != std::string::npos;) text.replace(at, 4, "[ae]");
  for (std::size_t at; (at = text.find("]/")) != std::string::npos;) text.erase(at + 1, 1);
  return text;
}

std::string GreekToLatin(const std::string& etymology) {
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto isMark = [](char c) { return c == '\'' || c == '"' || c == '`' || c == '^' || c == '~'; };
  std::string out;
  out.reserve(etymology.size() + 16);
  std::size_t i = 0;
  while (i < etymology.size()) {
    // A character code ([e^], [=a]) is no Greek, whatever marks it holds.
    if (etymology[i] == '[') {
      const std::size_t close = etymology.find(']', i);
      if (close != std::string::npos && close - i <= 9 &&
          etymology.find_first_of(" [", i + 1) > close) {
        out.append(etymology, i, close - i + 1);
        i = close + 1;
        continue;
      }
    }
    // A run of letters and marks; GCIDE writes a Greek word with its
    // accent (` ^ ~) after a letter: lepidwto`s, a'i^qos, "ra`pys.
    std::size_t end = i;
    while (end < etymology.size() && (isLetter(etymology[end]) || isMark(etymology[end]))) ++end;
    if (end == i) {
      out += etymology[i++];
      continue;
    }
    const std::string_view run(etymology.data() + i, end - i);
    bool greek = false;
    for (std::size_t k = 1; k < run.size(); ++k)
      if ((run[k] == '`' || run[k] == '^' || run[k] == '~') && isLetter(run[k - 1])) greek = true;
    if (!greek) {
      out.append(run);
      i = end;
      continue;
    }
    std::string word;
    bool rough = false;
    std::string letters;
    for (char c : run) {
      if (c == '"') rough = true;
      if (!isMark(c)) letters += c;
    }
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const char c = letters[k];
      // Some words are spelled with the digraphs ch, th, ph already.
      const char lower = char(c | 0x20);
      if ((lower == 'c' || lower == 't' || lower == 'p') && k + 1 < letters.size() &&
          letters[k + 1] == 'h') {
        word += c;
        word += letters[++k];
        continue;
      }
      switch (c) {
        case 'q':
          word += "th";
          break;
        case 'Q':
          word += "Th";
          break;
        case 'f':
          word += "ph";
          break;
        case 'F':
          word += "Ph";
          break;
        case 'c':
          word += "ch";
          break;
        case 'C':
          word += "Ch";
          break;
        case 'w':
          word += "[=o]";
          break;  // GCIDE's notation: long o, long e
        case 'W':
          word += "[=O]";
          break;
        case 'h':
          word += "[=e]";
          break;
        case 'H':
          word += "E";
          break;
        default:
          word += c;
      }
    }
    if (rough && !word.empty()) {
      // The rough breathing: an h before the word, after an initial r.
      const bool upper = word[0] >= 'A' && word[0] <= 'Z';
      if (word[0] == '[')  // a long vowel first: [=e]
        word.insert(0, upper ? "H" : "h");
      else if (word[0] == 'r' || word[0] == 'R')
        word.insert(1, "h");
      else
        word = (upper ? "H" : "h") + std::string(1, upper ? char(word[0] - 'A' + 'a') : word[0]) +
               word.substr(1);
    }
    out += word;
    i = end;
  }
  return out;
}

std::string WordNetTypography(const std::string& markup, bool quoted) {
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::string out;
  out.reserve(markup.size());
  for (std::size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if (c == '-' && i + 1 < markup.size() && markup[i + 1] == '-') {
      // "--" is WordNet's dash: an em dash with the spacing it had.
      out += "&hg";
      while (i + 1 < markup.size() && markup[i + 1] == '-') ++i;
      continue;
    }
    if (c == '`') {
      // `word' quoting: the quote closes at the first ' that no letter
      // follows (so `don't know' keeps its apostrophe).
      std::size_t close = std::string::npos;
      for (std::size_t j = i + 1; j < markup.size() && markup[j] != '`'; ++j)
        if (markup[j] == '\'' && (j + 1 == markup.size() || !isLetter(markup[j + 1]))) {
          close = j;
          break;
        }
      if (close != std::string::npos && close > i + 1) {
        const std::string inner = markup.substr(i + 1, close - i - 1);
        if (inner.find_first_of("{}") == std::string::npos) {
          out += quoted ? "\"" + WordNetTypography(inner, true) + "\""
                        : Tag(kTagCe, WordNetTypography(inner));
          i = close;
          continue;
        }
      }
      out += '\'';
      continue;
    }
    out += c;
  }
  return out;
}

EntryWriter::EntryWriter(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts,
                         const EntryPlan& plan, const ExceptionsByBase& exceptions,
                         const PronounceFn& pronounce, const BuilderOptions& options,
                         BuildStats* stats, std::vector<std::string>* soundWords)
    : m_db(db),
      m_gcide(gcide),
      m_facts(facts),
      m_plan(plan),
      m_entries(plan.entries),
      m_exceptionsOf(exceptions),
      m_phrasesOf(plan.phrasesOf),
      m_pronounce(pronounce),
      m_options(options),
      m_stats(*stats),
      m_soundWords(*soundWords) {
  for (const auto& [british, american] : facts.spellingPairs) {
    m_americanOf.emplace(british, american);
    m_britishOf.emplace(american, british);
  }
  m_formsOf = [this](const std::string& word) {
    std::vector<std::string> forms;
    for (WnPos pos : {WnPos::Noun, WnPos::Verb, WnPos::Adj})
      for (std::string& f : RegularInflections(word, pos)) forms.push_back(std::move(f));
    if (auto it = m_exceptionsOf.find(word); it != m_exceptionsOf.end())
      for (const auto& [form, pos] : it->second) forms.push_back(form);
    return forms;
  };
  m_synsetTags.assign(m_db.Synsets().size(), 0);
  m_mainWord.assign(m_db.Synsets().size(), -1);
  // The most tagged word of each meaning, when one is tagged more than the
  // others.
  std::vector<uint32_t> best(m_db.Synsets().size(), 0), second(m_db.Synsets().size(), 0);
  for (const std::string& lemma : m_db.SortedLemmas())
    for (const WnSense& s : *m_db.Senses(lemma)) {
      m_synsetTags[s.synset] += s.tagCount;
      if (s.tagCount > best[s.synset]) {
        second[s.synset] = best[s.synset];
        best[s.synset] = s.tagCount;
        m_mainWord[s.synset] = s.word;
      } else if (s.tagCount > second[s.synset]) {
        second[s.synset] = s.tagCount;
      }
    }
  for (std::size_t i = 0; i < best.size(); ++i)
    if (best[i] == second[i]) m_mainWord[i] = -1;
}

VerbForm EntryWriter::GcideVerbForm(const std::string& form, const std::string& verb) const {
  if (!m_gcide) return VerbForm::Unknown;
  for (uint32_t g : m_gcide->Find(form)) {
    const GcideEntry& e = m_gcide->Entries()[g];
    if (InflectionBase(e) != verb) continue;
    const std::string pos = Lower(e.partOfSpeech);
    if (pos.rfind("imp. & p. p.", 0) == 0) return VerbForm::PastAndParticiple;
    if (pos.rfind("imp.", 0) == 0 || pos.rfind("pret.", 0) == 0) return VerbForm::Past;
    if (pos.rfind("p. p.", 0) == 0) return VerbForm::Participle;
  }
  return VerbForm::Unknown;
}

std::string EntryWriter::Spelling(const std::string& word, int pos) const {
  auto accented = m_facts.accented.find(word);
  if (accented == m_facts.accented.end()) return word;
  const int only = accented->second.pos;
  return only < 0 || only == pos ? accented->second.word : word;
}

std::string EntryWriter::WrittenName(const std::string& phrase) const {
  // A phrase shows the senses of its lower-case spelling; a name (New
  // York, Einstein, DNA) has none and shows those of its most used
  // spelling, written so.
  std::string written = phrase;
  std::map<std::string, uint32_t> spellings;
  if (const std::vector<WnSense>* senses = m_db.Senses(phrase))
    for (const WnSense& s : *senses) spellings[m_db.LemmaOf(s)] += s.tagCount + 1;
  if (!spellings.count(phrase)) {
    uint32_t best = 0;
    for (const auto& [form, count] : spellings)
      if (count > best) written = form, best = count;
  }
  return written;
}

std::string EntryWriter::XRef(const std::string& word, int32_t self) {
  const std::string text = MarkupFromUtf8(Spelling(word, -1));
  const int32_t n = EntryFor(word);
  if (n < 0 || n == self) return text;
  // Entry 0 cannot be named by number (a click treats 0 as no number and
  // looks the word up, which finds it all the same).
  return n == 0 ? Tag(kTagCrossReference, text) : Tag(kTagCrossReference, text, n);
}

std::string EntryWriter::XRefGcide(const std::string& word, int32_t self) {
  const int32_t n = EntryFor(word);
  // A GCIDE name with a space in it also stays plain text, even when the plan has an entry for it.
  if (n < 0 || n == self || word.find(' ') != std::string::npos) return MarkupFromUtf8(word);
  // GCIDE capitalises every headword it names; show the word as entered.
  return n == 0 ? Tag(kTagCrossReference, m_entries[n].key)
                : Tag(kTagCrossReference, m_entries[n].key, n);
}

std::string EntryWriter::SenseLabels(const WnSynset& syn, uint32_t synset, uint16_t word,
                                     const std::string& definition) const {
  std::vector<std::string> labels;
  const std::string lowerDefinition = Lower(definition);
  for (const WnPointer& ptr : syn.pointers) {
    if (ptr.symbol != ";c" && ptr.symbol != ";r" && ptr.symbol != ";u") continue;
    // A lexical label belongs to one word of the meaning (have sex is not
    // an archaism; know in that sense is).
    if (ptr.source != 0 && ptr.source != word + 1) continue;
    const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
    if (t < 0) continue;
    const std::string label =
        LabelName(m_db.Synsets()[t].words[0].lemma);  // "slang", "United Kingdom"
    // WordNet gives most register labels to the whole meaning, though they
    // fit only its rarer words: in away and forth "(archaic)" is forth's,
    // in thoroughly, soundly and good "(informal)" is not thoroughly's.
    // The meaning's most used word does without it.
    if (ptr.symbol == ";u" && ptr.source == 0 && syn.words.size() > 1 && IsRegisterLabel(label) &&
        m_mainWord[synset] == int(word))
      continue;
    if (std::find(labels.begin(), labels.end(), label) != labels.end()) continue;
    // The gloss may name the field itself: "(American football) the position ...",
    // "(comparative of 'much' ...)".
    if (lowerDefinition.find("(" + Lower(label) + ")") != std::string::npos ||
        lowerDefinition.rfind("(" + Lower(label) + " ", 0) == 0)
      continue;
    labels.push_back(label);
  }
  // A gloss may say which word of the meaning a label belongs to: cookie's
  // "('biscuit' is the British term)" makes "United Kingdom" biscuit's,
  // off's "('forth' is obsolete)" makes "archaic" forth's.
  {
    static const std::regex kNamed(R"(\(`([^']+)' is ([^)]*)\))");
    const std::string& own = syn.words[word].lemma;
    for (auto it = std::sregex_iterator(definition.begin(), definition.end(), kNamed);
         it != std::sregex_iterator(); ++it) {
      if (Lower((*it)[1].str()) == Lower(own)) continue;
      const std::string said = Lower((*it)[2].str());
      auto drop = [&](const char* label) {
        labels.erase(std::remove(labels.begin(), labels.end(), label), labels.end());
      };
      if (said.find("british") != std::string::npos) drop("United Kingdom");
      if (said.find("american") != std::string::npos) drop("United States");
      if (said.find("obsolete") != std::string::npos || said.find("archaic") != std::string::npos)
        drop("archaic");
      if (said.find("informal") != std::string::npos || said.find("slang") != std::string::npos ||
          said.find("colloquial") != std::string::npos) {
        drop("informal");
        drop("slang");
      }
    }
  }
  // The races of an old classification (a member of the Caucasoid race)
  // and colour as a race are named so no longer.
  {
    static const std::regex kRaces(
        R"(\b(Caucasoid|Negroid|Mongoloid|Australoid|negroid|mongoloid|white race|Negro race|Mongolian race)\b)");
    const bool people =
        syn.lexFile == kGroupField || syn.lexFile == kPersonField || syn.pos == WnPos::Adj;
    const std::string own = Lower(syn.words[word].lemma);
    const bool current = own.find("people of") != std::string::npos;
    const bool marked = std::any_of(labels.begin(), labels.end(), [](const std::string& l) {
      return l == "offensive" || l == "derogatory" || l == "dated";
    });
    if (people && !current && !marked && std::regex_search(definition, kRaces))
      labels.insert(labels.begin(), "dated");
  }
  // A label inside another says less: "(military law)" without "(military)".
  std::vector<std::string> kept;
  for (const std::string& label : labels) {
    const bool inside = std::any_of(labels.begin(), labels.end(), [&](const std::string& other) {
      return other != label && other.find(label) != std::string::npos;
    });
    if (!inside && kept.size() < 2) kept.push_back(label);
  }
  std::string out;
  for (const std::string& label : kept) out += Tag(kTagAl, MarkupFromUtf8(label)) + " ";
  return out;
}

std::string EntryWriter::RelatedLines(const WnSense& s, const std::string& lemmaLower,
                                      int32_t self) {
  const WnSynset& syn = m_db.Synsets()[s.synset];
  auto line = [](const char* label, const std::vector<std::string>& items) {
    if (items.empty()) return std::string();
    std::string content = Tag(kTagAj, label) + " ";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) content += ", ";
      content += items[i];
    }
    return Tag(kTagIndentedLine, content);
  };
  std::vector<std::string> synonyms, antonyms, related, typeOf;
  std::set<std::string> seen{lemmaLower};
  for (const WnWord& w : syn.words) {
    if (!seen.insert(Lower(w.lemma)).second) continue;
    if (synonyms.size() < 8)
      synonyms.push_back(XRef(w.lemma, self) +
                         (syn.lexFile == kPersonField && IsDerogatoryName(Lower(w.lemma))
                              ? " " + Tag(kTagAl, "derogatory")
                              : std::string()));
  }
  int hypernyms = 0;
  for (const WnPointer& ptr : syn.pointers) {
    const bool lexical = ptr.source != 0;
    if (lexical && ptr.source != s.word + 1) continue;  // another word's link
    const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
    if (t < 0) continue;
    const WnSynset& target = m_db.Synsets()[t];
    auto targetWord = [&]() -> const std::string& {
      const uint16_t w = ptr.target ? ptr.target - 1 : 0;
      return target.words[w < target.words.size() ? w : 0].lemma;
    };
    if (ptr.symbol == "!") {
      if (seen.insert("!" + Lower(targetWord())).second && antonyms.size() < 6)
        antonyms.push_back(XRef(targetWord(), self));
    } else if (ptr.symbol == "&" || ptr.symbol == "^") {
      if (seen.insert(Lower(targetWord())).second && related.size() < 6)
        related.push_back(XRef(targetWord(), self));
    } else if ((ptr.symbol == "@" || ptr.symbol == "@i") && hypernyms < 2) {
      ++hypernyms;
      if (seen.insert(Lower(targetWord())).second) typeOf.push_back(XRef(targetWord(), self));
    }
  }
  return line("Synonyms:", synonyms) + line("Opposite:", antonyms) + line("See also:", related) +
         line("Type of:", typeOf);
}

std::string EntryWriter::SenseText(const PlannedEntry& p, const WnSense& s, int number,
                                   int32_t self, const std::string* phrase) {
  const bool inPhrase = phrase != nullptr;
  const WnSynset& syn = m_db.Synsets()[s.synset];
  std::string text = SenseLabels(syn, s.synset, s.word, syn.definition);
  const std::string& form = m_db.LemmaOf(s);
  const std::string shown = Spelling(form, int(syn.pos));
  // A sense spelled otherwise than its entry or phrase names its spelling.
  if (inPhrase ? form != *phrase
               : !p.split && shown != p.headword &&
                     !(p.capitalHead && Lower(shown) == Lower(p.headword))) {
    std::string named = Tag(kTagBc, MarkupFromUtf8(shown));
    // A capitalised spelling said otherwise (Polish beside polish) with its
    // own pronunciation and recording.
    if (!inPhrase && m_pronounce && Lower(shown) == Lower(p.headword)) {
      const Pronunciation own = m_pronounce(shown, kReadAlone);
      if (!own.markup.empty() && own.markup != m_headSaid.markup) {
        named += " " + SaidTags(p, shown, own);
      }
    }
    text += Tag(kTagBg, named) + " ";
  }
  // A gloss that ends in a colon (not any other:) takes its examples after
  // a colon of its own.
  std::string gloss = syn.definition;
  while (!gloss.empty() && (gloss.back() == ':' || gloss.back() == ' ')) gloss.pop_back();
  std::string definition = WordNetTypography(MarkupFromUtf8(gloss));
  if (definition.empty()) definition = MarkupFromUtf8(syn.words[0].lemma);
  text += definition;
  const std::size_t maxExamples = inPhrase ? 1 : 3;
  std::size_t kept = 0;
  for (const std::string* example : ExamplesOf(syn, form, inPhrase)) {
    if (kept == maxExamples) break;
    // In quotes of its own, a word the example quotes takes double quotes
    // ('"tiddler" is a British term', not ''tiddler' is ...').
    const std::string ex = WordNetTypography(MarkupFromUtf8(*example), true);
    if (ex.empty()) continue;
    text += kept++ == 0 ? ": " : "; ";
    text += Tag(kTagBb, ex);
  }
  if (!inPhrase) text += RelatedLines(s, Lower(form), self);
  return Tag(kTagSense, text, number);
}

std::vector<const std::string*> EntryWriter::ExamplesOf(const WnSynset& syn,
                                                        const std::string& form,
                                                        bool inPhrase) const {
  // The examples that show the headword (or the phrase) in one of its
  // forms; an example that shows only another word of the meaning ("This
  // book deals with incest" under plow) is none of this word's. When none
  // shows it, those that show no word of the meaning at all stand in.
  std::vector<const std::string*> holding, neutral;
  // The word's other spelling is the word (colour's examples say color).
  std::string counterpart;
  if (auto it = m_americanOf.find(Lower(form)); it != m_americanOf.end()) counterpart = it->second;
  if (auto it = m_britishOf.find(Lower(form)); it != m_britishOf.end()) counterpart = it->second;
  for (const std::string& example : syn.examples) {
    // Verses and proverbs in the English of another age are no examples of
    // today's use.
    if (IsArchaicText(example)) continue;
    if (HoldsPhrase(example, Lower(form), m_formsOf) ||
        (!counterpart.empty() && HoldsPhrase(example, counterpart, m_formsOf))) {
      holding.push_back(&example);
      continue;
    }
    // A phrase's example shows the phrase ("of late": not "he was in Paris
    // recently", which WordNet gives the whole meaning).
    if (inPhrase) continue;
    const bool other = std::any_of(syn.words.begin(), syn.words.end(), [&](const WnWord& w) {
      return Lower(w.lemma) != Lower(form) && HoldsPhrase(example, Lower(w.lemma), m_formsOf);
    });
    if (!other) neutral.push_back(&example);
  }
  return holding.empty() ? neutral : holding;
}

std::string EntryWriter::WrittenSenseText(const WrittenSense& sense, int number) {
  // Leading labels in parentheses are labels, as WordNet's are shown:
  // "(informal) (of a thing) very good".
  std::string definition = sense.definition, labels;
  while (definition.size() > 2 && definition[0] == '(') {
    const std::size_t close = definition.find(')');
    if (close == std::string::npos || close + 1 >= definition.size() ||
        definition[close + 1] != ' ')
      break;
    labels += Tag(kTagAl, MarkupFromUtf8(definition.substr(1, close - 1))) + " ";
    definition.erase(0, close + 2);
  }
  std::string markup = labels + MarkupFromUtf8(definition);
  for (std::size_t i = 0; i < sense.examples.size() && i < 3; ++i)
    markup += (i ? "; " : ": ") + Tag(kTagBb, MarkupFromUtf8(sense.examples[i]));
  return Tag(kTagSense, markup, number);
}

std::string EntryWriter::WrittenPartText(const WrittenPart& part, int32_t self) {
  std::string text = Tag(kTagAi, MarkupFromUtf8(part.label));
  if (!part.forms.empty()) text += " " + Tag(kTagBg, Tag(kTagBc, MarkupFromUtf8(part.forms)));
  text = Tag(kTagIndentedLine, text);
  int number = 0;
  for (const WrittenSense& sense : part.senses) text += WrittenSenseText(sense, ++number);
  if (!part.note.empty())
    text += Tag(kTagIndentedLine, Tag(kTagAj, "Usage:") + " " + MarkupFromUtf8(part.note));
  return text;
}

std::string EntryWriter::GcidePart(const GcideEntry& e, const std::string& label, int32_t self) {
  std::string text = Tag(kTagIndentedLine, Tag(kTagAi, label));
  int number = 0;
  for (const std::string& raw : e.senses) {
    if (number == m_options.maxSensesPerPart || number == 12) break;
    if (IsObsoleteSense(raw)) continue;  // an obsolete sense
    std::string sense = raw;
    const std::string usage = TakeGcideUsageLabel(&sense);
    // A sense may open with its own etymology in brackets.
    if (!sense.empty() && sense[0] == '[') {
      int depth = 0;
      std::size_t i = 0;
      for (; i < sense.size(); ++i) {
        if (sense[i] == '[')
          ++depth;
        else if (sense[i] == ']' && --depth == 0)
          break;
      }
      sense = i + 1 < sense.size() ? sense.substr(i + 1) : std::string();
    }
    sense = CutText(sense, 420);
    std::string markup =
        GcideToMarkup(sense, [&](const std::string& w) { return XRefGcide(w, self); });
    if (markup.empty()) continue;
    if (!usage.empty()) markup = Tag(kTagAl, usage) + " " + markup;
    text += Tag(kTagSense, markup, ++number);
  }
  return number ? text : std::string();
}

int EntryWriter::MeantHomograph(const PlannedEntry& p, const std::string& part,
                                const std::vector<const GcideEntry*>& homographs,
                                const WnSense* only, int minShared) {
  // The words of the entry's first senses of that part (definition,
  // examples, synonyms, the kinds they are a type of), the first weighing
  // most; or of the one sense asked for.
  std::vector<std::set<std::string>> senses;
  // Senses written as the headword is (lee, not Lee the general) when it
  // has any of that part.
  const std::vector<WnSense> all = only ? std::vector<WnSense>{*only} : SensesOf(p);
  const bool ownSpelling = std::any_of(all.begin(), all.end(), [&](const WnSense& s) {
    return m_db.LemmaOf(s) == p.headword && WnPosName(m_db.Synsets()[s.synset].pos) == part;
  });
  for (const WnSense& s : all) {
    const WnSynset& syn = m_db.Synsets()[s.synset];
    if (WnPosName(syn.pos) != part || (ownSpelling && m_db.LemmaOf(s) != p.headword)) continue;
    std::string text = syn.definition;
    for (const std::string& example : syn.examples) text += " " + example;
    for (const WnWord& w : syn.words) text += " " + w.lemma;
    for (const WnPointer& ptr : syn.pointers) {
      if (ptr.symbol != "@" && ptr.symbol != "@i") continue;
      const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
      if (t >= 0)
        for (const WnWord& w : m_db.Synsets()[t].words) text += " " + w.lemma;
    }
    std::set<std::string> words = MeaningWords(text);
    for (const std::string& own : MeaningWords(p.headword)) words.erase(own);
    senses.push_back(std::move(words));
    if (senses.size() == 3) break;
  }
  int best = -1, bestScore = 0, secondScore = 0;
  for (std::size_t h = 0; h < homographs.size(); ++h) {
    std::string told;
    for (std::size_t k = 0; k < homographs[h]->senses.size() && k < 12; ++k)
      told += GcideToUtf8(homographs[h]->senses[k]) + " ";
    const std::set<std::string> gcide = MeaningWords(told);
    // The first (most used) sense decides; the next two break ties.
    int score = 0;
    for (std::size_t k = 0; k < senses.size(); ++k)
      for (const std::string& w : senses[k])
        if (gcide.count(w)) score += k == 0 ? 100 : 1;
    if (score > bestScore) {
      secondScore = bestScore;
      bestScore = score;
      best = int(h);
    } else if (score > secondScore) {
      secondScore = score;
    }
  }
  return best >= 0 && bestScore > secondScore && bestScore >= 100 * minShared ? best : -1;
}

const GcideEntry* EntryWriter::ByMeaning(const PlannedEntry& p, const std::string& part,
                                         const std::vector<const GcideEntry*>& homographs) {
  const int best = MeantHomograph(p, part, homographs, nullptr, 0);
  // Homographs the senses cannot tell apart give no origin.
  if (best < 0) {
    ++m_stats.originsUncertain;
    return nullptr;
  }
  return homographs[best];
}

std::string EntryWriter::Origin(const PlannedEntry& p, int32_t self) {
  if (!m_gcide || p.kind == PlannedEntry::Kind::About) return "";
  const bool proper = p.split && HasUpper(p.headword);
  // The parts of speech the entry shows, most used first, to pick the
  // homograph.
  std::vector<std::string> parts;
  {
    std::array<uint32_t, kWnPosCount> tags{};
    std::array<bool, kWnPosCount> has{};
    for (const WnSense& s : SensesOf(p)) {
      const int pos = int(m_db.Synsets()[s.synset].pos);
      tags[pos] += m_synsetTags[s.synset];
      has[pos] = true;
    }
    std::vector<int> order;
    for (int pos = 0; pos < kWnPosCount; ++pos)
      if (has[pos]) order.push_back(pos);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return tags[a] > tags[b]; });
    // The parts written for the dictionary come first (may, the modal
    // verb, before may, the hawthorn), named as GCIDE names them.
    for (uint32_t w : p.writtenParts) {
      const std::string& label = m_facts.writtenParts[w].label;
      if (label == "modal verb" || label == "auxiliary verb") {
        parts.push_back("auxiliary verb");
        parts.push_back("verb");
      } else {
        parts.push_back(label);
      }
    }
    for (int pos : order) parts.push_back(WnPosName(WnPos(pos)));
  }
  const std::string mainPart = parts.empty() ? std::string() : parts.front();
  auto choose = [&](const std::string& word) -> const GcideEntry* {
    std::vector<const GcideEntry*> candidates;
    // Entries of the word itself, else those naming it as a further
    // spelling ("Pharmaceutic, Pharmaceutical, a. [L. ...]").
    for (int pass = 0; pass < 4 && candidates.empty(); ++pass)
      for (uint32_t g :
           pass < 2 ? m_gcide->Find(Lower(word)) : m_gcide->FindFurtherSpelling(Lower(word))) {
        const GcideEntry& e = m_gcide->Entries()[g];
        // (An etymology lost in GCIDE from its start tells nothing.)
        if (e.etymology.empty() || IsListOfForms(e.etymology) || CutBeforeLoss(e.etymology).empty())
          continue;
        // An acronym (LISP, "List Processing") is not the word written
        // in lower case (lisp).
        if (IsAllCapitals(e.headword) && !IsAllCapitals(p.headword)) continue;
        const bool isProper = e.partOfSpeech.find("prop.") != std::string::npos;
        if (pass % 2 == 0 && isProper != proper) continue;
        candidates.push_back(&e);
      }
    if (candidates.empty()) return nullptr;
    for (const std::string& part : parts) {
      std::vector<const GcideEntry*> ofPart;
      for (const GcideEntry* e : candidates)
        if (GcideLabel(e->partOfSpeech) == part &&
            std::none_of(ofPart.begin(), ofPart.end(),
                         [&](const GcideEntry* o) { return o->etymology == e->etymology; }))
          ofPart.push_back(e);
      if (ofPart.size() == 1) return ofPart.front();
      if (ofPart.size() > 1) return ByMeaning(p, part, ofPart);
    }
    // No homograph of the entry's part of speech: an origin only when every
    // homograph tells the same one.
    for (const GcideEntry* e : candidates)
      if (e->etymology != candidates.front()->etymology)
        return mainPart.empty() ? candidates.front() : nullptr;
    return candidates.front();
  };
  const GcideEntry* best = choose(p.headword);
  if (!best) {
    // A British spelling takes the origin of its American counterpart.
    auto american = m_americanOf.find(Lower(p.headword));
    if (american != m_americanOf.end()) best = choose(american->second);
  }
  if (!best) return "";
  const std::string ety = CutText(
      GreekToLatin(DropHomographNumbers(
          DropNoteReferences(DropSenseNotes(CutBeforeLoss(RepairGcideCodes(best->etymology)))))),
      700);
  if (ety.empty()) return "";
  // An origin that only sends the reader to the word itself tells nothing
  // ("See ism.").
  {
    std::string plain = Lower(GcideToUtf8(ety));
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ' ')) plain.pop_back();
    if (plain == "see " + Lower(p.headword) || plain == "cf. " + Lower(p.headword)) return "";
  }
  std::string markup = GcideToMarkup(ety, [&](const std::string& w) { return XRefGcide(w, self); });
  if (markup.empty()) return "";
  ++m_stats.origins;
  return Tag(kTagOrigin, markup);
}

bool EntryWriter::IsVerbForm(const std::string& word) const {
  if (m_verbForms.empty())
    for (const InflectionException& e : m_facts.exceptions)
      if (e.pos == WnPos::Verb) m_verbForms.insert(e.form);
  if (m_verbForms.count(word)) return true;
  for (const std::string& base : m_db.BaseForms(word, WnPos::Verb))
    if (base != word) return true;
  return false;
}

std::string EntryWriter::FormOfLines(const PlannedEntry& p, int32_t self, bool* first) {
  // A common headword that is also a form of another entry (are, stopped,
  // lying, teeth, sang, found, left, saw) leads on to it; the line opens
  // the entry when that word is far more used than the headword itself.
  *first = false;
  if (p.kind == PlannedEntry::Kind::About || !IsLowerAlpha(p.headword)) return "";
  auto level = m_facts.scowlLevel.find(p.headword);
  if (level == m_facts.scowlLevel.end() || level->second > m_options.commonLevel) return "";
  std::string lines;
  std::set<std::string> named;
  // The headword's own parts of speech first: tears, the noun, is the
  // plural of tear before it is a form of the verb.
  std::vector<WnPos> parts;
  for (const WnSense& s : SensesOf(p))
    if (std::find(parts.begin(), parts.end(), m_db.Synsets()[s.synset].pos) == parts.end())
      parts.push_back(m_db.Synsets()[s.synset].pos);
  for (WnPos pos : {WnPos::Verb, WnPos::Noun, WnPos::Adj})
    if (std::find(parts.begin(), parts.end(), pos) == parts.end()) parts.push_back(pos);
  for (WnPos pos : parts) {
    if (pos == WnPos::Adv) continue;
    // Of the words it may be a form of in this part, the most used
    // (dining: dine, not din).
    std::string best, bestName;
    uint32_t bestTags = 0;
    for (const std::string& base : m_db.BaseForms(p.headword, pos)) {
      if (base == p.headword || !IsLowerAlpha(base) || named.count(base)) continue;
      const int32_t target = EntryFor(base);
      if (target < 0 || target == self || HasUpper(m_entries[target].headword)) continue;
      // A participle used as an adjective has no comparative (bounder is
      // no form of bound).
      if (pos == WnPos::Adj && IsVerbForm(base)) continue;
      // A form the exception lists pair with base, or one the regular rules make.
      bool listed = false;
      std::vector<std::string> irregular;
      if (auto it = m_exceptionsOf.find(base); it != m_exceptionsOf.end())
        for (const auto& [form, fpos] : it->second)
          if (fpos == pos) {
            listed |= form == p.headword;
            irregular.push_back(form);
          }
      const std::vector<std::string> regular = RegularInflections(base, pos);
      if (!listed && std::find(regular.begin(), regular.end(), p.headword) == regular.end())
        continue;
      uint32_t tags = 0;
      for (const WnSense& s : *m_db.Senses(base))
        if (m_db.Synsets()[s.synset].pos == pos) tags += s.tagCount;
      if (tags <= bestTags) continue;
      best = base;
      bestTags = tags;
      const FormSaying* saying = FormSayingOf(p.headword, base);
      bestName =
          saying && *saying->name
              ? std::string(saying->name)
              : FormName(p.headword, base, pos,
                         pos == WnPos::Verb ? GcideVerbForm(p.headword, base) : VerbForm::Unknown,
                         irregular);
    }
    if (best.empty()) continue;
    named.insert(best);
    // A form said otherwise than the headword (wound of wind) says how.
    std::string said;
    if (const FormSaying* saying = FormSayingOf(p.headword, best); saying && m_pronounce) {
      const std::string phonemes = "[[" + std::string(saying->phonemes) + "]]";
      Pronunciation own = m_pronounce(phonemes, kReadAlone);
      own.spoken = phonemes;
      if (!own.markup.empty() && own.markup != m_headSaid.markup)
        said = " " + SaidTags(p, p.headword, own);
    }
    lines += Tag(kTagIndentedLine, Tag(kTagBc, p.key) + said + ": " + MarkupFromUtf8(bestName) +
                                       " of " + Tag(kTagBm, XRef(best, self)));
    // A function word's own senses come first (including, the
    // preposition, before including, the participle).
    if (bestTags >= 4 * p.tagCount + 8 && p.writtenParts.empty() && p.gcideParts.empty())
      *first = true;
  }
  return lines;
}

std::string EntryWriter::AboutText() {
  std::string text =
      Tag(kTagBf, "Lexivara") + Tag(kTagIndentedLine, Tag(kTagAi, "about this dictionary"));
  auto para = [&](const std::string& plain) {
    text += Tag(kTagIndentedLine, MarkupFromUtf8(plain));
  };
  auto heading = [&](const std::string& plain) {
    text += Tag(kTagIndentedLine, Tag(kTagBf, MarkupFromUtf8(plain)));
  };
  text += Tag(kTagSense,
              "The default dictionary of Lexivara (Vantine Edition), built on this computer from "
              "open data that Debian's packages install: WordNet 3.0 (headwords, senses, examples, "
              "synonyms, opposites, related words, derivatives, phrases), GCIDE, the Collaborative "
              "International Dictionary of English (origins, and the common words WordNet lacks), "
              "SCOWL (which words and forms exist, and which are common), and espeak-ng "
              "(pronunciations and recordings).",
              1);
  heading("WordNet 3.0");
  // The same paragraphs as the reference documents show.
  for (const std::string& paragraph : ReflowParagraphs(m_db.Licence())) para(paragraph);
  if (m_gcide && !m_gcide->Notice().empty()) {
    heading("GCIDE");
    std::string notice = m_gcide->Notice();
    std::size_t start = 0;
    // Paragraphs are parted by a blank line. For the last one end is the size of the notice, and
    // end + 2 then ends the loop.
    while (start < notice.size()) {
      std::size_t end = notice.find("\n\n", start);
      if (end == std::string::npos) end = notice.size();
      para(notice.substr(start, end - start));
      start = end + 2;
    }
  }
  if (!m_options.extraNotice.empty()) {
    std::size_t start = 0;
    const std::string& notice = m_options.extraNotice;
    while (start < notice.size()) {
      std::size_t end = notice.find("\n\n", start);
      if (end == std::string::npos) end = notice.size();
      para(notice.substr(start, end - start));
      start = end + 2;
    }
  }
  return text;
}

std::optional<GcideSaying> EntryWriter::PartSaying(const PlannedEntry& p, WnPos pos) {
  const std::string part = WnPosName(pos);
  std::vector<const GcideEntry*> homographs;
  std::vector<GcideSaying> sayings;
  for (uint32_t n : m_gcide->Find(Lower(p.headword))) {
    const GcideEntry& e = m_gcide->Entries()[n];
    if (GcideLabel(e.partOfSpeech) != part || e.partOfSpeech.find("prop.") != std::string::npos)
      continue;
    GcideSaying saying = SayingOf(*m_gcide, n);
    if (!saying.Tells()) continue;
    homographs.push_back(&e);
    sayings.push_back(std::move(saying));
  }
  if (sayings.empty()) return std::nullopt;
  if (std::none_of(sayings.begin(), sayings.end(), [&](const GcideSaying& s) {
        return Compare(sayings.front(), s) == Comparison::Different;
      }))
    return sayings.front();
  // Homographs of one part said two ways (bow the weapon, bow of a ship):
  // the one the part's first senses mean.
  const int meant = MeantHomograph(p, part, homographs, nullptr, 0);
  if (meant < 0) return std::nullopt;
  return sayings[meant];
}

void EntryWriter::Pronounce(const PlannedEntry& p, const std::array<int, kWnPosCount>& order,
                            const std::array<bool, kWnPosCount>& shown, Pronunciation* head,
                            std::array<Pronunciation, kWnPosCount>* ownOf) {
  *head = m_pronounce(p.headword, kReadAlone);
  // Heteronyms: a lower-case word of letters whose parts of speech GCIDE
  // says two ways (REcord the noun, reCORD the verb), or does not say
  // fully (wind the verb, excuse), while espeak-ng, reading the word as
  // that part, says it otherwise. Where GCIDE respells two parts alike,
  // espeak-ng's readings are not asked.
  if (!MayBeHeteronym(p)) return;
  int first = -1;
  for (int pos : order)
    if (shown[pos]) {
      first = pos;
      break;
    }
  if (first < 0) return;
  const std::optional<GcideSaying> firstSaying = PartSaying(p, WnPos(first));
  Pronunciation firstSaid;
  bool any = false;
  // A part the table of sense sayings names as a whole (close the noun,
  // wound the adjective) is said so.
  auto partSaid = [&](int pos) {
    if (const char* phonemes = SensePhonemes(p.headword, WnPos(pos), "")) {
      Pronunciation said = m_pronounce("[[" + std::string(phonemes) + "]]", kReadAlone);
      said.spoken = "[[" + std::string(phonemes) + "]]";
      return said;
    }
    return m_pronounce(p.headword, pos);
  };
  for (int pos : order) {
    if (!shown[pos] || pos == first) continue;
    const std::optional<GcideSaying> saying = PartSaying(p, WnPos(pos));
    if (firstSaying && saying && Compare(*firstSaying, *saying) == Comparison::Alike &&
        !SensePhonemes(p.headword, WnPos(pos), "") && !SensePhonemes(p.headword, WnPos(first), ""))
      continue;
    if (firstSaid.markup.empty()) firstSaid = partSaid(first);
    if (firstSaid.markup.empty()) return;
    Pronunciation own = partSaid(pos);
    if (own.markup.empty() || own.markup == firstSaid.markup) continue;
    (*ownOf)[pos] = std::move(own);
    any = true;
  }
  // The head says the first part, so a part said otherwise follows.
  if (any) *head = firstSaid;
}

bool EntryWriter::MayBeHeteronym(const PlannedEntry& p) const {
  return m_pronounce && m_gcide && !p.functionFirst && p.writtenParts.empty() &&
         IsLowerAlpha(p.headword) && p.kind == PlannedEntry::Kind::WordNet;
}

std::string EntryWriter::SenseSaid(const PlannedEntry& p, WnPos pos, const WnSense& s,
                                   const Pronunciation& partSaid) {
  // A sense spelled otherwise (Job, Tang) is not the word's.
  if (!MayBeHeteronym(p) || partSaid.markup.empty() || m_db.LemmaOf(s) != p.headword) return "";
  // The senses the table of sense sayings names (the bow of a ship, tear
  // the rip).
  const std::string& definition = m_db.Synsets()[s.synset].definition;
  if (const char* phonemes = SensePhonemes(p.headword, pos, definition);
      phonemes && !definition.empty() && !SensePhonemes(p.headword, pos, "")) {
    Pronunciation own = m_pronounce("[[" + std::string(phonemes) + "]]", kReadAlone);
    own.spoken = "[[" + std::string(phonemes) + "]]";
    if (own.markup.empty() || own.markup == partSaid.markup) return "";
    ++m_stats.heteronymSenses;
    return SaidTags(p, p.headword, own) + " ";
  }
  const std::string part = WnPosName(pos);
  std::vector<const GcideEntry*> homographs;
  std::vector<std::string> phonemesOf, others;
  for (uint32_t n : m_gcide->Find(p.headword)) {
    const GcideEntry& e = m_gcide->Entries()[n];
    if (e.partOfSpeech.find("prop.") != std::string::npos) continue;
    std::string phonemes = OneSyllablePhonemes(SayingOf(*m_gcide, n));
    if (GcideLabel(e.partOfSpeech) != part) {
      others.push_back(std::move(phonemes));
      continue;
    }
    homographs.push_back(&e);
    phonemesOf.push_back(std::move(phonemes));
  }
  // Homographs of one part said two ways, of one syllable (lead the metal,
  // lead the guide; bow the weapon, bow the bending): each sense is said as
  // the homograph it clearly means (three words shared at least). Every
  // homograph competes, those without a respelling too, so that a sense
  // meaning one of them is not taken for another that is respelled.
  const auto respelled = [](const std::string& phonemes) { return !phonemes.empty(); };
  if (homographs.size() < 2 || std::none_of(phonemesOf.begin(), phonemesOf.end(), respelled))
    return "";
  // GCIDE must say the part's pronunciation for one of the word's
  // homographs, of any part, the way this reading of it does (so not cue,
  // whose respelling k[=u] this reading takes for /kuː/).
  others.insert(others.end(), phonemesOf.begin(), phonemesOf.end());
  if (std::none_of(others.begin(), others.end(), [&](const std::string& phonemes) {
        return respelled(phonemes) &&
               m_pronounce("[[" + phonemes + "]]", kReadAlone).markup == partSaid.markup;
      }))
    return "";
  const int meant = MeantHomograph(p, part, homographs, &s, 3);
  if (meant < 0 || phonemesOf[meant].empty()) return "";
  Pronunciation own = m_pronounce("[[" + phonemesOf[meant] + "]]", kReadAlone);
  if (own.markup.empty() || own.markup == partSaid.markup ||
      !SameConsonants(own.markup, partSaid.markup))
    return "";
  own.spoken = "[[" + phonemesOf[meant] + "]]";
  ++m_stats.heteronymSenses;
  return SaidTags(p, p.headword, own) + " ";
}

std::string EntryWriter::SaidTags(const PlannedEntry& p, const std::string& spelling,
                                  const Pronunciation& said) {
  return Tag(kTagPronunciation, said.markup) +
         (p.sounded ? Tag(kTagSounded, "", SoundOf(spelling, said)) : "");
}

int EntryWriter::SoundOf(const std::string& headword, const Pronunciation& said) {
  const auto [it, added] =
      m_soundOf.emplace(Lower(headword) + "\t" + said.markup, int(m_soundWords.size()));
  if (added) m_soundWords.push_back(said.spoken.empty() ? headword : said.spoken);
  return it->second;
}

std::string EntryWriter::Write(int32_t self, std::vector<std::string>* derivativesOut,
                               std::vector<std::string>* phrasesOut) {
  derivativesOut->clear();
  phrasesOut->clear();
  const PlannedEntry& p = m_entries[self];
  if (p.kind == PlannedEntry::Kind::About) return AboutText();
  // Parts of speech: WordNet's, most often tagged first; GCIDE's function
  // parts before them for the common function words.
  std::array<std::vector<WnSense>, kWnPosCount> parts;
  std::array<uint32_t, kWnPosCount> partTags{}, wordTags{};
  // The word's other spelling counts as the word (colour's senses are
  // tagged under color).
  const std::vector<WnSense>* counterpart = nullptr;
  if (auto it = m_americanOf.find(p.lemma); it != m_americanOf.end())
    counterpart = m_db.Senses(it->second);
  else if (auto it = m_britishOf.find(p.lemma); it != m_britishOf.end())
    counterpart = m_db.Senses(it->second);
  for (const WnSense& s : SensesOf(p)) {
    const WnPos pos = m_db.Synsets()[s.synset].pos;
    parts[int(pos)].push_back(s);
    // How often the word is used in that part (bully, the noun, before
    // bully, the adjective, though that meaning's other words, great and
    // neat, are tagged far more), then how often its meanings are, whatever
    // the word.
    wordTags[int(pos)] += s.tagCount;
    if (counterpart)
      for (const WnSense& c : *counterpart)
        if (c.synset == s.synset) wordTags[int(pos)] += c.tagCount;
    partTags[int(pos)] += m_synsetTags[s.synset];
  }
  // A British spelling's senses in the order of its American counterpart's
  // (colour reads as color does: its tagged counts are color's).
  if (auto american = m_americanOf.find(p.lemma);
      american != m_americanOf.end() && !p.lemma.empty()) {
    if (const std::vector<WnSense>* theirs = m_db.Senses(american->second)) {
      std::unordered_map<uint32_t, std::size_t> rank;
      for (std::size_t i = 0; i < theirs->size(); ++i) rank.emplace((*theirs)[i].synset, i);
      for (auto& part : parts)
        std::stable_sort(part.begin(), part.end(), [&](const WnSense& a, const WnSense& b) {
          auto ra = rank.find(a.synset), rb = rank.find(b.synset);
          return (ra == rank.end() ? theirs->size() : ra->second) <
                 (rb == rank.end() ? theirs->size() : rb->second);
        });
    }
  }
  // Today's English: new senses join WordNet's part of the word, and a
  // part with a sense of today's first comes first (streaming, the noun); a
  // part WordNet does not give the word stands first (podcast, the noun),
  // unless it only adds to what WordNet gives (online, the adverb).
  std::string modernFirst, modernAfter;
  std::array<std::vector<const WrittenSense*>, kWnPosCount> newSenses;
  std::array<bool, kWnPosCount> today{};
  for (uint32_t w : p.modernParts) {
    const WrittenPart& part = m_facts.modernParts[w];
    const bool first = std::any_of(part.senses.begin(), part.senses.end(),
                                   [](const WrittenSense& sense) { return !sense.after; });
    int pos = -1;
    for (int k = 0; k < kWnPosCount; ++k)
      if (part.label == WnPosName(WnPos(k))) pos = k;
    if (pos >= 0 && !parts[pos].empty()) {
      for (const WrittenSense& sense : part.senses) newSenses[pos].push_back(&sense);
      today[pos] = today[pos] || first;
      continue;
    }
    (first ? modernFirst : modernAfter) += WrittenPartText(part, self);
  }
  std::array<int, kWnPosCount> order{0, 1, 2, 3};
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (today[a] != today[b]) return today[a];
    if (wordTags[a] != wordTags[b]) return wordTags[a] > wordTags[b];
    return partTags[a] > partTags[b];
  });

  // A recorded headword is a bold sounded word: bold like the others, with
  // the speaker after it, and bold in copied rich text.
  Pronunciation said;
  std::array<Pronunciation, kWnPosCount> ownOf;
  std::array<bool, kWnPosCount> shown{};
  for (int pos = 0; pos < kWnPosCount; ++pos) shown[pos] = !parts[pos].empty();
  if (m_pronounce) Pronounce(p, order, shown, &said, &ownOf);
  m_headSaid = said;
  std::string head =
      p.sounded ? Tag(kTagSoundedBold, p.key, SoundOf(p.headword, said)) : Tag(kTagBf, p.key);
  if (p.homograph) head += Tag(kTagHomograph, std::to_string(p.homograph));
  if (!said.markup.empty()) {
    head += " " + Tag(kTagPronunciation, said.markup);
    ++m_stats.pronunciations;
  }

  std::string gcideText, lateText;
  const bool wordNetParts =
      std::any_of(parts.begin(), parts.end(), [](const auto& part) { return !part.empty(); });
  for (uint32_t w : p.writtenParts) gcideText += WrittenPartText(m_facts.writtenParts[w], self);
  for (uint32_t g : p.gcideParts) {
    const GcideEntry& e = m_gcide->Entries()[g];
    std::string label = FunctionPartLabel(e);
    if (label.empty()) label = GcideLabel(e.partOfSpeech);
    // GCIDE's exclamation of a word WordNet knows otherwise is of another
    // age (bully: "Well done!") and follows WordNet's parts.
    (wordNetParts && label == "exclamation" ? lateText : gcideText) += GcidePart(e, label, self);
  }
  bool formFirst = false;
  const std::string formOf = FormOfLines(p, self, &formFirst);
  std::string body = formFirst ? formOf : std::string();
  if (p.functionFirst) body += gcideText;
  body += modernFirst;
  for (int pos : order) {
    if (parts[pos].empty()) continue;
    std::string part = Tag(
        kTagIndentedLine, Tag(kTagAi, WnPosName(WnPos(pos))) + [&] {
          // Irregular forms from the exception lists: (ran, run), (children).
          auto it = m_exceptionsOf.find(p.lemma);
          if (it == m_exceptionsOf.end()) return std::string();
          std::vector<std::string> forms;
          for (const auto& [form, fpos] : it->second)
            if (int(fpos) == pos && form != p.lemma &&
                std::find(forms.begin(), forms.end(), form) == forms.end())
              forms.push_back(form);
          if (forms.empty()) return std::string();
          // Past tense, then participle: (went, gone), not WordNet's
          // alphabetical (gone, went).
          if (WnPos(pos) == WnPos::Verb)
            forms = OrderVerbForms(forms,
                                   [&](const std::string& f) { return GcideVerbForm(f, p.lemma); });
          std::string list;
          for (std::size_t i = 0; i < forms.size() && i < 6; ++i)
            list += (i ? ", " : "") + Tag(kTagBc, MarkupFromUtf8(forms[i]));
          return " " + Tag(kTagBg, list);
        }());
    if (const Pronunciation& own = ownOf[pos]; !own.markup.empty()) {
      // A part said otherwise than the head: its pronunciation after the
      // label, and a speaker (an empty sounded word: a click on the
      // speaker finds the sound number in the tag just before it).
      part.insert(part.size() - 1, " " + SaidTags(p, p.headword, own));
      ++m_stats.heteronymParts;
    }
    // The pronunciation the part shows, for its senses said otherwise.
    const Pronunciation& partSaid = ownOf[pos].markup.empty() ? said : ownOf[pos];
    int number = 0;
    for (const WrittenSense* sense : newSenses[pos])
      if (!sense->after) part += WrittenSenseText(*sense, ++number);
    for (const WnSense& s : parts[pos]) {
      if (number == m_options.maxSensesPerPart) break;
      std::string sense = SenseText(p, s, ++number, self, nullptr);
      if (const std::string own = SenseSaid(p, WnPos(pos), s, partSaid); !own.empty())
        sense.insert(sense.find('#', 4) + 1, own);
      part += sense;
    }
    for (const WrittenSense* sense : newSenses[pos])
      if (sense->after && number < m_options.maxSensesPerPart)
        part += WrittenSenseText(*sense, ++number);
    body += part;
  }
  body += modernAfter;
  if (!p.functionFirst) body += gcideText;
  body += lateText;
  if (body.empty()) return "";
  if (!formFirst) body += formOf;

  // Derivatives: the words WordNet links to this one's senses by form.
  std::string derivatives;
  {
    std::map<std::string, std::pair<std::string, std::set<int>>> found;  // fold -> (word, parts)
    for (const WnSense& s : SensesOf(p)) {
      const WnSynset& syn = m_db.Synsets()[s.synset];
      for (const WnPointer& ptr : syn.pointers) {
        if (ptr.symbol != "+" || ptr.source != s.word + 1) continue;
        const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
        if (t < 0 || ptr.target == 0) continue;
        const WnSynset& target = m_db.Synsets()[t];
        if (ptr.target > target.words.size()) continue;
        const std::string& word = target.words[ptr.target - 1].lemma;
        if (word.find(' ') != std::string::npos || Lower(word) == Lower(p.headword)) continue;
        auto& slot = found[FoldKey(MarkupFromUtf8(word), true) + "\t" + word];
        slot.first = word;
        slot.second.insert(int(target.pos));
      }
    }
    std::string list;
    std::size_t count = 0;
    for (const auto& [fold, item] : found) {
      if (count == 30) break;
      std::string labels;
      for (int pos : item.second)
        labels += (labels.empty() ? "" : ", ") + std::string(WnPosName(WnPos(pos)));
      list += (count ? ", " : " ") + XRef(item.first, self) + " " + Tag(kTagAi, labels);
      derivativesOut->push_back(item.first);
      ++count;
    }
    m_stats.derivatives += count;
    if (count) derivatives = Tag(kTagDerivatives, list);
  }
  // A new word's origin is the one written for it; GCIDE's is another
  // word's (app, blog).
  std::string origin = p.modern ? std::string() : Origin(p, self);
  for (uint32_t w : p.modernParts)
    if (origin.empty() && !m_facts.modernParts[w].origin.empty()) {
      origin = Tag(kTagOrigin, MarkupFromUtf8(m_facts.modernParts[w].origin));
      ++m_stats.origins;
    }

  // Phrases and phrasal verbs, the most used first while they fit.
  std::string phrases, phrasal;
  {
    struct Item {
      std::vector<std::string> names;  // as written
      bool phrasalVerb;
      uint32_t tags;
      std::string text;
    };
    std::vector<Item> items;
    // Names of one meaning told of alike (Hamas, Islamic Resistance
    // Movement: a terrorist group) are one item under all their names.
    std::map<std::pair<std::vector<uint32_t>, std::string>, std::vector<std::string>> namesOf;
    auto told = [&](const std::string& phrase) {
      auto it = m_plan.relationOf.find(phrase);
      return it == m_plan.relationOf.end() ? std::string() : it->second;
    };
    auto meanings = [&](const std::string& phrase) {
      std::vector<uint32_t> out;
      for (const WnSense& s : *m_db.Senses(phrase)) out.push_back(s.synset);
      return out;
    };
    for (const std::string& phrase : m_phrasesOf[self])
      if (m_db.Senses(phrase) && !told(phrase).empty())
        namesOf[{meanings(phrase), told(phrase)}].push_back(phrase);
    // Its names in WordNet's order, which puts the usual one first
    // (Einstein, Albert Einstein).
    for (auto& [key, names] : namesOf) {
      const WnSynset& syn = m_db.Synsets()[key.first.front()];
      auto rank = [&](const std::string& name) {
        for (std::size_t w = 0; w < syn.words.size(); ++w)
          if (Lower(syn.words[w].lemma) == name) return w;
        return syn.words.size();
      };
      std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) < rank(b);
      });
    }
    for (const std::string& phrase : m_phrasesOf[self]) {
      const std::vector<WnSense>* senses = m_db.Senses(phrase);
      if (!senses) continue;
      const std::vector<std::string>* names = nullptr;
      if (const std::string relation = told(phrase); !relation.empty()) {
        names = &namesOf[{meanings(phrase), relation}];
        if (names->front() != phrase) continue;  // shown with the first of them
      }
      const std::vector<std::string> words = SplitWords(phrase);
      const bool particle = words.size() >= 2 && words.size() <= 3 && IsParticle(words[1]) &&
                            phrase.find('-') == std::string::npos;
      const std::string written = WrittenName(phrase);
      std::string verbText, otherText;
      uint32_t verbTags = 0, otherTags = 0;
      int verbN = 0, otherN = 0;
      // Today's senses of the phrase (echo chamber, the online one), before
      // or after WordNet's.
      std::vector<std::pair<const WrittenPart*, const WrittenSense*>> today;
      if (auto it = m_plan.modernOfPhrase.find(phrase); it != m_plan.modernOfPhrase.end())
        for (const WrittenPart* part : it->second)
          for (const WrittenSense& sense : part->senses) today.push_back({part, &sense});
      auto addToday = [&](bool after) {
        for (const auto& [part, sense] : today) {
          if (sense->after != after) continue;
          const bool verb = particle && part->label == "verb";
          int& n = verb ? verbN : otherN;
          (verb ? verbText : otherText) += WrittenSenseText(*sense, ++n);
          (verb ? verbTags : otherTags) += 1;
        }
      };
      addToday(false);
      // Every sense, those of another spelling (Black Death beside black
      // death) with that spelling.
      for (const WnSense& s : *senses) {
        const bool verb = particle && m_db.Synsets()[s.synset].pos == WnPos::Verb;
        int& n = verb ? verbN : otherN;
        if (n == m_options.maxSensesPerPart) continue;
        std::string sense = SenseText(p, s, n + 1, self, &written);
        ++n;
        (verb ? verbText : otherText) += sense;
        (verb ? verbTags : otherTags) += s.tagCount;
      }
      addToday(true);
      // A phrase that is not of the headword's words says why it is here.
      std::string heading = Tag(kTagBc, MarkupFromUtf8(Spelling(written, -1)));
      if (names) {
        for (std::size_t k = 1; k < names->size(); ++k)
          heading += ", " + Tag(kTagBc, MarkupFromUtf8(WrittenName((*names)[k])));
        heading += " " + Tag(kTagAl, MarkupFromUtf8(told(phrase)));
      }
      const std::string title = Tag(kTagIndentedLine, heading);
      std::vector<std::string> shown{written};
      if (names)
        for (std::size_t k = 1; k < names->size(); ++k) shown.push_back(WrittenName((*names)[k]));
      if (verbN) items.push_back({shown, true, verbTags, title + verbText});
      if (otherN) items.push_back({shown, false, otherTags, title + otherText});
    }
    // The phrases written for the dictionary (look forward to), kept first.
    for (const WrittenPart* written : m_plan.writtenPhrasesOf[self]) {
      const std::vector<std::string> words = SplitWords(Lower(written->word));
      const bool phrasalVerb = written->label == "verb" && words.size() >= 2 && words.size() <= 4 &&
                               IsParticle(words[1]);
      std::string text = Tag(kTagIndentedLine, Tag(kTagBc, MarkupFromUtf8(written->word)));
      int number = 0;
      for (const WrittenSense& sense : written->senses) text += WrittenSenseText(sense, ++number);
      items.push_back({{written->word}, phrasalVerb, UINT32_MAX, std::move(text)});
    }
    // In the order of their names, as the phrases of WordNet are.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      return Lower(a.names.front()) < Lower(b.names.front());
    });
    std::size_t used = head.size() + body.size() + derivatives.size() + origin.size() + 16;
    std::vector<std::size_t> byUse(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) byUse[i] = i;
    std::stable_sort(byUse.begin(), byUse.end(), [&](std::size_t a, std::size_t b) {
      if (items[a].tags != items[b].tags) return items[a].tags > items[b].tags;
      return items[a].text.size() < items[b].text.size();
    });
    std::vector<bool> keep(items.size(), false);
    for (std::size_t i : byUse) {
      if (used + items[i].text.size() > m_options.maxEntryBytes) {
        ++m_stats.phrasesLeftOut;
        continue;
      }
      used += items[i].text.size();
      keep[i] = true;
    }
    std::set<std::string> listed;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!keep[i]) continue;
      (items[i].phrasalVerb ? phrasal : phrases) += items[i].text;
      ++(items[i].phrasalVerb ? m_stats.phrasalVerbs : m_stats.phrases);
      for (const std::string& name : items[i].names)
        if (listed.insert(name).second) phrasesOut->push_back(name);
    }
    if (!phrases.empty()) phrases = Tag(kTagPhrases, phrases);
    if (!phrasal.empty()) phrasal = Tag(kTagPhrasalVerbs, phrasal);
  }
  return head + body + phrases + phrasal + derivatives + origin;
}

}  // namespace lexvra::data
