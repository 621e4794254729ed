// Pronunciations of headwords: the British English IPA that espeak-ng gives
// for a word, and the same pronunciation written in the dictionary's
// pronunciation alphabet (the kind "2" rows of the special-character table),
// ready to stand inside the pronunciation tag: "{cb" + markup + "}".
//
// espeak-ng keeps its state in globals and is not reentrant. Every Pronouncer
// in a process shares the one initialisation (made on the first Open()) and
// all calls are serialised by a process-wide lock, so the class is safe to
// use from any thread, but calls never run in parallel. Use a separate
// process (fork before the first Open) to synthesise on more than one core.
//
// The mapping from IPA to the alphabet is in PronAlphabet.h and
// docs/pronunciation.md.
//
// Typical use (one Pronouncer for the whole run, never one process per word):
//
//   lexvra::pron::Pronouncer p;
//   if (!p.Open().ok()) { /* no espeak-ng */ }
//   std::string markup;
//   if (p.Markup("happy", &markup).ok())
//     text += "{cb" + markup + "}";     // {cb&qb&rn&rh&se&ro}  (/ˈhapi/)
#pragma once

#include "format/Status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::pron {

// Synthesised speech: mono signed 16-bit samples at sampleRate Hz.
struct Speech {
  std::vector<int16_t> samples;
  int sampleRate = 0;
};

class Pronouncer {
 public:
  Pronouncer() = default;
  Pronouncer(const Pronouncer&) = delete;
  Pronouncer& operator=(const Pronouncer&) = delete;

  // Initialises espeak-ng for the process (once; later calls only check the
  // voice) and selects the voice, "en-gb" by default. kUnavailable when the
  // library or its data or the voice is missing. Cheap after the first call.
  Status Open(const std::string& voice = "en-gb");
  bool IsOpen() const { return m_open; }

  // The voice's IPA for word (UTF-8; a single word, a hyphenated word or a
  // few words separated by spaces), as UTF-8 exactly as espeak-ng writes it
  // (stress marks before the stressed vowel, words separated by one space).
  // Text holding "[[phonemes]]" is read as espeak-ng reads it when it
  // speaks (the phonemes as they are). kNotFound when there are no
  // phonemes (then *ipa is ""); kUsage, as every call, before Open
  // succeeded.
  Status Ipa(std::string_view word, std::string* ipa);

  // espeak-ng's own phoneme names for text (Kirshenbaum-like mnemonics,
  // "t@ t'e@" for "to tear"), words separated by one space: what the
  // synthesiser takes back between [[ and ]] to say exactly that. Text may
  // itself be "[[...]]" phonemes. kNotFound when there are none.
  Status Phonemes(std::string_view text, std::string* phonemes);

  // The pronunciation of word in the dictionary's alphabet: IpaToMarkup of
  // Ipa(word). The result uses only kind "2" special-character codes
  // ("&qb", "&rh", ...) and, for sounds the alphabet has no row for, plain
  // ASCII letters; it never holds "{", "}", "\", "#" or bytes above 127, so
  // it can go straight inside {cb...}. Deterministic: the same espeak-ng
  // data always give the same markup.
  Status Markup(std::string_view word, std::string* markup);

  // Speaks word with the voice at its normal rate (a word given as
  // "[[phonemes]]" is said as those phonemes), without the pause
  // espeak-ng adds at the end of a sentence; out->samples holds every sample
  // (silence included; see SoundFile.h for trimming), out->sampleRate is the
  // voice's rate (22,050 Hz). kNotFound when nothing was produced. espeak-ng
  // carries a little state from one utterance to the next (pitch phase), so
  // the samples depend slightly on what the process said before; for
  // reproducible files speak a fixed sequence from a fresh process, as
  // SoundBuilder does.
  Status Speak(std::string_view word, Speech* out);

  // Speaking rate of Speak in words per minute (80 to 450; espeak-ng's
  // normal rate is 175). Process-wide, like the voice.
  Status SetRate(int wordsPerMinute);

 private:
  // Ipa and Phonemes: espeak_TextToPhonemes in phoneme mode, clauses joined.
  Status Transcribe(std::string_view text, int mode, std::string* out);

  bool m_open = false;
};

}  // namespace lexvra::pron
