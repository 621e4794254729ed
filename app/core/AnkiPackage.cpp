// The Anki package of flashcards (BuildAnkiPackage, CardExport.h): the
// SQLite collection and the media in a zip. Apart from the rest of the
// card export, so that the window can leave SQLite and libzip to its card
// module (AnkiPackageModule.cpp), loaded when it first exports a package.
#include "app/core/CardExport.h"

#include "app/core/Sha1.h"
#include "presentation/HtmlEscape.h"

#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <ctime>

namespace lexvra {
namespace {

// A fixed note type, so that a second export of a list updates the notes
// the first one made instead of making a new type.
constexpr int64_t kModelId = 1735689600001;

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// Builds the Meaning field as an HTML list, one item per sense. Only the card's own text is
// escaped, so the result must not go through HtmlEscape again. A card with no senses gives an
// empty list, not an empty string.
std::string Meaning(const EntryCard& card) {
  std::string html = "<ol>";
  for (const CardSense& s : card.senses) {
    html += "<li>" + HtmlEscape(s.definition);
    if (!s.example.empty()) html += "<br><i>" + HtmlEscape(s.example) + "</i>";
    html += "</li>";
  }
  return html + "</ol>";
}

// The first eight hexadecimal digits of the SHA-1 of the sort field's text
// (without its HTML), as a number: the checksum Anki finds duplicates by.
int64_t FieldChecksum(const std::string& field) {
  // Eight digits reach 4294967295 (ffffffff), too large for a signed 32-bit integer, hence the
  // unsigned parse and the 64-bit result.
  return int64_t(std::stoull(Sha1Hex(field).substr(0, 8), nullptr, 16));
}

// The INSERT statements in BuildAnkiPackage name no columns, so their values follow the column
// order here; change both together. sfld is declared integer yet receives the headword: SQLite
// keeps text there as text unless it looks like a number. revlog and graves stay empty, since the
// exported cards have no review history.
const char kSchema[] = R"(
CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null,
  scm integer not null, ver integer not null, dty integer not null, usn integer not null,
  ls integer not null, conf text not null, models text not null, decks text not null,
  dconf text not null, tags text not null);
CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null,
  mod integer not null, usn integer not null, tags text not null, flds text not null,
  sfld integer not null, csum integer not null, flags integer not null, data text not null);
CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null,
  ord integer not null, mod integer not null, usn integer not null, type integer not null,
  queue integer not null, due integer not null, ivl integer not null, factor integer not null,
  reps integer not null, lapses integer not null, left integer not null, odue integer not null,
  odid integer not null, flags integer not null, data text not null);
CREATE TABLE revlog (id integer primary key, cid integer not null, usn integer not null,
  ease integer not null, ivl integer not null, lastIvl integer not null,
  factor integer not null, time integer not null, type integer not null);
CREATE TABLE graves (usn integer not null, oid integer not null, type integer not null);
CREATE INDEX ix_notes_usn on notes (usn);
CREATE INDEX ix_cards_usn on cards (usn);
CREATE INDEX ix_revlog_usn on revlog (usn);
CREATE INDEX ix_cards_nid on cards (nid);
CREATE INDEX ix_cards_sched on cards (did, queue, due);
CREATE INDEX ix_revlog_cid on revlog (cid);
CREATE INDEX ix_notes_csum on notes (csum);
)";

// The class names are those used by the card templates in Models.
const char kCss[] =
    ".card { font-family: sans-serif; font-size: 20px; text-align: center; color: black; "
    "background-color: white; }\n.word { font-size: 32px; font-weight: bold; }\n"
    ".pron { color: #555; }\n.pos { color: #a00000; font-style: italic; }\n"
    ".meaning { text-align: left; }\n";

// One deck as a JSON object, to be placed under its id in the collection's decks map. "conf":1
// points to the entry with id 1 in kDeckConfig, and a usn of -1 marks the deck as not yet synced.
std::string Deck(int64_t id, const std::string& name, int64_t modSeconds) {
  return "{\"id\":" + std::to_string(id) + ",\"name\":" + Json(name) +
         ",\"mod\":" + std::to_string(modSeconds) +
         ",\"usn\":-1,\"desc\":\"\",\"dyn\":0,\"conf\":1,\"collapsed\":false,"
         "\"browserCollapsed\":false,\"extendNew\":10,\"extendRev\":50,"
         "\"newToday\":[0,0],\"revToday\":[0,0],\"lrnToday\":[0,0],\"timeToday\":[0,0]}";
}

// Returns the note type as a JSON map with one entry, keyed by kModelId. Field names tie the parts
// together: the templates refer to them in double braces, so renaming a field means changing the
// templates too.
std::string Models(int64_t deckId, int64_t modSeconds) {
  // NoteFields must return its values in this order, because a note stores them by position
  // without names. "sortf":0 below picks Word, which is why the notes' sfld and csum are made from
  // the headword.
  static const char* const kFields[] = {"Word", "Pronunciation", "Part of speech", "Meaning",
                                        "Sound"};
  std::string flds;
  for (int i = 0; i < 5; ++i)
    flds += std::string(i ? "," : "") + "{\"name\":" + Json(kFields[i]) +
            ",\"ord\":" + std::to_string(i) +
            ",\"sticky\":false,\"rtl\":false,\"font\":\"Arial\",\"size\":20,\"media\":[]}";
  const std::string front = "<div class=\"word\">{{Word}}</div>\n{{Sound}}";
  const std::string back =
      "{{FrontSide}}\n<hr id=answer>\n<div class=\"pron\">{{Pronunciation}}</div>\n"
      "<div class=\"pos\">{{Part of speech}}</div>\n<div class=\"meaning\">{{Meaning}}</div>";
  const std::string id = std::to_string(kModelId);
  return "{" + Json(id) + ":{\"id\":" + id + ",\"name\":\"Lexivara word\",\"type\":0," +
         "\"mod\":" + std::to_string(modSeconds) +
         ",\"usn\":-1,\"sortf\":0,\"did\":" + std::to_string(deckId) +
         ",\"tmpls\":[{\"name\":\"Word\",\"ord\":0,\"qfmt\":" + Json(front) +
         ",\"afmt\":" + Json(back) + ",\"did\":null,\"bqfmt\":\"\",\"bafmt\":\"\"}],\"flds\":[" +
         flds + "],\"css\":" + Json(kCss) + ",\"latexPre\":" +
         Json(
             "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n"
             "\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb,amsmath}\n\\pagestyle{empty}\n"
             "\\setlength{\\parindent}{0in}\n\\begin{document}\n") +
         ",\"latexPost\":" + Json("\\end{document}") +
         ",\"tags\":[],\"vers\":[],\"req\":[[0,\"any\",[0]]]}}";
}

const char kDeckConfig[] =
    "{\"1\":{\"id\":1,\"name\":\"Default\",\"mod\":0,\"usn\":0,\"maxTaken\":60,"
    "\"autoplay\":true,\"timer\":0,\"replayq\":true,\"dyn\":false,"
    "\"new\":{\"bury\":false,\"delays\":[1,10],\"initialFactor\":2500,\"ints\":[1,4,0],"
    "\"order\":1,\"perDay\":20},"
    "\"lapse\":{\"delays\":[10],\"leechAction\":1,\"leechFails\":8,\"minInt\":1,\"mult\":0},"
    "\"rev\":{\"bury\":false,\"ease4\":1.3,\"ivlFct\":1,\"maxIvl\":36500,\"perDay\":200,"
    "\"hardFactor\":1.2}}}";

// An in-memory SQLite database whose first failure sticks: m_ok turns false and later Exec, Run
// and Bytes calls do nothing but return false. A caller can therefore issue a series of statements
// and test only the last result.
class Database {
 public:
  Database() { m_ok = sqlite3_open(":memory:", &m_db) == SQLITE_OK; }
  ~Database() {
    // sqlite3_open can hand back a handle even when it fails, and that handle must be closed too,
    // so the test is on the pointer and not on m_ok.
    if (m_db) sqlite3_close(m_db);
  }
  bool Exec(const char* sql) {
    m_ok = m_ok && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    return m_ok;
  }
  // Runs one statement with its values bound in order (text or integer).
  struct Value {
    // Chooses which member Run binds: s when true, i when false.
    bool text;
    std::string s;
    int64_t i;
  };
  static Value T(const std::string& s) { return {true, s, 0}; }
  static Value I(int64_t i) { return {false, "", i}; }
  bool Run(const char* sql, const std::vector<Value>& values) {
    if (!m_ok) return false;
    sqlite3_stmt* st = nullptr;
    m_ok = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
    for (int k = 0; m_ok && k < int(values.size()); ++k) {
      const Value& v = values[k];
      // Parameters count from 1 in SQLite, hence k + 1. SQLITE_TRANSIENT makes SQLite take its own
      // copy of the text.
      m_ok = (v.text ? sqlite3_bind_text(st, k + 1, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT)
                     : sqlite3_bind_int64(st, k + 1, v.i)) == SQLITE_OK;
    }
    // SQLITE_DONE is the only success accepted, so Run suits statements that return no rows; a
    // SELECT that finds a row would count as a failure.
    m_ok = m_ok && sqlite3_step(st) == SQLITE_DONE;
    // Reached after a failed prepare as well; st is null then, and finalizing null does nothing.
    sqlite3_finalize(st);
    return m_ok;
  }
  bool Bytes(std::string* out) {
    if (!m_ok) return false;
    sqlite3_int64 size = 0;
    // With flags 0 SQLite returns a newly allocated copy of the database image, which is released
    // with sqlite3_free once it has been copied to out.
    unsigned char* data = sqlite3_serialize(m_db, "main", &size, 0);
    if (!data) return false;
    out->assign(reinterpret_cast<const char*>(data), std::size_t(size));
    sqlite3_free(data);
    return true;
  }
  std::string Error() const { return m_db ? sqlite3_errmsg(m_db) : "cannot open SQLite"; }

 private:
  sqlite3* m_db = nullptr;
  bool m_ok = false;
};

// A zip built in memory.
class Zip {
 public:
  Zip() {
    zip_error_init(&m_error);
    m_source = zip_source_buffer_create(nullptr, 0, 0, &m_error);
    if (!m_source) return;
    // The archive takes over one reference to the source and drops it when closed or discarded.
    // This extra one keeps the written bytes readable in Finish and is released by the destructor.
    zip_source_keep(m_source);
    m_zip = zip_open_from_source(m_source, ZIP_TRUNCATE, &m_error);
  }
  ~Zip() {
    // Discards an archive that was never closed successfully; after a successful zip_close in
    // Finish, m_zip is null.
    if (m_zip) zip_discard(m_zip);
    if (m_source) zip_source_free(m_source);
    zip_error_fini(&m_error);
  }
  // The bytes must live until Finish.
  bool Add(const std::string& name, const void* data, std::size_t size, bool compress) {
    if (!m_zip) return false;
    // The final 0 tells libzip not to free data. It does not copy the bytes either, but reads them
    // when the archive is closed.
    zip_source_t* s = zip_source_buffer(m_zip, data, size, 0);
    if (!s) return false;
    const zip_int64_t index = zip_file_add(m_zip, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns the source only once zip_file_add has succeeded; until then it must be
      // freed here.
      zip_source_free(s);
      return false;
    }
    return zip_set_file_compression(m_zip, zip_uint64_t(index),
                                    compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
  }
  // Closing the archive writes it into m_source, which is then read back into out. This works
  // once: afterwards m_zip is null, and both Add and Finish return false.
  bool Finish(std::string* out) {
    if (!m_zip || zip_close(m_zip) != 0) return false;
    m_zip = nullptr;
    if (zip_source_open(m_source) != 0) return false;
    // The size is found by seeking to the end and asking for the position; a failed seek gives -1,
    // which the next check rejects.
    bool ok = zip_source_seek(m_source, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(m_source) : -1;
    ok = size >= 0 && zip_source_seek(m_source, 0, SEEK_SET) == 0;
    if (ok) {
      out->resize(std::size_t(size));
      // A short read counts as a failure, and out may then already have been resized.
      ok = zip_source_read(m_source, out->data(), zip_uint64_t(size)) == size;
    }
    zip_source_close(m_source);
    return ok;
  }
  std::string Error() const { return zip_error_strerror(const_cast<zip_error_t*>(&m_error)); }

 private:
  zip_error_t m_error;
  zip_source_t* m_source = nullptr;
  zip_t* m_zip = nullptr;
};

}  // namespace

// The values follow the order of kFields in Models. Meaning already returns HTML and so is not
// escaped here; a note without a sound gets an empty last field, which keeps the count at five.
std::vector<std::string> NoteFields(const CardNote& note) {
  return {HtmlEscape(note.card.headword), HtmlEscape(note.card.pronunciation),
          HtmlEscape(note.card.partOfSpeech), Meaning(note.card),
          note.soundName.empty() ? "" : "[sound:" + note.soundName + "]"};
}

// Fills the database, serializes it, then zips it with the sounds. The deck id is 11 hexadecimal
// digits of a hash (44 bits) plus 1, so it is never 0. On failure error says which stage failed,
// and bytes should not be used.
bool BuildAnkiPackage(const std::vector<CardNote>& notes, const std::string& deckName,
                      int64_t nowMs, std::string* bytes, std::string* error) {
  const int64_t now = nowMs / 1000;
  // The same deck name gives the same deck at every export.
  const int64_t deckId =
      int64_t(std::stoull(Sha1Hex("lexvra deck\t" + deckName).substr(0, 11), nullptr, 16)) + 1;
  Database db;
  // The results of this and the db.Run calls below go unchecked because a failure sticks and makes
  // db.Bytes fail.
  db.Exec(kSchema);
  // Cards take the due positions 1 to notes.size(), so the next free one is a step further: three
  // notes use 1, 2 and 3, and nextPos is 4.
  const std::string conf =
      "{\"nextPos\":" + std::to_string(notes.size() + 1) +
      ",\"estTimes\":true,\"activeDecks\":[1],\"sortType\":\"noteFld\",\"timeLim\":0,"
      "\"sortBackwards\":false,\"addToCur\":true,\"curDeck\":" +
      std::to_string(deckId) + ",\"newBury\":true,\"newSpread\":0,\"dueCounts\":true," +
      "\"curModel\":" + Json(std::to_string(kModelId)) + ",\"collapseTime\":1200}";
  const std::string decks = "{\"1\":" + Deck(1, "Default", now) + "," +
                            Json(std::to_string(deckId)) + ":" + Deck(deckId, deckName, now) + "}";
  // The creation time is rounded down to midnight UTC: 1735693200 loses 3600 and becomes
  // 1735689600. The two values after it are in milliseconds, while the times inside the models and
  // decks are in seconds.
  db.Run("INSERT INTO col VALUES (1, ?, ?, ?, 11, 0, 0, 0, ?, ?, ?, ?, '{}')",
         {Database::I(now - now % 86400), Database::I(nowMs), Database::I(nowMs), Database::T(conf),
          Database::T(Models(deckId, now)), Database::T(decks), Database::T(kDeckConfig)});
  // Maps the numbered zip entries to the sound names that the notes use, as in
  // {"0":"a.mp3","1":"b.mp3"}.
  std::string media = "{";
  int mediaCount = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const CardNote& n = notes[i];
    const std::vector<std::string> fields = NoteFields(n);
    std::string flds;
    // Anki keeps a note's fields in one string, separated by the byte 0x1f.
    for (std::size_t f = 0; f < fields.size(); ++f) flds += (f ? "\x1f" : "") + fields[f];
    // Adding the index keeps ids distinct within one export. The card below reuses the note's id,
    // which works because each note has exactly one card.
    const int64_t id = nowMs + int64_t(i);
    // A stable identifier: exporting the word again updates its note.
    const std::string guid =
        "lx" +
        Sha1Hex("lexvra note\t" + n.card.headword + "\t" + std::to_string(n.entry)).substr(0, 14);
    // sfld and csum take the plain headword, while flds holds its HTML-escaped form.
    db.Run("INSERT INTO notes VALUES (?, ?, ?, ?, -1, '', ?, ?, ?, 0, '')",
           {Database::I(id), Database::T(guid), Database::I(kModelId), Database::I(now),
            Database::T(flds), Database::T(n.card.headword),
            Database::I(FieldChecksum(n.card.headword))});
    // The due value is the note's place in the list counted from 1, so new cards keep the list's
    // order.
    db.Run("INSERT INTO cards VALUES (?, ?, ?, 0, ?, -1, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, '')",
           {Database::I(id), Database::I(id), Database::I(deckId), Database::I(now),
            Database::I(int64_t(i) + 1)});
    // Only notes with a sound take a number. If the second of three has none, the third gets 1,
    // not 2.
    if (!n.soundName.empty()) {
      media += std::string(mediaCount ? "," : "") + Json(std::to_string(mediaCount)) + ":" +
               Json(n.soundName);
      ++mediaCount;
    }
  }
  media += "}";
  std::string collection;
  if (!db.Bytes(&collection)) {
    *error = "cannot make the card collection: " + db.Error();
    return false;
  }
  // The zip only points at collection, media and the notes' sounds, so they must stay alive and
  // unchanged until Finish returns.
  Zip zip;
  bool ok = zip.Add("collection.anki2", collection.data(), collection.size(), true) &&
            zip.Add("media", media.data(), media.size(), true);
  // Numbers the sounds again by the same rule as the media map: same order, same notes skipped. If
  // the two loops differed, names would lead to the wrong sounds.
  int m = 0;
  for (const CardNote& n : notes) {
    if (n.soundName.empty()) continue;
    ok = ok && zip.Add(std::to_string(m++), n.sound.data(), n.sound.size(), true);
  }
  if (!ok || !zip.Finish(bytes)) {
    *error = "cannot make the package: " + zip.Error();
    return false;
  }
  return true;
}

}  // namespace lexvra
