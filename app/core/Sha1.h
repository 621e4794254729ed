// SHA-1 (FIPS 180-4), for the checksums and stable identifiers that the
// flashcard package's notes carry. Not for anything that needs to resist an
// attacker. Platform-free; nothing throws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexvra {

std::array<uint8_t, 20> Sha1(std::string_view data);
// The digest in lower-case hexadecimal (40 digits).
std::string Sha1Hex(std::string_view data);

}  // namespace lexvra
