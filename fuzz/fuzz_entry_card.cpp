// Arbitrary bytes as entry text through the flashcard reading: at most the
// senses asked for, and nothing read or written outside the buffers.
#include "presentation/EntryCard.h"

#include <cstdint>
#include <cstdlib>

using namespace lexvra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const EntryCard card = ReadEntryCard(text, size, 2);
  if (card.senses.size() > 2) std::abort();
  if (EntryHeadwordText(text, size) != card.headword && !card.headword.empty()) std::abort();
  return 0;
}
