// WriteRtf: an RtfDocument as a Rich Text Format document in code page 1252,
// for the clipboard. ReadRtf reads it back to the same document (for
// documents whose runs all name their font). Platform-free.
#pragma once

#include "presentation/RtfDocument.h"

#include <string>

namespace lexvra {

std::string WriteRtf(const RtfDocument& doc);

}  // namespace lexvra
