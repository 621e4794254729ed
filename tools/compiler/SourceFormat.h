// The dictionary source format (docs/source-format.md): a line-oriented text
// file that people can write and diff. "E<TAB>KEY<TAB>TEXT" lines give the
// entries in headword-list order, "W<TAB>RECORD" lines the word-index
// records, an optional "A<TAB>WORD" line after an E line that entry's
// attribute word; "#" starts a comment line; blank lines are ignored. In
// KEY, TEXT and RECORD, \n, \t, \\ and \xHH are escapes.
#pragma once

#include "format/Status.h"
#include "tools/compiler/DictWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexvra {

// Parses [data, data + size). A malformed line is kInvalidInput with a
// message starting with "line N: "; a file in another convention (a UTF-8
// byte-order mark, CR or CR LF line endings) is kUsage, naming the line, and
// so is a source without entries (without a line).
Status ParseSource(const char* data, std::size_t size, DictSource* out);

// Writes a source that ParseSource reads back to the same items.
std::string FormatSource(const DictSource& source);

// Escapes one field (backslash, TAB, LF, CR, NUL and other control bytes).
std::string EscapeSourceField(const std::string& bytes);

}  // namespace lexvra
