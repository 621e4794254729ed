// Where the programs find their data files (lexvra.dic, lexvra.snd,
// lexvra.gdb, the documents): the current directory first, then beside the
// executable, then $XDG_DATA_HOME/lexvra (default ~/.local/share/lexvra),
// then each $XDG_DATA_DIRS entry + /lexvra (default /usr/local/share/lexvra,
// /usr/share/lexvra), and last /var/lib/lexvra, where the Debian package
// builds the default data at installation.
#pragma once

#include "format/Status.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lexvra {

constexpr const char* kSystemDataDir = "/var/lib/lexvra";

// The folders searched, in order.
std::vector<std::string> DataSearchPath();

// The first existing regular file called name on the search path, or "".
std::string FindDataFile(const std::string& name);

// FindDataFile for a document the desktop opens (the user guide, the
// reference PDFs): the search path without the current folder, whose files
// are whoever's left them there, not the program's.
std::string FindDocumentFile(const std::string& name);

// True when path names an existing regular file.
bool FileExists(const std::string& path);

// Size of the file at path in bytes, or 0 when it cannot be read.
std::size_t FileSize(const std::string& path);

// Reads the whole file at path into *bytes. A failure names the file and
// gives the system's reason ("cannot read 'x.src': is a directory").
Status ReadWholeFile(const std::string& path, std::string* bytes);

// The system's reason for an errno value, as messages give it ("No space
// left on device"), but "is a directory" for EISDIR.
std::string SystemReason(int error);

// Folder of the running executable ("" if unknown).
std::string ExecutableDir();

}  // namespace lexvra
