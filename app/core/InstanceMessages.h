// The messages a new start sends to the running copy over the
// single-instance socket, and their reader. Platform-free; nothing throws.
//
// The stream is a run of messages, each opening with a 32-bit
// little-endian word:
//   kInstanceQuery   (0x0400)  "are you the program?"; answered with the
//                               word kInstanceAnswer (0xDEAFBEEF)
//   kInstanceRaise   (0x0401)  come to the front; no answer
//   kInstanceFramed  (0x0402)  a framed message: three more words, the
//                               protocol version, the kind and the length
//                               of the payload (at most
//                               kInstanceMaxPayload bytes), then the payload
// Any other opening word is a message of its own that the reader passes on
// as unknown and the server ignores, as it always has. A framed message of
// a version or kind the server does not know is skipped whole, its length
// being known, so newer starts can speak to older copies. A length over the
// limit ends the conversation: nothing after it can be framed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexvra {

constexpr uint32_t kInstanceQuery = 0x0400u;  // the query's message number
constexpr uint32_t kInstanceRaise = 0x0401u;
constexpr uint32_t kInstanceFramed = 0x0402u;
constexpr uint32_t kInstanceAnswer = 0xDEAFBEEFu;  // the running copy's answer

constexpr uint32_t kInstanceProtocolVersion = 1;
constexpr std::size_t kInstanceMaxPayload = 4096;
constexpr std::size_t kInstanceFrameHeader = 16;  // the four words

struct InstanceMessage {
  enum class Type { Query, Raise, Framed, Unknown };
  Type type = Type::Unknown;
  uint32_t word = 0;     // the opening word
  uint32_t version = 0;  // Framed: as sent
  uint32_t kind = 0;     // Framed: as sent
  std::string payload;   // Framed: the payload bytes
};

// Reads messages from bytes as they arrive, in any pieces. Holds at most
// one message's bytes beyond those taken: Feed refuses more.
class InstanceMessageReader {
 public:
  enum class Result {
    Message,    // *message holds the next message
    NeedMore,   // no whole message is buffered yet
    Malformed,  // a framed message claims more than kInstanceMaxPayload
  };

  // Appends [data, data + size). False, appending nothing, when the bytes
  // held would then exceed what one message can take (kInstanceFrameHeader
  // + kInstanceMaxPayload): the peer is sending faster than it is read, or
  // sending garbage; the caller closes the connection.
  [[nodiscard]] bool Feed(const char* data, std::size_t size);

  // Takes the next whole message. Once Malformed, always Malformed.
  Result Next(InstanceMessage* message);

  std::size_t Buffered() const { return m_buffer.size() - m_start; }

 private:
  std::string m_buffer;
  std::size_t m_start = 0;  // bytes of m_buffer already taken
  bool m_malformed = false;
};

// The bytes of a one-word message (kInstanceQuery, kInstanceRaise, the
// answer).
std::string EncodeInstanceWord(uint32_t word);

// The bytes of a framed message of this protocol version. REQUIRES:
// payload.size() <= kInstanceMaxPayload.
std::string EncodeFramedMessage(uint32_t kind, std::string_view payload);

}  // namespace lexvra
