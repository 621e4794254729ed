#include "format/Codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

TEST(CodepageTest, EveryDefinedByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, char(b));
    const std::string utf8 = Cp1252ToUtf8(byte);
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_EQ(Utf8ToCp1252(utf8), undefined ? "" : byte) << b;  // U+FFFD has no form
    EXPECT_EQ(CodepointToCp1252(Cp1252ToCodepoint(uint8_t(b))), undefined ? 0 : b) << b;
  }
}

TEST(CodepageTest, PrefixStopsAtItsLimit) {
  const std::string text =
      "caf\xC3\xA9 \xE2\x82\xAC"
      "5";  // café €5
  const struct {
    std::size_t limit;
    const char* out;
  } cases[] = {{0, ""},
               {3, "caf"},
               {4, "caf\xE9"},
               {6, "caf\xE9 \x80"},
               {99,
                "caf\xE9 \x80"
                "5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252Prefix(text.data(), text.size(), c.limit), c.out) << c.limit;
  }
  // A sequence cut short by the end of the input is dropped, never read past.
  EXPECT_EQ(Utf8ToCp1252Prefix(text.data(), 4, 99), "caf");
}

}  // namespace
}  // namespace lexvra
