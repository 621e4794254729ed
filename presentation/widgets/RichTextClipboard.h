// Putting rich text on the clipboard: the one way the program copies an
// entry or part of it, from the copy and print dialog and from the entry
// pane alike. The clipboard gets the rich text itself (text/rtf), and HTML
// and plain text of the same document (text/html, text/plain).
#pragma once

#include "presentation/RtfDocument.h"

#include <string>

namespace lexvra {

// rtf is the document written as rich text (EntryToRichText's for a whole
// entry, WriteRtf's for a part); doc is the same document as the model.
void PutRichTextOnClipboard(const std::string& rtf, const RtfDocument& doc);

}  // namespace lexvra
