// SettingsFile: a settings (INI) file held as its lines, read and written
// with the semantics of the classic profile functions: "[Section]" headers
// on lines of their own, "key=value" lines under them, section and key
// names matched without regard to letter case, the first match winning.
// Every line the program does not change (comments, other sections, other
// keys, lines it cannot parse) is written back exactly as it was read.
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

  // Reads the file at path. A missing or unreadable file leaves the lines
  // empty and answers false; that is not an error for the caller (every
  // value then takes its default).
  bool Load(const std::string& path);

  // The file as Save writes it.
  std::string Text() const;

  // Writes Text() atomically: a temporary file beside path, flushed to
  // disk, then renamed over it, so a crash leaves the old file or the new
  // one, never half of one. Creates the folder when missing. A symbolic
  // link at path is followed (its target is replaced). False on any
  // failure; path is then unchanged.
  bool Save(const std::string& path) const;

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
};

// An integer value as the profile functions read it: optional blanks, an
// optional sign, then "0x" and hexadecimal digits or decimal digits; reading
// stops at the first character that does not fit; no digit reads as 0.
// Decimal values beyond the signed 32-bit range are clamped to it;
// hexadecimal ones are taken as 32-bit patterns (0xFFFFFFFF is -1), clamped
// to 0xFFFFFFFF when longer.
int32_t ParseProfileInt(std::string_view text);

}  // namespace lexvra
