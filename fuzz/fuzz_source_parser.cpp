// Arbitrary bytes as a dictionary source. Whatever parses must format back
// to a source that parses to the same items.
#include "tools/compiler/SourceFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lexvra::DictSource source;
  if (!lexvra::ParseSource(reinterpret_cast<const char*>(data), size, &source).ok()) return 0;
  const std::string text = lexvra::FormatSource(source);
  lexvra::DictSource again;
  if (!lexvra::ParseSource(text.data(), text.size(), &again).ok()) std::abort();
  // Attribute words of 0 are not written back, so compare one word an entry.
  source.attributes.resize(source.entries.size(), 0);
  again.attributes.resize(again.entries.size(), 0);
  if (again.entries != source.entries || again.keys != source.keys ||
      again.records != source.records || again.attributes != source.attributes)
    std::abort();
  return 0;
}
