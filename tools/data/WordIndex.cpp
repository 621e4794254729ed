#include "tools/data/WordIndex.h"

#include "tools/data/Inflection.h"
#include "tools/data/MarkupText.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_set>

namespace lexvra::data {
namespace {

const std::set<std::string>& Stopwords() {
  static const std::set<std::string> words = {
      "a",       "an",      "the",       "of",        "to",   "in",   "on",  "at",   "by",
      "for",     "with",    "and",       "or",        "as",   "it",   "its", "one",  "one's",
      "oneself", "someone", "someone's", "something", "be",   "is",   "not", "no",   "from",
      "into",    "out",     "up",        "off",       "down", "over", "all", "that", "this"};
  return words;
}

// Possessive pronouns and the word each comes from.
const char* const kPossessives[] = {"its", "it",    "hers", "her",    "ours",
                                    "our", "yours", "your", "theirs", "their"};

}  // namespace

std::string ContractionBase(const std::string& word) {
  const std::size_t apostrophe = word.find('\'');
  if (apostrophe == std::string::npos || apostrophe == 0 ||
      word.find('\'', apostrophe + 1) != std::string::npos)
    return "";
  const std::string low = Lower(word);
  static const std::pair<const char*, const char*> kIrregular[] = {
      {"can't", "can"}, {"won't", "will"}, {"shan't", "shall"}, {"ain't", "be"}};
  for (const auto& [form, base] : kIrregular)
    if (low == form) return base;
  const std::string tail = low.substr(apostrophe);
  if (tail == "'t" && apostrophe > 1 && low[apostrophe - 1] == 'n')
    return word.substr(0, apostrophe - 1);
  for (const char* ending : {"'s", "'m", "'re", "'ve", "'ll", "'d"})
    if (tail == ending) return word.substr(0, apostrophe);
  return "";
}

WordIndexBuilder::WordIndexBuilder(const WordNetDb& db, const GcideDb* gcide,
                                   const WordFacts& facts, const BuilderOptions& options,
                                   const EntryPlan& plan, const ExceptionsByBase& exceptions)
    : m_db(db),
      m_gcide(gcide),
      m_facts(facts),
      m_options(options),
      m_plan(plan),
      m_entries(plan.entries),
      m_byLower(plan.byLower),
      m_exceptionsOf(exceptions) {}

void WordIndexBuilder::AddEntry(int32_t n, const std::vector<std::string>& derivatives,
                                const std::vector<std::string>& phrases) {
  const PlannedEntry& p = m_entries[n];
  AddForm(p.headword, n);
  if (p.kind == PlannedEntry::Kind::About) return;
  const std::string low = Lower(p.headword);
  // An accented headword (café) is found by its plain spelling (cafe) too.
  const bool accented = !p.lemma.empty() && low != p.lemma && !HasUpper(p.headword);
  if (accented) AddForm(p.lemma, n);
  if (!p.lemma.empty() && !(p.split && HasUpper(p.headword))) {
    auto ex = m_exceptionsOf.find(p.lemma);
    if (ex != m_exceptionsOf.end())
      for (const auto& [form, pos] : ex->second) AddForm(form, n);
    std::array<bool, kWnPosCount> hasPos{};
    for (const WnSense& s : SensesOf(p)) hasPos[int(m_db.Synsets()[s.synset].pos)] = true;
    for (int pos = 0; pos < kWnPosCount; ++pos) {
      if (!hasPos[pos]) continue;
      if (!accented) {
        for (const std::string& form : RegularInflections(low, WnPos(pos)))
          if (m_facts.scowlLevel.count(form) && !m_byLower.count(form)) AddForm(form, n);
        continue;
      }
      // café: the forms of cafe, each with the headword's accents as well
      // (cafes, cafés), when SCOWL knows either spelling.
      for (const std::string& form : RegularInflections(p.lemma, WnPos(pos))) {
        if (form.compare(0, p.lemma.size(), p.lemma) != 0 || m_byLower.count(form)) continue;
        const std::string withAccents = low + form.substr(p.lemma.size());
        if (!m_facts.scowlLevel.count(form) && !m_facts.scowlLevel.count(withAccents)) continue;
        AddForm(form, n);
        AddForm(withAccents, n);
      }
    }
  }
  // The forms a part written for the dictionary lists (other: others),
  // each a word of its own.
  for (uint32_t w : p.writtenParts) {
    std::string form;
    for (char c : m_facts.writtenParts[w].forms + ",") {
      if (c == ',' || c == ';') {
        while (!form.empty() && form.front() == ' ') form.erase(0, 1);
        if (!form.empty() && form.find(' ') == std::string::npos && form != low &&
            !m_byLower.count(Lower(form)))
          AddForm(form, n);
        form.clear();
      } else {
        form += c;
      }
    }
  }
  // A word of today's supplement: its forms as written and as the rules
  // make them (selfies, texting), whether or not the word lists know them.
  for (uint32_t w : p.modernParts) {
    const WrittenPart& part = m_facts.modernParts[w];
    for (int pos = 0; pos < kWnPosCount; ++pos)
      if (part.label == WnPosName(WnPos(pos)))
        for (const std::string& form : RegularInflections(low, WnPos(pos)))
          if (!m_byLower.count(form)) AddForm(form, n);
    std::string form;
    for (char c : part.forms + ",") {
      if (c == ',' || c == ';') {
        while (!form.empty() && form.front() == ' ') form.erase(0, 1);
        if (!form.empty() && form != low && !m_byLower.count(Lower(form))) AddForm(form, n);
        form.clear();
      } else {
        form += c;
      }
    }
  }
  // A written verb phrase is found with its verb in any form (looking
  // forward to, put up with, came up with).
  for (const WrittenPart* written : m_plan.writtenPhrasesOf[n]) {
    if (written->label != "verb") continue;
    const std::string phrase = Lower(written->word);
    const std::size_t space = phrase.find(' ');
    if (space == std::string::npos) continue;
    const std::string verb = phrase.substr(0, space), rest = phrase.substr(space);
    for (const std::string& form : RegularInflections(verb, WnPos::Verb))
      if (m_facts.scowlLevel.count(form)) AddForm(form + rest, n);
    if (auto ex = m_exceptionsOf.find(verb); ex != m_exceptionsOf.end())
      for (const auto& [form, pos] : ex->second)
        if (pos == WnPos::Verb) AddForm(form + rest, n);
  }
  for (const std::string& name : m_plan.synonymsOf[n]) AddForm(name, n);
  for (const std::string& d : derivatives) AddForm(d, n);
  for (const std::string& phrase : phrases) {
    AddForm(phrase, n);
    // The accented spelling the entry shows (déjà vu) and the plain one.
    if (auto a = m_facts.accented.find(phrase); a != m_facts.accented.end())
      AddForm(a->second.word, n);
    if (HasUpper(phrase)) {  // a name: New York, Einstein
      for (const std::string& w : SplitWords(Lower(phrase)))
        if (w.size() > 1 && w != low && !Stopwords().count(w)) m_phraseWords[w].push_back(n);
      continue;
    }
    std::string hyphenated = phrase;
    std::replace(hyphenated.begin(), hyphenated.end(), ' ', '-');
    std::string closed;
    for (char c : phrase)
      if (c != ' ' && c != '-') closed += c;
    const int32_t compound = EntryFor(closed);
    // kick-off: the closed compound (kickoff) when there is one.
    AddForm(hyphenated, compound >= 0 && !HasUpper(m_entries[compound].headword) ? compound : n);
    for (const std::string& w : SplitWords(phrase))
      if (w.size() > 1 && w != low && !Stopwords().count(w) && !IsParticle(w))
        m_phraseWords[w].push_back(n);
  }
}

void WordIndexBuilder::AddSharedForms() {
  // Forms of common words GCIDE knows only as forms of another (could: can).
  if (m_gcide) {
    std::vector<std::pair<std::string, int>> words(m_facts.scowlLevel.begin(),
                                                   m_facts.scowlLevel.end());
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
      const PlannedEntry& target = m_entries[other];
      std::array<bool, kWnPosCount> hasPos{};
      for (const WnSense& s : SensesOf(target)) hasPos[int(m_db.Synsets()[s.synset].pos)] = true;
      for (int pos = 0; pos < kWnPosCount; ++pos)
        if (hasPos[pos])
          for (const std::string& form : RegularInflections(word, WnPos(pos)))
            // A form another entry has already (goes, of go, is no form of
            // goe, the rare spelling of ge) stays that entry's.
            if (m_facts.scowlLevel.count(form) && !m_byLower.count(form) &&
                !m_index.count(MarkupFromUtf8(form)))
              AddForm(form, other);
    }
  }
  // Contractions (don't, it's, I'm, won't) lead to the word they shorten,
  // and the possessive pronouns without an entry (its, theirs) to theirs.
  {
    std::vector<std::pair<std::string, std::string>> shortened;  // form, base
    for (const auto& entry : m_facts.scowlLevel) {
      const std::string& word = entry.first;
      if (entry.second > m_options.commonLevel) continue;
      const std::string base = ContractionBase(word);
      if (!base.empty()) shortened.emplace_back(word, base);
    }
    for (std::size_t i = 0; i + 1 < std::size(kPossessives); i += 2)
      shortened.emplace_back(kPossessives[i], kPossessives[i + 1]);
    std::sort(shortened.begin(), shortened.end());
    for (const auto& [word, base] : shortened) {
      if (m_byLower.count(Lower(word)) || m_index.count(MarkupFromUtf8(word))) continue;
      int32_t target = EntryFor(base);
      if (target < 0) {
        // A form of another word (does: do, was: be) leads where that form does.
        auto form = m_index.find(MarkupFromUtf8(base));
        if (form != m_index.end() && !form->second.empty()) target = form->second.front();
      }
      if (target >= 0) AddForm(word, target);
    }
  }
  // A word met only inside phrases (kith, cappella) leads to the entries
  // holding them; a word with an entry or a form of its own, in any case
  // (ran: run; Vanessa, the genus), is not sent to a phrase that merely
  // contains it (also-ran, Vanessa Bell).
  std::unordered_set<std::string> formed;
  for (const auto& [form, entries] : m_index) formed.insert(Lower(form));
  for (const auto& [word, entries] : m_phraseWords) {
    if (m_byLower.count(word) || formed.count(MarkupFromUtf8(word))) continue;
    for (int32_t e : entries) AddForm(word, e);
  }
}

void WordIndexBuilder::AddForm(const std::string& plainForm, int32_t entry) {
  if (plainForm.empty() || entry < 0) return;
  std::string form = MarkupFromUtf8(plainForm);
  if (form.empty() || form.find(':') != std::string::npos) return;
  m_index[form].push_back(entry);
  const std::string copied = Cp1252FromMarkup(form);
  if (!copied.empty()) m_index[copied].push_back(entry);
}

std::vector<std::string> WordIndexBuilder::Records(BuildStats* stats) {
  std::vector<std::string> records;
  records.reserve(m_index.size());
  std::vector<const std::string*> forms;
  forms.reserve(m_index.size());
  for (auto& [form, entries] : m_index) forms.push_back(&form);
  std::sort(forms.begin(), forms.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });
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
    stats->indexReferences += entries.size();
    records.push_back(std::move(record));
  }
  std::sort(records.begin(), records.end());
  stats->indexRecords = records.size();
  return records;
}

}  // namespace lexvra::data
