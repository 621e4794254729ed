/*
 * Turns a list of words into flashcard notes and the notes into CSV text. MakeCards resolves each
 * word to an entry through FindWordEntry, reads that entry's text into a card and attaches its
 * recording; BuildCardsCsv then needs only the finished notes, not the dictionary. The lookup
 * checks and the card reading both go through the dictionary's one entry text buffer, so an
 * entry's text must be read after its lookup is done.
 */
#include "app/core/CardExport.h"

#include "engine/Lookup.h"
#include "format/Codepage.h"
#include "presentation/SoundReader.h"

#include <cstdio>
#include <memory>
#include <set>

namespace lexvra {
namespace {

// How far past the entry the search bar jumps to a headword written as the
// word may lie: homographs and spellings that fold alike sit together.
constexpr int kNeighbours = 16;

std::string FullText(DictionaryFile& dict, int32_t entry) {
  uint16_t length = 0;
  char* buffer = dict.EntryTextBuffer();
  if (!buffer || dict.GetEntryText(buffer, entry, EntryForm::Full, &length) != DictStatus::Ok)
    return "";
  return std::string(buffer, length);
}

bool IsWordEntry(DictionaryFile& dict, int32_t entry, const std::string& word) {
  // Starts at 0 so that a count that cannot be read rejects every entry number.
  int32_t count = 0;
  (void)dict.GetEntryCount(&count);
  return entry >= 0 && entry < count && EntryWord(dict, entry) == word;
}

// A media file name of letters, digits and hyphens only.
std::string SoundName(const std::string& headword, int64_t sound) {
  // Each run of other bytes becomes one hyphen, none at either end: "Ice cream" with sound 12
  // gives "lexvra-ice-cream-12.wav". The number keeps apart headwords that reduce to the same
  // letters.
  std::string safe;
  for (char c : headword) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      safe += c;
    else if (c >= 'A' && c <= 'Z')
      safe += char(c - 'A' + 'a');
    else if (!safe.empty() && safe.back() != '-')
      safe += '-';
    if (safe.size() >= 40) break;
  }
  while (!safe.empty() && safe.back() == '-') safe.pop_back();
  return "lexvra-" + (safe.empty() ? std::string("word") : safe) + "-" + std::to_string(sound) +
         ".wav";
}

std::string Csv(const std::string& field) {
  std::string out = "\"";
  for (char c : field) {
    // A quote inside the field is doubled, so a "b" becomes "a ""b""".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string EntryWord(DictionaryFile& dict, int32_t entry) {
  const std::string text = FullText(dict, entry);
  return EntryHeadwordText(text.data(), text.size());
}

int32_t FindWordEntry(DictionaryFile& dict, const ListWord& word) {
  if (word.word.empty()) return -1;
  if (IsWordEntry(dict, word.entry, word.word)) return word.entry;
  const std::string typed = Utf8ToCp1252(word.word);
  int32_t looked = -1;
  if (LookupWordAnyCase(dict, typed.c_str(), LookupLadder::QuickLookup, &looked) != DictStatus::Ok)
    looked = -1;
  // A hit under another spelling is not returned yet: it serves only if the search bar's
  // neighbours hold no exact match either.
  if (IsWordEntry(dict, looked, word.word)) return looked;
  // Accented words: the lookup ladders fold keys, never the word, but the
  // search bar folds the typed word too.
  TypedLookup typedLookup;
  if (SearchBarLookup(dict, typed.c_str(), &typedLookup) == DictStatus::Ok &&
      typedLookup.kind == TypedLookup::Kind::Entry && typedLookup.entry >= 0) {
    for (int32_t e = typedLookup.entry; e < typedLookup.entry + kNeighbours; ++e)
      if (IsWordEntry(dict, e, word.word)) return e;
  }
  return looked;
}

DictResult MakeCards(DictionaryFile& dict, const std::vector<ListWord>& words,
                     const std::string& soundPath, CardSet* out, int maxSenses) {
  *out = CardSet();
  if (!dict.IsOpen()) return DictStatus::NotOpen;
  std::set<int32_t> seen;
  for (const ListWord& w : words) {
    const int32_t entry = FindWordEntry(dict, w);
    if (entry < 0) {
      out->missing.push_back(w.word);
      continue;
    }
    // Compared by entry, not by spelling, so "went" and "go" give one note when both resolve to
    // the same entry.
    if (!seen.insert(entry).second) continue;
    uint16_t length = 0;
    char* buffer = dict.EntryTextBuffer();
    const DictResult s = dict.GetEntryText(buffer, entry, EntryForm::Full, &length);
    // Ends the whole run; the notes made so far stay in *out.
    if (!s.ok()) return s;
    CardNote note;
    note.entry = entry;
    note.card = ReadEntryCard(buffer, length, maxSenses);
    // The name is set only once the recording has been read, so a failed read still leaves a
    // usable note without sound.
    if (note.card.sound >= 0 && !soundPath.empty() &&
        ReadSound(soundPath, note.card.sound, &note.sound) == SoundReadStatus::Ok)
      note.soundName = SoundName(note.card.headword, note.card.sound);
    out->notes.push_back(std::move(note));
  }
  dict.InvalidateBlockCache();
  return DictStatus::Ok;
}

std::string BuildCardsCsv(const std::vector<CardNote>& notes) {
  std::string csv = "Word,Pronunciation,Part of speech,Meaning\r\n";
  for (const CardNote& n : notes) {
    std::string meaning;
    for (std::size_t i = 0; i < n.card.senses.size(); ++i) {
      const CardSense& s = n.card.senses[i];
      // Senses are numbered from 1, with a line feed before each but the first; Csv's quotes keep
      // those line feeds inside the field.
      meaning += (i ? "\n" : "") + std::to_string(i + 1) + ". " + s.definition;
      if (!s.example.empty()) meaning += ": \xE2\x80\x98" + s.example + "\xE2\x80\x99";
    }
    csv += Csv(n.card.headword) + "," + Csv(n.card.pronunciation) + "," + Csv(n.card.partOfSpeech) +
           "," + Csv(meaning) + "\r\n";
  }
  return csv;
}

}  // namespace lexvra
