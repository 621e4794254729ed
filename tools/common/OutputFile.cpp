/*
 * Replaces an output file in one step, or writes straight through to a device. Open checks the
 * path, clears leftovers of dead processes and opens the descriptor; Write fills it; Commit makes
 * the result visible. The state lies in m_fd and m_temp: a negative m_fd means not open, and an
 * open m_fd with an empty m_temp means writing through. Errors after the path check go through
 * Failure, which abandons the output, so later Write or Commit calls report that it is not open.
 */
#include "tools/common/OutputFile.h"

#include "format/DataPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace lexvra {
namespace {

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

// A usage status, so that Fail ends the program with kExitUsage and not kExitFailure.
Status Refusal(const std::string& path, const std::string& why) {
  return Status::Usage("cannot write " + Quoted(path) + ": " + why);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads a run of decimal digits at text[*at]; false when there is none or it
// does not fit a process number.
bool TakeNumber(const std::string& text, std::size_t* at, long* value) {
  const std::size_t begin = *at;
  long v = 0;
  while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') {
    // Nine digits at most keep v below 1,000,000,000, which fits a 32-bit process number; a tenth
    // digit makes the whole run invalid.
    if (*at - begin >= 9) return false;
    v = v * 10 + (text[*at] - '0');
    ++*at;
  }
  *value = v;
  return *at > begin;
}

bool TakeWord(const std::string& text, std::size_t* at, const char* word) {
  const std::size_t n = std::strlen(word);
  // On a mismatch *at stays put, so the caller can try another word at the same place.
  if (text.compare(*at, n, word) != 0) return false;
  *at += n;
  return true;
}

// The process number of a temporary's suffix (".tmpPID", ".tmp.PID",
// ".partPID", ".tmp-PID", ".tmp-PID.partN"), or 0 when it is none of them.
long TemporaryOwner(const std::string& suffix) {
  std::size_t at = 0;
  long pid = 0, part = 0;
  // Longer words are tried before ".tmp": on ".tmp.42" it would match first and leave ".42", which
  // is no number. ".tmp-42.part3" gives 42.
  if (TakeWord(suffix, &at, ".tmp-")) {
    if (!TakeNumber(suffix, &at, &pid)) return 0;
    if (at < suffix.size() && !(TakeWord(suffix, &at, ".part") && TakeNumber(suffix, &at, &part)))
      return 0;
  } else if (TakeWord(suffix, &at, ".tmp.") || TakeWord(suffix, &at, ".tmp") ||
             TakeWord(suffix, &at, ".part")) {
    if (!TakeNumber(suffix, &at, &pid)) return 0;
  }
  // The whole suffix must be used up, so ".tmp42.bak" gives 0 and such a file is left alone.
  return at == suffix.size() ? pid : 0;
}

bool ProcessRuns(long pid) {
  // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs to
  // another user.
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

Status CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs) {
  if (path.empty()) return Status::Usage("no output file given");
  struct stat link, st;
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) return Status::Ok();
    return Status::IoError("cannot write " + Quoted(path) + ": " + SystemReason(errno));
  }
  // lstat has already found the name itself, so ENOENT here means a link whose target is missing.
  if (::stat(path.c_str(), &st) != 0) {
    if (S_ISLNK(link.st_mode) && errno == ENOENT)
      return Refusal(path, "it is a symbolic link to a missing file");
    return Status::IoError("cannot write " + Quoted(path) + ": " + SystemReason(errno));
  }
  if (S_ISDIR(st.st_mode)) return Refusal(path, "is a directory");
  if (S_ISSOCK(st.st_mode)) return Refusal(path, "is a socket");
  if (S_ISBLK(st.st_mode)) return Refusal(path, "is a block device");
  if (!S_ISREG(st.st_mode)) return Status::Ok();  // a character device or a FIFO
  for (const std::string& input : inputs) {
    struct stat in;
    if (::stat(input.c_str(), &in) == 0 && SameFile(in, st))
      return Refusal(path, "it is the input file " + Quoted(input));
  }
  return Status::Ok();
}

OutputFile::~OutputFile() {
  Abandon();
}

// The error comes in as an argument because close and unlink in Abandon may overwrite errno.
Status OutputFile::Failure(const char* what, int error) {
  Abandon();
  return Status::IoError(std::string(what) + " " + Quoted(m_path) + ": " + SystemReason(error));
}

Status OutputFile::Open(const std::string& path, const std::vector<std::string>& inputs) {
  Abandon();
  m_path = path;
  Status check = CheckOutputPath(path, inputs);
  if (!check.ok()) return check;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or a FIFO: written as it is, never replaced.
    m_fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) return Failure("cannot write", errno);
    return Status::Ok();
  }
  m_target = path;
  struct stat link;
  // rename would replace the link itself, so the real path becomes the target. The temporary then
  // lies in the target's own directory, as rename cannot cross file systems.
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return Failure("cannot write", errno);
    m_target = resolved;
  }
  RemoveStaleTemporaries(m_target);
  m_temp = m_target + ".tmp" + std::to_string(::getpid());
  m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (m_fd < 0) {
    const int error = errno;
    // Cleared so that Abandon does not unlink a file this object failed to open.
    m_temp.clear();
    return Failure("cannot write", error);
  }
  // Tells RemoveStaleTemporaries in another process that this one is alive.
  (void)::flock(m_fd, LOCK_EX | LOCK_NB);
  return Status::Ok();
}

Status OutputFile::Write(const void* data, std::size_t size) {
  if (m_fd < 0) return Status::IoError("cannot write " + Quoted(m_path) + ": it is not open");
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // write may accept only part of the data, so the loop advances by n. A result of 0 is treated
    // as EIO, or the loop might never end.
    const ssize_t n = ::write(m_fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Failure("cannot write", n < 0 ? errno : EIO);
    p += n;
    size -= std::size_t(n);
  }
  return Status::Ok();
}

Status OutputFile::Commit() {
  if (m_fd < 0) return Status::IoError("cannot write " + Quoted(m_path) + ": it is not open");
  if (m_temp.empty()) {
    const int rc = ::close(m_fd);
    // Reset before Failure can run, or Abandon would close the same descriptor number a second
    // time.
    m_fd = -1;
    if (rc != 0) return Failure("cannot write", errno);
    return Status::Ok();
  }
  // On disk before the rename makes it visible, or a crash could leave a
  // complete-looking but empty file.
  if (::fsync(m_fd) != 0) return Failure("cannot write", errno);
  const int rc = ::close(m_fd);
  m_fd = -1;
  if (rc != 0) return Failure("cannot write", errno);
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) return Failure("cannot replace", errno);
  // The temporary name no longer exists; with it cleared, the destructor's Abandon has nothing to
  // do.
  m_temp.clear();
  return Status::Ok();
}

void OutputFile::Abandon() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_temp.clear();
}

Status WriteOutputFile(const std::string& path, const void* data, std::size_t size,
                       const std::vector<std::string>& inputs) {
  OutputFile out;
  Status status = out.Open(path, inputs);
  if (status.ok()) status = out.Write(data, size);
  if (status.ok()) status = out.Commit();
  return status;
}

int RemoveStaleTemporaries(const std::string& path) {
  // "a/b.dic" splits into "a" and "b.dic", "b.dic" into "." and "b.dic", "/b.dic" into "/" and
  // "b.dic".
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (const struct dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    // Skips the output itself as well as unrelated names: something must follow the name.
    if (entry.size() <= name.size() || entry.compare(0, name.size(), name) != 0) continue;
    const long pid = TemporaryOwner(entry.substr(name.size()));
    // This process's own number is skipped, since that temporary may be in use by another
    // OutputFile here.
    if (pid <= 0 || pid == long(::getpid()) || ProcessRuns(pid)) continue;
    const std::string stale = dir + "/" + entry;
    // O_NONBLOCK keeps the open from waiting on a FIFO of that name; O_NOFOLLOW rejects a symbolic
    // link.
    const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    // Only regular files that no writer holds locked.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(stale.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(d);
  return removed;
}

}  // namespace lexvra
