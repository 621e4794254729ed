// The Debian word-list readers on small fixture folders, and the games data
// builder that combines them.
#include "tests/TestFiles.h"
#include "tools/buildtool/BuildGames.h"
#include "tools/wordlists/HunspellOffensive.h"
#include "tools/wordlists/Scowl.h"
#include "tools/wordlists/WordNet.h"

#include <gtest/gtest.h>

namespace lexvra::wordlists {
namespace {

using ::lexvra::test::TempDir;
using Lines = std::vector<std::string>;

// The code of a reader's status, with its message kept in *error for the
// assertions to show.
Status::Code Check(const Status& status, std::string* error) {
  *error = status.message();
  return status.code();
}

// The file extension is the SCOWL level, and the tests lean on the overlaps: cat and zebra recur
// at different levels, tie stands at level 10 in two categories, and zebra is spelled alike in
// both regional lists. README shares the folder without being a list.
void WriteScowl(const TempDir& dir) {
  dir.Write("scowl/english-words.10", "the\ncat\ncat's\ntie\n");
  dir.Write("scowl/english-words.35", "cat\nzebra\n");
  dir.Write("scowl/english-words.95", "caf\xe9\n");  // ISO-8859-1
  dir.Write("scowl/american-words.10", "tie\n");
  dir.Write("scowl/american-words.20", "color\ncenter\norganize\ntraveled\ngray\ntire\nzebra\n");
  dir.Write("scowl/british-words.20", "colour\ncentre\norganise\ntravelled\ngrey\ntyre\nzebra\n");
  dir.Write("scowl/american-upper.50", "Color\n");
  dir.Write("scowl/british-upper.50", "Colour\n");
  dir.Write("scowl/README", "not a list\n");
}

TEST(Scowl, LowestLevelAndItsCategory) {
  TempDir dir;
  WriteScowl(dir);
  ScowlOptions opt;
  opt.dir = dir.Path() + "/scowl";
  ScowlWordMap words;
  std::string error;
  ASSERT_EQ(Check(ReadScowlWords(opt, &words), &error), Status::Code::kOk) << error;
  struct Case {
    const char* word;
    int level;
    const char* category;
  } cases[] = {
      {"cat", 10, "english-words"},         {"cat's", 10, "english-words"},
      {"zebra", 20, "american-words"},      {"tie", 10, "english-words"},
      {"caf\xc3\xa9", 95, "english-words"},  // handed out as UTF-8
  };
  for (const Case& c : cases) {
    // The ASSERT comes first because indexing a map with a missing word would insert it and upset
    // the size check below.
    ASSERT_EQ(words.count(c.word), 1u) << c.word;
    EXPECT_EQ(words[c.word].level, c.level) << c.word;
    EXPECT_EQ(words[c.word].category, c.category) << c.word;
  }
  EXPECT_EQ(words.count("colour"), 0u);
  // The twelve are the, cat, cat's, tie, zebra and the accented word, plus color, center,
  // organize, traveled, gray and tire. Color from the upper list is not in the default categories.
  EXPECT_EQ(words.size(), 12u);

  opt.categories = {"american-words", "english-words"};
  // A limit of 80 shuts out the level 95 file, the only one with the accented word.
  opt.maxLevel = 80;
  ASSERT_EQ(Check(ReadScowlWords(opt, &words), &error), Status::Code::kOk);
  EXPECT_EQ(words["tie"].category, "american-words");  // equal levels: the first category
  EXPECT_EQ(words.count("caf\xc3\xa9"), 0u);
}

TEST(Scowl, MissingListsNameThePackage) {
  TempDir dir;
  WriteScowl(dir);
  ScowlOptions opt;
  opt.dir = dir.Path() + "/scowl";
  // One absent category fails the whole read, even though english-words is there.
  opt.categories = {"english-words", "canadian-words"};
  ScowlWordMap words;
  std::string error;
  EXPECT_EQ(Check(ReadScowlWords(opt, &words), &error), Status::Code::kNotFound);
  EXPECT_NE(error.find("canadian-words"), std::string::npos) << error;
  EXPECT_NE(error.find("install the Debian package scowl"), std::string::npos) << error;
  opt.dir = dir.Path() + "/nowhere";
  opt.categories = {"english-words"};
  EXPECT_EQ(Check(ReadScowlWords(opt, &words), &error), Status::Code::kNotFound);
  EXPECT_NE(error.find("install the Debian package scowl"), std::string::npos) << error;
}

TEST(Scowl, SpellingPairsFromTheRegionalLists) {
  TempDir dir;
  WriteScowl(dir);
  std::vector<SpellingPair> pairs;
  std::string error;
  ASSERT_EQ(Check(ReadScowlSpellingPairs(dir.Path() + "/scowl", 95, &pairs), &error),
            Status::Code::kOk)
      << error;
  Lines got;
  for (const SpellingPair& p : pairs) got.push_back(p.british + "/" + p.american);
  // Pairs come out in byte order of the British word, so capitals lead. zebra is missing because
  // both lists spell it the same, and tyre/tire because their spelling keys differ, as checked
  // below.
  EXPECT_EQ(got, (Lines{"Colour/Color", "centre/center", "colour/color", "grey/gray",
                        "organise/organize", "travelled/traveled"}));
  EXPECT_EQ(pairs[1].britishLevel, 20);
  // The second read into the same vector replaces its contents: appending would give 11 pairs, not
  // 5.
  ASSERT_EQ(Check(ReadScowlSpellingPairs(dir.Path() + "/scowl", 35, &pairs), &error),
            Status::Code::kOk);
  EXPECT_EQ(pairs.size(), 5u);  // the upper-case pair is at level 50
  EXPECT_EQ(ScowlSpellingKey("catalogue"), ScowlSpellingKey("catalog"));
  EXPECT_EQ(ScowlSpellingKey("analysed"), ScowlSpellingKey("analyzed"));
  EXPECT_NE(ScowlSpellingKey("tyre"), ScowlSpellingKey("tire"));
}

// A rule line gives the flag, the ending to strip (0 for none), the text to add and a condition on
// the word. Y or N in the header line says whether prefixes and suffixes may combine: D has N, the
// others Y. pony under S loses y and gains ies, since its ending ny matches [^aeiou]y.
const char kAff[] =
    "SET UTF-8\n"
    "NOSUGGEST !\n"
    "# comment\n"
    "PFX U Y 1\n"
    "PFX U   0     un         .\n"
    "\n"
    "SFX S Y 2\n"
    "SFX S   y     ies        [^aeiou]y\n"
    "SFX S   0     s          [^y]\n"
    "\n"
    "SFX D N 1\n"
    "SFX D   0     ed         .\n"
    "\n"
    "SFX M Y 1\n"
    "SFX M   0     's         .\n";

TEST(Hunspell, OffensiveWordsWithTheirForms) {
  TempDir dir;
  const std::string aff = dir.Write("en_US.aff", kAff);
  const std::string dic = dir.Write("en_US.dic", "4\nwop/MS!\npony/SU!\nkind/U\nboy/S\n");
  std::set<std::string> words;
  std::string error;
  ASSERT_EQ(Check(ReadHunspellOffensive(aff, dic, &words), &error), Status::Code::kOk) << error;
  // pony has S and U, a suffix and a prefix that combine, so it gives four forms. The other marked
  // word has M and S, two suffixes that do not combine, so it gives three. kind and boy lack the !
  // flag and add nothing.
  EXPECT_EQ(words, (std::set<std::string>{"ponies", "pony", "unponies", "unpony", "wop", "wop's",
                                          "wops"}));
}

TEST(Hunspell, CrossProductsOnlyWhereBothRulesAllowThem) {
  HunspellAffixes affixes;
  std::string error;
  ASSERT_EQ(Check(affixes.Parse(kAff), &error), Status::Code::kOk) << error;
  EXPECT_EQ(affixes.NoSuggestFlag(), "!");
  // D does not allow cross products, so walked and unwalk are made but not unwalked.
  EXPECT_EQ(affixes.Expand("walk", "DU"), (Lines{"unwalk", "walk", "walked"}));
  EXPECT_EQ(affixes.Expand("day", "S"), (Lines{"day"}));  // neither condition holds
  EXPECT_EQ(affixes.Expand("cat", "SU"), (Lines{"cat", "cats", "uncat", "uncats"}));
}

TEST(Hunspell, ErrorsNameThePackageOrTheProblem) {
  TempDir dir;
  const std::string aff = dir.Write("en_US.aff", kAff);
  std::set<std::string> words;
  std::string error;
  // The .dic file is written only further down, so here it is absent; moving that write up would
  // change the result.
  EXPECT_EQ(Check(ReadHunspellOffensive(aff, dir.Path() + "/en_US.dic", &words), &error),
            Status::Code::kNotFound);
  EXPECT_NE(error.find("install the Debian package hunspell-en-us"), std::string::npos) << error;
  const std::string dic = dir.Write("en_US.dic", "1\nwop/M!\n");
  // FLAG long makes flags two characters wide, a form the reader refuses.
  const std::string longFlags = dir.Write("long.aff", "FLAG long\nNOSUGGEST !!\n");
  EXPECT_EQ(Check(ReadHunspellOffensive(longFlags, dic, &words), &error),
            Status::Code::kInvalidInput);
  // Without a NOSUGGEST line there is no flag to select words by, which counts as bad input and
  // not as an empty result.
  const std::string noMark = dir.Write("nomark.aff", "SET UTF-8\n");
  EXPECT_EQ(Check(ReadHunspellOffensive(noMark, dic, &words), &error), Status::Code::kInvalidInput);
  // The header line promises three rules and only one follows.
  const std::string cut = dir.Write("cut.aff", "SFX S Y 3\nSFX S 0 s .\n");
  EXPECT_EQ(Check(ReadHunspellOffensive(cut, dic, &words), &error), Status::Code::kInvalidInput);
}

// Lines starting with a space are the licence header that WordNet files carry. The synset numbers
// here are not byte positions as in the real files, so a reader that seeks to them would fail; a
// new row needs the same number in index and data.
void WriteWordNet(const TempDir& dir) {
  const std::string header = "  1 This software and database is being provided\n";
  dir.Write("wn/index.noun", header +
                                 "ass n 1 1 ; 1 0 00000006\n"
                                 "cat n 1 0 1 0 00000009\n"
                                 "donkey n 1 0 1 0 00000006\n"
                                 "ethnic_slur n 1 0 1 0 00000002\n"
                                 "goose n 1 0 1 0 00000007\n"
                                 "ice_cream n 1 0 1 0 00000008\n"
                                 "kike n 1 1 ; 1 0 00000003\n"
                                 "obscenity n 2 0 2 0 00000001 00000010\n"
                                 "screw n 2 1 ; 2 0 00000004 00000005\n"
                                 "smut n 1 1 ; 1 0 00000011\n");
  dir.Write("wn/index.verb", header +
                                 "run v 1 0 1 0 00000022\nscrew v 1 0 1 0 00000020\n"
                                 "walk v 1 0 1 0 00000021\n");
  dir.Write("wn/index.adj", header + "big a 1 0 1 0 00000030\n");
  dir.Write("wn/index.adv", header + "quickly r 1 0 1 0 00000040\n");
  dir.Write("wn/noun.exc", "geese goose\n");
  dir.Write("wn/verb.exc", "ran run\n");
  dir.Write("wn/adj.exc", "bigger big\n");
  dir.Write("wn/adv.exc", "");
  // The last field of a ;u pointer holds the source and target word numbers in hexadecimal: 0000
  // covers the whole synset, 0100 only its first word, which separates ass from donkey. obscenity
  // has two synsets, and only 00000001 is the usage domain, so the pointer to 00000010 does not
  // make smut offensive.
  dir.Write("wn/data.noun",
            header +
                "00000001 10 n 01 obscenity 0 001 -u 00000004 n 0000 | the usage domain\n"
                "00000002 10 n 01 ethnic_slur 0 001 -u 00000003 n 0000 | the usage domain\n"
                "00000003 18 n 01 kike 0 002 @ 00000009 n 0000 ;u 00000002 n 0000 | a slur\n"
                "00000004 06 n 01 screw 0 001 ;u 00000001 n 0000 | rude sense\n"
                "00000005 06 n 01 screw 0 000 | a fastener\n"
                "00000006 05 n 02 ass 0 donkey 0 001 ;u 00000001 n 0100 | marks ass only\n"
                "00000007 05 n 01 goose 0 000 | a bird\n"
                "00000008 05 n 01 ice_cream 0 000 | a dessert\n"
                "00000009 05 n 01 cat 0 000 | an animal\n"
                "00000010 07 n 01 obscenity 0 000 | a trait, not a domain\n"
                "00000011 10 n 01 smut 0 001 ;u 00000010 n 0000 | points at the trait\n");
  dir.Write("wn/data.verb",
            header +
                "00000020 35 v 01 screw 0 001 ;u 00000001 n 0000 01 + 02 00 | rude\n"
                "00000021 38 v 01 walk 0 000 01 + 02 00 | go on foot\n"
                "00000022 38 v 01 run 0 000 01 + 02 00 | go fast\n");
  // The (a) is a syntactic marker of the data file and not part of the word; index.adj has plain
  // big.
  dir.Write("wn/data.adj", header + "00000030 00 a 01 big(a) 0 000 | large\n");
  dir.Write("wn/data.adv", header + "00000040 02 r 01 quickly 0 000 | fast\n");
}

TEST(WordNet, LemmasInflectionsAndOffensiveLemmas) {
  TempDir dir;
  WriteWordNet(dir);
  WordNetDb wn;
  std::string error;
  ASSERT_EQ(Check(wn.Load(dir.Path() + "/wn"), &error), Status::Code::kOk) << error;
  // screw stays out although its first noun sense and its verb sense are marked: its second noun
  // sense is not.
  EXPECT_EQ(wn.OffensiveLemmas(), (std::set<std::string>{"ass", "kike"}));
  EXPECT_EQ(wn.Lemmas(WnPos::Noun).size(), 10u);
  // The files join words with underscores, while lookups use spaces.
  EXPECT_TRUE(wn.IsLemma("ice cream", WnPos::Noun));
  EXPECT_FALSE(wn.IsLemma("walk", WnPos::Noun));
  EXPECT_EQ(wn.BaseForms("geese", WnPos::Noun), Lines{"goose"});
  EXPECT_EQ(wn.Exceptions(WnPos::Verb).count("ran"), 1u);

  // The .exc files account for geese, ran and bigger; regular endings account for cats, walked and
  // asses. biggest is unknown because stripping est leaves bigg, and only bigger is listed as
  // irregular. dogs fails because dog is not in the index.
  struct Case {
    const char* word;
    bool known;
    bool offensive;
  } cases[] = {
      {"cat", true, false},     {"cats", true, false},   {"geese", true, false},
      {"ran", true, false},     {"walked", true, false}, {"walking", true, false},
      {"walks", true, false},   {"bigger", true, false}, {"biggest", false, false},
      {"quickly", true, false}, {"dogs", false, false},  {"kike", true, true},
      {"kikes", true, true},    {"ass", true, true},     {"asses", true, true},
      {"donkey", true, false},  {"screw", true, false},  {"screws", true, false},
      {"smut", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wn.IsLemmaOrInflection(c.word), c.known) << c.word;
    EXPECT_EQ(wn.IsOffensive(c.word), c.offensive) << c.word;
  }
}

TEST(WordNet, MissingAndMalformedFiles) {
  TempDir dir;
  WriteWordNet(dir);
  dir.Write("wn/data.adv", "00000040 02 r zz quickly 0 000 | bad word count\n");
  WordNetDb wn;
  std::string error;
  EXPECT_EQ(Check(wn.Load(dir.Path() + "/wn"), &error), Status::Code::kInvalidInput);
  EXPECT_NE(error.find("data.adv: line 1"), std::string::npos) << error;
  // cat is in the intact index.noun, so this shows that a failed load leaves no lemmas behind.
  EXPECT_FALSE(wn.IsLemma("cat"));
  EXPECT_EQ(Check(wn.Load(dir.Path() + "/none"), &error), Status::Code::kNotFound);
  EXPECT_NE(error.find("install the Debian package wordnet-base"), std::string::npos) << error;
}

class GamesDataBuild : public ::testing::Test {
 protected:
  // Of these words WordNet's fixture knows cat, walk and geese, but not dog, zany, aeiou or color,
  // which is what sets the ranks apart. Cat and cat's do not have the shape of a game word.
  GamesDataBuild() {
    WriteWordNet(m_dir);
    m_dir.Write("scowl/english-words.10", "cat\ndog\nthe\nCat\ncat's\nhmm\nwop\nkike\nkikes\n");
    m_dir.Write("scowl/english-words.35", "zany\n");
    m_dir.Write("scowl/english-words.50", "walk\ngeese\naeiou\n");
    m_dir.Write("scowl/american-words.80", "color\n");
    m_dir.Write("scowl/american-words.95", "ran\n");
    m_sources.scowlDir = m_dir.Path() + "/scowl";
    m_sources.wordnetDir = m_dir.Path() + "/wn";
    m_sources.hunspellAff = m_dir.Write("en_US.aff", kAff);
    m_sources.hunspellDic = m_dir.Write("en_US.dic", "1\nwop/MS!\n");
  }
  TempDir m_dir;
  tool::GamesDataSources m_sources;
};

TEST_F(GamesDataBuild, ChoosesCommonKnownPoliteWords) {
  // 3 letters: cat (WordNet knows it) before dog and the; wop, hmm and the
  // level-95 ran stay out. 4: zany (level 35) before walk (50); kike is out.
  // 5: geese (known) before aeiou at the same level, and before color (80).
  games::GameWordCounts counts{0, 0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0};
  const std::string out = m_dir.Path() + "/lexvra.gdb";
  games::GameWordsReport report;
  const Status built = tool::BuildGamesData(m_sources, out, counts, &report);
  ASSERT_TRUE(built.ok()) << built.message();
  // eligible is indexed by word length and taken before the cut to counts: cat, dog and the, of
  // which two are kept.
  EXPECT_EQ(report.eligible[3], 3u);
  EXPECT_EQ(report.eligible[5], 3u);  // kikes is out
  games::GameWordList list(counts);
  ASSERT_TRUE(games::LoadGameWords(out, &list));
  auto section = [&](int len) {
    Lines words;
    const games::GameSectionView s = list.Section(len);
    // The length is passed because it is the section's word length, so nothing depends on a
    // terminator after the record.
    for (std::uint32_t i = 0; i < s.count; ++i) words.emplace_back(s.Record(i), std::size_t(len));
    return words;
  };
  // At level 10 cat has rank 20, while dog and the have 21 each; dog takes the second place.
  EXPECT_EQ(section(3), (Lines{"cat", "dog"}));
  EXPECT_EQ(section(4), Lines{"zany"});
  EXPECT_EQ(section(5), Lines{"geese"});
}

TEST_F(GamesDataBuild, FailsClearly) {
  // Asks for one three-letter word more than the three that are eligible.
  games::GameWordCounts counts{0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  games::GameWordsReport report;
  Status built = tool::BuildGamesData(m_sources, m_dir.Path() + "/x.gdb", counts, &report);
  EXPECT_EQ(built.code(), Status::Code::kInvalidInput);
  EXPECT_NE(built.message().find("3 eligible words of 3 letters, 4 needed"), std::string::npos)
      << built.message();
  // counts still cannot be met, yet the error is now about hunspell: the sources are read before
  // any words are selected.
  m_sources.hunspellDic = m_dir.Path() + "/none.dic";
  built = tool::BuildGamesData(m_sources, m_dir.Path() + "/x.gdb", counts, &report);
  EXPECT_FALSE(built.ok());
  EXPECT_NE(built.message().find("hunspell-en-us"), std::string::npos) << built.message();
}

}  // namespace
}  // namespace lexvra::wordlists
