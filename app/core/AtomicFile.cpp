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

// The file a write replaces: the target of a symbolic link at path, else
// path.
std::string TargetOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string target = real;
      std::free(real);
      return target;
    }
  }
  return path;
}

// A file the user has marked read-only is left as it is, even where the
// folder would let a rename replace it.
bool ReadOnly(const std::string& path, const struct stat& st) {
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

// Removes "NAME.tmp-XXXXXX" files beside target that no writer holds
// locked: what writes that were killed left behind.
void RemoveTemporariesBeside(const std::string& target) {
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

bool SaveFileAtomically(const std::string& path, std::string_view bytes, std::string* problem) {
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  why.clear();
  if (path.empty()) {
    why = "no place for it is known";
    return false;
  }
  const std::string target = TargetOf(path);
  // Only a regular file is replaced by rename; anything else at the path (a
  // device such as /dev/null, a FIFO) is written through and never replaced.
  struct stat resolved;
  const bool exists = stat(target.c_str(), &resolved) == 0;
  if (exists && !S_ISREG(resolved.st_mode)) {
    if (S_ISDIR(resolved.st_mode)) {
      why = "is a folder";
      return false;
    }
    const int out = open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (out < 0) {
      why = std::strerror(errno);
      return false;
    }
    const bool written = WriteAll(out, bytes);
    if (!written) why = std::strerror(errno);
    return (close(out) == 0) && written;
  }
  if (exists && ReadOnly(target, resolved)) {
    why = "is read-only";
    return false;
  }
  const std::string folder = FolderOf(target);
  if (!MakeFolders(folder)) {
    why = std::string("its folder cannot be made: ") + std::strerror(errno);
    return false;
  }
  RemoveTemporariesBeside(target);
  // Keep the mode the old file had, or give a new one the usual mode.
  const mode_t mode = exists ? resolved.st_mode & 07777 : 0644;
  auto fill = [&](int fd) {
    // The lock tells a later writer that this temporary is in use.
    (void)flock(fd, LOCK_EX | LOCK_NB);
    return fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  };
  std::string temp = target + kTempMark + "XXXXXX";
  bool renamed = false;
  // The bytes go into a file with no name, which a kill removes by itself;
  // it is named only to be renamed over the old file at once.
  int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (fill(fd)) {
      // AT_EMPTY_PATH needs a privilege; the descriptor's /proc name does not.
      const std::string self = "/proc/self/fd/" + std::to_string(fd);
      for (int attempt = 0; attempt < 100 && !renamed; ++attempt) {
        std::string name = target + kTempMark;
        for (int i = 0; i < 6; ++i)
          name += "abcdefghijklmnopqrstuvwxyz0123456789"[std::rand() % 36];
        const bool linked =
            linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
            linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        if (!linked) {
          if (errno == EEXIST) continue;
          break;
        }
        if (std::rename(name.c_str(), target.c_str()) != 0) {
          why = std::strerror(errno);
          unlink(name.c_str());
          close(fd);
          return false;
        }
        renamed = true;
      }
    }
    close(fd);
  }
  if (!renamed) {
    // A file system without unnamed files, or none that can be named.
    fd = mkstemp(temp.data());
    if (fd < 0) {
      why = std::strerror(errno);
      return false;
    }
    bool ok = fill(fd);
    if (!ok) why = std::strerror(errno);
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
      why = std::strerror(errno);
      ok = false;
    }
    if (!ok) {
      unlink(temp.c_str());
      if (why.empty()) why = "cannot be written";
      return false;
    }
  }
  // The rename is durable once the folder is.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)fsync(dir);
    close(dir);
  }
  return true;
}

std::string AtomicWriteProblem(const std::string& path) {
  if (path.empty()) return "no place for it is known";
  const std::string target = TargetOf(path);
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "";  // written through
    if (ReadOnly(target, st)) return "is read-only";
  }
  // The nearest folder that exists must take new names.
  std::string folder = FolderOf(target);
  while (stat(folder.c_str(), &st) != 0 && folder != "/" && folder != ".")
    folder = FolderOf(folder);
  if (!S_ISDIR(st.st_mode)) return "its folder is not a folder";
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return std::string("its folder cannot be written: ") + std::strerror(errno);
  return "";
}

void RemoveAbandonedTemporaries(const std::string& path) {
  RemoveTemporariesBeside(TargetOf(path));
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
