// The reference documents: the language tables on fixture word lists, the
// HTML they become, and the PDFs (skipped without the DejaVu fonts).
#include "presentation/HtmlEscape.h"
#include "tests/TestFiles.h"
#include "tools/docs/DictionaryFacts.h"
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

// Each row carries the predicate to call beside its word pair, so one loop covers verbs, plurals
// and comparisons. The true rows each need a different spelling rule: stop doubles its consonant,
// bake drops its e, die turns ie into y, and picnic gains a k. The leaf row is false on purpose: f
// to v counts as irregular here, and the table tests below expect leaves in a group of its own.
TEST(LanguageTablesTest, RegularFormsAreRecognised) {
  struct Case {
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
      {IsRegularVerbForm, "quiz", "quizzes", true},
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
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the message names
  // the word pair, since the line number is the same for every row.
  for (const Case& c : cases)
    EXPECT_EQ(c.regular(c.base, c.form), c.expected) << c.base << " " << c.form;
}

// Each row is British spelling, American spelling, expected label, and the argument order matters
// because the label reads the same way round. "e/-" stands for a letter that is simply dropped.
// "other" is the fallback: grey and gray fit no named ending, and manoeuvre differs from maneuver
// in two places at once.
TEST(LanguageTablesTest, SpellingDifferences) {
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

// A WordNet folder with a handful of lemmas and exceptions, made at dir
// (which may exist); the data files are empty (no usage domains). Returns
// dir.
std::string MakeWordNetFixture(const std::string& dir) {
  ::mkdir(dir.c_str(), 0755);
  // An index line starts with the lemma and its part of speech. The first line, indented by two
  // spaces as in WordNet's own licence header, must not count as a lemma: the seven nouns after it
  // are the 7 checked in t.lemmas[0].
  WriteFile(dir + "/index.noun",
            "  1 licence header line\nchild n 1 0 1 0 00000001\ngoose n 1 0 1 0 00000002\n"
            "cactus n 1 0 1 0 00000003\nleaf n 1 0 1 0 00000004\ncat n 1 0 1 0 00000005\n"
            "colour n 1 0 1 0 00000006\ncentre n 1 0 1 0 00000007\n");
  WriteFile(dir + "/index.verb",
            "go v 1 0 1 0 00000001\nwalk v 1 0 1 0 00000002\nstop v 1 0 1 0 00000003\n");
  WriteFile(dir + "/index.adj", "good a 1 0 1 0 00000001\nbig a 1 0 1 0 00000002\n");
  WriteFile(dir + "/index.adv", "well r 1 0 1 0 00000001\n");
  // Exception lines give the inflected form first and its base after it. "cats cat" is regular and
  // is there to be filtered out, as are walked, stopped and bigger in the lists below; child,
  // goose, cactus and leaf are the ones that should reach the tables.
  WriteFile(dir + "/noun.exc",
            "children child\ngeese goose\ncacti cactus\nleaves leaf\ncats cat\n");
  WriteFile(dir + "/verb.exc", "went go\ngone go\nwalked walk\nstopped stop\nspake speak\n");
  WriteFile(dir + "/adj.exc", "better good\nbest good\nbigger big\n");
  // The superlative is listed before the comparative here, while the table test expects better
  // before best, so the order of the forms cannot simply follow the file.
  WriteFile(dir + "/adv.exc", "best well\nbetter well\n");
  for (const char* pos : {"noun", "verb", "adj", "adv"}) WriteFile(dir + "/data." + pos, "");
  return dir;
}

// Runs the whole path from files to tables: the fixture is written, loaded into a WordNetDb, then
// combined with word levels and spelling pairs. The GcideForms passed in has parsed nothing, so it
// names no form, and a form has to be kept or dropped on its spelling and its level alone.
TEST(LanguageTablesTest, TablesFromFixtureLists) {
  const test::TempDir temp;
  const std::string dir = MakeWordNetFixture(temp.Path());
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
  // The only word above level 10. The map ends up with 31 words, 30 of them at level 10, which is
  // why the last check of this test subtracts one from the size.
  scowl["spake"] = {95, "english-words"};
  // A pair holds the British word, the American word and a level for each. Two of the four should
  // survive: coloured only repeats the difference of colour with an ending added, and the last
  // pair has level 80 on both sides.
  std::vector<wordlists::SpellingPair> pairs = {{"colour", "color", 10, 10},
                                                {"coloured", "colored", 10, 10},
                                                {"centre", "center", 10, 10},
                                                {"rareism", "rareizm", 80, 80}};
  LanguageTables t = MakeLanguageTables(wordnet, scowl, pairs, GcideForms());

  // The size checks in this test are ASSERTs because the lines after them index into the vectors;
  // going on with a shorter table would read past its end.
  ASSERT_EQ(t.irregularVerbs.size(), 1u);  // walk and stop are regular, speak's form is rare
  EXPECT_EQ(t.irregularVerbs[0].word, "go");
  EXPECT_EQ(t.irregularVerbs[0].forms, (std::vector<std::string>{"went", "gone"}));

  ASSERT_EQ(t.irregularPlurals.size(), 3u);
  // Flattens a group to "word:form " text so that one comparison checks both the rows and their
  // order. Only the first form of a row is shown, which is enough here because each of these rows
  // has a single form.
  auto rowsOf = [](const FormGroup& g) {
    std::string s;
    for (const FormRow& r : g.rows) s += r.word + ":" + r.forms[0] + " ";
    return s;
  };
  // The order of the groups is part of what is checked: plurals that follow neither later pattern
  // come first, then f to ves, then the Latin ending. A new group placed between them would shift
  // these indexes.
  EXPECT_EQ(rowsOf(t.irregularPlurals[0]), "child:children goose:geese ");
  EXPECT_EQ(rowsOf(t.irregularPlurals[1]), "leaf:leaves ");
  EXPECT_EQ(rowsOf(t.irregularPlurals[2]), "cactus:cacti ");

  // good (adjective) and well (adverb) both compare as better, best.
  ASSERT_EQ(t.irregularComparisons.size(), 2u);
  EXPECT_EQ(t.irregularComparisons[0].word, "good");
  EXPECT_EQ(t.irregularComparisons[1].forms, (std::vector<std::string>{"better", "best"}));

  // coloured is colour + ed; the rare pair is left out.
  ASSERT_EQ(t.spellings.size(), 2u);
  EXPECT_EQ(t.spellings[0].title, "-our and -or");
  EXPECT_EQ(rowsOf(t.spellings[0]), "colour:color ");
  EXPECT_EQ(rowsOf(t.spellings[1]), "centre:center ");

  // Both arrays are indexed by part of speech, with nouns at 0. The 5 is the number of lines in
  // verb.exc and counts every exception read, including walked and stopped, which the table itself
  // leaves out.
  EXPECT_EQ(t.lemmas[0], 7);
  EXPECT_EQ(t.exceptionForms[1], 5);
  EXPECT_EQ(t.scowlWordsByLevel[10], static_cast<long>(scowl.size()) - 1);
}

// Covers the ways an entry can name a form: in the bracket after the head, as an ending shared by
// two heads, or from the form's own entry, as with "compar. of {Well}" and "pl. of {Goose}".
// Braces alone are not enough, since origins and "Same as" lines use them for plain references.
TEST(GcideFormsTest, ReadsTheFormsEntryHeadsName) {
  GcideForms gcide;
  gcide.Parse(
      "Go \\Go\\, v. i. [imp. {Went}; p. p. {Gone}; p. pr. & vb. n. {Going}.] [AS.\n"
      "   g[=a]n; see {Gang}.]\n"
      "   1. To pass from one place to another.\n"
      "Plowman \\Plow\"man\\, Ploughman \\Plough\"man\\, n.; pl. {-men}.\n"
      "   1. One who plows.\n"
      "Good \\Good\\, a. [Compar. {Better}; superl. {Best}. These words,\n"
      "   though used as the comparative ...] [AS. g[=o]d.]\n"
      "Better \\Bet\"ter\\, adv.; compar. of {Well}.\n"
      "Geese \\Geese\\ (g[=e]s), n.,\n"
      "   pl. of {Goose}.\n"
      "Overflow \\O`ver*flow\"\\, v. t. [imp. & p. p. {Overflowed}; p. pr.\n"
      "   & vb. n. {Overflowing}.] [AS. oferfl?wan. See {Over}, and\n"
      "   {Flow}.]\n"
      "Tranship \\Tran*ship\"\\, v. t.\n"
      "   Same as {Transship}.\n"
      "Have \\Have\\, v. t. [imp. & p. p. {Had}; p. pr. & vb. n. {Having}.\n"
      "   Indic. present, I {have}, thou {hast}, he {has}.] [AS. habban.]\n");
  // The rank gives the place of a form within its row. For verbs, present is 0, past 1, a form
  // serving as both past and participle 2, and participle alone 3; a plural is 2, a comparative 1
  // and a superlative 3. So went (1) sorts before gone (3), while had, marked "imp. & p. p.", gets
  // 2. A form that is not named has rank -1.
  struct Case {
    const char* base;
    const char* form;
    FormKind kind;
    bool named;
    int rank;
  } cases[] = {
      {"go", "went", FormKind::kVerb, true, 1},
      {"go", "gone", FormKind::kVerb, true, 3},
      {"go", "gang", FormKind::kVerb, false, -1},  // a reference in the origin
      {"go", "went", FormKind::kPlural, false, -1},
      {"plowman", "plowmen", FormKind::kPlural, true, 2},
      {"ploughman", "ploughmen", FormKind::kPlural, true, 2},
      {"plowman", "ploughmen", FormKind::kPlural, false, -1},
      {"good", "better", FormKind::kComparison, true, 1},
      {"good", "best", FormKind::kComparison, true, 3},
      {"well", "better", FormKind::kComparison, true, 1},
      {"goose", "geese", FormKind::kPlural, true, 2},
      {"overflow", "overflowed", FormKind::kVerb, true, 2},
      {"overflow", "over", FormKind::kVerb, false, -1},
      {"overflow", "flow", FormKind::kVerb, false, -1},
      {"transship", "tranship", FormKind::kVerb, false, -1},
      {"have", "has", FormKind::kVerb, true, 0},
      {"have", "had", FormKind::kVerb, true, 2},
  };
  // Names and Rank are checked together because they must agree: in every row a false goes with -1
  // and a true with zero or more. Has is the case to watch, as its valid rank of 0 would be lost
  // if the rank were tested as a truth value.
  for (const Case& c : cases) {
    EXPECT_EQ(gcide.Names(c.base, c.form, c.kind), c.named) << c.base << " " << c.form;
    EXPECT_EQ(gcide.Rank(c.base, c.form, c.kind), c.rank) << c.base << " " << c.form;
  }
}

// WordNet's exception lists carry forms of another word or spelling; a
// table keeps a form GCIDE names, or a common one no other word explains.
TEST(LanguageTablesTest, LeavesOutFormsOfOtherWords) {
  const test::TempDir temp;
  const std::string& dir = temp.Path();
  // The lemma lists decide which word may claim a form. Crying is a noun itself, so cryings can be
  // its regular plural; programme stands beside program, so programmes is explained by it; and i
  // is listed so that "is" looks like a plural and has to be kept as a verb form all the same.
  WriteFile(dir + "/index.noun",
            "child n 1 0 1 0 00000001\ncry n 1 0 1 0 00000002\ncrying n 1 0 1 0 00000003\n"
            "ploughman n 1 0 1 0 00000004\nplowman n 1 0 1 0 00000005\n"
            "program n 1 0 1 0 00000006\nprogramme n 1 0 1 0 00000007\ni n 1 0 1 0 00000008\n");
  WriteFile(dir + "/index.verb",
            "go v 1 0 1 0 00000001\noverflow v 1 0 1 0 00000002\nprogram v 1 0 1 0 00000003\n"
            "prove v 1 0 1 0 00000004\ncry v 1 0 1 0 00000005\ntransship v 1 0 1 0 00000006\n"
            "be v 1 0 1 0 00000007\n");
  WriteFile(dir + "/index.adj", "good a 1 0 1 0 00000001\ndeep a 1 0 1 0 00000002\n");
  WriteFile(dir + "/index.adv",
            "well r 1 0 1 0 00000001\ndeeply r 1 0 1 0 00000002\ndeep r 1 0 1 0 00000003\n");
  // A line can give several bases for one form: ploughmen is offered to both ploughman and
  // plowman. Only the first may keep it, because the GCIDE text below expands {-men} separately
  // for each head and so gives plowman the plural plowmen.
  WriteFile(dir + "/noun.exc",
            "children child\ncrying cry\ncryings cry\nploughmen ploughman plowman\n");
  WriteFile(dir + "/verb.exc",
            "gone go\nwent go\noverflown overflow\nprogrammes program\nproven prove\n"
            "tranship transship\nis be\nwas be\nam be\nare be\nbeen be\nwere be\n");
  WriteFile(dir + "/adj.exc", "best good\nbetter good\n");
  WriteFile(dir + "/adv.exc", "best well\nbetter well\ndeeper deeply\n");
  for (const char* pos : {"noun", "verb", "adj", "adv"}) WriteFile(dir + "/data." + pos, "");
  wordlists::WordNetDb wordnet;
  const Status loaded = wordnet.Load(dir);
  ASSERT_TRUE(loaded.ok()) << loaded.message();

  wordlists::ScowlWordMap scowl;
  // The levels matter where GCIDE is silent. Overflown and proven both lack an entry in the text
  // parsed below, yet overflown at 55 must be dropped and proven at 20 kept. Ploughmen at 50 stays
  // because GCIDE names it.
  const std::pair<const char*, int> levels[] = {
      {"child", 10},      {"children", 10}, {"cry", 10},       {"crying", 20},  {"cryings", 40},
      {"ploughman", 50},  {"plowman", 50},  {"ploughmen", 50}, {"program", 10}, {"programme", 10},
      {"programmes", 10}, {"go", 10},       {"went", 10},      {"gone", 10},    {"overflow", 35},
      {"overflown", 55},  {"prove", 10},    {"proven", 20},    {"good", 10},    {"better", 10},
      {"best", 10},       {"well", 10},     {"deep", 10},      {"deeply", 20},  {"deeper", 20},
      {"transship", 50},  {"tranship", 70}, {"be", 10},        {"is", 10},      {"was", 10},
      {"am", 10},         {"are", 10},      {"been", 10},      {"were", 10},    {"i", 10},
  };
  for (const auto& [word, level] : levels) scowl[word] = {level, "english-words"};
  // Kept short so that each entry settles one question: Go orders its two forms, Plowman separates
  // the two spellings, Good confirms its comparison, and Cry shows that crying is a participle and
  // not a plural of cry.
  GcideForms gcide;
  gcide.Parse(
      "Go \\Go\\, v. i. [imp. {Went}; p. p. {Gone}; p. pr. & vb. n. {Going}.]\n"
      "Plowman \\Plow\"man\\, Ploughman \\Plough\"man\\, n.; pl. {-men}.\n"
      "Good \\Good\\, a. [Compar. {Better}; superl. {Best}.]\n"
      "Cry \\Cry\\, v. i. [imp. & p. p. {Cried}; p. pr. & vb. n. {Crying}.]\n");
  // The spelling pairs are empty because only the form tables are checked. In verb.exc gone
  // precedes went, so the expected "went,gone" shows that the rows are sorted. The parsed GCIDE
  // text has no head for be, so the order of its six forms must come from somewhere other than
  // that text.
  LanguageTables t = MakeLanguageTables(wordnet, scowl, {}, gcide);

  // Unlike rowsOf in the earlier test, this prints every form. Comparing addresses finds the last
  // form of a row, which gets a space instead of a comma; comparing the text would go wrong if a
  // row held the same form twice.
  auto rows = [](const std::vector<FormRow>& list) {
    std::string s;
    for (const FormRow& r : list) {
      s += r.word + ":";
      for (const std::string& f : r.forms) s += f + (&f == &r.forms.back() ? " " : ",");
    }
    return s;
  };
  // programmes is programme's plural, overflown is rare and GCIDE does not
  // name it, tranship is another spelling; proven is common and no other
  // word's form, nor is "is" the plural of "i". The present tense comes
  // first, the past participle last.
  EXPECT_EQ(rows(t.irregularVerbs), "be:am,are,is,was,were,been go:went,gone prove:proven ");
  // Joins the groups into one list, in group order, since this test asks which plurals survive and
  // not which group each falls in.
  std::vector<FormRow> plurals;
  for (const FormGroup& g : t.irregularPlurals)
    plurals.insert(plurals.end(), g.rows.begin(), g.rows.end());
  // crying and cryings are cry's verb form and crying's plural; ploughmen
  // is the plural of ploughman, not of plowman.
  EXPECT_EQ(rows(plurals), "child:children ploughman:ploughmen ");
  // deeper is deep's, not deeply's.
  EXPECT_EQ(rows(t.irregularComparisons), "good:better,best well:better,best ");
}

// The entries with a usable number in their head are china, China, can and polish, which gives
// four sounded entries. The numbers seen are 7, 7, 9, 20 and 21, of which four are distinct; 21
// sits inside a definition, so it adds a recording but no sounded entry. Noun occurs in six
// entries and leads the list, the other parts once each, with "determiner, pronoun" split at the
// comma. "about this dictionary" is not taken as a part of speech, though its entry counts among
// the eight.
TEST(DictionaryTallyTest, CountsRecordingsAndPartsOfSpeechAsTheEntriesGiveThem) {
  DictionaryTally tally;
  for (const char* entry : {
           "{eb#7#china}{ba1} {cbx}{cn{ainoun}}{ci#1#porcelain}",
           "{eb#7#China}{ba2}{cn{ainoun}}{ci#1#a country}",
           "{eb#9#can} {cbx}{cn{aimodal verb} {bg{bccould}}}{ci#1#be able}{cn{ainoun}}"
           "{ci#1#a tin}{cn{aiverb}}{ci#1#preserve}",
           "{bfthat}{cn{aideterminer, pronoun}}{ci#1#...}{cn{aiconjunction}}{ci#1#...}",
           "{bfzymase}{cn{ainoun}}{ci#1#an enzyme}{af {dk#3#zyme} {ainoun}}",
           "{eb#12x}{cn{ainoun}}",  // a broken sound number is no recording
           // A spelling said otherwise plays a recording of its own.
           "{eb#20#polish} {cbx}{cn{ainoun}}{ci#1#{bg{bcPolish} {cby}{ea#21#}} a language}",
           "{bfLexivara}{cn{aiabout this dictionary}}{ci#1#...}",
       })
    tally.Add(entry);
  DictionaryFigures f = tally.Figures();
  EXPECT_EQ(f.entries, 8);
  EXPECT_EQ(f.soundedEntries, 4);
  EXPECT_EQ(f.recordings, 4);  // china and China play one; polish and Polish two
  // Most used first, then in name order; the derivative's "noun" is not a part.
  EXPECT_EQ(f.partsOfSpeech, (std::vector<std::string>{"noun", "conjunction", "determiner",
                                                       "modal verb", "pronoun", "verb"}));
}

TEST(DocHtmlTest, NoticesAndEscaping) {
  const std::string copyright =
      "Format: x\n\nFiles: *\nLicense: WordNet3.0\n First line of\n the licence.\n .\n Second "
      "<paragraph> & more.\n\nFiles: debian/*\nLicense: GPL-2+\n";
  // The end marker must be looked for after the start marker, because a "Files:" line also stands
  // before it. With true the whole marker line is dropped, including the "3.0" that the marker
  // does not spell out, and the blank line before the end marker is trimmed. Indents and " ."
  // lines are left for ReflowToParagraphs.
  std::string notice = ExtractNotice(copyright, "License: WordNet", "Files:", true);
  EXPECT_EQ(notice, " First line of\n the licence.\n .\n Second <paragraph> & more.");
  EXPECT_EQ(ReflowToParagraphs(notice),
            "<p>First line of the licence.</p>\n<p>Second &lt;paragraph&gt; &amp; more.</p>\n");
  // A word broken at a line's end is joined whole; a lone dash is not a break.
  EXPECT_EQ(ReflowToParagraphs("WITHOUT MERCHANT-\n  ABILITY,\r\n\nA - \nB"),
            "<p>WITHOUT MERCHANTABILITY,</p>\n<p>A - B</p>\n");
  // A notice without the marker comes back whole instead of empty, so a source whose wording
  // changes still has its licence printed.
  EXPECT_EQ(ExtractNotice("no marker here", "License:", "", false), "no marker here");
  // With false the marker's line is kept from its beginning: "b " stands before the marker and is
  // still returned. The final newline is dropped.
  EXPECT_EQ(ExtractNotice("a\nb License: x\nc\n", "License:", "", false), "b License: x\nc");
  EXPECT_EQ(HtmlEscape("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;");
}

TEST(DocHtmlTest, FrontMatterCarriesKeyAndNotices) {
  FrontMatterFacts facts;
  facts.entryCount = 65432;
  facts.soundedEntryCount = 31000;
  facts.recordingCount = 30900;
  // The words arrive in one mixed list, and the page sorts them into two: noun and verb in the
  // main list, pronoun and modal verb among the small words. Interjection is not given, so the
  // page must not mention it, which shows that the list is built from these facts and not from
  // fixed text.
  facts.partsOfSpeech = {"noun", "pronoun", "modal verb", "verb"};
  facts.wordnetLicence = "WordNet 3.0 Copyright 2006 by Princeton University.";
  facts.gcideNotice = "GCIDE is free software";
  facts.scowlNotice = "Copyright 2000-2011 by Kevin Atkinson <k@example>";
  facts.espeakNotice = "GNU General Public License version 3";
  std::string html = FrontMatterHtml(facts);
  EXPECT_NE(html.find("65,432 entries"), std::string::npos);
  EXPECT_NE(html.find("65,432 entries; 31,000 of them have a recorded pronunciation, in 30,900 "
                      "distinct recordings."),
            std::string::npos);
  EXPECT_NE(html.find("<i>noun</i>, <i>verb</i>; for the small words <i>pronoun</i>, "
                      "<i>modal verb</i>."),
            std::string::npos);
  EXPECT_EQ(html.find("interjection"), std::string::npos);
  EXPECT_NE(html.find("WordNet 3.0 Copyright 2006 by Princeton University."), std::string::npos);
  EXPECT_NE(html.find("Kevin Atkinson &lt;k@example&gt;"), std::string::npos);
  EXPECT_NE(html.find("version 3"), std::string::npos);
  // Every symbol of the key, with its example's pronunciation.
  for (const pron::KeySymbol& k : pron::PronunciationKey()) {
    // A symbol shown as a single space is skipped, since a space occurs in the page anyway and
    // finding it would prove nothing.
    if (std::string(k.shows) != " ") {
      EXPECT_NE(html.find(k.shows), std::string::npos) << k.shows;
    }
    // Repeats the page's own steps in the same order, display form first and escaping second,
    // because the search runs over finished HTML.
    std::string shown = HtmlEscape("/" + pron::IpaToDisplay(k.exampleIpa) + "/");
    EXPECT_NE(html.find(shown), std::string::npos) << k.example;
  }
}

class ReferenceDocsTest : public ::testing::Test {
 protected:
  // Only builds the path; nothing in the fixture creates the folder, so BuildReferenceDocs is
  // handed one that does not exist yet. GoogleTest makes a new fixture object for each test, so
  // tests do not see each other's output.
  void SetUp() override { m_dir = m_temp.Path() + "/docs"; }
  test::TempDir m_temp;
  // Small sources: the WordNet fixture, a SCOWL folder of three files, and
  // one-line notices.
  DocSources FixtureSources() {
    // May be called more than once in a test: mkdir on an existing folder fails without effect,
    // and the files are written again with the same content. wordnetDir has to be set first,
    // because the other paths are built from it.
    DocSources s;
    s.wordnetDir = MakeWordNetFixture(m_temp.File("wordnet"));
    s.scowlDir = s.wordnetDir + "/scowl";
    ::mkdir(s.scowlDir.c_str(), 0755);
    WriteFile(s.scowlDir + "/english-words.10", "child\nchildren\ngo\nwent\ngone\n");
    WriteFile(s.scowlDir + "/american-words.10", "color\n");
    WriteFile(s.scowlDir + "/british-words.10", "colour\n");
    for (std::string* path :
         {&s.wordnetCopyright, &s.gcideCopyright, &s.scowlCopyright, &s.espeakCopyright}) {
      *path = s.wordnetDir + "/notice-" + std::to_string(path - &s.wordnetCopyright);
      WriteFile(*path, "License: WordNet3.0\n Permission to use.\nFiles: x\n");
    }
    s.gcideDict = s.wordnetDir + "/gcide.txt";
    // Written as plain text, so the builder has to accept an uncompressed dictionary as well.
    WriteFile(s.gcideDict, "Go \\Go\\, v. i. [imp. {Went}; p. p. {Gone}.]\n");
    s.entryCount = 1234;
    return s;
  }
  std::string m_dir;
};

TEST_F(ReferenceDocsTest, WritesTwoPdfsByteForByteTheSameEachTime) {
  DocSources sources = FixtureSources();
  DocResult first;
  const Status status = BuildReferenceDocs(m_dir, sources, &first);
  // Only kUnavailable, the status for absent fonts, skips the test; any other error falls through
  // to the ASSERT and fails it.
  if (status.code() == Status::Code::kUnavailable) GTEST_SKIP() << status.message();
  ASSERT_TRUE(status.ok()) << status.message();
  // Both files are read into memory before the second build, which writes to the same folder.
  // Reading them afterwards would compare the new files with themselves.
  std::string preli = ReadFile(first.preliPath);
  std::string endma = ReadFile(first.endmaPath);
  for (const std::string* pdf : {&preli, &endma}) {
    ASSERT_GT(pdf->size(), 1000u);
    EXPECT_EQ(pdf->compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf->find("%%EOF"), std::string::npos);
    // A fixed creation date is what makes identical bytes possible; with the real clock, two runs
    // a second apart would differ.
    EXPECT_NE(pdf->find("/CreationDate (D:20000101000000"), std::string::npos);
  }
  EXPECT_GE(first.preliPages, 5);  // title, about, entry, key, abbreviations, sources
  EXPECT_GE(first.endmaPages, 3);

  DocResult second;
  ASSERT_TRUE(BuildReferenceDocs(m_dir, sources, &second).ok());
  // EXPECT_TRUE on the comparison, where EXPECT_EQ would print both PDFs in full when they differ.
  EXPECT_TRUE(ReadFile(second.preliPath) == preli);
  EXPECT_TRUE(ReadFile(second.endmaPath) == endma);
}

// The text of a PDF as a text extractor reads it (pdftotext of
// poppler-utils); false when the tool is not there.
bool PdfText(const std::string& pdf, std::string* text) {
  if (::access("/usr/bin/pdftotext", X_OK) != 0) return false;
  // The "-" sends the extracted text to standard output, from where it is captured into text. A
  // non-zero exit also returns false, so a failed extraction skips the caller's test just as an
  // absent tool does.
  return test::RunCommand("/usr/bin/pdftotext -enc UTF-8 '" + pdf + "' -", text) == 0;
}

// Every line of text is on one page only: a paragraph that runs over a page
// break, long preformatted text and a heading pushed to the next page
// leave no hidden copy on the page before or after.
TEST_F(ReferenceDocsTest, NoTextIsRepeatedAcrossPageBreaks) {
  DocSources sources = FixtureSources();
  // Four digits with leading zeros keep one word from being part of another. Without them "mark1"
  // would also be found inside "mark10", and the counts below would come out too high.
  auto word = [](const char* stem, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%04d", stem, n);
    return std::string(buf);
  };
  std::string wordnet = "License: WordNet3.0\n";
  // 120 lines of 8 words number the marks from 0 to 959, the last being 119 * 8 + 7. No separator
  // line comes between them, so they form a single paragraph.
  for (int line = 0; line < 120; ++line) {  // one long paragraph of several pages
    wordnet += ' ';
    for (int w = 0; w < 8; ++w) wordnet += word("mark", line * 8 + w) + ' ';
    wordnet += '\n';
  }
  for (int para = 0; para < 90; ++para)
    wordnet += " .\n Short paragraph " + word("note", para) + ".\n";
  wordnet += "Files: x\n";
  WriteFile(sources.wordnetCopyright, wordnet);
  std::string espeak = "Copyright Holders:\n";
  for (int line = 0; line < 200; ++line)
    espeak += "   " + word("code", line) + " held by someone\n";
  WriteFile(sources.espeakCopyright, espeak);
  DocResult result;
  const Status status = BuildReferenceDocs(m_dir, sources, &result);
  if (status.code() == Status::Code::kUnavailable) GTEST_SKIP() << status.message();
  ASSERT_TRUE(status.ok()) << status.message();
  std::string text;
  if (!PdfText(result.preliPath, &text)) GTEST_SKIP() << "pdftotext (poppler-utils) not found";
  // Makes sure that the text really ran over many pages; in a document with few breaks the checks
  // below could pass without testing anything.
  ASSERT_GT(result.preliPages, 8);
  auto count = [&](const std::string& w) {
    int n = 0;
    for (std::size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1)) ++n;
    return n;
  };
  // A count of 0 fails as well as 2, so text lost at a page break is caught along with text that
  // is repeated. ASSERT stops at the first bad word, where EXPECT could report hundreds.
  for (int i = 0; i < 960; ++i) ASSERT_EQ(count(word("mark", i)), 1) << word("mark", i);
  for (int i = 0; i < 90; ++i) ASSERT_EQ(count(word("note", i)), 1) << word("note", i);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(count(word("code", i)), 1) << word("code", i);
  // A heading that starts a page is there once, not also at the foot of
  // the page before.
  int headings = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // pdftotext puts a form feed between pages, so a heading that opens a page follows "\f" and
    // not "\n". Splitting at both lets the comparison cover whole lines, and a sentence that
    // merely contains the title is not counted. Without a final newline, end becomes the text's
    // size and start moves past it, which ends the loop.
    std::size_t end = text.find_first_of("\n\f", start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, "Sources and licences") == 0) ++headings;
    start = end + 1;
  }
  EXPECT_EQ(headings, 1);
}

// Each case starts from a fresh set of sources, so just one path is wrong at a time and the
// package in the message can only come from that one. There is no skip for absent fonts here:
// kNotFound is expected even on a machine without them.
TEST_F(ReferenceDocsTest, MissingSourceNamesThePackage) {
  DocSources sources = FixtureSources();
  sources.gcideCopyright = "/nonexistent/copyright";
  DocResult result;
  Status status = BuildReferenceDocs(m_dir, sources, &result);
  EXPECT_EQ(status.code(), Status::Code::kNotFound);
  EXPECT_NE(status.message().find("dict-gcide"), std::string::npos) << status.message();
  sources = FixtureSources();
  sources.gcideDict = "/nonexistent/gcide.dict.dz";
  status = BuildReferenceDocs(m_dir, sources, &result);
  EXPECT_EQ(status.code(), Status::Code::kNotFound);
  EXPECT_NE(status.message().find("dict-gcide"), std::string::npos) << status.message();
  sources = FixtureSources();
  // Replaces only this path. The SCOWL folder and the notices were stored as full paths earlier
  // and still point to real files, so WordNet is the one source that cannot be found.
  sources.wordnetDir = "/nonexistent";
  status = BuildReferenceDocs(m_dir, sources, &result);
  EXPECT_EQ(status.code(), Status::Code::kNotFound);
  EXPECT_NE(status.message().find("wordnet-base"), std::string::npos) << status.message();
}

}  // namespace
}  // namespace lexvra::docs
