// Arbitrary bytes as copied text. The word is at most 29 bytes of the
// converted text, taken whole from it, made only of word bytes and inner
// spaces.
#include "app/core/ClipboardWord.h"
#include "format/Codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const std::string word = lexvra::ClipboardWord(text, size);
  if (word.size() > lexvra::kCopiedTextLimit) std::abort();
  if (word.empty()) return 0;
  const std::string copied = lexvra::Utf8ToCp1252Prefix(text, size, lexvra::kCopiedTextLimit);
  if (copied.find(word) == std::string::npos) std::abort();
  if (word.front() == ' ' || word.back() == ' ') std::abort();
  for (const char ch : word) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool wordByte = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c >= 0xC0 || c == '-' || c == '\'' || c == ' ';
    if (!wordByte) std::abort();
  }
  return 0;
}
