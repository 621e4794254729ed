// A small real synthesis into a sound file (skipped without espeak-ng).
#include "format/Endian.h"
#include "tests/TestFiles.h"
#include "tools/pron/Pronouncer.h"
#include "tools/pron/SoundBuilder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lexvra::pron {
namespace {

using test::ReadFile;

class SoundBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ask in a child, so this process stays free of espeak-ng like the
    // builder expects of a process that forks workers.
    pid_t pid = ::fork();
    if (pid == 0) {
      Pronouncer p;
      ::_exit(p.Open().ok() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) GTEST_SKIP() << "espeak-ng is missing";
    m_path = m_dir.File("lexvra.snd");
  }
  test::TempDir m_dir;
  std::string m_path;
};

TEST_F(SoundBuilderTest, WritesOneTrimmedWaveImagePerLine) {
  const std::vector<std::string> words = {"cat", "", "dictionary", " "};
  SoundBuildOptions options;
  SoundBuildStats stats;
  ASSERT_TRUE(BuildSoundFile(words, m_path, options, &stats).ok());
  EXPECT_EQ(stats.sounds, 4u);
  EXPECT_EQ(stats.silent, 2u);  // the empty line and the blank one
  EXPECT_EQ(stats.wordsPerMinute, 175);

  std::string file = ReadFile(m_path);
  const auto* data = reinterpret_cast<const uint8_t*>(file.data());
  uint32_t count = 0;
  ASSERT_TRUE(CheckSoundFile(data, file.size(), &count).ok());
  ASSERT_EQ(count, 4u);
  EXPECT_EQ(stats.fileBytes, file.size());

  std::vector<WaveInfo> infos(4);
  for (uint32_t n = 0; n < 4; ++n) {
    uint32_t start = 0;
    uint32_t end = 0;
    ASSERT_TRUE(SoundRange(data, file.size(), n, &start, &end).ok());
    ASSERT_TRUE(ParseWaveImage(data + start, end - start, &infos[n]).ok());
    EXPECT_EQ(infos[n].sampleRate, 22050);
    EXPECT_EQ(infos[n].bitsPerSample, 4);  // IMA ADPCM
    // Trimmed: the first sample (whole in the block's header) is near
    // silence but the sound starts within a few milliseconds of it.
    if (infos[n].dataBytes > 0) {
      const uint8_t* block = data + start + infos[n].dataOffset;
      EXPECT_LT(std::abs(int16_t(LoadLE16(block))), 5000) << n;
    }
  }
  EXPECT_EQ(infos[1].dataBytes, 0u);
  // Half a second of "cat" would be far too long once trimmed.
  EXPECT_GT(infos[0].dataBytes, 1500u);
  EXPECT_LT(infos[0].dataBytes, 6000u);
  EXPECT_GT(infos[2].dataBytes, infos[0].dataBytes);
}

TEST_F(SoundBuilderTest, SameBytesWhateverTheNumberOfWorkers) {
  // More words than one chunk, so the chunks meet.
  std::vector<std::string> words;
  const char* const base[] = {"cat", "dog", "house", "tree", "run"};
  for (int i = 0; i < 450; ++i) words.push_back(base[i % 5]);
  SoundBuildOptions options;
  SoundBuildStats stats;
  options.jobs = 1;
  ASSERT_TRUE(BuildSoundFile(words, m_path, options, &stats).ok());
  std::string one = ReadFile(m_path);
  options.jobs = 3;
  std::size_t lastDone = 0;
  bool progressed = false;
  options.progress = [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, words.size());
    EXPECT_GE(done, lastDone);
    lastDone = done;
    progressed = true;
  };
  ASSERT_TRUE(BuildSoundFile(words, m_path, options, &stats).ok());
  EXPECT_TRUE(progressed);
  EXPECT_EQ(lastDone, words.size());
  EXPECT_TRUE(ReadFile(m_path) == one);
}

TEST_F(SoundBuilderTest, TooLargeLeavesTheOldFile) {
  {
    std::ofstream out(m_path, std::ios::binary);
    out << "old";
  }
  SoundBuildOptions options;
  options.maxFileBytes = 1000;  // less than one word
  SoundBuildStats stats;
  EXPECT_EQ(BuildSoundFile({"cat", "dog"}, m_path, options, &stats).code(), Status::Code::kLimit);
  EXPECT_EQ(ReadFile(m_path), "old");
  // No temporary or part file is left beside it.
  std::string stem = m_path + ".tmp-" + std::to_string(::getpid());
  EXPECT_NE(::access(stem.c_str(), F_OK), 0);
  EXPECT_NE(::access((stem + ".part0").c_str(), F_OK), 0);
  EXPECT_NE(::access((m_path + ".tmp" + std::to_string(::getpid())).c_str(), F_OK), 0);
}

}  // namespace
}  // namespace lexvra::pron
