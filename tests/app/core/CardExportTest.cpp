// Flashcards of a word list: the words found again in the dictionary, the
// Anki package read back (its zip, its SQLite collection, its notes and
// recordings) and the CSV.
#include "app/core/CardExport.h"
#include "app/core/Sha1.h"
#include "tests/TestFiles.h"
#include "tools/compiler/DictWriter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace lexvra {
namespace {

// The note checksum expected further down is worked out with Sha1Hex itself, so the function is
// first pinned to published digests here.
TEST(Sha1, KnownDigests) {
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // 56 bytes: the length no longer fits the first padded block.
  EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // A million bytes are exactly 15625 blocks of 64, so the padding has to go into a block of its
  // own, and the length no longer fits one byte.
  EXPECT_EQ(Sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// A WAVE image standing for recording n.
std::string Recording(int n) {
  std::string wave = "RIFF....WAVEfmt sound" + std::to_string(n);
  // Length and fill letter both depend on n: recording 3 ends in 103 letters 'd'. A wrong offset
  // or two swapped recordings therefore show up when the bytes are compared.
  wave.append(std::size_t(100 + n), char('a' + n % 26));
  return wave;
}

// The sound file: a table of big-endian offsets, then the recordings.
std::string SoundFile(int count) {
  std::vector<std::string> sounds;
  for (int n = 0; n < count; ++n) sounds.push_back(Recording(n));
  std::string table, body;
  // The table has one offset more than there are recordings, and the offsets count from the start
  // of the file. With 10 recordings the first one starts at byte 44.
  uint32_t at = uint32_t(4 * (count + 1));
  auto put = [&](uint32_t v) {
    // Shifts of 24, 16, 8 and 0 put the highest byte first, whatever the byte order of the
    // machine.
    for (int s = 24; s >= 0; s -= 8) table.push_back(char(v >> s));
  };
  for (const std::string& s : sounds) {
    put(at);
    at += uint32_t(s.size());
    body += s;
  }
  // The closing offset is the end of the last recording, so a recording's length is the difference
  // between its offset and the next one, the last included.
  put(at);
  return table + body;
}

// Writes a small dictionary and its sound file to a temporary directory and opens the dictionary
// anew for each test. An entry's number is its place in source.entries, and entries 0 to 9 carry
// the recording of the same number, so the tests can use one number for both.
class CardDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ten words with recordings 0 to 9 and one without; two homographs.
    const char* words[] = {"colour",  "go",  "lead", "pound", "pound",
                           "receive", "run", "tear", "the",   "walk"};
    DictSource source;
    for (int n = 0; n < 10; ++n) {
      const std::string w = words[n];
      source.keys.push_back(w);
      // The two entries for pound, 3 and 4, get n - 2, that is 1 and 2, as homograph numbers. The
      // quotes around n and the comma in the example are there to be escaped in the HTML and the
      // CSV.
      source.entries.push_back("{eb#" + std::to_string(n) + "#" + w + "}" +
                               (w == "pound" ? "{ba" + std::to_string(n - 2) + "}" : "") +
                               " {cb&sf&qm}{cn{ainoun}}{ci#1#the meaning of " + w + " \"" +
                               std::to_string(n) +
                               "\": {bban example, with a comma}}"
                               "{ci#2#another meaning}");
    }
    // Entry 10 has no recording number, and its accented letter is written as markup, which must
    // come back as a real é.
    source.keys.push_back("caf&hb");
    source.entries.push_back("{bfcaf&hb} {cn{ainoun}}{ci#1#a small restaurant}");
    // Each record leads from a form to an entry number: went to 1, which is go, and both spellings
    // of café to 10.
    source.records = {"went:1", "colours:0", "caf&hb:10", "cafe:10"};
    std::vector<uint8_t> image;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // dictionary that was not built or opened.
    ASSERT_TRUE(BuildDictionaryImage(source, DictWriterOptions(), &image).ok());
    m_dicPath = m_dir.Write("test.dic", std::string(image.begin(), image.end()));
    m_sndPath = m_dir.Write("test.snd", SoundFile(10));
    ASSERT_EQ(m_dict.Open(m_dicPath.c_str()), DictStatus::Ok);
  }

  // Declared first and so destroyed last, after the dictionary that was opened from a file in it.
  test::TempDir m_dir;
  std::string m_dicPath, m_sndPath;
  DictionaryFile m_dict;
};

TEST_F(CardDictionary, FindsEachWordAgain) {
  // The number stored with a word is expected to count only if that entry bears the word: entry 2
  // is lead, so receive is looked up and gives 5. In the input -1 means no number, in the result
  // no entry.
  const struct {
    ListWord word;
    int32_t entry;
  } cases[] = {
      {{5, "receive"}, 5},        // the entry it was added from
      {{2, "receive"}, 5},        // the dictionary rebuilt: the number moved
      {{-1, "receive"}, 5},       // imported, no number
      {{4, "pound"}, 4},          // the second homograph, by its number
      {{-1, "pound"}, 3},         // no number: the first
      {{-1, "caf\xc3\xa9"}, 10},  // accented, as the list holds it (UTF-8)
      {{-1, "went"}, 1},          // a form: its entry
      {{-1, "RECEIVE"}, 5},       // capitals
      {{-1, "xyzzy"}, -1},       {{-1, ""}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindWordEntry(m_dict, c.word), c.entry) << c.word.word << " " << c.word.entry;
  EXPECT_EQ(EntryWord(m_dict, 4), "pound");  // no homograph number
  EXPECT_EQ(EntryWord(m_dict, 10), "caf\xc3\xa9");
}

// The files of a zip by name.
std::map<std::string, std::string> Unzip(const std::string& bytes) {
  std::map<std::string, std::string> files;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so bytes must
  // outlive the archive.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
  // that returns one. The code below has to handle the null itself.
  EXPECT_NE(za, nullptr) << "not a zip: " << zip_error_strerror(&error);
  if (!za) {
    // The archive takes over the source only when opening succeeds; after a failure it still
    // belongs to the caller.
    if (src) zip_source_free(src);
    zip_error_fini(&error);
    return files;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, zip_uint64_t(i), 0, &st);
    std::string data(std::size_t(st.size), '\0');
    zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
    EXPECT_EQ(zip_fread(f, data.data(), st.size), zip_int64_t(st.size)) << st.name;
    zip_fclose(f);
    files[st.name] = data;
  }
  zip_close(za);
  zip_error_fini(&error);
  return files;
}

// Rows of a query, each row its columns as text.
std::vector<std::vector<std::string>> Query(sqlite3* db, const char* sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sql;
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      // SQL NULL gives a null pointer and is stored as an empty string. The text is copied at once
      // because the next step invalidates the pointer.
      const unsigned char* t = sqlite3_column_text(st, c);
      row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    rows.push_back(row);
  }
  // sqlite3_close refuses to close a connection that still has open statements, so each query
  // finalizes its own.
  sqlite3_finalize(st);
  return rows;
}

// Starts with one empty part, so n separators give n + 1 parts and empty fields survive, such as
// the sound field at the end of the café note.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == sep)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

TEST_F(CardDictionary, ATenWordListReadsBackFromThePackage) {
  std::vector<ListWord> list;
  for (const char* w : {"receive", "colour", "the", "tear", "walk", "run", "lead", "go"})
    list.push_back({-1, w});
  // Only the numbers tell the homographs apart: without them both would resolve to entry 3 and
  // make a single card.
  list.push_back({3, "pound"});
  list.push_back({4, "pound"});
  list.push_back({-1, "caf\xc3\xa9"});  // no recording
  list.push_back({-1, "xyzzy"});        // no entry
  list.push_back({-1, "went"});         // go again: no second card
  CardSet cards;
  ASSERT_EQ(MakeCards(m_dict, list, m_sndPath, &cards), DictStatus::Ok);
  EXPECT_EQ(cards.missing, (std::vector<std::string>{"xyzzy"}));
  // Of the 13 listed words, xyzzy has no entry and went leads to entry 1, which go has already
  // used; 11 remain.
  ASSERT_EQ(cards.notes.size(), 11u);

  std::string bytes, error;
  ASSERT_TRUE(BuildAnkiPackage(cards.notes, "Lexivara: Test", 1798958028000, &bytes, &error))
      << error;
  const std::map<std::string, std::string> files = Unzip(bytes);
  ASSERT_TRUE(files.count("collection.anki2"));
  ASSERT_TRUE(files.count("media"));

  // SQLite opens a database by path, so the collection is first written out to a file.
  const std::string path = m_dir.Write("collection.anki2", files.at("collection.anki2"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(Query(db, "PRAGMA integrity_check")[0][0], "ok");
  const auto col = Query(db, "SELECT ver, models, decks FROM col");
  ASSERT_EQ(col.size(), 1u);
  EXPECT_EQ(col[0][0], "11");
  EXPECT_NE(col[0][1].find("\"name\":\"Lexivara word\""), std::string::npos);
  EXPECT_NE(col[0][1].find("{{Sound}}"), std::string::npos);
  EXPECT_NE(col[0][2].find("\"name\":\"Lexivara: Test\""), std::string::npos);

  // Ordered by id, the notes must come in list order: receive is row 0, the two pounds rows 8 and
  // 9, café row 10.
  const auto notes = Query(db, "SELECT id, flds, sfld, csum, guid FROM notes ORDER BY id");
  ASSERT_EQ(notes.size(), 11u);
  const auto first = Split(notes[0][1], '\x1f');
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0], "receive");
  EXPECT_EQ(first[1], "r\xc9\xaa");
  EXPECT_EQ(first[2], "noun");
  EXPECT_EQ(first[3],
            "<ol><li>the meaning of receive &quot;5&quot;<br><i>an example, with a comma</i></li>"
            "<li>another meaning</li></ol>");
  EXPECT_EQ(first[4], "[sound:lexvra-receive-5.wav]");
  EXPECT_EQ(notes[0][2], "receive");
  // The checksum is the first 8 hex digits of the SHA-1 of the first field, stored as a decimal
  // integer.
  EXPECT_EQ(notes[0][3], std::to_string(std::stoull(Sha1Hex("receive").substr(0, 8), nullptr, 16)));
  // The two homographs are two notes.
  EXPECT_EQ(Split(notes[8][1], '\x1f')[0], "pound");
  EXPECT_EQ(Split(notes[9][1], '\x1f')[0], "pound");
  // Anki matches imported notes by guid, so two notes with the same word need different ones to be
  // kept apart.
  EXPECT_NE(notes[8][4], notes[9][4]);
  EXPECT_EQ(Split(notes[10][1], '\x1f')[4], "");  // café has no recording
  const auto cardRows = Query(db, "SELECT nid, ord, due FROM cards ORDER BY due");
  ASSERT_EQ(cardRows.size(), 11u);
  // Cards are due from 1 to 11 in the order of their notes, so new words come up in list order.
  for (std::size_t i = 0; i < cardRows.size(); ++i) {
    EXPECT_EQ(cardRows[i][0], notes[i][0]);
    EXPECT_EQ(cardRows[i][2], std::to_string(i + 1));
  }
  sqlite3_close(db);

  // Each recording under its number, named as its note names it.
  const std::string media = files.at("media");
  // The recordings in list order, by dictionary entry: receive is 5, colour 0, the 8, and so on to
  // the pounds, 3 and 4. File "0" of the zip must thus hold Recording(5).
  const int sounds[] = {5, 0, 8, 7, 9, 6, 2, 1, 3, 4};
  for (int m = 0; m < 10; ++m) {
    const std::string name = "\"" + std::to_string(m) + "\":\"lexvra-";
    EXPECT_NE(media.find(name), std::string::npos) << media;
    ASSERT_TRUE(files.count(std::to_string(m))) << m;
    EXPECT_EQ(files.at(std::to_string(m)), Recording(sounds[m])) << m;
  }
  // Ten recordings, the collection and the media map; café adds no file.
  EXPECT_EQ(files.size(), 12u);
}

TEST_F(CardDictionary, CsvQuotesEveryField) {
  CardSet cards;
  ASSERT_EQ(MakeCards(m_dict, {{-1, "receive"}}, "", &cards), DictStatus::Ok);
  ASSERT_EQ(cards.notes.size(), 1u);
  EXPECT_TRUE(cards.notes[0].soundName.empty());  // no sound file given
  // Inner quotes are doubled, and the line feed between meanings stays inside the quoted field
  // while CR LF ends the row. The literal is split after \x98 because the a that follows would be
  // read as another hex digit.
  EXPECT_EQ(BuildCardsCsv(cards.notes),
            "Word,Pronunciation,Part of speech,Meaning\r\n"
            "\"receive\",\"r\xc9\xaa\",\"noun\",\"1. the meaning of receive \"\"5\"\": "
            "\xe2\x80\x98"
            "an example, with a comma\xe2\x80\x99\n2. another meaning\"\r\n");
}

}  // namespace
}  // namespace lexvra
