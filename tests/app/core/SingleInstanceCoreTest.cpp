// The platform-free parts of the single-instance service: the choice of a
// runtime folder no other user can reach, the lock that decides who serves,
// and the reader of the messages a start sends.
#include "app/core/InstanceLock.h"
#include "app/core/InstanceMessages.h"
#include "app/core/RuntimeFolder.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace lexvra {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

TEST(RuntimeFolderTest, TakesOnlyAFolderOfTheUsersOwn) {
  test::TempDir dir;
  const uid_t me = geteuid();
  const std::string xdg = dir.File("xdg");
  ASSERT_EQ(mkdir(xdg.c_str(), 0700), 0);
  const std::string open = dir.File("open");
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  const std::string link = dir.File("link");
  ASSERT_EQ(symlink(xdg.c_str(), link.c_str()), 0);
  const std::string fallback = dir.File("lexvra-" + std::to_string(me));

  const struct {
    const char* name;
    std::string xdg;  // "" for unset
    std::string chosen;
  } cases[] = {
      {"XDG_RUNTIME_DIR private", xdg, xdg},
      {"XDG_RUNTIME_DIR unset", "", fallback},
      {"XDG_RUNTIME_DIR open to everyone", open, fallback},
      {"XDG_RUNTIME_DIR a link", link, fallback},
      {"XDG_RUNTIME_DIR relative", "run/user", fallback},
      {"XDG_RUNTIME_DIR missing", dir.File("none"), fallback},
  };
  for (const auto& c : cases) {
    const RuntimeFolderChoice choice =
        ChooseRuntimeFolder(c.xdg.empty() ? nullptr : c.xdg.c_str(), dir.Path().c_str(), me);
    EXPECT_EQ(choice.path, c.chosen) << c.name;
  }
  // The fallback was made private.
  EXPECT_EQ(ModeOf(fallback), mode_t(0700));
}

// Another user's folder in the fallback's place is never used, nor is a
// fallback that is open to others or not a folder: the program then runs
// without a folder rather than in one that someone else controls.
TEST(RuntimeFolderTest, NeverUsesAFolderSomeoneElseControls) {
  test::TempDir dir;
  const uid_t me = geteuid();
  // As another user sees it: the folder this test makes belongs to "me",
  // not to the user the choice is made for.
  const uid_t other = me + 1;
  const std::string planted = dir.File("lexvra-" + std::to_string(other));
  ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
  RuntimeFolderChoice choice = ChooseRuntimeFolder(nullptr, dir.Path().c_str(), other);
  EXPECT_EQ(choice.path, "");
  EXPECT_NE(choice.problem.find("another user"), std::string::npos) << choice.problem;

  const std::string mine = dir.File("lexvra-" + std::to_string(me));
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  ASSERT_EQ(chmod(mine.c_str(), 0770), 0);
  choice = ChooseRuntimeFolder(nullptr, dir.Path().c_str(), me);
  EXPECT_EQ(choice.path, "");
  EXPECT_NE(choice.problem.find("open to other users"), std::string::npos) << choice.problem;
  EXPECT_EQ(ModeOf(mine), mode_t(0770));  // left as it was

  test::TempDir second;
  const std::string target = second.File("elsewhere");
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  ASSERT_EQ(symlink(target.c_str(), second.File("lexvra-" + std::to_string(me)).c_str()), 0);
  choice = ChooseRuntimeFolder(nullptr, second.Path().c_str(), me);
  EXPECT_EQ(choice.path, "");
  EXPECT_NE(choice.problem.find("symbolic link"), std::string::npos) << choice.problem;

  test::TempDir third;
  third.Write("lexvra-" + std::to_string(me), "a file");
  choice = ChooseRuntimeFolder(nullptr, third.Path().c_str(), me);
  EXPECT_EQ(choice.path, "");

  // Where the user may not create the folder at all.
  choice = ChooseRuntimeFolder(nullptr, dir.File("missing/deeper").c_str(), me);
  EXPECT_EQ(choice.path, "");
  EXPECT_FALSE(choice.problem.empty());
}

TEST(InstanceLockTest, OneHolderAtATimeAndFreeWhenItEnds) {
  test::TempDir dir;
  const std::string path = dir.File("lexvra.lock");
  InstanceLock first;
  ASSERT_TRUE(first.TryTake(path));
  EXPECT_EQ(ModeOf(path), mode_t(0600));
  InstanceLock second;
  EXPECT_FALSE(second.TryTake(path));
  first.Release();
  EXPECT_TRUE(second.TryTake(path));
  second.Release();

  // A holder that is killed leaves the file but not the lock.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held;
    if (!held.TryTake(path)) _exit(2);
    pause();  // until killed
    _exit(0);
  }
  InstanceLock waiting;
  for (int i = 0; i < 200 && waiting.TryTake(path); ++i) {
    waiting.Release();  // the child has not taken it yet
    usleep(10000);
  }
  EXPECT_FALSE(waiting.TryTake(path));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(waiting.TryTake(path));

  // Never through a link: someone could point it at a file of the user's.
  const std::string link = dir.File("link.lock");
  const std::string victim = dir.Write("victim", "keep");
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  InstanceLock linked;
  EXPECT_FALSE(linked.TryTake(link));
  EXPECT_EQ(test::ReadFile(victim), "keep");
}

// A stream of every kind of message, read back whole however it is cut.
TEST(InstanceMessagesTest, ReadsMessagesInAnyPieces) {
  const std::string payload(kInstanceMaxPayload, 'w');
  const std::string stream = EncodeInstanceWord(kInstanceQuery) +
                             EncodeInstanceWord(kInstanceRaise) + EncodeFramedMessage(7, "colour") +
                             EncodeInstanceWord(0x12345678u) + EncodeFramedMessage(1, "") +
                             EncodeFramedMessage(2, payload);
  for (const std::size_t piece :
       {std::size_t(1), std::size_t(3), std::size_t(5), std::size_t(17), std::size_t(4096)}) {
    InstanceMessageReader reader;
    std::vector<InstanceMessage> got;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      const std::size_t n = std::min(piece, stream.size() - at);
      ASSERT_TRUE(reader.Feed(stream.data() + at, n)) << piece << " at " << at;
      InstanceMessage message;
      while (reader.Next(&message) == InstanceMessageReader::Result::Message)
        got.push_back(message);
    }
    ASSERT_EQ(got.size(), 6u) << piece;
    EXPECT_EQ(got[0].type, InstanceMessage::Type::Query);
    EXPECT_EQ(got[1].type, InstanceMessage::Type::Raise);
    EXPECT_EQ(got[2].type, InstanceMessage::Type::Framed);
    EXPECT_EQ(got[2].version, kInstanceProtocolVersion);
    EXPECT_EQ(got[2].kind, 7u);
    EXPECT_EQ(got[2].payload, "colour");
    EXPECT_EQ(got[3].type, InstanceMessage::Type::Unknown);
    EXPECT_EQ(got[3].word, 0x12345678u);
    EXPECT_EQ(got[4].payload, "");
    EXPECT_EQ(got[5].payload, payload);
    EXPECT_EQ(reader.Buffered(), 0u);
  }
}

TEST(InstanceMessagesTest, BoundsWhatOneConnectionCanHold) {
  // A frame that claims more than the limit ends the stream.
  std::string header = EncodeFramedMessage(1, "");
  header[12] = char(0x01);
  header[13] = char(0x10);  // 4097 bytes
  InstanceMessageReader reader;
  ASSERT_TRUE(reader.Feed(header.data(), header.size()));
  InstanceMessage message;
  EXPECT_EQ(reader.Next(&message), InstanceMessageReader::Result::Malformed);
  const std::string raise = EncodeInstanceWord(kInstanceRaise);
  EXPECT_EQ(reader.Next(&message), InstanceMessageReader::Result::Malformed);

  // Bytes sent faster than they are read: at most one message's worth.
  InstanceMessageReader flooded;
  const std::string half(kInstanceFrameHeader + kInstanceMaxPayload - 3, 'x');
  std::string partial = EncodeFramedMessage(1, std::string(kInstanceMaxPayload, 'p'));
  partial.resize(partial.size() - 1);  // one byte short of whole
  ASSERT_TRUE(flooded.Feed(partial.data(), partial.size()));
  EXPECT_EQ(flooded.Next(&message), InstanceMessageReader::Result::NeedMore);
  EXPECT_FALSE(flooded.Feed(raise.data(), raise.size()));
  ASSERT_TRUE(flooded.Feed("p", 1));
  EXPECT_EQ(flooded.Next(&message), InstanceMessageReader::Result::Message);
  EXPECT_TRUE(flooded.Feed(half.data(), half.size()));  // taken bytes no longer count
}

}  // namespace
}  // namespace lexvra
