// Conversions between UTF-8 and Windows-1252, the code page of dictionary text.
#pragma once

#include <string>

namespace lexvra {

// Characters with no Windows-1252 form are dropped; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(const std::string& utf8);

// Every Windows-1252 byte to UTF-8; the five undefined bytes become U+FFFD.
std::string Cp1252ToUtf8(const std::string& cp1252);

}  // namespace lexvra
