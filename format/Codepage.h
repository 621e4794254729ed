// Conversions between UTF-8 and Windows-1252, the code page of dictionary text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvra {

// The Windows-1252 byte of Unicode code point cp, or -1 when the code page
// has no form of it.
int CodepointToCp1252(uint32_t cp);

// Unicode of Windows-1252 byte b; 0 for the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
uint32_t Cp1252ToCodepoint(uint8_t b);

// Characters with no Windows-1252 form are dropped; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(const std::string& utf8);

// As Utf8ToCp1252 on [utf8, utf8 + size), stopping once the result holds
// limit bytes: only as much of the input is read as those bytes need.
std::string Utf8ToCp1252Prefix(const char* utf8, std::size_t size, std::size_t limit);

// Every Windows-1252 byte to UTF-8; the five undefined bytes become U+FFFD.
std::string Cp1252ToUtf8(const std::string& cp1252);

}  // namespace lexvra
