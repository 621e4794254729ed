// The folder for the program's per-user runtime files: the single-instance
// socket and lock. It must be the user's alone, or another local user could
// take the program's place (answer a start in its stead, hold its lock):
// a directory, not a symbolic link, owned by the user and with no access
// for the group or others.
//
// $XDG_RUNTIME_DIR when it is such a folder; otherwise TMPDIR/lexvra-UID
// (TMPDIR defaulting to /tmp), created with mode 0700 when missing and then
// checked the same way. When neither will do there is no folder, and the
// program runs without its single-instance service rather than share one.
// Platform-free (POSIX); nothing throws.
#pragma once

#include <sys/types.h>

#include <string>

namespace lexvra {

// Why the folder at path is not private to user uid: "" when it is.
std::string PrivateFolderProblem(const std::string& path, uid_t uid);

struct RuntimeFolderChoice {
  std::string path;     // "" when there is none
  std::string problem;  // why there is none
};

// The choice itself. xdgRuntimeDir and tmpDir as the environment holds
// them (null when unset); uid the user's. May create tmpDir/lexvra-UID.
RuntimeFolderChoice ChooseRuntimeFolder(const char* xdgRuntimeDir, const char* tmpDir, uid_t uid);

// ChooseRuntimeFolder for this process and its real user.
RuntimeFolderChoice RuntimeFolder();

}  // namespace lexvra
