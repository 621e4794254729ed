// Opening the dictionary for a lexvra-cli command, with the messages and
// exit statuses that every command shares.
#pragma once

#include "Command.h"
#include "DictionaryFile.h"

#include <string>

namespace lexvra::tool {

// Opens --dict FILE, or lexvra.dic found on the data search path. On
// failure writes "lexvra-cli: cannot open dictionary 'FILE': REASON (status
// N)" to stderr and returns false.
bool OpenDictionary(const GlobalOptions& global, DictionaryFile* dict);

// Writes "lexvra-cli: cannot read dictionary: REASON (status N)" and
// returns kExitDictionary.
int ReadFailure(const GlobalOptions& global, DictStatus status);

// The entry's headword form ("" when it cannot be read).
std::string Headword(DictionaryFile& dict, int32_t entry);

// Writes "N<TAB>HEADWORD\n".
void PrintEntryLine(DictionaryFile& dict, int32_t entry);

// Parses a non-negative decimal number; false on anything else.
bool ParseNumber(const std::string& text, int64_t* value);

// Takes --case, --accents and --punct out of args.
FoldOptions TakeFoldOptions(Args& args);

// Writes bytes to stdout as they are.
void WriteBytes(const char* data, std::size_t size);

} // namespace lexvra::tool
