/*
 * Checks the text form of a dictionary source in both directions: ParseSource turns it into a
 * DictSource, and FormatSource turns that back into text. Small literal sources pin down keys,
 * escapes and attribute words, a table pairs bad sources with their status code and message, and a
 * random round trip covers byte mixes the literals leave out. Entries, keys and attributes are
 * matched by position, so they are compared index by index.
 */
#include "tools/compiler/SourceFormat.h"

#include <gtest/gtest.h>

#include <random>

namespace lexvra {
namespace {

// Uses EXPECT because ASSERT_* returns without a value and so compiles only in a void function.
// After a failed parse the caller still gets whatever the source holds, so sizes are worth
// asserting before indexing.
DictSource Parse(const std::string& text) {
  DictSource s;
  const Status status = ParseSource(text.data(), text.size(), &s);
  EXPECT_TRUE(status.ok()) << status.message();
  return s;
}

TEST(SourceFormat, ReadsEntriesRecordsCommentsAndEscapes) {
  const std::string text =
      "# a comment\n"
      "\n"
      "E\tcaf&hb\t{aacaf&hb}\\n{ci#1#a\\tb \\\\ \\x7e}\n"
      "W\tcafes:0\n"
      "E\tice-cream\ttext with a raw\ttab\n";
  DictSource s = Parse(text);
  ASSERT_EQ(s.entries.size(), 2u);
  EXPECT_EQ(s.keys[0], "caf&hb");
  EXPECT_EQ(s.entries[0], "{aacaf&hb}\n{ci#1#a\tb \\ ~}");
  EXPECT_EQ(s.keys[1], "ice-cream");
  // Only the first two tabs of an E line separate fields; a later raw tab belongs to the text.
  EXPECT_EQ(s.entries[1], "text with a raw\ttab");
  ASSERT_EQ(s.records.size(), 1u);
  EXPECT_EQ(s.records[0], "cafes:0");
}

TEST(SourceFormat, AttributeLinesBelongToTheEntryBeforeThem) {
  DictSource s = Parse(
      "E\ta\tfirst\n"
      "E\tb\tsecond\n"
      "A\t1\n"
      "W\tb:1\n"
      "E\tc\tthird\n"
      "E\td\tfourth\n"
      "A\t0xDEADbeef\n"
      "E\te\tfifth\n");
  // The vector ends at the last entry with an A line: d is the fourth entry, so there are four
  // words and none for e, while a and c are filled with 0.
  EXPECT_EQ(s.attributes, (std::vector<uint32_t>{0, 1, 0, 0xDEADBEEFu}));
  EXPECT_TRUE(Parse("E\ta\tx\n").attributes.empty());
  // Written back only where not 0, each after its entry.
  EXPECT_EQ(FormatSource(s),
            "# Lexivara dictionary source\n"
            "E\ta\tfirst\nE\tb\tsecond\nA\t1\nE\tc\tthird\nE\td\tfourth\nA\t3735928559\n"
            "E\te\tfifth\nW\tb:1\n");
}

TEST(SourceFormat, LastLineWithoutNewlineAndEmptyText) {
  DictSource s = Parse("E\tk\t\nW\tx:");
  ASSERT_EQ(s.entries.size(), 1u);
  // An empty text is allowed, unlike an empty key or record.
  EXPECT_EQ(s.entries[0], "");
  EXPECT_EQ(s.records[0], "x:");
}

TEST(SourceFormat, RefusesBadSourcesWithTheLineNumber) {
  using Code = Status::Code;
  struct Case {
    std::string text;
    Code code;
    std::string error;
  };
  // The NUL case passes its length because construction from a plain literal would stop at the
  // NUL. The byte-order mark has a literal of its own because a hex escape takes in every hex
  // digit after it, and E is one.
  const Case cases[] = {
      {"E\tk\tok\nX\tfoo\n", Code::kInvalidInput, "line 2: unknown record type"},
      {"# c\n\nE\tk\tbad \\q escape\n", Code::kInvalidInput, "line 3: bad escape: \\q"},
      {"E\tk\tends with \\", Code::kInvalidInput, "line 1: bad escape: a backslash ends the field"},
      {"E\tk\t\\x4\n", Code::kInvalidInput, "line 1: bad escape: \\x needs two hexadecimal digits"},
      {"E\tk\t\\xZZ\n", Code::kInvalidInput,
       "line 1: bad escape: \\x needs two hexadecimal digits"},
      {"E\tk\t\\x00\n", Code::kInvalidInput, "line 1: bad escape: \\x00"},
      {std::string("E\tk\tnul\0byte\n", 14), Code::kInvalidInput, "line 1: NUL byte"},
      {"E\tno second tab\n", Code::kInvalidInput, "line 1: expected E<TAB>KEY<TAB>TEXT"},
      {"E\t\ttext\n", Code::kInvalidInput, "line 1: empty headword key"},
      {"W\t\n", Code::kInvalidInput, "line 1: empty word-index record"},
      {"Eword\n", Code::kInvalidInput, "line 1: unknown record type"},
      {"A\t1\nE\tk\tt\n", Code::kInvalidInput,
       "line 1: an A line must follow the E line of its entry"},
      {"E\tk\tt\nA\t1\nA\t2\n", Code::kInvalidInput, "line 3: a second A line for the same entry"},
      {"E\tk\tt\nA\t\n", Code::kInvalidInput, "line 2: bad attribute word"},
      {"E\tk\tt\nA\t-1\n", Code::kInvalidInput, "line 2: bad attribute word"},
      {"E\tk\tt\nA\t4294967296\n", Code::kInvalidInput, "line 2: bad attribute word"},
      {"E\tk\tt\nA\t0x1FFFFFFFF\n", Code::kInvalidInput, "line 2: bad attribute word"},
      {"E\tk\tt\nA\t0x\n", Code::kInvalidInput, "line 2: bad attribute word"},
      {"E\tk\tt\nA\t12 \n", Code::kInvalidInput, "line 2: bad attribute word"},
      // Files in another convention, and sources that compile to nothing.
      {"", Code::kUsage, "the source has no entries"},
      {"# only a comment\nW\tx:0\n", Code::kUsage, "the source has no entries"},
      {"# comment\rE\tk\ttext\r", Code::kUsage, "line 1: a carriage return (CR, byte 13)"},
      {"E\tk\ttext\r\nE\tl\tmore\r\n", Code::kUsage, "line 1: the line ends with CR LF"},
      {"E\tk\tok\nE\tl\tstray\rCR\n", Code::kUsage, "line 2: a carriage return"},
      {"\xEF\xBB\xBF"
       "E\tk\ttext\n",
       Code::kUsage, "line 1: the source starts with a UTF-8 byte-order mark"},
  };
  for (const Case& c : cases) {
    DictSource s;
    const Status status = ParseSource(c.text.data(), c.text.size(), &s);
    EXPECT_EQ(status.code(), c.code) << c.text;
    // Compares only the start of the message, so the table may leave out what follows.
    EXPECT_EQ(status.message().compare(0, c.error.size(), c.error), 0)
        << status.message() << " for " << c.text;
  }
}

TEST(SourceFormat, FormatThenParseGivesTheSameItems) {
  std::mt19937 rng(7);
  DictSource s;
  for (int i = 0; i < 200; ++i) {
    std::string key, text, record;
    int n = 1 + int(rng() % 20);
    // Bytes run from 1 to 255: the parser refuses NUL, while tabs, line ends and backslashes can
    // occur and must survive the trip. Keys and records get at least one byte because empty ones
    // are refused.
    for (int j = 0; j < n; ++j) key.push_back(char(1 + rng() % 255));
    n = int(rng() % 60);
    for (int j = 0; j < n; ++j) text.push_back(char(1 + rng() % 255));
    n = 1 + int(rng() % 10);
    for (int j = 0; j < n; ++j) record.push_back(char(1 + rng() % 255));
    s.keys.push_back(key);
    s.entries.push_back(text);
    s.records.push_back(record);
    s.attributes.push_back(rng() % 3 ? 0 : uint32_t(rng()));
  }
  const std::string text = FormatSource(s);
  DictSource back = Parse(text);
  EXPECT_EQ(back.entries, s.entries);
  EXPECT_EQ(back.keys, s.keys);
  EXPECT_EQ(back.records, s.records);
  // Trailing zero words are not written, so compare up to the last marked entry.
  back.attributes.resize(s.attributes.size(), 0);
  EXPECT_EQ(back.attributes, s.attributes);
}

}  // namespace
}  // namespace lexvra
