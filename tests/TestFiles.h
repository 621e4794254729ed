// Files for tests: a fresh folder removed with everything in it, reading a
// file back, and running a command for its output. Header-only, for every
// test folder (#include "tests/TestFiles.h").
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lexvra::test {

// The bytes of the file at path ("" when it cannot be read).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes bytes to path, replacing it.
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs command through the shell and returns its exit status (-1 when it
// could not start or did not exit by itself); *output is what it wrote to
// its standard output.
inline int RunCommand(const std::string& command, std::string* output) {
  output->clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A new folder in the test's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::string pattern = ::testing::TempDir() + "/lexvra-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return m_path; }
  // The path of name in the folder.
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  // Writes name in the folder (creating its sub-folders) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path parent = std::filesystem::path(File(name)).parent_path();
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) ADD_FAILURE() << "cannot make " << parent << ": " << error.message();
    WriteFile(File(name), bytes);
    return File(name);
  }

 private:
  std::string m_path;
};

// One file with the given bytes, in its own temporary folder.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes, const std::string& name = "file")
      : m_path(m_dir.Write(name, bytes)) {}
  explicit TempFile(const std::vector<uint8_t>& bytes, const std::string& name = "file")
      : TempFile(std::string(bytes.begin(), bytes.end()), name) {}
  const std::string& Path() const { return m_path; }

 private:
  TempDir m_dir;
  std::string m_path;
};

}  // namespace lexvra::test
