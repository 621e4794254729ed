// The IPA-to-alphabet mapping on stored IPA (as espeak-ng's British voice
// writes it), so these cases do not depend on espeak-ng being installed.
#include "format/CharacterTable.h"
#include "tools/pron/PronAlphabet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lexvra::pron {
namespace {

// Splits markup into its codes and plain characters; true when every code
// names a kind "2" row and every other byte is a plain ASCII letter.
bool OnlyAlphabet(const std::string& markup, std::string* bad) {
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] == '&') {
      int row = i + 2 < markup.size() ? SpecialCharRowOf(markup[i + 1], markup[i + 2]) : -1;
      if (row < 0 || SpecialCharAt(row).kind != kKindPhonetic) {
        *bad = markup.substr(i, 3);
        return false;
      }
      i += 2;
    } else if (!(markup[i] >= 'a' && markup[i] <= 'z')) {
      *bad = markup.substr(i, 1);
      return false;
    }
  }
  return true;
}

struct Case {
  const char* word;
  const char* ipa;    // espeak-ng en-gb, with tie bars
  const char* shown;  // MarkupToUnicode(IpaToMarkup(ipa))
};

// Words chosen for one rule each: vowel approximations, stress placement,
// one-syllable words, optional schwas, multi-word text, nasal vowels.
const Case kCases[] = {
    {"run", "ɹˈʌn", "rʌn"},  // ɹ -> r; one syllable: no stress
    {"cat", "kˈat", "kat"},
    {"happy", "hˈapi", "ˈhapi"},                   // stress moves before the onset
    {"nurse", "nˈɜːs", "nəːs"},                    // ɜː -> əː
    {"square", "skwˈe͡ə", "skwɛː"},                 // e͡ə -> ɛː
    {"near", "nˈi͡ə", "nɪə"},                       // i͡ə -> ɪə
    {"fire", "fˈa͡ɪ͡ə", "ˈfaɪə"},                    // the triphthong counts as two syllables
    {"about", "ɐbˈa͡ʊt", "əˈbaʊt"},                 // ɐ -> ə
    {"extreme", "ɛkstɹˈiːm", "ɛkˈstriːm"},         // longest onset: str, not kstr
    {"understand", "ˌʌndəstˈand", "ˌʌndəˈstand"},  // secondary stress stays at the start
    {"bottle", "bˈɒtə͡l", "ˈbɒt(ə)l"},              // syllabic l after a consonant
    {"usual", "jˈuːʒuːə͡l", "ˈjuːʒuːəl"},           // ... but not after a vowel
    {"button", "bˈʌtən", "ˈbʌt(ə)n"},              // ə before n after t
    {"cinema", "sˈɪnəmə", "ˈsɪnəmə"},              // ə before m after n stays
    {"rhythm", "ɹˈɪðəm", "ˈrɪð(ə)m"},
    {"personal", "pˈɜːsənə͡l", "ˈpəːsən(ə)l"},  // no (ə) before a vowel
    {"judge", "d͡ʒˈʌd͡ʒ", "dʒʌdʒ"},
    {"ice cream", "ˈa͡ɪs kɹˈiːm", "ˈaɪs ˈkriːm"},  // word space, narrow blank
    {"croissant", "kwˈɑːsɑ̃", "ˈkwɑːsɑ̃"},
    {"the", "ðə", "ðə"},
    {"loch", "lˈɒx", "lɒx"},
    {"boutonniere", "buːʔnˈi͡ə", "buːˈnɪə"},  // glottal stop dropped
    {"tolkien", "tolkˈiːn", "tɒlˈkiːn"},     // o -> ɒ
    {"American letter", "lˈɛɾɚ", "ˈlɛtə"},   // other voices' symbols
    {"American go", "ɡˈo͡ʊ", "gəʊ"},
};

TEST(PronAlphabetTest, MapsWordsAsTheDictionaryWritesThem) {
  for (const Case& c : kCases) {
    std::string markup = IpaToMarkup(c.ipa);
    EXPECT_EQ(MarkupToUnicode(markup), c.shown) << c.word << " " << c.ipa;
    std::string bad;
    EXPECT_TRUE(OnlyAlphabet(markup, &bad)) << c.word << ": " << bad;
  }
}

TEST(PronAlphabetTest, ExactCodesOfAWord) {
  // /ˈhapi/: stress, h, a, p, i.
  EXPECT_EQ(IpaToMarkup("hˈapi"), "&qb&rn&rh&se&ro");
  // Length mark and the optional schwa's brackets are codes too.
  EXPECT_EQ(IpaToMarkup("bˈɒtə͡l"), "&qb&ri&rb&sh&qd&qi&qe&sb");
  EXPECT_EQ(IpaToMarkup("sˈiː"), "&sg&ro&qh");
  EXPECT_EQ(IpaToMarkup("ˈa͡ɪs kɹˈiːm"), "&qb&rh&qm&sg&qa&qb&sa&sf&ro&qh&sc");
}

TEST(PronAlphabetTest, EveryMappingWritesOnlyTheAlphabet) {
  for (const IpaMapping& m : IpaMappings()) {
    std::string bad;
    EXPECT_TRUE(OnlyAlphabet(m.markup, &bad)) << m.ipa << " -> " << m.markup << ": " << bad;
    // What a symbol maps to alone (a stress mark alone is dropped with its
    // one-syllable word, so look at the table's own markup).
    if (std::string(m.markup).empty()) {
      EXPECT_NE(std::string(m.note), "") << m.ipa << " is dropped without a reason";
    }
  }
}

TEST(PronAlphabetTest, KeyCoversEveryCodeTheBritishVoiceGets) {
  std::string keyCodes;
  for (const KeySymbol& k : PronunciationKey()) {
    std::string bad;
    EXPECT_TRUE(OnlyAlphabet(k.markup, &bad)) << k.shows << ": " << bad;
    EXPECT_EQ(MarkupToUnicode(k.markup), k.shows);
    // The example's transcription contains the symbol.
    std::string example = IpaToMarkup(k.exampleIpa);
    EXPECT_NE(example.find(k.markup), std::string::npos)
        << k.example << " /" << MarkupToUnicode(example) << "/ lacks " << k.shows;
    keyCodes += k.markup;
  }
  // Every code a British-voice symbol maps to appears in the key, except
  // the few the voice never produces in English words.
  const std::string notInEnglish[] = {"ɒ̃", "ã", "æ̃", "ɛ̃", "œ̃", "œ", "ɲ", "ʀ"};
  for (const IpaMapping& m : IpaMappings()) {
    bool skip = false;
    for (const std::string& s : notInEnglish) skip = skip || s == m.ipa;
    for (std::size_t i = 0; !skip && i + 2 < std::strlen(m.markup); i += 3) {
      std::string code(m.markup + i, 3);
      EXPECT_NE(keyCodes.find(code), std::string::npos) << m.ipa << " gives " << code;
    }
  }
}

TEST(PronAlphabetTest, StrangeInputIsDroppedNotCopied) {
  EXPECT_EQ(IpaToMarkup(""), "");
  EXPECT_EQ(IpaToMarkup("   "), "");
  // Characters with no mapping, stray combining marks and ties, markup
  // bytes and malformed UTF-8 never reach the output.
  EXPECT_EQ(IpaToMarkup("{}\\#&<>"), "");
  EXPECT_EQ(IpaToMarkup("\xE2\x82"), "");  // cut UTF-8 sequence
  EXPECT_EQ(IpaToMarkup("\xFF"
                        "k\xC3"),
            "&sa");                                // bad bytes around a k
  EXPECT_EQ(IpaToMarkup("\u0361\u0303k"), "&sa");  // marks with no letter
  EXPECT_EQ(IpaToMarkup("kˈ"), "&sa");             // stress with no vowel, one word
  EXPECT_EQ(IpaToMarkup("ˈˈa"), "&rh");
}

TEST(PronAlphabetTest, MarkupToUnicodeLeavesOtherTextAlone) {
  EXPECT_EQ(MarkupToUnicode("&qi&qh"), "əː");
  EXPECT_EQ(MarkupToUnicode("x&"), "x&");
  EXPECT_EQ(MarkupToUnicode("&zz"), "&zz");  // no such row
  EXPECT_EQ(IpaToDisplay("nˈɜːs"), "nəːs");
}

}  // namespace
}  // namespace lexvra::pron
