// The importers of the default dictionary on small excerpts of the real
// sources (tests/data/fixtures): WordNet's database files, GCIDE's dictd
// text, SCOWL's lists; and the markup helpers every entry is written with.
#include "tests/TestFiles.h"
#include "tools/data/DataSources.h"
#include "tools/data/Gcide.h"
#include "tools/data/Inflection.h"
#include "tools/data/MarkupText.h"
#include "tools/wordlists/WordNet.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lexvra::data {
namespace {

using wordlists::SplitGloss;

// Rooted at the source directory given at build time, so the fixtures are found whatever the
// working directory of the test run is.
const std::string kFixtures = std::string(LEXVRA_SOURCE_DIR) + "/tests/data/fixtures";

// --- Markup text ---------------------------------------------------------

TEST(MarkupText, EscapesEveryByteTheMarkupOrThePaneReserves) {
  // Reserved bytes and accented letters turn into an ampersand with two letters, while an
  // underscore turns into a space. Runs of white space shrink to one space and none is left at the
  // ends, which is why the dropped first letter of "ȧ ł" leaves no space before &jc.
  struct Case {
    const char* utf8;
    const char* markup;
  } cases[] = {
      {"plain words, 12 (ok)", "plain words, 12 (ok)"},
      {"{braces}", "&klbraces&gb"},
      {"a\\b", "a&fgb"},
      {"#1 & co", "&if1 &cc co"},
      {"x^2 <y> z", "x&ga2 &jgy&fo z"},
      {"snake_case", "snake case"},
      {u8"caf\u00e9 na\u00efve", "caf&hb na&iove"},          // é, ï
      {u8"\u0101 \u00e6 \u00c6 \u00a3", "&cb &bn &ac &lm"},  // ā æ Æ £
      {u8"\u201cquoted\u201d \u2018it\u2019s\u2019", "\"quoted\" 'it's'"},
      {u8"em\u2014dash \u2026", "em&hgdash &gn"},
      {u8"\u0227 \u0142", "&jc"},  // ȧ has neither a code nor a Latin-1 base: dropped
      {"  tabs\tand\nlines  ", "tabs and lines"},
      {u8"\u65e5\u672c", ""},  // other scripts are dropped
  };
  for (const Case& c : cases) EXPECT_EQ(MarkupFromUtf8(c.utf8), c.markup) << c.utf8;
}

TEST(MarkupText, NonAsciiLettersBecomeCodesNeverRawBytes) {
  // Nine letters give eight codes: ß has none and is written as ss, which follows the &km of ø in
  // the expected text.
  const std::string out =
      MarkupFromUtf8(u8"\u00e9\u00e8\u00ea\u00eb\u00f1\u00e7\u00f8\u00df\u0153");
  // The cast matters where char is signed: a raw byte such as 0xE9 would be negative there and
  // pass the comparison unnoticed.
  for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << out;
  EXPECT_EQ(out, "&hb&he&hd&hl&ki&gc&kmss&kp");
}

TEST(MarkupText, CopiedSpellingOfFormsWithLetterCodes) {
  // Two of the expected strings are split because a hex escape swallows every hex digit after it:
  // "\xc9" followed directly by "cole" would read the c as part of the number, and the d of "dia"
  // would go the same way.
  struct Case {
    const char* form;
    const char* copied;
  } cases[] = {
      {"caf&hb", "caf\xe9"},
      {"na&iove", "na\xefve"},
      {"&agcole",
       "\xc9"
       "cole"},
      {"encyclop&bndia",
       "encyclop\xe6"
       "dia"},
      {"cafe", ""},       // no code: nothing to add
      {"&lm5", ""},       // the pound sign is no letter
      {"caf&hb&cc", ""},  // the ampersand is no letter either
      {"&aet", ""},       // C with caron has no Windows-1252 letter
      {"ab&", ""},
      {"&zz", ""},
  };
  // The result is all or nothing. One code without a Windows-1252 letter, an unknown code or one
  // cut off at the end makes the whole form empty, even when another code in it could be
  // converted, as in caf&hb&cc.
  for (const Case& c : cases) EXPECT_EQ(Cp1252FromMarkup(c.form), c.copied) << c.form;
}

TEST(MarkupText, TagsCarryContentDirectlyAfterTheirLetters) {
  // The two letters are the tag number in base 16 with a to p as digits: 21 = 1 * 16 + 5 gives bf,
  // 40 = 2 * 16 + 8 gives ci, and 65 = 4 * 16 + 1 gives eb.
  EXPECT_EQ(Tag(21, "run"), "{bfrun}");
  EXPECT_EQ(Tag(40, "move fast", 3), "{ci#3#move fast}");
  // Zero is a real number here and is written out, so a tag numbered 0 differs from a tag without
  // a number.
  EXPECT_EQ(Tag(64, "run", 0), "{ea#0#run}");
  EXPECT_EQ(TagLetters(65), "eb");
}

TEST(MarkupText, CheckEntryMarkupAcceptsWellFormedEntriesOnly) {
  // A valid entry starts with a headword tag, plain (bf) or numbered (ea), and closes every tag it
  // opens. Tag letters can be in range and still be refused: ep is 4 * 16 + 15 = 79. The last case
  // nests eight tags, aa to ah, one more than the limit.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"{bfrun}{ci#1#move {dk#12#fast}}", true},
      {"{ea#5#caf&hb}{ba2} {cb&qb&sf&rf&sd}", true},
      {"{bfrun}{ci#1#open", false},   // left open
      {"{bfrun}}", false},            // closes more than it opened
      {"{bf}{cixx}", false},          // empty headword
      {"{bf{aarun}}", false},         // tag inside the headword
      {"{zzrun}", false},             // letters outside a..p
      {"{eprun}", false},             // tag 79
      {"{bfrun} 50% & more", false},  // "&" that starts no code
      {"{bfrun} #1", false},          // stray #
      {"{bfrun} a^b", false},         // layout code
      {"{bfrun} <hit>", false},       // hit markers
      {"{bfrun} snake_case", false},  // shown as &
      {"{bfrun} back\\slash", false},
      {"{bfrun} caf\xe9", false},                       // raw byte
      {"{bfrun}{ci#x#bad}", false},                     // number without digits
      {"{bfrun}{ci#12", false},                         // number cut off
      {"{bfrun}{c", false},                             // opening cut off by the end
      {"{ea#7#}", false},                               // numbered but empty headword
      {"run", false},                                   // no opening tag
      {"{aa{ab{ac{ad{ae{af{ag{ahdeep}}}}}}}}", false},  // deeper than 7
  };
  for (const Case& c : cases) {
    // The call fills in the reason before the failure message is put together, so a wrong verdict
    // is printed with the checker's own explanation.
    std::string why;
    EXPECT_EQ(CheckEntryMarkup(c.text, &why), c.ok) << c.text << ": " << why;
  }
}

TEST(MarkupText, HeadwordOrderFoldsCaseAccentsAndPunctuationFirst) {
  std::vector<std::string> keys = {"China", "chinaware", "china",   "a.m.", "am", "ab",   "&aagape",
                                   "agape", "kick-off",  "kickoff", "kick", "10", "Abbey"};
  // A stable sort leaves equal keys in their input order. China stands before china there, and
  // &aagape before agape, so the swapped order expected below shows that the comparison itself
  // separates keys that fold alike and does not return 0 for them.
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return CompareHeadwords(a, b) < 0;
  });
  const std::vector<std::string> expected = {"10",   "ab",       "Abbey",  "agape", "&aagape",
                                             "a.m.", "am",       "china",  "China", "chinaware",
                                             "kick", "kick-off", "kickoff"};
  EXPECT_EQ(keys, expected);
  // The second argument says whether punctuation is dropped. Case and accents are folded either
  // way, so only the hyphens differ between these two results.
  EXPECT_EQ(FoldKey("Caf&hb-au-lait", true), "cafeaulait");
  EXPECT_EQ(FoldKey("Caf&hb-au-lait", false), "cafe-au-lait");
  EXPECT_EQ(FoldKey("x&jky", true), "xy");  // a symbol code vanishes with punctuation
  EXPECT_EQ(FoldKey("x&jky", false), "x&jky");
}

TEST(MarkupText, PlainTextDropsTagsAndNumbers) {
  // Both the sense number and the link number disappear with their tags, and the letter code is
  // reduced to its plain letter, so the result is ASCII text without any markup.
  EXPECT_EQ(PlainText("{ci#3#see {dk#12#caf&hb}}"), "see cafe");
}

// Tags are found as the markup reader reads them: an escaped brace (&kl)
// followed by letters, and a brace cut off by the end, open no tag.
TEST(MarkupText, FindsAndCountsTagOpeningsOnly) {
  // The first sense starts at 5 and is 13 bytes long, so the second starts at 18. Its nested cd
  // tag is at 26, after the six bytes of the opening, the y and the space.
  const std::string text = "{bfa}{ci#1#x&klci}{ci#2#y {cdz}}{ci#3#w}{c";
  EXPECT_EQ(FindTag(text, kTagSense), 5u);
  // The search starts at the given position, and that position counts: one past the brace at 5 is
  // needed to reach the next sense instead of finding the same one again.
  EXPECT_EQ(FindTag(text, kTagSense, 6), 18u);
  EXPECT_EQ(FindTag(text, kTagPhrasalVerbs), 26u);
  EXPECT_EQ(FindTag(text, kTagPhrases), std::string::npos);
  EXPECT_EQ(CountTags(text, kTagSense), 3u);
  // The third argument is an end position. Before 26 only the senses at 5 and 18 open, so the one
  // at 32 is left out of the count.
  EXPECT_EQ(CountTags(text, kTagSense, FindTag(text, kTagPhrasalVerbs)), 2u);
}

// --- WordNet ---------------------------------------------------------------

class WordNetFixture : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests below can use m_db without
  // checking that it was loaded.
  void SetUp() override {
    const Status loaded = m_db.Load(kFixtures + "/wordnet", kFixtures + "/wordnet/index.sense");
    ASSERT_TRUE(loaded.ok()) << loaded.message();
  }
  // The function returns a value, so it cannot use the ASSERT macros, which return without one. A
  // failed lookup gives a negative index; it is reported and then raised to 0, so that the vector
  // is not read before its start.
  const WnSynset& SynsetOf(WnPos pos, uint32_t offset) {
    int32_t i = m_db.FindSynset(pos, offset);
    EXPECT_GE(i, 0);
    return m_db.Synsets()[std::max(i, 0)];
  }
  WordNetDb m_db;
};

TEST_F(WordNetFixture, ReadsWordsPointersDefinitionAndExamples) {
  // The total over the loaded fixture files. Adding a synset to them, for whatever test, means
  // changing this number as well.
  EXPECT_EQ(m_db.Synsets().size(), 55u);
  const WnSynset& run = SynsetOf(WnPos::Verb, 1100);
  ASSERT_EQ(run.words.size(), 1u);
  EXPECT_EQ(run.words[0].lemma, "run");
  // The gloss is already split when the synset is stored: the definition ends before the first
  // example, and the examples are kept without their quotation marks.
  EXPECT_EQ(run.definition,
            "move fast by using one's feet, with one foot off the ground at any given time");
  EXPECT_EQ(run.examples, (std::vector<std::string>{"Don't run--you'll be out of breath",
                                                    "The children ran to the store"}));
  ASSERT_EQ(run.pointers.size(), 4u);
  EXPECT_EQ(run.pointers[1].symbol, "+");
  EXPECT_EQ(run.pointers[1].pos, WnPos::Noun);
  // A pointer names its target by part of speech and byte offset, not by an index into Synsets().
  // Both go to FindSynset to reach the synset, because an offset alone can occur in more than one
  // data file.
  EXPECT_EQ(run.pointers[1].offset, 300u);
  // Word numbers in pointers count from 1, as in the database files, which leaves 0 free for the
  // whole synset. The word index in a WnSense counts from 0, so the two must not be mixed.
  EXPECT_EQ(run.pointers[1].source, 1);
  EXPECT_EQ(run.pointers[1].target, 1);
  EXPECT_EQ(run.pointers[0].source, 0);  // semantic: the whole synset

  const WnSynset& china = SynsetOf(WnPos::Noun, 500);
  EXPECT_EQ(china.words[1].lemma, "People's Republic of China");  // underscores become spaces
  // Satellite adjectives are looked up as ordinary adjectives; only the flag tells them apart.
  const WnSynset& glad = SynsetOf(WnPos::Adj, 2300);
  EXPECT_TRUE(glad.satellite);
  EXPECT_EQ(glad.words[0].lemma, "glad");  // the (p) marker is not part of the lemma
}

TEST_F(WordNetFixture, SensesComeInSenseNumberOrderWithTagCounts) {
  const std::vector<WnSense>* run = m_db.Senses("run");
  // Senses returns a null pointer for an unknown lemma, not an empty list, so the check has to
  // come before the first use.
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(run->size(), 3u);
  // Nouns first, then verbs by sense number.
  EXPECT_EQ(m_db.Synsets()[(*run)[0].synset].offset, 100u);
  // The order comes from the sense numbers, and a sense holds an index into Synsets() rather than
  // an offset, so each check goes through that list to compare the offset.
  EXPECT_EQ(m_db.Synsets()[(*run)[1].synset].offset, 1100u);
  EXPECT_EQ((*run)[1].senseNumber, 1);
  // The count is read from index.sense, the second path given to Load in SetUp; the data files do
  // not hold it.
  EXPECT_EQ((*run)[1].tagCount, 42u);
  EXPECT_EQ(m_db.Synsets()[(*run)[2].synset].offset, 1200u);
  EXPECT_EQ((*run)[2].word, 1);  // "run" is the second word of {scat, run}
  // The lemma table is case-folded; the written forms stay with the senses.
  const std::vector<WnSense>* china = m_db.Senses("china");
  ASSERT_NE(china, nullptr);
  ASSERT_EQ(china->size(), 2u);
  // The one key "china" leads to both spellings, so the written form has to be asked for by sense.
  EXPECT_EQ(m_db.LemmaOf((*china)[0]), "china");
  EXPECT_EQ(m_db.LemmaOf((*china)[1]), "China");
  EXPECT_EQ((*china)[1].tagCount, 30u);
  EXPECT_EQ(m_db.Senses("nonesuch"), nullptr);
}

TEST_F(WordNetFixture, KeepsTheLicenceHeadingTheDataFiles) {
  EXPECT_NE(m_db.Licence().find("WordNet 3.0 Copyright 2006 by Princeton University."),
            std::string::npos);
  // Each licence line in the files starts with two spaces and its number. The search for the first
  // such prefix shows that the numbers are cut off and not merely joined into the text.
  EXPECT_EQ(m_db.Licence().find("  1 "), std::string::npos);  // line numbers removed
}

TEST(WordNetReader, ReportsMalformedLinesAndMissingFiles) {
  WordNetDb db;
  // The word count says 03 but only one word follows, so the fields run out before the words do.
  Status st = db.AddDataFile(WnPos::Noun, "00000100 04 n 03 run 0 |\n");
  EXPECT_EQ(st.code(), Status::Code::kInvalidInput);
  EXPECT_NE(st.message().find("data.noun: line 1"), std::string::npos) << st.message();
  // One pointer is announced, but it ends after its part of speech: the field with the source and
  // target word numbers is missing.
  EXPECT_FALSE(db.AddDataFile(WnPos::Verb, "00000100 04 v 01 run 0 001 @ 123 v |\n").ok());
  // The second line has a form without a base. The message has to carry the file name and the
  // line, since the text is handed over without a path.
  st = db.AddExceptionFile(WnPos::Noun, "geese goose\nmice\n");
  EXPECT_EQ(st.code(), Status::Code::kInvalidInput);
  EXPECT_NE(st.message().find("noun.exc: line 2"), std::string::npos) << st.message();
  st = db.AddIndexFile(WnPos::Verb, "  1 licence\nrun v 1 1 @ 1 0 00000100\n\nrun\n");
  EXPECT_NE(st.message().find("index.verb: line 4"), std::string::npos) << st.message();
  // The last line counts without its newline.
  ASSERT_TRUE(db.AddExceptionFile(WnPos::Verb, "ran run\nwent go").ok());
  ASSERT_TRUE(
      db.AddIndexFile(WnPos::Verb, "go v 1 1 @ 1 0 00000100\nrun v 1 1 @ 1 0 00000100").ok());
  // Finish is called once the last file has been added and before the first lookup. The calls that
  // failed above leave nothing behind that disturbs these results.
  db.Finish();
  EXPECT_EQ(db.BaseForms("went", WnPos::Verb), std::vector<std::string>{"go"});
  EXPECT_EQ(db.BaseForms("ran", WnPos::Verb), std::vector<std::string>{"run"});
  // The message has to name both the file that is absent and the package that provides it, so that
  // the person building the dictionary knows what to install.
  st = db.Load(kFixtures + "/no-such-folder", "");
  EXPECT_EQ(st.code(), Status::Code::kNotFound);
  EXPECT_NE(st.message().find("data.noun"), std::string::npos) << st.message();
  EXPECT_NE(st.message().find("wordnet-base"), std::string::npos) << st.message();
}

TEST(WordNetReader, SplitsGlossesIntoDefinitionAndExamples) {
  // A semicolon alone does not end the definition, and neither does a quotation inside a clause,
  // as with "the" or "a". Examples begin where a quotation opens a new part after a semicolon. A
  // credit after an example, such as "- Joyce", is dropped, and a gloss made of examples only has
  // an empty definition.
  struct Case {
    const char* gloss;
    const char* definition;
    std::vector<std::string> examples;
  } cases[] = {
      {"a flight of stairs", "a flight of stairs", {}},
      {"flee; take to one's heels; \"If you see this man, run!\"",
       "flee; take to one's heels",
       {"If you see this man, run!"}},
      {"a word such as \"the\" or \"a\"; \"the dog\"",
       "a word such as \"the\" or \"a\"",
       {"the dog"}},
      {"make sound; \"she went `Mmm'\" - Joyce; \"the gun went bang\"",
       "make sound",
       {"she went `Mmm'", "the gun went bang"}},
      {"\"only an example\"", "", {"only an example"}},
  };
  for (const Case& c : cases) {
    // Fresh output variables for each case, so that nothing left from the gloss before can make a
    // comparison succeed.
    std::string definition;
    std::vector<std::string> examples;
    SplitGloss(c.gloss, &definition, &examples);
    EXPECT_EQ(definition, c.definition) << c.gloss;
    EXPECT_EQ(examples, c.examples) << c.gloss;
  }
}

// --- GCIDE -----------------------------------------------------------------

class GcideFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_db.Load(kFixtures + "/gcide.txt").ok()); }
  // Find takes the lower-case word and gives indexes into Entries(), in which the headword keeps
  // its capital. An empty result is reported and then falls back to entry 0, because a function
  // with a return value cannot stop through an ASSERT.
  const GcideEntry& First(const char* word) {
    std::vector<uint32_t> found = m_db.Find(word);
    EXPECT_FALSE(found.empty()) << word;
    return m_db.Entries()[found.empty() ? 0 : found[0]];
  }
  GcideDb m_db;
};

TEST_F(GcideFixture, SplitsEntriesAndReadsTheirHeaders) {
  EXPECT_EQ(m_db.Entries().size(), 14u);
  // Words with several entries give several indexes. The entries are not merged, so a caller has
  // to choose between them, for instance by part of speech as for the second "the" below.
  EXPECT_EQ(m_db.Find("run").size(), 2u);
  EXPECT_EQ(m_db.Find("tear").size(), 3u);
  // Respellings stay in GCIDE's own bracket notation at this stage; turning [=e] into a letter
  // code is left to GcideToMarkup.
  EXPECT_EQ(First("tear").respelling, "t[=e]r");
  EXPECT_EQ(m_db.Find("the").size(), 2u);
  const GcideEntry& run = First("run");
  EXPECT_EQ(run.headword, "Run");
  EXPECT_EQ(run.partOfSpeech, "v. i.");
  EXPECT_EQ(First("of").partOfSpeech, "prep.");
  EXPECT_EQ(m_db.Entries()[m_db.Find("the")[1]].partOfSpeech, "definite article.");
  // The header text is kept with its braces, so the verb this form belongs to can still be read
  // from it.
  EXPECT_EQ(First("could").partOfSpeech, "imp. of {Can}.");
}

TEST_F(GcideFixture, TakesTheEtymologyNotTheInflectionBracket) {
  const GcideEntry& run = First("run");
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the text begins with these words. The checks below use the same idiom.
  EXPECT_EQ(run.etymology.rfind("OE. rinnen, rennen (imp.", 0), 0u) << run.etymology;
  EXPECT_NE(run.etymology.find("{Rennet}."), std::string::npos);
  // This abbreviation stands in the bracket of inflected forms and would show that the wrong one
  // was taken. The abbreviation "imp." could not serve for that, since the etymology contains it
  // too.
  EXPECT_EQ(run.etymology.find("p. pr."), std::string::npos);
  // After "n.; pl. {Children}" and a pronunciation on the next line.
  EXPECT_EQ(First("child").etymology.rfind("AS. cild, pl. cildru", 0), 0u)
      << First("child").etymology;
  // An entry without an etymology gives an empty string, and no other bracket is taken in its
  // place.
  EXPECT_EQ(First("china").etymology, "");
  EXPECT_EQ(m_db.Entries()[m_db.Find("run")[1]].etymology, "");
}

// Headers as GCIDE writes them, each with the etymology the reader must
// find: after a second spelling on the same or the next line, after a
// bracket of forms written with a capital, after plurals with their
// pronunciations (on one line or running on to the next, with words
// between them), after a bracket of forms on a line of its own, and short
// ones that name only the language and the word; labels stay no
// etymology. The header never leaks into the first sense.
TEST(GcideReader, FindsTheEtymologyInEveryKindOfHeader) {
  // Line breaks and indentation inside an etymology become one space, so "[L.", a new line and
  // "geometricus.]" are read as "L. geometricus." The position of a bracket does not decide: for
  // Mastiff the first is a remark and the second the etymology, for Curdle it is the other way
  // round.
  struct Case {
    const char* text;
    const char* etymology;
    const char* partOfSpeech;
    const char* firstSense;
  } cases[] = {
      {"Geometric \\Ge`o*met\"ric\\, Geometrical \\Ge`o*met\"ric*al\\, a. [L.\n"
       "   geometricus.]\n   1. Pertaining to geometry.\n",
       "L. geometricus.", "a.", "Pertaining to geometry."},
      {"Lepidote \\Lep\"i*dote\\ (l[e^]p\"[i^]*d[=o]t), Lepidoted\n"
       "\\Lep\"i*do`ted\\ (-d[=o]`t[e^]d), a. [Gr. lepidwto`s scaly.] (Bot.)\n"
       "   Having a coat of scurfy scales.\n",
       "Gr. lepidwto`s scaly.", "a.", "Having a coat of scurfy scales."},
      {"Soft \\Soft\\ (s[o^]ft; 115), a. [Compar. {Softer}; superl.\n"
       "   {Softest}.] [OE. softe, AS. s[=o]fte.]\n   1. Yielding to pressure.\n",
       "OE. softe, AS. s[=o]fte.", "a.", "Yielding to pressure."},
      {"Dimness \\Dim\"ness\\, n. [AS. dimness.]\n   The state of being dim.\n", "AS. dimness.",
       "n.", "The state of being dim."},
      {"Technique \\Tech`nique\"\\, n. [F.]\n   The method of performance.\n", "F.", "n.",
       "The method of performance."},
      {"Tuba \\Tu\"ba\\, n. [L., trumpet.] (Mus.)\n   A brass instrument.\n", "L., trumpet.", "n.",
       "A brass instrument."},
      {"Whang \\Whang\\, n. [Cf. {Thong}.]\n   A leather thong.\n", "Cf. {Thong}.", "n.",
       "A leather thong."},
      {"Abbey \\Ab\"bey\\ ([a^]b\"b[y^]), n.; pl. {Abbeys} (-b[i^]z). [OF.\n"
       "   abbaie, L. abbatia.]\n   1. A monastery.\n",
       "OF. abbaie, L. abbatia.", "n.", "A monastery."},
      {"Dozen \\Doz\"en\\ (d[u^]z\"'n), n.; pl. {Dozen} (before another\n"
       "   noun), {Dozens} (d[u^]z\"'nz). [OE. doseine, F. douzaine.]\n"
       "   1. A collection of twelve objects.\n",
       "OE. doseine, F. douzaine.", "n.", "A collection of twelve objects."},
      {"Hose \\Hose\\ (h[=o]z), n.; pl. {Hose}, formerly {Hosen}\n"
       "   (h[=o]\"z'n). [AS. hose.]\n   Stockings.\n",
       "AS. hose.", "n.", "Stockings."},
      {"Distaff \\Dis\"taff\\, n.; pl. {Distaffs}, rarely {Distaves}. [OE.\n"
       "   distaf.]\n   1. The staff for holding flax.\n",
       "OE. distaf.", "n.", "The staff for holding flax."},
      {"We \\We\\ (w[=e]), pron.; pl. of I. [Poss. {Our} (our) or {Ours}\n"
       "   (ourz); obj. {Us} ([u^]s). See {I}.] [AS. w[=e]; akin to D. wij.]\n"
       "   The plural of I.\n",
       "AS. w[=e]; akin to D. wij.", "pron.", "The plural of I."},
      {"dissociate \\dis*so\"ci*ate\\ (d[i^]s), v. t.\n"
       "   [imp. & p. p. {Dissociated}; p. pr. & vb. n. {Dissociating}.]\n"
       "   [L. dissociatus, p. p. of dissociare; dis- +\n   sociare to unite.]\n"
       "   To separate.\n",
       "L. dissociatus, p. p. of dissociare; dis- + sociare to unite.", "v. t.", "To separate."},
      {"Who \\Who\\, pron. [Possess. {whose}; object. {whom}.] [OE. who, wha.]\n"
       "   What person.\n",
       "OE. who, wha.", "pron.", "What person."},
      {"Curdle \\Cur\"dle\\, v. i. [From {Curd}.] [Sometimes\n"
       "   written {crudle}.]\n   To change into curd.\n",
       "From {Curd}.", "v. i.", "To change into curd."},
      {"Mastiff \\Mas\"tiff\\, n.; pl. {Mastiffs}. [{Mastives} is irregular\n"
       "   and unusual.] [Prob. fr. Prov. E. masty.]\n   A large dog.\n",
       "Prob. fr. Prov. E. masty.", "n.", "A large dog."},
      {"Belonging \\Be*long\"ing\\, n. [Commonly in the pl.]\n   That which belongs.\n", "", "n.",
       "That which belongs."},
      {"Seeing \\See\"ing\\, conj. (but originally a present participle).\n"
       "   In view of the fact (that).\n",
       "", "conj.", "In view of the fact (that)."},
      {"Nope \\Nope\\, interj.\n   No. [informal]\n", "", "interj.", "No. [informal]"},
      {"Gowk \\Gowk\\, n. [Scot.]\n   A fool.\n", "", "n.", "A fool."},
      {"Bedight \\Be*dight\"\\, v. t. [Archaic]\n   To adorn.\n", "", "v. t.", "To adorn."},
      {"Snug \\Snug\\, a. [Naut. slang]\n   Close.\n", "", "a.", "Close."},
  };
  for (const Case& c : cases) {
    // A new database for each text keeps the entry at index 0 and the count at one.
    GcideDb db;
    db.Parse(c.text);
    ASSERT_EQ(db.Entries().size(), 1u) << c.text;
    // Language names alone count as an etymology, as [F.] does, while labels such as [Scot.],
    // [Archaic] and [Naut. slang] give an empty string.
    EXPECT_EQ(db.Entries()[0].etymology, c.etymology) << c.text;
    // Plurals and remarks after the part of speech are cut away: "n.; pl. {Abbeys}" gives "n.",
    // and the bracketed remark on Seeing leaves "conj."
    EXPECT_EQ(db.Entries()[0].partOfSpeech, c.partOfSpeech) << c.text;
    // Stops here when there are no senses, because the next line reads the first one.
    ASSERT_FALSE(db.Entries()[0].senses.empty()) << c.text;
    // A label in the header, such as (Mus.) or [Archaic], must not open the sense. The one after
    // the text of Nope belongs to the sense and stays.
    EXPECT_EQ(db.Entries()[0].senses[0], c.firstSense) << c.text;
  }
}

// A header naming further spellings, each before its own syllabified form,
// is found under each of them as a further spelling (origins of the
// second spelling: pharmaceutical).
TEST(GcideReader, FindsEntriesByTheirFurtherSpellings) {
  GcideDb db;
  db.Parse(
      "Pharmaceutic \\Phar`ma*ceu\"tic\\ (f[aum]r`m[.a]*s[=u]\"t[i^]k),\n"
      "Pharmaceutical \\Phar`ma*ceu\"tic*al\\ (-t[i^]*kal), a. [L.\n"
      "   pharmaceuticus.]\n   Of pharmacy.\n\n"
      "Geometric \\Ge`o*met\"ric\\, Geometrical \\Ge`o*met\"ric*al\\, a. [L. geometricus.]\n"
      "   Of geometry.\n\n"
      "Run \\Run\\ (r[u^]n), v. i. [imp. {Ran} (r[a^]n) or {Run}.] [OE. rinnen.]\n   To go.\n");
  ASSERT_EQ(db.Entries().size(), 3u);
  // The list holds the additional spellings only; the headword itself is not repeated in it.
  EXPECT_EQ(db.Entries()[0].spellings, std::vector<std::string>{"Pharmaceutical"});
  EXPECT_EQ(db.Entries()[0].etymology, "L. pharmaceuticus.");
  // The result is an index into Entries(), as from Find. Pharmaceutical leads to entry 0 and
  // geometrical to entry 1.
  EXPECT_EQ(db.FindFurtherSpelling("pharmaceutical"), std::vector<uint32_t>{0});
  EXPECT_EQ(db.FindFurtherSpelling("geometrical"), std::vector<uint32_t>{1});
  // Find looks at headwords alone, so a caller who wants both kinds of match has to ask
  // FindFurtherSpelling as well.
  EXPECT_TRUE(db.Find("pharmaceutical").empty());
  // Forms in the brackets are no spellings of the headword.
  EXPECT_TRUE(db.Entries()[2].spellings.empty());
  EXPECT_TRUE(db.FindFurtherSpelling("ran").empty());
}

TEST_F(GcideFixture, ReadsSensesWithoutQuotationsNotesOrSourceMarkers) {
  const GcideEntry& run = First("run");
  // Two numbered senses: the lettered parts (a) and (b) of the second do not count as senses of
  // their own.
  ASSERT_EQ(run.senses.size(), 2u);
  EXPECT_EQ(
      run.senses[0],
      "To move, proceed, advance, pass, go, come, etc., swiftly, smoothly, or with quick action.");
  // Lettered sub-senses stay with their sense, quotations between them do not.
  EXPECT_EQ(
      run.senses[1],
      "Of voluntary or personal action: (a) To go swiftly; to pass at a swift pace; to hasten. "
      "(b) To flee, as from fear or danger.");
  // An unnumbered introduction is dropped when numbered senses follow; alone, it is the sense.
  const GcideEntry& of = First("of");
  ASSERT_EQ(of.senses.size(), 2u);
  EXPECT_EQ(of.senses[0].rfind("Denoting that from which", 0), 0u) << of.senses[0];
  // The author credit goes together with its quotation; a leftover would show as two hyphens and a
  // shortened name.
  EXPECT_EQ(of.senses[0].find("--Shak"), std::string::npos) << of.senses[0];
  EXPECT_EQ(
      First("could").senses,
      (std::vector<std::string>{"Was, should be, or would be, able, capable, or susceptible."}));
}

TEST_F(GcideFixture, KeepsTheLicenceNoticeOfTheFrontMatter) {
  EXPECT_EQ(m_db.Notice().rfind("GCIDE is free software", 0), 0u);
  // Rows of asterisks are the decoration of the front matter and do not belong in the notice.
  EXPECT_EQ(m_db.Notice().find("* *"), std::string::npos);
}

TEST(GcideReader, NoticeNamesTheFoundationsCurrentAddress) {
  GcideDb db;
  // The old address is broken over two lines after "Temple", so the replacement has to work across
  // a line break. The entry that follows marks the end of the front matter.
  db.Parse(
      "GCIDE is free software under the GNU General Public License.\n\n"
      "You should have received a copy of the GNU General Public\n"
      "License along with this copy of GCIDE; see the file COPYING.  If\n"
      "not, write to the Free Software Foundation, Inc., 59 Temple\n"
      "Place - Suite 330, Boston, MA 02111-1307, USA.\n\n"
      "Run \\Run\\, v. i.\n   1. To move swiftly.\n");
  EXPECT_NE(db.Notice().find("Inc., 51 Franklin St, Fifth Floor, Boston, MA 02110-1301 USA."),
            std::string::npos)
      << db.Notice();
  // One word is enough to show that no part of the old address is left beside the new one.
  EXPECT_EQ(db.Notice().find("Temple"), std::string::npos);
}

TEST(GcideReader, ReadsGzipCompressedFilesLikeDictzip) {
  std::string plain;
  ASSERT_TRUE(wordlists::ReadWholeFile(kFixtures + "/gcide.txt", "fixture", "", &plain).ok());
  // Written to the build directory, so the source tree with its fixtures stays unchanged.
  const std::string path = std::string(LEXVRA_BINARY_DIR) + "/gcide-fixture.dict.dz";
  gzFile f = gzopen(path.c_str(), "wb9");
  ASSERT_NE(f, nullptr);
  // gzwrite returns the number of uncompressed bytes it took and 0 on an error, so the comparison
  // is with the size of the plain text.
  ASSERT_EQ(gzwrite(f, plain.data(), unsigned(plain.size())), int(plain.size()));
  // Closing comes before reading: it writes the remaining compressed data and the gzip trailer,
  // without which the file would be incomplete.
  ASSERT_EQ(gzclose(f), Z_OK);
  std::string read;
  ASSERT_TRUE(ReadMaybeGzipFile(path, &read));
  EXPECT_EQ(read, plain);
  std::remove(path.c_str());
  // A file that does not exist gives false, not an empty text reported as success.
  EXPECT_FALSE(ReadMaybeGzipFile(kFixtures + "/no-such-file.dz", &read));
}

TEST(GcideText, ConvertsNotationCrossReferencesAndCredits) {
  // Stands in for the lookup of link targets. Its fixed number 7 shows in the expected markup
  // exactly where a reference in braces was passed to the callback.
  auto xref = [](const std::string& w) { return "{dk#7#" + w + "}"; };
  // A root sign before a number refers to a list of roots and is dropped with everything that
  // belongs to the number: a second number after a comma or "&", a letter as in 151a, and the
  // punctuation behind it. Before a letter or a minus sign it is mathematics and becomes &mj. Two
  // hyphens directly before a name are a credit and go, while two hyphens before a space are a
  // dash and become &hg.
  struct Case {
    const char* gcide;
    const char* markup;
  } cases[] = {
      {"Sw. r[aum]nna, AS. [eth][=e], F. caf['e]", "Sw. r&chnna, AS. &hj&hh, F. caf&hb"},
      {"Skr. [.r] (cf. {Origin}). [root]11. Cf. {Ember}, a.",
       "Skr. &lo (cf. {dk#7#Origin}). Cf. {dk#7#Ember}, a."},
      {"D. & OS. af <x> #1", "D. &cc OS. af &jgx&fo &if1"},
      {"as, he is of a race of kings. \"Poor.\" --Shak. More",
       "as, he is of a race of kings. \"Poor.\" More"},
      {"\"he was a dying\" --Gen. xlviii. 21. \"We'll go.\"", "\"he was a dying\" \"We'll go.\""},
      {"the; -- used before comparatives", "the; &hg used before comparatives"},
      {"milk. [root]68, 245. Cf. x", "milk. Cf. x"},
      {"foot. [root]\n77. See", "foot. See"},
      {"tree. [root]63 & 241. See", "tree. See"},
      {"brew. [root]93, See", "brew. See"},
      {"savage. [root]151a. Cf. x", "savage. Cf. x"},
      {"grow fat. [root]170b. See x", "grow fat. See x"},
      {"[root]a/b. and [root]b.", "&mja/b. and &mjb."},  // a letter alone is mathematics
      {"a + b[root]-1", "a + b&mj-1"},
      {"[frac12] inch, 10[deg]", "1/2 inch, 10&go"},
      {"[R.] and [Obs.] stay", "[R.] and [Obs.] stay"},
      {"{a}{b}", "{dk#7#a}{dk#7#b}"},
      {"unmatched { brace", "unmatched brace"},
  };
  for (const Case& c : cases) EXPECT_EQ(GcideToMarkup(c.gcide, xref), c.markup) << c.gcide;
  // Without a callback the reference keeps its word and loses only the braces.
  EXPECT_EQ(GcideToMarkup("see {Thee}", nullptr), "see Thee");
  for (const Case& c : cases) {
    std::string why;
    // The checker demands a headword, so a short one is put in front. Without it every case would
    // fail for that reason alone, whatever the converted text is like.
    EXPECT_TRUE(CheckEntryMarkup("{bfx} " + GcideToMarkup(c.gcide, xref), &why))
        << c.gcide << ": " << why;
  }
}

// --- Inflections -------------------------------------------------------------

TEST(Inflection, GeneratesTheRegularCandidates) {
  auto has = [](const std::vector<std::string>& v, const char* w) {
    return std::find(v.begin(), v.end(), w) != v.end();
  };
  // These are candidates made by spelling rules, not confirmed words: "runned" is expected further
  // down. Choosing the real ones among them is left to the caller.
  const auto nouns = RegularInflections("box", WnPos::Noun);
  EXPECT_TRUE(has(nouns, "boxes"));
  EXPECT_TRUE(has(RegularInflections("city", WnPos::Noun), "cities"));
  EXPECT_TRUE(has(RegularInflections("day", WnPos::Noun), "days"));
  EXPECT_TRUE(has(RegularInflections("woman", WnPos::Noun), "women"));  // WordNet's -man rule
  EXPECT_TRUE(has(RegularInflections("fireman", WnPos::Noun), "firemen"));
  // The change from -man to -men belongs to nouns, so the part of speech decides even when the
  // word is the same.
  EXPECT_FALSE(has(RegularInflections("man", WnPos::Verb), "men"));
  const auto run = RegularInflections("run", WnPos::Verb);
  for (const char* f : {"runs", "running", "runned"}) EXPECT_TRUE(has(run, f)) << f;
  const auto make = RegularInflections("make", WnPos::Verb);
  // The comparison turns the expectation around for one form: makes and making must be there, and
  // made must not, because it is irregular and no rule produces it.
  for (const char* f : {"makes", "made", "making"})
    EXPECT_EQ(has(make, f), std::string(f) != "made") << f;
  // Each of these needs its own spelling change: ie becomes y before -ing, a final c takes a k,
  // the g of big is doubled, and the y of happy turns into i.
  EXPECT_TRUE(has(RegularInflections("die", WnPos::Verb), "dying"));
  EXPECT_TRUE(has(RegularInflections("panic", WnPos::Verb), "panicked"));
  const auto big = RegularInflections("big", WnPos::Adj);
  EXPECT_TRUE(has(big, "bigger"));
  EXPECT_TRUE(has(big, "biggest"));
  EXPECT_TRUE(has(RegularInflections("happy", WnPos::Adj), "happiest"));
  // Adverbs, phrases with a space and abbreviations with full stops give an empty list, so callers
  // need no test of their own before asking.
  EXPECT_TRUE(RegularInflections("fast", WnPos::Adv).empty());
  EXPECT_TRUE(RegularInflections("ice cream", WnPos::Noun).empty());
  EXPECT_TRUE(RegularInflections("a.m.", WnPos::Noun).empty());
}

// WordNet lists a verb's irregular forms alphabetically (gone, went); a
// reader expects the past tense first. What GCIDE tells wins over the
// spelling: "shone" looks like a participle (-ne) but is the past tense.
TEST(Inflection, OrdersVerbFormsPastTenseThenParticiple) {
  using Forms = std::vector<std::string>;
  // Knows only two forms and answers Unknown for the rest, so the other cases show the order found
  // without help from GCIDE.
  const auto gcide = [](const std::string& form) {
    if (form == "got") return VerbForm::PastAndParticiple;
    if (form == "shone") return VerbForm::Past;
    return VerbForm::Unknown;
  };
  // Forms in -ing come after the past tense and the participle. The verb "be" is the exception
  // with its present forms, which go first as am, is, are. "Got" serves as both past and
  // participle, so "gotten" follows it.
  struct Case {
    Forms forms;
    Forms ordered;
  } cases[] = {
      {{"gone", "went"}, {"went", "gone"}},
      {{"am", "are", "been", "is", "was", "were"}, {"am", "is", "are", "was", "were", "been"}},
      {{"began", "beginning", "begun"}, {"began", "begun", "beginning"}},
      {{"getting", "got", "gotten"}, {"got", "gotten", "getting"}},
      {{"lain", "lay", "lying"}, {"lay", "lain", "lying"}},
      {{"sang", "singing", "sung"}, {"sang", "sung", "singing"}},
      {{"shining", "shone"}, {"shone", "shining"}},
      {{"taken", "took"}, {"took", "taken"}},
      {{"laid"}, {"laid"}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderVerbForms(c.forms, gcide), c.ordered) << c.forms[0];
  // With no callback the spelling has to decide. Even if "shone" is then taken for a participle,
  // it still comes before the form in -ing.
  EXPECT_EQ(OrderVerbForms({"shining", "shone"}, nullptr), (Forms{"shone", "shining"}));
}

// An example is kept for a phrase only when it shows the phrase, in any
// of its forms and with the room English gives a phrasal verb's object.
TEST(Inflection, FindsAPhraseInItsExamples) {
  const FormsFn formsOf = [](const std::string& word) {
    std::vector<std::string> forms;
    for (WnPos pos : {WnPos::Noun, WnPos::Verb}) {
      const std::vector<std::string> regular = RegularInflections(word, pos);
      forms.insert(forms.end(), regular.begin(), regular.end());
    }
    // The regular rules do not give "made", so it is added by hand; the example with "made up her
    // mind" depends on it.
    if (word == "make") forms.push_back("made");
    return forms;
  };
  // The placeholders of a phrase match real words: one's stands for her, oneself for yourself and
  // someone for him. Case is ignored and a hyphen separates words like a space. An object may
  // stand inside the phrase: the two words between "picked" and "up" are allowed, the six between
  // "pick" and the last "up" are too many.
  struct Case {
    const char* example;
    const char* phrase;
    bool holds;
  } cases[] = {
      {"we are running low on fuel", "run low", true},
      {"The money had gone after a few days", "run low", false},
      {"he was in Paris recently", "of late", false},
      {"Of late, she has been happier", "of late", true},
      {"she picked the kids up at five", "pick up", true},
      {"pick it quickly and then put it up", "pick up", false},  // too far apart
      {"She finally made up her mind", "make up one's mind", true},
      {"take care of yourself", "take care of oneself", true},
      {"she cut him dead in the street", "cut someone dead", true},
      {"collect the tin cans", "tin can", true},
      {"the kick-off is at noon", "kick off", true},
      {"a tin of beans", "tin can", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoldsPhrase(c.example, c.phrase, formsOf), c.holds) << c.example << " / " << c.phrase;
}

// --- SCOWL and the other word lists, through the shared readers ---------------

TEST(WordFactsFixture, ReadsLevelsSpellingPairsExceptionsAndOffensiveWords) {
  // The sense index and GCIDE paths stay unset, and loading must still succeed, since none of
  // these facts comes from them.
  SourcePaths paths;
  paths.wordnetDir = kFixtures + "/wordnet";
  paths.scowlDir = kFixtures + "/scowl";
  paths.hunspellAff = kFixtures + "/hunspell/en_US.aff";
  paths.hunspellDic = kFixtures + "/hunspell/en_US.dic";
  WordFacts facts;
  std::set<std::string> offensive;
  WordNetDb wordnet;
  // WordNet is loaded first because LoadWordFacts takes the database as an input.
  ASSERT_TRUE(wordnet.Load(paths.wordnetDir).ok());
  const Status loaded = LoadWordFacts(paths, wordnet, &facts, &offensive);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(facts.scowlLevel.at("run"), 10);
  EXPECT_EQ(facts.scowlLevel.at("happily"), 35);
  EXPECT_EQ(facts.scowlLevel.at("China"), 10);
  EXPECT_EQ(facts.scowlLevel.count("nonesuch"), 0u);
  // The order within the pair is part of the check: the same two words the other way round would
  // not be found.
  EXPECT_NE(std::find(facts.spellingPairs.begin(), facts.spellingPairs.end(),
                      std::make_pair(std::string("colour"), std::string("color"))),
            facts.spellingPairs.end());
  bool went = false;
  for (const InflectionException& e : facts.exceptions)
    went = went || (e.form == "went" && e.base == "go" && e.pos == WnPos::Verb);
  EXPECT_TRUE(went);
  // An inflected form passes even though only its base is a headword. Function words such as "the"
  // are not in WordNet and therefore fail.
  EXPECT_TRUE(facts.isLemmaOrInflection("runners"));
  EXPECT_FALSE(facts.isLemmaOrInflection("the"));
  // There are two results to check: the set returned through the parameter and the one kept in the
  // facts.
  EXPECT_TRUE(offensive.count("wops"));
  EXPECT_TRUE(facts.offensive.count("wop"));
}

TEST(Sources, NameThePackageOfEveryMissingSource) {
  SourcePaths paths;
  paths.wordnetDir = kFixtures + "/wordnet";
  // Two sources are missing at once, so the test can tell whether the check goes on after the
  // first one or stops there.
  paths.senseIndex = kFixtures + "/none/index.sense";
  paths.gcide = kFixtures + "/none/gcide.dict.dz";
  paths.scowlDir = kFixtures + "/scowl";
  paths.hunspellAff = kFixtures + "/hunspell/en_US.aff";
  paths.hunspellDic = kFixtures + "/hunspell/en_US.dic";
  const Status checked = CheckSources(paths);
  EXPECT_EQ(checked.code(), Status::Code::kNotFound);
  const std::string& error = checked.message();
  EXPECT_NE(error.find("wordnet-sense-index"), std::string::npos) << error;
  EXPECT_NE(error.find("dict-gcide"), std::string::npos) << error;
  // A source that is present must not be mentioned, or the reader would install packages that are
  // already there.
  EXPECT_EQ(error.find("hunspell-en-us"), std::string::npos) << error;
  // One command covers all the missing packages, and its wording and their order are fixed by this
  // check.
  EXPECT_NE(error.find("apt-get install dict-gcide wordnet-sense-index"), std::string::npos)
      << error;
}

// The stamps and notes of a data build are outputs like any other: a FIFO
// or a device is written through, never replaced by a regular file; a
// directory is refused with its own name in the message.
TEST(Sources, DataFilesAreWrittenThroughTheSafeOutput) {
  test::TempDir dir;
  const std::string regular = dir.File("stamp");
  ASSERT_TRUE(WriteFileAtomically(regular, "one").ok());
  // The second write goes to an existing file and has to replace its content completely, not
  // append to it.
  ASSERT_TRUE(WriteFileAtomically(regular, "two").ok());
  EXPECT_EQ(test::ReadFile(regular), "two");

  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is opened first and without blocking. Opening a FIFO for reading would otherwise
  // wait for a writer, and a writer would wait for a reader, so a test with a single thread would
  // hang.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(WriteFileAtomically(fifo, "through").ok());
  char got[16] = {};
  // Seven bytes, the length of "through" without a terminator. The buffer is zeroed beforehand, so
  // the text read into it ends properly for the comparison below.
  EXPECT_EQ(::read(reader, got, sizeof got), 7);
  EXPECT_EQ(std::string(got), "through");
  ::close(reader);
  struct stat st;
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  // Had the file been written under another name and then renamed over the path, the FIFO would
  // now be a regular file.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const Status refused = WriteFileAtomically(dir.Path(), "x");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.message().find(dir.Path()), std::string::npos) << refused.message();
  // The message must speak of the path the caller gave and not of a temporary name ending in
  // .part, which the caller has never seen.
  EXPECT_EQ(refused.message().find(".part"), std::string::npos) << refused.message();
}

// Package versions come from dpkg-query, which only ever sees a package
// name: anything else asks for nothing.
TEST(Sources, PackageVersionsComeFromDpkgForPackageNamesOnly) {
  // Systems that do not use Debian packages have no such program, and there the test is skipped
  // instead of failing.
  if (::access("/usr/bin/dpkg-query", X_OK) != 0) GTEST_SKIP() << "no dpkg-query";
  // Where dpkg-query can be run, the package dpkg is installed too, so it is a name that can be
  // relied on to have a version.
  const std::string dpkg = PackageVersion("dpkg");
  EXPECT_FALSE(dpkg.empty());
  EXPECT_EQ(dpkg.find('\n'), std::string::npos) << dpkg;
  // Only the second of these has the form of a package name, and it is simply not installed. The
  // others are empty, look like an option, or contain spaces, shell characters or a capital
  // letter. All of them give an empty string.
  for (const char* notAName :
       {"", "no-such-package-lexvra", "dpkg;true", "--help", "dpkg dpkg", "$(true)", "Dpkg"})
    EXPECT_EQ(PackageVersion(notAName), "") << notAName;
}

}  // namespace
}  // namespace lexvra::data
