// The lookups a new start hands to the running copy over the single-instance
// socket ("lexvra --lookup WORD", "lexvra --lookup-selection"): framed
// messages of app/core/InstanceMessages.h, of this protocol version, sent
// after the query and its answer. Platform-free; nothing throws.
//
// Kinds and payloads:
//   kLookupWordKind (1)       look up a word: the token's length (16-bit
//                             little-endian), the activation token, then the
//                             word's UTF-8 text
//   kLookupSelectionKind (2)  look up the selection: the token's length and
//                             the token, nothing after
// The token is the one the new start was given for the user's act
// (XDG_ACTIVATION_TOKEN), for the running window to take the focus with;
// it may be empty.
#pragma once

#include "app/core/InstanceMessages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexvra {

constexpr uint32_t kLookupWordKind = 1;
constexpr uint32_t kLookupSelectionKind = 2;
// The word's text a request carries at most; longer text is cut (at a
// character's start) before it is sent. The lookup reads far less.
constexpr std::size_t kLookupTextLimit = 1024;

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
