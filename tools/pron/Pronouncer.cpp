#include "tools/pron/Pronouncer.h"

#include "tools/pron/PronAlphabet.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lexvra::pron {
namespace {

// espeak-ng's state is global: one lock for every call into it.
std::mutex& EspeakLock() {
  static std::mutex lock;
  return lock;
}

// Set once espeak_Initialize has succeeded in this process; the sample rate
// it reported. A fork copies both into the child with the library's state.
int g_sampleRate = 0;
std::string g_voice;

// IPA, with a tie bar (U+0361) joining the letters of each phoneme written
// with more than one (a͡ɪ, d͡ʒ, ə͡l): it tells a diphthong from two vowels and
// a syllabic l from schwa plus l.
constexpr int kPhonemeMode = espeakPHONEMES_IPA | espeakPHONEMES_TIE | (0x0361 << 8);

// Collects the samples of one espeak_Synth call.
int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  if (wav != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
    auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
    out->insert(out->end(), wav, wav + count);
  }
  return 0;  // go on
}

// The word with control bytes (line ends, tabs) turned into spaces. Case is
// kept: espeak-ng spells out capitalised abbreviations (BBC), as a reader
// says them.
std::string CleanWord(std::string_view word) {
  std::string text;
  text.reserve(word.size());
  for (char c : word) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      text += ' ';
    } else {
      text += c;
    }
  }
  return text;
}

Status NotOpen() {
  return Status::Usage("espeak-ng is not open (Pronouncer::Open)");
}

Status Empty(std::string_view word) {
  return Status::NotFound("espeak-ng gives no sound for '" + std::string(word) + "'");
}

}  // namespace

Status Pronouncer::Open(const std::string& voice) {
  std::lock_guard<std::mutex> guard(EspeakLock());
  if (g_sampleRate == 0) {
    // Synchronous retrieval: no audio device and no background thread, so
    // the process may fork worker processes later.
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
      return Status::Unavailable(
          "espeak-ng cannot start (is the package espeak-ng-data installed?)");
    g_sampleRate = rate;
    espeak_SetSynthCallback(CollectSamples);
  }
  if (g_voice != voice) {
    // A voice is named by its file ("en") or by its language ("en-gb");
    // espeak_SetVoiceByName knows only the first.
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
      espeak_VOICE wanted{};
      wanted.languages = voice.c_str();
      if (espeak_SetVoiceByProperties(&wanted) != EE_OK)
        return Status::Unavailable("espeak-ng has no voice " + voice);
    }
    g_voice = voice;
  }
  m_open = true;
  return Status::Ok();
}

Status Pronouncer::Ipa(std::string_view word, std::string* ipa) {
  if (word.find("[[") == std::string_view::npos) return Transcribe(word, kPhonemeMode, ipa);
  // espeak_TextToPhonemes reads "[[...]]" as letters; the synthesiser takes
  // it as phonemes and writes what it says to a phoneme trace.
  ipa->clear();
  if (!m_open) return NotOpen();
  std::string text = CleanWord(word);
  std::lock_guard<std::mutex> guard(EspeakLock());
  char* buffer = nullptr;
  std::size_t length = 0;
  FILE* trace = ::open_memstream(&buffer, &length);
  if (trace == nullptr) return Status::IoError("no memory for espeak-ng's phoneme trace");
  std::vector<int16_t> samples;
  espeak_SetPhonemeTrace(kPhonemeMode | espeakPHONEMES_SHOW, trace);
  const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &samples);
  espeak_SetPhonemeTrace(0, nullptr);
  std::fclose(trace);
  // One line a clause; words separated by spaces.
  std::string_view out(buffer, length);
  while (!out.empty()) {
    std::size_t end = out.find('\n');
    std::string_view line = out.substr(0, end);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (!line.empty()) {
      if (!ipa->empty()) *ipa += ' ';
      ipa->append(line);
    }
    if (end == std::string_view::npos) break;
    out.remove_prefix(end + 1);
  }
  std::free(buffer);
  if (result != EE_OK) ipa->clear();
  return ipa->empty() ? Empty(word) : Status::Ok();
}

Status Pronouncer::Phonemes(std::string_view text, std::string* phonemes) {
  return Transcribe(text, 0, phonemes);
}

Status Pronouncer::Transcribe(std::string_view word, int mode, std::string* ipa) {
  ipa->clear();
  if (!m_open) return NotOpen();
  std::string text = CleanWord(word);
  std::lock_guard<std::mutex> guard(EspeakLock());
  // espeak-ng returns one clause at a time and sets the pointer to null at
  // the end of the text.
  const void* cursor = text.c_str();
  while (cursor != nullptr) {
    const char* part = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8 | espeakPHONEMES, mode);
    if (part == nullptr) break;
    std::string_view piece(part);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n')) piece.remove_suffix(1);
    if (piece.empty()) continue;
    if (!ipa->empty()) *ipa += ' ';
    ipa->append(piece);
  }
  return ipa->empty() ? Empty(word) : Status::Ok();
}

Status Pronouncer::Markup(std::string_view word, std::string* markup) {
  markup->clear();
  std::string ipa;
  Status status = Ipa(word, &ipa);
  if (!status.ok()) return status;
  *markup = IpaToMarkup(ipa);
  return markup->empty() ? Empty(word) : Status::Ok();
}

Status Pronouncer::SetRate(int wordsPerMinute) {
  if (!m_open) return NotOpen();
  std::lock_guard<std::mutex> guard(EspeakLock());
  if (wordsPerMinute < espeakRATE_MINIMUM || wordsPerMinute > espeakRATE_MAXIMUM ||
      espeak_SetParameter(espeakRATE, wordsPerMinute, 0) != EE_OK)
    return Status::Unavailable("espeak-ng cannot speak at " + std::to_string(wordsPerMinute) +
                               " words a minute");
  return Status::Ok();
}

Status Pronouncer::Speak(std::string_view word, Speech* out) {
  out->samples.clear();
  out->sampleRate = 0;
  if (!m_open) return NotOpen();
  std::string text = CleanWord(word);
  std::lock_guard<std::mutex> guard(EspeakLock());
  out->sampleRate = g_sampleRate;
  espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                     espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &out->samples);
  if (result != EE_OK) {
    out->samples.clear();
    return Status::Unavailable("espeak-ng failed to speak '" + std::string(word) + "'");
  }
  return out->samples.empty() ? Empty(word) : Status::Ok();
}

}  // namespace lexvra::pron
