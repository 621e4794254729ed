#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"
#include "app/core/SettingsPath.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include "format/DataPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace lexvra {
namespace {

// Hex digits are read as an unsigned 32-bit pattern and then taken as signed, so too long a hex
// number ends at -1, while a decimal one stops at the nearest int32_t limit.
TEST(ParseProfileIntTest, ReadsAsTheProfileFunctions) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"0", 0},
      {"5", 5},
      {"  42", 42},
      {"-17", -17},
      {"+8", 8},
      {"12abc", 12},  // stops at the first character that does not fit
      {"abc", 0},     // no digit
      {"-", 0},
      {"0x000000FF", 255},
      {"0XcCcC", 0xCCCC},
      {"0x", 0},
      {"0xFFFFFFFF", -1},                   // a 32-bit pattern
      {"0x123456789", -1},                  // longer: clamped to 0xFFFFFFFF
      {"99999999999999999999", INT32_MAX},  // clamped
      {"-99999999999999999999", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInt(c.text), c.value) << c.text;
}

// The section and key names differ in case from the program's spelling, [Other] holds a decoy for
// Stay on top, and several known keys are absent. The blank line before [Third] shows where keys
// added to [settings] must go.
constexpr char kUserFile[] =
    "; my notes\n"
    "[Other]\n"
    "Stay on top=0\n"
    "\n"
    "[settings]\n"
    "HOVER COLOUR = 0x000000FF\n"
    "stay on top=5\n"
    "garbage line without equals\n"
    "Custom=keep me\n"
    "Last position=20 30 820 630\n"
    "\n"
    "[Third]\n"
    "x=y\n";

TEST(SettingsFileTest, KeysMatchWithoutCaseAndFirstSectionWins) {
  SettingsFile f;
  f.Parse(kUserFile);
  std::string v;
  ASSERT_TRUE(f.GetString("SETTINGS", "hover colour", &v));
  EXPECT_EQ(v, "0x000000FF");                             // blanks around the value removed
  EXPECT_EQ(f.GetInt("Settings", "Stay on top", 1), 5);   // not the [Other] one
  EXPECT_EQ(f.GetInt("Settings", "Quick lookup", 1), 1);  // missing: default
  EXPECT_EQ(f.GetInt("Missing", "x", 3), 3);
  // A line without an equals sign is no key, even when it is asked for by its full text.
  EXPECT_FALSE(f.GetString("Settings", "garbage line without equals", &v));
}

// A known key is rewritten on its own line with the program's spelling, so "HOVER COLOUR =
// 0x000000FF" becomes "Hover Colour=0x000000FF". Keys that were absent follow the last line of the
// section, ahead of the blank line that ends it, and the section header keeps the user's case.
TEST(SettingsTest, RoundTripKeepsEveryOtherLine) {
  SettingsFile f;
  f.Parse(kUserFile);
  const Settings s = ReadSettings(f);
  EXPECT_EQ(s.hoverColour, 255);
  EXPECT_EQ(s.stayOnTop, 5);
  ASSERT_TRUE(s.hasLastPosition);
  // The parentheses around the braced value keep its commas from splitting the macro's arguments.
  EXPECT_EQ(s.lastPosition, (ScreenRect{20, 30, 820, 630}));

  // All four numbers differ from the saved ones, so a position line left as it was would fail the
  // comparison.
  const ScreenRect now{100, 110, 900, 700};
  WriteSettings(s, &now, &f);
  EXPECT_EQ(f.Text(),
            "; my notes\n"
            "[Other]\n"
            "Stay on top=0\n"
            "\n"
            "[settings]\n"
            "Hover Colour=0x000000FF\n"
            "Stay on top=5\n"
            "garbage line without equals\n"
            "Custom=keep me\n"
            "Last position=100 110 900 700\n"
            "Select Colour=0x00CCCCCC\n"
            "Quick lookup=1\n"
            "Blue background=1\n"
            "Instant entry display=1\n"
            "\n"
            "[Third]\n"
            "x=y\n");
  // Read back, the written file gives the same values.
  SettingsFile again;
  again.Parse(f.Text());
  const Settings t = ReadSettings(again);
  EXPECT_EQ(t.hoverColour, 255);
  // The user's text had no Select Colour, so this value is the default, now read back from the
  // line that WriteSettings added.
  EXPECT_EQ(t.selectColour, 0xCCCCCC);
  EXPECT_EQ(t.stayOnTop, 5);
  EXPECT_EQ(t.lastPosition, now);
}

TEST(SettingsTest, MissingFileGivesDefaultsAndWritesEveryKey) {
  SettingsFile f;
  f.Parse("");
  const Settings s = ReadSettings(f);
  EXPECT_EQ(s.hoverColour, 0xFFFFFF);
  EXPECT_EQ(s.selectColour, 0xCCCCCC);
  EXPECT_EQ(s.stayOnTop, 1);
  EXPECT_EQ(s.quickLookup, 1);
  EXPECT_EQ(s.blueBackground, 1);
  EXPECT_EQ(s.instantEntryDisplay, 1);
  // An absent key still counts as having a position, namely the default one; a key with an
  // unusable value does not, as the MalformedValues cases show.
  ASSERT_TRUE(s.hasLastPosition);
  EXPECT_EQ(s.lastPosition, (ScreenRect{10, 10, 750, 550}));  // 740 x 540 at (10, 10)

  // Minimised at shutdown: no position written.
  WriteSettings(s, nullptr, &f);
  // The missing section is created, and the null rectangle leaves out the Last position line
  // instead of writing the default one.
  EXPECT_EQ(f.Text(),
            "[Settings]\n"
            "Hover Colour=0x00FFFFFF\n"
            "Select Colour=0x00CCCCCC\n"
            "Stay on top=1\n"
            "Quick lookup=1\n"
            "Blue background=1\n"
            "Instant entry display=1\n");
}

// A null rectangle must leave an existing position line alone, or closing a minimised window would
// lose the place it had before.
TEST(SettingsTest, MinimisedWindowKeepsThePreviousPosition) {
  SettingsFile f;
  f.Parse("[Settings]\nLast Position=1 2 500 400\n");
  WriteSettings(ReadSettings(f), nullptr, &f);
  std::string v;
  ASSERT_TRUE(f.GetString("Settings", "Last position", &v));
  EXPECT_EQ(v, "1 2 500 400");
}

// For a number, an empty value counts as missing and gives the default, but text without digits
// gives 0. For the position, an empty value, too few numbers or letters all clear hasLastPosition.
TEST(SettingsTest, MalformedValues) {
  const struct {
    const char* file;
    int32_t stayOnTop;
    int32_t hover;
    bool hasPosition;
  } cases[] = {
      {"[Settings]\nStay on top=yes\nHover Colour=white\n", 0, 0, true},  // no number: 0
      {"[Settings]\nStay on top=\nHover Colour=\n", 1, 0xFFFFFF, true},   // empty: default
      {"[Settings]\nLast Position=\n", 1, 0xFFFFFF, false},
      {"[Settings]\nLast Position=10 20 30\n", 1, 0xFFFFFF, false},
      {"[Settings]\nLast Position=a b c d\n", 1, 0xFFFFFF, false},
      {"\x01\xff\xfe\n[Settings]\nStay on top=0\n", 0, 0xFFFFFF, true},  // binary junk before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SettingsFile f;
    f.Parse(c.file);
    const Settings s = ReadSettings(f);
    EXPECT_EQ(s.stayOnTop, c.stayOnTop);
    EXPECT_EQ(s.hoverColour, c.hover);
    EXPECT_EQ(s.hasLastPosition, c.hasPosition);
  }
}

// In the cut case "1" is character 0, the blanks are 1 to 26, and "2", "3" and "4" sit at 27, 29
// and 31. The first 31 characters end at 30, so three numbers remain and the parse fails.
TEST(SettingsTest, LastPositionReadsOnlyItsFirst31Characters) {
  ScreenRect r;
  EXPECT_TRUE(ParseLastPosition("  -5  6   700   800 trailing", &r));
  EXPECT_EQ(r, (ScreenRect{-5, 6, 700, 800}));
  // The fourth number starts at character 31 and is cut away.
  EXPECT_FALSE(ParseLastPosition("1" + std::string(26, ' ') + "2 3 4", &r));
  // This text is 29 characters long, so its last number survives the cut; the numbers too big for
  // int32_t are clamped one by one.
  EXPECT_TRUE(ParseLastPosition("99999999999 0 99999999999 100", &r));
  EXPECT_EQ(r, (ScreenRect{INT32_MAX, 0, INT32_MAX, 100}));
}

// Every key, written with the extremes of its type, reads back as written:
// the position too, which is written so that it fits the 31 characters
// read back.
TEST(SettingsTest, EveryKeyReadsBackWhatItWrote) {
  const struct {
    const char* name;
    int32_t value;
    ScreenRect position;
    ScreenRect readBack;
  } cases[] = {
      {"zero", 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"lowest",
       INT32_MIN,
       {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
       {-999999, -999999, -999999, -999999}},
      {"highest",
       INT32_MAX,
       {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
       {999999, 999999, 999999, 999999}},
      {"widest that fits whole",
       -1,
       {-999999, -999999, 9999999, 99},
       {-999999, -999999, 9999999, 99}},
      {"one too wide",
       5,
       {-999999, -999999, -999999, -1000000},
       {-999999, -999999, -999999, -999999}},
      {"a window", 0x00FFFFFF, {20, 30, 820, 630}, {20, 30, 820, 630}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.hoverColour = s.selectColour = c.value;
    s.stayOnTop = s.quickLookup = s.blueBackground = s.instantEntryDisplay = c.value;
    SettingsFile f;
    WriteSettings(s, &c.position, &f);
    SettingsFile again;
    again.Parse(f.Text());
    const Settings back = ReadSettings(again);
    EXPECT_EQ(back.hoverColour, c.value);
    EXPECT_EQ(back.selectColour, c.value);
    EXPECT_EQ(back.stayOnTop, c.value);
    EXPECT_EQ(back.quickLookup, c.value);
    EXPECT_EQ(back.blueBackground, c.value);
    EXPECT_EQ(back.instantEntryDisplay, c.value);
    ASSERT_TRUE(back.hasLastPosition);
    EXPECT_EQ(back.lastPosition, c.readBack);
    std::string written;
    ASSERT_TRUE(again.GetString("Settings", "Last position", &written));
    EXPECT_LE(written.size(), 31u) << written;
  }
}

// Flags are kept as integers, and a user may have written 5 for on. Toggling must test for
// nonzero, since subtracting from 1 would turn 5 into -4.
TEST(SettingsTest, ToggleOfAnyOnValueGivesZero) {
  EXPECT_EQ(ToggledFlag(5), 0);
  EXPECT_EQ(ToggledFlag(1), 0);
  EXPECT_EQ(ToggledFlag(-1), 0);
  EXPECT_EQ(ToggledFlag(0), 1);
}

// The list's width and the text size are kept from one run to the next
// under keys of their own, written once they leave their defaults; a file of
// the seven settings alone stays as it was, and every other line stays.
TEST(SettingsTest, ListWidthAndTextSizeAreKept) {
  SettingsFile f;
  f.Parse("[Settings]\nStay on top=1\nmine=kept\n");
  Settings s = ReadSettings(f);
  EXPECT_EQ(s.listWidth, 0);
  EXPECT_EQ(s.textSize, 0);
  WriteSettings(s, nullptr, &f);
  std::string v;
  EXPECT_FALSE(f.GetString("Settings", "List width", &v));
  EXPECT_FALSE(f.GetString("Settings", "Text size", &v));

  s.listWidth = 230;
  s.textSize = 1;
  WriteSettings(s, nullptr, &f);
  const Settings back = ReadSettings(f);
  EXPECT_EQ(back.listWidth, 230);
  EXPECT_EQ(back.textSize, 1);
  ASSERT_TRUE(f.GetString("Settings", "mine", &v));
  EXPECT_EQ(v, "kept");
  // Back to the default, the key stays and says so.
  s.textSize = 0;
  WriteSettings(s, nullptr, &f);
  ASSERT_TRUE(f.GetString("Settings", "text size", &v));
  EXPECT_EQ(v, "0");
}

// Portable mode wins over both variables. An empty or relative XDG_CONFIG_HOME counts as unset,
// and with no home folder either the result is an empty path, which SaveSettings refuses.
TEST(SettingsPathTest, PortableModeElseTheConfigFolder) {
  const struct {
    const char* name;
    const char* exeDir;
    bool portable;
    const char* xdg;
    const char* home;
    const char* path;
  } cases[] = {
      {"portable", "/opt/lexvra", true, "/x", "/home/u", "/opt/lexvra/lexvra.ini"},
      {"XDG_CONFIG_HOME", "/usr/bin", false, "/x/cfg", "/home/u", "/x/cfg/lexvra/lexvra.ini"},
      {"unset", "/usr/bin", false, nullptr, "/home/u", "/home/u/.config/lexvra/lexvra.ini"},
      {"empty", "/usr/bin", false, "", "/home/u", "/home/u/.config/lexvra/lexvra.ini"},
      {"relative is ignored", "/usr/bin", false, "cfg", "/home/u",
       "/home/u/.config/lexvra/lexvra.ini"},
      {"nowhere", "", false, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseSettingsPath(c.exeDir, c.portable, c.xdg, c.home), c.path);
  }
}

class SettingsSaveTest : public ::testing::Test {
 protected:
  int FilesIn(const std::string& dir) const {
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
      closedir(d);
    }
    return n;
  }
  test::TempDir m_folder;
  const std::string m_dir = m_folder.Path();
};

TEST_F(SettingsSaveTest, WritesIntoNewFoldersAndReplacesWholly) {
  const std::string folder = m_dir + "/config/lexvra";
  const std::string path = folder + "/lexvra.ini";
  SettingsFile f;
  EXPECT_FALSE(f.Load(path));  // missing: not an error, just empty
  WriteSettings(Settings{}, nullptr, &f);
  ASSERT_TRUE(f.Save(path));
  EXPECT_EQ(test::ReadFile(path), f.Text());
  EXPECT_EQ(FilesIn(folder), 1);  // no temporary file left behind

  SettingsFile g;
  ASSERT_TRUE(g.Load(path));
  g.SetString("Settings", "Stay on top", "0");
  ASSERT_TRUE(g.Save(path));
  SettingsFile h;
  ASSERT_TRUE(h.Load(path));
  EXPECT_EQ(ReadSettings(h).stayOnTop, 0);
  EXPECT_EQ(FilesIn(folder), 1);
}

// A settings path that names a device or a FIFO (a benchmark points it at
// /dev/null) is written through, never replaced by a regular file.
TEST_F(SettingsSaveTest, NeverReplacesWhatIsNotARegularFile) {
  const std::string fifo = m_dir + "/settings.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SettingsFile f;
  WriteSettings(Settings{}, nullptr, &f);
  // An ordinary open for writing would wait here until a reader came, so Save must return at once
  // for the test to end.
  EXPECT_FALSE(f.Save(fifo));  // nobody reads the FIFO: nothing written
  struct stat st;
  // The path itself is examined, because a regular file put in the FIFO's place would carry the
  // same name.
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(FilesIn(m_dir), 1);  // no temporary left either

  const std::string folder = m_dir + "/folder";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_FALSE(f.Save(folder));
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(SettingsSaveTest, SaveKeepsLinesEditedWhileTheProgramRan) {
  const std::string path = m_dir + "/lexvra.ini";
  EXPECT_EQ(LoadSettings(path).stayOnTop, 1);  // missing file: defaults
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Settings]\nStay on top=0\n";
  }
  Settings s = LoadSettings(path);
  EXPECT_EQ(s.stayOnTop, 0);
  {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << "[Mine]\nadded=later\n";
  }
  s.stayOnTop = ToggledFlag(s.stayOnTop);
  const ScreenRect at{5, 6, 705, 506};
  ASSERT_TRUE(SaveSettings(path, s, &at));
  const std::string text = test::ReadFile(path);
  EXPECT_NE(text.find("[Mine]\nadded=later\n"), std::string::npos) << text;
  const Settings back = LoadSettings(path);
  EXPECT_EQ(back.stayOnTop, 1);
  EXPECT_EQ(back.lastPosition, at);
  EXPECT_FALSE(SaveSettings("", s, &at));
}

TEST_F(SettingsSaveTest, KeepsCrlfLineEndsAndFollowsALink) {
  const std::string real = m_dir + "/real.ini";
  const std::string link = m_dir + "/lexvra.ini";
  {
    std::ofstream out(real, std::ios::binary);
    out << "[Settings]\r\nQuick lookup=0\r\n";
  }
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  SettingsFile f;
  ASSERT_TRUE(f.Load(link));
  EXPECT_EQ(ReadSettings(f).quickLookup, 0);
  f.SetString("Settings", "Blue background", "0");
  ASSERT_TRUE(f.Save(link));
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(test::ReadFile(real), "[Settings]\r\nQuick lookup=0\r\nBlue background=0\r\n");
}

// Only a regular file of at most 1 MB is read: a FIFO would hang the
// start, a link to /dev/zero would be read without end. What is not read
// is not replaced either, and says why; a missing file and /dev/null are
// no error.
TEST_F(SettingsSaveTest, ReadsOnlyARegularFileOfAtMostOneMegabyte) {
  const std::string fifo = m_dir + "/fifo.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = m_dir + "/zero.ini";
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string null = m_dir + "/null.ini";
  ASSERT_EQ(symlink("/dev/null", null.c_str()), 0);
  const std::string folder = m_dir + "/folder.ini";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string header = "[Settings]\nStay on top=0\n";
  const std::string big = m_folder.Write(
      "big.ini", header + std::string(kMaxSettingsFileSize - header.size() + 1, ';'));
  const std::string largest = m_folder.Write(
      "largest.ini", header + std::string(kMaxSettingsFileSize - header.size(), ';'));
  const std::string bom = m_folder.Write("bom.ini", "\xEF\xBB\xBF" + header);
  const struct {
    const char* name;
    std::string path;
    bool read;
    const char* problem;  // "" for none
  } cases[] = {
      {"FIFO", fifo, false, "is not a regular file"},
      {"link to /dev/zero", zero, false, "is not a regular file"},
      {"link to /dev/null", null, false, ""},
      {"folder", folder, false, "is a folder"},
      {"missing", m_dir + "/missing.ini", false, ""},
      {"one byte over 1 MB", big, false, "is larger than 1 MB"},
      {"1 MB", largest, true, ""},
      {"byte-order mark", bom, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFile f;
    std::string problem = "untouched";
    EXPECT_EQ(f.Load(c.path, &problem), c.read);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(ReadSettings(f).stayOnTop, c.read ? 0 : 1);
    const std::string before = c.path == big ? test::ReadFile(c.path) : "";
    Settings s;
    s.quickLookup = 0;
    std::string why;
    const bool saved = SaveSettings(c.path, s, nullptr, &why);
    if (*c.problem) {
      EXPECT_FALSE(saved);
      EXPECT_EQ(why, c.problem);
    }
    if (c.path == big) {
      EXPECT_EQ(test::ReadFile(c.path), before);  // kept as it was
    }
  }
  // The mark stays where the editor put it, and the section is still found.
  const std::string text = test::ReadFile(bom);
  EXPECT_EQ(text.substr(0, 14), "\xEF\xBB\xBF[Settings]\n") << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '['), 1) << text;
  EXPECT_EQ(LoadSettings(bom).quickLookup, 0);
}

// A file the user made read-only is left as it is (a rename would replace
// it), and the reason is given before any write is tried.
TEST_F(SettingsSaveTest, LeavesAReadOnlyFileAsItIs) {
  const std::string path = m_folder.Write("lexvra.ini", "[Settings]\nStay on top=0\n");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(SettingsWriteProblem(path), "is read-only");
  Settings s;
  std::string why;
  EXPECT_FALSE(SaveSettings(path, s, nullptr, &why));
  EXPECT_EQ(why, "is read-only");
  EXPECT_EQ(test::ReadFile(path), "[Settings]\nStay on top=0\n");
  EXPECT_EQ(FilesIn(m_dir), 1);
  EXPECT_EQ(SettingsWriteProblem(m_dir + "/new/deeper/lexvra.ini"), "");
  if (geteuid() != 0) {
    // A folder that takes no new names: no rename can happen there.
    const std::string locked = m_dir + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
    EXPECT_NE(SettingsWriteProblem(locked + "/lexvra.ini"), "");
    EXPECT_FALSE(SaveSettings(locked + "/lexvra.ini", s, nullptr, &why));
    EXPECT_FALSE(why.empty());
  }
}

// A save killed at any moment leaves the old file or the new one, whole,
// and no temporary beside it once the file is read again at the next
// start (a kill between naming the new file and renaming it, two calls
// apart, leaves that name until then).
TEST_F(SettingsSaveTest, AKilledSaveLeavesOneWholeFile) {
  const std::string path = m_dir + "/lexvra.ini";
  Settings first;
  ASSERT_TRUE(SaveSettings(path, first, nullptr));
  const std::string before = test::ReadFile(path);
  Settings second;
  second.stayOnTop = 0;
  std::string after;
  {
    SettingsFile f;
    ASSERT_TRUE(f.Load(path));
    WriteSettings(second, nullptr, &f);
    after = f.Text();
  }
  int leftNamed = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        (void)SaveSettings(path, second, nullptr);
        (void)SaveSettings(path, first, nullptr);
      }
    }
    usleep(useconds_t(200 + (kill * 37) % 3000));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string now = test::ReadFile(path);
    ASSERT_TRUE(now == before || now == after) << "kill " << kill << ": " << now;
    if (FilesIn(m_dir) == 2) ++leftNamed;  // lexvra.ini.tmp-XXXXXX
    SettingsFile next;
    ASSERT_TRUE(next.Load(path));
    ASSERT_EQ(FilesIn(m_dir), 1) << "kill " << kill;
  }
  std::printf("kills that left the named new file until the next start: %d of 200\n", leftNamed);
}

TEST_F(SettingsSaveTest, FailedSaveLeavesTheOldFile) {
  const std::string path = m_dir + "/lexvra.ini";
  {
    std::ofstream out(path, std::ios::binary);
    out << "[Settings]\nStay on top=0\n";
  }
  SettingsFile f;
  f.Parse("[Settings]\nStay on top=1\n");
  // A folder in the way of the path's folder: nothing can be written.
  EXPECT_FALSE(f.Save(path + "/sub/lexvra.ini"));
  EXPECT_EQ(test::ReadFile(path), "[Settings]\nStay on top=0\n");
}

}  // namespace
}  // namespace lexvra
