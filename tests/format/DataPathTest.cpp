/*
 * Checks how data files are found: the ordered list of folders built from the executable's place
 * and the environment, and the lookup that walks that list and returns the first match. Both tests
 * steer the search through process-wide state, so each puts back what it changed. ScopedEnv
 * restores its variable on leaving scope, and the lookup test returns to the old current folder as
 * its last step.
 */
#include "format/DataPath.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// Sets or unsets one variable for the length of a test.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the string literals
  // used here do.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    // The old value is copied before setenv or unsetenv runs, since either may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    // Null unsets the variable, while "" sets it to an empty value; the cases below need both.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::string m_old;
  // Tells a variable that was set but empty from one that was not set, which m_old alone cannot
  // do.
  bool m_had = false;
};

TEST(DataPathTest, SearchOrder) {
  const std::string exe = ExecutableDir();
  ASSERT_FALSE(exe.empty());
  const struct {
    const char* name;
    const char* dataHome;
    const char* dataDirs;
    std::vector<std::string> tail;  // after "." and the executable's folder
  } cases[] = {
      {"defaults",
       nullptr,
       nullptr,
       {"/home/u/.local/share/lexvra", "/usr/local/share/lexvra", "/usr/share/lexvra",
        "/var/lib/lexvra"}},
      {"set", "/d/home", "/a:/b", {"/d/home/lexvra", "/a/lexvra", "/b/lexvra", "/var/lib/lexvra"}},
      {"empty entries skipped",
       "",
       "::/a::",
       {"/home/u/.local/share/lexvra", "/a/lexvra", "/var/lib/lexvra"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv home("HOME", "/home/u");
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv dataDirs("XDG_DATA_DIRS", c.dataDirs);
    std::vector<std::string> expected{".", exe};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(DataSearchPath(), expected);
  }
}

TEST(DataPathTest, FindsTheFirstExistingFile) {
  const test::TempDir folder;
  const std::string& root = folder.Path();
  for (const char* dir :
       {"/cwd", "/home", "/home/lexvra", "/sys1", "/sys1/lexvra", "/sys2", "/sys2/lexvra"})
    ASSERT_EQ(mkdir((root + dir).c_str(), 0700), 0);
  // The temporary stream closes at the end of its statement, so the file is complete before any
  // lookup.
  std::ofstream(root + "/cwd/here.dic") << "x";
  std::ofstream(root + "/sys1/lexvra/both.dic") << "x";
  std::ofstream(root + "/sys2/lexvra/both.dic") << "x";
  std::ofstream(root + "/sys2/lexvra/last.dic") << "x";
  ASSERT_EQ(mkdir((root + "/home/lexvra/folder.dic").c_str(), 0700), 0);  // not a file

  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir((root + "/cwd").c_str()), 0);
  {
    ScopedEnv dataHome("XDG_DATA_HOME", (root + "/home").c_str());
    ScopedEnv dataDirs("XDG_DATA_DIRS", (root + "/sys1:" + root + "/sys2").c_str());
    EXPECT_EQ(FindDataFile("here.dic"), "here.dic");  // the current folder: the bare name
    EXPECT_EQ(FindDataFile("both.dic"), root + "/sys1/lexvra/both.dic");
    EXPECT_EQ(FindDataFile("last.dic"), root + "/sys2/lexvra/last.dic");
    EXPECT_EQ(FindDataFile("folder.dic"), "");
    EXPECT_EQ(FindDataFile("missing.dic"), "");
    EXPECT_EQ(FileSize(root + "/cwd/here.dic"), 1u);
  }
  ASSERT_EQ(chdir(old), 0);
}

}  // namespace
}  // namespace lexvra
