#include "format/DataPath.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace lexvra {

std::string ExecutableDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, std::size_t(n));
  std::size_t slash = path.rfind('/');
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
  while (start <= list.size()) {
    std::size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    if (colon > start) dirs.push_back(list.substr(start, colon - start) + "/lexvra");
    start = colon + 1;
  }
  return dirs;
}

std::string FindDataFile(const std::string& name) {
  for (const std::string& dir : DataSearchPath()) {
    std::string path = dir + "/" + name;
    if (FileExists(path)) return dir == "." ? name : path;
  }
  return "";
}

} // namespace lexvra
