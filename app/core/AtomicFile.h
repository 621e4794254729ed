// Files the program writes in the user's folders (settings, history, word
// lists): written atomically, so that a crash, a kill or a full disk during
// a write leaves the old file or the new one, never part of one; and files
// that cannot be read set aside under another name instead of being
// overwritten. Platform-free; nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lexvra {

// Writes bytes to path atomically: a temporary file beside it
// ("NAME.tmp-XXXXXX", locked while it is written), flushed to disk, then
// renamed over path. Temporaries that interrupted writes left beside path
// (unlocked ones) are removed first. Creates the folder (mode 0700) when
// missing. The file keeps the mode of the one it replaces (0644 for a new
// one); a symbolic link at path is followed (its target is replaced); a
// device or a FIFO at path is written through, never replaced; a folder
// fails. False on any failure; path is then unchanged.
bool SaveFileAtomically(const std::string& path, std::string_view bytes);

// Renames the file at path to "PATH.damaged-YYYYMMDD-HHMMSS" (the local time
// `now`, seconds since 1970), or that name with "-2", "-3" ... when it is
// taken, never replacing a file. Returns the new path, or "" when the file
// could not be renamed (it then stays where it is).
std::string SetFileAside(const std::string& path, int64_t now);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace lexvra
