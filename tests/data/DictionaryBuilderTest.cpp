// The default dictionary builder on the committed source excerpts: which
// headwords it makes and in which order, the markup of the entries, the
// cross-references, the word index, the sounded words and the limits.
#include "tools/data/ArchaicText.h"
#include "tools/data/DataSources.h"
#include "tools/data/DictionaryBuilder.h"
#include "tools/data/EntryWriter.h"
#include "tools/data/FunctionWords.h"
#include "tools/data/MarkupText.h"
#include "tools/data/WordIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace lexvra::data {
namespace {

// Runs the dictionary builder end to end on small source excerpts and checks the result as exact
// pieces of markup, index records and counts. The three word sources are loaded once for the whole
// suite, and a test then makes its own BuiltDictionary from them, so builder options can differ
// from test to test. An entry's number is its position in source.keys, which runs parallel to
// source.entries. Find turns a headword into that number, and the expected links and index lists
// are built from it instead of being written as literals. The tests at the end call the text
// helpers directly and need no sources.
const std::string kFixtures = std::string(LEXVRA_SOURCE_DIR) + "/tests/data/fixtures";

class BuilderFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_wordnet = new WordNetDb;
    s_gcide = new GcideDb;
    s_facts = new WordFacts;
    ASSERT_TRUE(s_wordnet->Load(kFixtures + "/wordnet", kFixtures + "/wordnet/index.sense").ok());
    ASSERT_TRUE(s_gcide->Load(kFixtures + "/gcide.txt").ok());
    SourcePaths paths;
    paths.wordnetDir = kFixtures + "/wordnet";
    paths.scowlDir = kFixtures + "/scowl";
    paths.hunspellAff = kFixtures + "/hunspell/en_US.aff";
    paths.hunspellDic = kFixtures + "/hunspell/en_US.dic";
    const Status loaded = LoadWordFacts(paths, *s_wordnet, s_facts, nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    // The built-in function words and today's English are tested on their
    // own (WrittenWords).
    EXPECT_FALSE(s_facts->writtenParts.empty());
    EXPECT_FALSE(s_facts->modernParts.empty());
    s_facts->writtenParts.clear();
    s_facts->modernParts.clear();
  }
  static void TearDownTestSuite() {
    delete s_wordnet;
    delete s_gcide;
    delete s_facts;
  }

  // A stand-in for espeak-ng: the stress mark and the word's letters in
  // lower case; the verbs tear and run, read as verbs, get a length mark
  // (&qh) and are spoken as phonemes.
  static Pronunciation FakePronunciation(const std::string& word, int pos) {
    Pronunciation out{"&qb", ""};
    for (char c : word)
      if (std::isalpha(static_cast<unsigned char>(c)))
        out.markup += char(std::tolower(static_cast<unsigned char>(c)));
    if (pos == int(WnPos::Verb) && (word == "tear" || word == "run")) {
      out.markup += "&qh";
      out.spoken = "[[" + word + ":]]";
    }
    return out;
  }

  // Without an error pointer a failed build fails the test, though the dictionary is still
  // returned. With one, the message goes to the caller and nothing is checked here, so the caller
  // must look at m_ok itself.
  BuiltDictionary Build(const BuilderOptions& options = BuilderOptions(),
                        std::string* error = nullptr) {
    BuiltDictionary out;
    const Status built = BuildDefaultDictionary(*s_wordnet, s_gcide, *s_facts, FakePronunciation,
                                                options, nullptr, &out);
    m_ok = built.ok();
    if (error)
      *error = built.message();
    else
      EXPECT_TRUE(m_ok) << built.message();
    return out;
  }

  // The match is exact and respects case, which keeps china and China apart. A missing headword
  // gives -1, and tests use that to show that no entry was made.
  static int32_t Find(const BuiltDictionary& d, const std::string& key) {
    auto it = std::find(d.source.keys.begin(), d.source.keys.end(), key);
    return it == d.source.keys.end() ? -1 : int32_t(it - d.source.keys.begin());
  }
  // Returns a reference into d, so d must outlive it. A missing headword gives a shared empty
  // string instead of reading entries at -1.
  static const std::string& Text(const BuiltDictionary& d, const std::string& key) {
    static const std::string none;
    const int32_t n = Find(d, key);
    return n < 0 ? none : d.source.entries[n];
  }
  // With travel at position 25 this gives "{dk#25#travel}". It does not suit the first headword,
  // adult, because references to entry 0 are written without a number.
  static std::string XRef(const BuiltDictionary& d, const std::string& key) {
    return "{dk#" + std::to_string(Find(d, key)) + "#" + key + "}";
  }
  // Word index as form -> entry numbers.
  static std::map<std::string, std::vector<int32_t>> Index(const BuiltDictionary& d) {
    // A record is a form, a colon and entry numbers parted by commas. "happily:11,12" has its
    // colon at 7, so reading starts at 8, takes 11 up to the comma at 10, then takes 12 from
    // position 11. If a form had two records, their numbers would join in one list, and the order
    // and duplicate checks would cover both.
    std::map<std::string, std::vector<int32_t>> index;
    for (const std::string& r : d.source.records) {
      const std::size_t colon = r.find(':');
      std::vector<int32_t>& list = index[r.substr(0, colon)];
      std::size_t at = colon + 1;
      while (at < r.size()) {
        std::size_t comma = r.find(',', at);
        // The last number has no comma after it, so the end of the record stands in. The step to
        // comma + 1 then passes the size and ends the loop.
        if (comma == std::string::npos) comma = r.size();
        list.push_back(std::stoi(r.substr(at, comma - at)));
        at = comma + 1;
      }
    }
    return index;
  }

  static WordNetDb* s_wordnet;
  static GcideDb* s_gcide;
  static WordFacts* s_facts;
  // Outcome of the latest Build call only; a second build in the same test overwrites it.
  bool m_ok = false;
};

// Static data members that are not inline need a definition outside the class, or the program does
// not link.
WordNetDb* BuilderFixture::s_wordnet = nullptr;
GcideDb* BuilderFixture::s_gcide = nullptr;
WordFacts* BuilderFixture::s_facts = nullptr;

TEST_F(BuilderFixture, MakesTheHeadwordListInDictionaryOrder) {
  const BuiltDictionary d = Build();
  const std::vector<std::string> expected = {
      "adult", "adulteress", "archaism",  "away",      "beer",      "bell",    "biscuit",
      "child", "china",      "China",     "chinaware", "color",     "colour",  "cookie",
      "could", "crockery",   "deal",      "forth",     "genus",     "glad",    "go",
      "guava", "happily",    "happy",     "hussy",     "identical", "kick",    "kickoff",
      "king",  "Lexivara",   "Mongoloid", "New York",  "of",        "painter", "physicist",
      "plow",  "psychology", "run",       "runner",    "saw",       "scat",    "score",
      "see",   "tally",      "tear",      "tears",     "the",       "travel",  "unhappy",
      "with"};
  EXPECT_EQ(d.source.keys, expected);
  EXPECT_EQ(d.stats.entries, expected.size());
  EXPECT_EQ(d.stats.homographSplits, 1u);
  EXPECT_EQ(d.stats.gcideOnlyEntries, 4u);  // could, of, the, with: not ran, went, children, runs
  for (std::size_t i = 0; i < d.source.entries.size(); ++i) {
    std::string why;
    EXPECT_TRUE(CheckEntryMarkup(d.source.entries[i], &why)) << d.source.keys[i] << ": " << why;
    if (i) {
      EXPECT_LT(CompareHeadwords(d.source.keys[i - 1], d.source.keys[i]), 0);
    }
  }
}

TEST_F(BuilderFixture, WritesARichEntryForRun) {
  const BuiltDictionary d = Build();
  const std::string& run = Text(d, "run");
  const auto sound =
      std::find(d.soundWords.begin(), d.soundWords.end(), "run") - d.soundWords.begin();
  ASSERT_LT(std::size_t(sound), d.soundWords.size());
  // Sounded headword, pronunciation, then the parts of speech, most used first.
  EXPECT_EQ(
      run.rfind("{eb#" + std::to_string(sound) +
                    "#run} {cb&qbrun}{cn{aiverb} {bg{bcran}}}{ci#1#move fast by using one's feet",
                0),
      0u)
      << run;
  EXPECT_LT(run.find("{cn{aiverb}"), run.find("{cn{ainoun}"));
  EXPECT_NE(
      run.find(": {bbDon't run&hgyou'll be out of breath}; {bbThe children ran to the store}"),
      std::string::npos);
  EXPECT_NE(run.find("{cn{ajType of:} " + XRef(d, "travel") + "}"), std::string::npos) << run;
  EXPECT_NE(run.find("{cn{ajSynonyms:} " + XRef(d, "scat") + "}"), std::string::npos) << run;
  EXPECT_NE(run.find("{cn{ajSee also:} run away}"),
            std::string::npos);  // no entry of its own: plain
  EXPECT_NE(run.find("{cn{ainoun}}{ci#1#a score in baseball"), std::string::npos);
  // Sections: phrases, phrasal verbs, derivatives, origin, in that order.
  // A phrase's example shows the phrase: not WordNet's first one ("The
  // money had gone ..."), which it gives the whole meaning.
  const std::size_t phrases =
      run.find("{ca{cn{bcrun low}}{ci#1#to be spent or finished: {bbwe are running low on fuel}}");
  const std::size_t phrasal = run.find("{cd{cn{bcrun away}}{ci#1#flee; take to one's heels}");
  const std::size_t derivatives = run.find("{af " + XRef(d, "runner") + " {ainoun}}");
  const std::size_t origin = run.find("{ahOE. rinnen, rennen");
  ASSERT_NE(phrases, std::string::npos) << run;
  ASSERT_NE(phrasal, std::string::npos) << run;
  ASSERT_NE(derivatives, std::string::npos) << run;
  ASSERT_NE(origin, std::string::npos) << run;
  EXPECT_LT(phrases, phrasal);
  EXPECT_LT(phrasal, derivatives);
  EXPECT_LT(derivatives, origin);
  // Origins link the words GCIDE braces when they have entries, and drop root numbers.
  EXPECT_EQ(run.find("[root]"), std::string::npos);
  EXPECT_EQ(run.find("{Origin}"), std::string::npos);
}

TEST_F(BuilderFixture, LinksOppositesSimilarWordsAndDerivatives) {
  const BuiltDictionary d = Build();
  const std::string& happy = Text(d, "happy");
  EXPECT_NE(happy.find("{cn{ajOpposite:} " + XRef(d, "unhappy") + "}"), std::string::npos) << happy;
  EXPECT_NE(happy.find("{cn{ajSee also:} " + XRef(d, "glad") + "}"), std::string::npos) << happy;
  EXPECT_NE(happy.find("{af " + XRef(d, "happily") + " {aiadverb}}"), std::string::npos) << happy;
  EXPECT_NE(happy.find("{cn{aiadjective} {bg{bchappier}}}"), std::string::npos)
      << happy;  // irregular form
  // A verb's forms: past tense, then participle (WordNet lists gone, went).
  EXPECT_NE(Text(d, "go").find("{cn{aiverb} {bg{bcwent}, {bcgone}}}"), std::string::npos)
      << Text(d, "go");
  // A topic domain becomes a label.
  EXPECT_NE(Text(d, "child").find("{ci#1#{alpsychology} a young person"), std::string::npos);
  // A register label WordNet gives the whole meaning of away and forth is
  // forth's only (away, its most used word, is no archaism), named as a
  // dictionary names it.
  EXPECT_NE(Text(d, "forth").find("{ci#1#{alarchaic} from a particular thing"), std::string::npos)
      << Text(d, "forth");
  EXPECT_NE(Text(d, "away").find("{ci#1#from a particular thing"), std::string::npos)
      << Text(d, "away");
}

TEST_F(BuilderFixture, CrossReferencesPointAtTheEntriesTheyName) {
  const BuiltDictionary d = Build();
  // Group 1 is the entry number and group 2 the shown text: "{dk#25#travel}" gives 25 and travel.
  // The second pattern refuses a # right after dk, so no reference matches both and none is
  // counted twice.
  const std::regex xref(R"(\{dk#(\d+)#([^{}]*)\})");
  // Entry 0 cannot be named by number (a click takes 0 for no number and
  // looks the word up): references to it carry none.
  const std::regex unnumbered(R"(\{dk([^#{}][^{}]*)\})");
  std::size_t count = 0;
  for (std::size_t i = 0; i < d.source.entries.size(); ++i) {
    const std::string& text = d.source.entries[i];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), xref);
         it != std::sregex_iterator(); ++it) {
      const int n = std::stoi((*it)[1]);
      ASSERT_GT(n, 0);
      // Has to be an assertion that stops the test, since n is used as an index into keys just
      // below.
      ASSERT_LT(std::size_t(n), d.source.keys.size());
      EXPECT_NE(std::size_t(n), i) << "entry refers to itself: " << d.source.keys[i];
      EXPECT_EQ(FoldKey(PlainText((*it)[2].str()), true), FoldKey(d.source.keys[n], true)) << text;
      ++count;
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), unnumbered);
         it != std::sregex_iterator(); ++it) {
      EXPECT_EQ(FoldKey(PlainText((*it)[1].str()), true), FoldKey(d.source.keys[0], true)) << text;
      ++count;
    }
  }
  // The builder's own count must equal the references found in the text, numbered and unnumbered
  // together.
  EXPECT_EQ(count, d.stats.crossReferences);
  // Keeps the test from passing on a dictionary with no references, where both counts would be 0.
  EXPECT_GT(count, 10u);
}

TEST_F(BuilderFixture, SplitsHomographsByCapitalisationWithinTheTarget) {
  const BuiltDictionary split = Build();
  const std::string& lower = Text(split, "china");
  const std::string& upper = Text(split, "China");
  // The homograph number follows the headword, lower case first. An entry that was not split
  // carries no such number, as the smaller build below shows.
  EXPECT_NE(lower.find("china}{ba1}"), std::string::npos) << lower;
  EXPECT_NE(upper.find("China}{ba2}"), std::string::npos) << upper;
  EXPECT_NE(lower.find("porcelain"), std::string::npos);
  // Each sense has to move to one side of the split, so its absence from the other entry matters
  // as much as its presence in its own.
  EXPECT_EQ(lower.find("communist nation"), std::string::npos);
  EXPECT_NE(upper.find("communist nation"), std::string::npos);
  EXPECT_EQ(upper.find("{ah"), std::string::npos);

  BuilderOptions small;
  // A low target only stops splitting; the build must still succeed, because Build is called here
  // without an error pointer. maxEntries is the limit that makes a build fail.
  small.targetEntries = 20;  // below the unsplit count: nothing is split
  const BuiltDictionary whole = Build(small);
  EXPECT_EQ(Find(whole, "China"), -1);
  const std::string& china = Text(whole, "china");
  EXPECT_EQ(china.find("{ba"), std::string::npos);
  // The capitalised sense names its spelling.
  EXPECT_NE(china.find("{ci#2#{bg{bcChina}} a communist nation"), std::string::npos) << china;
}

TEST_F(BuilderFixture, TakesTheCommonWordsWordNetLacksFromGcide) {
  const BuiltDictionary d = Build();
  const std::string& the = Text(d, "the");
  EXPECT_NE(the.find("{cn{aidefinite article}}{ci#1#A word placed before nouns"), std::string::npos)
      << the;
  EXPECT_EQ(the.find("{aiverb}"), std::string::npos) << the;  // "See Thee. [Obs.]" is left out
  EXPECT_NE(the.find("{ahAS. &hj&hh, a later form"), std::string::npos) << the;
  const std::string& with = Text(d, "with");
  EXPECT_NE(with.find("{cn{aipreposition}}"), std::string::npos) << with;
  EXPECT_EQ(with.find("{ainoun}"), std::string::npos) << with;  // only "See withe."
  const std::string& of = Text(d, "of");
  EXPECT_NE(of.find("{ci#1#Denoting that from which"), std::string::npos)
      << of;                                                        // not the introduction
  EXPECT_EQ(of.find("Denoting passage"), std::string::npos) << of;  // an [Obs.] sense
  EXPECT_EQ(of.find("{ci#2#"), std::string::npos) << of;
  EXPECT_NE(of.find("{ahAS. of of, from, off"), std::string::npos) << of;
}

TEST_F(BuilderFixture, IndexesInflectionsVariantsPhrasesAndHeadwords) {
  const BuiltDictionary d = Build();
  const auto index = Index(d);
  // A form that is not in the index gives an empty list, so one kind of comparison covers both
  // forms that lead to entries and forms such as runned that must lead nowhere.
  auto entries = [&](const std::string& form) {
    auto it = index.find(form);
    return it == index.end() ? std::vector<int32_t>() : it->second;
  };
  using V = std::vector<int32_t>;
  EXPECT_EQ(entries("went"), V{Find(d, "go")});
  EXPECT_EQ(entries("children"), V{Find(d, "child")});
  EXPECT_EQ(entries("ran"), V{Find(d, "run")});
  EXPECT_EQ(entries("runs"), V{Find(d, "run")});  // SCOWL knows it
  EXPECT_EQ(entries("runned"), V{});              // SCOWL does not
  EXPECT_EQ(entries("happier"), V{Find(d, "happy")});
  EXPECT_EQ(entries("colours"), V{Find(d, "colour")});
  EXPECT_EQ(entries("kick-off"), V{Find(d, "kickoff")});  // the closed compound
  EXPECT_EQ(entries("kick off"), V{Find(d, "kick")});     // the entry holding the phrasal verb
  EXPECT_EQ(entries("run away"), V{Find(d, "run")});
  EXPECT_EQ(entries("happily"),
            (V{Find(d, "happily"), Find(d, "happy")}));  // its entry and its base's
  // Forms keep their capitals in the index, so after the split each spelling leads to its own
  // entry alone.
  EXPECT_EQ(entries("China"), V{Find(d, "China")});
  EXPECT_EQ(entries("china"), V{Find(d, "china")});
  for (std::size_t n = 0; n < d.source.keys.size(); ++n)
    EXPECT_NE(index.count(d.source.keys[n]), 0u)
        << "headword missing from the word index: " << d.source.keys[n];
  // Records are sorted, each list ascending, without duplicates.
  EXPECT_TRUE(std::is_sorted(d.source.records.begin(), d.source.records.end()));
  for (const auto& [form, list] : index) {
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << form;
    // adjacent_find sees only equal neighbours, so it rules out duplicates only together with the
    // sorted check before it.
    EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end()) << form;
  }
}

// Lemmas without an entry of their own are phrases of an entry that is one
// of their words, or, for names, taxonomy and rarer words, of the entry of
// what they are, which the phrase then names; written as WordNet spells
// them, names of one meaning together, and found through the word index.
// A lemma with no such home is left out rather than filed where a reader
// would not look: never under a function word, a capitalised homograph, or
// a common word a person's name happens to hold.
TEST_F(BuilderFixture, FilesEachLemmaWithoutAnEntryWhereItBelongs) {
  const BuiltDictionary d = Build();
  const auto index = Index(d);
  using V = std::vector<int32_t>;
  struct Case {
    const char* lemma;
    const char* holder;
    const char* heading;  // the phrase's line, as markup (ASCII); "" for a synonym shown
  } cases[] = {
      // Another name of the meaning an entry shows is found among its
      // synonyms, with no phrase repeating the sense.
      {"Communist China", "China", ""},
      {"People's Republic of China", "China", ""},
      {"Psidium guajava", "guava", ""},
      {"China Sea", "China", "{bcChina Sea}"},  // tagged, but its first word is an entry
      {"New York minute", "New York", "{bcNew York minute}"},  // its leading words head an entry
      {"wheat beer", "beer", "{bcwheat beer}"},                // its last word
      // A person under what that person was, with the other names.
      {"Einstein", "physicist", "{bcEinstein}, {bcAlbert Einstein} {ala physicist}"},
      {"Albert Einstein", "physicist", "{bcEinstein}, {bcAlbert Einstein} {ala physicist}"},
      {"Vanessa Bell", "painter", "{bcVanessa Bell} {ala painter}"},  // not bell
      {"Pepin the Short", "king", "{bcPepin the Short} {ala king}"},  // not the
      // A genus under its member, the member's Latin name under its own.
      {"genus Psidium", "guava", "{bcPsidium}, {bcgenus Psidium} {algenus of the guava}"},
      // A rarer word under its kind, named in words that hold the entry's.
      {"Weizenbock", "beer", "{bcWeizenbock} {ala kind of wheat beer}"},
  };
  for (const Case& c : cases) {
    const std::string& text = Text(d, c.holder);
    if (*c.heading) {
      EXPECT_NE(text.find("{cn" + std::string(c.heading) + "}{ci#1#"), std::string::npos)
          << c.lemma << " in " << text;
    } else {
      const std::size_t synonyms = text.find("{ajSynonyms:}");
      EXPECT_NE(text.find(MarkupFromUtf8(c.lemma), synonyms), std::string::npos) << text;
      EXPECT_EQ(text.find("{bc" + MarkupFromUtf8(c.lemma) + "}"), std::string::npos) << text;
    }
    auto it = index.find(MarkupFromUtf8(c.lemma));
    EXPECT_EQ(it == index.end() ? V{} : it->second, V{Find(d, c.holder)}) << c.lemma;
  }
  EXPECT_EQ(Find(d, "Einstein"), -1);  // untagged names make no entry
  EXPECT_EQ(Text(d, "china").find("Communist China"), std::string::npos);
  EXPECT_EQ(d.stats.heldAsSynonyms, 3u);
  EXPECT_EQ(Text(d, "bell").find("Vanessa"), std::string::npos);
  EXPECT_EQ(Text(d, "the").find("Pepin"), std::string::npos);
  // No home: kind-less names, a taxonomic rank of nothing, the root of
  // the taxonomy.
  for (const char* lemma : {"Zyrian", "United Kingdom", "dicot genus", "taxonomic group"})
    EXPECT_EQ(index.count(MarkupFromUtf8(lemma)), 0u) << lemma;
  EXPECT_EQ(d.stats.leftOut, 4u);
}

// A common headword that is also a form of another entry leads on to it:
// first when that word is far more used (saw, the tool, is rarer than see),
// after its own senses otherwise (tears, the weeping, is about as used as
// tear); a form of no entry's word gets no such line.
TEST_F(BuilderFixture, AFormThatIsAlsoAHeadwordLeadsOnToItsWord) {
  const BuiltDictionary d = Build();
  struct Case {
    const char* headword;
    const char* base;  // "" for none
    const char* form;
    bool first;
  } cases[] = {
      {"saw", "see", "past tense", true},
      {"tears", "tear", "plural", false},
      {"runner", "", "", false},
  };
  for (const Case& c : cases) {
    const std::string& text = Text(d, c.headword);
    if (!*c.base) {
      EXPECT_EQ(text.find(" of {bm"), std::string::npos) << text;
      continue;
    }
    const std::string line =
        "{cn{bc" + std::string(c.headword) + "}: " + c.form + " of {bm" + XRef(d, c.base) + "}}";
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line << " in " << text;
    // First: straight after the head; else after the head's own parts.
    EXPECT_EQ(at < text.find("{cn{ainoun}"), c.first) << text;
  }
}

// Today's English: a new word is an entry of its own, recorded, with its
// origin and its forms found; a new sense joins WordNet's part of its word,
// before or after WordNet's senses; a part WordNet lacks comes first; a
// written phrase is shown under the entry it names and found with its verb
// in any form.
TEST_F(BuilderFixture, TodaysEnglishJoinsTheEntriesOfItsWords) {
  ASSERT_TRUE(ParseFunctionWords(
                  "word: selfie\npart: noun\nsense: a photo of yourself | a selfie on the beach\n"
                  "origin: self + -ie\n\n"
                  "word: tear\npart: verb\nsense: a new first sense\nalso: a new last sense\n\n"
                  "word: kick\npart: noun\nsense: a thrill | just for kicks\n\n"
                  "phrase: run up against\npart: verb\nsense: to meet a difficulty\n",
                  &s_facts->modernParts)
                  .ok());
  const BuiltDictionary d = Build();
  s_facts->modernParts.clear();
  const auto index = Index(d);
  const int32_t selfie = Find(d, "selfie");
  ASSERT_GE(selfie, 0);
  EXPECT_EQ(Text(d, "selfie").rfind("{eb#", 0), 0u) << Text(d, "selfie");  // recorded
  EXPECT_NE(Text(d, "selfie")
                .find("{cn{ainoun}}{ci#1#a photo of yourself: {bba selfie on the "
                      "beach}}{ahself + -ie}"),
            std::string::npos)
      << Text(d, "selfie");
  EXPECT_EQ(index.at("selfies"), std::vector<int32_t>{selfie});
  const std::string& tear = Text(d, "tear");
  EXPECT_NE(tear.find("{cn{aiverb}}{ci#1#a new first sense}{ci#2#separate or cause to separate "
                      "abruptly: {bbtear the paper}}{ci#3#a new last sense}{cn{ainoun}"),
            std::string::npos)
      << tear;
  const std::string& kick = Text(d, "kick");
  EXPECT_LT(kick.find("{cn{ainoun}}{ci#1#a thrill"), kick.find("{cn{aiverb}")) << kick;
  const std::string& run = Text(d, "run");
  EXPECT_NE(run.find("{cn{bcrun up against}}{ci#1#to meet a difficulty}"), std::string::npos)
      << run;
  for (const char* form : {"run up against", "ran up against", "running up against"})
    EXPECT_EQ(index.count(form) ? index.at(form) : std::vector<int32_t>{},
              std::vector<int32_t>{Find(d, "run")})
        << form;
  EXPECT_EQ(d.stats.modernEntries, 1u);
  EXPECT_EQ(d.stats.modernSenses, 5u);
}

// An example shows the headword (plow takes the play's example, deal the
// book's); a word an example quotes is in double quotes inside its single
// ones; a gloss ending in a colon gets no second; a label the gloss gives
// another word of the meaning stays with that word; an old classification
// of races is labeled as dated.
TEST_F(BuilderFixture, ExamplesAndLabelsBelongToTheirWord) {
  const BuiltDictionary d = Build();
  struct Case {
    const char* headword;
    const char* has;  // "" for none
    const char* hasNot;
  } cases[] = {
      {"plow", "expression: {bbthe play plows an old theme}{cn", "incest"},
      {"deal", "expression: {bbThis book deals with incest}{cn", "old theme"},
      {"cookie",
       "{ci#1#any of various small flat sweet cakes ({cebiscuit} is the British term): "
       "{bbshe baked cookies for the fair}{cn",
       "United Kingdom"},
      {"biscuit", "{ci#1#{alUnited Kingdom} any of various", "cookies for the fair"},
      {"biscuit", "{bba \"biscuit\" with tea}", "{bb{ce"},
      {"identical", "not any other: {bbthis is the identical room we stayed in before}", "::"},
      {"Mongoloid", "{aldated} a member", ""},
      // A word for a person that insults says so among the synonyms.
      {"adulteress", "hussy} {alderogatory}}", ""},
  };
  for (const Case& c : cases) {
    const std::string& text = Text(d, c.headword);
    ASSERT_FALSE(text.empty()) << c.headword;
    EXPECT_NE(text.find(c.has), std::string::npos) << c.has << " in " << text;
    if (*c.hasNot) {
      EXPECT_EQ(text.find(c.hasNot), std::string::npos) << c.hasNot << " in " << text;
    }
  }
}

// Names and phrases readers look up are entries headed as WordNet writes
// them: a name SCOWL counts as common (Einstein, or an abbreviation such
// as DNA), and a tagged name whose first word has no entry (New York: not
// the adjective new). When the dictionary is full, the rarest untagged
// words (SCOWL level 80 and above) give way first and are held as phrases.
TEST_F(BuilderFixture, CommonNamesAreEntriesAndTheRarestWordsGiveWay) {
  const WordFacts saved = *s_facts;
  struct Case {
    const char* list;  // where Einstein is listed
    int level;
    bool entry;
  } cases[] = {{"words", 50, true}, {"abbreviations", 35, true}, {"words", 60, false}};
  for (const Case& c : cases) {
    (std::string(c.list) == "words" ? s_facts->scowlLevel
                                    : s_facts->abbreviationLevel)["Einstein"] = c.level;
    const BuiltDictionary d = Build();
    const auto index = Index(d);
    const int32_t einstein = Find(d, "Einstein");
    EXPECT_EQ(einstein >= 0, c.entry) << c.list << " " << c.level;
    const std::string holder = c.entry ? "Einstein" : "physicist";
    // Its other name goes with it.
    EXPECT_EQ(index.at("Albert Einstein"), std::vector<int32_t>{Find(d, holder)}) << holder;
    if (c.entry) {
      EXPECT_NE(
          Text(d, "Einstein").find("Einstein} {cb&qbeinstein}{cn{ainoun}}{ci#1#physicist who"),
          std::string::npos)
          << Text(d, "Einstein");
      EXPECT_EQ(index.at("Einstein"), std::vector<int32_t>{einstein});
    }
    EXPECT_GE(Find(d, "New York"), 0);
    EXPECT_EQ(d.stats.commonNameEntries, c.entry ? 2u : 1u);
    *s_facts = saved;
  }

  // One or two entries too many: chinaware, crockery and scat are the
  // untagged level-80 words; scat has two senses and stays, crockery goes
  // first (the last by name). The name and the split stay.
  s_facts->scowlLevel["Einstein"] = 50;
  const std::size_t full = Build().source.keys.size();
  for (int over : {1, 2}) {
    BuilderOptions tight;
    tight.targetEntries = int32_t(full) - over + 1;
    const BuiltDictionary d = Build(tight);
    EXPECT_EQ(d.source.keys.size(), full - over);
    EXPECT_EQ(d.stats.heldForRoom, std::size_t(over));
    EXPECT_EQ(Find(d, "crockery"), -1);
    EXPECT_EQ(Find(d, "chinaware") >= 0, over == 1);
    EXPECT_GE(Find(d, "scat"), 0);
    EXPECT_GE(Find(d, "Einstein"), 0);
    EXPECT_GE(Find(d, "China"), 0);
    // Still found, among the synonyms of the entry of the same meaning.
    const auto index = Index(d);
    EXPECT_EQ(index.at("crockery"), std::vector<int32_t>{Find(d, "china")});
    EXPECT_NE(Text(d, "china").find("dishware made of high quality porcelain{cn{ajSynonyms:} "),
              std::string::npos)
        << Text(d, "china");
    EXPECT_EQ(Text(d, "china").find("{bccrockery}"), std::string::npos) << Text(d, "china");
  }
  *s_facts = saved;
}

// Function words written for the dictionary take the place of GCIDE's
// senses (of is GCIDE-only, the gets no GCIDE part; could keeps none of
// GCIDE's), come first in an entry that has WordNet senses, and a word
// without an entry (can't) gets one, found under its own spelling.
TEST_F(BuilderFixture, WrittenFunctionWordsReplaceGcideSenses) {
  const Status parsed = ParseFunctionWords(
      "word: of\npart: preposition\nsense: belonging to | the roof of the house\n\n"
      "word: run\npart: modal verb\nforms: ran\nsense: a test sense | one; two | three | four\n"
      "note: Only a test.\n\n"
      "word: can't\npart: contraction\nsense: cannot | I can't hear you.\n",
      &s_facts->writtenParts);
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  const BuiltDictionary d = Build();
  s_facts->writtenParts.clear();
  const std::string& of = Text(d, "of");
  EXPECT_NE(of.find("{cn{aipreposition}}{ci#1#belonging to: {bbthe roof of the house}}"),
            std::string::npos)
      << of;
  EXPECT_EQ(of.find("Denoting"), std::string::npos) << of;  // GCIDE's sense is gone
  EXPECT_NE(of.find("{ah"), std::string::npos) << of;       // its origin stays
  const std::string& run = Text(d, "run");
  const std::size_t modal = run.find(
      "{cn{aimodal verb} {bg{bcran}}}{ci#1#a test sense: "
      "{bbone; two}; {bbthree}; {bbfour}}"
      "{cn{ajUsage:} Only a test.}");
  EXPECT_NE(modal, std::string::npos) << run;
  EXPECT_LT(modal, run.find("{ainoun}")) << run;
  EXPECT_GE(Find(d, "can't"), 0);
  EXPECT_EQ(Index(d).at("can't"), std::vector<int32_t>{Find(d, "can't")});
  EXPECT_EQ(d.stats.writtenParts, 3u);
}

TEST(WrittenWords, ParsesBlocksAndRefusesIncompleteOnes) {
  std::vector<WrittenPart> parts;
  ASSERT_TRUE(ParseFunctionWords("# comment\nword: that\npart: determiner\nsense: the one there\n"
                                 "part: conjunction\nforms: -\nsense: introduces a clause\n",
                                 &parts)
                  .ok());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].word, "that");
  EXPECT_EQ(parts[1].label, "conjunction");
  EXPECT_EQ(parts[0].forms, "");
  struct Bad {
    const char* text;
    const char* message;
  } bad[] = {
      {"part: pronoun\nsense: x\n", "line 1: a block without its word"},
      {"word: x\nsense: y\n", "line 1: no part of speech for x"},
      {"word: x\npart: noun\n", "line 1: no sense for x"},
      {"word: x\npart: noun\nsense: | an example\n", "line 3: a sense without its definition"},
      {"word: x\nsenses: y\n", "line 2: unknown field 'senses'"},
      {"word: x\njust text\n", "line 2: a line without a field name"},
      {"word: x\nunder: y\npart: noun\nsense: z\n", "line 1: 'under' names the entry of a phrase"},
  };
  for (const Bad& b : bad) {
    const Status st = ParseFunctionWords(b.text, &parts);
    EXPECT_EQ(st.code(), Status::Code::kInvalidInput) << b.text;
    EXPECT_NE(st.message().find(b.message), std::string::npos) << st.message();
  }
  // The supplement's fields: a phrase and its entry, senses after WordNet's,
  // an origin; a second part keeps the phrase and its entry.
  ASSERT_TRUE(ParseFunctionWords("phrase: look forward to\nunder: look\npart: verb\n"
                                 "sense: be glad of what is coming\nalso: later\n"
                                 "origin: old\npart: noun\nsense: n\n",
                                 &parts)
                  .ok());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(parts[0].phrase && parts[1].phrase);
  EXPECT_EQ(parts[1].under, "look");
  EXPECT_EQ(parts[0].origin, "old");
  ASSERT_EQ(parts[0].senses.size(), 2u);
  EXPECT_FALSE(parts[0].senses[0].after);
  EXPECT_TRUE(parts[0].senses[1].after);
  // The files built into the program read cleanly and cover the modal verbs.
  ASSERT_TRUE(ParseFunctionWords(BuiltInModernEnglish(), &parts).ok());
  ASSERT_TRUE(ParseFunctionWords(BuiltInFunctionWords(), &parts).ok());
  for (const char* modal : {"can", "could", "may", "might", "must", "shall", "should", "will",
                            "would", "I'm", "don't", "of", "who"})
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const WrittenPart& p) {
      return p.word == modal;
    })) << modal;
}

TEST(ArchaicText, FindsTheFormsOfAnotherAgeButNotTheirCompounds) {
  const std::pair<const char*, bool> cases[] = {
      {"thou shalt not make unto thee any graven image", true},
      {"the north wind doth blow", true},
      {"God shed His grace on Thee", true},
      {"all ye that labor", true},
      {"they polished the furniture to a fare-thee-well", false},
      {"that's a fine how-d'ye-do", false},
      {"the flowers wilt in the heat", false},
      {"yesterday they thought about youth", false},  // ye, thou inside words
      {"", false},
  };
  for (const auto& [text, archaic] : cases) EXPECT_EQ(IsArchaicText(text), archaic) << text;
}

TEST(ArchaicText, GcideUsageMarksBecomeLabelsAndTheirCreditsGo) {
  struct Case {
    const char* sense;
    const char* label;
    const char* rest;
  } cases[] = {
      {"Apt to cling; adhesive. [R.]", "rare", "Apt to cling; adhesive."},
      {"Any machine that does not run smoothly. [Colloq.] Trollope.", "informal",
       "Any machine that does not run smoothly."},
      {"Something mysterious; a mystery. [R.] Jer. Taylor.", "rare",
       "Something mysterious; a mystery."},
      {"Lost; undone; ruined. [Archaic]", "archaic", "Lost; undone; ruined."},
      {"Forth from; out of. [Scot.]", "", "Forth from; out of. [Scot.]"},  // no such mark
      {"Occurring every term. [R.] \"Fees that are termly given.\"", "",
       "Occurring every term. [R.] \"Fees that are termly given.\""},
      {"A mark [R.] in the middle.", "", "A mark [R.] in the middle."},
  };
  for (const Case& c : cases) {
    std::string sense = c.sense;
    EXPECT_EQ(TakeGcideUsageLabel(&sense), c.label) << c.sense;
    EXPECT_EQ(sense, c.rest) << c.sense;
  }
  EXPECT_TRUE(IsObsoleteSense("Likewise. [Obs. or Archaic]"));
  EXPECT_TRUE(IsObsoleteSense("Lightly. [Obs.]"));
  EXPECT_FALSE(IsObsoleteSense("Observed closely."));
}

// The written text reads like the rest of the dictionary: one block for
// each word and part of speech, American spelling, and examples that end
// without a full stop, as WordNet's do.
TEST(WrittenWords, BuiltInTextKeepsTheDictionarysStyle) {
  for (const std::string_view text : {BuiltInFunctionWords(), BuiltInModernEnglish()}) {
    std::vector<WrittenPart> parts;
    ASSERT_TRUE(ParseFunctionWords(text, &parts).ok());
    std::set<std::string> seen;
    for (const WrittenPart& p : parts) {
      std::size_t start = 0;
      while (start <= p.label.size()) {  // "determiner, pronoun" names two parts
        std::size_t comma = p.label.find(", ", start);
        if (comma == std::string::npos) comma = p.label.size();
        EXPECT_TRUE(seen.insert(p.word + "/" + p.label.substr(start, comma - start)).second)
            << p.word << " " << p.label;
        start = comma + 2;
      }
      for (const WrittenSense& sense : p.senses)
        for (const std::string& example : sense.examples) {
          const bool abbreviation = std::regex_search(example, std::regex(R"(\b\w\.\w\.$)"));
          EXPECT_FALSE(example.back() == '.' && !abbreviation) << p.word << ": " << example;
        }
    }
    for (const char* british : {"apologise", "colour", "favour", "centre", "metre", "grey", "spilt",
                                "cancelled", "programme", "realise", "organise", "travelled"})
      EXPECT_EQ(text.find(british), std::string::npos) << british;
  }
  // Today's English holds at least 400 senses of the words of the last
  // thirty years, the words readers look up among them.
  std::vector<WrittenPart> modern;
  ASSERT_TRUE(ParseFunctionWords(BuiltInModernEnglish(), &modern).ok());
  std::size_t senses = 0;
  std::set<std::string> words;
  for (const WrittenPart& p : modern) {
    senses += p.senses.size();
    words.insert(p.word);
  }
  EXPECT_GE(senses, 400u);
  for (const char* word :
       {"smartphone", "app",     "selfie",     "hashtag",    "emoji",    "Wi-Fi",    "text",
        "email",      "website", "podcast",    "blog",       "stream",   "tweet",    "troll",
        "cloud",      "meme",    "spam",       "login",      "password", "download", "upload",
        "online",     "offline", "influencer", "binge-watch"})
    EXPECT_TRUE(words.count(word)) << word;
}

TEST_F(BuilderFixture, SoundsTheCommonWordsOnceEach) {
  const BuiltDictionary d = Build();
  // Common: SCOWL level 50 or below, or a tagged sense. crockery (level 80,
  // no tagged sense) has no recording; china and China, said alike, share
  // one.
  EXPECT_EQ(std::count(d.soundWords.begin(), d.soundWords.end(), "crockery"), 0);
  EXPECT_EQ(std::count(d.soundWords.begin(), d.soundWords.end(), "china"), 1);
  EXPECT_EQ(std::count(d.soundWords.begin(), d.soundWords.end(), "China"), 0);
  EXPECT_EQ(Text(d, "crockery").rfind("{bfcrockery}", 0), 0u);
  const std::regex sounded(R"(^\{eb#(\d+)#([^}]*)\})");
  const std::regex partSound(R"(\{ea#(\d+)#)");
  std::vector<bool> used(d.soundWords.size(), false);
  for (const std::string& text : d.source.entries) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), partSound);
         it != std::sregex_iterator(); ++it) {
      ASSERT_LT(std::stoul((*it)[1]), d.soundWords.size());
      used[std::stoul((*it)[1])] = true;
    }
    std::smatch m;
    if (!std::regex_search(text, m, sounded)) continue;
    const std::size_t n = std::stoul(m[1]);
    ASSERT_LT(n, d.soundWords.size());
    const std::string& spoken = d.soundWords[n];
    if (spoken.rfind("[[", 0) != 0) {
      EXPECT_EQ(FoldKey(m[2].str(), true), FoldKey(spoken, true));
    }
    used[n] = true;
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);  // every sound is used
  // Numbered in entry order.
  EXPECT_EQ(d.soundWords.front(), "adult");
}

TEST_F(BuilderFixture, SaysEachPartOfAHeteronymWithItsOwnRecording) {
  const BuiltDictionary d = Build();
  // GCIDE respells tear the noun (t[=e]r) and the verb (t[^a]r) apart: the
  // head says the first part (the verb, more often tagged) and the noun's
  // label carries its own pronunciation and recording.
  const std::string& tear = Text(d, "tear");
  const std::regex shape(
      R"(^\{eb#(\d+)#tear\} \{cb&qbtear&qh\}\{cn\{aiverb\}[^{}]*\}.*\{cn\{ainoun\} )"
      R"(\{cb&qbtear\}\{ea#(\d+)#\}\}\{ci#1#a drop)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(tear, m, shape)) << tear;
  ASSERT_NE(m[1], m[2]);
  EXPECT_EQ(d.soundWords.at(std::stoul(m[1])), "[[tear:]]");
  EXPECT_EQ(d.soundWords.at(std::stoul(m[2])), "tear");
  EXPECT_EQ(d.stats.heteronymParts, 1u);
  // A sense said otherwise than its part (tear the rip, among the nouns)
  // opens with its own pronunciation and recording, read from the table of
  // sense sayings as phonemes.
  const std::regex rip(R"(\{ci#2#\{cb&qbte\}\{ea#(\d+)#\} an opening made forcibly)");
  ASSERT_TRUE(std::regex_search(tear, m, rip)) << tear;
  EXPECT_EQ(d.soundWords.at(std::stoul(m[1])), "[[t'e@]]");
  EXPECT_EQ(d.stats.heteronymSenses, 1u);
  // GCIDE respells run the verb and the noun alike (r[u^]n): one
  // pronunciation, whatever the reader of the verb says.
  const std::string& run = Text(d, "run");
  EXPECT_EQ(run.find("{ea#"), std::string::npos) << run;
  EXPECT_EQ(CountTags(run, kTagPronunciation), 1u) << run;
}

TEST_F(BuilderFixture, CapsSensesAndPhrasesToTheLimits) {
  BuilderOptions options;
  options.maxSensesPerPart = 1;
  options.maxEntryBytes = 700;
  const BuiltDictionary d = Build(options);
  const std::string& run = Text(d, "run");
  // Cuts the text at the first phrase, since phrases number their own senses and could bring in a
  // marker for sense 2. With no phrase section, find gives npos and the whole entry is kept.
  const std::string main = run.substr(0, run.find("{ca"));
  EXPECT_EQ(main.find("{ci#2#"), std::string::npos) << run;
  EXPECT_GT(d.stats.phrasesLeftOut, 0u);
  // The byte limit holds back phrases, not the main part, so the entry may exceed 700. The 200
  // bytes are the leeway this test allows.
  EXPECT_LE(run.size(), 700u + 200u);  // the main part always stays
  std::string why;
  // Phrases must be left out whole, so that the shortened entry still has valid markup.
  EXPECT_TRUE(CheckEntryMarkup(run, &why)) << why;
}

TEST_F(BuilderFixture, RefusesMoreEntriesThanTheFormatHolds) {
  BuilderOptions options;
  options.maxEntries = 10;
  options.targetEntries = 10;
  std::string error;
  // Passing the error pointer keeps Build from failing the test on the refusal that is wanted
  // here. The excerpts give 28 headwords, far over 10, and the builder must report that instead of
  // cutting the list short.
  Build(options, &error);
  EXPECT_FALSE(m_ok);
  EXPECT_NE(error.find("more than 10"), std::string::npos) << error;
}

// Both builds read the same loaded sources, so this also shows that the first build leaves nothing
// behind that changes the second. Entry numbers appear in the links and records, so a change of
// order would show there too.
TEST_F(BuilderFixture, IsDeterministic) {
  const BuiltDictionary a = Build();
  const BuiltDictionary b = Build();
  EXPECT_EQ(a.source.entries, b.source.entries);
  EXPECT_EQ(a.source.keys, b.source.keys);
  EXPECT_EQ(a.source.records, b.source.records);
  EXPECT_EQ(a.soundWords, b.soundWords);
}

TEST_F(BuilderFixture, CarriesTheSourcesNoticesInAnEntry) {
  const BuiltDictionary d = Build();
  // The notices stand in an ordinary entry that is listed and counted with the other headwords.
  const std::string& about = Text(d, "Lexivara");
  EXPECT_NE(about.find("WordNet 3.0 Copyright 2006 by Princeton University."), std::string::npos);
  EXPECT_NE(about.find("GCIDE is free software"), std::string::npos);
}

TEST_F(BuilderFixture, BritishSpellingsTakeTheOriginOfTheirAmericanCounterparts) {
  const BuiltDictionary d = Build();
  // Takes everything from the origin markup to the end of the entry, which works because the
  // origin is the last section. A word without one gives an empty string.
  auto origin = [&](const std::string& word) {
    const std::string& text = Text(d, word);
    const std::size_t at = text.find("{ah");
    return at == std::string::npos ? std::string() : text.substr(at);
  };
  EXPECT_NE(origin("color").find("OE. colour, OF. color, L. color"), std::string::npos)
      << origin("color");
  // The check on color before this one proves that its origin is not empty, so two missing origins
  // cannot pass as equal.
  EXPECT_EQ(origin("colour"), origin("color"));
}

// Of GCIDE homographs of one part of speech with different origins, the
// entry takes the one whose senses tell its first meaning, wherever it
// stands in the file; none when the senses cannot tell them apart. A word
// GCIDE names as a further spelling takes that entry's origin.
TEST_F(BuilderFixture, OriginsFollowTheMeaningOfTheFirstSense) {
  GcideDb gcide;
  gcide.Parse(
      "Child \\Child\\, n. [F. childe, a title.]\n   A title of honour given to a squire.\n\n"
      "Child \\Child\\ (ch[imac]ld), n.; pl. {Children} (ch[i^]l\"dr[e^]n). [AS. cild.]\n"
      "   1. A son or a daughter; a young person.\n\n"
      "Score \\Score\\, n. [AS. scor a notch.]\n   A notch or incision.\n\n"
      "Score \\Score\\, n. [Icel. skor twenty.]\n   Twenty; a large number.\n\n"
      "Crock \\Crock\\, Crockery \\Crock\"er*y\\, n. [AS. crocca pot.]\n   Earthen vessels.\n");
  BuiltDictionary d;
  ASSERT_TRUE(BuildDefaultDictionary(*s_wordnet, &gcide, *s_facts, FakePronunciation,
                                     BuilderOptions(), nullptr, &d)
                  .ok());
  auto origin = [&](const std::string& word) {
    const std::string& text = Text(d, word);
    const std::size_t at = text.find("{ah");
    return at == std::string::npos ? std::string() : text.substr(at);
  };
  EXPECT_EQ(origin("child"), "{ahAS. cild.}");
  EXPECT_EQ(origin("score"), "");
  EXPECT_EQ(origin("crockery"), "{ahAS. crocca pot.}");
  EXPECT_EQ(d.stats.originsUncertain, 1u);
}

TEST(GcideOrigins, MeaningWordsAreTheTellingWordsStemmed) {
  EXPECT_EQ(MeaningWords("A son or a daughter; the Young PERSON's lines, reclining."),
            (std::set<std::string>{"daughter", "young", "lin", "reclin"}));
  EXPECT_TRUE(MeaningWords("").empty());
}

// An opening ` needs a closing ' to become quote markup, and an apostrophe inside a word does not
// close it: `don't know' is quoted as a whole. A ` without a partner turns into a plain
// apostrophe. Spaces around a double dash stay as they were.
TEST(WordNetTypography, QuotesAndDashesBecomeProperMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"`ane' is Scottish", "{ceane} is Scottish"},
      {"say `don't know' twice", "say {cedon't know} twice"},
      {"Don't run--you'll be out of breath", "Don't run&hgyou'll be out of breath"},
      {"a -- b", "a &hg b"},
      {"an odd ` alone", "an odd ' alone"},
      {"`unclosed", "'unclosed"},
      {"plain text", "plain text"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(WordNetTypography(in), want) << in;
}

TEST(GcideOrigins, ListsOfFormsAreNoOriginAndLostCharactersAreCutOff) {
  const std::pair<const char*, bool> forms[] = {
      {"Compar. {worse}; superl. {worst}.", true},
      {"pl. {Geese}.", true},
      {" imp. & p. p. {Ran}", true},
      {"n.; pl. {Mice}", true},
      {"AS. g[=o]s, pl. g[=e]s", false},
      {"OE. rennen; akin to G. rennen", false},
  };
  for (const auto& [ety, isList] : forms) EXPECT_EQ(IsListOfForms(ety), isList) << ety;
  const std::pair<const char*, const char*> cuts[] = {
      {"L. bursa, Gr. ? hide", "L. bursa."},
      {"F. tonner; L. tonare; Gr. ?, ?.", "F. tonner; L. tonare."},
      {"Gr. ?", ""},
      {"NL., fr. Gr. ? crowded.", "NL."},  // the language still tells the source
      {"Gr. ?, ?.", ""},
      {"OE. rennen; akin to G. rennen.", "OE. rennen; akin to G. rennen."},
  };
  for (const auto& [ety, kept] : cuts) EXPECT_EQ(CutBeforeLoss(ety), kept) << ety;
}

// GCIDE's sense numbers are not this dictionary's: the notes that name
// them go, and what they open is cut.
TEST(GcideOrigins, NotesOnGcidesSenseNumbersGo) {
  const std::pair<const char*, const char*> cases[] = {
      {"F. accusatif, L. accusativus (in sense 2), fr. accusare. See {Accuse}.",
       "F. accusatif, L. accusativus, fr. accusare. See {Accuse}."},
      {"OE. canon, AS. canon rule (cf. F. canon, and, for sense 7, F. chanoine), fr. L. canon.",
       "OE. canon, AS. canon rule, fr. L. canon."},
      {"OE. bordure, F. bordure; akin to E. board in sense 8. See {Board}.",
       "OE. bordure, F. bordure; akin to E. board. See {Board}."},
      {"OE. air, L. aer, akin to E. wind. In sense 10 the French has taken a meaning fr. It.",
       "OE. air, L. aer, akin to E. wind."},
      {"From Balk a beam; to stop or hinder. Cf., for sense 2, AS. on balcan legan.",
       "From Balk a beam; to stop or hinder."},
      {"Same as Boss a stud. For senses 2 & 3 cf. D. botsen to beat.", "Same as Boss a stud."},
      {"For sense 1, see 2d Badger; for 2, see 1st Badger.", ""},
      {"In sense (a) from F. attique. See {Attic}.", ""},
      {"NL., fr. Gr. analgesia; an priv. + algesis sense of pain.",
       "NL., fr. Gr. analgesia; an priv. + algesis sense of pain."},  // no number: a meaning
  };
  for (const auto& [ety, kept] : cases) EXPECT_EQ(DropSenseNotes(ety), kept) << ety;
}

TEST(GcideOrigins, GreekBecomesAPlainTransliteration) {
  const std::pair<const char*, const char*> cases[] = {
      {"Gr. lepidwto`s covered with scales", "Gr. lepid[=o]tos covered with scales"},
      {"Gr. 'orny`nai to stir", "Gr. ornynai to stir"},
      {"Gr. \"ra`chis spine", "Gr. rhachis spine"},
      {"Gr. a\"ima`twsis", "Gr. haimat[=o]sis"},
      {"Gr. morfh` form; qeo`s god", "Gr. morph[=e] form; theos god"},
      {"Gr. \"h`lios sun", "Gr. h[=e]lios sun"},
      {"L. apsis; cf. F. a['e]rodynamique; \"The itch\"",
       "L. apsis; cf. F. a['e]rodynamique; \"The itch\""},
      // A letter's code is no Greek accent.
      {"L. anath[e^]ma, anath[=e]ma", "L. anath[e^]ma, anath[=e]ma"},
      {"OSlav. ol[u^] beer", "OSlav. ol[u^] beer"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(GreekToLatin(in), want) << in;
}

// Webster's numbers of its homographs and two slips of GCIDE's notation.
TEST(GcideOrigins, HomographNumbersAndBrokenCodesGo) {
  const std::pair<const char*, const char*> numbered[] = {
      {"2d back, n. + bone.", "back + bone."},
      {"Pref. a- + main. See 2d {main}, n.", "Pref. a- + main. See {main}."},
      {"See 2d approve, v. t.", "See approve."},
      {"1st pref. un- + hand.", "pref. un- + hand."},
      {"Cf. 3d real.", "Cf. real."},
      {"AS. cild, pl. cildru; in 1854-55", "AS. cild, pl. cildru; in 1854-55"},
  };
  for (const auto& [in, want] : numbered) EXPECT_EQ(DropHomographNumbers(in), want) << in;
  const std::pair<const char*, const char*> notes[] = {
      {"See Note, below.", ""},
      {"L. Augustus. See note below, and August, a.", "L. Augustus. See August, a."},
      {"OE. mounten, fr. L. mons. See Mount, n. (above).",
       "OE. mounten, fr. L. mons. See Mount, n."},
      {"See ism, above.", "See ism."},
      {"It. soprano, fr. sopra above, L. supra.", "It. soprano, fr. sopra above, L. supra."},
  };
  for (const auto& [in, want] : notes) EXPECT_EQ(DropNoteReferences(in), want) << in;
  EXPECT_EQ(RepairGcideCodes("Icel. t>ae/ra, Goth."), "Icel. t[ae]ra, Goth.");
  EXPECT_EQ(RepairGcideCodes("from recro[^i]/tre, p. p."), "from recro[^i]tre, p. p.");
}

// Cutting off the ending is not enough: can't would leave "ca", and won't and shan't change their
// stem. Only the contraction is undone, so doesn't gives does and not do. An empty result means no
// base word, as for o'clock or for its, which has no apostrophe.
TEST(ContractionBase, NamesTheWordAContractionShortens) {
  const std::pair<const char*, const char*> cases[] = {
      {"don't", "do"},     {"can't", "can"},  {"won't", "will"},   {"shan't", "shall"},
      {"doesn't", "does"}, {"it's", "it"},    {"I'm", "I"},        {"they're", "they"},
      {"we've", "we"},     {"you'll", "you"}, {"he'd", "he"},      {"o'clock", ""},
      {"its", ""},         {"'tis", ""},      {"rock'n'roll", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(ContractionBase(in), want) << in;
}

}  // namespace
}  // namespace lexvra::data
