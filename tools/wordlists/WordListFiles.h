// Shared by the word-list readers: their status codes and the plain file
// helpers they read with.
#pragma once

#include <string>
#include <vector>

namespace lexvra::wordlists {

enum class WordListStatus {
  kOk = 0,
  kMissing = 1,     // a file or folder is absent; the message names the Debian package
  kUnreadable = 2,  // it exists but could not be read
  kMalformed = 3,   // its content breaks the format the reader expects
};

// Reads a whole file. On failure returns kMissing or kUnreadable and sets
// *error to "<what> <path> ...: install the Debian package <package>" (for
// kMissing) or the system's reason.
[[nodiscard]] WordListStatus ReadWholeFile(const std::string& path, const std::string& what,
                                           const std::string& package, std::string* text,
                                           std::string* error);

// Splits text into lines, dropping the line ends ("\n" or "\r\n"). A last
// line without a line end is kept; an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text);

// True when text is well-formed UTF-8.
bool IsValidUtf8(const std::string& text);

// ISO-8859-1 bytes to UTF-8.
std::string Latin1ToUtf8(const std::string& latin1);

// Text as UTF-8: unchanged when it already is valid UTF-8, otherwise read as
// ISO-8859-1 (the encoding of older word lists).
std::string ToUtf8(const std::string& text);

// True when the folder exists.
bool DirectoryExists(const std::string& path);

// Names of the entries of a folder (not "." or ".."), sorted; empty when the
// folder cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);

}  // namespace lexvra::wordlists
