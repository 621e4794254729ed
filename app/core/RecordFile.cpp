/*
 * Loads and writes files of TAB-separated records under a versioned header line. LoadRecordFile
 * reads the whole file into memory, checks the header, then passes each record's fields to the
 * caller's reader until one is refused. Records accepted before that point have already reached
 * the caller, so a Damaged result goes with partly loaded data. The report's outcome and keptAs
 * together decide MayWrite, which callers need to heed before replacing the file. The other
 * functions make and parse the single fields, and RecordLine joins them into a line that Fields
 * can split again.
 */
#include "app/core/RecordFile.h"

#include "app/core/AtomicFile.h"
#include "format/DataPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace lexvra {
namespace {

constexpr int64_t kLastTime = 253402300799;  // 9999-12-31T23:59:59Z

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Empty fields are kept, so positions stay fixed: "a", two TABs and "b" give three fields, the
// middle one empty. A line without a TAB gives one field, and a TAB at the end adds an empty last
// one.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

std::string KeptMessage(const std::string& what, const std::string& path, const std::string& why,
                        const LoadReport& report, bool partly, OnDamage onDamage) {
  std::string m = "The " + what + " file " + path + " " + why + ".";
  if (onDamage == OnDamage::LeaveIt)
    return m + (partly ? " What was read before that line is used; the file is left as it is."
                       : " The file is left as it is.");
  // With SetAside asked for, an empty keptAs means the rename failed. MayWrite is then false for a
  // damaged or foreign file, which is what the message promises.
  if (report.keptAs.empty())
    return m +
           " It could not be set aside, so it is left as it is and nothing will be written "
           "over it.";
  m += " It was kept as " + report.keptAs;
  return m + (partly ? "; what was read before that line is kept." : ", and a new one begins.");
}

}  // namespace

std::string RecordFileHeader(const std::string& kind, int version) {
  return "# lexvra " + kind + " " + std::to_string(version) + "\n";
}

LoadReport LoadRecordFile(const std::string& path, const std::string& kind, int version,
                          const std::string& what, int64_t now, const RecordReader& read,
                          OnDamage onDamage) {
  LoadReport report;
  std::string text;
  const Status loaded = ReadWholeFile(path, &text);
  // The outcome is still Missing here, so MayWrite is true and the caller can create the file.
  if (loaded.code() == Status::Code::kNotFound) return report;
  if (!loaded.ok()) {
    // The system's reason, after the file's name that the message starts with.
    const std::string& message = loaded.message();
    // The last separator is taken, since a file name may itself contain a colon and a space.
    const std::size_t colon = message.rfind(": ");
    report.outcome = LoadReport::Outcome::Unreadable;
    report.message = "The " + what + " file " + path + " cannot be read (" +
                     (colon == std::string::npos ? message : message.substr(colon + 2)) +
                     "). It is left as it is, and nothing will be written over it.";
    return report;
  }
  report.outcome = LoadReport::Outcome::Read;

  // The first line: "# lexvra KIND N".
  const std::size_t firstEnd = text.find('\n');
  std::string first = text.substr(0, firstEnd);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  const std::string prefix = "# lexvra " + kind + " ";
  int fileVersion = 0;
  // compare clamps its range to the line's length, so a line shorter than the prefix is merely
  // unequal. At most six digits are accepted, which keeps the number built below within an int:
  // 999999 at the highest.
  bool known = first.compare(0, prefix.size(), prefix) == 0 && first.size() > prefix.size() &&
               first.size() - prefix.size() <= 6;
  for (std::size_t i = prefix.size(); known && i < first.size(); ++i) {
    known = first[i] >= '0' && first[i] <= '9';
    fileVersion = fileVersion * 10 + (first[i] - '0');
  }
  if (!known || fileVersion < 1 || fileVersion > version) {
    report.outcome = LoadReport::Outcome::Foreign;
    // The file is moved before the message is built, because KeptMessage reads keptAs to say where
    // it went. Under LeaveIt keptAs stays empty, so MayWrite is false.
    if (onDamage == OnDamage::SetAside) report.keptAs = SetFileAside(path, now);
    report.message = KeptMessage(
        what, path,
        known ? "was written by a newer version of the program" : "is not a " + what + " file",
        report, false, onDamage);
    return report;
  }

  // A header with no line feed after it is a file without records: start is then the text's size
  // and the loop does not run.
  std::size_t start = firstEnd == std::string::npos ? text.size() : firstEnd + 1;
  int number = 1;
  std::string why;
  while (start < text.size()) {
    ++number;
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // For a last line without a line feed this is one past the text's size, which the loop's test
    // also takes as the end.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // Checked before the fields are split, so the reader is handed only text that passed. Each of
    // the two refusals leaves its reason in why for the message below.
    if (!IsUtf8(line)) {
      why = "bytes that are not UTF-8";
    } else if (read(Fields(line), &why)) {
      continue;
    }
    report.outcome = LoadReport::Outcome::Damaged;
    report.line = number;
    if (onDamage == OnDamage::SetAside) report.keptAs = SetFileAside(path, now);
    report.message = KeptMessage(
        what, path, "could not be read whole (line " + std::to_string(number) + ": " + why + ")",
        report, true, onDamage);
    return report;
  }
  return report;
}

std::string CleanField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast matters where char is signed: UTF-8 bytes of 0x80 and above would be negative, count
  // as below 32 and be turned into spaces. Each control character becomes one space, so two TABs
  // inside a name leave two spaces.
  for (char c : text) out.push_back(static_cast<unsigned char>(c) < 32 || c == 0x7F ? ' ' : c);
  std::size_t b = 0, e = out.size();
  while (b < e && IsBlank(out[b])) ++b;
  while (e > b && IsBlank(out[e - 1])) --e;
  return out.substr(b, e - b);
}

// Nothing is escaped. A field holding a TAB or line feed would be read back as more fields or
// records, so free text goes through CleanField first. LoadRecordFile skips a line that opens with
// '#'.
std::string RecordLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += fields[i];
  }
  return line + "\n";
}

bool ParseEntryField(const std::string& text, int32_t* entry) {
  if (text == "-1") {
    *entry = -1;
    return true;
  }
  // Ten digits reach 9999999999 at most, which fits the 64-bit sum, so the range can be tested
  // once at the end: 2147483647 passes and 2147483648 does not. A refusal leaves *entry unchanged.
  if (text.empty() || text.size() > 10) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > INT32_MAX) return false;
  *entry = int32_t(v);
  return true;
}

std::string FormatUtcTime(int64_t seconds) {
  // Within the years the format holds, 1970 to 9999.
  const std::time_t t = std::time_t(std::min<int64_t>(std::max<int64_t>(seconds, 0), kLastTime));
  std::tm utc = {};
  if (!gmtime_r(&t, &utc)) return "1970-01-01T00:00:00Z";
  char buf[48];
  // struct tm counts years from 1900 and months from 0, so a tm_year of 127 and a tm_mon of 0
  // print as 2027-01.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buf;
}

bool ParseUtcTime(std::string_view text, int64_t* seconds) {
  // Exactly YYYY-MM-DDTHH:MM:SSZ.
  static const char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
  // sizeof counts the closing zero byte, so the text must have exactly 20 characters. This also
  // keeps the indexes into kShape and those used by num within bounds.
  if (text.size() != sizeof kShape - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  // Does no checking of its own: it relies on the shape loop having found a digit at each position
  // it is asked to read.
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  if (num(0, 4) < 1970) return false;
  std::tm tm = {};
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60)
    return false;
  *seconds = int64_t(timegm(&tm));
  return true;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size() || (n == 2 && c < 0xC2)) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace lexvra
