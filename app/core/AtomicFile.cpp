#include "app/core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace lexvra {
namespace {

constexpr char kTempMark[] = ".tmp-";

bool MakeFolders(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = FolderOf(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Removes "NAME.tmp-XXXXXX" files beside target that no writer holds
// locked: what writes that were killed left behind.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = BaseName(target) + kTempMark;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlink(path.c_str());
    close(fd);
  }
  closedir(dir);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::string target = path;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  // Only a regular file is replaced by rename; anything else at the path (a
  // device such as /dev/null, a FIFO) is written through and never replaced.
  struct stat resolved;
  if (stat(target.c_str(), &resolved) == 0 && !S_ISREG(resolved.st_mode)) {
    if (S_ISDIR(resolved.st_mode)) return false;
    const int out = open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (out < 0) return false;
    const bool written = WriteAll(out, bytes);
    return (close(out) == 0) && written;
  }
  if (!MakeFolders(FolderOf(target))) return false;
  RemoveStaleTemporaries(target);

  std::string temp = target + kTempMark + "XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // The lock tells a later writer that this temporary is in use.
  (void)flock(fd, LOCK_EX | LOCK_NB);
  // mkstemp makes the file private; keep the mode the old file had, or give
  // a new one the usual mode.
  mode_t mode = 0644;
  struct stat old;
  if (stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
  bool ok = fchmod(fd, mode) == 0;
  ok = ok && WriteAll(fd, bytes);
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // The rename is durable once the folder is.
  const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    (void)fsync(folder);
    close(folder);
  }
  return true;
}

std::string SetFileAside(const std::string& path, int64_t now) {
  const std::time_t t = std::time_t(now);
  std::tm local = {};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    // link refuses a name that is taken, where rename would replace it.
    if (link(path.c_str(), aside.c_str()) == 0) {
      if (unlink(path.c_str()) == 0) return aside;
      unlink(aside.c_str());
      return "";
    }
    if (errno != EEXIST) break;
  }
  // A file system without hard links: rename onto a name that is free now.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st;
    if (lstat(aside.c_str(), &st) == 0) continue;
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : "";
  }
  return "";
}

}  // namespace lexvra
