// A headword's readings against the installed espeak-ng (skipped without
// it): the parts of speech espeak-ng tells by context, the corrections
// table, and capitalised words said as espeak-ng says them.
#include "tools/pron/PronAlphabet.h"
#include "tools/pron/Readings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lexvra::pron {
namespace {

class ReadingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!m_pronouncer.Open().ok()) GTEST_SKIP() << "espeak-ng or its en-gb voice is missing";
  }
  std::string Shown(const char* word, Reading reading) {
    SaidWord said;
    EXPECT_TRUE(Say(m_pronouncer, word, reading, &said).ok()) << word;
    return MarkupToUnicode(said.markup);
  }
  Pronouncer m_pronouncer;
};

TEST_F(ReadingsTest, SaysEachPartOfSpeechOfAHeteronym) {
  struct Case {
    const char* word;
    Reading reading;
    const char* shown;
  };
  const Case cases[] = {
      {"tear", Reading::Noun, "tɪə"},
      {"tear", Reading::Verb, "tɛː"},
      {"record", Reading::Noun, "ˈrɛkɔːd"},
      {"record", Reading::Verb, "rɪˈkɔːd"},
      {"present", Reading::Verb, "prɪˈzɛnt"},
      {"present", Reading::Adjective, "ˈprɛz(ə)nt"},
      {"wind", Reading::Verb, "waɪnd"},
      {"live", Reading::Adjective, "laɪv"},
      {"minute", Reading::Adjective, "maɪˈnjuːt"},
      {"subject", Reading::Verb, "səbˈdʒɛkt"},
      {"sesquipedalian", Reading::Alone, "ˌsɛskwɪpɪˈdeɪlɪən"},
      {"rebus", Reading::Alone, "ˈriːbəs"},
      {"paralogism", Reading::Alone, "pəˈralədʒɪz(ə)m"},
      {"epitome", Reading::Alone, "ɪˈpɪtəmi"},
      {"recipe", Reading::Alone, "ˈrɛsɪpi"},
      // Capitals as espeak-ng reads them: a name, and letters spelled out.
      {"Polish", Reading::Alone, "ˈpəʊlɪʃ"},
      {"polish", Reading::Alone, "ˈpɒlɪʃ"},
      {"US", Reading::Alone, "ˌjuːˈɛs"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.word, c.reading), c.shown) << c.word;
}

TEST_F(ReadingsTest, ARecordingSaysWhatTheEntryShows) {
  // A reading espeak-ng gives from context or the table is spoken as its
  // phonemes, which read back to the same pronunciation; a word read alone
  // is spoken as itself.
  SaidWord verb, alone;
  ASSERT_TRUE(Say(m_pronouncer, "tear", Reading::Verb, &verb).ok());
  EXPECT_EQ(verb.spoken.rfind("[[", 0), 0u) << verb.spoken;
  std::string ipa;
  ASSERT_TRUE(m_pronouncer.Ipa(verb.spoken, &ipa).ok());
  EXPECT_EQ(IpaToMarkup(ipa), verb.markup);
  ASSERT_TRUE(Say(m_pronouncer, "happy", Reading::Alone, &alone).ok());
  EXPECT_EQ(alone.spoken, "happy");
}

// One main stress in every word of two syllables or more: of two the last
// stays, a word with only a lighter one has it made main; and the stress
// table moves it where CMU and GCIDE put it, on a full vowel. The
// recording says what the entry shows.
TEST_F(ReadingsTest, EveryWordHasOneMainStressWhereTheSourcesPutIt) {
  struct Case {
    const char* word;
    const char* shown;
  } cases[] = {
      {"anticipation", "anˌtɪsɪˈpeɪʃ(ə)n"},  // espeak-ng: two main stresses
      {"auctioneer", "ˌɔːkʃ(ə)ˈnɪə"},
      {"any", "ˈɛni"},  // espeak-ng: only a lighter stress
      {"upon", "əˈpɒn"},
      {"baptismal", "bapˈtɪsm(ə)l"},  // from the stress table
  };
  for (const Case& c : cases) {
    SaidWord said;
    ASSERT_TRUE(Say(m_pronouncer, c.word, Reading::Alone, &said).ok()) << c.word;
    EXPECT_EQ(MarkupToUnicode(said.markup), c.shown) << c.word;
    std::string ipa;
    ASSERT_TRUE(m_pronouncer.Ipa(said.spoken, &ipa).ok()) << said.spoken;
    EXPECT_EQ(IpaToMarkup(ipa), said.markup) << c.word;
  }
  EXPECT_EQ(CorrectedMainStress("baptismal"), 1);
  EXPECT_EQ(CorrectedMainStress("happy"), -1);
  EXPECT_GT(StressCorrectionCount(), 100u);
  // A move the word cannot take (onto a schwa, or a syllable it lacks)
  // leaves it alone.
  EXPECT_EQ(WithMainStressOn(m_pronouncer, "@b'aUt", 0), "");
  EXPECT_EQ(WithMainStressOn(m_pronouncer, "@b'aUt", 5), "");
  EXPECT_EQ(WithMainStressOn(m_pronouncer, "r'I2bju:z", 1), "rI2bj'u:z");
}

TEST(OnePrimaryStress, TheLastMainStressStaysAndALighterOneRisesAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {"ant'IsIp'eIS@n", "ant,IsIp'eIS@n"},
      {",Eni", "'Eni"},
      {"@p,0n", "@p'0n"},
      {"'aI s,kri:m", "'aI s'kri:m"},
      {"h'api", "h'api"},
      {"s0p@", "s'0p@"},
      {"aU@z", "aU@z"},
      {"faI@", "f'aI@"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(WithOnePrimaryStress(in), want) << in;
}

TEST(MainStress, SyllablesCountAsTheAlphabetDoes) {
  struct Case {
    const char* ipa;
    int main;
    int syllables;
    bool full;
  } cases[] = {
      {"hˈapi", 0, 2, true},          {"ɐbˈaʊt", 1, 2, true},        {"ɹˌiːɐsˈɛs", 2, 3, true},
      {"fˈaɪə", 0, 2, true},          {"ɹˈʌn", -1, 1, false},        {"nˈɜːs", -1, 1, false},
      {"ˈaɪs kɹˈiːm", -1, -1, false}, {"pəɹˈalədʒɪzəm", 1, 5, true},
  };
  for (const Case& c : cases) {
    int syllables = 0;
    bool full = false;
    EXPECT_EQ(MainStressSyllable(IpaToMarkup(c.ipa), &syllables, &full), c.main) << c.ipa;
    EXPECT_EQ(syllables, c.syllables) << c.ipa;
    EXPECT_EQ(full, c.full) << c.ipa;
  }
}

TEST_F(ReadingsTest, EveryCorrectionChangesWhatEspeakSays) {
  // A correction espeak-ng has come to agree with (or one it cannot read)
  // is dead weight or a typing error.
  std::set<std::string> seen;
  for (const Correction& c : Corrections()) {
    EXPECT_TRUE(seen.insert(std::string(c.word) + "/" + std::to_string(int(c.reading))).second)
        << c.word;
    SaidWord corrected;
    ASSERT_TRUE(Say(m_pronouncer, c.word, c.reading, &corrected).ok()) << c.word;
    std::string own;
    ASSERT_TRUE(m_pronouncer.Markup(c.word, &own).ok()) << c.word;
    std::string context;
    if (c.reading != Reading::Alone) {
      static const char* const kWords[] = {"", "the ", "to ", "is ", ""};
      ASSERT_TRUE(m_pronouncer.Ipa(std::string(kWords[int(c.reading)]) + c.word, &context).ok());
      context = IpaToMarkup(context.substr(context.rfind(' ') + 1));
    }
    EXPECT_NE(corrected.markup, c.reading == Reading::Alone ? own : context) << c.word;
  }
}

}  // namespace
}  // namespace lexvra::pron
