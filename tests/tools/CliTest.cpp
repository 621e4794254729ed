// Runs lexvra-cli and lexvra-build as a user does, on the sample dictionary.
#include "DictReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace lexvra {
namespace {

// Checks the two command line programs from the outside, through a shell. Cli puts the program's
// path and the sample dictionary in front of the arguments, Execute runs the line, and the tests
// compare the exit status and text held in Result with expected ones. The round-trip tests also
// load the compiled files with ReadDictionaryFile, so they compare items and not printed text
// alone. Scratch files have fixed names in LEXVRA_BINARY_DIR, so two runs sharing that folder at
// once would overwrite each other's.
struct Result {
  std::string out;
  int status;
};

// Runs a shell command; its output is stdout and stderr together unless the
// command redirects them itself.
Result Execute(const std::string& command) {
  Result r;
  // A second "2>&1" would change the result of a command with its own redirection: "x 2>&1
  // >/dev/null 2>&1" sends both streams to /dev/null and leaves nothing to compare.
  const bool redirects = command.find("2>") != std::string::npos;
  FILE* p = popen((redirects ? command : command + " 2>&1").c_str(), "r");
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // A shell that did not exit normally gives -1, which no exit status (0 to 255) can equal, so the
  // comparison fails instead of passing by chance.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The arguments reach the shell unquoted. Callers can therefore append redirections, but must
// quote wildcards such as 'caf*' themselves.
std::string Cli(const std::string& args) {
  return std::string(LEXVRA_CLI) + " --dict " + LEXVRA_SAMPLE_DIC + " " + args;
}

TEST(Cli, CommandsOnTheSampleDictionary) {
  struct Case {
    const char* args;
    int status;
    const char* out;  // whole output
  };
  // The dictionary has entries 0 to 36, so "list 37" and "entry 37" ask for one past the end. In
  // these rows a search that finds nothing exits with 1 and a malformed command with 2.
  const Case cases[] = {
      {"info", 0, "entries 37\ntext-blocks 1\nheadword-blocks 1\nindex-blocks 1\nheadword-total 37\n"},
      {"list 5 3", 0, "5\tbook\n6\tcaf&hb\n7\tcafeteria\n"},
      {"list 37", 1, ""},
      {"entry 6 --headword", 0, "caf&hb\n"},
      {"entry 37", 1, "lexvra-cli: no entry 37\n"},
      {"find 'caf*'", 0, "count 2\n6\tcaf&hb\n7\tcafeteria\n"},
      {"find 'cafe' --case", 1, "count 0\n"},
      {"find 'cafe' --accents", 0, "count 1\n6\tcaf&hb\n"},
      {"find 'caf*' --case --accents", 0, "count 2\n6\tcaf&hb\n7\tcafeteria\n"},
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
      {"lookup nothing", 1, "-1\n"},
      {"lookup pound --ladder click", 0, "25\tpound1\n"},
      {"fulltext 'encyclop*dias'", 0, "count 1\n31\tset2\n"},
      {"fulltext bucket not run", 0, "count 1\n18\tkick\n"},
      {"fulltext", 2, "usage: lexvra-cli fulltext A [and|or|not B] [--exact] [--progress]\n"},
      {"bogus", 2, nullptr},
  };
  for (const Case& c : cases) {
    Result r = Execute(Cli(c.args));
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    // A null out leaves the text unchecked: for "bogus" just the status 2 counts.
    if (c.out) {
      EXPECT_EQ(r.out, c.out) << c.args;
    }
  }
}

TEST(Cli, MarkWrapsHits) {
  Result r = Execute(Cli("mark 8 colour"));
  ASSERT_EQ(r.status, 0) << r.out;
  // The 19 characters are the marked headword, a space and the start of the next group, so the
  // marks must sit inside the {bf...} braces.
  EXPECT_EQ(r.out.compare(0, 19, "{bf<colour>} {cb&qb"), 0) << r.out;
  EXPECT_NE(r.out.find("{ea#3#<colour>}"), std::string::npos);
  EXPECT_EQ(r.out.find("<colourful"), std::string::npos) << "whole words only";
}

TEST(Cli, ProgressGoesToStderr) {
  // Order matters here: stderr is first joined to the captured pipe, then stdout alone goes to
  // /dev/null. Swapped, both would be discarded.
  Result r = Execute(Cli("fulltext word --progress 2>&1 >/dev/null"));
  EXPECT_EQ(r.out, "progress 0\n");
}

TEST(Cli, UnreadableDictionariesNameTheFileAndTheReason) {
  const std::string bad = std::string(LEXVRA_BINARY_DIR) + "/cli_test_short.dic";
  {
    std::ifstream in(LEXVRA_SAMPLE_DIC, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    // One byte less leaves the header as it was, so the size it gives no longer fits the file.
    bytes.pop_back();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(bad, std::ios::binary) << bytes;
  }
  Result r = Execute(std::string(LEXVRA_CLI) + " --dict " + bad + " info");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "lexvra-cli: cannot open dictionary '" + bad +
                       "': file size does not match its header (status 6)\n");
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
  Result compile = Execute(std::string(LEXVRA_BUILD) + " dic " + dir + "/cli_test_dump.src -o " + dir +
                        "/cli_test_dump.dic");
  ASSERT_EQ(compile.status, 0) << compile.out;
  DictSource original, again;
  std::string error;
  ASSERT_TRUE(ReadDictionaryFile(LEXVRA_SAMPLE_DIC, &original, &error)) << error;
  ASSERT_TRUE(ReadDictionaryFile(dir + "/cli_test_dump.dic", &again, &error)) << error;
  // Decoded items are compared, so the two files may differ in their bytes and still pass.
  EXPECT_EQ(again.entries, original.entries);
  EXPECT_EQ(again.keys, original.keys);
  EXPECT_EQ(again.records, original.records);
}

TEST(Cli, AttributeWordsSurviveCompileDumpAndCompile) {
  const std::string dir = LEXVRA_BINARY_DIR;
  const std::string src = dir + "/cli_test_attr.src";
  // An A line belongs to the E line before it. beta has none, which must read back as 0, and
  // 0x80000001 has its top bit set, so it would turn negative if handled as a signed 32-bit
  // number.
  std::ofstream(src) << "E\talpha\t{bfalpha}\nA\t1\nE\tbeta\t{bfbeta}\nE\tgamma\t{bfgamma}\n"
                        "A\t0x80000001\n";
  ASSERT_EQ(Execute(std::string(LEXVRA_BUILD) + " dic " + src + " -o " + dir + "/cli_test_attr.dic")
                .status,
            0);
  Result dump = Execute(std::string(LEXVRA_CLI) + " --dict " + dir + "/cli_test_attr.dic dump-source");
  ASSERT_EQ(dump.status, 0) << dump.out;
  // gamma follows beta directly, so a zero attribute is dumped without an A line, and 0x80000001
  // comes out in decimal.
  EXPECT_NE(dump.out.find("E\tbeta\t{bfbeta}\nE\tgamma\t{bfgamma}\nA\t2147483649\n"),
            std::string::npos)
      << dump.out;
  std::ofstream(dir + "/cli_test_attr2.src") << dump.out;
  ASSERT_EQ(Execute(std::string(LEXVRA_BUILD) + " dic " + dir + "/cli_test_attr2.src -o " + dir +
                    "/cli_test_attr2.dic")
                .status,
            0);
  DictSource again;
  std::string error;
  ASSERT_TRUE(ReadDictionaryFile(dir + "/cli_test_attr2.dic", &again, &error)) << error;
  EXPECT_EQ(again.attributes, (std::vector<uint32_t>{1, 0, 0x80000001u}));
}

TEST(Cli, CompilerNamesTheLineOfABadSource) {
  const std::string src = std::string(LEXVRA_BINARY_DIR) + "/cli_test_bad.src";
  std::ofstream(src) << "# ok\nE\tk\tfine\nQ\tnope\n";
  Result r = Execute(std::string(LEXVRA_BUILD) + " dic " + src + " -o /dev/null");
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("cli_test_bad.src:3: unknown record type"), std::string::npos) << r.out;
}

} // namespace
} // namespace lexvra
