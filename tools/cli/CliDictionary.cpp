// Shared by the lexvra-cli commands; not a command itself (no registration).
#include "tools/cli/CliDictionary.h"

#include "engine/SearchTerms.h"
#include "format/Codepage.h"
#include "format/DataPath.h"
#include "format/MarkupReader.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lexvra::tool {

// A path given by the user is returned as it stands, without a look at whether the file exists. An
// empty result means that the search found nothing, which OpenDictionary reports.
std::string DictionaryPath(const GlobalOptions& global) {
  return global.dictPath.empty() ? FindDataFile("lexvra.dic") : global.dictPath;
}

bool OpenDictionary(const GlobalOptions& global, DictionaryFile* dict) {
  const std::string path = DictionaryPath(global);
  if (path.empty()) {
    std::fprintf(stderr,
                 "%s: cannot find lexvra.dic in the current folder, beside the program or in "
                 "the data folders; give one with --dict FILE\n",
                 global.program.c_str());
    return false;
  }
  // Cleared first so that a value left by an earlier call is not reported as the reason. If it is
  // still 0 after a failed open, the general text is used instead.
  errno = 0;
  const DictResult status = dict->Open(path.c_str());
  if (status.ok()) return true;
  std::string reason;
  switch (status.code()) {
    case DictStatus::CannotOpen:
      reason = errno ? std::strerror(errno) : "the file cannot be opened";
      break;
    case DictStatus::ReadFailed:
      reason = status.message();
      break;
    case DictStatus::LimitExceeded:
      reason = "a count breaks a limit of the format, or memory ran out";
      break;
    default:
      reason = DictStatusText(status.code());
  }
  std::fprintf(stderr, "%s: cannot open dictionary '%s': %s (status %d)\n", global.program.c_str(),
               path.c_str(), reason.c_str(), StatusCode(status));
  return false;
}

// Returns the exit code as well as printing, so that a command can end with "return
// ReadFailure(global, s)".
int ReadFailure(const GlobalOptions& global, DictResult status) {
  std::fprintf(stderr, "%s: cannot read dictionary: %s (status %d)\n", global.program.c_str(),
               DictStatusText(status.code()), StatusCode(status.code()));
  return kExitDictionary;
}

std::string Headword(DictionaryFile& dict, int32_t entry) {
  // The buffer is static, so two threads must not call this at once. The returned string is a
  // copy, up to the first zero byte, and a later call does not change it. A failed read gives an
  // empty string, which the caller cannot tell from an empty headword.
  static char buffer[kEntryTextSize];
  uint16_t length = 0;
  if (dict.GetEntryText(buffer, entry, EntryForm::Headword, &length) != DictStatus::Ok) return "";
  return buffer;
}

void PrintEntryLine(DictionaryFile& dict, int32_t entry) {
  // A full-text search keeps its hits' headwords (SetScanHeadwords).
  const char* kept = dict.ScanHeadword(entry);
  // A null pointer means that the headword was not kept, and it is then read from the dictionary.
  const std::string headword = kept ? kept : Headword(dict, entry);
  std::printf("%d\t", int(entry));
  // These are the dictionary's own bytes, not converted to UTF-8; PrintReadEntryLine is the
  // counterpart that converts.
  WriteBytes(headword.data(), headword.size());
  std::fputc('\n', stdout);
}

// Walks the markup token by token and gives UTF-8: a special character adds the text it is shown
// as, another token the single byte at its offset. The loop moves on by the token's end, not by
// one byte, as a token may be longer than the character it stands for.
std::string HeadwordAsRead(const std::string& markup, bool terminal) {
  std::string out;
  for (std::size_t at = 0; at < markup.size();) {
    const MarkupToken t = ReadMarkupToken(markup.data(), at, markup.size());
    at = t.end;
    if (t.kind == MarkupKind::Special) {
      out += SpecialCharAt(t.row).shows;
      continue;
    }
    const char c = markup[t.offset];
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are Windows-1252 and are converted first: 0xE9 becomes the two bytes C3
    // A9. Control bytes are escaped for a terminal alone, so a pipe receives them unchanged.
    if (u >= 0x80)
      out += Cp1252ToUtf8(std::string(1, c));
    else if ((u < 0x20 || u == 0x7F) && terminal)
      out += EscapeControlBytes(&c, 1);
    else
      out += c;
  }
  return out;
}

void PrintReadEntryLine(DictionaryFile& dict, int32_t entry) {
  const char* kept = dict.ScanHeadword(entry);
  const std::string headword =
      HeadwordAsRead(kept ? kept : Headword(dict, entry), isatty(STDOUT_FILENO) != 0);
  std::printf("%d\t", int(entry));
  // Written directly and not through WriteBytes, which would damage UTF-8 on a terminal: a capital
  // E with an acute accent is C3 89, and the 89 would be escaped as a control byte.
  std::fwrite(headword.data(), 1, headword.size(), stdout);
  std::fputc('\n', stdout);
}

bool ParseNumber(const std::string& text, int64_t* value) {
  // Twelve digits keep the value below 10^12, so the sum in the loop cannot overflow. Leading
  // zeros count towards the twelve. A sign or a blank is refused, and value is left untouched on
  // failure.
  if (text.empty() || text.size() > 12) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

bool ParseBoundedNumber(const std::string& text, long long low, long long high, long long* value) {
  // The same limit keeps strtoll from overflowing, so errno need not be looked at.
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // Unlike ParseNumber this takes a sign and leading blanks. Text after the number is refused,
  // since end then stops short of the terminator: "12x" leaves it at the x. Both bounds are
  // allowed values.
  if (*end != '\0' || v < low || v > high) return false;
  *value = v;
  return true;
}

// Taking a flag removes it from args, so this has to run before the caller looks for unknown
// options.
FoldOptions TakeFoldOptions(Args& args) {
  FoldOptions o;
  o.foldCase = args.TakeFlag("--case");
  o.foldAccents = args.TakeFlag("--accents");
  o.dropPunct = args.TakeFlag("--punct");
  return o;
}

bool ParseTermQuery(const std::vector<std::string>& words, bool exact, TermQuery* query) {
  *query = TermQuery();
  // One word is a plain term and three are a term, an operator and a term, such as "cat and dog";
  // two can be neither. A wrong operator is noticed after the first term is stored, so query is of
  // use only when the result is true.
  if (words.size() != 1 && words.size() != 3) return false;
  query->a = Utf8ToCp1252(words[0]);
  if (words.size() == 3) {
    const std::string& op = words[1];
    if (op == "and")
      query->op = TermOperator::And;
    else if (op == "or")
      query->op = TermOperator::Or;
    else if (op == "not")
      query->op = TermOperator::Not;
    else
      return false;
    query->b = Utf8ToCp1252(words[2]);
  }
  // The terms as the search bar hands them to the search.
  if (exact)
    (void)PrepareExactSearchTerms(&query->a, &query->b, int(query->op));
  else
    (void)PrepareSearchTerms(&query->a, &query->b, int(query->op));
  // True means that the form was right. What the preparation of the terms returned is not looked
  // at.
  return true;
}

std::string EscapeControlBytes(const char* data, std::size_t size) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    // Unsigned, because with a signed char a byte such as 0x9B would be negative, pass the test
    // for less than 32 and give a negative index into kHex.
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if ((c < 32 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F)) {
      // The two halves of the byte pick the digits: 0x1B gives 1 and 11, written as \x1B. Newline
      // and tab do not get here and keep their effect.
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

void WriteBytes(const char* data, std::size_t size) {
  // Asked once, at the first call, and kept. Output to a file or a pipe gets the exact bytes.
  static const bool terminal = isatty(STDOUT_FILENO) != 0;
  if (terminal) {
    const std::string escaped = EscapeControlBytes(data, size);
    std::fwrite(escaped.data(), 1, escaped.size(), stdout);
  } else {
    std::fwrite(data, 1, size, stdout);
  }
}

DamageCheck::DamageCheck(const GlobalOptions& global, const DictionaryFile& dict)
    : m_global(global), m_dict(dict) {}

static BlockRegion EngineRegion(DictRegion region) {
  // With no default case, a compiler can warn when a region is added to the enum and not handled
  // here.
  switch (region) {
    case DictRegion::kEntryText:
      break;
    case DictRegion::kHeadwordKeys:
      return BlockRegion::HeadwordKeys;
    case DictRegion::kWordIndex:
      return BlockRegion::WordIndex;
  }
  return BlockRegion::EntryText;
}

// Goes from the cheap test to the costly one: the engine's own record of the block, then whether
// it was checked before, and only then a second read through m_reader, whose status supplies the
// text of the warning. With no damaged block the file is not opened a second time.
void DamageCheck::Block(DictRegion region, int k, const char* consequence) {
  if (m_dict.GetBlockHealth(EngineRegion(region), k) != BlockHealth::Damaged) return;
  // The insertion fails for a pair already in the set, so a block shared by many entries is
  // reported once.
  if (!m_checked.insert({int(region), k}).second) return;
  if (!m_opened) {
    // Set before the attempt, so a failed open is not repeated for the next block. The failure
    // itself counts as damage, because the engine has already marked a block as damaged by then.
    m_opened = true;
    const Status status = m_reader.OpenFile(DictionaryPath(m_global));
    m_open = status.ok();
    if (!m_open) {
      m_damaged = true;
      std::fprintf(stderr, "%s: warning: %s\n", m_global.program.c_str(), status.message().c_str());
    }
  }
  if (!m_open || k >= m_reader.BlockCount(region)) return;
  // No buffer is passed, as the status alone is wanted. If this read succeeds, the block gives no
  // warning and does not set m_damaged.
  const Status status = m_reader.ReadBlock(region, k, nullptr);
  if (status.ok()) return;
  m_damaged = true;
  std::fprintf(stderr, "%s: warning: %s; %s\n", m_global.program.c_str(), status.message().c_str(),
               consequence);
}

void DamageCheck::Entry(int32_t entry) {
  // A negative number means that there is no text block to check for this entry.
  const int k = m_dict.EntryTextBlock(entry);
  if (k >= 0) Block(DictRegion::kEntryText, k, "its entries read as empty");
}

void DamageCheck::Region(DictRegion region) {
  const int blocks = region == DictRegion::kEntryText      ? m_dict.TextBlockCount()
                     : region == DictRegion::kHeadwordKeys ? m_dict.HeadwordBlockCount()
                                                           : m_dict.IndexBlockCount();
  // Goes through all blocks of the region, since a search may depend on any of them, whereas Entry
  // checks the one block that holds its text.
  for (int k = 0; k < blocks; ++k) Block(region, k, "a search finds nothing in it");
}

}  // namespace lexvra::tool
