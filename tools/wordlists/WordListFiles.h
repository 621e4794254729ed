// Shared by the word-list readers and the data builders: the plain file
// and text helpers they read with. The readers report with lexvra::Status:
// kNotFound for an absent file or folder (the message names the Debian
// package to install), kIoError for one that cannot be read, kInvalidInput
// for content that breaks the format the reader expects.
#pragma once

#include "format/Status.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexvra::wordlists {

using lexvra::Status;

// Reads a whole file. On failure returns kNotFound with "<what> <path> is
// missing: install the Debian package <package>", or kIoError with the
// system's reason.
Status ReadWholeFile(const std::string& path, const std::string& what, const std::string& package,
                     std::string* text);

// s with A to Z lower-cased; every other byte unchanged.
std::string Lower(std::string_view s);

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
