// Shared by the lexvra-cli commands; not a command itself (no registration).
#include "CliDictionary.h"

#include "format/DataPath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lexvra::tool {

bool OpenDictionary(const GlobalOptions& global, DictionaryFile* dict) {
  std::string path = global.dictPath;
  if (path.empty()) path = FindDataFile("lexvra.dic");
  if (path.empty()) {
    std::fprintf(stderr,
                 "%s: cannot find lexvra.dic in the current folder, beside the program or in "
                 "the data folders; give one with --dict FILE\n",
                 global.program.c_str());
    return false;
  }
  errno = 0;
  const DictStatus status = dict->Open(path.c_str());
  if (status == DictStatus::Ok) return true;
  std::string reason;
  switch (status) {
    case DictStatus::CannotOpen:
      reason = errno ? std::strerror(errno) : "the file cannot be opened";
      break;
    case DictStatus::ReadFailed:
      reason = DictErrorText(dict->LastError());
      break;
    case DictStatus::LimitExceeded:
      reason = "a count breaks a limit of the format, or memory ran out";
      break;
    default:
      reason = DictStatusText(status);
  }
  std::fprintf(stderr, "%s: cannot open dictionary '%s': %s (status %d)\n",
               global.program.c_str(), path.c_str(), reason.c_str(), StatusCode(status));
  return false;
}

int ReadFailure(const GlobalOptions& global, DictStatus status) {
  std::fprintf(stderr, "%s: cannot read dictionary: %s (status %d)\n", global.program.c_str(),
               DictStatusText(status), StatusCode(status));
  return kExitDictionary;
}

std::string Headword(DictionaryFile& dict, int32_t entry) {
  static char buffer[kEntryTextSize];
  uint16_t length = 0;
  if (dict.GetEntryText(buffer, entry, EntryForm::Headword, &length) != DictStatus::Ok) return "";
  return buffer;
}

void PrintEntryLine(DictionaryFile& dict, int32_t entry) {
  const std::string headword = Headword(dict, entry);
  std::printf("%d\t", int(entry));
  WriteBytes(headword.data(), headword.size());
  std::fputc('\n', stdout);
}

bool ParseNumber(const std::string& text, int64_t* value) {
  if (text.empty() || text.size() > 12) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

FoldOptions TakeFoldOptions(Args& args) {
  FoldOptions o;
  o.foldCase = args.TakeFlag("--case");
  o.foldAccents = args.TakeFlag("--accents");
  o.dropPunct = args.TakeFlag("--punct");
  return o;
}

void WriteBytes(const char* data, std::size_t size) { std::fwrite(data, 1, size, stdout); }

} // namespace lexvra::tool
