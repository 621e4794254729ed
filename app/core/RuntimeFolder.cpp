#include "app/core/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lexvra {

std::string PrivateFolderProblem(const std::string& path, uid_t uid) {
  if (path.empty() || path[0] != '/') return "'" + path + "' is not an absolute path";
  struct stat st;
  // lstat: a link to a private folder could be repointed by whoever owns it.
  if (lstat(path.c_str(), &st) != 0) return "'" + path + "': " + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "'" + path + "' is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "'" + path + "' is not a folder";
  if (st.st_uid != uid) return "'" + path + "' belongs to another user";
  if ((st.st_mode & 077) != 0) return "'" + path + "' is open to other users";
  return "";
}

RuntimeFolderChoice ChooseRuntimeFolder(const char* xdgRuntimeDir, const char* tmpDir, uid_t uid) {
  RuntimeFolderChoice choice;
  if (xdgRuntimeDir && xdgRuntimeDir[0]) {
    const std::string problem = PrivateFolderProblem(xdgRuntimeDir, uid);
    if (problem.empty()) {
      choice.path = xdgRuntimeDir;
      return choice;
    }
    choice.problem = "XDG_RUNTIME_DIR " + problem + "; ";
  }
  std::string tmp = tmpDir && tmpDir[0] == '/' ? tmpDir : "/tmp";
  while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
  const std::string own = (tmp == "/" ? "" : tmp) + "/lexvra-" + std::to_string(uid);
  // An existing folder is taken only if it passes the same check: one that
  // someone else made in its place is never used.
  if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
    choice.problem += "'" + own + "': " + std::strerror(errno);
    return choice;
  }
  const std::string problem = PrivateFolderProblem(own, uid);
  if (!problem.empty()) {
    choice.problem += problem;
    return choice;
  }
  choice.path = own;
  choice.problem.clear();
  return choice;
}

RuntimeFolderChoice RuntimeFolder() {
  return ChooseRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), getuid());
}

}  // namespace lexvra
