// Arbitrary bytes as a word typed for suggestions over a small dictionary:
// at most the suggestions asked for, one an entry, each within reach, and
// nothing read or written outside the buffers.
#include "engine/Suggestions.h"
#include "tools/compiler/DictWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace lexvra;

namespace {

// The statics are built on the first call and reused for every later input. The stream reads
// straight from image's memory, so image lives as long as dict and must not be resized once the
// stream is open.
const SpellingSuggester& Suggester() {
  static std::vector<uint8_t> image;
  static DictionaryFile dict;
  static SpellingSuggester suggester;
  if (!suggester.Ready()) {
    DictSource source;
    for (const char* w : {"a", "abbey", "caf&hb", "colour", "go", "ice-cream", "kick", "kick-off",
                          "na&iove", "receive", "relieve", "run", "the", "word"}) {
      source.keys.push_back(w);
      source.entries.push_back(std::string("{bf") + w + "}{ci#1#x}");
      // The size is taken after the push, so the weights rise in steps of 7, from 7 for "a" to 98
      // for "word".
      source.attributes.push_back(uint32_t(source.keys.size() * 7) << kAttrCommonnessShift);
    }
    source.records = {"went:4", "colours:3", "runs:11", "ran:11,99", "x y:1"};
    if (!BuildDictionaryImage(source, DictWriterOptions(), &image).ok()) std::abort();
    if (dict.OpenStream(fmemopen(image.data(), image.size(), "rb")) != DictStatus::Ok ||
        suggester.Build(dict) != DictStatus::Ok)
      std::abort();
  }
  return suggester;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy supplies the end mark that data lacks; a zero byte in the input ends the word early.
  const std::string typed(reinterpret_cast<const char*>(data), size);
  Suggestion out[kMaxSuggestions];
  const int n = Suggester().Suggest(typed.c_str(), out, 5);
  if (n < 0 || n > 5) std::abort();
  for (int i = 0; i < n; ++i) {
    // The 14 is the number of keys in Suggester and must change with that list.
    if (out[i].entry < 0 || out[i].entry >= 14 || out[i].distance > 8 ||
        std::strlen(out[i].text) == 0)
      std::abort();
    for (int k = 0; k < i; ++k)
      if (out[k].entry == out[i].entry) std::abort();
  }
  return 0;
}
