#include "app/core/SettingsFile.h"

#include "app/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lexvra {
namespace {

// Newline is absent because Parse has already split on it; a carriage return counts, so a stray
// one is trimmed from names and values.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters alone, whatever the locale; bytes above 127 must match exactly.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The name of a "[name]" line, or false when the line is no section header.
bool SectionName(std::string_view line, std::string_view* name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  // Text after the bracket is ignored, and a header without one still counts: "[Settings" names
  // the section Settings.
  const std::size_t close = line.find(']');
  *name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
  return true;
}

// Splits a "key=value" line; comments (";") and lines without "=" are no
// key lines.
bool KeyLine(std::string_view line, std::string_view* key, std::string_view* value) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  // The first "=" splits the line, so "a=b=c" is key a with value "b=c". The views handed out
  // point into the given line and last only as long as it does.
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  *key = Trim(t.substr(0, eq));
  *value = Trim(t.substr(eq + 1));
  return true;
}

// A value or a name must stay on its own line.
std::string OneLine(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\n' && c != '\r' && c != '\0') out.push_back(c);
  return out;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

int32_t ParseProfileInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    uint64_t v = 0;
    for (i += 2; i < text.size(); ++i) {
      const char c = text[i];
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        break;
      v = v * 16 + uint64_t(d);
      // Capping after each digit keeps the next multiplication by 16 well inside 64 bits, however
      // long the text is.
      if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    }
    const uint32_t bits = uint32_t(v);
    // Negates modulo 2^32, so "-0x1" becomes 0xFFFFFFFF, which is -1.
    return int32_t(negative ? 0u - bits : bits);
  }
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // The cap is 2147483648, one above INT32_MAX, so that the most negative value can still be
    // formed; a positive number is cut by the last line.
    if (v > int64_t(INT32_MAX) + 1) v = int64_t(INT32_MAX) + 1;
  }
  if (negative) return int32_t(-v);  // -2147483648 fits
  return v > INT32_MAX ? INT32_MAX : int32_t(v);
}

void SettingsFile::Parse(std::string_view text) {
  m_lines.clear();
  m_crlf = false;
  // An editor may open the file with a byte-order mark; the first line's
  // section header must still be recognised, and the mark is kept.
  m_bom = text.substr(0, 3) == kByteOrderMark;
  if (m_bom) text.remove_prefix(3);
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // The first line says how lines end. In a CRLF file a CR before the LF
    // (or at the end of the last line) is the line end; in an LF file a CR
    // is part of its line and written back with it, so that a file reads
    // back as the same lines however its ends are mixed.
    if (first) m_crlf = !line.empty() && line.back() == '\r';
    if (m_crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.emplace_back(line);
    first = false;
    start = end + 1;
  }
}

bool SettingsFile::Load(const std::string& path, std::string* problem) {
  m_lines.clear();
  m_crlf = false;
  m_bom = false;
  std::string ignored;
  std::string& why = problem ? *problem : ignored;
  why.clear();
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) why = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    // /dev/null in its place is a way to keep no settings: no message.
    const bool devNull = S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
    if (!devNull) why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
    close(fd);
    return false;
  }
  std::string text;
  bool tooLarge = uint64_t(st.st_size) > kMaxSettingsFileSize;
  if (!tooLarge) {
    // Read to its end as it is now, but never more than one byte past the
    // limit, which tells a file that grew since fstat. The buffer is the
    // size fstat gave, not the limit: a megabyte cleared at every start
    // would cost more than reading the file.
    text.reserve(std::size_t(st.st_size) + 1);
    char chunk[16384];
    while (text.size() <= kMaxSettingsFileSize) {
      const std::size_t want =
          std::min<std::size_t>(sizeof chunk, kMaxSettingsFileSize + 1 - text.size());
      const ssize_t n = read(fd, chunk, want);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        close(fd);
        return false;
      }
      if (n == 0) break;
      text.append(chunk, std::size_t(n));
    }
    tooLarge = text.size() > kMaxSettingsFileSize;
  }
  close(fd);
  if (tooLarge) {
    why = "is larger than 1 MB";
    return false;
  }
  Parse(text);
  // What a save killed halfway left beside the file goes at the next start.
  RemoveAbandonedTemporaries(path);
  return true;
}

std::string SettingsFile::Text() const {
  std::string out = m_bom ? kByteOrderMark : "";
  const char* end = m_crlf ? "\r\n" : "\n";
  for (const std::string& line : m_lines) {
    out += line;
    out += end;
  }
  return out;
}

bool SettingsFile::Save(const std::string& path, std::string* problem) const {
  return SaveFileAtomically(path, Text(), problem);
}

std::string SettingsWriteProblem(const std::string& path) {
  return AtomicWriteProblem(path);
}

int SettingsFile::FindSection(std::string_view section) const {
  std::string_view name;
  for (std::size_t i = 0; i < m_lines.size(); ++i)
    if (SectionName(m_lines[i], &name) && EqualNoCase(name, section)) return int(i);
  return -1;
}

// header must be a valid index, so callers test FindSection's -1 first. The search stops at the
// next header, and a later section of the same name is not looked at.
int SettingsFile::FindKey(int header, std::string_view key) const {
  std::string_view name, k, v;
  for (std::size_t i = std::size_t(header) + 1; i < m_lines.size(); ++i) {
    if (SectionName(m_lines[i], &name)) break;
    if (KeyLine(m_lines[i], &k, &v) && EqualNoCase(k, key)) return int(i);
  }
  return -1;
}

bool SettingsFile::GetString(std::string_view section, std::string_view key,
                             std::string* value) const {
  const int header = FindSection(section);
  if (header < 0) return false;
  const int line = FindKey(header, key);
  if (line < 0) return false;
  std::string_view k, v;
  // Splits the line a second time to get the value; it cannot fail, since FindKey returns key
  // lines only.
  KeyLine(m_lines[std::size_t(line)], &k, &v);
  value->assign(v);
  return true;
}

int32_t SettingsFile::GetInt(std::string_view section, std::string_view key, int32_t def) const {
  std::string value;
  // A key with an empty value is found by GetString, so emptiness is tested separately to give the
  // default instead of 0.
  if (!GetString(section, key, &value) || value.empty()) return def;
  return ParseProfileInt(value);
}

void SettingsFile::SetString(std::string_view section, std::string_view key,
                             std::string_view value) {
  const std::string line = OneLine(key) + "=" + OneLine(value);
  const int header = FindSection(section);
  if (header < 0) {
    m_lines.push_back("[" + OneLine(section) + "]");
    m_lines.push_back(line);
    return;
  }
  const int found = FindKey(header, key);
  if (found >= 0) {
    m_lines[std::size_t(found)] = line;
    return;
  }
  // After the section's last non-blank line, so blank lines that separate
  // it from the next section stay between them.
  std::size_t insert = std::size_t(header) + 1;
  std::string_view name;
  for (std::size_t i = insert; i < m_lines.size(); ++i) {
    if (SectionName(m_lines[i], &name)) break;
    // For "[A]", "x=1", a blank line and "[B]", insert ends at 2, right after "x=1". A section
    // without content keeps the place just below its header.
    if (!Trim(m_lines[i]).empty()) insert = i + 1;
  }
  m_lines.insert(m_lines.begin() + std::ptrdiff_t(insert), line);
}

}  // namespace lexvra
