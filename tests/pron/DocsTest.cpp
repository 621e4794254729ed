// The reference documents: the language tables on fixture word lists, the
// HTML they become, and the PDFs (skipped without the DejaVu fonts).
#include "tests/TestFiles.h"
#include "tools/docs/DocHtml.h"
#include "tools/docs/LanguageTables.h"
#include "tools/docs/ReferenceDocs.h"
#include "tools/pron/PronAlphabet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace lexvra::docs {
namespace {

using test::ReadFile;
using test::WriteFile;

// Each row pairs a predicate with a base word and a form, so one loop covers verbs, plurals and
// comparisons. Regular here includes the usual spelling changes: stop doubles its p, bake drops
// its e, die turns ie into y and picnic gains a k. A change of f to v, as in leaf and leaves,
// counts as irregular.
TEST(LanguageTablesTest, RegularFormsAreRecognised) {
  struct Case {
    // The three predicates must keep this common signature, base first and form second, or the
    // table no longer compiles.
    bool (*regular)(const std::string&, const std::string&);
    const char* base;
    const char* form;
    bool expected;
  } cases[] = {
      {IsRegularVerbForm, "walk", "walked", true},
      {IsRegularVerbForm, "stop", "stopped", true},
      {IsRegularVerbForm, "bake", "baking", true},
      {IsRegularVerbForm, "die", "dying", true},
      {IsRegularVerbForm, "carry", "carried", true},
      {IsRegularVerbForm, "picnic", "picnicked", true},
      {IsRegularVerbForm, "go", "went", false},
      {IsRegularVerbForm, "dream", "dreamt", false},
      {IsRegularVerbForm, "play", "plaied", false},  // y after a vowel stays
      {IsRegularPlural, "city", "cities", true},
      {IsRegularPlural, "quiz", "quizzes", true},
      {IsRegularPlural, "box", "boxes", true},
      {IsRegularPlural, "child", "children", false},
      {IsRegularPlural, "leaf", "leaves", false},
      {IsRegularComparison, "big", "biggest", true},
      {IsRegularComparison, "nice", "nicer", true},
      {IsRegularComparison, "happy", "happier", true},
      {IsRegularComparison, "good", "better", false},
  };
  // All rows fail at the same source line, so the base and form are streamed to tell which one it
  // was.
  for (const Case& c : cases)
    EXPECT_EQ(c.regular(c.base, c.form), c.expected) << c.base << " " << c.form;
}

TEST(LanguageTablesTest, SpellingDifferences) {
  // Each row holds the British spelling, the American spelling and the expected label. A label
  // gives the two differing parts, with "-" when one side has nothing: judgement only loses an e,
  // so it is "e/-". Pairs that fit no single pattern get "other"; manoeuvre and maneuver differ in
  // two places, oe against e and re against er.
  const char* const cases[][3] = {
      {"colour", "color", "our/or"},       {"centre", "center", "re/er"},
      {"organise", "organize", "ise/ize"}, {"analyse", "analyze", "yse/yze"},
      {"traveller", "traveler", "ll/l"},   {"anaemia", "anemia", "ae/e"},
      {"oestrogen", "estrogen", "oe/e"},   {"catalogue", "catalog", "ogue/og"},
      {"defence", "defense", "ence/ense"}, {"programme", "program", "mme/m"},
      {"judgement", "judgment", "e/-"},    {"grey", "gray", "other"},
      {"manoeuvre", "maneuver", "other"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpellingDifference(c[0], c[1]), c[2]) << c[0];
}

// A WordNet folder with a handful of lemmas and exceptions; the data files
// are empty (no usage domains).
std::string MakeWordNetFixture() {
  // The process id keeps test programs running at the same time out of each other's folder. Calls
  // within one process share the path; mkdir then fails because the folder exists, and that result
  // is ignored on purpose.
  std::string dir = std::string(::testing::TempDir()) + "/lexvra-wn-" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0755);
  // The indented first line stands for the licence header of a real index file and must not count
  // as a lemma. Seven lemmas remain, the number the table test expects in lemmas[0], so adding a
  // noun here changes that test.
  WriteFile(dir + "/index.noun",
            "  1 licence header line\nchild n 1 0 1 0 00000001\ngoose n 1 0 1 0 00000002\n"
            "cactus n 1 0 1 0 00000003\nleaf n 1 0 1 0 00000004\ncat n 1 0 1 0 00000005\n"
            "colour n 1 0 1 0 00000006\ncentre n 1 0 1 0 00000007\n");
  WriteFile(dir + "/index.verb",
            "go v 1 0 1 0 00000001\nwalk v 1 0 1 0 00000002\nstop v 1 0 1 0 00000003\n");
  WriteFile(dir + "/index.adj", "good a 1 0 1 0 00000001\nbig a 1 0 1 0 00000002\n");
  WriteFile(dir + "/index.adv", "well r 1 0 1 0 00000001\n");
  // Exception lines give the inflected form first and its base second. Regular forms such as cats
  // are listed too, so that the tables have something to filter out.
  WriteFile(dir + "/noun.exc",
            "children child\ngeese goose\ncacti cactus\nleaves leaf\ncats cat\n");
  WriteFile(dir + "/verb.exc", "went go\ngone go\nwalked walk\nstopped stop\nspake speak\n");
  WriteFile(dir + "/adj.exc", "better good\nbest good\nbigger big\n");
  // The same two forms also belong to good in adj.exc, which checks that a form can serve two base
  // words.
  WriteFile(dir + "/adv.exc", "best well\nbetter well\n");
  for (const char* pos : {"noun", "verb", "adj", "adv"}) WriteFile(dir + "/data." + pos, "");
  return dir;
}

TEST(LanguageTablesTest, TablesFromFixtureLists) {
  std::string dir = MakeWordNetFixture();
  wordlists::WordNetDb wordnet;
  const Status loaded = wordnet.Load(dir);
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  wordlists::ScowlWordMap scowl;
  for (const char* w :
       {"child",   "children", "goose",  "geese",    "cactus", "cacti",  "leaf",   "leaves",
        "cat",     "cats",     "go",     "went",     "gone",   "walk",   "walked", "stop",
        "stopped", "good",     "better", "best",     "big",    "bigger", "well",   "colour",
        "color",   "centre",   "center", "coloured", "colored"})
    scowl[w] = {10, "english-words"};
  // "spake" is rare: its row must not appear.
  scowl["speak"] = {10, "english-words"};
  // Level 95 against 10 for the others; a higher SCOWL level means a rarer word.
  scowl["spake"] = {95, "english-words"};
  // The last two numbers are the levels of the two spellings. The made-up rareism pair has 80 for
  // both, which must be enough to drop it.
  std::vector<wordlists::SpellingPair> pairs = {{"colour", "color", 10, 10},
                                                {"coloured", "colored", 10, 10},
                                                {"centre", "center", 10, 10},
                                                {"rareism", "rareizm", 80, 80}};
  LanguageTables t = MakeLanguageTables(wordnet, scowl, pairs);

  // The size checks are ASSERTs because the lines after them index into the vectors; a wrong size
  // has to end the test first.
  ASSERT_EQ(t.irregularVerbs.size(), 1u);  // walk and stop are regular, speak's form is rare
  EXPECT_EQ(t.irregularVerbs[0].word, "go");
  // verb.exc lists went before gone, so this also fixes the order of the forms within a row as
  // alphabetical.
  EXPECT_EQ(t.irregularVerbs[0].forms, (std::vector<std::string>{"gone", "went"}));

  ASSERT_EQ(t.irregularPlurals.size(), 3u);
  // Flattens a group into "word:form " pairs for comparison as one string. Only the first form of
  // a row is shown, and each pair ends in a space, so the expected strings do too.
  auto rowsOf = [](const FormGroup& g) {
    std::string s;
    for (const FormRow& r : g.rows) s += r.word + ":" + r.forms[0] + " ";
    return s;
  };
  // The groups have a fixed order: other irregular plurals, then f to ves, then Latin endings.
  // cats is in none of them because it is regular.
  EXPECT_EQ(rowsOf(t.irregularPlurals[0]), "child:children goose:geese ");
  EXPECT_EQ(rowsOf(t.irregularPlurals[1]), "leaf:leaves ");
  EXPECT_EQ(rowsOf(t.irregularPlurals[2]), "cactus:cacti ");

  // good (adjective) and well (adverb) both compare as better, best.
  ASSERT_EQ(t.irregularComparisons.size(), 2u);
  EXPECT_EQ(t.irregularComparisons[0].word, "good");
  EXPECT_EQ(t.irregularComparisons[1].forms, (std::vector<std::string>{"best", "better"}));

  // coloured is colour + ed; the rare pair is left out.
  ASSERT_EQ(t.spellings.size(), 2u);
  EXPECT_EQ(t.spellings[0].title, "-our and -or");
  EXPECT_EQ(rowsOf(t.spellings[0]), "colour:color ");
  EXPECT_EQ(rowsOf(t.spellings[1]), "centre:center ");

  EXPECT_EQ(t.lemmas[0], 7);
  // All five lines of verb.exc count, including the regular walked and stopped and the rare spake:
  // the total is taken before any filtering.
  EXPECT_EQ(t.exceptionForms[1], 5);
  // The map holds 31 words, and spake is the only one not at level 10, which leaves 30.
  EXPECT_EQ(t.scowlWordsByLevel[10], static_cast<long>(scowl.size()) - 1);
}

TEST(DocHtmlTest, NoticesAndEscaping) {
  const std::string copyright =
      "Format: x\n\nFiles: *\nLicense: WordNet3.0\n First line of\n the licence.\n .\n Second "
      "<paragraph> & more.\n\nFiles: debian/*\nLicense: GPL-2+\n";
  // "Files:" also occurs before the licence, so the end marker has to be looked for after the
  // start marker. The last argument drops the line that holds the start marker.
  std::string notice = ExtractNotice(copyright, "License: WordNet", "Files:", true);
  EXPECT_EQ(notice, " First line of\n the licence.\n .\n Second <paragraph> & more.");
  EXPECT_EQ(ReflowToParagraphs(notice),
            "<p>First line of the licence.</p>\n<p>Second &lt;paragraph&gt; &amp; more.</p>\n");
  // A word broken at a line's end is joined whole; a lone dash is not a break.
  EXPECT_EQ(ReflowToParagraphs("WITHOUT MERCHANT-\n  ABILITY,\r\n\nA - \nB"),
            "<p>WITHOUT MERCHANTABILITY,</p>\n<p>A - B</p>\n");
  // Without the start marker the whole text comes back.
  EXPECT_EQ(ExtractNotice("no marker here", "License:", "", false), "no marker here");
  // With false the marker's line is kept from its beginning, including the "b" before the marker.
  // An empty end marker means up to the end of the text, less the final newline.
  EXPECT_EQ(ExtractNotice("a\nb License: x\nc\n", "License:", "", false), "b License: x\nc");
  EXPECT_EQ(HtmlEscape("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;");
}

TEST(DocHtmlTest, FrontMatterCarriesKeyAndNotices) {
  FrontMatterFacts facts;
  facts.entryCount = 65432;
  facts.soundCount = 31000;
  facts.wordnetLicence = "WordNet 3.0 Copyright 2006 by Princeton University.";
  facts.gcideNotice = "GCIDE is free software";
  facts.scowlNotice = "Copyright 2000-2011 by Kevin Atkinson <k@example>";
  facts.espeakNotice = "GNU General Public License version 3";
  std::string html = FrontMatterHtml(facts);
  // Counts are printed with a comma between thousands.
  EXPECT_NE(html.find("65,432 entries"), std::string::npos);
  EXPECT_NE(html.find("31,000 of them"), std::string::npos);
  EXPECT_NE(html.find("WordNet 3.0 Copyright 2006 by Princeton University."), std::string::npos);
  EXPECT_NE(html.find("Kevin Atkinson &lt;k@example&gt;"), std::string::npos);
  EXPECT_NE(html.find("version 3"), std::string::npos);
  // Every symbol of the key, with its example's pronunciation.
  for (const pron::KeySymbol& k : pron::PronunciationKey()) {
    // A lone space occurs all over the page, so finding it would prove nothing.
    if (std::string(k.shows) != " ") {
      EXPECT_NE(html.find(k.shows), std::string::npos) << k.shows;
    }
    std::string shown = HtmlEscape("/" + pron::IpaToDisplay(k.exampleIpa) + "/");
    EXPECT_NE(html.find(shown), std::string::npos) << k.example;
  }
}

class ReferenceDocsTest : public ::testing::Test {
 protected:
  // Only the path is set; the folder is not created here, so the builder is given one that does
  // not exist yet.
  void SetUp() override { m_dir = m_temp.Path() + "/docs"; }
  test::TempDir m_temp;
  // Small sources: the WordNet fixture, a SCOWL folder of three files, and
  // one-line notices.
  DocSources FixtureSources() {
    DocSources s;
    s.wordnetDir = MakeWordNetFixture();
    s.scowlDir = s.wordnetDir + "/scowl";
    ::mkdir(s.scowlDir.c_str(), 0755);
    // The number after the dot is the SCOWL level of the words in that list.
    WriteFile(s.scowlDir + "/english-words.10", "child\nchildren\ngo\nwent\ngone\n");
    WriteFile(s.scowlDir + "/american-words.10", "color\n");
    WriteFile(s.scowlDir + "/british-words.10", "colour\n");
    for (std::string* path :
         {&s.wordnetCopyright, &s.gcideCopyright, &s.scowlCopyright, &s.espeakCopyright}) {
      *path = s.wordnetDir + "/notice-" + std::to_string(path - &s.wordnetCopyright);
      // One text serves all four notices, with a License: line before the body and a Files: line
      // after it.
      WriteFile(*path, "License: WordNet3.0\n Permission to use.\nFiles: x\n");
    }
    s.entryCount = 1234;
    return s;
  }
  std::string m_dir;
};

TEST_F(ReferenceDocsTest, WritesTwoPdfsByteForByteTheSameEachTime) {
  DocSources sources = FixtureSources();
  DocResult first;
  const Status status = BuildReferenceDocs(m_dir, sources, &first);
  // This must come before the ASSERT below, or a machine without the fonts would report a failure
  // instead of a skip.
  if (status.code() == Status::Code::kUnavailable) GTEST_SKIP() << status.message();
  ASSERT_TRUE(status.ok()) << status.message();
  // Both files are read into memory now because the second build writes to the same folder.
  std::string preli = ReadFile(first.preliPath);
  std::string endma = ReadFile(first.endmaPath);
  for (const std::string* pdf : {&preli, &endma}) {
    ASSERT_GT(pdf->size(), 1000u);
    EXPECT_EQ(pdf->compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf->find("%%EOF"), std::string::npos);
    // The creation date is pinned to the start of 2000; the current time would make two builds
    // differ.
    EXPECT_NE(pdf->find("/CreationDate (D:20000101000000"), std::string::npos);
  }
  EXPECT_GE(first.preliPages, 5);  // title, about, entry, key, abbreviations, sources
  EXPECT_GE(first.endmaPages, 3);

  DocResult second;
  ASSERT_TRUE(BuildReferenceDocs(m_dir, sources, &second).ok());
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PDFs.
  EXPECT_TRUE(ReadFile(second.preliPath) == preli);
  EXPECT_TRUE(ReadFile(second.endmaPath) == endma);
}

TEST_F(ReferenceDocsTest, MissingSourceNamesThePackage) {
  DocSources sources = FixtureSources();
  sources.gcideCopyright = "/nonexistent/copyright";
  DocResult result;
  Status status = BuildReferenceDocs(m_dir, sources, &result);
  // There is no skip for missing fonts in this test, so the builder has to notice a missing source
  // before it reports kUnavailable.
  EXPECT_EQ(status.code(), Status::Code::kNotFound);
  EXPECT_NE(status.message().find("dict-gcide"), std::string::npos) << status.message();
  // Fresh sources restore the GCIDE path, so only the WordNet folder is wrong this time. The other
  // paths were already built as full strings and still point into the fixture.
  sources = FixtureSources();
  sources.wordnetDir = "/nonexistent";
  status = BuildReferenceDocs(m_dir, sources, &result);
  EXPECT_EQ(status.code(), Status::Code::kNotFound);
  EXPECT_NE(status.message().find("wordnet-base"), std::string::npos) << status.message();
}

}  // namespace
}  // namespace lexvra::docs
