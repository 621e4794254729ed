/*
 * Finds data files along an ordered list of folders and reads whole files into memory. Both
 * finders walk the list that DataSearchPath builds afresh on each call from the environment and
 * the executable's place, and take the first folder where FileExists accepts the name. Reading is
 * separate: ReadWholeFile takes a finished path and turns errno into a Status.
 */
#include "format/DataPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lexvra {

std::string ExecutableDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  // readlink writes no terminating NUL, so the length must come from n.
  std::string path(buf, std::size_t(n));
  std::size_t slash = path.rfind('/');
  // A program directly under the root, such as /prog, has its slash at 0 and also gives "".
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::size_t FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? std::size_t(st.st_size) : 0;
}

std::string SystemReason(int error) {
  return error == EISDIR ? "is a directory" : std::strerror(error);
}

Status ReadWholeFile(const std::string& path, std::string* bytes) {
  bytes->clear();
  auto failure = [&](int error) {
    const std::string message = "cannot read '" + path + "': " + SystemReason(error);
    return error == ENOENT ? Status::NotFound(message) : Status::IoError(message);
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(errno);
  struct stat st;
  // The size only guides the reservation; the loop reads until read returns 0, whatever the size
  // says.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes->reserve(std::size_t(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      const int error = errno;  // EISDIR for a directory
      ::close(fd);
      bytes->clear();
      return failure(error);
    }
    if (n == 0) break;
    bytes->append(buffer, std::size_t(n));
  }
  ::close(fd);
  return Status::Ok();
}

// An unset variable and an empty one look the same to the callers, so both get the default.
static std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::vector<std::string> DataSearchPath() {
  std::vector<std::string> dirs{"."};
  std::string exe = ExecutableDir();
  if (!exe.empty()) dirs.push_back(exe);
  std::string home = Env("XDG_DATA_HOME");
  if (home.empty() && !Env("HOME").empty()) home = Env("HOME") + "/.local/share";
  if (!home.empty()) dirs.push_back(home + "/lexvra");
  std::string list = Env("XDG_DATA_DIRS");
  if (list.empty()) list = "/usr/local/share:/usr/share";
  std::size_t start = 0;
  // Empty entries are skipped: "/a::/b" adds /a/lexvra and /b/lexvra. The last entry leaves start
  // at size + 1, which ends the loop.
  while (start <= list.size()) {
    std::size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    if (colon > start) dirs.push_back(list.substr(start, colon - start) + "/lexvra");
    start = colon + 1;
  }
  // The data that the Debian package builds when it is installed.
  dirs.push_back(kSystemDataDir);
  return dirs;
}

std::string FindDataFile(const std::string& name) {
  for (const std::string& dir : DataSearchPath()) {
    std::string path = dir + "/" + name;
    // A hit in the current folder comes back as the bare name, without "./".
    if (FileExists(path)) return dir == "." ? name : path;
  }
  return "";
}

std::string FindDocumentFile(const std::string& name) {
  for (const std::string& dir : DataSearchPath()) {
    if (dir == ".") continue;
    std::string path = dir + "/" + name;
    if (FileExists(path)) return path;
  }
  return "";
}

}  // namespace lexvra
