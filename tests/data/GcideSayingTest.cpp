// GCIDE's sayings of homographs: the stressed syllable and the respelling
// read from GCIDE's headers, and whether two homographs are said apart.
#include "tools/data/GcideSaying.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lexvra::data {
namespace {

// Two entry headers of one spelling, as the dictd text writes them.
struct PairCase {
  const char* name;
  const char* first;
  const char* second;
  Comparison expected;
};

TEST(GcideSayingTest, TellsHomographsSaidApart) {
  const PairCase cases[] = {
      // The stress moves: syllabified forms alone tell it.
      {"present", "Pres\"ent\\, a.", "Pre*sent\"\\, v. t.", Comparison::Different},
      {"record", "Rec\"ord\\ (r[e^]k\"[~e]rd), n.", "Re*cord\"\\ (r?*k?rd\"), v. t.",
       Comparison::Different},
      // The respelling's first alternative outweighs the syllabified form.
      {"perfect", "Per\"fect\\ (p[~e]r\"f[e^]kt), a.",
       "Per\"fect\\ (p[~e]r*f[e^]kt\" or p[~e]r\"f[e^]kt; 277), v.", Comparison::Different},
      // Only the lighter accent marks the noun's stress.
      {"refuse", "Re*fuse\"\\, v. t.", "Ref`use\\ (r?f\"?s;277), n.", Comparison::Different},
      // Another vowel; the marks inside the notation's brackets are letters.
      {"tear", "Tear\\ (t[=e]r), n.", "Tear\\ (t[^a]r), v. t.", Comparison::Different},
      {"lead", "Lead\\ (l[e^]d), n.", "Lead\\ (l[=e]d), v. t.", Comparison::Different},
      {"recipe", "Rec\"i*pe\\ (r[e^]s\"[i^]*p[-e]), n.", "Rec\"i*pe\\ (r[e^]s\"[i^]*p[-e]), v.",
       Comparison::Alike},
      // The stress agrees but a respelling is missing: excuse the noun ends
      // in s, the verb in z.
      {"excuse", "Ex*cuse\"\\, v. t.", "Ex*cuse\"\\, n.", Comparison::Unknown},
      // A respelling GCIDE lost a character of tells nothing.
      {"minute", "Min\"ute\\ (?; 277), n.", "Min\"ute\\, v. t.", Comparison::Unknown},
  };
  for (const PairCase& c : cases) {
    GcideDb db;
    // A blank line between entries; the word of the header is the case's name.
    std::string word = c.name;
    word[0] = char(word[0] - 'a' + 'A');
    db.Parse(word + " \\" + c.first + "\n   1. One sense.\n\n" + word + " \\" + c.second +
             "\n   1. Another sense.\n\n");
    ASSERT_EQ(db.Entries().size(), 2u) << c.name;
    EXPECT_EQ(Compare(SayingOf(db, 0), SayingOf(db, 1)), c.expected) << c.name;
  }
}

TEST(GcideSayingTest, AnEntryTakesTheRespellingOfTheRunItContinues) {
  GcideDb db;
  db.Parse(
      "Tear \\Tear\\ (t[=e]r), n. [AS. te['a]r.]\n   1. A drop.\n\n"
      "Tear \\Tear\\ (t[^a]r), v. t. [imp. {Tore}.]\n   1. To pull apart.\n\n"
      "Tear \\Tear\\, v. i.\n   To be rent.\n\n"
      "Tear \\Tear\\, n.\n   A rent.\n\n");
  ASSERT_EQ(db.Entries().size(), 4u);
  const GcideSaying verb = SayingOf(db, 1);
  EXPECT_EQ(verb.respelling, "t[^a]r");
  // The intransitive verb continues the transitive one ...
  EXPECT_EQ(SayingOf(db, 2).respelling, "t[^a]r");
  // ... but a noun after a verb starts a part of its own.
  EXPECT_FALSE(SayingOf(db, 3).Tells());
  EXPECT_EQ(Compare(SayingOf(db, 0), SayingOf(db, 2)), Comparison::Different);
}

TEST(GcideSayingTest, ReadsARespellingOfOneSyllableAsPhonemes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Lead \\Lead\\ (l[e^]d), n.", "l'Ed"},
      {"Lead \\Lead\\ (l[=e]d), v. t.", "l'i:d"},
      {"Bow \\Bow\\ (bou), n.", "b'aU"},
      {"Bass \\Bass\\ (b[.a]s), n.", "b'as"},
      // An r ending the syllable colours the vowel and is not said.
      {"Tear \\Tear\\ (t[=e]r), n.", "t'i@"},
      {"Tear \\Tear\\ (t[^a]r), v. t.", "t'e@"},
      {"Mouth \\Mouth\\ (mou[th]), v. t.", "m'aUD"},
      {"Cue \\Cue\\ (k[=u]), n.", "k'ju:"},
      // Not one syllable, no respelling, or a letter it does not know.
      {"Record \\Rec\"ord\\ (r[e^]k\"[~e]rd), n.", ""},
      {"Wind \\Wind\\, v. t.", ""},
      {"Tang \\Tang\\ (t[a^]n[gsl]), n.", ""},
  };
  for (const auto& [header, phonemes] : cases) {
    GcideDb db;
    db.Parse(std::string(header) + "\n   1. A sense.\n\n");
    ASSERT_EQ(db.Entries().size(), 1u) << header;
    EXPECT_EQ(OneSyllablePhonemes(SayingOf(db, 0)), phonemes) << header;
  }
}

}  // namespace
}  // namespace lexvra::data
