// The files the program keeps for the user: the history and the word lists
// across restarts, damaged and foreign files set aside (never lost), the
// atomic writer, and the "Keep history" setting.
#include "app/core/AtomicFile.h"
#include "app/core/BrowseHistory.h"
#include "app/core/RecordFile.h"
#include "app/core/Settings.h"
#include "app/core/UserFiles.h"
#include "app/core/WordLists.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace lexvra {
namespace {

using test::ReadFile;
using test::TempDir;

constexpr int64_t kNow = 1798958028;  // 2027-01-03T06:33:48Z

// Keeps the order of Items(), newest first, so a comparison checks order as well as content. Entry
// numbers are dropped, which is why two homographs show up as the same word twice.
std::vector<std::string> Words(const BrowseHistory& h) {
  std::vector<std::string> w;
  for (const HistoryItem& i : h.Items()) w.push_back(i.word);
  return w;
}

// A list that does not exist gives an empty result, just as an empty list does; a test that must
// tell the two apart asks Find itself.
std::vector<std::string> Words(const WordLists& lists, const std::string& name) {
  std::vector<std::string> w;
  if (const WordList* l = lists.Find(name))
    for (const ListWord& i : l->words) w.push_back(i.word);
  return w;
}

// The files in a folder other than name itself.
std::vector<std::string> Others(const TempDir& dir, const std::string& name) {
  // The directory iterator promises no order, so callers compare a count or a single name and not
  // a longer sequence.
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename() != name) found.push_back(e.path().filename().string());
  return found;
}

TEST(BrowseHistory, NewestFirstOneItemAnEntryBounded) {
  BrowseHistory h(3);
  h.Record(1, "run", 10);
  h.Record(2, "walk", 20);
  // Recording an entry again moves it to the front with the new time. That decides who is dropped
  // below: walk (20) is now older than run (30).
  h.Record(1, "run", 30);  // shown again: first, once
  EXPECT_EQ(Words(h), (std::vector<std::string>{"run", "walk"}));
  EXPECT_EQ(h.Items()[0].time, 30);
  h.Record(3, "pound", 40);
  h.Record(4, "pound", 50);  // a homograph: another entry
  // The fourth item exceeds the capacity of 3. Both pounds stay because the entry numbers 3 and 4
  // differ; the word alone does not identify an item.
  EXPECT_EQ(Words(h),
            (std::vector<std::string>{"pound", "pound", "run"}));  // walk, the oldest, went
  h.Record(5, " \t ", 60);                                         // no word: ignored
  EXPECT_EQ(h.Items().size(), 3u);
  h.Clear();
  EXPECT_TRUE(h.Items().empty());
}

TEST(BrowseHistory, SurvivesARestart) {
  TempDir dir;
  const std::string path = dir.File("config/lexvra/history.txt");  // the folder is made
  BrowseHistory before;
  before.Record(7, "caf\xc3\xa9", kNow - 60);
  before.Record(12, "receive", kNow);
  ASSERT_TRUE(before.Save(path));
  // Pins the format on disk byte for byte: a header with the version, then one line an item,
  // newest first, with time, entry number and word parted by TABs. Files already on users' disks
  // have this form, so a change that breaks this check also affects reading them.
  EXPECT_EQ(ReadFile(path),
            "# lexvra history 1\n2027-01-03T06:33:48Z\t12\treceive\n"
            "2027-01-03T06:32:48Z\t7\tcaf\xc3\xa9\n");

  BrowseHistory after;
  const LoadReport report = after.Load(path, kNow);
  EXPECT_EQ(report.outcome, LoadReport::Outcome::Read);
  EXPECT_TRUE(report.message.empty());
  ASSERT_EQ(after.Items().size(), 2u);
  EXPECT_EQ(after.Items()[1].entry, 7);
  EXPECT_EQ(after.Items()[1].time, kNow - 60);
  // Comparing the whole text covers the order, times, numbers and words of both items at once.
  EXPECT_EQ(after.Text(), before.Text());

  // Times outside the years the file holds are written as their end.
  EXPECT_EQ(FormatUtcTime(-5), "1970-01-01T00:00:00Z");
  // 2^40 seconds lies more than 34,000 years after 1970. Clamping keeps the year at four digits,
  // so the time field always has the same width.
  EXPECT_EQ(FormatUtcTime(int64_t(1) << 40), "9999-12-31T23:59:59Z");

  BrowseHistory none;
  // No file is an outcome of its own, apart from a damaged or foreign one.
  EXPECT_EQ(none.Load(dir.File("missing.txt"), kNow).outcome, LoadReport::Outcome::Missing);
  // A file longer than the capacity reads its newest items.
  BrowseHistory small(1);
  // With room for one item, receive, the first line after the header, is kept and caf\xc3\xa9 is
  // left out. Leaving items out for lack of room does not count as damage.
  EXPECT_EQ(small.Load(path, kNow).outcome, LoadReport::Outcome::Read);
  EXPECT_EQ(Words(small), (std::vector<std::string>{"receive"}));
}

// Two kinds of bad file are told apart. Damaged means the header was right but a later line was
// not: the items before that line are kept and its number is reported. Foreign means the first
// line is not the header of this version: nothing is read and the line is 0. In both cases the
// file is moved aside, so that a later save cannot destroy it.
TEST(BrowseHistory, DamagedOrForeignFilesAreSetAsideNeverLost) {
  const std::string good = "2027-01-03T06:33:48Z\t12\treceive\n";
  const struct {
    const char* what;
    // A std::string because the binary row contains two NUL bytes, at which a C string would end;
    // that row passes its length, 9, for the same reason. Its literal is split after \x7f since
    // the E that follows would otherwise be taken as one more hex digit.
    std::string text;
    LoadReport::Outcome outcome;
    std::size_t read;  // items kept
    int line;
    const char* says;
  } cases[] = {
      {"a broken line", "# lexvra history 1\n" + good + "no tabs here\n" + good,
       LoadReport::Outcome::Damaged, 1, 3, "line 3: not a time, an entry number and a word"},
      {"a bad time", "# lexvra history 1\n2027-13-03T04:33:48Z\t1\tx\n",
       LoadReport::Outcome::Damaged, 0, 2, "a time that is not"},
      {"a time before 1970", "# lexvra history 1\n0027-01-03T06:33:48Z\t1\tx\n",
       LoadReport::Outcome::Damaged, 0, 2, "from 1970 on"},
      {"a bad entry number", "# lexvra history 1\n" + good + "2027-01-03T04:33:48Z\t1e3\tx\n",
       LoadReport::Outcome::Damaged, 1, 3, "an entry number"},
      {"bytes that are not UTF-8", "# lexvra history 1\n2027-01-03T04:33:48Z\t1\tcaf\xe9\n",
       LoadReport::Outcome::Damaged, 0, 2, "not UTF-8"},
      {"another file", "[Settings]\nStay on top=1\n", LoadReport::Outcome::Foreign, 0, 0,
       "is not a history file"},
      {"an empty file", "", LoadReport::Outcome::Foreign, 0, 0, "is not a history file"},
      {"binary bytes",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       LoadReport::Outcome::Foreign, 0, 0, "is not a history file"},
      {"a newer version", "# lexvra history 2\n" + good, LoadReport::Outcome::Foreign, 0, 0,
       "newer version"},
      {"the word lists' file", "# lexvra word lists 1\n", LoadReport::Outcome::Foreign, 0, 0,
       "is not a history file"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.Write("history.txt", c.text);
    BrowseHistory h;
    const LoadReport report = h.Load(path, kNow);
    EXPECT_EQ(report.outcome, c.outcome) << c.what;
    EXPECT_EQ(h.Items().size(), c.read) << c.what;
    EXPECT_EQ(report.line, c.line) << c.what;
    EXPECT_NE(report.message.find(c.says), std::string::npos) << c.what << ": " << report.message;
    // An empty keptAs would be found in any message, so this check means something only together
    // with the ASSERT_FALSE that follows.
    EXPECT_NE(report.message.find(report.keptAs), std::string::npos) << report.message;
    // The file is kept, byte for byte, beside the place it was.
    ASSERT_FALSE(report.keptAs.empty()) << c.what;
    EXPECT_EQ(FolderOf(report.keptAs), dir.Path());
    EXPECT_EQ(ReadFile(report.keptAs), c.text) << c.what;
    // Writing is allowed because the old content now lives under another name and the path is
    // free.
    EXPECT_TRUE(report.MayWrite());
    EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    // The next save starts a new file and leaves the one kept alone.
    h.Record(1, "new", kNow);
    ASSERT_TRUE(h.Save(path));
    EXPECT_EQ(ReadFile(report.keptAs), c.text);
    BrowseHistory again;
    // The file saved after the trouble loads normally, so the same report does not come back at
    // the next start.
    EXPECT_EQ(again.Load(path, kNow).outcome, LoadReport::Outcome::Read) << c.what;
  }
}

TEST(BrowseHistory, AFileThatCannotBeReadIsLeftAndNotWrittenOver) {
  TempDir dir;
  const std::string path = dir.File("history.txt");
  // A folder cannot be read as a file by any user, while taking away read permission would not
  // stop root.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // a folder where the file should be
  BrowseHistory h;
  const LoadReport report = h.Load(path, kNow);
  EXPECT_EQ(report.outcome, LoadReport::Outcome::Unreadable);
  // Unlike a damaged file, this one was not moved aside, so whatever is at the path would be at
  // risk from a save. Callers have to ask MayWrite before saving.
  EXPECT_FALSE(report.MayWrite());
  EXPECT_NE(report.message.find("cannot be read"), std::string::npos) << report.message;
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_FALSE(h.Save(path));
}

TEST(WordLists, CreateRenameDeleteAndTheCurrentList) {
  WordLists w;
  EXPECT_EQ(w.Current(), "");
  using C = WordLists::Change;
  // The calls run while this array is being filled, in the order written, since a braced list is
  // evaluated from left to right. Each row therefore depends on the rows above it, and the loop
  // afterwards only compares results; moving a row changes what later ones see.
  const struct {
    const char* step;
    C got;
    C expected;
  } steps[] = {
      {"create", w.Create("Travel"), C::Done},
      {"create again", w.Create(" Travel "), C::NameTaken},  // blanks do not make another name
      {"create blank", w.Create(" \t"), C::EmptyName},
      {"create second", w.Create("GRE\twords"), C::Done},  // a TAB becomes a space
      {"rename to taken", w.Rename("Travel", "GRE words"), C::NameTaken},
      {"rename missing", w.Rename("Nope", "x"), C::NoSuchList},
      {"rename", w.Rename("Travel", "Trips"), C::Done},
      {"add", w.Add("Trips", 5, "visa"), C::Done},
      {"add twice", w.Add("Trips", 5, "visa"), C::Unchanged},
      {"add unknown entry, same word", w.Add("Trips", -1, "visa"), C::Unchanged},
      {"add homograph", w.Add("Trips", 6, "visa"), C::Done},
      {"add to missing", w.Add("Nope", 1, "x"), C::NoSuchList},
      {"remove", w.Remove("Trips", 6, "visa"), C::Done},
      {"remove again", w.Remove("Trips", 6, "visa"), C::Unchanged},
      {"set current", w.SetCurrent("GRE words"), C::Done},
      {"delete current", w.Delete("GRE words"), C::Done},
      {"delete missing", w.Delete("GRE words"), C::NoSuchList},
  };
  for (const auto& s : steps) EXPECT_EQ(s.got, s.expected) << s.step;
  // The first list created became current; renaming kept it; deleting the
  // current one moved it to the first left.
  EXPECT_EQ(w.Current(), "Trips");
  ASSERT_EQ(w.Lists().size(), 1u);
  EXPECT_EQ(Words(w, "Trips"), (std::vector<std::string>{"visa"}));
  EXPECT_TRUE(w.Contains("Trips", 5, "visa"));
  // Entry -1 stands for an unknown entry and matches the word under any number, here 5. This is
  // also why adding visa with -1 above changed nothing.
  EXPECT_TRUE(w.Contains("Trips", -1, "visa"));
  // The word is still in the list under entry 5, but a known number has to match exactly, and 6
  // was removed.
  EXPECT_FALSE(w.Contains("Trips", 6, "visa"));
}

TEST(WordLists, TheStarAddsToTheCurrentListAndTakesAwayAgain) {
  WordLists w;
  // Toggle returns whether the word is in the current list after the call: true when it was added,
  // false when it was taken away.
  EXPECT_TRUE(w.Toggle(12, "receive"));  // no list yet: Favourites is made
  EXPECT_EQ(w.Current(), WordLists::kFirstListName);
  EXPECT_TRUE(w.Toggle(3, "colour"));
  EXPECT_EQ(Words(w, "Favourites"), (std::vector<std::string>{"receive", "colour"}));
  EXPECT_FALSE(w.Toggle(12, "receive"));
  EXPECT_EQ(Words(w, "Favourites"), (std::vector<std::string>{"colour"}));
  ASSERT_EQ(w.Create("Verbs"), WordLists::Change::Done);
  ASSERT_EQ(w.SetCurrent("Verbs"), WordLists::Change::Done);
  EXPECT_TRUE(w.Toggle(20, "run"));
  EXPECT_EQ(Words(w, "Verbs"), (std::vector<std::string>{"run"}));
  EXPECT_EQ(Words(w, "Favourites"), (std::vector<std::string>{"colour"}));
}

TEST(WordLists, ImportAndExportWordsOneALine) {
  WordLists w;
  // The result counts words added, not lines. Of the six lines, the blank one, the comment and the
  // second receive add nothing; colour loses its blanks and run its note after the TAB, which
  // leaves 3.
  EXPECT_EQ(w.Import("Imported", "receive\n\n# a comment\n  colour  \nreceive\nrun\twith a note\n"),
            3);
  EXPECT_EQ(Words(w, "Imported"), (std::vector<std::string>{"receive", "colour", "run"}));
  EXPECT_EQ(w.Export("Imported"), "receive\ncolour\nrun\n");
  EXPECT_EQ(w.Export("Nope"), "");
  // 0 means that the import worked and found nothing new; -1 is kept for text or a name that is
  // refused.
  EXPECT_EQ(w.Import("Imported", w.Export("Imported")), 0);  // nothing new
  EXPECT_EQ(w.Import("Bad", "caf\xe9\n"), -1);               // not UTF-8
  // Refused text leaves no empty list behind.
  EXPECT_EQ(w.Find("Bad"), nullptr);
  EXPECT_EQ(w.Import(" ", "x\n"), -1);
}

TEST(WordLists, SurviveARestart) {
  TempDir dir;
  const std::string path = dir.File("data/lexvra/wordlists.txt");
  WordLists before;
  ASSERT_EQ(before.Create("Favourites"), WordLists::Change::Done);
  ASSERT_EQ(before.Create("Trips"), WordLists::Change::Done);
  ASSERT_EQ(before.Add("Favourites", 12, "receive"), WordLists::Change::Done);
  ASSERT_EQ(before.Add("Trips", -1, "caf\xc3\xa9"), WordLists::Change::Done);
  ASSERT_EQ(before.SetCurrent("Trips"), WordLists::Change::Done);
  ASSERT_TRUE(before.Save(path));
  // A word line carries no list name: it belongs to the nearest list line above it, so the order
  // of lines matters. The unknown entry number is written as -1 and comes back as such.
  EXPECT_EQ(ReadFile(path),
            "# lexvra word lists 1\ncurrent\tTrips\nlist\tFavourites\nword\t12\treceive\n"
            "list\tTrips\nword\t-1\tcaf\xc3\xa9\n");
  WordLists after;
  EXPECT_EQ(after.Load(path, kNow).outcome, LoadReport::Outcome::Read);
  EXPECT_EQ(after.Text(), before.Text());
  EXPECT_EQ(after.Current(), "Trips");
}

TEST(WordLists, ADamagedFileKeepsTheListsReadBeforeTheBadLine) {
  const struct {
    std::string text;
    int line;
    const char* says;
    std::vector<std::string> lists;
  } cases[] = {
      {"# lexvra word lists 1\nlist\tA\nword\t1\tx\nlist\tB\nword\tone\ty\nlist\tC\n",
       5,
       "an entry number",
       {"A", "B"}},
      {"# lexvra word lists 1\nword\t1\tx\n", 2, "a word before any list", {}},
      {"# lexvra word lists 1\nlist\tA\nlist\tA\n", 3, "a second list named A", {"A"}},
      {"# lexvra word lists 1\nlist\tA\nstar\tx\n", 3, "not a current, list or word line", {"A"}},
      {"# lexvra word lists 1\nlist\t\n", 2, "a list without a name", {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.Write("wordlists.txt", c.text);
    WordLists w;
    const LoadReport report = w.Load(path, kNow);
    EXPECT_EQ(report.outcome, LoadReport::Outcome::Damaged) << c.text;
    EXPECT_EQ(report.line, c.line) << c.text;
    EXPECT_NE(report.message.find(c.says), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("is kept"), std::string::npos) << report.message;
    std::vector<std::string> names;
    for (const WordList& l : w.Lists()) names.push_back(l.name);
    EXPECT_EQ(names, c.lists) << c.text;
    EXPECT_EQ(ReadFile(report.keptAs), c.text);
    // Exactly one file lies beside the original place: the one set aside, with no temporary left
    // over.
    EXPECT_EQ(Others(dir, "wordlists.txt").size(), 1u);
  }
}

TEST(AtomicFile, SetFileAsideNeverReplacesAFile) {
  TempDir dir;
  const std::string path = dir.Write("wordlists.txt", "old one");
  const std::string first = SetFileAside(path, kNow);
  ASSERT_FALSE(first.empty());
  // The path is free after the first call, so a new file can be put there and set aside in turn.
  test::WriteFile(path, "newer one");
  const std::string second = SetFileAside(path, kNow);  // the same second
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  // The time passed in is the same for both calls, so the plain name is already taken. A number is
  // added to it, where a bare rename would silently replace the first file.
  EXPECT_EQ(second, first + "-2");
  EXPECT_EQ(ReadFile(first), "old one");
  EXPECT_EQ(ReadFile(second), "newer one");
  // An empty name reports that nothing was set aside.
  EXPECT_EQ(SetFileAside(dir.File("missing"), kNow), "");
}

TEST(AtomicFile, ReplacesWholeKeepsTheModeAndTidiesAfterKilledWrites) {
  TempDir dir;
  const std::string path = dir.Write("history.txt", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  // What two killed writes left, and one a writer still holds.
  const std::string stale = dir.Write("history.txt.tmp-abc123", "half");
  const std::string held = dir.Write("history.txt.tmp-def456", "in use");
  const int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // The lock separates a temporary still being written from an abandoned one, since the kernel
  // drops it when its holder dies. flock belongs to the open file and not to the process, so this
  // test can play the other writer while saving in the same process.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_TRUE(SaveFileAtomically(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(held));
  ::close(fd);
  // No save has run since the lock was let go, so the held file is still there. Nothing else is,
  // which shows that the save also left no temporary of its own.
  EXPECT_EQ(Others(dir, "history.txt"), (std::vector<std::string>{"history.txt.tmp-def456"}));

  // Through a link to its target; a folder refused.
  const std::string link = dir.File("link.txt");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  ASSERT_TRUE(SaveFileAtomically(link, "via link"));
  EXPECT_EQ(ReadFile(path), "via link");
  // A rename onto the link's own name would replace the link by a plain file and leave the target
  // old; the save has to resolve the link first.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_FALSE(SaveFileAtomically(dir.Path(), "x"));
}

TEST(UserFiles, HistoryBesideTheSettingsWordListsInTheDataFolder) {
  // With the flag set the first folder is used as it is, with no lexvra added, and the other two
  // arguments do not matter.
  EXPECT_EQ(ChooseDataFolder("/opt/lexvra", true, "/d", "/home/u"), "/opt/lexvra");
  EXPECT_EQ(ChooseDataFolder("/opt/lexvra", false, "/d", "/home/u"), "/d/lexvra");
  // A relative path would depend on the folder the program was started from, so it counts as unset
  // and the home folder decides, as with nullptr below.
  EXPECT_EQ(ChooseDataFolder("", false, "relative", "/home/u"), "/home/u/.local/share/lexvra");
  EXPECT_EQ(ChooseDataFolder("", false, nullptr, "/home/u"), "/home/u/.local/share/lexvra");
  // With nothing to build on the answer is empty, and a caller must take that as having no folder.
  EXPECT_EQ(ChooseDataFolder("", false, "", ""), "");
}

TEST(Settings, KeepHistoryIsWrittenOnlyWhenOffOrThere) {
  SettingsFile file;
  file.Parse("[Settings]\nStay on top=1\n");
  Settings s = ReadSettings(file);
  // A missing key reads as on.
  EXPECT_EQ(s.keepHistory, 1);
  WriteSettings(s, nullptr, &file);
  std::string value;
  // The value is the default and the key is absent, so writing leaves the file without it.
  EXPECT_FALSE(file.GetString(kSettingsSection, "Keep history", &value));
  s.keepHistory = 0;
  WriteSettings(s, nullptr, &file);
  EXPECT_EQ(ReadSettings(file).keepHistory, 0);
  s.keepHistory = 1;
  WriteSettings(s, nullptr, &file);  // there now: written back on
  // Once the key exists, on has to be written out, or the earlier 0 would stay in force. The
  // lookup also shows that key names ignore case.
  ASSERT_TRUE(file.GetString(kSettingsSection, "keep HISTORY", &value));
  EXPECT_EQ(value, "1");
}

}  // namespace
}  // namespace lexvra
