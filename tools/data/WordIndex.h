// Building the default dictionary's word index: each form a reader may
// type or copy (headwords, inflections, irregular forms, derivatives,
// phrases and their hyphenated spellings, British and American spellings,
// accented spellings, words met only inside phrases) with the entries it
// leads to. Forms are added entry by entry as the entries are written, then
// the forms shared across entries; Records gives the sorted records.
// Platform-free; nothing throws.
#pragma once

#include "tools/data/EntryPlan.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace lexvra::data {

// The word a contraction shortens: don't -> do, can't -> can, won't ->
// will, it's -> it, I'm -> I, they're -> they; "" for any other word.
std::string ContractionBase(const std::string& word);

class WordIndexBuilder {
 public:
  // Every argument must outlive the builder.
  WordIndexBuilder(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts,
                   const BuilderOptions& options, const EntryPlan& plan,
                   const ExceptionsByBase& exceptions);

  // The forms of entry n: its headword, inflections and irregular forms,
  // and the derivatives and phrases its text lists. Call in entry order.
  void AddEntry(int32_t n, const std::vector<std::string>& derivatives,
                const std::vector<std::string>& phrases);
  // After every entry: forms GCIDE knows only as another word's, accented
  // spellings, British and American spellings, contractions and possessive
  // pronouns without an entry, words met only in phrases.
  void AddSharedForms();
  // The records "form:n,n,..." sorted bytewise, at most 1000 entries each.
  // Adds the index figures to *stats.
  std::vector<std::string> Records(BuildStats* stats);

 private:
  void AddForm(const std::string& plainForm, int32_t entry);
  int32_t EntryFor(const std::string& word) const { return m_plan.EntryFor(word); }
  std::vector<WnSense> SensesOf(const PlannedEntry& p) const { return data::SensesOf(m_db, p); }

  const WordNetDb& m_db;
  const GcideDb* m_gcide;
  const WordFacts& m_facts;
  const BuilderOptions& m_options;
  const EntryPlan& m_plan;
  const std::vector<PlannedEntry>& m_entries;
  const std::unordered_map<std::string, std::vector<int32_t>>& m_byLower;
  const ExceptionsByBase& m_exceptionsOf;
  std::unordered_map<std::string, std::vector<int32_t>> m_index;  // form (markup) -> entries
  std::map<std::string, std::vector<int32_t>> m_phraseWords;      // word of a phrase -> holders
};

}  // namespace lexvra::data
