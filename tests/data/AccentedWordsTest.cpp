// Accented headwords of the default dictionary: which spellings are chosen,
// and the builder on a small WordNet excerpt written here (cafe, resume as
// noun and verb, naive, the phrase deja vu).
#include "tests/TestFiles.h"
#include "tools/data/AccentedWords.h"
#include "tools/data/DictionaryBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace lexvra::data {
namespace {

TEST(AccentedWords, WithoutAccents) {
  const struct {
    const char* word;
    const char* plain;
  } cases[] = {
      {"café", "cafe"},       {"Bartók", "Bartok"},
      {"déjà vu", "deja vu"}, {"coup d'état", "coup d'etat"},
      {"plain", "plain"},     {"smörgåsbord", "smorgasbord"},
      {"α-ray", ""},  // a symbol has no plain letters
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutAccents(c.word), c.plain) << c.word;
}

TEST(AccentedWords, ChoosesTheUsualSpelling) {
  const std::unordered_map<std::string, int> scowl = {
      {"café", 20},     {"cafés", 35},     // the plain spelling is unknown: accented
      {"Ångström", 50}, {"angstrom", 50},  // as common as the plain spelling: left alone
      {"rosé", 50},     {"rose", 10},      // the plain word is commoner
      {"gruyère", 50},  {"gruyere", 80},   // the accented one is commoner
      {"détraqué", 80},                    // rare
      {"krona", 95},    {"króna", 50},     // króna is only one of krona's senses
      {"bilbo's", 50},                     // possessives are not words
  };
  const AccentedSpellings a = FindAccentedSpellings(scowl);
  std::map<std::string, std::string> got;
  for (const auto& [plain, s] : a) got[plain] = s.word;
  EXPECT_EQ(got["cafe"], "café");
  EXPECT_EQ(got["cafes"], "cafés");
  EXPECT_EQ(got["gruyere"], "gruyère");
  // The capitalised name has no plain spelling in SCOWL.
  EXPECT_EQ(got["Angstrom"], "Ångström");
  for (const char* plain : {"angstrom", "rose", "detraque", "krona"})
    EXPECT_EQ(a.count(plain), 0u) << plain;
  // The spellings written for the dictionary, some for one part of speech.
  ASSERT_EQ(a.count("naive"), 1u);
  EXPECT_EQ(a.at("naive").word, "naïve");
  ASSERT_EQ(a.count("resume"), 1u);
  EXPECT_EQ(a.at("resume").word, "résumé");
  EXPECT_EQ(a.at("resume").pos, int(WnPos::Noun));
  EXPECT_EQ(a.at("deja vu").word, "déjà vu");
  EXPECT_EQ(a.at("a la carte").word, "à la carte");
  EXPECT_EQ(a.at("facade").pos, -1);
}

// A WordNet excerpt: cafe and coffeehouse share a meaning; resume is a noun
// (the résumé) and a verb; deja vu is a phrase held by the entry of the
// kind it is a type of (feeling).
const char* const kHeader = "  1 This software and database is being provided to you\n";

class AccentedBuild : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new test::TempDir;
    const test::TempDir& d = *s_dir;
    d.Write("data.noun",
            std::string(kHeader) +
                "00000100 06 n 02 cafe 0 coffeehouse 0 001 @ 00000300 n 0000 | a small "
                "restaurant; \"we met at the cafe\"\n"
                "00000200 10 n 01 resume 0 000 | a summary of your work history\n"
                "00000300 06 n 01 restaurant 0 000 | a place where meals are served\n"
                "00000400 09 n 01 deja_vu 0 001 @ 00000500 n 0000 | the sense of having "
                "seen it all before\n"
                "00000500 09 n 01 feeling 0 000 | a state of mind\n");
    d.Write("index.noun", std::string(kHeader) +
                              "cafe n 1 1 @ 1 1 00000100\n"
                              "coffeehouse n 1 1 @ 1 0 00000100\n"
                              "deja_vu n 1 1 @ 1 0 00000400\n"
                              "feeling n 1 0 1 1 00000500\n"
                              "restaurant n 1 0 1 1 00000300\n"
                              "resume n 1 0 1 1 00000200\n");
    d.Write("data.verb",
            std::string(kHeader) + "00001100 30 v 01 resume 0 000 01 + 02 00 | take up again\n");
    d.Write("index.verb", std::string(kHeader) + "resume v 1 0 1 1 00001100\n");
    d.Write("data.adj",
            std::string(kHeader) + "00002000 00 a 01 naive 0 000 | lacking worldly experience\n");
    d.Write("index.adj", std::string(kHeader) + "naive a 1 0 1 1 00002000\n");
    d.Write("data.adv", kHeader);
    d.Write("index.adv", kHeader);
    for (const char* exc : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"}) d.Write(exc, "");
    s_wordnet = new WordNetDb;
    ASSERT_TRUE(s_wordnet->Load(d.Path(), "").ok());
    s_facts = new WordFacts;
    s_facts->scowlLevel = {{"café", 20},        {"cafés", 35},   {"resume", 10},
                           {"resumes", 10},     {"resumed", 10}, {"restaurant", 10},
                           {"restaurants", 10}, {"naive", 10}};
    s_facts->accented = FindAccentedSpellings(s_facts->scowlLevel);
    s_built = new BuiltDictionary;
    const Status built = BuildDefaultDictionary(*s_wordnet, nullptr, *s_facts, nullptr,
                                                BuilderOptions(), nullptr, s_built);
    ASSERT_TRUE(built.ok()) << built.message();
  }
  static void TearDownTestSuite() {
    delete s_built;
    delete s_facts;
    delete s_wordnet;
    delete s_dir;
  }

  static int32_t Find(const std::string& key) {
    const auto& keys = s_built->source.keys;
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : int32_t(it - keys.begin());
  }
  static const std::string& Text(const std::string& key) {
    static const std::string none;
    const int32_t n = Find(key);
    return n < 0 ? none : s_built->source.entries[n];
  }
  // The entries a word-index form leads to, "form:n,n".
  static std::string Record(const std::string& form) {
    for (const std::string& r : s_built->source.records)
      if (r.compare(0, form.size() + 1, form + ":") == 0) return r;
    return "";
  }
  static std::string Leads(const std::string& form, std::initializer_list<const char*> keys) {
    std::string r = form + ":";
    bool first = true;
    std::vector<int32_t> entries;
    for (const char* k : keys) entries.push_back(Find(k));
    std::sort(entries.begin(), entries.end());
    for (int32_t n : entries) {
      r += (first ? "" : ",") + std::to_string(n);
      first = false;
    }
    return r;
  }

  static test::TempDir* s_dir;
  static WordNetDb* s_wordnet;
  static WordFacts* s_facts;
  static BuiltDictionary* s_built;
};

test::TempDir* AccentedBuild::s_dir = nullptr;
WordNetDb* AccentedBuild::s_wordnet = nullptr;
WordFacts* AccentedBuild::s_facts = nullptr;
BuiltDictionary* AccentedBuild::s_built = nullptr;

TEST_F(AccentedBuild, AccentedSpellingsAreTheHeadwords) {
  // Sorted with accents folded (the search bar's fold): résumé beside
  // resume, numbered as homographs.
  EXPECT_EQ(s_built->source.keys,
            (std::vector<std::string>{"caf&hb", "coffeehouse", "d&hbj&bp vu", "feeling", "Lexivara",
                                      "na&iove", "restaurant", "resume", "r&hbsum&hb"}));
  EXPECT_EQ(Text("caf&hb").rfind("{eb#0#caf&hb}", 0), 0u) << Text("caf&hb");
  // The noun's senses go to résumé, the verb's stay with resume.
  EXPECT_NE(Text("r&hbsum&hb").find("work history"), std::string::npos);
  EXPECT_EQ(Text("r&hbsum&hb").find("take up again"), std::string::npos);
  EXPECT_NE(Text("resume").find("take up again"), std::string::npos);
  EXPECT_EQ(Text("resume").find("work history"), std::string::npos);
  EXPECT_NE(Text("resume").find("{ba1}"), std::string::npos);
  EXPECT_NE(Text("r&hbsum&hb").find("{ba2}"), std::string::npos);
  // The sense does not name the plain spelling as if it were another word,
  // and the entry does not list itself among its synonyms.
  EXPECT_EQ(Text("caf&hb").find("{bg{bccafe}}"), std::string::npos) << Text("caf&hb");
  EXPECT_EQ(Text("caf&hb").find("Synonyms:} caf"), std::string::npos) << Text("caf&hb");
  // Other entries name it accented, and link to it (entry 0 by its word).
  ASSERT_EQ(Find("caf&hb"), 0);
  EXPECT_NE(Text("coffeehouse").find("Synonyms:} {dkcaf&hb}"), std::string::npos)
      << Text("coffeehouse");
  // A phrase with an accented spelling is an entry headed by it, not a
  // phrase of the entry it would otherwise go to.
  EXPECT_NE(Text("d&hbj&bp vu").find("d&hbj&bp vu}{cn{ainoun}}"), std::string::npos)
      << Text("d&hbj&bp vu");
  EXPECT_EQ(Text("feeling").find("vu"), std::string::npos) << Text("feeling");
}

TEST_F(AccentedBuild, PlainAndCopiedSpellingsLeadToThem) {
  const struct {
    std::string form;
    std::string record;
  } cases[] = {
      {"caf&hb", Leads("caf&hb", {"caf&hb"})},
      {"caf\xE9", Leads("caf\xE9", {"caf&hb"})},  // as copied text holds it (Windows-1252)
      {"cafe", Leads("cafe", {"caf&hb"})},
      {"cafes", Leads("cafes", {"caf&hb"})},
      {"caf&hbs", Leads("caf&hbs", {"caf&hb"})},
      {"naive", Leads("naive", {"na&iove"})},
      {"na\xEFve", Leads("na\xEFve", {"na&iove"})},
      {"resume", Leads("resume", {"r&hbsum&hb", "resume"})},
      {"resumed", Leads("resumed", {"resume"})},
      {"deja vu", Leads("deja vu", {"d&hbj&bp vu"})},
      {"d&hbj&bp vu", Leads("d&hbj&bp vu", {"d&hbj&bp vu"})},
      {"d\xE9j\xE0 vu", Leads("d\xE9j\xE0 vu", {"d&hbj&bp vu"})},
  };
  for (const auto& c : cases) EXPECT_EQ(Record(c.form), c.record) << c.form;
}

}  // namespace
}  // namespace lexvra::data
