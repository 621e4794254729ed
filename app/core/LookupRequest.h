// The lookups a new start hands to the running copy over the single-instance
// socket ("lexvra --lookup WORD", "lexvra --lookup-selection"), and their
// frame. Platform-free; nothing throws.
//
// A lookup travels as one framed message, after the query and its answer
// (app/SingleInstance.h): four 32-bit little-endian words, then the
// payload:
//   kInstanceFramed (0x0402), the protocol version (1), the kind, the
//   payload's length (at most kInstanceMaxPayload bytes)
// Kinds:
//   kLookupWordKind (1)       look up a word: the payload is the token's
//                             length (16-bit little-endian), the activation
//                             token, then the word's UTF-8 text
//   kLookupSelectionKind (2)  look up the selection: the token's length and
//                             the token, nothing after
// The token is the one the new start was given for the user's act
// (XDG_ACTIVATION_TOKEN), for the running window to take the focus with;
// it may be empty. A frame of another version or kind is skipped whole; a
// length over the limit ends the conversation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexvra {

constexpr uint32_t kInstanceFramed = 0x0402u;
constexpr uint32_t kInstanceProtocolVersion = 1;
constexpr std::size_t kInstanceFrameHeader = 16;  // the four words
constexpr std::size_t kInstanceMaxPayload = 4096;

constexpr uint32_t kLookupWordKind = 1;
constexpr uint32_t kLookupSelectionKind = 2;
// The word's text a request carries at most; longer text is cut (at a
// character's start) before it is sent. The lookup reads far less.
constexpr std::size_t kLookupTextLimit = 1024;

// A frame's header: the three words after kInstanceFramed.
struct FrameHeader {
  uint32_t version = 0;
  uint32_t kind = 0;
  uint32_t length = 0;
};

// The 32-bit little-endian word at data. REQUIRES: 4 bytes there.
uint32_t ReadInstanceWord(const char* data);

// The header of the frame that opens [data, data + size). False when fewer
// than kInstanceFrameHeader bytes are there; the opening word is not
// looked at.
bool ReadFrameHeader(const char* data, std::size_t size, FrameHeader* header);

struct LookupRequest {
  enum class Kind { Word, Selection };
  Kind kind = Kind::Word;
  std::string text;   // Word: UTF-8
  std::string token;  // the activation token, "" none
};

// The whole framed message for request; the token is dropped when it is not
// a usable one (app/core/ActivationToken.h), the text cut to
// kLookupTextLimit.
std::string EncodeLookupRequest(const LookupRequest& request);

// Reads the payload of a frame of this version and of kind `kind` into
// *request. False, leaving *request alone, for another kind, a payload too
// short for its token, a token that is not a usable one, a selection with
// anything after its token, or a word's text that is empty, longer than
// kLookupTextLimit or not UTF-8. Reads only [payload.data(),
// payload.data() + payload.size()).
[[nodiscard]] bool ParseLookupRequest(uint32_t kind, std::string_view payload,
                                      LookupRequest* request);

}  // namespace lexvra
