// Safe outputs: what OutputFile does to each kind of path, its messages, and
// the clean-up of temporaries that interrupted runs left behind.
#include "format/DataPath.h"
#include "tests/TestFiles.h"
#include "tools/common/OutputFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

namespace lexvra {
namespace {

using test::ReadFile;
using test::TempDir;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Looks at the path itself and does not follow a link. If the call fails, the test is marked as
// failed and a zeroed struct comes back, so the type checks on it are false.
struct stat Lstat(const std::string& path) {
  struct stat st = {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A process number that no process has any more.
long DeadProcess() {
  // The child exits at once and the parent waits for it. Until it is reaped it would still hold
  // its number as a zombie.
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and stdio flushing that the child inherited from the test
  // process.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return long(pid);
}

TEST(OutputFile, ReplacesARegularFileAtomicallyAndCreatesAMissingOne) {
  TempDir dir;
  const std::string path = dir.Write("out.dic", "old");
  // A rename puts a different inode under the name, while overwriting in place would keep this
  // one.
  const ino_t before = Lstat(path).st_ino;
  ASSERT_TRUE(WriteOutputFile(path, "new", 3).ok());
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_NE(Lstat(path).st_ino, before) << "a new file renamed into place";

  const std::string fresh = dir.File("fresh.dic");
  ASSERT_TRUE(WriteOutputFile(fresh, "x", 1).ok());
  EXPECT_EQ(ReadFile(fresh), "x");
  EXPECT_EQ(RemoveStaleTemporaries(fresh), 0);
  // The clean-up keeps files that carry a running process's number, so it cannot reveal a leftover
  // of this process. The name is therefore looked up directly.
  EXPECT_NE(::access((path + ".tmp" + std::to_string(::getpid())).c_str(), F_OK), 0)
      << "no temporary left";
}

TEST(OutputFile, FollowsASymbolicLinkAndKeepsIt) {
  TempDir dir;
  const std::string target = dir.Write("target.dic", "old");
  const std::string link = dir.File("link.dic");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_TRUE(WriteOutputFile(link, "new", 3).ok());
  // Lstat sees the link and ReadFile goes through it, so together they show that the target
  // changed and the link did not.
  EXPECT_TRUE(S_ISLNK(Lstat(link).st_mode));
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(OutputFile, WritesThroughDevicesAndFifosWithoutReplacingThem) {
  // Checked first so that a machine whose /dev/null is already a plain file is not taken for a
  // failure of the write below.
  ASSERT_TRUE(S_ISCHR(Lstat("/dev/null").st_mode)) << "/dev/null was not a device before the test";
  const Status status = WriteOutputFile("/dev/null", "bytes", 5);
  EXPECT_TRUE(status.ok()) << status.message();
  EXPECT_TRUE(S_ISCHR(Lstat("/dev/null").st_mode));

  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO blocks until the other end is opened too, so the reader needs its own thread.
  std::thread reader([&] { received = ReadFile(fifo); });
  // EXPECT rather than ASSERT: an early return would destroy a joinable thread, which ends the
  // whole program. The join must also come before received is read.
  EXPECT_TRUE(WriteOutputFile(fifo, "through", 7).ok());
  reader.join();
  EXPECT_EQ(received, "through");
  EXPECT_TRUE(S_ISFIFO(Lstat(fifo).st_mode));
}

TEST(OutputFile, RefusesPathsItMustNotReplace) {
  TempDir dir;
  const std::string input = dir.Write("in.src", "source");
  const std::string hardLink = dir.File("hard.src");
  // A second name for the same inode, which a comparison of path strings would not recognise as
  // the input.
  ASSERT_EQ(::link(input.c_str(), hardLink.c_str()), 0);
  const std::string dangling = dir.File("dangling");
  ASSERT_EQ(::symlink(dir.File("missing").c_str(), dangling.c_str()), 0);
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {dir.Path(), "cannot write '" + dir.Path() + "': is a directory"},
      {input, "cannot write '" + input + "': it is the input file '" + input + "'"},
      {hardLink, "it is the input file"},
      {dangling, "it is a symbolic link to a missing file"},
      {"", "no output file given"},
  };
  for (const Case& c : cases) {
    // The input is passed as a protected file in each case, but only the input and its hard link
    // are refused because of it.
    const Status status = WriteOutputFile(c.path, "x", 1, {input});
    EXPECT_EQ(status.code(), Status::Code::kUsage) << c.path;
    EXPECT_TRUE(Contains(status.message(), c.message)) << status.message();
  }
  EXPECT_EQ(ReadFile(input), "source");
}

TEST(OutputFile, FailuresNameTheOutputAndTheSystemsReason) {
  // /dev/full opens normally and fails on writing, so this covers an error after the open. The
  // next case fails because the folder does not exist.
  Status status = WriteOutputFile("/dev/full", "x", 1);
  EXPECT_EQ(status.code(), Status::Code::kIoError);
  EXPECT_EQ(status.message(), "cannot write '/dev/full': No space left on device");

  status = WriteOutputFile("/nonexistent-folder/x.dic", "x", 1);
  EXPECT_EQ(status.message(),
            "cannot write '/nonexistent-folder/x.dic': No such file or directory");
}

TEST(OutputFile, AbandonedOutputLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.Write("out.dic", "old");
  {
    // The inner scope destroys the object without finishing the output, before the checks below
    // run.
    OutputFile out;
    ASSERT_TRUE(out.Open(path).ok());
    ASSERT_TRUE(out.Write("half", 4).ok());
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(RemoveStaleTemporaries(path), 0) << "the temporary went with the object";
}

TEST(OutputFile, RemovesOnlyTheStaleTemporariesOfItsOutput) {
  TempDir dir;
  const std::string out = dir.File("lexvra.snd");
  const std::string dead = std::to_string(DeadProcess());
  const std::string self = std::to_string(::getpid());
  // The five accepted forms. With process number 4321, the last is lexvra.snd.tmp-4321.part12.
  const std::string stale[] = {"lexvra.snd.tmp" + dead, "lexvra.snd.tmp." + dead,
                               "lexvra.snd.part" + dead, "lexvra.snd.tmp-" + dead,
                               "lexvra.snd.tmp-" + dead + ".part12"};
  // Each name misses in one respect: a live process, a stray letter, .part without a number,
  // another output, or extra text before .tmp.
  const std::string kept[] = {"lexvra.snd.tmp" + self,   // a running process
                              "lexvra.snd.tmpx" + dead,  // not a temporary's name
                              "lexvra.snd.tmp-" + dead + ".part", "other.snd.tmp" + dead,
                              "lexvra.snd.locked.tmp" + dead};
  for (const std::string& name : stale) dir.Write(name, "x");
  for (const std::string& name : kept) dir.Write(name, "x");
  // A temporary another writer still holds locked stays too.
  const std::string locked = dir.Write("lexvra.snd.tmp-" + dead + ".part7", "x");
  // The name has the fifth stale form and a dead number, so only the lock protects it. A flock
  // belongs to the open file description, so it holds even against another open in this process,
  // until fd is closed.
  const int fd = ::open(locked.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  EXPECT_EQ(RemoveStaleTemporaries(out), 5);
  for (const std::string& name : stale)
    EXPECT_NE(::access(dir.File(name).c_str(), F_OK), 0) << name;
  for (const std::string& name : kept) EXPECT_EQ(::access(dir.File(name).c_str(), F_OK), 0) << name;
  EXPECT_EQ(::access(locked.c_str(), F_OK), 0);
  ::close(fd);
}

TEST(ReadWholeFile, NamesTheFileAndTheReason) {
  TempDir dir;
  std::string bytes;
  Status status = ReadWholeFile(dir.Path(), &bytes);
  EXPECT_EQ(status.message(), "cannot read '" + dir.Path() + "': is a directory");
  status = ReadWholeFile(dir.File("missing"), &bytes);
  EXPECT_EQ(status.code(), Status::Code::kNotFound);
  EXPECT_EQ(status.message(),
            "cannot read '" + dir.File("missing") + "': No such file or directory");
  // The explicit length keeps the NUL and the b after it. Built from the bare literal, the string
  // would end at one byte.
  ASSERT_TRUE(ReadWholeFile(dir.Write("f", std::string("a\0b", 3)), &bytes).ok());
  EXPECT_EQ(bytes, std::string("a\0b", 3));
}

}  // namespace
}  // namespace lexvra
