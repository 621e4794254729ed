// A process killed (SIGKILL) in the middle of writing the history or the
// word lists never loses the file: whenever it dies, the file reads whole,
// as one complete version, and the next writer tidies what it left.
#include "app/core/BrowseHistory.h"
#include "app/core/WordLists.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace lexvra {
namespace {

// The "-v" ending that every word of one version shares.
std::string VersionOf(const std::string& word) {
  return word.substr(word.rfind('-'));
}

class Writer {
 public:
  Writer(const char* kind, const std::string& path) {
    int out[2];
    if (::pipe(out) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(LEXVRA_STORE_WRITER, LEXVRA_STORE_WRITER, kind, path.c_str(), (char*)nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    m_out = ::fdopen(out[0], "r");
  }
  // Waits until the writer has put `versions` whole versions on disk.
  bool WaitFor(long versions) {
    long v = 0;
    while (m_out && v < versions)
      if (std::fscanf(m_out, "%ld", &v) != 1) return false;
    return v >= versions;
  }
  void Kill() {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    if (m_out) std::fclose(m_out);
    m_out = nullptr;
  }
  ~Writer() {
    if (m_out) Kill();
  }

 private:
  pid_t m_pid = -1;
  std::FILE* m_out = nullptr;
};

TEST(KilledWrite, NeverLosesTheHistoryOrTheWordLists) {
  std::mt19937 random(7);
  for (const char* kind : {"history", "lists"}) {
    test::TempDir dir;
    const std::string path = dir.File(kind);
    for (int round = 0; round < 12; ++round) {
      Writer writer(kind, path);
      ASSERT_TRUE(writer.WaitFor(1)) << kind;
      // Somewhere in one of the next writes.
      ::usleep(useconds_t(random() % 20000));
      writer.Kill();

      std::set<std::string> versions;
      std::size_t words = 0;
      if (std::string(kind) == "history") {
        BrowseHistory h;
        ASSERT_EQ(h.Load(path, 0).outcome, LoadReport::Outcome::Read) << round;
        for (const HistoryItem& i : h.Items()) versions.insert(VersionOf(i.word));
        words = h.Items().size();
        EXPECT_EQ(words, 1000u);
      } else {
        WordLists w;
        ASSERT_EQ(w.Load(path, 0).outcome, LoadReport::Outcome::Read) << round;
        for (const WordList& l : w.Lists()) {
          versions.insert(VersionOf(l.name));
          for (const ListWord& x : l.words) versions.insert(VersionOf(x.word));
          words += l.words.size();
        }
        EXPECT_EQ(words, 3000u);
      }
      EXPECT_EQ(versions.size(), 1u) << kind << ": a mix of versions";
    }
    // Each killed write may leave its temporary; each new writer removes the
    // ones before it, so at most the last is left.
    std::size_t temporaries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      temporaries += e.path().filename() != kind;
    EXPECT_LE(temporaries, 1u) << kind;
  }
}

}  // namespace
}  // namespace lexvra
