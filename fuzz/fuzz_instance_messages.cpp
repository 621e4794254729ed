// Arbitrary bytes as what a start sends over the single-instance socket,
// fed in pieces whose sizes come from the input itself, never more than the
// reader has room for (as the server reads). The reader refuses anything
// past its room and never holds more than one message's bytes; every
// message it gives is within bounds; and the messages do not depend on how
// the bytes were cut.
#include "app/core/InstanceMessages.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace lexvra;

namespace {

constexpr size_t kRoom = kInstanceFrameHeader + kInstanceMaxPayload;

// Feeds [data, data + size) in pieces of the given sizes (cycled), each cut
// to the reader's room, taking every message as soon as it is whole; stops
// at Malformed.
std::vector<InstanceMessage> ReadAll(const uint8_t* data, size_t size,
                                     const std::vector<size_t>& pieces, bool* malformed) {
  InstanceMessageReader reader;
  std::vector<InstanceMessage> got;
  *malformed = false;
  size_t at = 0;
  for (size_t i = 0; at < size; ++i) {
    const size_t room = kRoom - reader.Buffered();
    size_t n = pieces.empty() ? size : pieces[i % pieces.size()];
    if (n > room) n = room;
    if (n > size - at) n = size - at;
    // One byte more than there is room for is refused, and changes nothing.
    const size_t held = reader.Buffered();
    if (at + room < size) {
      if (reader.Feed(reinterpret_cast<const char*>(data) + at, room + 1)) std::abort();
      if (reader.Buffered() != held) std::abort();
    }
    if (!reader.Feed(reinterpret_cast<const char*>(data) + at, n)) std::abort();
    at += n;
    if (reader.Buffered() > kRoom) std::abort();
    InstanceMessage message;
    InstanceMessageReader::Result result;
    while ((result = reader.Next(&message)) == InstanceMessageReader::Result::Message) {
      if (message.payload.size() > kInstanceMaxPayload) std::abort();
      if (message.type == InstanceMessage::Type::Framed &&
          EncodeFramedMessage(message.kind, message.payload).size() !=
              kInstanceFrameHeader + message.payload.size())
        std::abort();
      got.push_back(std::move(message));
    }
    if (result == InstanceMessageReader::Result::Malformed) {
      *malformed = true;
      break;
    }
  }
  return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the piece sizes: 1 to 8 of them, 1 to 32 bytes.
  std::vector<size_t> pieces;
  if (size > 0) {
    const int count = 1 + data[0] % 8;
    for (int i = 0; i < count && size_t(1 + i) < size; ++i) pieces.push_back(1 + data[1 + i] % 32);
  }
  bool malformedInPieces = false, malformedWhole = false;
  const std::vector<InstanceMessage> inPieces = ReadAll(data, size, pieces, &malformedInPieces);
  const std::vector<InstanceMessage> whole = ReadAll(data, size, {}, &malformedWhole);
  if (malformedInPieces != malformedWhole || inPieces.size() != whole.size()) std::abort();
  for (size_t i = 0; i < whole.size(); ++i) {
    const InstanceMessage& a = inPieces[i];
    const InstanceMessage& b = whole[i];
    if (a.type != b.type || a.word != b.word || a.version != b.version || a.kind != b.kind ||
        a.payload != b.payload)
      std::abort();
  }
  return 0;
}
