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

// Writes bytes to path atomically: the bytes go into an unnamed file in the
// folder (O_TMPFILE), locked and flushed to disk, which is then named
// beside path ("NAME.tmp-XXXXXX") and renamed over it at once; a kill
// before the naming leaves nothing, one between the two calls leaves that
// name. Where the file system has no unnamed files, the bytes go into the
// named temporary directly (locked while it is written). Temporaries that
// interrupted writes left beside path (unlocked ones) are removed first.
// Creates the folder (mode 0700) when missing. The file keeps the mode of
// the one it replaces (0644 for a new one); a symbolic link at path is
// followed (its target is replaced); a device or a FIFO at path is written
// through, never replaced; a folder fails; a file without write permission
// is left as it is (a rename would replace it all the same). False on any
// failure, with the reason in *problem when given; path is then unchanged.
bool SaveFileAtomically(const std::string& path, std::string_view bytes,
                        std::string* problem = nullptr);

// "" when SaveFileAtomically could write path now, else why not ("is
// read-only", "is a folder", the folder cannot be written). A missing
// folder that it would create is no problem.
std::string AtomicWriteProblem(const std::string& path);

// Removes the temporaries that killed writes left beside path (the target
// of a link at path): the "NAME.tmp-XXXXXX" files no writer holds locked.
void RemoveAbandonedTemporaries(const std::string& path);

// Renames the file at path to "PATH.damaged-YYYYMMDD-HHMMSS" (the local time
// `now`, seconds since 1970), or that name with "-2", "-3" ... when it is
// taken, never replacing a file. Returns the new path, or "" when the file
// could not be renamed (it then stays where it is).
std::string SetFileAside(const std::string& path, int64_t now);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace lexvra
