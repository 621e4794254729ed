// Arbitrary bytes as entry text through EntryToRichText: the document always
// starts with the header and ends with the closing, and nothing is read or
// written outside the buffers.
#include "presentation/RichText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace lexvra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string rtf = EntryToRichText(reinterpret_cast<const char*>(data), size);
  const std::size_t header = std::strlen(kRichTextHeader), end = std::strlen(kRichTextEnd);
  if (rtf.size() < header + end || rtf.compare(0, header, kRichTextHeader) != 0 ||
      rtf.compare(rtf.size() - end, end, kRichTextEnd) != 0) {
    std::abort();
  }
  return 0;
}
