// Runs lexvra-cli and lexvra-build as a user does, on the sample dictionary.
#include "tests/TestFiles.h"
#include "tools/compiler/DictReader.h"
#include "tools/pron/SoundFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>

namespace lexvra {
namespace {

// Runs the command line programs through a shell and checks their exit status, output and written
// files. Cli, CliOn and Build compose the command line, Execute runs it into a Result, and tests
// that need files of their own keep most of them in a TempDir. The damage tests change chosen
// bytes of a copy of the sample dictionary, so they depend on its layout: one block in each region
// and 37 entries. Other tests compile small sources first and then query the result, which
// exercises both programs in turn.
struct Result {
  std::string out;
  int status;
};

// Runs a shell command; its output is stdout and stderr together unless the
// command redirects them itself.
Result Execute(const std::string& command) {
  Result r;
  // Commands that contain "2>" are left alone, because an added "2>&1" at the end would come last
  // and override where they send stderr. Tests that append " 2>" and a file name rely on this to
  // get stdout by itself.
  const bool redirects = command.find("2>") != std::string::npos;
  r.status = test::RunCommand(redirects ? command : command + " 2>&1", &r.out);
  return r;
}

// The arguments go to the shell as they are, so a caller quotes wildcards and spaces itself and
// may add redirections.
std::string Cli(const std::string& args) {
  return std::string(LEXVRA_CLI) + " --dict " + LEXVRA_SAMPLE_DIC + " " + args;
}

// The single quotes let the dictionary's path hold spaces. They also survive inside the double
// quotes of the tests that pass the whole command to script.
std::string CliOn(const std::string& dict, const std::string& args) {
  return std::string(LEXVRA_CLI) + " --dict '" + dict + "' " + args;
}

std::string Build(const std::string& args) {
  return std::string(LEXVRA_BUILD) + " " + args;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using test::ReadFile;
using test::TempDir;

TEST(Cli, CommandsOnTheSampleDictionary) {
  struct Case {
    const char* args;
    int status;
    const char* out;  // whole output
  };
  // Statuses follow one scheme in these rows: 0 for something found, 1 for nothing found, 2 for a
  // malformed command. "fulltext '123'" and "fulltext" show the difference: the first is a valid
  // search left without a term and exits with 1, the second lacks its argument and exits with 2.
  // Both output streams are merged here, so the expected text includes error messages and
  // suggestions.
  const Case cases[] = {
      {"info", 0,
       "entries 37\ntext-blocks 1\nheadword-blocks 1\nindex-blocks 1\nheadword-total 37\n"},
      {"list 5 3", 0, "5\tbook\n6\tcaf&hb\n7\tcafeteria\n"},
      {"list 37", 1, ""},
      {"entry 6 --headword", 0, "caf&hb\n"},
      {"entry 37", 1, "lexvra-cli: no entry 37\n"},
      // find and lookup print headwords as the reader sees them; list,
      // first and type the keys as the dictionary holds them.
      {"find 'caf*'", 0, "count 2\n6\tcaf\xC3\xA9\n7\tcafeteria\n"},
      {"find 'cafe' --case", 1, "count 0\n"},
      {"find 'cafe' --accents", 0, "count 1\n6\tcaf\xC3\xA9\n"},
      {"find 'caf*' --case --accents", 0, "count 2\n6\tcaf\xC3\xA9\n7\tcafeteria\n"},
      {"find 'set' --index words", 1, "count 0\n"},
      {"find 'spel*' --index words", 0, "count 1\n32\tspell\n"},
      {"first 'kick*'", 0, "18\tkick\n"},
      {"first icecream --punct", 0, "17\tice-cream\n"},
      {"first zzz", 1, "-1\n"},
      {"type 'ice cr'", 0, "entry 17\tice-cream\n"},
      {"type 'colz'", 0, "entry 8\tcolour\n"},
      {"type 'c?f*'", 0, "hits 2\n6\tcaf&hb\n7\tcafeteria\n"},
      {"type '--'", 1, "none\n"},
      {"lookup went", 0, "15\tgo\n"},
      {"lookup Colour", 0, "8\tcolour\n"},
      {"lookup WENT", 0, "15\tgo\n"},  // capitals: the ladder again, lower-cased
      // Nothing found: the suggestions on stderr (written before stdout's buffer).
      {"lookup WENT --ladder games", 1, "did you mean: went, set\n-1\n"},
      {"lookup nothing", 1, "-1\n"},
      {"lookup pound --ladder click", 0, "25\tpound1\n"},
      {"fulltext 'encyclop*dias'", 0, "count 1\n31\tset2\n"},
      {"fulltext bucket not run", 0, "count 1\n18\tkick\n"},
      {"fulltext '123'", 1, "count 0\n"},  // nothing left to search for
      {"fulltext", 2, "usage: lexvra-cli fulltext A [and|or|not B] [--exact] [--progress]\n"},
      {"show colur", 1, "lexvra-cli: 'colur' is not in the dictionary\ndid you mean: color\n"},
      {"suggest wnet", 0, "went\nset\n"},     // a form of go, then a headword
      {"suggest caffe", 0, "caf\xc3\xa9\n"},  // UTF-8
      {"suggest zzzz", 1, ""},
      {"suggest", 2, "usage: lexvra-cli suggest WORD\n"},
      {"bogus", 2, nullptr},
  };
  for (const Case& c : cases) {
    Result r = Execute(Cli(c.args));
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    // A null out means that the status alone is checked, as for "bogus".
    if (c.out) {
      EXPECT_EQ(r.out, c.out) << c.args;
    }
  }
}

TEST(Cli, FulltextPreparesTermsAsTheSearchBar) {
  // Capitals, accented letters and other characters typed into the search
  // bar are folded or dropped before the search; the command line does the
  // same, so each pair finds the same entries.
  const struct {
    const char* typed;
    const char* plain;
  } cases[] = {
      {"'Encyclop*DIAS'", "'encyclop*dias'"},
      {"BUCKET not RUN", "bucket not run"},
      {"'K\xc3\xaf"
       "ck!'",
       "kick"},  // UTF-8 i with diaeresis
      {"'COLOUR' or 'Caf\xc3\xa9'", "colour or cafe"},
  };
  for (const auto& c : cases) {
    const Result typed = Execute(Cli(std::string("fulltext ") + c.typed));
    const Result plain = Execute(Cli(std::string("fulltext ") + c.plain));
    // The plain form must succeed by itself first. Otherwise two searches that fail in the same
    // way would count as a match.
    EXPECT_EQ(plain.status, 0) << c.plain << "\n" << plain.out;
    EXPECT_EQ(typed.status, plain.status) << c.typed;
    EXPECT_EQ(typed.out, plain.out) << c.typed;
  }
  // Hit marking reads the terms the same way.
  EXPECT_EQ(Execute(Cli("mark 8 COLOUR")).out, Execute(Cli("mark 8 colour")).out);
}

TEST(Cli, ExactTermsAreSearchedAsWritten) {
  // Capitals stay, and an accented letter is the dictionary's code for it.
  const struct {
    const char* args;
    int status;
    const char* out;
  } cases[] = {
      {"fulltext French --exact", 0,
       "count 9\n1\tabbey\n2\t&bp la carte\n6\tcaf&hb\n8\tcolour\n11\t&hbcole\n"
       "13\tetymology\n20\tlanguage\n24\tna&iove\n28\tr&kole\n"},
      {"fulltext french --exact", 1, "count 0\n"},
      {"fulltext '\xc3\xa9"
       "cole' --exact",
       0, "count 1\n11\t&hbcole\n"},  // UTF-8 é
      {"fulltext '\xc3\xa9"
       "cole' and France --exact",
       0, "count 1\n11\t&hbcole\n"},
      {"fulltext '\xc3\x89"
       "cole' --exact",
       1, "count 0\n"},  // É is another letter
  };
  for (const auto& c : cases) {
    const Result r = Execute(Cli(c.args));
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  // Both sides of "or" are marked, the accented one in its coded form.
  const Result marked =
      Execute(Cli("mark 11 '\xc3\xa9"
                  "cole' or French --exact"));
  ASSERT_EQ(marked.status, 0) << marked.out;
  // The 14 characters run from the opening brace to the space after the headword's group, with the
  // marks around the coded spelling &hbcole.
  EXPECT_EQ(marked.out.compare(0, 14, "{bf<&hbcole>} "), 0) << marked.out;
  // Both occurrences of French are wrapped, while the similar word escole stays unmarked.
  EXPECT_TRUE(Contains(marked.out, "{ah<French>, from Old <French> {aaescole}")) << marked.out;
}

TEST(Cli, MarkWrapsHits) {
  Result r = Execute(Cli("mark 8 colour"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.compare(0, 19, "{bf<colour>} {cb&qb"), 0) << r.out;
  EXPECT_NE(r.out.find("{ea#3#<colour>}"), std::string::npos);
  EXPECT_EQ(r.out.find("<colourful"), std::string::npos) << "whole words only";
}

TEST(Cli, ProgressGoesToStderr) {
  // The redirections work from left to right: stderr takes over the captured pipe, then stdout
  // alone is sent to /dev/null. What remains is the progress line.
  Result r = Execute(Cli("fulltext word --progress 2>&1 >/dev/null"));
  EXPECT_EQ(r.out, "progress 0\n");
}

TEST(Cli, UnreadableDictionariesNameTheFileAndTheReason) {
  const std::string bad = std::string(LEXVRA_BINARY_DIR) + "/cli_test_short.dic";
  {
    std::string bytes = test::ReadFile(LEXVRA_SAMPLE_DIC);
    // The header is untouched and still gives the full size, so a file one byte short is refused
    // when it is opened, before a block is read.
    bytes.pop_back();
    test::WriteFile(bad, bytes);
  }
  Result r = Execute(std::string(LEXVRA_CLI) + " --dict " + bad + " info");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "lexvra-cli: cannot open dictionary '" + bad +
                       "': file size does not match its header (status 6)\n");
  // The exit status is 3 for both failures, and the status number in the message (6 or 8) tells
  // them apart.
  r = Execute(std::string(LEXVRA_CLI) + " --dict /nonexistent/x.dic info");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out,
            "lexvra-cli: cannot open dictionary '/nonexistent/x.dic': No such file or directory "
            "(status 8)\n");
}

TEST(Cli, DumpThenCompileGivesTheSameItems) {
  const std::string dir = LEXVRA_BINARY_DIR;
  Result dump = Execute(Cli("dump-source > " + dir + "/cli_test_dump.src"));
  ASSERT_EQ(dump.status, 0) << dump.out;
  // The dump has to be complete before this starts, which holds because Execute returns after the
  // first command has ended.
  Result compile = Execute(std::string(LEXVRA_BUILD) + " dic " + dir + "/cli_test_dump.src -o " +
                           dir + "/cli_test_dump.dic");
  ASSERT_EQ(compile.status, 0) << compile.out;
  DictSource original, again;
  ASSERT_TRUE(ReadDictionaryFile(LEXVRA_SAMPLE_DIC, &original).ok());
  ASSERT_TRUE(ReadDictionaryFile(dir + "/cli_test_dump.dic", &again).ok());
  // The comparison covers decoded entries, keys and records. Attributes have their own test below.
  EXPECT_EQ(again.entries, original.entries);
  EXPECT_EQ(again.keys, original.keys);
  EXPECT_EQ(again.records, original.records);
}

TEST(Cli, AttributeWordsSurviveCompileDumpAndCompile) {
  const std::string dir = LEXVRA_BINARY_DIR;
  const std::string src = dir + "/cli_test_attr.src";
  // beta has no A line between two entries that do. If attributes were stored without a place for
  // it, gamma's value would move up to beta.
  std::ofstream(src) << "E\talpha\t{bfalpha}\nA\t1\nE\tbeta\t{bfbeta}\nE\tgamma\t{bfgamma}\n"
                        "A\t0x80000001\n";
  ASSERT_EQ(Execute(std::string(LEXVRA_BUILD) + " dic " + src + " -o " + dir + "/cli_test_attr.dic")
                .status,
            0);
  Result dump =
      Execute(std::string(LEXVRA_CLI) + " --dict " + dir + "/cli_test_attr.dic dump-source");
  ASSERT_EQ(dump.status, 0) << dump.out;
  // The dump writes no A line for beta's zero and gives gamma's 0x80000001 as the decimal
  // 2147483649, so the second compile reads a different notation than the first.
  EXPECT_NE(dump.out.find("E\tbeta\t{bfbeta}\nE\tgamma\t{bfgamma}\nA\t2147483649\n"),
            std::string::npos)
      << dump.out;
  std::ofstream(dir + "/cli_test_attr2.src") << dump.out;
  ASSERT_EQ(Execute(std::string(LEXVRA_BUILD) + " dic " + dir + "/cli_test_attr2.src -o " + dir +
                    "/cli_test_attr2.dic")
                .status,
            0);
  DictSource again;
  ASSERT_TRUE(ReadDictionaryFile(dir + "/cli_test_attr2.dic", &again).ok());
  // There is one word for each entry in entry order, with 0 filled in for beta.
  EXPECT_EQ(again.attributes, (std::vector<uint32_t>{1, 0, 0x80000001u}));
}

TEST(Cli, CompilerNamesTheLineOfABadSource) {
  const std::string src = std::string(LEXVRA_BINARY_DIR) + "/cli_test_bad.src";
  std::ofstream(src) << "# ok\nE\tk\tfine\nQ\tnope\n";
  Result r = Execute(std::string(LEXVRA_BUILD) + " dic " + src + " -o /dev/null");
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("cli_test_bad.src:3: unknown record type"), std::string::npos) << r.out;
}

// A copy of the sample dictionary with bytes changed at the given offsets.
std::string DamagedCopy(const TempDir& dir, std::initializer_list<std::size_t> offsets,
                        const char* name = "damaged.dic") {
  std::string bytes = ReadFile(LEXVRA_SAMPLE_DIC);
  // XOR with a nonzero value changes the byte whatever it held, but naming an offset twice would
  // restore it. The length stays the same, so the copy still opens and the damage shows when the
  // block is decoded.
  for (std::size_t at : offsets) bytes[at] = char(bytes[at] ^ 0x5A);
  return dir.Write(name, bytes);
}

// The first byte of block 0 of the entry-text region: the header, then a
// directory of one block (4 + 8 * 2 bytes), then the block's own header.
constexpr std::size_t kFirstTextByte = 32 + 20 + 10 + 5;

TEST(CliDamage, PrintingFromADamagedBlockWarnsAndExitsThree) {
  TempDir dir;
  const std::string dict = DamagedCopy(dir, {kFirstTextByte});
  struct Case {
    const char* args;
    const char* out;  // stdout, which stays what the engine reads
  };
  // The key index is intact, so find still counts two matches, but the headwords beside the
  // numbers come out empty. The full-text search finds nothing, yet the exit status must be 3 and
  // not the 1 of an ordinary empty result.
  const Case cases[] = {
      {"entry 0", "\n"},
      {"list 5 1", "5\t\n"},
      {"find 'caf*'", "count 2\n6\t\n7\t\n"},
      {"fulltext word", "count 0\n"},
  };
  for (const Case& c : cases) {
    // stderr goes to a file so that the two streams can be checked apart: stdout must match
    // exactly, while the warning is looked for in the file.
    const Result r = Execute(CliOn(dict, c.args) + " 2>" + dir.File("err"));
    EXPECT_EQ(r.status, 3) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    const std::string err = ReadFile(dir.File("err"));
    EXPECT_TRUE(
        Contains(err, "lexvra-cli: warning: block 0 of the entry-text region does not decode"))
        << c.args << ": " << err;
  }
  // A damaged word-index block spoils only what reads it.
  const std::string bytes = ReadFile(LEXVRA_SAMPLE_DIC);
  // Reads a little-endian 32-bit number. The casts to uint8_t matter where char is signed, because
  // a byte of 0x80 or more would otherwise spread its sign over the higher bits.
  auto le32 = [&](std::size_t at) {
    return std::size_t(uint8_t(bytes[at])) | std::size_t(uint8_t(bytes[at + 1])) << 8 |
           std::size_t(uint8_t(bytes[at + 2])) << 16 | std::size_t(uint8_t(bytes[at + 3])) << 24;
  };
  // The numbers at header offsets 8 and 12 are the lengths of the two regions before the word
  // index. Adding them to the 32-byte header reaches that region, and 20 + 10 + 5 steps over its
  // directory and block header as in kFirstTextByte.
  const std::string index = DamagedCopy(dir, {32 + le32(8) + le32(12) + 20 + 10 + 5}, "index.dic");
  Result r = Execute(CliOn(index, "entry 6 --headword"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "caf&hb\n");
  // The same search gives one hit on the undamaged sample. Here the count of 0 comes with status
  // 3, which tells a script that the result is incomplete.
  r = Execute(CliOn(index, "find 'spel*' --index words 2>/dev/null"));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "count 0\n");
  // A headword found on the first rung: the word index is never read.
  r = Execute(CliOn(index, "show abbey 2>" + dir.File("err")));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Contains(r.out, "a building or group of buildings")) << r.out;
  EXPECT_EQ(ReadFile(dir.File("err")), "");
  // A word the headwords lack reaches the damaged word index.
  r = Execute(CliOn(index, "lookup abbeys 2>" + dir.File("err")));
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(
      Contains(ReadFile(dir.File("err")), "block 0 of the word-index region does not decode"))
      << ReadFile(dir.File("err"));
  // The same show command on the copy with damaged entry text: the status depends on which blocks
  // a command needs, not on the word asked for.
  r = Execute(CliOn(dict, "show abbey 2>" + dir.File("err")));
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(Contains(ReadFile(dir.File("err")), "block 0 of the entry-text region"));
}

// Only render draws; the other commands start without the graphics
// libraries.
TEST(CliPrograms, LookupsLoadNoGraphicsLibraries) {
  // With this variable set, the dynamic loader lists the libraries the program would load and
  // exits without running it, as ldd does. That is why no arguments are needed.
  const Result r = Execute("LD_TRACE_LOADED_OBJECTS=1 " + std::string(LEXVRA_CLI));
  EXPECT_EQ(r.status, 0);
  // Finding libc.so proves that the listing was produced. Without this check, an empty output
  // would also pass the test for libQt.
  EXPECT_TRUE(Contains(r.out, "libc.so")) << r.out;
  EXPECT_FALSE(Contains(r.out, "libQt")) << r.out;
}

#ifdef LEXVRA_HAVE_RENDER
// Compiled just where LEXVRA_HAVE_RENDER is defined. The command line goes to lexvra-cli as for
// other commands, so the global --dict option and the arguments of render must both reach the
// drawing program.
TEST(CliPrograms, RenderRunsTheDrawingProgramWithTheSameCommandLine) {
  TempDir dir;
  const std::string png = dir.File("entry.png");
  Result r = Execute(Cli("render 1 --width 300 -o '" + png + "' 2>/dev/null"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(Contains(r.out, png + ": entry 1, ")) << r.out;
  EXPECT_TRUE(Contains(r.out, "300 x ")) << r.out;
  // These eight bytes are the PNG signature. It contains no zero byte, so comparing with a plain
  // string literal covers all of it.
  EXPECT_EQ(ReadFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Its messages and exit statuses are lexvra-cli's.
  r = Execute(Cli("render 1"));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.out, "usage: lexvra-cli render N")) << r.out;
  r = Execute(Cli("render 999 -o '" + png + "'"));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.out, "lexvra-cli: no entry 999")) << r.out;
  r = Execute(CliOn(dir.File("missing.dic"), "render 1 -o '" + png + "'"));
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(Contains(r.out, "missing.dic")) << r.out;
}
#endif

TEST(CliDamage, VerifyChecksEveryBlock) {
  Result r = Execute(Cli("verify"));
  EXPECT_EQ(r.status, 0) << r.out;
  // The three blocks are the text, headword and index block that info counts one by one.
  EXPECT_EQ(r.out, std::string(LEXVRA_SAMPLE_DIC) +
                       ": 3 blocks, 37 entries, every checksum and item count correct, the "
                       "indexes in the order the header marks, the suggestion section as the "
                       "indexes give it\n");

  TempDir dir;
  const std::string dict = DamagedCopy(dir, {kFirstTextByte});
  r = Execute(CliOn(dict, "verify"));
  EXPECT_EQ(r.status, 3);
  // One block holds all 37 entries, so a single changed byte puts items 0 to 36 out of reach. The
  // block is named first and the summary follows.
  EXPECT_EQ(r.out,
            "block 0 of the entry-text region does not decode (a damaged block: its magic, "
            "checksum or stream is wrong) (items 0 to 36)\n" +
                dict + ": 1 of 3 blocks damaged\n");
}

// A header that marks an order its index does not keep: the compiler marks
// only keys in order, so the mark is set here by hand.
TEST(CliDamage, VerifyChecksTheMarkedOrder) {
  TempDir dir;
  // The headwords stand in the wrong order on purpose, since entries keep their order from the
  // source. The W lines give a word and the number of its entry, and are out of order as well, but
  // the compiler sorts the word index.
  const std::string src = dir.Write("order.src",
                                    "E\tbeta\t{bfbeta} second letter\n"
                                    "E\tAlpha\t{bfAlpha} first letter\n"
                                    "W\tbetas:0\nW\talphas:1\n");
  const std::string built = dir.File("order.dic");
  ASSERT_EQ(Execute(Build("dic " + src + " -o " + built)).status, 0);
  std::string bytes = ReadFile(built);
  // These two checks pin down the starting point: offset 20 holds the word index's mark, and the
  // four bytes at 24 are zero because the headwords are not in order. Should the compiler ever
  // sort headwords, the test stops here.
  ASSERT_EQ(bytes.substr(20, 4), std::string("wxo1")) << "word index ordered";
  ASSERT_EQ(bytes.substr(24, 4), std::string(4, '\0')) << "beta before Alpha";
  // Four bytes replace four, so nothing in the file moves and the mark is the one thing that is
  // wrong.
  bytes.replace(24, 4, "hwo1");
  const std::string dict = dir.Write("marked.dic", bytes);
  const Result r = Execute(CliOn(dict, "verify"));
  EXPECT_EQ(r.status, 3);
  // Records are numbered from 0, so record 1 is the second key, the first one that comes before
  // its predecessor.
  EXPECT_EQ(r.out, "headword-key record 1 'Alpha' is out of the order its header marks\n" + dict +
                       ": an index is not in the order its header marks\n");
}

// The suggestion section is made from the indexes; verify makes it again
// and compares. Suggestions from a file without it are built from the
// indexes, and are the same.
TEST(CliDamage, VerifyChecksTheSuggestionSection) {
  TempDir dir;
  std::string bytes = ReadFile(LEXVRA_SAMPLE_DIC);
  ASSERT_EQ(bytes.substr(4, 4), std::string("sgs1"));
  // The last byte is widened to uint32_t before the shift, because a value of 0x80 or more shifted
  // by 24 would not fit in an int.
  const uint32_t s4 = uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8 | uint8_t(bytes[30]) << 16 |
                      uint32_t(uint8_t(bytes[31])) << 24;
  // The length at offset 28 covers the attribute table and the suggestion section behind it. The
  // table takes 4 bytes for each of the 37 entries, 148 in all, and the rest is the section, which
  // ends the file.
  const std::size_t section = s4 - 4 * 37;
  // Flipping the lowest bit always changes the byte and keeps the length, so verify must report
  // equal sizes and a first difference at byte 20.
  bytes[bytes.size() - section + 20] ^= 1;  // the candidate count
  const std::string damaged = dir.Write("damaged.dic", bytes);
  Result r = Execute(CliOn(damaged, "verify"));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, damaged + ": the suggestion section (" + std::to_string(section) +
                       " bytes) differs from the one its indexes give (" + std::to_string(section) +
                       " bytes) from byte 20 on\n");

  // Without the section (and its mark), as an older compiler wrote it.
  std::string older = ReadFile(LEXVRA_SAMPLE_DIC);
  // Three edits belong together: the section is cut off, its mark at offset 4 is cleared, and the
  // length at 28 goes down to the 148 bytes of attributes. With one of them left out, the header
  // would not describe the file.
  older.resize(older.size() - section);
  older.replace(4, 4, std::string(4, '\0'));
  const uint32_t words = 4 * 37;
  // Written lowest byte first: 148 is 0x94, so the bytes become 94 00 00 00.
  for (int i = 0; i < 4; ++i) older[28 + i] = char(uint8_t(words >> (8 * i)));
  const std::string plain = dir.Write("older.dic", older);
  r = Execute(CliOn(plain, "verify"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(Contains(r.out, "suggestion")) << r.out;
  // zzzz has no suggestions, so the list also covers the case where both files must give an empty
  // answer.
  for (const char* word : {"wnet", "caffe", "colur", "zzzz"})
    EXPECT_EQ(Execute(CliOn(plain, std::string("suggest ") + word)).out,
              Execute(Cli(std::string("suggest ") + word)).out)
        << word;
}

TEST(CliDamage, DumpSourceReadsOnlyTheBlocksOfASparseFile) {
  // The header claims a 1 GB attribute table that the file holds as a hole:
  // the file opens, and a dump needs only the directories and the blocks.
  TempDir dir;
  std::string bytes = ReadFile(LEXVRA_SAMPLE_DIC);
  const uint32_t padding = 1u << 30;
  uint32_t s4 = uint32_t(uint8_t(bytes[28])) | uint32_t(uint8_t(bytes[29])) << 8 |
                uint32_t(uint8_t(bytes[30])) << 16 | uint32_t(uint8_t(bytes[31])) << 24;
  // The header and the file have to grow by the same amount, or the size check would refuse the
  // file on opening.
  s4 += padding;
  for (int i = 0; i < 4; ++i) bytes[28 + i] = char(s4 >> (8 * i));
  const std::string dict = dir.Write("sparse.dic", bytes);
  // truncate lengthens the file here. The added gigabyte reads as zeros and takes up no disk space
  // on file systems that support holes.
  ASSERT_EQ(::truncate(dict.c_str(), off_t(bytes.size()) + padding), 0);

  // The dump of the normal sample serves as the reference. Both runs capture stderr too, so an
  // additional warning from the sparse file would make them differ.
  const Result expected = Execute(Cli("dump-source 2>&1"));
  ASSERT_EQ(expected.status, 0);
  std::string limit;
#if !defined(__SANITIZE_ADDRESS__)
  // ulimit counts in units of 1024 bytes, so the limit is well below the 1 GB hole, and a program
  // that loaded or mapped the whole file would fail. It is left out under AddressSanitizer, which
  // reserves far more address space than this for itself.
  limit = "ulimit -v 700000; ";  // 700 MB of address space
#endif
  const Result r = Execute(limit + CliOn(dict, "dump-source"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected.out);
}

TEST(Cli, LookupAndShowReadUtf8) {
  // Accented headwords as the default dictionary writes them: letter codes
  // in the keys, and the word index holding the plain spelling and the
  // Windows-1252 one that copied text and converted arguments hold.
  TempDir dir;
  // The doubled backslashes put the text \xE9 into the source file, and the compiler turns it into
  // the single Windows-1252 byte. The headwords use the letter codes instead, such as &hb for é.
  const std::string src = dir.Write("accents.src",
                                    "E\tcaf&hb\t{bfcaf&hb} a small restaurant\n"
                                    "E\tna&iove\t{bfna&iove} lacking experience\n"
                                    "E\tr&hbsum&hb\t{bfr&hbsum&hb} a summary\n"
                                    "E\tresume\t{bfresume} take up again\n"
                                    "W\tcafe:0\nW\tcaf\\xE9:0\nW\tnaive:1\nW\tna\\xEFve:1\n"
                                    "W\tr\\xE9sum\\xE9:2\n");
  const std::string dict = dir.File("accents.dic");
  ASSERT_EQ(Execute(Build("dic " + src + " -o " + dict)).status, 0);
  // Entries 2 and 3 differ just in their accents, so these rows show that an accented word is not
  // folded too early: résumé must reach 2 and resume 3. cafe without its accent gets to entry 0
  // through the word index.
  const struct {
    const char* args;
    const char* out;
  } cases[] = {
      // The headwords printed as the reader sees them, in UTF-8.
      {"lookup caf\xC3\xA9", "0\tcaf\xC3\xA9\n"},
      {"lookup CAF\xC3\x89", "0\tcaf\xC3\xA9\n"},  // capital E acute lower-cased
      {"lookup cafe", "0\tcaf\xC3\xA9\n"},
      {"lookup Na\xC3\xAFve", "1\tna\xC3\xAFve\n"},
      {"lookup r\xC3\xA9sum\xC3\xA9", "2\tr\xC3\xA9sum\xC3\xA9\n"},
      {"lookup resume", "3\tresume\n"},
      {"lookup R\xC3\xA9sum\xC3\xA9 --ladder click", "2\tr\xC3\xA9sum\xC3\xA9\n"},
      {"find 'r*' --accents", "count 2\n2\tr\xC3\xA9sum\xC3\xA9\n3\tresume\n"},
      {"find 'caf*' --index words", "count 1\n0\tcaf\xC3\xA9\n"},
      // The raw forms stay raw.
      {"entry 0 --headword", "caf&hb\n"},
  };
  for (const auto& c : cases) {
    const Result r = Execute(CliOn(dict, c.args));
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  // On a terminal as into a pipe.
  const Result terminal = Execute("script -qec \"" + CliOn(dict, "lookup cafe") + "\" /dev/null");
  EXPECT_TRUE(Contains(terminal.out, "0\tcaf\xC3\xA9")) << terminal.out;
  // The capital Ï has to be lower-cased as a letter of two UTF-8 bytes. Lower-casing ASCII alone
  // would leave it unmatched.
  const Result shown = Execute(CliOn(dict, "show NA\xC3\x8FVE"));
  EXPECT_EQ(shown.status, 0) << shown.out;
  EXPECT_TRUE(Contains(shown.out, "lacking experience")) << shown.out;
}

TEST(Cli, ExportCardsFromAFileOrAWordListByName) {
  TempDir dir;
  // Each line is one entry to look up, even with a space in it. Of the four lines "nothing here"
  // has no entry, which leaves three cards. The file name contains a space, so the commands below
  // quote it.
  const std::string words = dir.Write("my words.txt", "colour\nkick\nnothing here\ngo\n");
  // From a file of words: the word without an entry named and skipped.
  Result r = Execute(Cli("export-cards '" + words + "' --snd /dev/null -o " + dir.File("w.csv")));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(Contains(r.out, "lexvra-cli: 'nothing here' has no entry; skipped")) << r.out;
  EXPECT_TRUE(Contains(r.out, "w.csv: 3 cards")) << r.out;
  const std::string csv = ReadFile(dir.File("w.csv"));
  // The 44 characters are the header row with its CR LF and the quote that opens the first field,
  // which also shows that no byte-order mark comes before it.
  EXPECT_EQ(csv.compare(0, 44, "Word,Pronunciation,Part of speech,Meaning\r\n\""), 0) << csv;
  EXPECT_TRUE(Contains(csv, "\"kick\",")) << csv;
  r = Execute(Cli("export-cards '" + words + "' --snd /dev/null -o " + dir.File("w.apkg")));
  EXPECT_EQ(r.status, 0) << r.out;
  // The extension of the output file selects the format. An .apkg file is a ZIP archive, and those
  // start with PK.
  EXPECT_EQ(ReadFile(dir.File("w.apkg")).compare(0, 2, "PK"), 0);
  // By the name of a list in the user's data folder.
  dir.Write("data/lexvra/wordlists.txt",
            "# lexvra word lists 1\nlist\tVerbs\nword\t-1\tkick\nword\t-1\trun\n");
  // Set in front of the command, the variable holds for that one run, so the word lists of whoever
  // runs the tests are neither read nor changed.
  const std::string env = "XDG_DATA_HOME='" + dir.File("data") + "' ";
  r = Execute(env + Cli("export-cards Verbs -o " + dir.File("v.csv")));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(Contains(r.out, "v.csv: 2 cards")) << r.out;
  // A name that matches neither a file nor a list exits with 1 and names the lists there are. The
  // others exit with 2: a missing output, an unsupported extension, a missing word source, and an
  // output that would overwrite its own input.
  const struct {
    std::string args;
    int status;
    const char* says;
  } refused[] = {
      {"export-cards Nouns -o " + dir.File("n.csv"), 1,
       "no file and no word list named 'Nouns' (the word lists: Verbs)"},
      {"export-cards Verbs", 2, "usage: lexvra-cli export-cards"},
      {"export-cards Verbs -o " + dir.File("v.txt"), 2, "usage: lexvra-cli export-cards"},
      {"export-cards -o " + dir.File("v.csv"), 2, "usage: lexvra-cli export-cards"},
      {"export-cards " + dir.Write("list.csv", "kick\n") + " -o " + dir.File("list.csv"), 2,
       "it is the input file"},
  };
  for (const auto& c : refused) {
    // The same data folder is used as above, so Verbs exists and the rows that name it fail
    // because of their -o argument, not because of the list.
    r = Execute(env + Cli(c.args));
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_TRUE(Contains(r.out, c.says)) << c.args << "\n" << r.out;
  }
}

TEST(CliOutput, ControlBytesReachATerminalEscaped) {
  TempDir dir;
  // The compiler turns \x1B and \x07 into real control bytes. Together with the text between them
  // they form the sequence by which many terminals set their window title.
  const std::string src = dir.Write("esc.src", "E\tk\t{bfk} \\x1B]2;title\\x07 red\n");
  ASSERT_EQ(Execute(Build("dic " + src + " -o " + dir.File("esc.dic"))).status, 0);
  // Through a pseudo-terminal, as a user sees it.
  Result r = Execute("script -qec \"" + CliOn(dir.File("esc.dic"), "entry 0") + "\" /dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  // No raw escape byte may be left. The next check makes sure that it was written out as visible
  // text and not just dropped.
  EXPECT_FALSE(Contains(r.out, "\x1B")) << r.out;
  EXPECT_TRUE(Contains(r.out, "{bfk} \\x1B]2;title\\x07 red")) << r.out;
  // Into a pipe the bytes stay as they are.
  r = Execute(CliOn(dir.File("esc.dic"), "entry 0"));
  // Programs that read the output need the exact bytes, so the escaping depends on whether stdout
  // is a terminal.
  EXPECT_EQ(r.out, "{bfk} \x1B]2;title\x07 red\n");
}

TEST(CliOutput, CompilerRefusesWhatWouldCompileToSomethingElse) {
  TempDir dir;
  struct Case {
    std::string source;  // written to the source file unless empty
    std::string args;    // after "dic SOURCE"
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"", "-o <OUT>", 2, "<SRC>: the source has no entries"},
      {"# c\rE\tk\tt\r", "-o <OUT>", 2, "<SRC>:1: a carriage return (CR, byte 13)"},
      {"E\tk\tt\r\n", "-o <OUT>", 2, "<SRC>:1: the line ends with CR LF"},
      {"\xEF\xBB\xBF"
       "E\tk\tt\n",
       "-o <OUT>", 2, "<SRC>:1: the source starts with a UTF-8 byte-order mark"},
      {"E\tk\tt\n", "-o <SRC>", 2, "cannot write '<SRC>': it is the input file '<SRC>'"},
      {"E\tk\tt\n", "-o <DIR>", 2, "cannot write '<DIR>': is a directory"},
  };
  for (const Case& c : cases) {
    const std::string src = dir.Write("case.src", c.source);
    // Each placeholder is replaced until none is left. This ends because the inserted paths do not
    // contain the placeholder they replace.
    auto fill = [&](std::string text) {
      for (const auto& [name, value] : {std::pair<std::string, std::string>{"<SRC>", src},
                                        {"<OUT>", dir.File("out.dic")},
                                        {"<DIR>", dir.Path()}})
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
          text.replace(at, name.size(), value);
      return text;
    };
    const Result r = Execute(Build("dic " + src + " " + fill(c.args)));
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_TRUE(Contains(r.out, "lexvra-build: " + fill(c.message))) << r.out;
    // This matters most in the row with -o <SRC>, where opening the output before comparing the
    // paths would already have emptied the source.
    EXPECT_EQ(ReadFile(src), c.source) << "the source is untouched";
    // access fails when the file is missing, so a refused compile must not leave an output behind,
    // not even a partial one.
    EXPECT_NE(::access(dir.File("out.dic").c_str(), F_OK), 0);
  }
  // A source that cannot be read exits with 4, while the refused ones above exit with 2.
  Result r = Execute(Build("dic " + dir.File("missing.src") + " -o " + dir.File("out.dic")));
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "lexvra-build: cannot read '" + dir.File("missing.src") +
                       "': No such file or directory\n");
  r = Execute(Build("default --out " + dir.Path() + " --only dictionary,bogus"));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Contains(r.out, "lexvra-build: unknown step 'bogus' in --only")) << r.out;
}

TEST(CliOutput, CompilerWritesThroughDevicesAndCleansStaleTemporaries) {
  TempDir dir;
  const std::string src = dir.Write("good.src", "E\tk\t{bfk}\n");
  struct stat st;
  // Checked first, so that a /dev/null already replaced by a regular file is not blamed on the
  // compiler below.
  ASSERT_TRUE(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode))
      << "/dev/null was not a device before the test";
  // A compiler that finishes by renaming a temporary file over its output would replace the device
  // itself when run with the rights to do so.
  Result r = Execute(Build("dic " + src + " -o /dev/null"));
  EXPECT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null stays a device";

  // A temporary of a compile that was killed: its process no longer runs.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  // The name follows the compiler's pattern for temporaries: the output's name, ".tmp" and the
  // process number. It must belong to the same output that is compiled next.
  const std::string stale = dir.Write("out.dic.tmp" + std::to_string(dead), "half");
  r = Execute(Build("dic " + src + " -o " + dir.File("out.dic")));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(::access(stale.c_str(), F_OK), 0);
  EXPECT_FALSE(ReadFile(dir.File("out.dic")).empty());
}

TEST(CliOutput, SoundsAreNumberedFromZeroAndMustBeWaveImages) {
  TempDir dir;
  const std::string wave = pron::MakeWaveImage(std::vector<int16_t>(64, 100), 11025, {});
  std::string file;
  // The second sound is as long as the first but consists of X characters. The sound file accepts
  // it, so the fault has to be noticed when that sound is taken out.
  ASSERT_TRUE(pron::FormatSoundFile({wave, std::string(wave.size(), 'X')}, &file).ok());
  const std::string snd = dir.Write("two.snd", file);
  const std::string sound = std::string(LEXVRA_CLI) + " sound --snd " + snd + " ";
  struct Case {
    std::string args;
    int status;
    std::string out;
  };
  // With two sounds the valid numbers are 0 and 1, so 2 is the first one out of range. A missing
  // sound exits with 1, a damaged one with 3 and an unsuitable output path with 2.
  const Case cases[] = {
      {"2 -o " + dir.File("a.wav"), 1,
       "lexvra-cli: no sound 2 in " + snd + "; it holds sounds 0 to 1\n"},
      {"1 -o " + dir.File("a.wav"), 3,
       "lexvra-cli: sound 1 of '" + snd + "' is not a WAVE image (a damaged sound file)\n"},
      {"0 -o " + snd, 2,
       "lexvra-cli: cannot write '" + snd + "': it is the input file '" + snd + "'\n"},
      {"0 -o " + dir.Path(), 2, "lexvra-cli: cannot write '" + dir.Path() + "': is a directory\n"},
      {"0 -o /dev/null", 0, "/dev/null: sound 0, " + std::to_string(wave.size()) + " bytes\n"},
  };
  for (const Case& c : cases) {
    const Result r = Execute(sound + c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
  }
  // One row named the sound file as its own output, so its bytes are compared to show that the
  // refusal came before anything was written.
  EXPECT_EQ(ReadFile(snd), file);
  EXPECT_EQ(Execute(sound + "0 -o " + dir.File("a.wav")).status, 0);
  EXPECT_EQ(ReadFile(dir.File("a.wav")), wave);
}

// Without --snd, the sounds are those beside the dictionary, as the window
// finds them, from whatever folder the command runs in.
TEST(CliOutput, SoundsAreFoundBesideTheDictionary) {
  TempDir dir;
  const std::string wave = pron::MakeWaveImage(std::vector<int16_t>(32, 7), 11025, {});
  std::string file;
  ASSERT_TRUE(pron::FormatSoundFile({wave}, &file).ok());
  // The sound file goes into the same folder as the dictionary compiled below, and the command is
  // not told about it.
  dir.Write("lexvra.snd", file);
  const std::string src = dir.Write("one.src", "E\tk\t{eb#0#k}\n");
  const std::string dict = dir.File("lexvra.dic");
  ASSERT_EQ(Execute(Build("dic " + src + " -o " + dict)).status, 0);
  // Changing to the root folder rules out that lexvra.snd is found through the current directory.
  // The paths in the command must be absolute for this to work.
  const Result r = Execute("cd / && " + CliOn(dict, "sound 0 -o " + dir.File("k.wav")));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(ReadFile(dir.File("k.wav")), wave);
}

}  // namespace
}  // namespace lexvra
