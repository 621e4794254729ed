/*
 * Packs a lookup into a framed message and unpacks it on the receiving side. Both directions share
 * one layout: two length bytes, the token, then the word. The encoder repairs what it is given,
 * dropping an unusable token and cutting long text, while the parser refuses a payload that breaks
 * the same limits.
 */
#include "app/core/LookupRequest.h"

#include "app/core/ActivationToken.h"

#include <utility>

namespace lexvra {
namespace {

// Whether [p, p + size) is well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(const unsigned char* p, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    const unsigned char c = p[i];
    std::size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      // A continuation byte cannot open a character, C0 and C1 could open only overlong forms, and
      // F5 to FF would lie beyond U+10FFFF.
      return false;
    }
    // The character needs n bytes after this one: E2 82 at the end leaves 2 bytes with n at 2, and
    // is refused before the loop reads past the end.
    if (size - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (p[i + k] & 0x3F);
    }
    // Catches what the lead byte alone does not show: E0 80 80 decodes to 0, ED A0 80 to 0xD800
    // and F4 90 80 80 to 0x110000.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// text cut to at most limit bytes, at the start of a character.
std::string_view CutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte dropped. If it continues a character, the cut moves back to that
  // character's lead byte: with a limit of 1024 and a three-byte character at 1023, 1023 bytes are
  // kept.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string EncodeLookupRequest(const LookupRequest& request) {
  const std::string token = UsableActivationToken(request.token);
  std::string payload;
  payload.push_back(char(token.size() & 0xFF));
  payload.push_back(char((token.size() >> 8) & 0xFF));
  payload += token;
  if (request.kind == LookupRequest::Kind::Word) payload += CutUtf8(request.text, kLookupTextLimit);
  return EncodeFramedMessage(
      request.kind == LookupRequest::Kind::Word ? kLookupWordKind : kLookupSelectionKind, payload);
}

bool ParseLookupRequest(uint32_t kind, std::string_view payload, LookupRequest* request) {
  if (kind != kLookupWordKind && kind != kLookupSelectionKind) return false;
  if (payload.size() < 2) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(payload.data());
  const std::size_t tokenSize = std::size_t(b[0]) | std::size_t(b[1]) << 8;
  // The size test above keeps this subtraction from wrapping. A payload of 5 bytes that claims a
  // token of 4 is refused, as only 3 follow the length.
  if (tokenSize > payload.size() - 2) return false;
  const std::string_view token = payload.substr(2, tokenSize);
  if (!token.empty() && UsableActivationToken(token).empty()) return false;
  const std::string_view text = payload.substr(2 + tokenSize);
  LookupRequest parsed;
  parsed.token = std::string(token);
  if (kind == kLookupSelectionKind) {
    if (!text.empty()) return false;
    parsed.kind = LookupRequest::Kind::Selection;
  } else {
    if (text.empty() || text.size() > kLookupTextLimit ||
        !IsUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size()))
      return false;
    parsed.kind = LookupRequest::Kind::Word;
    parsed.text = std::string(text);
  }
  *request = std::move(parsed);
  return true;
}

}  // namespace lexvra
