// Spelling suggestions: the sound-alike key, the weighted distance, the
// ranking on a small dictionary, and the trie walk against a scan of every
// candidate.
#include "engine/SearchKey.h"
#include "engine/SoundAlike.h"
#include "engine/Suggestions.h"
#include "format/CharacterTable.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/ReferenceSuggester.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using namespace testing;

std::string Key(const char* word, std::size_t size = 32) {
  char out[32];
  SoundAlikeKey(word, out, size);
  return out;
}

TEST(SoundAlikeKey, FollowsTheRulesOfEachLetter) {
  const struct {
    const char* word;
    const char* key;
  } cases[] = {
      {"", ""},
      {"1984", ""},
      {"receive", "RSF"},      // C before E is S, V is F, inner vowels drop
      {"recieve", "RSF"},      // ... so the misspelling says the same
      {"phonetic", "FNTK"},    // PH is F
      {"fonetik", "FNTK"},     //
      {"Knight", "NT"},        // initial KN, silent GH before T; case folded
      {"laugh", "LK"},         // GH at the end sounds
      {"thumb", "0M"},         // TH is 0, final MB is M
      {"science", "SNS"},      // SCI: silent C
      {"school", "SKL"},       // SCH is SK
      {"chess", "XS"},         // CH is X; a doubled S counts once
      {"accept", "AKSPT"},     // CC is not merged: K then S; initial vowel kept
      {"xylophone", "SLFN"},   // initial X is S, Y before a consonant silent
      {"axe", "AKS"},          // X elsewhere is KS
      {"whale", "WL"},         // initial WH is W, and no vowel after it counts
      {"wright", "RT"},        // initial WR
      {"aesthetic", "ES0TK"},  // initial AE drops the A; E then counts as first
      {"nation", "NXN"},       // TIO
      {"sign", "SN"},          // final GN
      {"signed", "SNT"},       // final GNED
      {"judge", "JJJ"},        // DGE and GE
      {"tomorrow", "TMR"},     // W without a vowel after it
      {"tommorow", "TMR"},     //
      {"ice-cream", "ISKRM"},  // other bytes skipped
  };
  for (const auto& c : cases) EXPECT_EQ(Key(c.word), c.key) << c.word;
  EXPECT_EQ(Key("receive", 3), "RS");  // cut to the buffer
}

// The settled start of a key, told a letter at a time, against the keys of
// the words that begin with those letters: random words made of the
// letters and groups whose sound depends on their neighbours, every start
// of each, and keys cut short.
TEST(SoundAlikeStart, BeginsTheKeyOfEveryWordThatBeginsAlike) {
  std::mt19937 random(7);
  const std::vector<std::string> pieces = {
      "a",   "e",   "i",   "o",   "u",   "y",   "b",   "c",   "d",  "g",   "h",    "k",
      "m",   "n",   "p",   "s",   "t",   "w",   "x",   "z",   "-",  "gn",  "gned", "gh",
      "tch", "tia", "tio", "sio", "sia", "cia", "dge", "dgy", "mb", "sch", "sci",  "sce",
      "wh",  "kn",  "ae",  "pn",  "wr",  "ph",  "ck",  "cc",  "th", "sh",  "ch"};
  for (int round = 0; round < 20000; ++round) {
    std::string word;
    for (int i = 1 + int(random() % 6); i > 0; --i) word += pieces[random() % pieces.size()];
    const std::size_t size = round % 7 == 0 ? 4 : 32;
    char whole[32];
    SoundAlikeKey(word.c_str(), whole, size);
    SoundAlikeStart start(size);
    for (std::size_t k = 0; k < word.size(); ++k) {
      start.Push(word[k]);
      const std::string begun = word.substr(0, k + 1);
      ASSERT_EQ(std::string(whole).compare(0, start.StartLength(), start.Start()), 0)
          << begun << " begins " << word;
      char key[32];
      start.Key(key, size);
      ASSERT_EQ(std::string(key), Key(begun.c_str(), size)) << begun;
    }
    // Nothing stays unsettled for long: four letters that sound by
    // themselves settle every letter before them, and themselves.
    for (char c : std::string("flmr")) start.Push(c);
    ASSERT_STREQ(start.Start(), Key((word + "flmr").c_str(), size).c_str()) << word;
    // Taken back letter by letter, the starts are those made on the way in.
    for (int i = 0; i < 4; ++i) start.Pop();
    for (std::size_t k = word.size(); k > 1; --k) {
      start.Pop();
      SoundAlikeStart fresh(size);
      for (std::size_t i = 0; i + 1 < k; ++i) fresh.Push(word[i]);
      ASSERT_STREQ(start.Start(), fresh.Start()) << word.substr(0, k - 1);
    }
  }
}

TEST(SpellingDistance, CountsTheCommonSlipsAsHalfAnEdit) {
  const struct {
    const char* typed;
    const char* word;
    int halves;
  } cases[] = {
      {"receive", "receive", 0},
      {"recieve", "receive", 1},         // two vowels swapped
      {"seperate", "separate", 1},       // a vowel for a vowel
      {"untill", "until", 1},            // a letter doubled
      {"accomodate", "accommodate", 1},  // a double letter left single
      {"tommorow", "tomorrow", 2},       // both
      {"wiht", "with", 2},               // two consonants swapped
      {"recieve", "relieve", 2},         // a consonant for another
      {"goverment", "government", 2},    // a letter left out
      {"abc", "", 6},
      {"", "abc", 6},
      {"kitten", "sitting", 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpellingDistance(c.typed, c.word, 20), c.halves) << c.typed << " / " << c.word;
    EXPECT_EQ(SpellingDistance(c.typed, c.word, c.halves), c.halves) << c.typed;
    if (c.halves > 0) {
      EXPECT_EQ(SpellingDistance(c.typed, c.word, c.halves - 1), c.halves)
          << "over the limit gives limit + 1: " << c.typed;
    }
  }
}

// Commonness in the attribute word.
uint32_t Common(int commonness) {
  return uint32_t(commonness) << kAttrCommonnessShift;
}

class SuggestionDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    SourceBuilder b;
    Add(b, "bend", 90);
    Add(b, "bind", 120);
    Add(b, "bond", 150);
    Add(b, "band", 100);
    Add(b, "caf&hb", 60);  // café
    Add(b, "China", 120);
    Add(b, "china", 110);
    Add(b, "deceive", 100);
    Add(b, "fanatic", 40);
    Add(b, "occlude", 20);
    Add(b, "occur", 140);
    Add(b, "phonetic", 50);
    Add(b, "receive", 150);
    Add(b, "relieve", 140);
    Add(b, "rude", 100);
    Add(b, "rule", 100, kAttrNoSuggestion);  // never offered
    Add(b, "the", 170);
    Add(b, "until", 160);
    Add(b, "untie", 80);
    Add(b, "wield", 60);
    b.Record("bind:1")
        .Record("occurred:10")  // a form leads to its entry
        .Record("occurring:10")
        .Record("receives:12")
        .Record("binds:2,1")   // leads to the lowest entry listed
        .Record("ruled:15")    // a form of a word never offered
        .Record("un-tied:18")  // not letters alone: no candidate
        .Record("relieved:")   // lists nothing
        .Record("China:5,6");  // the headword's own text, another entry: the headword stands
    m_image = BuildImage(b.source, {60, 12, 14});
    ASSERT_EQ(OpenImage(m_dict, m_image), DictStatus::Ok);
    ASSERT_EQ(m_suggester.Build(m_dict), DictStatus::Ok);
  }

  void Add(SourceBuilder& b, const std::string& word, int commonness, uint32_t more = 0) {
    b.Word(word);
    b.source.attributes.push_back(Common(commonness) | more);
  }

  std::vector<std::string> Suggest(const char* typed, int capacity = kMaxSuggestions) {
    Suggestion out[kMaxSuggestions];
    const int n = m_suggester.Suggest(typed, out, capacity);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(out[i].text);
    return texts;
  }
  std::string First(const char* typed) {
    const auto s = Suggest(typed);
    return s.empty() ? "" : s[0];
  }

  std::vector<uint8_t> m_image;
  DictionaryFile m_dict;
  SpellingSuggester m_suggester;
};

TEST_F(SuggestionDictionary, RanksByClosenessThenCommonness) {
  const struct {
    const char* typed;
    std::vector<std::string> first;  // the suggestions that must open the list, in order
  } cases[] = {
      // A vowel swap that sounds alike beats a consonant for another.
      {"recieve", {"receive", "relieve", "deceive"}},
      {"RECIEVE", {"receive", "relieve", "deceive"}},  // case folded as typed text
      // Equally close: the most common first.
      {"bxnd", {"bond", "bind", "band", "bend"}},
      // A doubled letter costs less than a letter replaced.
      {"untill", {"until", "untie"}},
      // The form of an entry stands for it (occur, one entry: once).
      {"occured", {"occurred"}},
      // The word itself first (callers ask only for words without an entry).
      {"receive", {"receive"}},
      // Accents folded: the headword as written.
      {"cafe", {"caf&hb"}},
      // Sound-alike keys reach past two edits; the closer comes first.
      {"fonetik", {"fanatic", "phonetic"}},
      // A word of three letters allows one edit: the swap.
      {"teh", {"the"}},
  };
  for (const auto& c : cases) {
    const auto got = Suggest(c.typed);
    ASSERT_GE(got.size(), c.first.size()) << c.typed;
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + c.first.size()), c.first)
        << c.typed;
  }
}

TEST_F(SuggestionDictionary, OffersEachEntryAndEachTextOnce) {
  // The form receives stands for entry 12, so its headword receive, as far
  // away again, is not offered beside it.
  Suggestion out[kMaxSuggestions];
  const int n = m_suggester.Suggest("recieves", out, kMaxSuggestions);
  std::set<int32_t> entries;
  std::set<std::string> texts;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(entries.insert(out[i].entry).second) << out[i].text;
    EXPECT_TRUE(texts.insert(out[i].text).second) << out[i].text;
  }
  ASSERT_GE(n, 1);
  EXPECT_STREQ(out[0].text, "receives");
  EXPECT_EQ(out[0].entry, 12);
  EXPECT_TRUE(out[0].form);
  EXPECT_EQ(out[0].distance, 1);
  EXPECT_TRUE(out[0].soundsAlike);
  for (int i = 1; i < n; ++i) EXPECT_NE(out[i].entry, 12) << out[i].text;
  ASSERT_EQ(m_suggester.Suggest("binds", out, 1), 1);
  EXPECT_EQ(out[0].entry, 1);
  ASSERT_EQ(m_suggester.Suggest("occured", out, kMaxSuggestions), 1);
  EXPECT_EQ(out[0].entry, 10);  // occurred for occur, not occur beside it
  // The form "China" of entries 5 and 6 is no candidate of its own: both
  // homographs are offered by their headwords, once each.
  EXPECT_EQ(Suggest("chine"), (std::vector<std::string>{"China", "china"}));
}

TEST_F(SuggestionDictionary, LeavesOutWhatMustNotBeOffered) {
  const auto rool = Suggest("rulle");
  EXPECT_EQ(std::count(rool.begin(), rool.end(), "rule"), 0);
  EXPECT_EQ(std::count(rool.begin(), rool.end(), "ruled"), 0);
  EXPECT_EQ(std::count(rool.begin(), rool.end(), "rude"), 1);
  for (const char* typed : {"", "  -", "rec*ve", "rec?ive", "zzzzzzzz"})
    EXPECT_TRUE(Suggest(typed).empty()) << typed;
  EXPECT_TRUE(Suggest("untied").size() >= 1);
  for (const std::string& s : Suggest("untied")) EXPECT_NE(s, "un-tied");
  EXPECT_EQ(Suggest("bxnd", 2).size(), 2u);
  SpellingSuggester empty;
  Suggestion out[1];
  EXPECT_EQ(empty.Suggest("recieve", out, 1), 0);
}

TEST(SpellingSuggester, BuildNeedsAnOpenDictionary) {
  DictionaryFile closed;
  SpellingSuggester suggester;
  EXPECT_EQ(suggester.Build(closed), DictStatus::NotOpen);
  EXPECT_FALSE(suggester.Ready());
}

TEST(SpellingSuggester, AnOlderFileRanksByClosenessAndEntryOrder) {
  // No attribute table: every commonness reads 0.
  SourceBuilder b;
  for (const char* w : {"bend", "bond", "band", "bind"}) b.Word(w);
  std::vector<uint8_t> image = BuildImage(b.source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  SpellingSuggester suggester;
  ASSERT_EQ(suggester.Build(dict), DictStatus::Ok);
  Suggestion out[kMaxSuggestions];
  ASSERT_EQ(suggester.Suggest("bxnd", out, kMaxSuggestions), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i].entry, i);
}

// The trie walk finds exactly what a scan of every candidate finds: random
// words, and typed words made from them by random slips.
TEST(SpellingSuggester, FindsWhatAScanOfEveryCandidateFinds) {
  std::mt19937 random(20240611);
  const std::string letters = "abcdeilnorstu";
  auto word = [&](int length) {
    std::string w;
    for (int i = 0; i < length; ++i) w += letters[random() % letters.size()];
    return w;
  };
  std::set<std::string> words;
  while (words.size() < 400) words.insert(word(2 + int(random() % 7)));
  SourceBuilder b;
  for (const std::string& w : words) b.Word(w);
  std::vector<uint8_t> image = BuildImage(b.source, {300, 200, 200});
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  SpellingSuggester suggester;
  ASSERT_EQ(suggester.Build(dict), DictStatus::Ok);
  ASSERT_EQ(suggester.CandidateCount(), words.size());
  const std::vector<std::string> list(words.begin(), words.end());

  static Suggestion out[1000];
  for (int round = 0; round < 300; ++round) {
    std::string typed = list[random() % list.size()];
    for (int slips = int(random() % 3); slips > 0; --slips) {
      const std::size_t at = random() % (typed.size() + 1);
      switch (random() % 3) {
        case 0:
          typed.insert(at, 1, letters[random() % letters.size()]);
          break;
        case 1:
          if (at < typed.size()) typed.erase(at, 1);
          break;
        default:
          if (at + 1 < typed.size()) std::swap(typed[at], typed[at + 1]);
      }
    }
    if (typed.empty()) continue;
    const int limit = typed.size() <= 3 ? 2 : 4;
    char typedKey[kKeyBufferSize], key[32], candidateKey[32];
    FoldTypedText(typed.c_str(), typedKey, sizeof typedKey);
    SoundAlikeKey(typedKey, key, sizeof key);
    std::set<int32_t> expected;
    for (int32_t e = 0; e < int32_t(list.size()); ++e) {
      const int d = SpellingDistance(typedKey, list[e].c_str(), 20);
      SoundAlikeKey(list[e].c_str(), candidateKey, sizeof candidateKey);
      const bool alike = std::string(key).size() >= 2 && std::string(key) == candidateKey &&
                         std::abs(int(list[e].size()) - int(typed.size())) <= 3 && d <= 8;
      if (d <= limit || alike) expected.insert(e);
    }
    const int n = suggester.Suggest(typed.c_str(), out, 1000);
    std::set<int32_t> got;
    for (int i = 0; i < n; ++i) got.insert(out[i].entry);
    ASSERT_EQ(got, expected) << typed;
    for (int i = 1; i < n; ++i)
      ASSERT_LE(out[i - 1].distance - out[i - 1].soundsAlike, out[i].distance - out[i].soundsAlike)
          << typed;
  }
}

// Dictionaries made at random for the model test: headwords with capitals,
// accented letters, digits and punctuation, homographs, long words; forms
// in letters alone and otherwise, listing one entry, several, none or
// numbers past the end; commonness and "never suggest" bits.
struct GeneratedDictionary {
  DictSource source;
  std::vector<std::string> words;  // plain spellings to make typed words from
};

GeneratedDictionary Generate(uint32_t seed, int entries) {
  std::mt19937 random(seed);
  std::vector<std::string> accented;
  for (int row = 0; row < kSpecialCharCount; ++row)
    if (SpecialCharAt(row).kind == kKindLetter) accented.push_back(SpecialCharAt(row).code);
  const std::string vowels = "aeiouy", consonants = "bcdfghklmnprstvwxz";
  auto word = [&](int length) {
    std::string w;
    for (int i = 0; i < length; ++i)
      w += random() % 3 == 0 ? vowels[random() % vowels.size()]
                             : consonants[random() % consonants.size()];
    return w;
  };
  GeneratedDictionary g;
  SourceBuilder b;
  for (int e = 0; e < entries; ++e) {
    const int kind = int(random() % 20);
    std::string plain = word(kind == 0 ? 16 + int(random() % 30) : 1 + int(random() % 11));
    if (kind == 1 && !g.words.empty()) plain = g.words[random() % g.words.size()];  // homograph
    std::string key = plain;
    if (kind == 2) key[0] = char(key[0] - 'a' + 'A');
    if (kind == 3)
      for (char& c : key) c = char(c - 'a' + 'A');
    if (kind == 4) key.insert(random() % key.size(), accented[random() % accented.size()]);
    if (kind == 5) key.insert(random() % key.size(), random() % 2 ? "-" : " ");
    if (kind == 6) key += std::to_string(random() % 100);
    b.Word(key);
    uint32_t attributes = uint32_t(random() % 256) << kAttrCommonnessShift;
    if (random() % 25 == 0) attributes |= kAttrNoSuggestion;
    b.source.attributes.push_back(attributes);
    g.words.push_back(plain);
    // Forms of the entry.
    for (int f = int(random() % 3); f > 0; --f) {
      std::string form = plain + (random() % 2 ? "s" : "ed");
      if (random() % 6 == 0) form[0] = char(form[0] - 'a' + 'A');
      if (random() % 8 == 0) form.insert(1, accented[random() % accented.size()]);
      if (random() % 10 == 0) form += "-up";  // not letters alone
      std::string list = std::to_string(e);
      if (random() % 4 == 0) list = std::to_string(random() % entries) + "," + list;
      if (random() % 15 == 0) list = "";
      if (random() % 15 == 0) list = std::to_string(entries + 5);
      b.Record(form + ":" + list);
      g.words.push_back(form);
    }
  }
  g.source = b.source;
  return g;
}

// What the suggester offers, all of it, as one line.
std::string Offered(const Suggestion* out, int n) {
  std::string line;
  for (int i = 0; i < n; ++i) {
    line += std::string(out[i].text) + "/" + std::to_string(out[i].entry) + "/" +
            std::to_string(out[i].distance) + (out[i].soundsAlike ? "~" : "") +
            (out[i].form ? "f" : "") + " ";
  }
  return line;
}

// The suggestion index, read from the file's section, mapped from it, or
// built from a file without it, and walked with rows in registers or a
// byte at a time, offers exactly what the suggester first written offers
// (tests/engine/ReferenceSuggester.h): the same suggestions, distances,
// sound-alike marks and order, the first eight and all of them.
TEST(SpellingSuggester, OffersWhatTheModelOffers) {
  const struct {
    uint32_t seed;
    int entries;
    BlockTargets targets;
  } dictionaries[] = {{11, 40, {}}, {12, 400, {500, 300, 300}}, {13, 2500, {4000, 2000, 3000}}};
  for (const auto& d : dictionaries) {
    const GeneratedDictionary g = Generate(d.seed, d.entries);
    std::vector<uint8_t> withSection = BuildImage(g.source, d.targets);
    std::vector<uint8_t> without = BuildImage(g.source, d.targets, false);
    const test::TempFile file(withSection, "generated.dic");
    DictionaryFile read, mapped, built;
    ASSERT_EQ(OpenImage(read, withSection), DictStatus::Ok);
    ASSERT_EQ(mapped.Open(file.Path().c_str()), DictStatus::Ok);
    ASSERT_EQ(OpenImage(built, without), DictStatus::Ok);
    reference::ReferenceSuggester model;
    ASSERT_EQ(model.Build(built), DictStatus::Ok);
    SpellingSuggester fromRead, fromMap, fromIndexes;
    ASSERT_EQ(fromRead.Build(read), DictStatus::Ok);
    ASSERT_EQ(fromMap.Build(mapped, SpellingSuggester::Section::Map), DictStatus::Ok);
    ASSERT_EQ(fromIndexes.Build(built), DictStatus::Ok);
    EXPECT_TRUE(fromRead.FromSection());
    EXPECT_TRUE(fromMap.FromSection());
    EXPECT_FALSE(fromIndexes.FromSection());
    EXPECT_EQ(fromRead.CandidateCount(), model.CandidateCount());

    std::mt19937 random(d.seed);
    const std::string letters = "abcdefghiklmnoprstuvyz";
    for (int round = 0; round < 400; ++round) {
      std::string typed = g.words[random() % g.words.size()];
      for (int slips = int(random() % 4); slips > 0; --slips) {
        const std::size_t at = random() % (typed.size() + 1);
        switch (random() % 5) {
          case 0:
            typed.insert(at, 1, letters[random() % letters.size()]);
            break;
          case 1:
            if (at < typed.size()) typed.erase(at, 1);
            break;
          case 2:
            if (at < typed.size()) typed[at] = letters[random() % letters.size()];
            break;
          case 3:  // a letter held down: each more costs half an edit
            if (at < typed.size()) typed.insert(at, 1 + random() % 4, typed[at]);
            break;
          default:
            if (at + 1 < typed.size()) std::swap(typed[at], typed[at + 1]);
        }
      }
      if (round % 10 == 0) typed[0] = char(std::toupper(static_cast<unsigned char>(typed[0])));
      for (int capacity : {kMaxSuggestions, 1000}) {
        static Suggestion out[1000];
        const std::string expected = Offered(out, model.Suggest(typed.c_str(), out, capacity));
        for (SpellingSuggester* s : {&fromRead, &fromMap, &fromIndexes}) {
          for (bool plain : {false, true}) {
            s->TEST_SetPlainRows(plain);
            ASSERT_EQ(Offered(out, s->Suggest(typed.c_str(), out, capacity)), expected)
                << typed << " in dictionary " << d.seed << (plain ? ", plain rows" : "");
          }
          s->TEST_SetPlainRows(false);
        }
      }
    }
  }
}

// A section that is not a suggestion index for this file is left aside for
// the indexes; damage inside a sound header gives what it gives, within
// bounds. (fuzz/fuzz_suggestion_section.cpp tries any bytes.)
TEST(SpellingSuggester, LeavesAsideASectionThatIsNotSound) {
  const GeneratedDictionary g = Generate(21, 300);
  const std::vector<uint8_t> good = BuildImage(g.source);
  const std::size_t sectionStart =
      32 + GetLE32(good, 8) + GetLE32(good, 12) + GetLE32(good, 16) + 4 * g.source.entries.size();
  std::vector<uint8_t> plainImage = BuildImage(g.source, {}, false);
  DictionaryFile plainDict;
  ASSERT_EQ(OpenImage(plainDict, plainImage), DictStatus::Ok);
  reference::ReferenceSuggester model;
  ASSERT_EQ(model.Build(plainDict), DictStatus::Ok);
  const char* const typed[] = {"recieve", "ba", "tomorow", "xyzzy", "kitten"};

  struct Case {
    const char* what;
    std::size_t at;  // in the section
    uint8_t flip;
  };
  const Case unsound[] = {{"magic", 0, 1},        {"version", 4, 2},      {"size", 8, 4},
                          {"entry count", 12, 1}, {"node count", 16, 64}, {"texts", 32, 4}};
  for (const Case& c : unsound) {
    std::vector<uint8_t> image = good;
    image[sectionStart + c.at] ^= c.flip;
    DictionaryFile dict;
    ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
    SpellingSuggester s;
    ASSERT_EQ(s.Build(dict), DictStatus::Ok) << c.what;
    EXPECT_FALSE(s.FromSection()) << c.what;
    for (const char* word : typed) {
      Suggestion a[kMaxSuggestions], b[kMaxSuggestions];
      EXPECT_EQ(Offered(a, s.Suggest(word, a, kMaxSuggestions)),
                Offered(b, model.Suggest(word, b, kMaxSuggestions)))
          << c.what << ": " << word;
    }
  }

  // The header's mark without a section, or a section too short for its
  // header: built from the indexes.
  std::vector<uint8_t> marked = plainImage;
  SetLE32(&marked, 4, kSuggestionMark);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, marked), DictStatus::Ok);
  EXPECT_EQ(dict.SuggestionSectionSize(), 0u);
  SpellingSuggester s;
  ASSERT_EQ(s.Build(dict), DictStatus::Ok);
  EXPECT_FALSE(s.FromSection());

  // Damage in the tables: every byte after the header in turn, changed.
  std::mt19937 random(5);
  for (std::size_t at = sectionStart + 48; at < good.size(); at += 1 + random() % 7) {
    std::vector<uint8_t> image = good;
    image[at] = uint8_t(random());
    DictionaryFile damaged;
    ASSERT_EQ(OpenImage(damaged, image), DictStatus::Ok);
    SpellingSuggester t;
    ASSERT_EQ(t.Build(damaged), DictStatus::Ok);
    for (const char* word : typed) {
      Suggestion out[kMaxSuggestions];
      const int n = t.Suggest(word, out, kMaxSuggestions);
      ASSERT_LE(n, kMaxSuggestions);
      for (int i = 0; i < n; ++i) {
        ASSERT_GE(out[i].entry, 0);
        ASSERT_LT(out[i].entry, int32_t(g.source.entries.size()));
        ASSERT_LE(std::strlen(out[i].text), std::size_t(kSearchKeyLimit));
      }
    }
  }
}

}  // namespace
}  // namespace lexvra
