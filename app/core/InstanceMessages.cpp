/*
 * Turns bytes that arrive in pieces of any size into messages, and builds the bytes of outgoing
 * ones. Feed appends to a single buffer; Next parses at m_start and moves it only past a whole
 * message, so a NeedMore leaves the reader as it was. One Feed can complete several messages, so
 * Next is called until it stops returning Message.
 */
#include "app/core/InstanceMessages.h"

#include <cassert>

namespace lexvra {
namespace {

uint32_t LoadWord(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // Unsigned bytes keep values of 0x80 and above from sign-extending, and the shifts make the
  // result independent of the host's byte order: 02 04 00 00 gives 0x0402.
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void AppendWord(std::string* out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out->push_back(char((word >> (8 * i)) & 0xFF));
}

}  // namespace

bool InstanceMessageReader::Feed(const char* data, std::size_t size) {
  // Buffered() never exceeds this sum, 4112, so the subtraction cannot wrap. With 4100 bytes held,
  // 12 more are accepted and 13 refused.
  if (size > kInstanceFrameHeader + kInstanceMaxPayload - Buffered()) return false;
  // Bytes already taken go before the buffer grows, so it never holds more
  // than one message's worth.
  if (m_start > 0) {
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  m_buffer.append(data, size);
  return true;
}

InstanceMessageReader::Result InstanceMessageReader::Next(InstanceMessage* message) {
  if (m_malformed) return Result::Malformed;
  const std::size_t held = Buffered();
  if (held < 4) return Result::NeedMore;
  const char* p = m_buffer.data() + m_start;
  const uint32_t word = LoadWord(p);
  InstanceMessage m;
  m.word = word;
  if (word != kInstanceFramed) {
    m.type = word == kInstanceQuery   ? InstanceMessage::Type::Query
             : word == kInstanceRaise ? InstanceMessage::Type::Raise
                                      : InstanceMessage::Type::Unknown;
    m_start += 4;
    *message = std::move(m);
    return Result::Message;
  }
  if (held < kInstanceFrameHeader) return Result::NeedMore;
  const uint32_t length = LoadWord(p + 12);
  // Tested before waiting for the payload: Feed would never let so long a message in, so NeedMore
  // would be returned for ever.
  if (length > kInstanceMaxPayload) {
    m_malformed = true;
    return Result::Malformed;
  }
  if (held - kInstanceFrameHeader < length) return Result::NeedMore;
  m.type = InstanceMessage::Type::Framed;
  m.version = LoadWord(p + 4);
  m.kind = LoadWord(p + 8);
  m.payload.assign(p + kInstanceFrameHeader, length);
  m_start += kInstanceFrameHeader + length;
  *message = std::move(m);
  return Result::Message;
}

std::string EncodeInstanceWord(uint32_t word) {
  std::string out;
  AppendWord(&out, word);
  return out;
}

std::string EncodeFramedMessage(uint32_t kind, std::string_view payload) {
  assert(payload.size() <= kInstanceMaxPayload);
  std::string out;
  AppendWord(&out, kInstanceFramed);
  AppendWord(&out, kInstanceProtocolVersion);
  AppendWord(&out, kind);
  AppendWord(&out, uint32_t(payload.size()));
  out.append(payload.data(), payload.size());
  return out;
}

}  // namespace lexvra
