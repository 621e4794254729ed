// Arbitrary bytes as the suggestion section of a small dictionary: Build
// takes them or leaves them aside, and suggestions for a few words (one of
// them from the input) stay within bounds: at most the number asked for,
// entries of the dictionary, texts within a key's length.
//
// When bit 0 of byte 36 is set, the harness first makes the header sound
// for counts read from the input (each kept small) and sizes the bytes to
// the layout those counts give (docs/file-format.md, "Suggestion section"),
// so that the fuzzer reaches the tables behind a header Build accepts.
#include "engine/DictionaryFile.h"
#include "engine/Suggestions.h"
#include "format/Endian.h"
#include "tools/compiler/DictWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace lexvra;

namespace {

constexpr int kEntries = 14;

// The dictionary without a section, built once.
const std::vector<uint8_t>& Plain() {
  static std::vector<uint8_t> image;
  if (image.empty()) {
    DictSource source;
    for (const char* w : {"a", "abbey", "caf&hb", "colour", "go", "ice-cream", "kick", "kick-off",
                          "na&iove", "receive", "relieve", "run", "the", "word"}) {
      source.keys.push_back(w);
      source.entries.push_back(std::string("{bf") + w + "}{ci#1#x}");
      source.attributes.push_back(uint32_t(source.keys.size() * 7) << kAttrCommonnessShift);
    }
    source.records = {"went:4", "colours:3", "runs:11", "ran:11,99", "x y:1"};
    DictWriterOptions options;
    options.suggestionSection = false;
    if (!BuildDictionaryImage(source, options, &image).ok()) std::abort();
  }
  return image;
}

uint64_t Pad4(uint64_t x) {
  return (x + 3) & ~uint64_t(3);
}

// A header Build accepts, for counts taken from the input and kept small,
// and the bytes sized to match.
void MakeHeaderSound(std::vector<uint8_t>* section) {
  uint8_t* h = section->data();
  const uint32_t nodes = 1 + LoadLE32(h + 16) % 2048, candidates = LoadLE32(h + 20) % 2048,
                 many = LoadLE32(h + 24) % 64, texts = LoadLE32(h + 28) % 64,
                 textBytes = LoadLE32(h + 32) % 2048;
  uint64_t size = Pad4(48 + uint64_t(nodes));
  size = Pad4(size + nodes) + 4 * ((uint64_t(nodes) + 63) / 64) + 8 * uint64_t(many) +
         4 * uint64_t(candidates) + 8 * uint64_t(texts);
  size = Pad4(size + textBytes);
  section->resize(std::size_t(size), 0);
  h = section->data();
  StoreLE32(h + 0, 0x78696773);  // "sgix"
  StoreLE32(h + 4, 1);
  StoreLE32(h + 8, uint32_t(size));
  StoreLE32(h + 12, kEntries);
  StoreLE32(h + 16, nodes);
  StoreLE32(h + 20, candidates);
  StoreLE32(h + 24, many);
  StoreLE32(h + 28, texts);
  StoreLE32(h + 32, textBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> section(data, data + size);
  if (section.size() >= 48 && (section[36] & 1)) MakeHeaderSound(&section);
  if (section.empty()) return 0;

  std::vector<uint8_t> image = Plain();
  const uint32_t words = LoadLE32(image.data() + 28);
  image.insert(image.end(), section.begin(), section.end());
  StoreLE32(image.data() + 28, uint32_t(words + section.size()));
  StoreLE32(image.data() + kSuggestionField, kSuggestionMark);

  DictionaryFile dict;
  if (dict.OpenStream(fmemopen(image.data(), image.size(), "rb")) != DictStatus::Ok) std::abort();
  SpellingSuggester suggester;
  if (suggester.Build(dict) != DictStatus::Ok) std::abort();
  const std::string fromInput(
      reinterpret_cast<const char*>(data + size - std::min<size_t>(size, 12)),
      std::min<size_t>(size, 12));
  for (const std::string& word :
       {std::string("recieve"), std::string("colur"),
        std::string("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), std::string("ab"), fromInput}) {
    Suggestion out[kMaxSuggestions];
    const int n = suggester.Suggest(word.c_str(), out, 5);
    if (n < 0 || n > 5) std::abort();
    for (int i = 0; i < n; ++i) {
      if (out[i].entry < 0 || out[i].entry >= kEntries ||
          std::strlen(out[i].text) > std::size_t(kSearchKeyLimit))
        std::abort();
    }
  }
  return 0;
}
