/*
 * Checks the frame that carries a lookup request, by encoding requests and parsing them back, and
 * by giving the parser payloads built by hand. A frame is a header of 32-bit words (marker,
 * version, kind, payload length) and then the payload: a two-byte token length, the token and the
 * text. The kind travels in the header, so the parser takes it as an argument beside the payload.
 */
#include "app/core/LookupRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace lexvra {
namespace {

// Reads low byte first: bytes 01 02 00 00 give 0x201, 513. Without the cast, a byte of 0x80 or
// more would be sign-extended where char is signed and spoil the bits above it.
uint32_t WordAt(const std::string& bytes, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The payload of a frame, after its header has been checked.
std::string PayloadOf(const std::string& frame, uint32_t kind) {
  EXPECT_GE(frame.size(), kInstanceFrameHeader);
  EXPECT_EQ(WordAt(frame, 0), kInstanceFramed);
  EXPECT_EQ(WordAt(frame, 4), kInstanceProtocolVersion);
  EXPECT_EQ(WordAt(frame, 8), kind);
  EXPECT_EQ(WordAt(frame, 12), frame.size() - kInstanceFrameHeader);
  return frame.substr(kInstanceFrameHeader);
}

// Builds the bytes without the encoder, so that a test can hold what the encoder would not send.
// "abc" gives 03 00 and then the three letters.
std::string Payload(const std::string& token, const std::string& text) {
  std::string p;
  p.push_back(char(token.size() & 0xFF));
  p.push_back(char(token.size() >> 8));
  return p + token + text;
}

TEST(LookupRequestTest, RequestsTravelWhole) {
  const struct {
    LookupRequest request;
    uint32_t kind;
  } cases[] = {
      {{LookupRequest::Kind::Word, "zebra", ""}, kLookupWordKind},
      {{LookupRequest::Kind::Word, "caf\xc3\xa9 cr\xc3\xa8me", "kwin-7:0:org.lexivara.lexvra"},
       kLookupWordKind},
      {{LookupRequest::Kind::Selection, "", "_gnome_token_17"}, kLookupSelectionKind},
      {{LookupRequest::Kind::Selection, "", ""}, kLookupSelectionKind},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.text + "|" + c.request.token);
    LookupRequest read;
    ASSERT_TRUE(
        ParseLookupRequest(c.kind, PayloadOf(EncodeLookupRequest(c.request), c.kind), &read));
    EXPECT_EQ(read.kind, c.request.kind);
    EXPECT_EQ(read.text, c.request.text);
    EXPECT_EQ(read.token, c.request.token);
  }
}

// The two-byte character brings the text to one byte over the limit. A cut at the limit would keep
// its first byte alone, so the whole character goes and limit - 1 bytes remain. The bad token is
// dropped without losing the request.
TEST(LookupRequestTest, WhatIsSentIsBounded) {
  // Text past the limit is cut at the start of a character; a token that
  // is not one is not sent.
  LookupRequest request{LookupRequest::Kind::Word,
                        std::string(kLookupTextLimit - 1, 'a') + "\xc3\xa9", "two words"};
  LookupRequest read;
  ASSERT_TRUE(ParseLookupRequest(kLookupWordKind,
                                 PayloadOf(EncodeLookupRequest(request), kLookupWordKind), &read));
  EXPECT_EQ(read.text, std::string(kLookupTextLimit - 1, 'a'));
  EXPECT_EQ(read.token, "");
}

// Each payload breaks one rule. Cutting Payload("abc", "") to 4 bytes leaves a length of 3 with
// two token bytes behind it; a lone zero byte is half a length.
TEST(LookupRequestTest, MalformedPayloadsAreRefused) {
  const struct {
    const char* what;
    uint32_t kind;
    std::string payload;
  } cases[] = {
      {"unknown kind", 3, Payload("", "zebra")},
      {"no token length", kLookupWordKind, std::string(1, '\0')},
      {"token beyond the payload", kLookupWordKind, Payload("abc", "").substr(0, 4)},
      {"token with a space", kLookupWordKind, Payload("a b", "zebra")},
      {"token with a line break", kLookupSelectionKind, Payload("a\nb", "")},
      {"selection with text", kLookupSelectionKind, Payload("", "zebra")},
      {"word without text", kLookupWordKind, Payload("t", "")},
      {"text over the limit", kLookupWordKind, Payload("", std::string(kLookupTextLimit + 1, 'a'))},
      {"text not UTF-8", kLookupWordKind, Payload("", "caf\xe9")},
      {"overlong UTF-8", kLookupWordKind, Payload("", "\xc0\xae")},
      {"a surrogate", kLookupWordKind, Payload("", "\xed\xa0\x80")},
      {"cut character", kLookupWordKind, Payload("", "ab\xe2\x82")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled beforehand to show that a refused payload leaves the caller's text as it was.
    LookupRequest read{LookupRequest::Kind::Selection, "kept", "kept"};
    EXPECT_FALSE(ParseLookupRequest(c.kind, c.payload, &read));
    EXPECT_EQ(read.text, "kept");
  }
}

}  // namespace
}  // namespace lexvra
