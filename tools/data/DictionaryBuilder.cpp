#include "DictionaryBuilder.h"

#include "Inflection.h"
#include "MarkupText.h"
#include "StartEntries.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace lexvra::data {
namespace {

bool HasUpper(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsLowerAlpha(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> SplitWords(const std::string& phrase) {
  std::vector<std::string> words;
  std::string cur;
  for (char c : phrase) {
    if (c == ' ' || c == '-') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  return words;
}

// Cuts text (plain, before escaping) at a sentence end near limit bytes.
std::string CutText(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = text.rfind(". ", limit);
  if (cut == std::string::npos || cut < limit / 2) {
    cut = text.rfind(' ', limit);
    if (cut == std::string::npos) cut = limit;
    return text.substr(0, cut) + " ...";
  }
  return text.substr(0, cut + 1);
}

const std::set<std::string>& Stopwords() {
  static const std::set<std::string> words = {
      "a", "an", "the", "of", "to", "in", "on", "at", "by", "for", "with", "and", "or", "as",
      "it", "its", "one", "one's", "oneself", "someone", "someone's", "something", "be", "is",
      "not", "no", "from", "into", "out", "up", "off", "down", "over", "all", "that", "this"};
  return words;
}

// Parts of speech GCIDE gives for the words WordNet has no senses of:
// pronouns, prepositions, conjunctions, articles, interjections,
// auxiliaries. Returns the label to show, or "" for any other part.
std::string FunctionLabel(const std::string& pos) {
  const std::string p = Lower(pos);
  if (p.find("definite article") != std::string::npos && p.find("indefinite") == std::string::npos)
    return "definite article";
  if (p.find("indefinite article") != std::string::npos) return "indefinite article";
  if (p.find("article") != std::string::npos || p == "art.") return "article";
  if (p.find("pron") != std::string::npos) return "pronoun";
  if (p.find("prep") != std::string::npos) return "preposition";
  if (p.find("conj") != std::string::npos) return "conjunction";
  if (p.find("interj") != std::string::npos || p.find("exclam") != std::string::npos) return "exclamation";
  if (p.find("auxiliary") != std::string::npos || p.find("aux.") != std::string::npos) return "auxiliary verb";
  return "";
}

// The function label of a GCIDE part, also when GCIDE names it only in its
// first sense ("A \\A\\ (...). 1. ... the indefinite article ...").
std::string FunctionPartLabel(const GcideEntry& e) {
  std::string label = FunctionLabel(e.partOfSpeech);
  if (label.empty() && e.partOfSpeech.empty() && !e.senses.empty()) {
    const std::string first = Lower(e.senses[0].substr(0, 200));
    if (first.find("indefinite article") != std::string::npos) return "indefinite article";
    if (first.find("definite article") != std::string::npos) return "definite article";
  }
  return label;
}

// Label for any GCIDE part of speech (GCIDE-only words show all of theirs).
std::string GcideLabel(const std::string& pos) {
  std::string f = FunctionLabel(pos);
  if (!f.empty()) return f;
  const std::string p = Lower(pos);
  if (p.rfind("v.", 0) == 0 || p.rfind("imp.", 0) == 0 || p.rfind("p. p.", 0) == 0) return "verb";
  if (p.rfind("adv", 0) == 0) return "adverb";
  if (p.rfind("a.", 0) == 0 || p.rfind("adj", 0) == 0) return "adjective";
  if (p.rfind("n.", 0) == 0 || p.rfind("n ", 0) == 0 || p == "n") return "noun";
  if (p.rfind("prop", 0) == 0) return "noun";
  return "";
}

// GCIDE entries that only point at another word's form: "imp. of {Can}".
// Returns the base word, or "".
std::string InflectionBase(const GcideEntry& e) {
  static const char* const kKinds[] = {"imp. of", "p. p. of", "imp. & p. p. of", "pl. of", "pret. of",
                                       "obs. imp. of", "3d pers. sing. pres. of"};
  const std::string p = Lower(e.partOfSpeech);
  for (const char* k : kKinds) {
    if (p.rfind(k, 0) != 0) continue;
    std::size_t open = e.partOfSpeech.find('{');
    std::size_t close = e.partOfSpeech.find('}', open);
    if (open == std::string::npos || close == std::string::npos) return "";
    return Lower(e.partOfSpeech.substr(open + 1, close - open - 1));
  }
  return "";
}

// A GCIDE part whose every sense is obsolete ("[Obs.]") or only sends the
// reader elsewhere ("See withe.").
bool IsWeakPart(const GcideEntry& e) {
  for (const std::string& sense : e.senses) {
    const bool obsolete = sense.find("[Obs.]") != std::string::npos;
    const bool pointer = sense.rfind("See ", 0) == 0 && sense.size() < 40;
    if (!obsolete && !pointer) return false;
  }
  return true;
}

// Forms in -ed and -ing of words that have entries (eking, friended,
// gobbing): GCIDE lists some as words of their own, but they are inflections.
bool LooksInflected(const std::string& word, const std::unordered_map<std::string, std::size_t>& entries) {
  auto has = [&](const std::string& w) { return w.size() >= 2 && entries.count(w) != 0; };
  for (const char* suffix : {"ing", "ed"}) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    if (word.size() <= n + 1 || word.compare(word.size() - n, n, suffix) != 0) continue;
    const std::string stem = word.substr(0, word.size() - n);
    if (has(stem) || has(stem + "e")) return true;
    if (stem.size() >= 2 && stem.back() == stem[stem.size() - 2] && has(stem.substr(0, stem.size() - 1)))
      return true;
    if (stem.back() == 'i' && has(stem.substr(0, stem.size() - 1) + "y")) return true;
  }
  return false;
}

struct Planned {
  enum class Kind { WordNet, Gcide, About };
  Kind kind = Kind::WordNet;
  std::string headword;  // plain text
  std::string key;       // markup
  std::string lemma;     // WordNet lemma in lower case ("" for GCIDE-only words)
  int formFilter = 0;    // 0 every sense; 1 the lower-case form's; 2 the other forms'
  std::vector<uint32_t> gcideParts;  // GCIDE entries shown as parts of speech
  bool functionFirst = false;        // show the GCIDE parts before WordNet's
  uint32_t tagCount = 0;
  int homograph = 0;
  int sound = -1;
  bool split = false;  // one of a homograph pair split by capitalisation
};

struct PhraseSense {
  WnSense sense;
};

class Builder {
 public:
  Builder(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts, const PronounceFn& pronounce,
          const BuilderOptions& options, const ProgressFn& progress)
      : m_db(db), m_gcide(gcide), m_facts(facts), m_pronounce(pronounce), m_options(options),
        m_progress(progress) {}

  bool Run(BuiltDictionary* out, std::string* error);

 private:
  // Planning.
  void PlanWordNet();
  void PlanGcideWords();
  void SplitHomographs();
  void AddAboutEntry();
  bool Order(std::string* error);
  void AssignSounds(BuiltDictionary* out);
  void AttachPhrases();

  // Lookups.
  int32_t EntryFor(const std::string& word) const;
  int ScowlLevel(const std::string& word) const;
  std::string XRef(const std::string& word, int32_t self);
  std::string XRefGcide(const std::string& word, int32_t self);

  // Writing.
  std::string EntryText(int32_t n, std::vector<std::string>* derivativesOut,
                        std::vector<std::string>* phrasesOut);
  std::vector<WnSense> SensesOf(const Planned& p) const;
  std::string SenseLabels(const WnSynset& syn) const;
  std::string SenseText(const Planned& p, const WnSense& s, int number, int32_t self, bool inPhrase);
  std::string RelatedLines(const WnSense& s, const std::string& lemmaLower, int32_t self);
  std::string GcidePart(const GcideEntry& e, const std::string& label, int32_t self);
  std::string Origin(const Planned& p, int32_t self);
  std::string AboutText();
  void BuildIndex(BuiltDictionary* out);
  void AddForm(const std::string& plainForm, int32_t entry);

  const WordNetDb& m_db;
  const GcideDb* m_gcide;
  const WordFacts& m_facts;
  const PronounceFn& m_pronounce;
  const BuilderOptions& m_options;
  const ProgressFn& m_progress;

  std::vector<Planned> m_entries;
  std::vector<std::string> m_phraseLemmas;  // lower-case multi-word and left-over hyphenated lemmas
  std::unordered_map<std::string, int32_t> m_exact;                // headword -> entry
  std::unordered_map<std::string, std::vector<int32_t>> m_byLower;  // lower-case headword -> entries
  std::vector<std::vector<std::string>> m_phrasesOf;               // entry -> attached phrase lemmas
  std::unordered_map<std::string, std::vector<std::pair<std::string, WnPos>>> m_exceptionsOf;  // base -> forms
  std::unordered_map<std::string, std::vector<int32_t>> m_index;   // form (markup) -> entries
  std::map<std::string, std::vector<int32_t>> m_phraseWords;        // word of a phrase -> holders
  std::vector<uint32_t> m_synsetTags;  // tagged senses of all a synset's words
  BuildStats m_stats;
};

std::vector<WnSense> Builder::SensesOf(const Planned& p) const {
  std::vector<WnSense> out;
  if (p.lemma.empty()) return out;
  const std::vector<WnSense>* senses = m_db.Senses(p.lemma);
  if (!senses) return out;
  for (const WnSense& s : *senses) {
    const std::string& form = m_db.LemmaOf(s);
    const bool lowerForm = form == p.lemma;
    if (p.formFilter == 1 && !lowerForm) continue;
    if (p.formFilter == 2 && lowerForm) continue;
    out.push_back(s);
  }
  return out;
}

void Builder::PlanWordNet() {
  for (const std::string& lemma : m_db.SortedLemmas()) {
    const std::vector<WnSense>* senses = m_db.Senses(lemma);
    if (!senses || senses->empty()) continue;
    if (lemma.find(' ') != std::string::npos) {
      m_phraseLemmas.push_back(lemma);
      continue;
    }
    const bool hyphen = lemma.find('-') != std::string::npos;
    std::map<std::string, uint32_t> forms;  // written form -> tagged count
    uint32_t tags = 0;
    for (const WnSense& s : *senses) {
      forms[m_db.LemmaOf(s)] += s.tagCount;
      tags += s.tagCount;
    }
    const bool hasLower = forms.count(lemma) != 0;
    Planned p;
    p.kind = Planned::Kind::WordNet;
    p.lemma = lemma;
    p.tagCount = tags;
    if (hasLower && (!hyphen || tags > 0)) {
      p.headword = lemma;
    } else if (!hasLower && !hyphen && tags > 0) {
      // Capitalised only (Paris, Monday): the most often tagged spelling.
      std::string best;
      uint32_t bestTags = 0;
      for (const auto& [form, t] : forms)
        if (best.empty() || t > bestTags) best = form, bestTags = t;
      p.headword = best;
    } else {
      if (hasLower && hyphen) m_phraseLemmas.push_back(lemma);
      continue;
    }
    m_entries.push_back(std::move(p));
  }
  std::sort(m_phraseLemmas.begin(), m_phraseLemmas.end());
}

int Builder::ScowlLevel(const std::string& word) const {
  auto it = m_facts.scowlLevel.find(word);
  if (it != m_facts.scowlLevel.end()) return it->second;
  it = m_facts.scowlLevel.find(Lower(word));
  return it != m_facts.scowlLevel.end() ? it->second : 1000;
}

void Builder::PlanGcideWords() {
  if (!m_gcide) return;
  std::unordered_set<std::string> exceptionForms;
  for (const InflectionException& e : m_facts.exceptions) exceptionForms.insert(e.form);
  std::unordered_map<std::string, std::size_t> wordnetEntry;  // lower-case headword -> planned index
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    std::string low = Lower(m_entries[i].headword);
    auto it = wordnetEntry.find(low);
    // Prefer the lower-case entry (china over China).
    if (it == wordnetEntry.end() || HasUpper(m_entries[it->second].headword)) wordnetEntry[low] = i;
  }
  // Words in SCOWL order are many; walk them sorted for a stable result.
  std::vector<std::pair<std::string, int>> words(m_facts.scowlLevel.begin(), m_facts.scowlLevel.end());
  std::sort(words.begin(), words.end());
  for (const auto& [word, level] : words) {
    if (level > m_options.commonLevel) continue;
    const bool lower = IsLowerAlpha(word);
    if (!lower && !(word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z')) continue;  // I, O
    const std::vector<uint32_t> found = m_gcide->Find(Lower(word));
    if (found.empty()) continue;
    auto wn = wordnetEntry.find(Lower(word));
    // A capitalised WordNet entry (US, WHO) takes the function senses only
    // when the word itself is written so (I); us gets an entry of its own.
    if (wn != wordnetEntry.end() && HasUpper(m_entries[wn->second].headword) &&
        m_entries[wn->second].headword != word)
      wn = wordnetEntry.end();
    if (!lower && wn == wordnetEntry.end()) continue;
    if (wn != wordnetEntry.end()) {
      // A WordNet word: add GCIDE's function parts of speech when common.
      if (level > m_options.functionWordLevel) continue;
      Planned& p = m_entries[wn->second];
      for (uint32_t g : found) {
        const GcideEntry& e = m_gcide->Entries()[g];
        if (!FunctionPartLabel(e).empty() && !e.senses.empty() && !IsWeakPart(e)) p.gcideParts.push_back(g);
      }
      if (!p.gcideParts.empty()) {
        p.functionFirst = true;
        m_stats.gcideFunctionParts += p.gcideParts.size();
      }
      continue;
    }
    // A word WordNet lacks, unless it is an inflection of a WordNet word.
    // (A lemma WordNet has only capitalised, such as WHO, does not count:
    // who still lacks its own entry.)
    if (exceptionForms.count(word)) continue;
    if (!m_db.Senses(word) && m_facts.isLemmaOrInflection && m_facts.isLemmaOrInflection(word)) continue;
    if (LooksInflected(word, wordnetEntry)) continue;
    Planned p;
    p.kind = Planned::Kind::Gcide;
    p.headword = word;
    std::vector<uint32_t> weak;  // obsolete senses or mere pointers to another entry
    for (uint32_t g : found) {
      const GcideEntry& e = m_gcide->Entries()[g];
      if (e.senses.empty() || (GcideLabel(e.partOfSpeech).empty() && FunctionPartLabel(e).empty())) continue;
      if (e.partOfSpeech.find("prop.") != std::string::npos) continue;
      (IsWeakPart(e) ? weak : p.gcideParts).push_back(g);
    }
    if (p.gcideParts.empty()) p.gcideParts = weak;
    if (p.gcideParts.empty()) continue;
    // Function parts (pronoun, preposition, ...) first, then GCIDE's order.
    std::stable_sort(p.gcideParts.begin(), p.gcideParts.end(), [this](uint32_t a, uint32_t b) {
      return !FunctionPartLabel(m_gcide->Entries()[a]).empty() && FunctionPartLabel(m_gcide->Entries()[b]).empty();
    });
    p.functionFirst = true;
    m_entries.push_back(std::move(p));
    ++m_stats.gcideOnlyEntries;
  }
}

void Builder::SplitHomographs() {
  // Lower-case entries with capitalised senses as well: china (porcelain)
  // and China (the country). The capitalised spelling with the most tagged
  // senses first, while the dictionary stays below its target size.
  struct Candidate {
    std::size_t entry;
    uint32_t capTags;
    std::size_t capSenses;
  };
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Planned& p = m_entries[i];
    if (p.kind != Planned::Kind::WordNet || HasUpper(p.headword)) continue;
    uint32_t capTags = 0;
    std::size_t capSenses = 0, lowSenses = 0;
    for (const WnSense& s : *m_db.Senses(p.lemma)) {
      if (m_db.LemmaOf(s) == p.lemma) {
        ++lowSenses;
      } else {
        ++capSenses;
        capTags += s.tagCount;
      }
    }
    if (capSenses && lowSenses) candidates.push_back({i, capTags, capSenses});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.capTags != b.capTags) return a.capTags > b.capTags;
    return a.capSenses > b.capSenses;
  });
  for (const Candidate& c : candidates) {
    if (int32_t(m_entries.size()) + 1 >= m_options.targetEntries) break;
    Planned& low = m_entries[c.entry];
    Planned cap = low;
    low.formFilter = 1;
    low.split = true;
    cap.formFilter = 2;
    cap.split = true;
    cap.gcideParts.clear();
    cap.functionFirst = false;
    // The most often tagged capitalised spelling names the entry.
    std::map<std::string, uint32_t> forms;
    uint32_t lowTags = 0;
    for (const WnSense& s : *m_db.Senses(low.lemma)) {
      if (m_db.LemmaOf(s) != low.lemma) forms[m_db.LemmaOf(s)] += s.tagCount;
      else lowTags += s.tagCount;
    }
    std::string best;
    uint32_t bestTags = 0;
    for (const auto& [form, t] : forms)
      if (best.empty() || t > bestTags) best = form, bestTags = t;
    cap.headword = best;
    cap.tagCount = c.capTags;
    low.tagCount = lowTags;
    m_entries.push_back(std::move(cap));
    ++m_stats.homographSplits;
  }
}

void Builder::AddAboutEntry() {
  Planned p;
  p.kind = Planned::Kind::About;
  p.headword = "Lexivara";
  m_entries.push_back(std::move(p));
}

bool Builder::Order(std::string* error) {
  for (Planned& p : m_entries) p.key = MarkupFromUtf8(p.headword);
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const Planned& a, const Planned& b) {
    return CompareHeadwords(a.key, b.key) < 0;
  });
  if (int32_t(m_entries.size()) > m_options.maxEntries) {
    if (error)
      *error = "the dictionary would hold " + std::to_string(m_entries.size()) + " entries, more than " +
               std::to_string(m_options.maxEntries);
    return false;
  }
  // Homograph numbers for keys that differ only in case.
  for (std::size_t i = 0; i < m_entries.size();) {
    std::size_t j = i + 1;
    const std::string fold = FoldKey(m_entries[i].key, false);
    while (j < m_entries.size() && FoldKey(m_entries[j].key, false) == fold) ++j;
    if (j - i > 1)
      for (std::size_t k = i; k < j; ++k) m_entries[k].homograph = int(k - i + 1);
    i = j;
  }
  for (int32_t n = 0; n < int32_t(m_entries.size()); ++n) {
    const Planned& p = m_entries[n];
    m_exact.emplace(p.headword, n);
    m_byLower[Lower(p.headword)].push_back(n);
  }
  return true;
}

int32_t Builder::EntryFor(const std::string& word) const {
  auto it = m_exact.find(word);
  if (it != m_exact.end()) return it->second;
  auto low = m_byLower.find(Lower(word));
  if (low == m_byLower.end()) return -1;
  for (int32_t n : low->second)
    if (!HasUpper(m_entries[n].headword)) return n;
  return low->second.front();
}

void Builder::AssignSounds(BuiltDictionary* out) {
  std::unordered_map<std::string, int> soundOf;
  for (Planned& p : m_entries) {
    if (p.kind == Planned::Kind::About) continue;
    const bool common = ScowlLevel(p.headword) <= m_options.commonLevel || p.tagCount > 0;
    const std::string low = Lower(p.headword);
    if (!common || m_facts.offensive.count(low)) continue;
    auto it = soundOf.find(low);
    if (it == soundOf.end()) {
      it = soundOf.emplace(low, int(out->soundWords.size())).first;
      out->soundWords.push_back(p.headword);
    }
    p.sound = it->second;
  }
  m_stats.sounds = out->soundWords.size();
}

void Builder::AttachPhrases() {
  m_phrasesOf.assign(m_entries.size(), {});
  for (const std::string& phrase : m_phraseLemmas) {
    std::vector<std::string> words = SplitWords(phrase);
    if (words.size() < 2) continue;
    auto it = m_byLower.find(words[0]);
    if (it == m_byLower.end()) continue;
    int32_t holder = -1;
    for (int32_t n : it->second)
      if (!HasUpper(m_entries[n].headword) && m_entries[n].kind != Planned::Kind::About) {
        holder = n;
        break;
      }
    if (holder < 0) continue;
    m_phrasesOf[holder].push_back(phrase);
  }
}

std::string Builder::XRef(const std::string& word, int32_t self) {
  const std::string text = MarkupFromUtf8(word);
  const int32_t n = EntryFor(word);
  if (n < 0 || n == self) return text;
  // Entry 0 cannot be named by number (a click treats 0 as no number and
  // looks the word up, which finds it all the same).
  return n == 0 ? Tag(58, text) : Tag(58, text, n);
}

std::string Builder::XRefGcide(const std::string& word, int32_t self) {
  const int32_t n = EntryFor(word);
  if (n < 0 || n == self || word.find(' ') != std::string::npos) return MarkupFromUtf8(word);
  // GCIDE capitalises every headword it names; show the word as entered.
  return n == 0 ? Tag(58, m_entries[n].key) : Tag(58, m_entries[n].key, n);
}

std::string Builder::SenseLabels(const WnSynset& syn) const {
  std::string labels;
  int count = 0;
  for (const WnPointer& ptr : syn.pointers) {
    if (ptr.symbol != ";c" && ptr.symbol != ";r" && ptr.symbol != ";u") continue;
    const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
    if (t < 0) continue;
    const std::string& label = m_db.Synsets()[t].words[0].lemma;  // "slang", "United Kingdom"
    if (labels.find(MarkupFromUtf8(label)) != std::string::npos) continue;
    labels += Tag(11, MarkupFromUtf8(label)) + " ";
    if (++count == 2) break;
  }
  return labels;
}

std::string Builder::RelatedLines(const WnSense& s, const std::string& lemmaLower, int32_t self) {
  const WnSynset& syn = m_db.Synsets()[s.synset];
  auto line = [](const char* label, const std::vector<std::string>& items) {
    if (items.empty()) return std::string();
    std::string content = Tag(9, label) + " ";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) content += ", ";
      content += items[i];
    }
    return Tag(45, content);
  };
  std::vector<std::string> synonyms, antonyms, related, typeOf;
  std::set<std::string> seen{lemmaLower};
  for (const WnWord& w : syn.words) {
    if (!seen.insert(Lower(w.lemma)).second) continue;
    if (synonyms.size() < 8) synonyms.push_back(XRef(w.lemma, self));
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

std::string Builder::SenseText(const Planned& p, const WnSense& s, int number, int32_t self, bool inPhrase) {
  const WnSynset& syn = m_db.Synsets()[s.synset];
  std::string text = SenseLabels(syn);
  const std::string& form = m_db.LemmaOf(s);
  if (!inPhrase && !p.split && form != p.headword) text += Tag(22, Tag(18, MarkupFromUtf8(form))) + " ";
  std::string definition = MarkupFromUtf8(syn.definition);
  if (definition.empty()) definition = MarkupFromUtf8(syn.words[0].lemma);
  text += definition;
  const std::size_t maxExamples = inPhrase ? 1 : 3;
  for (std::size_t i = 0; i < syn.examples.size() && i < maxExamples; ++i) {
    const std::string ex = MarkupFromUtf8(syn.examples[i]);
    if (ex.empty()) continue;
    text += i == 0 ? ": " : "; ";
    text += Tag(17, ex);
  }
  if (!inPhrase) text += RelatedLines(s, Lower(form), self);
  return Tag(40, text, number);
}

std::string Builder::GcidePart(const GcideEntry& e, const std::string& label, int32_t self) {
  std::string text = Tag(45, Tag(8, label));
  int number = 0;
  for (const std::string& raw : e.senses) {
    if (number == m_options.maxSensesPerPart || number == 12) break;
    std::string sense = raw;
    // A sense may open with its own etymology in brackets.
    if (!sense.empty() && sense[0] == '[') {
      int depth = 0;
      std::size_t i = 0;
      for (; i < sense.size(); ++i) {
        if (sense[i] == '[') ++depth;
        else if (sense[i] == ']' && --depth == 0) break;
      }
      sense = i + 1 < sense.size() ? sense.substr(i + 1) : std::string();
    }
    sense = CutText(sense, 420);
    std::string markup = GcideToMarkup(sense, [&](const std::string& w) { return XRefGcide(w, self); });
    if (markup.empty()) continue;
    text += Tag(40, markup, ++number);
  }
  return number ? text : std::string();
}

std::string Builder::Origin(const Planned& p, int32_t self) {
  if (!m_gcide || p.kind == Planned::Kind::About) return "";
  const std::vector<uint32_t> found = m_gcide->Find(Lower(p.headword));
  const bool proper = p.split && HasUpper(p.headword);
  const GcideEntry* best = nullptr;
  for (int pass = 0; pass < 2 && !best; ++pass) {
    for (uint32_t g : found) {
      const GcideEntry& e = m_gcide->Entries()[g];
      if (e.etymology.empty()) continue;
      const bool isProper = e.partOfSpeech.find("prop.") != std::string::npos;
      if (pass == 0 && isProper != proper) continue;
      best = &e;
      break;
    }
  }
  if (!best) return "";
  // GCIDE lost many Greek and other words, printing "?" for each letter:
  // such a word reads as an omission ("Gr. ?, fem." -> "Gr. ..., fem.").
  std::string ety;
  {
    const std::string& raw = best->etymology;
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t i = 0; i < raw.size();) {
      if (raw[i] == '?' && (i == 0 || !isLetter(raw[i - 1]))) {
        std::size_t j = i;
        while (j < raw.size() && raw[j] == '?') ++j;
        if (j == raw.size() || !isLetter(raw[j])) {
          ety += u8"\u2026";  // the ellipsis character
          i = j;
          continue;
        }
      }
      ety += raw[i++];
    }
    ety = CutText(ety, 700);
  }
  std::string markup = GcideToMarkup(ety, [&](const std::string& w) { return XRefGcide(w, self); });
  if (markup.empty()) return "";
  ++m_stats.origins;
  return Tag(7, markup);
}

std::string Builder::AboutText() {
  std::string text = Tag(21, "Lexivara") + Tag(45, Tag(8, "about this dictionary"));
  auto para = [&](const std::string& plain) { text += Tag(45, MarkupFromUtf8(plain)); };
  auto heading = [&](const std::string& plain) { text += Tag(45, Tag(21, MarkupFromUtf8(plain))); };
  text += Tag(40,
              "The default dictionary of Lexivara (Vantine Edition), built on this computer from "
              "open data that Debian's packages install: WordNet 3.0 (headwords, senses, examples, "
              "synonyms, opposites, related words, derivatives, phrases), GCIDE, the Collaborative "
              "International Dictionary of English (origins, and the common words WordNet lacks), "
              "SCOWL (which words and forms exist, and which are common), and espeak-ng "
              "(pronunciations and recordings).",
              1);
  heading("WordNet 3.0");
  std::string licence = m_db.Licence();
  std::string paragraph;
  std::size_t at = 0;
  while (at <= licence.size()) {
    std::size_t nl = licence.find('\n', at);
    if (nl == std::string::npos) nl = licence.size();
    std::string line = licence.substr(at, nl - at);
    at = nl + 1;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) {
      if (!paragraph.empty()) para(paragraph);
      paragraph.clear();
    } else {
      // A word broken at the line's end ("MERCHANT-" / "ABILITY") is joined whole.
      const bool broken = paragraph.size() > 1 && paragraph.back() == '-' && paragraph[paragraph.size() - 2] != ' ';
      if (!paragraph.empty() && !broken) paragraph += ' ';
      if (broken) paragraph.pop_back();
      paragraph += line;
    }
  }
  if (!paragraph.empty()) para(paragraph);
  if (m_gcide && !m_gcide->Notice().empty()) {
    heading("GCIDE");
    std::string notice = m_gcide->Notice();
    std::size_t start = 0;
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

std::string Builder::EntryText(int32_t self, std::vector<std::string>* derivativesOut,
                               std::vector<std::string>* phrasesOut) {
  const Planned& p = m_entries[self];
  if (p.kind == Planned::Kind::About) return AboutText();
  // A recorded headword is a bold sounded word: bold like the others, with
  // the speaker after it, and bold in copied rich text.
  std::string head = p.sound >= 0 ? Tag(65, p.key, p.sound) : Tag(21, p.key);
  if (p.homograph) head += Tag(16, std::to_string(p.homograph));
  if (m_pronounce) {
    std::string pron = m_pronounce(p.headword);
    if (!pron.empty()) {
      head += " " + Tag(33, pron);
      ++m_stats.pronunciations;
    }
  }

  // Parts of speech: WordNet's, most often tagged first; GCIDE's function
  // parts before them for the common function words.
  std::array<std::vector<WnSense>, kWnPosCount> parts;
  std::array<uint32_t, kWnPosCount> partTags{};
  for (const WnSense& s : SensesOf(p)) {
    const WnPos pos = m_db.Synsets()[s.synset].pos;
    parts[int(pos)].push_back(s);
    // How often the meaning is used, whatever the spelling: colour's noun
    // senses count color's tags.
    partTags[int(pos)] += m_synsetTags[s.synset];
  }
  std::array<int, kWnPosCount> order{0, 1, 2, 3};
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return partTags[a] > partTags[b]; });

  std::string gcideText;
  for (uint32_t g : p.gcideParts) {
    const GcideEntry& e = m_gcide->Entries()[g];
    std::string label = FunctionPartLabel(e);
    if (label.empty()) label = GcideLabel(e.partOfSpeech);
    gcideText += GcidePart(e, label, self);
  }
  std::string body;
  if (p.functionFirst) body += gcideText;
  for (int pos : order) {
    if (parts[pos].empty()) continue;
    std::string part = Tag(45, Tag(8, WnPosName(WnPos(pos))) + [&] {
      // Irregular forms from the exception lists: (ran, run), (children).
      auto it = m_exceptionsOf.find(p.lemma);
      if (it == m_exceptionsOf.end()) return std::string();
      std::vector<std::string> forms;
      for (const auto& [form, fpos] : it->second)
        if (int(fpos) == pos && form != p.lemma && std::find(forms.begin(), forms.end(), form) == forms.end())
          forms.push_back(form);
      if (forms.empty()) return std::string();
      std::string list;
      for (std::size_t i = 0; i < forms.size() && i < 6; ++i) list += (i ? ", " : "") + Tag(18, MarkupFromUtf8(forms[i]));
      return " " + Tag(22, list);
    }());
    int number = 0;
    for (const WnSense& s : parts[pos]) {
      if (number == m_options.maxSensesPerPart) break;
      part += SenseText(p, s, ++number, self, false);
    }
    body += part;
  }
  if (!p.functionFirst) body += gcideText;
  if (body.empty()) return "";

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
      for (int pos : item.second) labels += (labels.empty() ? "" : ", ") + std::string(WnPosName(WnPos(pos)));
      list += (count ? ", " : " ") + XRef(item.first, self) + " " + Tag(8, labels);
      derivativesOut->push_back(item.first);
      ++count;
    }
    m_stats.derivatives += count;
    if (count) derivatives = Tag(5, list);
  }
  std::string origin = Origin(p, self);

  // Phrases and phrasal verbs, the most used first while they fit.
  std::string phrases, phrasal;
  {
    struct Item {
      std::string lemma;
      bool phrasalVerb;
      uint32_t tags;
      std::string text;
    };
    std::vector<Item> items;
    for (const std::string& phrase : m_phrasesOf[self]) {
      const std::vector<WnSense>* senses = m_db.Senses(phrase);
      if (!senses) continue;
      const std::vector<std::string> words = SplitWords(phrase);
      const bool particle = words.size() >= 2 && words.size() <= 3 && IsParticle(words[1]) &&
                            phrase.find('-') == std::string::npos;
      std::string verbText, otherText;
      uint32_t verbTags = 0, otherTags = 0;
      int verbN = 0, otherN = 0;
      for (const WnSense& s : *senses) {
        if (m_db.LemmaOf(s) != phrase) continue;  // capitalised spellings (Big Apple) are names
        const bool verb = particle && m_db.Synsets()[s.synset].pos == WnPos::Verb;
        int& n = verb ? verbN : otherN;
        if (n == 9) continue;
        std::string sense = SenseText(p, s, n + 1, self, true);
        ++n;
        (verb ? verbText : otherText) += sense;
        (verb ? verbTags : otherTags) += s.tagCount;
      }
      const std::string title = Tag(45, Tag(18, MarkupFromUtf8(phrase)));
      if (verbN) items.push_back({phrase, true, verbTags, title + verbText});
      if (otherN) items.push_back({phrase, false, otherTags, title + otherText});
    }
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
      if (listed.insert(items[i].lemma).second) phrasesOut->push_back(items[i].lemma);
    }
    if (!phrases.empty()) phrases = Tag(32, phrases);
    if (!phrasal.empty()) phrasal = Tag(35, phrasal);
  }
  return head + body + phrases + phrasal + derivatives + origin;
}

void Builder::AddForm(const std::string& plainForm, int32_t entry) {
  if (plainForm.empty() || entry < 0) return;
  std::string form = MarkupFromUtf8(plainForm);
  if (form.empty() || form.find(':') != std::string::npos) return;
  m_index[form].push_back(entry);
  const std::string copied = Cp1252FromMarkup(form);
  if (!copied.empty()) m_index[copied].push_back(entry);
}

void Builder::BuildIndex(BuiltDictionary* out) {
  std::vector<std::string> records;
  records.reserve(m_index.size());
  std::vector<const std::string*> forms;
  forms.reserve(m_index.size());
  for (auto& [form, entries] : m_index) forms.push_back(&form);
  std::sort(forms.begin(), forms.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* form : forms) {
    std::vector<int32_t>& entries = m_index[*form];
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    if (entries.size() > 1000) entries.resize(1000);
    std::string record = *form + ":";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i) record += ',';
      record += std::to_string(entries[i]);
    }
    m_stats.indexReferences += entries.size();
    records.push_back(std::move(record));
  }
  std::sort(records.begin(), records.end());
  m_stats.indexRecords = records.size();
  out->source.records = std::move(records);
}

bool Builder::Run(BuiltDictionary* out, std::string* error) {
  *out = BuiltDictionary();
  for (const InflectionException& e : m_facts.exceptions) m_exceptionsOf[e.base].push_back({e.form, e.pos});
  for (auto& [base, forms] : m_exceptionsOf) std::sort(forms.begin(), forms.end());

  m_synsetTags.assign(m_db.Synsets().size(), 0);
  for (const std::string& lemma : m_db.SortedLemmas())
    for (const WnSense& s : *m_db.Senses(lemma)) m_synsetTags[s.synset] += s.tagCount;

  if (m_progress) m_progress("Planning the entries", 0, 1);
  PlanWordNet();
  m_stats.wordnetEntries = m_entries.size();
  PlanGcideWords();
  AddAboutEntry();
  SplitHomographs();
  if (!Order(error)) return false;
  AssignSounds(out);
  AttachPhrases();
  if (m_progress) m_progress("Planning the entries", 1, 1);

  const int32_t count = int32_t(m_entries.size());
  out->source.entries.resize(count);
  out->source.keys.resize(count);
  std::vector<std::string> derivatives, phrases;
  for (int32_t n = 0; n < count; ++n) {
    if (m_progress && (n % 2000 == 0)) m_progress("Writing the entries", std::size_t(n), std::size_t(count));
    derivatives.clear();
    phrases.clear();
    std::string text = EntryText(n, &derivatives, &phrases);
    const Planned& p = m_entries[n];
    std::string why;
    if (text.empty() || !CheckEntryMarkup(text, &why) || text.size() >= 65000) {
      if (error)
        *error = "entry " + std::to_string(n) + " (" + p.headword + ") is malformed: " +
                 (text.empty() ? std::string("no senses") : text.size() >= 65000 ? std::string("too long") : why);
      return false;
    }
    m_stats.textBytes += text.size();
    for (std::size_t at = text.find("{ci"); at != std::string::npos; at = text.find("{ci", at + 3)) ++m_stats.senses;
    for (std::size_t at = text.find("{dk"); at != std::string::npos; at = text.find("{dk", at + 3))
      ++m_stats.crossReferences;
    if (text.size() > m_stats.largestEntryBytes) {
      m_stats.largestEntryBytes = text.size();
      m_stats.largestEntry = p.headword;
    }
    out->source.entries[n] = std::move(text);
    out->source.keys[n] = p.key;

    // Word index: the headword, its inflections, derivatives and phrases.
    AddForm(p.headword, n);
    if (p.kind == Planned::Kind::About) continue;
    const std::string low = Lower(p.headword);
    if (!p.lemma.empty() && !(p.split && HasUpper(p.headword))) {
      auto ex = m_exceptionsOf.find(p.lemma);
      if (ex != m_exceptionsOf.end())
        for (const auto& [form, pos] : ex->second) AddForm(form, n);
      std::array<bool, kWnPosCount> hasPos{};
      for (const WnSense& s : SensesOf(p)) hasPos[int(m_db.Synsets()[s.synset].pos)] = true;
      for (int pos = 0; pos < kWnPosCount; ++pos) {
        if (!hasPos[pos]) continue;
        for (const std::string& form : RegularInflections(low, WnPos(pos)))
          if (m_facts.scowlLevel.count(form) && !m_byLower.count(form)) AddForm(form, n);
      }
    }
    for (const std::string& d : derivatives) AddForm(d, n);
    for (const std::string& phrase : phrases) {
      AddForm(phrase, n);
      std::string hyphenated = phrase;
      std::replace(hyphenated.begin(), hyphenated.end(), ' ', '-');
      std::string closed;
      for (char c : phrase)
        if (c != ' ' && c != '-') closed += c;
      const int32_t compound = EntryFor(closed);
      // kick-off: the closed compound (kickoff) when there is one.
      AddForm(hyphenated, compound >= 0 && !HasUpper(m_entries[compound].headword) ? compound : n);
      for (const std::string& w : SplitWords(phrase))
        if (w.size() > 1 && w != low && !Stopwords().count(w) && !IsParticle(w)) m_phraseWords[w].push_back(n);
    }
  }
  if (m_progress) m_progress("Writing the entries", std::size_t(count), std::size_t(count));

  // Forms of common words GCIDE knows only as forms of another (could: can).
  if (m_gcide) {
    std::vector<std::pair<std::string, int>> words(m_facts.scowlLevel.begin(), m_facts.scowlLevel.end());
    std::sort(words.begin(), words.end());
    for (const auto& [word, level] : words) {
      if (level > m_options.commonLevel || !IsLowerAlpha(word) || m_byLower.count(word)) continue;
      for (uint32_t g : m_gcide->Find(word)) {
        std::string base = InflectionBase(m_gcide->Entries()[g]);
        if (!base.empty()) AddForm(word, EntryFor(base));
      }
    }
  }
  // Accented spellings SCOWL knows (café, cliché) lead to the entry of the
  // plain spelling WordNet uses; with the Windows-1252 form AddForm adds,
  // a copied "café" is found by the quick lookup.
  {
    std::vector<std::string> accented;
    for (const auto& entry : m_facts.scowlLevel) {
      const std::string& word = entry.first;
      if (word.find('\'') == std::string::npos &&
          std::any_of(word.begin(), word.end(), [](char c) { return (unsigned char)c >= 0x80; }))
        accented.push_back(word);
    }
    std::sort(accented.begin(), accented.end());
    for (const std::string& word : accented) {
      const std::string form = MarkupFromUtf8(word);
      if (m_index.count(form) || m_byLower.count(Lower(word))) continue;
      const int32_t plain = EntryFor(FoldKey(form, false));
      if (plain >= 0) AddForm(word, plain);
    }
  }
  // British and American spellings lead to each other's entries, with
  // their inflections.
  for (const auto& [british, american] : m_facts.spellingPairs) {
    const int32_t b = EntryFor(british), a = EntryFor(american);
    for (int side = 0; side < 2; ++side) {
      const std::string& word = side ? american : british;
      const int32_t other = side ? b : a;
      const int32_t own = side ? a : b;
      // A spelling with an entry of its own keeps it; the other one leads there.
      if (other < 0 || own >= 0) continue;
      AddForm(word, other);
      const Planned& target = m_entries[other];
      std::array<bool, kWnPosCount> hasPos{};
      for (const WnSense& s : SensesOf(target)) hasPos[int(m_db.Synsets()[s.synset].pos)] = true;
      for (int pos = 0; pos < kWnPosCount; ++pos)
        if (hasPos[pos])
          for (const std::string& form : RegularInflections(word, WnPos(pos)))
            if (m_facts.scowlLevel.count(form) && !m_byLower.count(form)) AddForm(form, other);
    }
  }
  // A word met only inside phrases (kith, cappella) leads to the entries
  // holding them; a word with an entry or a form of its own (ran: run) is
  // not sent to a phrase that merely contains it (also-ran).
  for (const auto& [word, entries] : m_phraseWords) {
    if (m_byLower.count(word) || m_index.count(MarkupFromUtf8(word))) continue;
    for (int32_t e : entries) AddForm(word, e);
  }
  if (m_progress) m_progress("Building the word index", 0, 1);
  BuildIndex(out);
  if (m_progress) m_progress("Building the word index", 1, 1);
  m_stats.entries = std::size_t(count);
  out->stats = m_stats;
  return true;
}

} // namespace

bool IsParticle(const std::string& word) {
  static const std::set<std::string> particles = {
      "about", "above", "across", "after", "against", "ahead", "along", "apart", "around", "aside",
      "at", "away", "back", "before", "behind", "below", "by", "down", "for", "forth", "forward",
      "from", "in", "into", "off", "on", "onto", "out", "over", "past", "round", "through", "to",
      "together", "under", "up", "upon", "with", "without"};
  return particles.count(word) != 0;
}

bool BuildDefaultDictionary(const WordNetDb& wordnet, const GcideDb* gcide, const WordFacts& facts,
                            const PronounceFn& pronounce, const BuilderOptions& options,
                            const ProgressFn& progress, BuiltDictionary* out, std::string* error) {
  Builder builder(wordnet, gcide, facts, pronounce, options, progress);
  if (!builder.Run(out, error)) return false;
  MarkStartEntries(facts, &out->source);
  return true;
}

} // namespace lexvra::data
