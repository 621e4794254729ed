// Arbitrary bytes as rich text through ReadRtf: nothing is read outside the
// input, the model keeps its invariant, and writing the model back and
// reading it again gives the same text. A part of the model (cut at places
// the input picks) reads back to the same text too.
#include "presentation/RtfReader.h"
#include "presentation/RtfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace lexvra;

namespace {

void CheckInvariant(const RtfDocument& doc) {
  for (const RtfParagraph& p : doc.paragraphs) {
    for (const RtfRun& run : p.runs) {
      if (run.text.empty()) std::abort();
      for (std::size_t i = 0; i < run.text.size(); ++i) {
        const char16_t c = run.text[i];
        if ((c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1) std::abort();
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (low) std::abort();  // a low surrogate is consumed with its high one
        if (high) {
          if (i + 1 >= run.text.size()) std::abort();
          const char16_t next = run.text[++i];
          if (next < 0xDC00 || next > 0xDFFF) std::abort();
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const RtfDocument doc = ReadRtf(reinterpret_cast<const char*>(data), size);
  CheckInvariant(doc);
  const RtfDocument again = ReadRtf(WriteRtf(doc));
  if (PlainTextUtf8(again) != PlainTextUtf8(doc)) std::abort();

  const std::size_t length = doc.Length();
  if (size >= 2 && length > 0) {
    const std::size_t a = data[0] * length / 255, b = data[size - 1] * length / 255;
    const RtfDocument part = Slice(doc, a < b ? a : b, a < b ? b : a);
    CheckInvariant(part);
    if (part.Length() > length) std::abort();
    if (PlainTextUtf8(ReadRtf(WriteRtf(part))) != PlainTextUtf8(part)) std::abort();
  }
  return 0;
}
