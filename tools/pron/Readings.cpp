/*
 * Works out how to say a word in a given reading, yielding both the text to hand to espeak-ng and
 * the matching dictionary markup. Say tries the hand-made corrections first, then the word behind
 * a short context word, then the word by itself with its stress mended. Changed phonemes go back
 * through the voice as "[[...]]" and the markup is made from the IPA that comes out, so print and
 * sound agree. The two tables are read-only once built, and the Pronouncer passed in must already
 * be open.
 */
#include "tools/pron/Readings.h"

#include "tools/pron/PronAlphabet.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace lexvra::pron {
namespace {

// Checked one by one against GCIDE's respelling or syllabified form and by
// ear (words GCIDE lacks, of today's English, by ear alone); kept sorted by
// word, then reading. Found by comparing the syllables
// and stress of GCIDE's headwords with espeak-ng's (a final e said as a
// vowel, a syllable dropped or spelled out) and by the heteronyms espeak-ng
// reads alike in every context.
const std::vector<Correction> kCorrections = {
    {"BFF", Reading::Alone, ",bi:Ef'Ef", "not in GCIDE; the letters said one by one"},
    {"COVID-19", Reading::Alone, "k'oUvId n,aInt'i:n", "not in GCIDE; COVID as in covert"},
    {"Chelyabinsk", Reading::Alone, "tSI#lj'A:bInsk",
     "not in GCIDE; Russian Chelyabinsk, stressed on lya"},
    {"EV", Reading::Alone, ",i:v'i:", "not in GCIDE; the letters said one by one"},
    {"IMO", Reading::Alone, ",aIEm'oU", "not in GCIDE; the letters said one by one"},
    {"NFT", Reading::Alone, ",EnEft'i:", "not in GCIDE; the letters said one by one"},
    {"abalone", Reading::Alone, ",ab@l'oUni", "Ab`a*lo\"ne ([a^]b`[.a]*l[=o]\"n[-e])"},
    {"acme", Reading::Alone, "'akmi", "ac\"me ([a^]k\"m[-e])"},
    {"acne", Reading::Alone, "'akni", "ac\"ne ([a^]k\"n[-e])"},
    {"aneurism", Reading::Alone, "'anjUrIz@m", "An\"eu*rism"},
    {"august", Reading::Alone, "O:g'Vst", "Au*gust\", a."},
    {"barista", Reading::Alone, "b@r'Ist@", "not in GCIDE; Italian barista, stressed on ri"},
    {"captcha", Reading::Alone, "k'aptS@", "not in GCIDE; capture + -a, one t"},
    {"chthonic", Reading::Alone, "T'0nIk", "Chthon\"ic"},
    {"cicerone", Reading::Alone, "tS,ItS@r'oUni", "Ci`ce*ro\"ne"},
    {"compact", Reading::Noun, "k'0mpakt", "Com\"pact, n. (k[o^]m\"p[a^]kt)"},
    {"demesne", Reading::Alone, "dI#m'eIn", "De*mesne\""},
    {"dilettante", Reading::Alone, "d,IlI#t'anti", "Dil`et*tan\"te"},
    {"egress", Reading::Noun, "'i:grEs", "E\"gress, n."},
    {"epitome", Reading::Alone, "I2p'It@mi", "E*pit\"o*me"},
    {"esports", Reading::Alone, "'i:spO:ts", "not in GCIDE; e (electronic) + sports"},
    {"facsimile", Reading::Alone, "faks'ImIli", "Fac*sim\"i*le"},
    {"heterogeneity", Reading::Alone, "h,Et@r@dZI#n'i:I#ti", "Het`er*o*ge*ne\"i*ty"},
    {"heterogeneous", Reading::Alone, "h,Et@r@dZ'i:ni@s", "Het`er*o*ge\"ne*ous"},
    {"homogeneity", Reading::Alone, "h,0m@dZI#n'i:I#ti", "Ho`mo*ge*ne\"i*ty"},
    {"homogeneous", Reading::Alone, "h,0m@dZ'i:ni@s", "Ho`mo*ge\"ne*ous"},
    {"hypophysectomize", Reading::Alone, "h,aIpoUfI#s'Ekt@maIz",
     "Hy*poph\"y*sis; -ectomize stressed as in appendectomy"},
    {"invalid", Reading::Noun, "'Inv@lId", "In\"va*lid, n."},
    {"invalid", Reading::Verb, "'Inv@lId", "In\"va*lid, v. t."},
    {"kombucha", Reading::Alone, "k0mb'u:tS@", "not in GCIDE; stressed on its second syllable"},
    {"minute", Reading::Adjective, "maInj'u:t", "Mi*nute\", a. (m[imac]*n[=u]t\")"},
    {"oleoresin", Reading::Alone, ",oUlI@r'EzIn", "O`le*o*res\"in"},
    {"oophorectomy", Reading::Alone, ",oU@f@r'Ekt@mi", "O`o*pho*rec\"to*my"},
    {"overgrowth", Reading::Alone, "'oUv3groUT",
     "over + growth, a noun stressed on its first part as overflow"},
    {"paralogism", Reading::Alone, "p@r'al@dZIz@m", "Pa*ral\"o*gism"},
    {"praseodymium", Reading::Alone, "pr,eIzI@d'Imi@m", "Pra`se*o*dym\"i*um"},
    {"prolegomenon", Reading::Alone, "pr,0lI#g'0mIn@n", "Prol`e*gom\"e*non"},
    {"proletarian", Reading::Alone, "pr,oUlI#t'e@ri@n", "Prol`e*ta\"ri*an"},
    {"provenience", Reading::Alone, "pr@v'i:ni@ns", "Pro*ve\"ni*ence"},
    {"putout", Reading::Alone, "p'UtaUt", "put + out, a noun stressed on its first part as input"},
    {"pyuria", Reading::Alone, "paIj'U@ri@", "Py*u\"ri*a"},
    {"rebus", Reading::Alone, "r'i:b@s", "Re\"bus (r[=e]\"b[u^]s)"},
    {"recipe", Reading::Alone, "r'EsIpi", "Rec\"i*pe (r[e^]s\"[i^]*p[-e])"},
    {"reveille", Reading::Alone, "rI#v'ali", "Re*veil\"le"},
    {"saltpeter", Reading::Alone, "s,O:ltp'i:t3", "Salt`pe\"ter"},
    {"septuagenarian", Reading::Alone, "s,EptjU@dZI#n'e@ri@n", "Sep`tu*a*ge*na\"ri*an"},
    {"sesquipedalian", Reading::Alone, "s,EskwIpId'eIli@n", "Ses`qui*pe*da\"li*an"},
    {"sexagenarian", Reading::Alone, "s,Eks@dZI#n'e@ri@n", "Sex`a*ge*na\"ri*an"},
    {"simile", Reading::Alone, "s'ImIli", "Sim\"i*le"},
    {"sow", Reading::Noun, "s'aU", "Sow, n. (swine; AS. sugu)"},
    {"subject", Reading::Verb, "s@bdZ'Ekt", "Sub*ject\", v. t."},
    {"triennial", Reading::Alone, "traI'Eni@l", "Tri*en\"ni*al"},
    {"vlog", Reading::Alone, "vl'0g", "not in GCIDE; one syllable, as blog"},
    {"wrongheadedly", Reading::Alone, "r0Nh'EdIdli", "wrongheaded + -ly, stressed as wrongheaded"},
};

// The word that tells espeak-ng the part of speech of the word after it.
const char* ContextWord(Reading reading) {
  // An adverb has no context word here, so like Alone it gives null, which makes Say skip the
  // context step.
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

// ASCII letters only: a hyphen, apostrophe, space, digit, accented letter or "[[" sends the word
// past the context step, which counts on the text being exactly two words.
bool AllLetters(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

Status FromPhonemes(Pronouncer& pronouncer, const std::string& phonemes, SaidWord* out);

// The word as espeak-ng says it alone, its stress mended when it has none
// or two primaries or the stress table puts it elsewhere (then spoken as
// the mended phonemes).
Status Alone(Pronouncer& pronouncer, std::string_view word, SaidWord* out) {
  std::string phonemes;
  // Phonemes given as such ("[[l'Ed]]") are said as they are.
  if (word.find("[[") == std::string_view::npos && pronouncer.Phonemes(word, &phonemes).ok()) {
    // Comes back unchanged when the stress is already in order; the comparison below relies on
    // that to tell whether the voice's own reading can stand.
    std::string mended = WithOnePrimaryStress(phonemes);
    // 0 is a real syllable, the first, and -1 means the table lacks the word. An empty result from
    // the move leaves the mended phonemes as they were.
    if (const int syllable = CorrectedMainStress(word); syllable >= 0)
      if (std::string moved = WithMainStressOn(pronouncer, mended, syllable); !moved.empty())
        mended = std::move(moved);
    if (mended != phonemes) return FromPhonemes(pronouncer, mended, out);
  }
  // Reached with given phonemes, when Phonemes failed, or when nothing needed mending. A failure
  // of Phonemes is not returned itself; the status of Markup decides.
  out->spoken = std::string(word);
  return pronouncer.Markup(word, &out->markup);
}

// Puts the phonemes in brackets, so that Ipa takes its synthesiser path, and derives the markup
// from that same text. spoken is set before the call and stays set when the call fails.
Status FromPhonemes(Pronouncer& pronouncer, const std::string& phonemes, SaidWord* out) {
  out->spoken = "[[" + phonemes + "]]";
  std::string ipa;
  if (Status st = pronouncer.Ipa(out->spoken, &ipa); !st.ok()) return st;
  out->markup = IpaToMarkup(ipa);
  return out->markup.empty() ? Status::NotFound("no pronunciation for " + out->spoken)
                             : Status::Ok();
}

// Where the names of vowels start in espeak-ng phonemes: a vowel letter
// after no other vowel letter, length or variant mark.
std::vector<std::size_t> VowelStarts(std::string_view phonemes) {
  // strchr also matches the terminating zero of its string, so a zero character has to be ruled
  // out first.
  auto vowelLetter = [](char c) { return c != 0 && std::strchr("aeiouAEIOU03@V", c) != nullptr; };
  std::vector<std::size_t> out;
  // In "tS,ItS@r'oUni" the starts are 3, 6, 9 and 12 (I, @, o, i); the U follows a vowel letter
  // and so belongs to the name begun by o. Offsets count from the start of the view passed in.
  for (std::size_t i = 0; i < phonemes.size(); ++i)
    if (vowelLetter(phonemes[i]) &&
        !(i > 0 && (vowelLetter(phonemes[i - 1]) ||
                    (phonemes[i - 1] != 0 && std::strchr(":#23L5-", phonemes[i - 1]) != nullptr))))
      out.push_back(i);
  return out;
}

// The stress table, read once from the text built into the program.
const std::unordered_map<std::string, int>& StressTable() {
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> out;
    const std::string_view text = BuiltInStressCorrections();
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      // A last line without a line end is still read; at then passes the size and the loop stops.
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(at, end - at);
      at = end + 1;
      if (line.empty() || line[0] == '#') continue;
      const std::size_t tab = line.find('\t');
      // Needs at least one character after the tab, which the next line reads.
      if (tab == std::string_view::npos || tab + 1 >= line.size()) continue;
      const char digit = line[tab + 1];
      // Only a single digit is read, so a syllable index runs from 0 to 9. emplace keeps the first
      // entry when a word occurs twice.
      if (digit >= '0' && digit <= '9') out.emplace(std::string(line.substr(0, tab)), digit - '0');
    }
    return out;
  }();
  return table;
}

}  // namespace

// Exact match, case included. The index counts from 0, as MainStressSyllable does, since the two
// are compared in WithMainStressOn.
int CorrectedMainStress(std::string_view word) {
  auto it = StressTable().find(std::string(word));
  return it == StressTable().end() ? -1 : it->second;
}

std::size_t StressCorrectionCount() {
  return StressTable().size();
}

// Finds the place by trial: vowel names in the phonemes need not match the syllables of the markup
// one to one, so each candidate is spoken and its markup measured. Gives "" for several words or
// when no candidate fits. Every trial costs a synthesis.
std::string WithMainStressOn(Pronouncer& pronouncer, std::string_view phonemes, int syllable) {
  if (phonemes.find(' ') != std::string_view::npos) return "";
  std::string bare;  // without the main stress
  for (char c : phonemes)
    if (c != '\'') bare += c;
  SaidWord before;
  int syllables = 0;
  if (!FromPhonemes(pronouncer, std::string(phonemes), &before).ok()) return "";
  // The syllable count of the unmoved reading is the yardstick for the candidates.
  MainStressSyllable(before.markup, &syllables, nullptr);
  for (std::size_t i : VowelStarts(bare)) {
    std::string candidate = bare;
    // A secondary mark already on this vowel becomes the primary, so no vowel gets two marks. From
    // ",ab@loUni", the first vowel gives "'ab@loUni" and the third ",ab@l'oUni".
    if (i > 0 && candidate[i - 1] == ',')
      candidate[i - 1] = '\'';
    else
      candidate.insert(i, 1, '\'');
    SaidWord said;
    if (!FromPhonemes(pronouncer, candidate, &said).ok()) continue;
    int count = 0;
    bool full = false;
    // Moving the stress can change how the voice says the vowels, so a candidate that gains or
    // loses a syllable, or puts the stress on a bare schwa, is refused. The leftmost fit wins.
    if (MainStressSyllable(said.markup, &count, &full) == syllable && count == syllables && full)
      return candidate;
  }
  return "";
}

// Treats each space-separated word by itself. The last of several primaries stays and the earlier
// ones become secondary: "bi:'Ef'Ef" gives "bi:,Ef'Ef". With secondaries only, the first is raised
// to primary.
std::string WithOnePrimaryStress(std::string_view phonemes) {
  std::string out(phonemes);
  std::size_t start = 0;
  while (start <= out.size()) {
    std::size_t end = out.find(' ', start);
    if (end == std::string::npos) end = out.size();
    std::vector<std::size_t> primary, secondary;
    for (std::size_t i = start; i < end; ++i) {
      if (out[i] == '\'') primary.push_back(i);
      if (out[i] == ',') secondary.push_back(i);
    }
    // Written as k + 1 < size because size() - 1 would wrap round when there is no primary. Marks
    // are swapped one for one, so the collected positions stay valid.
    for (std::size_t k = 0; k + 1 < primary.size(); ++k) out[primary[k]] = ',';
    if (primary.empty() && !secondary.empty()) out[secondary.front()] = '\'';
    // No mark at all in a word of two vowels or more: the first bears the
    // stress, as in most words (a word of one needs none).
    if (primary.empty() && secondary.empty()) {
      const std::string_view word = std::string_view(out).substr(start, end - start);
      const std::vector<std::size_t> vowels = VowelStarts(word);
      // aI@ (fire) is two syllables, as the alphabet counts it.
      std::size_t syllables = vowels.size();
      // "faI@" has one vowel start but counts as two syllables, so it becomes "f'aI@".
      for (std::size_t v : vowels)
        if (word.compare(v, 3, "aI@") == 0) ++syllables;
      if (syllables >= 2) {
        // The offsets are relative to the word, hence the added start. The insertion may move the
        // string's storage, so the view word must not be used after it; end moves along with the
        // longer text.
        out.insert(start + vowels.front(), 1, '\'');
        ++end;
      }
    }
    start = end + 1;
  }
  return out;
}

const std::vector<Correction>& Corrections() {
  return kCorrections;
}

// An entry for the exact reading wins; an Alone entry serves any other reading. "compact" has only
// a Noun entry, so asking for the verb gives null, while "acme" gets its phonemes for every
// reading. Case counts.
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
  // A correction is final: if the voice fails on it, that status is returned and no other way is
  // tried.
  if (const char* phonemes = CorrectedPhonemes(word, reading))
    return FromPhonemes(pronouncer, phonemes, out);
  if (const char* context = ContextWord(reading); context && AllLetters(word)) {
    // "to tear" gives "t@ t'e@" and "tə tˈe͡ə": what follows the first word.
    const std::string text = std::string(context) + " " + std::string(word);
    // Both forms are needed: the phonemes to speak the word later without its context, the IPA to
    // print it.
    std::string phonemes, ipa;
    if (pronouncer.Phonemes(text, &phonemes).ok() && pronouncer.Ipa(text, &ipa).ok()) {
      const std::size_t space = phonemes.find(' '), ipaSpace = ipa.find(' ');
      // Exactly one space in each, so two words. Otherwise it is unclear which part belongs to the
      // word, and the word is said alone instead.
      if (space != std::string::npos && phonemes.find(' ', space + 1) == std::string::npos &&
          ipaSpace != std::string::npos && ipa.find(' ', ipaSpace + 1) == std::string::npos) {
        const std::string read = phonemes.substr(space + 1);
        const std::string mended = WithOnePrimaryStress(read);
        // After mending, the IPA fetched above no longer matches, so the markup is made afresh
        // from the new phonemes.
        if (mended != read) return FromPhonemes(pronouncer, mended, out);
        // Spoken as phonemes, since the plain word without its context could get the other
        // reading.
        out->spoken = "[[" + read + "]]";
        out->markup = IpaToMarkup(ipa.substr(ipaSpace + 1));
        if (!out->markup.empty()) return Status::Ok();
      }
    }
    *out = SaidWord();
  }
  return Alone(pronouncer, word, out);
}

}  // namespace lexvra::pron
