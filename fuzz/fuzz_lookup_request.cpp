// Arbitrary bytes as the payload of a lookup another start hands over: the
// first byte chooses the kind (0 to 3, two of them unknown), the rest is
// the payload. A payload read as a request encodes back to a frame whose
// payload reads as the same request.
#include "app/core/LookupRequest.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t kind = data[0] % 4;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  lexvra::LookupRequest request;
  if (!lexvra::ParseLookupRequest(kind, payload, &request)) return 0;
  const std::string frame = lexvra::EncodeLookupRequest(request);
  if (frame.size() < lexvra::kInstanceFrameHeader ||
      frame.size() > lexvra::kInstanceFrameHeader + lexvra::kInstanceMaxPayload)
    std::abort();
  lexvra::LookupRequest again;
  if (!lexvra::ParseLookupRequest(
          kind, std::string_view(frame).substr(lexvra::kInstanceFrameHeader), &again))
    std::abort();
  if (again.kind != request.kind || again.text != request.text || again.token != request.token)
    std::abort();
  return 0;
}
