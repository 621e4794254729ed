// The pronouncer against the installed espeak-ng (skipped without it).
#include "tools/pron/PronAlphabet.h"
#include "tools/pron/Pronouncer.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra::pron {
namespace {

class PronouncerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!m_pronouncer.Open().ok()) GTEST_SKIP() << "espeak-ng or its en-gb voice is missing";
  }
  Pronouncer m_pronouncer;
};

TEST(PronouncerClosedTest, RefusesBeforeOpen) {
  Pronouncer p;
  std::string text;
  Speech speech;
  EXPECT_EQ(p.Ipa("cat", &text).code(), Status::Code::kUsage);
  EXPECT_EQ(p.Markup("cat", &text).code(), Status::Code::kUsage);
  EXPECT_EQ(p.Speak("cat", &speech).code(), Status::Code::kUsage);
  EXPECT_EQ(p.SetRate(175).code(), Status::Code::kUsage);
}

TEST_F(PronouncerTest, BritishVowelsAndTieBars) {
  std::string ipa;
  ASSERT_TRUE(m_pronouncer.Ipa("nurse", &ipa).ok());
  EXPECT_EQ(ipa, "nˈɜːs");
  ASSERT_TRUE(m_pronouncer.Ipa("judge", &ipa).ok());
  EXPECT_NE(ipa.find("d\u0361ʒ"), std::string::npos) << ipa;  // one phoneme, tied
  std::string markup;
  ASSERT_TRUE(m_pronouncer.Markup("happy", &markup).ok());
  EXPECT_EQ(markup, "&qb&rn&rh&se&ro");
}

TEST_F(PronouncerTest, TextThatIsNotOneClause) {
  std::string ipa;
  // Words with spaces and clause punctuation come back whole: espeak-ng
  // hands out one clause per call.
  ASSERT_TRUE(m_pronouncer.Ipa("ice cream", &ipa).ok());
  EXPECT_EQ(IpaToDisplay(ipa), "ˈaɪs ˈkriːm");
  ASSERT_TRUE(m_pronouncer.Ipa("yes, no", &ipa).ok());
  EXPECT_EQ(IpaToDisplay(ipa), "ˈjɛs ˈnəʊ");  // two syllables in all: stressed
  ASSERT_TRUE(m_pronouncer.Ipa("line\none", &ipa).ok());
  EXPECT_NE(ipa.find(' '), std::string::npos);
  EXPECT_EQ(m_pronouncer.Ipa("", &ipa).code(), Status::Code::kNotFound);
  EXPECT_EQ(m_pronouncer.Ipa("  ", &ipa).code(), Status::Code::kNotFound);
}

TEST_F(PronouncerTest, KeyExamplesHaveTheirSymbols) {
  // The pronunciation key's examples, transcribed by the installed voice,
  // still show the sound they illustrate.
  for (const KeySymbol& k : PronunciationKey()) {
    std::string markup;
    ASSERT_TRUE(m_pronouncer.Markup(k.example, &markup).ok()) << k.example;
    EXPECT_NE(markup.find(k.markup), std::string::npos)
        << k.example << " /" << MarkupToUnicode(markup) << "/ lacks " << k.shows;
  }
}

TEST_F(PronouncerTest, SpeaksAtTheVoiceRate) {
  Speech speech;
  ASSERT_TRUE(m_pronouncer.Speak("hello", &speech).ok());
  EXPECT_EQ(speech.sampleRate, 22050);
  // A short word: between a tenth of a second and two seconds, silence included.
  EXPECT_GT(speech.samples.size(), 2205u);
  EXPECT_LT(speech.samples.size(), 44100u);
  EXPECT_EQ(m_pronouncer.SetRate(10).code(), Status::Code::kUnavailable);
}

}  // namespace
}  // namespace lexvra::pron
