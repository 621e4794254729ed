/*
 * Reads the word-list files and puts their text in one form for the parsers. ReadWholeFile takes a
 * file in as raw bytes and turns the system's failure into a Status. ToUtf8 settles the encoding
 * for a whole text at once, by IsValidUtf8, and converts through Latin1ToUtf8 only when that check
 * fails. The functions share no state, so they can be called in any order.
 */
#include "tools/wordlists/WordListFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lexvra::wordlists {

Status ReadWholeFile(const std::string& path, const std::string& what, const std::string& package,
                     std::string* text) {
  text->clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    // errno is saved at once because the string building below may change it.
    int err = errno;
    // ENOTDIR means that a part of the path is not a folder, so the file is as absent as with
    // ENOENT. Other reasons, such as denied permission, become kIoError.
    if (err == ENOENT || err == ENOTDIR) {
      return Status::NotFound(what + " " + path + " is missing: install the Debian package " +
                              package);
    }
    return Status::IoError("cannot open " + what + " " + path + ": " + std::strerror(err));
  }
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
  // A zero from fread means either end of file or an error; only ferror tells them apart, and it
  // must be asked before fclose.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    return Status::IoError("cannot read " + what + " " + path);
  }
  return Status::Ok();
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    // For "a\r\n\nb" this gives "a", "" and "b": the '\r' goes only when it ends the line, and
    // blank lines are kept.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

bool IsValidUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    unsigned c = *p++;
    if (c < 0x80) continue;
    int more;
    unsigned min;
    if ((c & 0xE0) == 0xC0) {
      more = 1;
      min = 0x80;
      c &= 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2;
      min = 0x800;
      c &= 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3;
      min = 0x10000;
      c &= 0x07;
    } else
      return false;
    // Checked before p[i] is read, so a sequence cut off by the end of the text is rejected
    // without reading past it.
    if (end - p < more) return false;
    for (int i = 0; i < more; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      c = (c << 6) | (p[i] & 0x3F);
    }
    p += more;
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  }
  return true;
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // Each byte from 0x80 up becomes two: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string ToUtf8(const std::string& text) {
  return IsValidUtf8(text) ? text : Latin1ToUtf8(text);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (!dir) return names;
  while (const dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  closedir(dir);
  // readdir promises no order, so sorting keeps the result the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lexvra::wordlists
