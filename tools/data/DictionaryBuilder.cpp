// Runs the three stages of the default dictionary's build: planning the
// entries (EntryPlan.h), writing their text (EntryWriter.h) and building
// the word index (WordIndex.h).
#include "tools/data/DictionaryBuilder.h"

#include "tools/data/Commonness.h"
#include "tools/data/EntryPlan.h"
#include "tools/data/EntryWriter.h"
#include "tools/data/MarkupText.h"
#include "tools/data/StartEntries.h"
#include "tools/data/WordIndex.h"

#include <set>

namespace lexvra::data {

// The match is exact and case-sensitive: "up" is found, "Up" and "up to" are not, so the word must
// come in lower case and alone.
bool IsParticle(const std::string& word) {
  static const std::set<std::string> particles = {
      "about",  "above",    "across", "after", "against", "ahead",  "along",  "apart",
      "around", "aside",    "at",     "away",  "back",    "before", "behind", "below",
      "by",     "down",     "for",    "forth", "forward", "from",   "in",     "into",
      "off",    "on",       "onto",   "out",   "over",    "past",   "round",  "through",
      "to",     "together", "under",  "up",    "upon",    "with",   "without"};
  return particles.count(word) != 0;
}

Status BuildDefaultDictionary(const WordNetDb& wordnet, const GcideDb* gcide,
                              const WordFacts& facts, const PronounceFn& pronounce,
                              const BuilderOptions& options, const ProgressFn& progress,
                              BuiltDictionary* out) {
  *out = BuiltDictionary();
  // Bound after the reset above, so the planner, the writer and the index all add to the same
  // counters, starting from zero.
  BuildStats& stats = out->stats;
  if (progress) progress("Planning the entries", 0, 1);
  EntryPlan plan;
  const Status planned = PlanEntries(wordnet, gcide, facts, options, &plan, &stats);
  if (!planned.ok()) return planned;
  if (progress) progress("Planning the entries", 1, 1);

  const ExceptionsByBase exceptions = GroupExceptions(facts.exceptions);
  EntryWriter writer(wordnet, gcide, facts, plan, exceptions, pronounce, options, &stats,
                     &out->soundWords);
  WordIndexBuilder index(wordnet, gcide, facts, options, plan, exceptions);
  // The cast cannot overflow: planning has already failed with kLimit if the entries outnumber
  // maxEntries, itself an int32_t.
  const int32_t count = int32_t(plan.entries.size());
  // Entry n of the plan, its text and its key share one number, the position in headword order
  // that planning settled; the index gets the same n.
  out->source.entries.resize(count);
  out->source.keys.resize(count);
  std::vector<std::string> derivatives, phrases;
  for (int32_t n = 0; n < count; ++n) {
    // With 65750 entries this reports 33 times, at 0, 2000 and so on up to 64000; the call after
    // the loop reports the full count.
    if (progress && (n % 2000 == 0))
      progress("Writing the entries", std::size_t(n), std::size_t(count));
    const PlannedEntry& p = plan.entries[n];
    std::string text = writer.Write(n, &derivatives, &phrases);
    std::string why;
    // The size limit is exclusive: 64999 bytes pass, 65000 fail. A text that is both too long and
    // badly marked up is reported as too long.
    if (text.empty() || !CheckEntryMarkup(text, &why) || text.size() >= 65000) {
      // One bad entry ends the whole build, leaving out partly filled: earlier texts and counts
      // are in it, later slots are empty. Callers must not use it after a failure.
      return Status::InvalidInput("entry " + std::to_string(n) + " (" + p.headword +
                                  ") is malformed: " +
                                  (text.empty()           ? std::string("no senses")
                                   : text.size() >= 65000 ? std::string("too long")
                                                          : why));
    }
    stats.textBytes += text.size();
    stats.senses += CountTags(text, kTagSense);
    stats.crossReferences += CountTags(text, kTagCrossReference);
    // On a tie the earlier entry keeps the record.
    if (text.size() > stats.largestEntryBytes) {
      stats.largestEntryBytes = text.size();
      stats.largestEntry = p.headword;
    }
    // The move empties text, so the checks and counts that read it have to come before.
    out->source.entries[n] = std::move(text);
    // Copied, not moved, because the plan is read again after the loop.
    out->source.keys[n] = p.key;
    index.AddEntry(n, derivatives, phrases);
  }
  if (progress) progress("Writing the entries", std::size_t(count), std::size_t(count));

  stats.sounds = out->soundWords.size();
  index.AddSharedForms();
  if (progress) progress("Building the word index", 0, 1);
  out->source.records = index.Records(&stats);
  if (progress) progress("Building the word index", 1, 1);
  stats.entries = std::size_t(count);
  MarkStartEntries(facts, &out->source);
  MarkCommonness(plan, facts, &out->source);
  return Status::Ok();
}

}  // namespace lexvra::data
