// The default data, built for real from the installed packages into the
// build folder's data/ (as the set-up does; an up-to-date build is reused,
// the first one takes a few minutes), checked against the rules every
// reader of it relies on. Skipped when the source packages are absent.
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "presentation/SoundReader.h"
#include "presentation/WaveImage.h"
#include "tests/TestFiles.h"
#include "tools/compiler/DictReader.h"
#include "tools/data/DataSources.h"
#include "tools/data/FunctionWords.h"
#include "tools/data/MarkupText.h"
#include "tools/pron/PronAlphabet.h"
#include "tools/pron/SoundBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lexvra::data {
namespace {

// All tests here share this folder of build output. The build log goes beside it, under the same
// name with "-test.log" added.
const std::string kDataDir = std::string(LEXVRA_BINARY_DIR) + "/data";

// Building and reading happen once for the whole suite, and the outcome is kept in static members.
// SetUp then judges that outcome before each test, so a failed build is reported by every test and
// no test body runs on missing data.
class DefaultData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (const Status checked = CheckSources(SourcePaths()); !checked.ok()) {
      s_skip = checked.message();
      // Leaving here keeps s_source null and the build status at -1, which is why SetUp must look
      // at the skip reason first.
      return;
    }
    const std::string command = std::string("\"") + LEXVRA_BUILD_PROGRAM + "\" default --out \"" +
                                kDataDir + "\" --sounds now > \"" + kDataDir + "-test.log\" 2>&1";
    std::system(("mkdir -p \"" + kDataDir + "\"").c_str());
    // The shell's result is only stored. The dictionary is read regardless, and SetUp reports a
    // build failure ahead of a reading error.
    s_buildStatus = std::system(command.c_str());
    s_source = new DictSource;
    const Status status = ReadDictionaryFile(kDataDir + "/lexvra.dic", s_source);
    s_read = status.ok();
    s_readError = status.message();
  }
  // Deleting a null pointer does nothing, so this also holds when the suite was skipped.
  static void TearDownTestSuite() { delete s_source; }

  void SetUp() override {
    if (!s_skip.empty()) GTEST_SKIP() << s_skip;
    ASSERT_EQ(s_buildStatus, 0) << "lexvra-build default failed; see " << kDataDir << "-test.log";
    ASSERT_TRUE(s_read) << s_readError;
  }

  // Valid only in a test body, after SetUp has confirmed that the dictionary was built and read.
  static const DictSource& Source() { return *s_source; }

  static std::string s_skip;
  static int s_buildStatus;
  static bool s_read;
  static std::string s_readError;
  static DictSource* s_source;
};

std::string DefaultData::s_skip;
// The starting value -1 counts as a failure, so a build that never ran can't pass for a good one.
int DefaultData::s_buildStatus = -1;
bool DefaultData::s_read = false;
std::string DefaultData::s_readError;
DictSource* DefaultData::s_source = nullptr;

TEST_F(DefaultData, HoldsAboutSixtyFiveThousandSortedWellFormedEntries) {
  const DictSource& d = Source();
  EXPECT_GE(d.entries.size(), 64000u);
  EXPECT_LE(d.entries.size(), 65800u);
  // Keys and entries are parallel arrays: index i means the same entry in both, and the other
  // tests rely on it.
  ASSERT_EQ(d.keys.size(), d.entries.size());
  for (std::size_t i = 0; i < d.entries.size(); ++i) {
    std::string why;
    ASSERT_TRUE(CheckEntryMarkup(d.entries[i], &why)) << d.keys[i] << ": " << why;
    // The engine reports an entry's length in 16 bits, at most 65535, and this limit stays below
    // that.
    ASSERT_LT(d.entries[i].size(), 65000u) << d.keys[i];
    ASSERT_NE(d.entries[i].find("{ci#"), std::string::npos) << "no sense: " << d.keys[i];
    if (i) {
      // The comparison must be strictly below zero, which rules out duplicate headwords as well as
      // wrong order.
      ASSERT_LT(CompareHeadwords(d.keys[i - 1], d.keys[i]), 0)
          << d.keys[i - 1] << " / " << d.keys[i];
    }
  }
}

TEST_F(DefaultData, EngineReadsTheHeadwordOfEveryEntryAsItsKey) {
  DictionaryFile dict;
  ASSERT_EQ(dict.Open((kDataDir + "/lexvra.dic").c_str()), DictStatus::Ok);
  int32_t count = 0;
  ASSERT_EQ(dict.GetEntryCount(&count), DictStatus::Ok);
  ASSERT_EQ(std::size_t(count), Source().entries.size());
  std::vector<char> buffer(kEntryTextSize);
  // Every 37th entry is enough of a sample to show a shift between the engine's numbering and the
  // source's.
  for (int32_t n = 0; n < count; n += 37) {
    uint16_t length = 0;
    ASSERT_EQ(dict.GetEntryText(buffer.data(), n, EntryForm::Headword, &length), DictStatus::Ok);
    std::string headword = buffer.data();
    // The headword form adds the homograph number (china1, China2).
    while (!headword.empty() && headword.back() >= '0' && headword.back() <= '9' &&
           headword != Source().keys[n])
      headword.pop_back();
    ASSERT_EQ(headword, Source().keys[n]) << n;
  }
  (void)dict.Close();
}

TEST_F(DefaultData, CrossReferencesPointAtTheWordsTheyName) {
  const DictSource& d = Source();
  std::size_t numbered = 0;
  for (std::size_t i = 0; i < d.entries.size(); ++i) {
    const std::string& text = d.entries[i];
    // Walks through the references of one entry. For {dk#12#fast} the number between the two #
    // signs gives target 12 and the content is "fast"; for {dkfast} the target stays 0.
    for (std::size_t at = text.find("{dk"); at != std::string::npos;
         at = text.find("{dk", at + 3)) {
      std::size_t content = at + 3;
      long target = 0;  // references to entry 0 carry no number
      if (text[content] == '#') {
        const std::size_t end = text.find('#', content + 1);
        target = std::atol(text.substr(content + 1, end - content - 1).c_str());
        content = end + 1;
        ++numbered;
        // A written number must be above 0, because a reference to entry 0 is written without one.
        // Text that is no number reads as 0 and fails here too.
        ASSERT_GT(target, 0) << d.keys[i];
      }
      // This has to come before the comparison, which uses the target as an index into the keys.
      ASSERT_LT(std::size_t(target), d.entries.size()) << d.keys[i];
      const std::string word = text.substr(content, text.find('}', content) - content);
      // Both sides are folded because the word in the text may differ from the headword in case,
      // accents or punctuation.
      ASSERT_EQ(FoldKey(PlainText(word), true), FoldKey(d.keys[target], true))
          << "in " << d.keys[i] << ": " << word << " -> " << d.keys[target];
    }
  }
  // Without a minimum the loop would also pass on a dictionary that contains no references at all.
  EXPECT_GT(numbered, 200000u);
}

TEST_F(DefaultData, WordIndexListsEntriesInRange) {
  const DictSource& d = Source();
  EXPECT_GT(d.records.size(), 150000u);
  // A record is a word, a colon and entry numbers separated by commas. In "run:5,17" the colon is
  // at 3, the first number runs from 4 to the comma at 5, and the second ends with the string.
  for (const std::string& r : d.records) {
    const std::size_t colon = r.find(':');
    ASSERT_NE(colon, std::string::npos) << r;
    ASSERT_GT(colon, 0u) << r;
    std::size_t at = colon + 1;
    while (at < r.size()) {
      std::size_t comma = r.find(',', at);
      if (comma == std::string::npos) comma = r.size();
      // An empty item makes stoul throw, so a doubled comma fails the test as well.
      ASSERT_LT(std::stoul(r.substr(at, comma - at)), d.entries.size()) << r;
      at = comma + 1;
    }
  }
}

TEST_F(DefaultData, CommonWordsAndTheirFormsFindTheirEntries) {
  DictionaryFile dict;
  ASSERT_EQ(dict.Open((kDataDir + "/lexvra.dic").c_str()), DictStatus::Ok);
  struct Case {
    const char* typed;
    const char* headword;
  } cases[] = {
      {"went", "go"},
      {"children", "child"},
      {"colour", "colour"},
      {"color", "color"},
      {"happily", "happily"},
      {"kick-off", "kickoff"},
      {"the", "the"},
      {"of", "of"},
      {"and", "and"},
      {"he", "he"},
      {"because", "because"},
      {"with", "with"},
      {"ran", "run"},
      {"mice", "mouse"},
      {"geese", "goose"},
      {"better", "better"},
      {"running", "running"},
      {"Running", "running"},
      {"kicked", "kick"},
      {"kicks", "kick"},
      {"realising", "realise"},
      {"could", "could"},
      {"China", "China"},
      {"china", "china"},
      // Copied text holds Windows-1252 letters, not the dictionary's codes.
      {"caf\xe9", "cafe"},
      {"clich\xe9", "cliche"},
      {"na\xefve", "naive"},
      {"r\xe9sum\xe9", "resume"},
      // Capitals the ladder does not find are lower-cased for a second run.
      {"LONDON", "London"},
      {"NA\xcfVE", "naive"},
  };
  std::vector<char> buffer(kEntryTextSize);
  for (const Case& c : cases) {
    int32_t entry = -1;
    ASSERT_EQ(LookupWordAnyCase(dict, c.typed, LookupLadder::QuickLookup, &entry), DictStatus::Ok);
    ASSERT_GE(entry, 0) << c.typed;
    EXPECT_EQ(FoldKey(Source().keys[entry], true), FoldKey(c.headword, true)) << c.typed;
  }
  // Full-text search finds words anywhere in the text.
  int32_t hits = 0;
  ASSERT_EQ(dict.FullTextSearch("porcelain", "", false, false, TermOperator::And, nullptr, &hits),
            DictStatus::Ok);
  EXPECT_GT(hits, 5);
  (void)dict.Close();
}

TEST_F(DefaultData, RichEntriesHaveTheirSections) {
  // Finds an entry by its exact key, capitals included. An unknown key gives an empty string, in
  // which each search below then fails.
  auto text = [](const char* key) {
    const DictSource& d = Source();
    for (std::size_t i = 0; i < d.keys.size(); ++i)
      if (d.keys[i] == key) return d.entries[i];
    return std::string();
  };
  const std::string run = text("run");
  EXPECT_NE(run.find("{ci#30#"), std::string::npos);  // many numbered senses
  EXPECT_NE(run.find("{af"), std::string::npos);      // derivatives
  EXPECT_NE(run.find("{ah"), std::string::npos);      // origin
  EXPECT_NE(run.find("{cb"), std::string::npos);      // pronunciation
  // The recording's tag must be the very first thing in the entry; the sound test below looks for
  // it only there.
  EXPECT_EQ(run.rfind("{eb#", 0), 0u);                // a recording
  const std::string kick = text("kick");
  EXPECT_NE(kick.find("{ca"), std::string::npos);  // phrases
  EXPECT_NE(kick.find("{cd"), std::string::npos);  // phrasal verbs
  EXPECT_NE(text("the").find("definite article"), std::string::npos);
  EXPECT_NE(text("Lexivara").find("WordNet 3.0 Copyright 2006 by Princeton University"),
            std::string::npos);
}

// What a reader of the real data meets: lemmas filed where they belong,
// forms leading on to their word, today's words, the phrases of function
// words, and one main stress in every word.
TEST_F(DefaultData, ReadsAsAReaderExpects) {
  const DictSource& d = Source();
  DictionaryFile dict;
  ASSERT_EQ(dict.Open((kDataDir + "/lexvra.dic").c_str()), DictStatus::Ok);
  auto shown = [&](const char* typed) {
    int32_t entry = -1;
    EXPECT_EQ(LookupWordAnyCase(dict, typed, LookupLadder::QuickLookup, &entry), DictStatus::Ok);
    return entry;
  };
  struct Case {
    const char* typed;
    const char* headword;  // the entry a reader lands on
    const char* shows;     // a piece of its text
  } cases[] = {
      {"Weizenbock", "ale", "{bcWeizenbock} {ala wheat beer, a kind of ale}"},
      {"genus Psidium", "guava", "genus of the guava"},
      {"are", "are", "{cn{bcare}: present tense of {bm{dk#"},
      {"teeth", "teeth", "{cn{bcteeth}: plural of {bm{dk#"},
      {"smartphone", "smartphone", "a mobile phone that also works as a small computer"},
      {"selfies", "selfie", "a photograph that you take of yourself"},
      {"look forward to", "look", "{bclook forward to}"},
      {"looking forward to", "look", "{bclook forward to}"},
      {"rebus", "rebus", "{cb&qb&sf&ro&qh&ri&qi&sg}"},  // /ˈriːbəs/
  };
  for (const Case& c : cases) {
    const int32_t entry = shown(c.typed);
    ASSERT_GE(entry, 0) << c.typed;
    EXPECT_EQ(d.keys[entry], c.headword) << c.typed;
    EXPECT_NE(d.entries[entry].find(c.shows), std::string::npos)
        << c.typed << ": " << d.entries[entry].substr(0, 600);
  }
  (void)dict.Close();
  // No phrase under a function word (more, with, the) that does not hold
  // it; every word of two syllables or more says one main stress.
  const std::set<std::string> functionWords = [] {
    std::set<std::string> out;
    std::vector<WrittenPart> parts;
    EXPECT_TRUE(ParseFunctionWords(BuiltInFunctionWords(), &parts).ok());
    for (const WrittenPart& p : parts)
      if (!p.phrase) out.insert(p.word);
    return out;
  }();
  for (std::size_t i = 0; i < d.keys.size(); ++i) {
    const std::string& text = d.entries[i];
    if (functionWords.count(d.keys[i])) {
      const std::size_t phrases = text.find("{ca");
      for (std::size_t at =
               text.find("{cn{bc", phrases == std::string::npos ? text.size() : phrases);
           at != std::string::npos; at = text.find("{cn{bc", at + 6)) {
        const std::string title = text.substr(at + 6, text.find('}', at + 6) - at - 6);
        EXPECT_NE(Lower(title).find(Lower(d.keys[i])), std::string::npos)
            << title << " under " << d.keys[i];
      }
    }
    const std::size_t cb = text.find("{cb");
    if (cb == std::string::npos || cb > 80 || d.keys[i].find(' ') != std::string::npos) continue;
    const std::string markup = text.substr(cb + 3, text.find('}', cb) - cb - 3);
    int syllables = 0;
    pron::MainStressSyllable(markup, &syllables, nullptr);
    std::size_t primaries = 0;
    for (std::size_t at = markup.find("&qb"); at != std::string::npos;
         at = markup.find("&qb", at + 3))
      ++primaries;
    if (syllables >= 2) {
      EXPECT_EQ(primaries, 1u) << d.keys[i];
    }
  }
}

// The sound file: a big-endian offset table, then one WAVE image per sound,
// one sound per line of the sounded-word list.
TEST_F(DefaultData, SoundsAreValidWaveImagesMatchingTheEntries) {
  std::ifstream in(kDataDir + "/lexvra.snd", std::ios::binary);
  if (!in) GTEST_SKIP() << "no lexvra.snd yet (recordings still being built?)";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string snd = bytes.str();
  auto be32 = [&](std::size_t at) {
    return (uint32_t(uint8_t(snd[at])) << 24) | (uint32_t(uint8_t(snd[at + 1])) << 16) |
           (uint32_t(uint8_t(snd[at + 2])) << 8) | uint32_t(uint8_t(snd[at + 3]));
  };
  auto le32 = [&](std::size_t at) {
    return uint32_t(uint8_t(snd[at])) | (uint32_t(uint8_t(snd[at + 1])) << 8) |
           (uint32_t(uint8_t(snd[at + 2])) << 16) | (uint32_t(uint8_t(snd[at + 3])) << 24);
  };
  ASSERT_GE(snd.size(), 8u);
  EXPECT_LE(snd.size(), 300000000u);
  const uint32_t tableEnd = be32(0);
  ASSERT_EQ(tableEnd % 4, 0u);
  const uint32_t count = tableEnd / 4 - 1;
  std::ifstream list(kDataDir + "/lexvra-sounds.txt");
  std::size_t words = 0;
  for (std::string line; std::getline(list, line);) ++words;
  EXPECT_EQ(count, words);
  ASSERT_EQ(be32(4 * count), snd.size());
  double speech = 0;  // seconds
  for (uint32_t n = 0; n < count; ++n) {
    const uint32_t start = be32(4 * n), end = be32(4 * n + 4);
    ASSERT_LE(start, end);
    ASSERT_GE(end - start, 44u) << n;
    ASSERT_EQ(snd.compare(start, 4, "RIFF"), 0) << n;
    ASSERT_EQ(le32(start + 4) + 8, end - start) << n;
    ASSERT_EQ(snd.compare(start + 8, 8, "WAVEfmt "), 0) << n;
    // Stored compactly as IMA ADPCM, mono, at 16 kHz or more.
    ASSERT_EQ(uint8_t(snd[start + 20]) | (uint8_t(snd[start + 21]) << 8), 0x11) << n;
    ASSERT_EQ(uint8_t(snd[start + 22]), 1) << n;
    ASSERT_GE(le32(start + 24), 16000u) << n;
    // Readers get every sound as plain 16-bit PCM of the same rate.
    std::vector<uint8_t> pcm;
    ASSERT_EQ(ExtractSound(reinterpret_cast<const uint8_t*>(snd.data()), snd.size(), n, &pcm),
              SoundReadStatus::Ok)
        << n;
    WavePcm wave;
    ASSERT_TRUE(ReadWaveImage(pcm.data(), pcm.size(), &wave)) << n;
    ASSERT_EQ(wave.bitsPerSample, 16) << n;
    ASSERT_EQ(uint32_t(wave.sampleRate), le32(start + 24)) << n;
    speech += double(wave.dataBytes) / 2 / wave.sampleRate;
  }
  // Normal speed: about half a second a word or more (sped-up speech ran
  // well under 0.45 s a word).
  EXPECT_GT(speech / count, 0.5);
  // Every sound number in the entries is in the table.
  for (const std::string& text : Source().entries) {
    if (text.rfind("{eb#", 0) != 0) continue;
    ASSERT_LT(std::stoul(text.substr(4)), count);
  }
}

// The recordings are those a fresh process makes of the sounded words: the
// default build makes them in a process that has not said the dictionary's
// pronunciations (espeak-ng carries what it said into every later word).
TEST_F(DefaultData, RecordingsAreThoseAFreshProcessMakes) {
  std::ifstream in(kDataDir + "/lexvra.snd", std::ios::binary);
  if (!in) GTEST_SKIP() << "no lexvra.snd yet (recordings still being built?)";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string snd = bytes.str();
  std::ifstream list(kDataDir + "/lexvra-sounds.txt");
  std::vector<std::string> words;
  for (std::string line; words.size() < 3 && std::getline(list, line);) words.push_back(line);
  ASSERT_EQ(words.size(), 3u);
  test::TempDir dir;
  const std::string fresh = dir.File("fresh.snd");
  pron::SoundBuildOptions options;
  pron::SoundBuildStats stats;
  ASSERT_TRUE(pron::BuildSoundFile(words, fresh, options, &stats).ok());
  std::ifstream made(fresh, std::ios::binary);
  std::ostringstream madeBytes;
  madeBytes << made.rdbuf();
  const std::string three = madeBytes.str();
  auto be32 = [](const std::string& f, std::size_t at) {
    return (uint32_t(uint8_t(f[at])) << 24) | (uint32_t(uint8_t(f[at + 1])) << 16) |
           (uint32_t(uint8_t(f[at + 2])) << 8) | uint32_t(uint8_t(f[at + 3]));
  };
  for (std::size_t n = 0; n < 3; ++n) {
    const std::string a = snd.substr(be32(snd, 4 * n), be32(snd, 4 * n + 4) - be32(snd, 4 * n));
    const std::string b =
        three.substr(be32(three, 4 * n), be32(three, 4 * n + 4) - be32(three, 4 * n));
    EXPECT_TRUE(a == b) << "sound " << n << " (" << words[n] << ")";
  }
}

// The steps' stamps name the output folder however it is spelled: the set-up
// builds into build/data, this test into its absolute path, and neither
// rebuilds what the other made.
TEST_F(DefaultData, AnotherSpellingOfTheFolderFindsTheDataUpToDate) {
  for (const char* folder : {"data", "./data/../data"}) {
    const std::string command = "cd \"" + std::string(LEXVRA_BINARY_DIR) + "\" && \"" +
                                LEXVRA_BUILD_PROGRAM + "\" default --out " + folder +
                                " --only dictionary,games,docs 2>&1";
    std::string output;
    ASSERT_EQ(test::RunCommand(command, &output), 0) << output;
    for (const char* note : {"lexvra.dic is up to date", "lexvra.gdb is up to date",
                             "lxvpreli.pdf and lxvendma.pdf are up to date"})
      EXPECT_NE(output.find(note), std::string::npos) << folder << ": " << note << "\n" << output;
  }
}

}  // namespace
}  // namespace lexvra::data
