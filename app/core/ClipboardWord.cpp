#include "app/core/ClipboardWord.h"

#include "format/Codepage.h"

#include <cassert>

namespace lexvra {
namespace {

bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordByte(unsigned char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c >= 0xC0 || c == '-' || c == '\'';
}

}  // namespace

std::string ClipboardWord(const char* utf8, std::size_t size) {
  std::string copied = Utf8ToCp1252Prefix(utf8, size, kCopiedTextLimit);
  // The text ends at its first NUL, as a C string on the clipboard does.
  const std::size_t nul = copied.find('\0');
  if (nul != std::string::npos) copied.resize(nul);
  const std::size_t length = copied.size();
  assert(length <= kCopiedTextLimit);
  // Every index below stays within [0, length]; copied[length] is the NUL
  // that std::string keeps after its bytes.
  auto at = [&copied](std::size_t i) { return static_cast<unsigned char>(copied[i]); };

  std::size_t start = 0;
  while (start < length && !IsWordByte(at(start))) ++start;
  // A one-letter elision (l'amour, d'accord) is not the word.
  // Spaces after it would lead the word ("l' amour" is amour).
  if (start + 1 < length && IsAsciiLetter(at(start)) && at(start + 1) == '\'') {
    start += 2;
    while (start < length && at(start) == ' ') ++start;
  }

  std::size_t end = start;
  while (end < length && (at(end) == ' ' || IsWordByte(at(end)))) ++end;
  while (end > start && at(end - 1) == ' ') --end;
  return copied.substr(start, end - start);
}

}  // namespace lexvra
