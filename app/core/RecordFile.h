// The plain-text format that the history and the word lists share
// (docs/user-files.md): UTF-8, a first line naming the kind of file and its
// version ("# lexvra history 1"), then one record a line, its fields
// separated by TABs; empty lines and further lines starting with "#" are
// skipped. Reading such a file never loses it: a file that is damaged (a
// line that breaks the format, bytes that are not UTF-8) or foreign (another
// first line, a newer version) is renamed aside and the user told where it
// went. Platform-free; nothing throws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra {

struct LoadReport {
  enum class Outcome {
    Read,        // read whole
    Missing,     // no file yet: nothing to read
    Damaged,     // read up to a line that breaks the format, then set aside
    Foreign,     // not this kind of file, or a newer version: nothing read, set aside
    Unreadable,  // cannot be opened or read: left where it is
  };
  Outcome outcome = Outcome::Missing;
  std::string message;  // for the user; "" when Read or Missing
  std::string keptAs;   // where a damaged or foreign file now is
  int line = 0;         // the line that broke the format (Damaged)

  // Whether the program may write the file: not over one it could not read
  // or could not set aside.
  bool MayWrite() const {
    return outcome == Outcome::Read || outcome == Outcome::Missing || !keptAs.empty();
  }
};

// Reads one record's fields; false with *why set when they break the format.
using RecordReader = std::function<bool(const std::vector<std::string>& fields, std::string* why)>;

// How a damaged or foreign file is treated: the program, which will write
// the file again, sets it aside (SetFileAside, at the local time now); a
// reader that only reads (lexvra-cli) leaves it where it is.
enum class OnDamage { SetAside, LeaveIt };

// Reads the file at path: checks its first line against "# lexvra " + kind
// + " " + version (a lower version also reads), then hands each record to
// read, stopping at the first it refuses. what names the file in messages
// ("history", "word lists").
LoadReport LoadRecordFile(const std::string& path, const std::string& kind, int version,
                          const std::string& what, int64_t now, const RecordReader& read,
                          OnDamage onDamage = OnDamage::SetAside);

// The header line (with its line feed) that LoadRecordFile expects.
std::string RecordFileHeader(const std::string& kind, int version);

// A name or word as a field holds it: TABs, line ends and other control
// characters become spaces, blanks at both ends go.
std::string CleanField(std::string_view text);

// Joins fields with TABs and ends the line.
std::string RecordLine(const std::vector<std::string>& fields);

// An entry-number field: "-1", or decimal digits within 31 bits.
bool ParseEntryField(const std::string& text, int32_t* entry);

// A time (seconds since 1970, UTC) as "2027-01-03T04:53:48Z", and back;
// the years 1970 to 9999 (earlier and later times are written as their end).
std::string FormatUtcTime(int64_t seconds);
bool ParseUtcTime(std::string_view text, int64_t* seconds);

// Whether text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace lexvra
