// SettingsFile: a settings (INI) file held as its lines, read and written
// with the semantics of the classic profile functions: "[Section]" headers
// on lines of their own, "key=value" lines under them, section and key
// names matched without regard to letter case, the first match winning.
// Every line the program does not change (comments, other sections, other
// keys, lines it cannot parse) is written back exactly as it was read.
// Layout and reading rules: docs/settings-file.md.
// Platform-free; nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra {

class SettingsFile {
 public:
  // Replaces the held lines with those of text (any bytes; LF or CRLF ends).
  void Parse(std::string_view text);

  // Reads the file at path: only a regular file (a link to one is
  // followed) of at most kMaxSettingsFileSize bytes, so that a FIFO cannot
  // hang the program nor a link to a device feed it without end. A leading
  // UTF-8 byte-order mark is skipped and written back. False, with the
  // lines empty, when the file is not read: *problem (when given) is then
  // "" for a missing file or /dev/null, which are no error (every value
  // takes its default), and the reason otherwise ("is not a regular file",
  // "is larger than 1 MB", the system's reason).
  bool Load(const std::string& path, std::string* problem = nullptr);

  // The file as Save writes it.
  std::string Text() const;

  // Writes Text() atomically: the new text goes into an unnamed file in
  // the folder, flushed to disk, which is then named beside path and
  // renamed over it at once, so a crash leaves the old file or the new one,
  // never half of one, and a kill leaves no temporary (but for a kill
  // between those two steps, whose name the next Load or Save removes).
  // Creates the folder when missing. A symbolic link at path is followed
  // (its target is replaced); a device or FIFO is written through, never
  // replaced. A file without write permission is left as it is. False on
  // any failure, with the reason in *problem (when given); path is then
  // unchanged.
  bool Save(const std::string& path, std::string* problem = nullptr) const;

  // The value of key in section, blanks around it removed. False when the
  // section or the key is missing (*value untouched).
  bool GetString(std::string_view section, std::string_view key, std::string* value) const;

  // GetString read as an integer (ParseProfileInt); def when the key is
  // missing or its value is empty.
  int32_t GetInt(std::string_view section, std::string_view key, int32_t def) const;

  // Sets key in section: replaces the first matching key line (keeping the
  // key's spelling as given here), or adds the key at the end of the
  // section, or adds the section at the end of the file.
  void SetString(std::string_view section, std::string_view key, std::string_view value);

  const std::vector<std::string>& Lines() const { return m_lines; }

 private:
  // Index of the first line of section's header, or -1.
  int FindSection(std::string_view section) const;
  // Index of the key's line within the section starting after header, or -1.
  int FindKey(int header, std::string_view key) const;

  std::vector<std::string> m_lines;  // without their line ends
  bool m_crlf = false;               // the file used CRLF line ends
  bool m_bom = false;                // the file opened with a UTF-8 byte-order mark
};

// The largest settings file read; a larger one is left alone.
constexpr std::size_t kMaxSettingsFileSize = 1 << 20;

// "" when Save could write the settings at path now, else why not: the
// file is read-only, or its folder cannot be written. A missing folder
// that Save would create is no problem.
std::string SettingsWriteProblem(const std::string& path);

// An integer value as the profile functions read it: optional blanks, an
// optional sign, then "0x" and hexadecimal digits or decimal digits; reading
// stops at the first character that does not fit; no digit reads as 0.
// Decimal values beyond the signed 32-bit range are clamped to it;
// hexadecimal ones are taken as 32-bit patterns (0xFFFFFFFF is -1), clamped
// to 0xFFFFFFFF when longer.
int32_t ParseProfileInt(std::string_view text);

}  // namespace lexvra
