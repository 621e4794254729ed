// Writing the text of the default dictionary's entries from a finished
// plan: headword, pronunciation, parts of speech with their numbered
// senses, labels, examples and related words, GCIDE's function parts,
// phrases and phrasal verbs within the entry's size budget, derivatives and
// the origin; and the "Lexivara" entry with the licences. The writer reads
// the plan and never changes it. Platform-free; nothing throws.
#pragma once

#include "tools/data/EntryPlan.h"
#include "tools/data/GcideSaying.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lexvra::data {

// WordNet's ASCII typography in markup made proper: `word' quoting becomes
// a single-quotes element (tag 36), or double quotes inside text that is
// itself in single quotes (quoted: an example), and "--" an em dash (&hg).
std::string WordNetTypography(const std::string& markup, bool quoted = false);

// True when a GCIDE etymology bracket is really a list of the word's forms
// ("Compar. worse ...", "pl. geese", "imp. & p. p. ran").
bool IsListOfForms(const std::string& etymology);

// An etymology cut before the first character GCIDE lost ("?"), at the
// last comma or semicolon before it, ending with a full stop; "" when too
// little remains.
std::string CutBeforeLoss(const std::string& etymology);

// An etymology without GCIDE's notes on its own numbered senses, which this
// dictionary numbers otherwise: a bracket that names one ("(in sense 2)")
// and a phrase that qualifies a word ("akin to E. board in sense 8") go; a
// sentence or clause that begins with one ("In sense 10 the French has",
// "Cf., for sense 2, AS. ...") is cut with all after it, the rest ending
// with a full stop; "" when nothing sound is left before it.
std::string DropSenseNotes(const std::string& etymology);

// An etymology without Webster's numbers of homographs: "2d back, n. +
// bone." gives "back + bone.", "See 3d main." gives "See main.".
std::string DropHomographNumbers(const std::string& etymology);

// An etymology without GCIDE's pointers to its own notes and neighboring
// entries: "See Note below." and "(below)" go, "See note below, and
// August, a." keeps "See August, a.", "See ism, above." is "See ism.".
std::string DropNoteReferences(const std::string& etymology);

// GCIDE's slips of its own character notation mended: "t>ae/ra" is
// t[ae]ra, and a slash after a code ("recro[^i]/tre") goes.
std::string RepairGcideCodes(const std::string& etymology);

// GCIDE's ASCII spelling of Greek words (lepidwto`s, "ra`pys, 'orny`nai:
// w omega, h eta, q theta, f phi, c chi, accents ` ^ ~ and breathings ' ")
// turned into a plain Latin transliteration in GCIDE's own notation
// (lepid[=o]tos, rhapys, ornynai). Words without an accent stay as written.
std::string GreekToLatin(const std::string& etymology);

// The words a text tells a meaning with: lower case, four letters or
// more, the commonest left out, crudely stemmed ("Lines" and "line" give
// "lin"). Homographs are matched to senses by the words they share.
std::set<std::string> MeaningWords(std::string_view text);

class EntryWriter {
 public:
  // Every argument must outlive the writer. stats receives the writing
  // figures (senses, cross-references, phrases, origins ...); soundWords
  // the sound list, which grows as entries are written (sound i is line i).
  EntryWriter(const WordNetDb& db, const GcideDb* gcide, const WordFacts& facts,
              const EntryPlan& plan, const ExceptionsByBase& exceptions,
              const PronounceFn& pronounce, const BuilderOptions& options, BuildStats* stats,
              std::vector<std::string>* soundWords);

  // The markup of entry n ("" when it has nothing to show). Sets
  // *derivatives and *phrases to the derivatives and phrases it lists, for
  // the word index.
  std::string Write(int32_t n, std::vector<std::string>* derivatives,
                    std::vector<std::string>* phrases);

 private:
  // The spelling shown for a WordNet word: its accented spelling (café)
  // when it has one for the part of speech pos (-1: one for every part).
  std::string Spelling(const std::string& word, int pos) const;
  // What GCIDE says form is to verb ("imp. of {Go}": the past tense), or
  // Unknown.
  VerbForm GcideVerbForm(const std::string& form, const std::string& verb) const;
  // A phrase as the entry writes it: its own spelling, or a name's most
  // used one (New York, DNA).
  std::string WrittenName(const std::string& phrase) const;
  std::string XRef(const std::string& word, int32_t self);
  std::string XRefGcide(const std::string& word, int32_t self);
  // The labels of word's sense of syn (synset number synset): WordNet's
  // topic, region and usage domains, at most two.
  std::string SenseLabels(const WnSynset& syn, uint32_t synset, uint16_t word,
                          const std::string& definition) const;
  // A numbered sense of entry p, or of the phrase *phrase (its spelling)
  // when phrase is not null.
  std::string SenseText(const PlannedEntry& p, const WnSense& s, int number, int32_t self,
                        const std::string* phrase);
  std::string RelatedLines(const WnSense& s, const std::string& lemmaLower, int32_t self);
  // A part of speech written for the dictionary: its label and forms,
  // numbered senses with their examples, and its usage note.
  std::string WrittenPartText(const WrittenPart& part, int32_t self);
  // The examples of syn that show form (the headword, or the phrase when
  // inPhrase), in WordNet's order; see EntryWriter.cpp.
  std::vector<const std::string*> ExamplesOf(const WnSynset& syn, const std::string& form,
                                             bool inPhrase) const;
  // A numbered sense written for the dictionary, with up to three examples.
  std::string WrittenSenseText(const WrittenSense& sense, int number);
  std::string GcidePart(const GcideEntry& e, const std::string& label, int32_t self);
  std::string Origin(const PlannedEntry& p, int32_t self);
  // Of GCIDE homographs of one part of speech, the one whose senses share
  // the most words with the entry's first senses of that part (or with the
  // sense *only when it is not null); -1 when none does more than another.
  // A match needs minShared words in common at least.
  int MeantHomograph(const PlannedEntry& p, const std::string& part,
                     const std::vector<const GcideEntry*>& homographs, const WnSense* only,
                     int minShared);
  // Of GCIDE homographs of one part of speech with different origins, the
  // one whose senses share the most words with the entry's first senses
  // of that part; null when none does more than another.
  const GcideEntry* ByMeaning(const PlannedEntry& p, const std::string& part,
                              const std::vector<const GcideEntry*>& homographs);
  // The lines that lead a headword that is also a form of another entry
  // on to it ("are: present tense of → be"); *first when they open the
  // entry, the other word being far more used.
  std::string FormOfLines(const PlannedEntry& p, int32_t self, bool* first);
  // True when word is an irregular or regular form of a verb (found, bound, tired).
  bool IsVerbForm(const std::string& word) const;
  std::string AboutText();
  // What GCIDE's homographs of one part of speech say of the entry's word:
  // theirs when they agree, else the one whose senses match the part's
  // (ByMeaning); nullopt when none tells or the match is a tie.
  std::optional<GcideSaying> PartSaying(const PlannedEntry& p, WnPos pos);
  // The pronunciation of the head (*head) and of each part of speech said
  // otherwise ((*ownOf)[pos], "" for a part said as the head).
  void Pronounce(const PlannedEntry& p, const std::array<int, kWnPosCount>& order,
                 const std::array<bool, kWnPosCount>& shown, Pronunciation* head,
                 std::array<Pronunciation, kWnPosCount>* ownOf);
  // True for an entry whose parts or senses may be said otherwise than its
  // head: a lower-case WordNet word of letters.
  bool MayBeHeteronym(const PlannedEntry& p) const;
  // The pronunciation and speaker that open sense s of part pos when it is
  // said otherwise than its part (partSaid), or "".
  std::string SenseSaid(const PlannedEntry& p, WnPos pos, const WnSense& s,
                        const Pronunciation& partSaid);
  // The number of the recording of headword said so: one recording for
  // spellings that differ only in case and are said alike (china, China).
  int SoundOf(const std::string& headword, const Pronunciation& said);
  // The pronunciation tag of spelling as said, and the speaker that plays
  // it (an empty sounded word) when entry p is recorded.
  std::string SaidTags(const PlannedEntry& p, const std::string& spelling,
                       const Pronunciation& said);
  std::vector<WnSense> SensesOf(const PlannedEntry& p) const { return data::SensesOf(m_db, p); }
  int32_t EntryFor(const std::string& word) const { return m_plan.EntryFor(word); }

  const WordNetDb& m_db;
  const GcideDb* m_gcide;
  const WordFacts& m_facts;
  const EntryPlan& m_plan;
  const std::vector<PlannedEntry>& m_entries;
  const ExceptionsByBase& m_exceptionsOf;
  const std::vector<std::vector<std::string>>& m_phrasesOf;
  const PronounceFn& m_pronounce;
  const BuilderOptions& m_options;
  BuildStats& m_stats;
  std::vector<std::string>& m_soundWords;
  std::unordered_map<std::string, int> m_soundOf;  // lower-case headword + pronunciation -> sound
  Pronunciation m_headSaid;            // the pronunciation of the head of the entry being written
  std::vector<uint32_t> m_synsetTags;  // tagged senses of all a synset's words
  std::vector<int> m_mainWord;         // a synset's most tagged word, or -1 for a tie
  std::unordered_map<std::string, std::string> m_americanOf;  // British spelling -> American
  std::unordered_map<std::string, std::string> m_britishOf;   // American spelling -> British
  FormsFn m_formsOf;                                    // a word's inflections and irregular forms
  mutable std::unordered_set<std::string> m_verbForms;  // the verbs' irregular forms
};

}  // namespace lexvra::data
