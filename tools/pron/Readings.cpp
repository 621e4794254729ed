#include "tools/pron/Readings.h"

#include "tools/pron/PronAlphabet.h"

#include <algorithm>

namespace lexvra::pron {
namespace {

// Checked one by one against GCIDE's respelling and by ear; kept sorted by
// word, then reading.
const std::vector<Correction> kCorrections = {
    {"august", Reading::Alone, "O:g'Vst", "Au*gust\", a."},
    {"compact", Reading::Noun, "k'0mpakt", "Com\"pact, n. (k[o^]m\"p[a^]kt)"},
    {"egress", Reading::Noun, "'i:grEs", "E\"gress, n."},
    {"epitome", Reading::Alone, "I2p'It@mi", "E*pit\"o*me"},
    {"invalid", Reading::Noun, "'Inv@lId", "In\"va*lid"},
    {"invalid", Reading::Verb, "'Inv@lId", "In\"va*lid, v. t."},
    {"minute", Reading::Adjective, "maInj'u:t", "m[imac]*n[=u]t\""},
    {"recipe", Reading::Alone, "r'EsIpi", "r[e^]s\"[i^]*p[-e]"},
    {"sesquipedalian", Reading::Alone, "s,EskwIpId'eIli@n", "Ses`qui*pe*da\"li*an"},
    {"simile", Reading::Alone, "s'ImIli", "Sim\"i*le"},
    {"sow", Reading::Noun, "s'aU", "Sow, n. (swine)"},
    {"subject", Reading::Verb, "s@bdZ'Ekt", "Sub*ject\", v. t."},
};

// The word that tells espeak-ng the part of speech of the word after it.
const char* ContextWord(Reading reading) {
  switch (reading) {
    case Reading::Noun:
      return "the";
    case Reading::Verb:
      return "to";
    case Reading::Adjective:
      return "is";
    case Reading::Alone:
    case Reading::Adverb:
      break;
  }
  return nullptr;
}

bool AllLetters(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

Status FromPhonemes(Pronouncer& pronouncer, const std::string& phonemes, SaidWord* out) {
  out->spoken = "[[" + phonemes + "]]";
  std::string ipa;
  if (Status st = pronouncer.Ipa(out->spoken, &ipa); !st.ok()) return st;
  out->markup = IpaToMarkup(ipa);
  return out->markup.empty() ? Status::NotFound("no pronunciation for " + out->spoken)
                             : Status::Ok();
}

}  // namespace

const std::vector<Correction>& Corrections() {
  return kCorrections;
}

const char* CorrectedPhonemes(std::string_view word, Reading reading) {
  const char* any = nullptr;
  for (const Correction& c : kCorrections) {
    if (word != c.word) continue;
    if (c.reading == reading) return c.phonemes;
    if (c.reading == Reading::Alone) any = c.phonemes;
  }
  return any;
}

Status Say(Pronouncer& pronouncer, std::string_view word, Reading reading, SaidWord* out) {
  *out = SaidWord();
  if (const char* phonemes = CorrectedPhonemes(word, reading))
    return FromPhonemes(pronouncer, phonemes, out);
  if (const char* context = ContextWord(reading); context && AllLetters(word)) {
    // "to tear" gives "t@ t'e@": the phonemes after the first word.
    std::string phonemes;
    if (pronouncer.Phonemes(std::string(context) + " " + std::string(word), &phonemes).ok()) {
      const std::size_t space = phonemes.find(' ');
      if (space != std::string::npos && phonemes.find(' ', space + 1) == std::string::npos)
        return FromPhonemes(pronouncer, phonemes.substr(space + 1), out);
    }
  }
  out->spoken = std::string(word);
  return pronouncer.Markup(word, &out->markup);
}

}  // namespace lexvra::pron
