#include "tools/data/EntryPlan.h"

#include "tools/data/AccentedWords.h"
#include "tools/data/ArchaicText.h"
#include "tools/data/MarkupText.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

namespace lexvra::data {
namespace {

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
  if (p.find("interj") != std::string::npos || p.find("exclam") != std::string::npos)
    return "exclamation";
  if (p.find("auxiliary") != std::string::npos || p.find("aux.") != std::string::npos)
    return "auxiliary verb";
  return "";
}

// A GCIDE part whose every sense is obsolete ("[Obs.]") or only sends the
// reader elsewhere ("See withe.").
bool IsWeakPart(const GcideEntry& e) {
  for (const std::string& sense : e.senses) {
    const bool obsolete = IsObsoleteSense(sense);
    const bool pointer = sense.rfind("See ", 0) == 0 && sense.size() < 40;
    if (!obsolete && !pointer) return false;
  }
  return true;
}

// Forms in -ed and -ing of words that have entries (eking, friended,
// gobbing): GCIDE lists some as words of their own, but they are inflections.
bool LooksInflected(const std::string& word,
                    const std::unordered_map<std::string, std::size_t>& entries) {
  auto has = [&](const std::string& w) { return w.size() >= 2 && entries.count(w) != 0; };
  for (const char* suffix : {"ing", "ed"}) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    if (word.size() <= n + 1 || word.compare(word.size() - n, n, suffix) != 0) continue;
    const std::string stem = word.substr(0, word.size() - n);
    if (has(stem) || has(stem + "e")) return true;
    if (stem.size() >= 2 && stem.back() == stem[stem.size() - 2] &&
        has(stem.substr(0, stem.size() - 1)))
      return true;
    if (stem.back() == 'i' && has(stem.substr(0, stem.size() - 1) + "y")) return true;
  }
  return false;
}

// SCOWL levels at which an untagged word is rare enough to give way to a
// common name when the dictionary is full (80 "obscure", 95 the rest).
constexpr int kRareLevel = 80;
// Where letter compounds (X-ray) and untagged accented phrases (à la
// carte) stand among the names SCOWL ranks 10 to 50.
constexpr int kLetterWordLevel = 60;

// Plans the entries into an EntryPlan; the members name the plan's parts.
class Planner {
 public:
  Planner(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts,
          const BuilderOptions& options, EntryPlan* plan, BuildStats* stats)
      : m_db(db),
        m_gcide(gcide),
        m_facts(facts),
        m_options(options),
        m_plan(*plan),
        m_entries(plan->entries),
        m_exact(plan->exact),
        m_byLower(plan->byLower),
        m_phrasesOf(plan->phrasesOf),
        m_stats(*stats) {}

  Status Run();

 private:
  void PlanWordNet();
  void PlanGcideWords();
  void PlanWrittenWords();
  void SplitHomographs();
  // The least common optional entries (PlannedEntry::rank) become phrases
  // while the plan is over the target, keeping room for the splits.
  void KeepWithinTarget();
  // Multi-word lemmas that are entries of their own (New York, déjà vu).
  void PromotePhrases();
  void AddWordNetEntry(PlannedEntry p, const std::vector<WnSense>& senses);
  std::map<std::string, uint32_t> TaggedForms(const std::vector<WnSense>& senses) const;
  static std::string MostTagged(const std::map<std::string, uint32_t>& forms);
  // The commonness level of a lemma WordNet has only capitalised or
  // hyphenated, when it earns an entry; -1 otherwise.
  int NameLevel(const std::string& lemma, const std::map<std::string, uint32_t>& forms,
                bool hyphen) const;
  // Lower-case entries with capitalised senses too (china, China).
  struct SplitCandidate {
    std::size_t entry;
    uint32_t capTags;
    std::size_t capSenses;
  };
  std::vector<SplitCandidate> SplitCandidates() const;
  void AddAboutEntry();
  Status Order();
  void AssignSounds();
  void AttachPhrases();
  void AttachWrittenPhrases();
  // True when entry shows phrase, a lemma of one meaning, among the
  // synonyms of that meaning.
  bool ShownAsSynonym(const std::string& phrase, int32_t entry) const;
  // The entry of word (lower case) in the spelling asked for: only the
  // lower-case entry, or either with one of them first; -1 for none.
  enum class Spelling { Lower, LowerFirst, CapitalisedFirst };
  int32_t LowerEntry(const std::string& word, Spelling spelling = Spelling::Lower) const;
  // Where a lemma without an entry of its own may be shown, the most
  // fitting first, with what the reader is told of it there ("" when the
  // phrase holds the headword).
  struct Home {
    int32_t entry;
    std::string relation;
  };
  std::vector<Home> Homes(const std::string& phrase) const;
  // The meanings each entry shows (synset -> entries), the tagged senses
  // of each synset, and which synsets are taxonomic groups.
  void MapMeanings();
  bool IsTaxon(uint32_t synset) const;
  bool IsTaxonName(const std::string& word) const;
  // The entry that shows synset under its most used word (*word), or -1.
  int32_t EntryMeaning(uint32_t synset, std::string* word, bool primary = false) const;
  // True when entry shows one of the meanings of senses.
  bool Means(int32_t entry, const std::vector<WnSense>& senses) const;
  // The entries that show the kinds of synset, the nearest first, and each
  // kind as the reader is told it.
  struct Kind {
    int32_t entry;
    std::string name;    // the kind the entry shows, as the reader is told it
    std::string nearer;  // a nearer kind without an entry, or ""
  };
  std::vector<Kind> KindEntries(uint32_t synset) const;
  // About how many bytes the writer spends on senses.
  std::size_t SensesSize(const std::vector<WnSense>& senses, bool inPhrase) const;
  int ScowlLevel(const std::string& word) const;

  const WordNetDb& m_db;
  const GcideDb* m_gcide;
  const WordFacts& m_facts;
  const BuilderOptions& m_options;
  EntryPlan& m_plan;
  std::vector<PlannedEntry>& m_entries;
  std::unordered_map<std::string, int32_t>& m_exact;
  std::unordered_map<std::string, std::vector<int32_t>>& m_byLower;
  std::vector<std::vector<std::string>>& m_phrasesOf;
  BuildStats& m_stats;
  std::vector<std::string> m_phraseLemmas;  // lower-case multi-word and left-over hyphenated lemmas
  std::unordered_map<uint32_t, std::vector<int32_t>> m_meaning;  // synset -> entries showing it
  std::vector<uint32_t> m_synsetTags;
  std::vector<uint8_t> m_taxon;
  std::vector<std::vector<uint32_t>> m_members;  // group -> its members (genus -> species)
};

Status Planner::Run() {
  PlanWordNet();
  PlanGcideWords();
  PlanWrittenWords();
  AddAboutEntry();
  KeepWithinTarget();
  m_stats.commonNameEntries =
      std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const PlannedEntry& p) {
        return p.rank >= 0 && p.rank < kRareLevel;
      }));
  m_stats.wordnetEntries =
      std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const PlannedEntry& p) {
        return p.kind == PlannedEntry::Kind::WordNet;
      }));
  SplitHomographs();
  Status status = Order();
  if (!status.ok()) return status;
  AssignSounds();
  AttachPhrases();
  return Status::Ok();
}

void Planner::PlanWordNet() {
  for (const std::string& lemma : m_db.SortedLemmas()) {
    const std::vector<WnSense>* senses = m_db.Senses(lemma);
    if (!senses || senses->empty()) continue;
    if (lemma.find(' ') != std::string::npos) {
      m_phraseLemmas.push_back(lemma);
      continue;
    }
    const bool hyphen = lemma.find('-') != std::string::npos;
    const std::map<std::string, uint32_t> forms = TaggedForms(*senses);
    uint32_t tags = 0;
    for (const auto& [form, t] : forms) tags += t;
    const bool hasLower = forms.count(lemma) != 0;
    PlannedEntry p;
    p.kind = PlannedEntry::Kind::WordNet;
    p.lemma = lemma;
    p.tagCount = tags;
    if (hasLower && (!hyphen || tags > 0)) {
      p.headword = lemma;
      // An untagged word only SCOWL's largest lists know (cryesthesia,
      // tocktact) gives way first when the dictionary is full.
      if (tags == 0 && !hyphen)
        if (auto level = m_facts.scowlLevel.find(lemma);
            level != m_facts.scowlLevel.end() && level->second >= kRareLevel)
          p.rank = level->second;
    } else if (!hasLower && !hyphen && tags > 0) {
      // Capitalised only (Paris, Monday): the most often tagged spelling.
      p.headword = MostTagged(forms);
    } else if (const int level = NameLevel(lemma, forms, hyphen); level >= 0) {
      // Names and abbreviations SCOWL counts as common (Einstein, Wales,
      // DNA, UK) and letter compounds (X-ray, T-shirt), whose first letter
      // is no fitting holder.
      p.headword = MostTagged(forms);
      p.rank = level;
    } else {
      // Other hyphenated words and names without a tagged sense (A-line,
      // Thryothorus) are held as phrases of another entry.
      m_phraseLemmas.push_back(lemma);
      continue;
    }
    AddWordNetEntry(std::move(p), *senses);
  }
  PromotePhrases();
  std::sort(m_phraseLemmas.begin(), m_phraseLemmas.end());
}

std::map<std::string, uint32_t> Planner::TaggedForms(const std::vector<WnSense>& senses) const {
  std::map<std::string, uint32_t> forms;
  for (const WnSense& s : senses) forms[m_db.LemmaOf(s)] += s.tagCount;
  return forms;
}

std::string Planner::MostTagged(const std::map<std::string, uint32_t>& forms) {
  // On a tie the first in byte order, capitals first (X-ray before x-ray).
  std::string best;
  uint32_t bestTags = 0;
  for (const auto& [form, t] : forms)
    if (best.empty() || t > bestTags) best = form, bestTags = t;
  return best;
}

int Planner::NameLevel(const std::string& lemma, const std::map<std::string, uint32_t>& forms,
                       bool hyphen) const {
  if (hyphen) {
    // A letter and a word: x-ray, t-shirt, u-turn, e-mail.
    if (lemma.size() < 5 || lemma[1] != '-' || !IsLowerAlpha(lemma.substr(0, 1)) ||
        !IsLowerAlpha(lemma.substr(2)))
      return -1;
    return kLetterWordLevel;
  }
  if (forms.count(lemma)) return -1;
  int level = 1000;
  for (const auto& [form, t] : forms) {
    for (const auto* list : {&m_facts.scowlLevel, &m_facts.abbreviationLevel})
      if (auto it = list->find(form); it != list->end()) level = std::min(level, it->second);
  }
  return level <= m_options.commonLevel ? level : -1;
}

void Planner::PromotePhrases() {
  // A tagged phrase or name whose first word, as written, has no entry
  // (New York: not the adjective new; United States; deja vu) is an entry
  // of its own, and so is a phrase with an accented spelling (à la carte:
  // not a phrase of the article a). One whose first word has an entry
  // stays its phrase (kick off, Indian python, genus Thryothorus).
  // The spellings the entries show, with the tagged capitalised spellings
  // that are split off later (China beside china).
  std::unordered_set<std::string> headwords;
  for (const PlannedEntry& p : m_entries) {
    headwords.insert(p.headword);
    if (const std::vector<WnSense>* senses = m_db.Senses(p.lemma))
      for (const WnSense& s : *senses)
        if (s.tagCount > 0) headwords.insert(m_db.LemmaOf(s));
  }
  std::vector<std::string> kept;
  for (std::string& lemma : m_phraseLemmas) {
    const std::vector<WnSense>& senses = *m_db.Senses(lemma);
    const std::map<std::string, uint32_t> forms = TaggedForms(senses);
    uint32_t tags = 0;
    for (const auto& [form, t] : forms) tags += t;
    const bool accented = m_facts.accented.count(lemma) != 0;
    const std::string headword = forms.count(lemma) ? lemma : MostTagged(forms);
    const std::vector<std::string> words = SplitWords(headword);
    const bool firstHasEntry = !words.empty() && headwords.count(words[0]) != 0;
    if (lemma.find(' ') == std::string::npos || (!accented && (tags == 0 || firstHasEntry))) {
      kept.push_back(std::move(lemma));
      continue;
    }
    PlannedEntry p;
    p.kind = PlannedEntry::Kind::WordNet;
    p.lemma = lemma;
    p.headword = headword;
    p.tagCount = tags;
    p.rank = tags > 0 ? 0 : kLetterWordLevel;
    AddWordNetEntry(std::move(p), senses);
  }
  m_phraseLemmas = std::move(kept);
}

void Planner::AddWordNetEntry(PlannedEntry p, const std::vector<WnSense>& senses) {
  // The accented spelling a reader expects (café, naïve) is the headword;
  // one that belongs to a part of speech only (résumé) gets those senses
  // as an entry of its own beside the plain word (resume).
  if (auto accented = m_facts.accented.find(p.headword); accented != m_facts.accented.end()) {
    const int pos = accented->second.pos;
    uint32_t posTags = 0, otherTags = 0;
    bool hasPos = false, hasOther = false;
    for (const WnSense& s : senses) {
      const bool same = pos < 0 || int(m_db.Synsets()[s.synset].pos) == pos;
      (same ? hasPos : hasOther) = true;
      (same ? posTags : otherTags) += s.tagCount;
    }
    if (!hasOther) {
      p.headword = accented->second.word;
      ++m_stats.accentedHeadwords;
    } else if (hasPos) {
      PlannedEntry own = p;
      own.headword = accented->second.word;
      own.onlyPos = pos;
      own.tagCount = posTags;
      own.rank = -1;
      p.exceptPos = pos;
      p.tagCount = otherTags;
      p.rank = -1;
      m_entries.push_back(std::move(own));
      ++m_stats.accentedHeadwords;
    }
  }
  m_entries.push_back(std::move(p));
}

void Planner::KeepWithinTarget() {
  // Room for the capitalised homographs with tagged senses, which are split
  // off afterwards (China beside china).
  std::size_t reserved = 0;
  for (const SplitCandidate& c : SplitCandidates()) reserved += c.capTags > 0 ? 1 : 0;
  const std::size_t room = std::size_t(std::max<int32_t>(m_options.targetEntries - 1, 0));
  const std::size_t keep = room > reserved ? room - reserved : 0;
  if (m_entries.size() <= keep) return;
  std::vector<std::size_t> optional;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const PlannedEntry& p = m_entries[i];
    if (p.rank >= 0 && p.kind == PlannedEntry::Kind::WordNet && p.gcideParts.empty() &&
        p.writtenParts.empty() && p.modernParts.empty() && p.onlyPos < 0 && p.exceptPos < 0)
      optional.push_back(i);
  }
  // The most common first: by level, then tagged senses, then senses.
  auto key = [this](std::size_t i) {
    const PlannedEntry& p = m_entries[i];
    return std::make_tuple(p.rank, -int64_t(p.tagCount), -int64_t(m_db.Senses(p.lemma)->size()),
                           std::cref(p.lemma));
  };
  std::sort(optional.begin(), optional.end(),
            [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  const std::size_t excess = std::min(m_entries.size() - keep, optional.size());
  std::vector<bool> drop(m_entries.size(), false);
  for (std::size_t k = optional.size() - excess; k < optional.size(); ++k) {
    drop[optional[k]] = true;
    m_phraseLemmas.push_back(m_entries[optional[k]].lemma);
    ++m_stats.heldForRoom;
  }
  std::vector<PlannedEntry> kept;
  kept.reserve(m_entries.size() - excess);
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (!drop[i]) kept.push_back(std::move(m_entries[i]));
  m_entries = std::move(kept);
  std::sort(m_phraseLemmas.begin(), m_phraseLemmas.end());
}

int Planner::ScowlLevel(const std::string& word) const {
  auto it = m_facts.scowlLevel.find(word);
  if (it != m_facts.scowlLevel.end()) return it->second;
  it = m_facts.scowlLevel.find(Lower(word));
  return it != m_facts.scowlLevel.end() ? it->second : 1000;
}

void Planner::PlanGcideWords() {
  if (!m_gcide) return;
  std::unordered_set<std::string> exceptionForms;
  for (const InflectionException& e : m_facts.exceptions) exceptionForms.insert(e.form);
  std::unordered_map<std::string, std::size_t>
      wordnetEntry;  // lower-case headword -> planned index
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    std::string low = Lower(m_entries[i].headword);
    auto it = wordnetEntry.find(low);
    // Prefer the lower-case entry (china over China).
    if (it == wordnetEntry.end() || HasUpper(m_entries[it->second].headword)) wordnetEntry[low] = i;
    // An accented headword (naïve) is the WordNet entry of its plain
    // spelling (naive) too.
    const std::string& lemma = m_entries[i].lemma;
    if (!lemma.empty() && lemma != low && !HasUpper(m_entries[i].headword))
      wordnetEntry.emplace(lemma, i);
  }
  // Words in SCOWL order are many; walk them sorted for a stable result.
  std::vector<std::pair<std::string, int>> words(m_facts.scowlLevel.begin(),
                                                 m_facts.scowlLevel.end());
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
      PlannedEntry& p = m_entries[wn->second];
      for (uint32_t g : found) {
        const GcideEntry& e = m_gcide->Entries()[g];
        if (!FunctionPartLabel(e).empty() && !e.senses.empty() && !IsWeakPart(e))
          p.gcideParts.push_back(g);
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
    if (!m_db.Senses(word) && m_facts.isLemmaOrInflection && m_facts.isLemmaOrInflection(word))
      continue;
    if (LooksInflected(word, wordnetEntry)) continue;
    PlannedEntry p;
    p.kind = PlannedEntry::Kind::Gcide;
    p.headword = word;
    std::vector<uint32_t> weak;  // obsolete senses or mere pointers to another entry
    for (uint32_t g : found) {
      const GcideEntry& e = m_gcide->Entries()[g];
      if (e.senses.empty() || (GcideLabel(e.partOfSpeech).empty() && FunctionPartLabel(e).empty()))
        continue;
      if (e.partOfSpeech.find("prop.") != std::string::npos) continue;
      (IsWeakPart(e) ? weak : p.gcideParts).push_back(g);
    }
    // Parts that only send the reader elsewhere may stand alone; obsolete
    // senses are never shown, so a word with nothing else gets no entry.
    if (p.gcideParts.empty())
      for (uint32_t g : weak)
        for (const std::string& sense : m_gcide->Entries()[g].senses)
          if (!IsObsoleteSense(sense)) {
            p.gcideParts.push_back(g);
            break;
          }
    if (p.gcideParts.empty()) continue;
    // Function parts (pronoun, preposition, ...) first, then GCIDE's order.
    std::stable_sort(p.gcideParts.begin(), p.gcideParts.end(), [this](uint32_t a, uint32_t b) {
      return !FunctionPartLabel(m_gcide->Entries()[a]).empty() &&
             FunctionPartLabel(m_gcide->Entries()[b]).empty();
    });
    p.functionFirst = true;
    m_entries.push_back(std::move(p));
    ++m_stats.gcideOnlyEntries;
  }
}

void Planner::PlanWrittenWords() {
  // The parts written for the dictionary go to the entry of their word (its
  // exact spelling, else its lower-case entry), replacing GCIDE's parts; a
  // word without an entry (can't, I'm) gets one of its own.
  std::unordered_map<std::string, std::size_t> exact, lower;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    exact.emplace(m_entries[i].headword, i);
    if (!HasUpper(m_entries[i].headword)) lower.emplace(Lower(m_entries[i].headword), i);
  }
  for (uint32_t w = 0; w < m_facts.writtenParts.size(); ++w) {
    if (m_facts.writtenParts[w].phrase) continue;  // shown under another entry (AttachPhrases)
    const std::string& word = m_facts.writtenParts[w].word;
    std::size_t entry = m_entries.size();
    if (auto e = exact.find(word); e != exact.end()) {
      entry = e->second;
    } else if (auto l = lower.find(Lower(word)); l != lower.end()) {
      entry = l->second;
    } else {
      PlannedEntry made;
      made.kind = PlannedEntry::Kind::Gcide;
      made.headword = word;
      exact.emplace(word, entry);
      m_entries.push_back(std::move(made));
    }
    PlannedEntry& p = m_entries[entry];
    if (p.writtenParts.empty()) {
      // GCIDE's senses of a function word read like another century.
      if (p.kind == PlannedEntry::Kind::Gcide) {
        p.gcideParts.clear();
      } else {
        p.gcideParts.erase(
            std::remove_if(
                p.gcideParts.begin(), p.gcideParts.end(),
                [this](uint32_t g) { return !FunctionPartLabel(m_gcide->Entries()[g]).empty(); }),
            p.gcideParts.end());
      }
    }
    p.writtenParts.push_back(w);
    p.functionFirst = true;
    ++m_stats.writtenParts;
  }
  // Today's English: a new word gets an entry of its own (smartphone,
  // selfie); a new sense or part goes to the entry of its word (tweet,
  // podcast), beside what the other sources say.
  for (uint32_t w = 0; w < m_facts.modernParts.size(); ++w) {
    const WrittenPart& part = m_facts.modernParts[w];
    m_stats.modernSenses += part.senses.size();
    if (part.phrase) continue;
    // A compound WordNet has as a phrase keeps its place among the phrases
    // of its first word, with today's senses (echo chamber, back up).
    if (part.word.find(' ') != std::string::npos && m_db.Senses(Lower(part.word))) {
      m_plan.modernOfPhrase[Lower(part.word)].push_back(&part);
      continue;
    }
    std::size_t entry = m_entries.size();
    if (auto e = exact.find(part.word); e != exact.end()) {
      entry = e->second;
    } else if (auto l = lower.find(Lower(part.word)); l != lower.end() && !HasUpper(part.word)) {
      entry = l->second;
    } else {
      PlannedEntry made;
      made.kind = PlannedEntry::Kind::Gcide;
      made.headword = part.word;
      made.modern = true;
      exact.emplace(part.word, entry);
      if (!HasUpper(part.word)) lower.emplace(Lower(part.word), entry);
      m_entries.push_back(std::move(made));
      ++m_stats.modernEntries;
    }
    m_entries[entry].modernParts.push_back(w);
  }
}

std::vector<Planner::SplitCandidate> Planner::SplitCandidates() const {
  // The capitalised spelling with the most tagged senses first.
  std::vector<SplitCandidate> candidates;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const PlannedEntry& p = m_entries[i];
    if (p.kind != PlannedEntry::Kind::WordNet || HasUpper(p.headword)) continue;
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
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const SplitCandidate& a, const SplitCandidate& b) {
                     if (a.capTags != b.capTags) return a.capTags > b.capTags;
                     return a.capSenses > b.capSenses;
                   });
  return candidates;
}

void Planner::SplitHomographs() {
  // Lower-case entries with capitalised senses as well: china (porcelain)
  // and China (the country), while the dictionary stays below its target.
  const std::vector<SplitCandidate> candidates = SplitCandidates();
  for (const SplitCandidate& c : candidates) {
    PlannedEntry& low = m_entries[c.entry];
    // A word written in capitals as a rule (OK: SCOWL's common spelling,
    // ok only among its rarest) is one entry under that spelling, its
    // lower-case senses too (OK, the adjective).
    {
      std::map<std::string, uint32_t> spellings;
      for (const WnSense& s : *m_db.Senses(low.lemma))
        if (m_db.LemmaOf(s) != low.lemma) spellings[m_db.LemmaOf(s)] += s.tagCount + 1;
      const std::string capital = MostTagged(spellings);
      auto level = [&](const std::string& w) {
        auto it = m_facts.scowlLevel.find(w);
        return it == m_facts.scowlLevel.end() ? 1000 : it->second;
      };
      if (level(capital) <= m_options.commonLevel && level(low.lemma) >= kRareLevel &&
          Lower(capital) == low.lemma) {
        low.headword = capital;
        low.capitalHead = true;
        continue;
      }
    }
    if (int32_t(m_entries.size()) + 1 >= m_options.targetEntries) break;
    PlannedEntry cap = low;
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
      if (m_db.LemmaOf(s) != low.lemma)
        forms[m_db.LemmaOf(s)] += s.tagCount;
      else
        lowTags += s.tagCount;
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

void Planner::AddAboutEntry() {
  PlannedEntry p;
  p.kind = PlannedEntry::Kind::About;
  p.headword = "Lexivara";
  m_entries.push_back(std::move(p));
}

Status Planner::Order() {
  for (PlannedEntry& p : m_entries) p.key = MarkupFromUtf8(p.headword);
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const PlannedEntry& a, const PlannedEntry& b) {
                     return CompareHeadwords(a.key, b.key) < 0;
                   });
  if (int32_t(m_entries.size()) > m_options.maxEntries) {
    return Status::Limit("the dictionary would hold " + std::to_string(m_entries.size()) +
                         " entries, more than " + std::to_string(m_options.maxEntries));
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
    const PlannedEntry& p = m_entries[n];
    m_exact.emplace(p.headword, n);
    m_byLower[Lower(p.headword)].push_back(n);
  }
  // An accented headword (café) is the entry of its plain spelling too,
  // unless the plain spelling keeps an entry of its own (resume).
  for (int32_t n = 0; n < int32_t(m_entries.size()); ++n) {
    const PlannedEntry& p = m_entries[n];
    if (p.kind != PlannedEntry::Kind::WordNet || p.lemma.empty()) continue;
    const std::string plain = HasUpper(p.headword) ? WithoutAccents(p.headword) : p.lemma;
    if (plain.empty() || plain == p.headword || m_byLower.count(Lower(plain))) continue;
    m_byLower[Lower(plain)].push_back(n);
    m_exact.emplace(plain, n);
  }
  return Status::Ok();
}

void Planner::AssignSounds() {
  for (PlannedEntry& p : m_entries) {
    if (p.kind == PlannedEntry::Kind::About) continue;
    // The words of today's supplement are recorded, as the common words are.
    const bool common =
        ScowlLevel(p.headword) <= m_options.commonLevel || p.tagCount > 0 || !p.modernParts.empty();
    p.sounded = common && !m_facts.offensive.count(Lower(p.headword));
  }
}

std::size_t Planner::SensesSize(const std::vector<WnSense>& senses, bool inPhrase) const {
  // What the writer spends on a sense: its definition and examples, the
  // sense tag, and in an entry its lines of related words.
  std::size_t size = 0;
  int count = 0;
  for (const WnSense& s : senses) {
    if (inPhrase && ++count > 9) break;
    const WnSynset& syn = m_db.Synsets()[s.synset];
    size += syn.definition.size() + (inPhrase ? 12 : 24);
    if (inPhrase) {
      // A phrase keeps one example, and only one that shows the phrase.
      const std::string word = Lower(SplitWords(m_db.LemmaOf(s)).front());
      for (const std::string& example : syn.examples)
        if (Lower(example).find(word) != std::string::npos) {
          size += example.size() + 8;
          break;
        }
      continue;
    }
    for (std::size_t i = 0; i < syn.examples.size() && i < 3u; ++i)
      size += syn.examples[i].size() + 8;
    // The lines of related words: at most 8 synonyms and a few opposites,
    // related words and kinds (a kind's hundreds of instances show none).
    std::size_t related = 0;
    for (const WnPointer& ptr : syn.pointers)
      related += ptr.symbol == "!" || ptr.symbol == "&" || ptr.symbol == "^" || ptr.symbol == "@" ||
                 ptr.symbol == "@i";
    size +=
        40 + 16 * (std::min<std::size_t>(syn.words.size(), 8) + std::min<std::size_t>(related, 14));
  }
  return size;
}

int32_t Planner::LowerEntry(const std::string& word, Spelling spelling) const {
  auto it = m_byLower.find(word);
  if (it == m_byLower.end()) return -1;
  int32_t lower = -1, capitalised = -1;
  for (int32_t n : it->second) {
    if (m_entries[n].kind == PlannedEntry::Kind::About) continue;
    int32_t& slot = HasUpper(m_entries[n].headword) ? capitalised : lower;
    if (slot < 0) slot = n;
  }
  switch (spelling) {
    case Spelling::Lower:
      return lower;
    case Spelling::LowerFirst:
      return lower >= 0 ? lower : capitalised;
    case Spelling::CapitalisedFirst:
      return capitalised >= 0 ? capitalised : lower;
  }
  return -1;
}

// WordNet's lexicographer file of people (noun.person).
constexpr uint8_t kPersonField = 18;

// Ranks of the taxonomy that open WordNet's names of groups (genus
// Psidium, family Ophidiidae) and close the names of their kinds (dicot
// genus, fish family).
bool IsRankWord(const std::string& word) {
  static const std::set<std::string> kRanks = {
      "class",      "division",    "family",     "genus",    "infraorder",
      "kingdom",    "order",       "phylum",     "subclass", "subdivision",
      "subfamily",  "subgenus",    "subkingdom", "suborder", "subphylum",
      "superclass", "superfamily", "superorder", "tribe"};
  return kRanks.count(word) != 0;
}

std::string WithArticle(const std::string& word) {
  const char c = word.empty() ? 'x' : char(word[0] | 0x20);
  const bool vowel = c == 'a' || c == 'e' || c == 'i' || c == 'o' ||
                     (c == 'u' && word.size() > 2 && word.compare(0, 3, "uni") != 0);
  return (vowel ? "an " : "a ") + word;
}

void Planner::MapMeanings() {
  m_meaning.clear();
  for (int32_t n = 0; n < int32_t(m_entries.size()); ++n)
    for (const WnSense& s : SensesOf(m_db, m_entries[n])) {
      std::vector<int32_t>& entries = m_meaning[s.synset];
      if (entries.empty() || entries.back() != n) entries.push_back(n);
    }
  m_synsetTags.assign(m_db.Synsets().size(), 0);
  for (const std::string& lemma : m_db.SortedLemmas())
    for (const WnSense& s : *m_db.Senses(lemma)) m_synsetTags[s.synset] += s.tagCount;
  // The synsets of taxonomic groups: those whose kinds lead up to
  // "taxonomic group" (genus Psidium, family Ophidiidae, dicot genus).
  // The members of each group: WordNet links a genus to its species now
  // from the genus (%m), now only from the species (#m).
  m_members.assign(m_db.Synsets().size(), {});
  for (uint32_t i = 0; i < m_db.Synsets().size(); ++i)
    for (const WnPointer& ptr : m_db.Synsets()[i].pointers) {
      if (ptr.symbol != "%m" && ptr.symbol != "#m") continue;
      const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
      if (t < 0) continue;
      const uint32_t group = ptr.symbol == "%m" ? i : uint32_t(t);
      const uint32_t member = ptr.symbol == "%m" ? uint32_t(t) : i;
      std::vector<uint32_t>& members = m_members[group];
      if (std::find(members.begin(), members.end(), member) == members.end())
        members.push_back(member);
    }
  m_taxon.assign(m_db.Synsets().size(), 0);
  if (const std::vector<WnSense>* root = m_db.Senses("taxonomic group"))
    for (const WnSense& s : *root) m_taxon[s.synset] = 1;
}

bool Planner::IsTaxon(uint32_t synset) const {
  // Walks the kinds; a chain longer than the taxonomy's own is no taxon.
  uint32_t at = synset;
  for (int depth = 0; depth < 12; ++depth) {
    if (m_taxon[at]) return true;
    int32_t up = -1;
    for (const WnPointer& ptr : m_db.Synsets()[at].pointers)
      if (ptr.symbol == "@" || ptr.symbol == "@i") {
        up = m_db.FindSynset(ptr.pos, ptr.offset);
        break;
      }
    if (up < 0) return false;
    at = uint32_t(up);
  }
  return false;
}

int32_t Planner::EntryMeaning(uint32_t synset, std::string* word, bool primary) const {
  // Of the entries that show the meaning, the one headed by its most used
  // word; never a function word's entry. As a kind, only a word whose first
  // sense is of the same field (a language is no tongue, whose first sense
  // is of the body; a bishop may be a primate, whose first sense is a person).
  auto found = m_meaning.find(synset);
  if (found == m_meaning.end()) return -1;
  int32_t best = -1;
  uint32_t bestTags = 0;
  for (const WnWord& w : m_db.Synsets()[synset].words) {
    const int32_t n = m_plan.EntryFor(w.lemma);
    if (n < 0 || m_entries[n].functionFirst ||
        std::find(found->second.begin(), found->second.end(), n) == found->second.end())
      continue;
    uint32_t tags = 0;
    // The field of the word's first sense: a kind in another field is a
    // meaning the reader would not look for there.
    int firstField = -1;
    if (const std::vector<WnSense>* senses = m_db.Senses(Lower(w.lemma)))
      for (const WnSense& s : *senses) {
        const WnSynset& their = m_db.Synsets()[s.synset];
        if (their.pos == m_db.Synsets()[synset].pos && firstField < 0 && m_db.LemmaOf(s) == w.lemma)
          firstField = their.lexFile;
        if (s.synset == synset) tags += s.tagCount + 1;
      }
    if (primary && firstField != m_db.Synsets()[synset].lexFile) continue;
    if (best < 0 || tags > bestTags) {
      best = n;
      bestTags = tags;
      if (word) *word = m_entries[n].headword;
    }
  }
  return best;
}

bool Planner::Means(int32_t entry, const std::vector<WnSense>& senses) const {
  for (const WnSense& s : senses) {
    auto found = m_meaning.find(s.synset);
    if (found != m_meaning.end() &&
        std::find(found->second.begin(), found->second.end(), entry) != found->second.end())
      return true;
  }
  return false;
}

std::vector<Planner::Kind> Planner::KindEntries(uint32_t synset) const {
  // Up the kinds (a few steps), those shown by an entry: a kind is named
  // in the words that hold the entry's word when it has such (Weizenbock:
  // wheat beer, under beer). The nearest first, at most three.
  std::vector<Kind> out;
  std::vector<uint32_t> chain;
  uint32_t at = synset;
  for (int depth = 0; depth < 6 && out.size() < 3; ++depth) {
    int32_t up = -1;
    for (const WnPointer& ptr : m_db.Synsets()[at].pointers)
      if (ptr.symbol == "@" || ptr.symbol == "@i") {
        up = m_db.FindSynset(ptr.pos, ptr.offset);
        break;
      }
    if (up < 0) break;
    at = uint32_t(up);
    chain.push_back(at);
    std::string word;
    const int32_t n = EntryMeaning(at, &word, true);
    if (n < 0) continue;
    const std::string& headword = m_entries[n].headword;
    Kind kind{n, headword, ""};
    bool named = false;
    for (const WnWord& w : m_db.Synsets()[chain.front()].words) {
      const std::vector<std::string> words = SplitWords(Lower(w.lemma));
      if (!HasUpper(w.lemma) && !words.empty() && words.back() == Lower(headword)) {
        kind.name = w.lemma;
        named = true;
        break;
      }
    }
    // A nearer kind without an entry names what it is more closely
    // (Weizenbock: a wheat beer, a kind of ale).
    // Of its names, the last in lower case: WordNet ends with the plainest
    // (Weissbier, white beer, wheat beer).
    if (!named && chain.size() > 1)
      for (const WnWord& w : m_db.Synsets()[chain.front()].words)
        if (!HasUpper(w.lemma)) kind.nearer = w.lemma;
    out.push_back(std::move(kind));
  }
  return out;
}

std::vector<Planner::Home> Planner::Homes(const std::string& phrase) const {
  std::vector<Home> out;
  auto add = [&](int32_t n, std::string relation) {
    if (n < 0 || m_entries[n].kind == PlannedEntry::Kind::About) return;
    for (const Home& h : out)
      if (h.entry == n) return;
    out.push_back({n, std::move(relation)});
  };
  const std::vector<WnSense>* senses = m_db.Senses(phrase);
  if (!senses || senses->empty()) return out;
  const uint32_t first = senses->front().synset;
  bool name = true;
  for (const WnSense& s : *senses) name = name && m_db.LemmaOf(s) != phrase;
  bool instance = false;
  for (const WnPointer& ptr : m_db.Synsets()[first].pointers) instance |= ptr.symbol == "@i";
  const bool taxon = IsTaxon(first);
  const Spelling spelling = name ? Spelling::CapitalisedFirst : Spelling::LowerFirst;
  const std::vector<std::string> words = SplitWords(phrase);

  // 1. One of its own words (the phrase holds the headword): its longest
  // leading words that head an entry (New York minute: New York), then
  // each word in turn, as written or as the base of an inflection (Stars
  // and Stripes: star). Never a function word's entry or a rank of the
  // taxonomy (genus Psidium is no genus). A person's name goes only to an
  // entry that means that person (White, the architect, for Stanford
  // White; not Henry, the physicist, for Henry Steinway, nor bell for
  // Vanessa Bell), and a named place or thing to no common word it
  // happens to hold (the Red Sea is a sea, not red).
  const bool person = m_db.Synsets()[first].lexFile == kPersonField;
  auto fits = [&](int32_t e) {
    if (e < 0 || m_entries[e].functionFirst) return false;
    if (person) return Means(e, *senses);
    return !instance || HasUpper(m_entries[e].headword);
  };
  for (std::size_t n = words.size() - 1; n >= 2; --n) {
    std::string lead = words[0];
    for (std::size_t i = 1; i < n; ++i) lead += " " + words[i];
    if (const int32_t e = LowerEntry(lead, spelling); fits(e)) add(e, "");
  }
  if (words.size() >= 2) {
    for (const std::string& word : words) {
      if (IsRankWord(word) && taxon) continue;
      int32_t e = LowerEntry(word, spelling);
      if (e < 0)
        for (const std::string& base : m_db.BaseForms(word, WnPos::Noun))
          if ((e = LowerEntry(base, spelling)) >= 0) break;
      if (fits(e)) add(e, "");
    }
  }
  // 2. The entry of the same meaning under another name (Panadol:
  // acetaminophen; crockery: china; Psidium guajava: guava).
  for (const WnSense& s : *senses) {
    std::string word;
    const int32_t e = EntryMeaning(s.synset, &word);
    if (e < 0) continue;
    const bool scientific =
        taxon || (name && words.size() == 2 && !HasUpper(words[1]) && IsTaxonName(words[0]));
    add(e, (scientific ? "scientific name of the " : "another name for ") + word);
  }
  // 3. A taxonomic group under its best-known member (genus Psidium:
  // genus of the guava), or under what its members are (genus Vanessa:
  // genus of the red admiral, a kind of butterfly), or under its own kind
  // (a dicot genus: dicot).
  if (taxon) {
    std::string rank = !words.empty() && IsRankWord(words[0]) ? words[0] : "";
    // Its members, the best known first, then theirs (a family's genera,
    // then the genera's species).
    std::vector<uint32_t> members = m_members[first];
    auto byUse = [&](std::vector<uint32_t>::iterator from) {
      std::stable_sort(from, members.end(),
                       [&](uint32_t a, uint32_t b) { return m_synsetTags[a] > m_synsetTags[b]; });
    };
    byUse(members.begin());
    const std::size_t direct = members.size();
    for (std::size_t i = 0; i < direct; ++i)
      members.insert(members.end(), m_members[members[i]].begin(), m_members[members[i]].end());
    byUse(members.begin() + std::ptrdiff_t(direct));
    // Its kind names the rank when its own name does not (Psidium: a dicot genus).
    std::string ownKind;
    for (const WnPointer& ptr : m_db.Synsets()[first].pointers)
      if (ptr.symbol == "@")
        if (const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset); t >= 0) {
          ownKind = m_db.Synsets()[t].words[0].lemma;
          const std::vector<std::string> kindWords = SplitWords(ownKind);
          if (rank.empty() && !kindWords.empty() && IsRankWord(kindWords.back()))
            rank = kindWords.back();
          break;
        }
    if (rank.empty()) rank = "group";
    for (uint32_t m : members) {
      std::string word;
      const int32_t e = EntryMeaning(m, &word);
      if (e >= 0) add(e, rank + " of the " + word);
    }
    for (uint32_t m : members) {
      if (IsTaxon(m)) continue;
      // The member by its common name (California poppy, not
      // Eschscholtzia californica).
      std::string member;
      for (const WnWord& w : m_db.Synsets()[m].words)
        if (!IsTaxonName(Lower(SplitWords(w.lemma).front()))) {
          member = w.lemma;
          break;
        }
      if (!member.empty())
        for (const Kind& kind : KindEntries(m))
          add(kind.entry, rank + " of the " + member + ", a kind of " + kind.name);
    }
    // The kind of the group itself, when it is named after what it holds:
    // a dicot genus under dicot.
    const std::vector<std::string> kindWords = SplitWords(ownKind);
    if (kindWords.size() == 2 && IsRankWord(kindWords[1])) {
      const int32_t e = LowerEntry(kindWords[0], Spelling::Lower);
      if (e >= 0 && !m_entries[e].functionFirst) add(e, WithArticle(ownKind));
    }
    return out;
  }
  // 4. Under what it is: a named person, place or thing, or a rarer
  // word, under the entry of its kind (Einstein: a physicist; Weizenbock:
  // a kind of wheat beer, under beer; laryngostenosis: a kind of
  // stenosis); a word of another part of speech under the word it relates
  // to (viscometric: relating to viscometry; upcurved: similar to curved).
  const WnSynset& syn = m_db.Synsets()[first];
  if (syn.pos == WnPos::Noun || syn.pos == WnPos::Verb) {
    std::string common;
    if (name)
      for (const WnWord& w : syn.words)
        if (!HasUpper(w.lemma) && Lower(w.lemma) != phrase) {
          common = w.lemma + ", ";
          break;
        }
    for (const Kind& kind : KindEntries(first)) {
      const std::string what = kind.nearer.empty()
                                   ? "a kind of " + kind.name
                                   : WithArticle(kind.nearer) + ", a kind of " + kind.name;
      add(kind.entry, syn.pos == WnPos::Verb ? "a way to " + kind.name
                      : instance ? WithArticle(kind.nearer.empty() ? kind.name : kind.nearer) +
                                       (kind.nearer.empty() ? "" : ", a kind of " + kind.name)
                                 : common + what);
    }
  } else {
    static const std::pair<const char*, const char*> kLinks[] = {{"\\", "relating to "},
                                                                 {"&", "similar to "},
                                                                 {"+", "related to "},
                                                                 {"!", "the opposite of "}};
    for (const auto& [symbol, told] : kLinks)
      for (const WnPointer& ptr : syn.pointers) {
        if (ptr.symbol != symbol) continue;
        const int32_t t = m_db.FindSynset(ptr.pos, ptr.offset);
        std::string word;
        const int32_t e = t >= 0 ? EntryMeaning(uint32_t(t), &word) : -1;
        if (e >= 0) add(e, told + word);
      }
  }
  return out;
}

bool Planner::IsTaxonName(const std::string& word) const {
  const std::vector<WnSense>* senses = m_db.Senses(word);
  if (!senses) return false;
  for (const WnSense& s : *senses)
    if (IsTaxon(s.synset)) return true;
  return false;
}

void Planner::AttachWrittenPhrases() {
  // A written phrase goes to the entry it names, else to that of its first
  // word (look forward to: look; because of: because).
  m_plan.writtenPhrasesOf.assign(m_entries.size(), {});
  for (const std::vector<WrittenPart>* parts : {&m_facts.writtenParts, &m_facts.modernParts})
    for (const WrittenPart& part : *parts) {
      if (!part.phrase) continue;
      // One WordNet has too is shown as its phrase, with these senses.
      if (m_db.Senses(Lower(part.word))) {
        m_plan.modernOfPhrase[Lower(part.word)].push_back(&part);
        continue;
      }
      const std::vector<std::string> words = SplitWords(Lower(part.word));
      const std::string under = part.under.empty() && !words.empty() ? words[0] : part.under;
      int32_t n = m_plan.EntryFor(under);
      if (n < 0 || m_entries[n].kind == PlannedEntry::Kind::About) continue;
      m_plan.writtenPhrasesOf[n].push_back(&part);
      ++m_stats.writtenPhrases;
    }
}

bool Planner::ShownAsSynonym(const std::string& phrase, int32_t entry) const {
  const std::vector<WnSense>& senses = *m_db.Senses(phrase);
  if (senses.size() != 1 || !Means(entry, senses)) return false;
  // The entry lists the other words of the meaning, at most eight.
  std::size_t shown = 0;
  for (const WnWord& w : m_db.Synsets()[senses.front().synset].words) {
    const std::string low = Lower(w.lemma);
    if (low == m_entries[entry].lemma || low == Lower(m_entries[entry].headword)) continue;
    if (low == phrase) return shown < 8;
    ++shown;
  }
  return false;
}

void Planner::AttachPhrases() {
  m_phrasesOf.assign(m_entries.size(), {});
  m_plan.synonymsOf.assign(m_entries.size(), {});
  AttachWrittenPhrases();
  MapMeanings();
  // Estimated size of each entry, so that a holder is chosen that has room.
  std::vector<std::size_t> size(m_entries.size(), 0);
  for (std::size_t n = 0; n < m_entries.size(); ++n)
    size[n] = 200 + SensesSize(SensesOf(m_db, m_entries[n]), false);
  const std::size_t budget = m_options.maxEntryBytes * 9 / 10;
  // A lower-case phrase goes to the entry of its first word (kick off,
  // in vitro); names, taxonomy and the phrases whose first word has no
  // entry look for a home (Homes), the most used first.
  std::vector<const std::string*> others;
  for (const std::string& phrase : m_phraseLemmas) {
    const std::vector<std::string> words = SplitWords(phrase);
    const std::vector<WnSense>* senses = m_db.Senses(phrase);
    bool lowerForm = false;
    for (const WnSense& s : *senses) lowerForm = lowerForm || m_db.LemmaOf(s) == phrase;
    const int32_t first = words.size() >= 2 && lowerForm ? LowerEntry(words[0]) : -1;
    if (first < 0 || (IsRankWord(words[0]) && IsTaxon(senses->front().synset))) {
      others.push_back(&phrase);
      continue;
    }
    m_phrasesOf[first].push_back(phrase);
    size[first] += SensesSize(*senses, true) + phrase.size() + 16;
  }
  // The best known first, where homes run out of room: by tagged senses,
  // then by SCOWL's level of the name or of its first word.
  std::vector<std::pair<int64_t, int>> rank(others.size());
  for (std::size_t i = 0; i < others.size(); ++i) {
    int64_t tags = 0;
    for (const WnSense& s : *m_db.Senses(*others[i])) tags += s.tagCount;
    const std::string written = m_db.LemmaOf(m_db.Senses(*others[i])->front());
    rank[i] = {-tags, std::min(ScowlLevel(written), ScowlLevel(SplitWords(written).front()))};
  }
  std::vector<std::size_t> order(others.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
  // Names of one meaning that share a home are shown together (Hamas,
  // Islamic Resistance Movement), so a later one costs only its name.
  std::map<std::vector<uint32_t>, Home> shared;
  for (std::size_t i : order) {
    const std::string& phrase = *others[i];
    std::vector<uint32_t> meanings;
    for (const WnSense& s : *m_db.Senses(phrase)) meanings.push_back(s.synset);
    const std::size_t need = SensesSize(*m_db.Senses(phrase), true) + phrase.size() + 16;
    const std::vector<Home> homes = Homes(phrase);
    // A name of one meaning that its first home shows among the synonyms
    // of that meaning (Princess Diana beside Diana, Psidium guajava beside
    // guava) is found there and needs no phrase repeating the sense.
    if (!homes.empty() && meanings.size() == 1 && ShownAsSynonym(phrase, homes.front().entry)) {
      m_plan.synonymsOf[homes.front().entry].push_back(m_db.LemmaOf(m_db.Senses(phrase)->front()));
      ++m_stats.heldAsSynonyms;
      continue;
    }
    auto together = shared.find(meanings);
    bool placed = false;
    for (const Home& home : homes) {
      const bool joins = together != shared.end() && together->second.entry == home.entry &&
                         together->second.relation == home.relation;
      const std::size_t cost = joins ? phrase.size() + 8 : need + home.relation.size();
      if (size[home.entry] + cost > budget) continue;
      size[home.entry] += cost;
      if (together == shared.end()) shared.emplace(meanings, home);
      m_phrasesOf[home.entry].push_back(phrase);
      if (!home.relation.empty()) m_plan.relationOf.emplace(phrase, home.relation);
      ++m_stats.heldPhrases;
      placed = true;
      break;
    }
    if (!placed) ++m_stats.leftOut;
  }
  for (std::vector<std::string>& phrases : m_phrasesOf) std::sort(phrases.begin(), phrases.end());
}

}  // namespace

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
  static const char* const kKinds[] = {
      "imp. of",  "p. p. of",     "imp. & p. p. of",        "pl. of",
      "pret. of", "obs. imp. of", "3d pers. sing. pres. of"};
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

int32_t EntryPlan::EntryFor(const std::string& word) const {
  auto it = exact.find(word);
  if (it != exact.end()) return it->second;
  auto low = byLower.find(Lower(word));
  if (low == byLower.end()) return -1;
  for (int32_t n : low->second)
    if (!HasUpper(entries[n].headword)) return n;
  return low->second.front();
}

std::vector<WnSense> SensesOf(const WordNetDb& db, const PlannedEntry& p) {
  std::vector<WnSense> out;
  if (p.lemma.empty()) return out;
  const std::vector<WnSense>* senses = db.Senses(p.lemma);
  if (!senses) return out;
  for (const WnSense& s : *senses) {
    const std::string& form = db.LemmaOf(s);
    const bool lowerForm = form == p.lemma;
    if (p.formFilter == 1 && !lowerForm) continue;
    if (p.formFilter == 2 && lowerForm) continue;
    const int pos = int(db.Synsets()[s.synset].pos);
    if ((p.onlyPos >= 0 && pos != p.onlyPos) || (p.exceptPos >= 0 && pos == p.exceptPos)) continue;
    out.push_back(s);
  }
  return out;
}

ExceptionsByBase GroupExceptions(const std::vector<InflectionException>& exceptions) {
  ExceptionsByBase byBase;
  for (const InflectionException& e : exceptions) byBase[e.base].push_back({e.form, e.pos});
  for (auto& [base, forms] : byBase) std::sort(forms.begin(), forms.end());
  return byBase;
}

Status PlanEntries(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts,
                   const BuilderOptions& options, EntryPlan* plan, BuildStats* stats) {
  *plan = EntryPlan();
  return Planner(db, gcide, facts, options, plan, stats).Run();
}

}  // namespace lexvra::data
