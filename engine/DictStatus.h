// Status codes of every engine operation, and the result that carries a
// failure's reason with its code. Errors are values: the engine never throws.
#pragma once

namespace lexvra {

enum class DictStatus : int {
  Ok = 0,             // success
  NotFound = 1,       // nothing found, or a number out of range
  NotOpen = 5,        // no dictionary is open
  ReadFailed = 6,     // a seek, read or close failed, or the size disagrees with the header
  LimitExceeded = 7,  // a count breaks a limit, a result would not fit, or memory ran out
  CannotOpen = 8,     // the file cannot be opened
  Stopped = 9,        // the full-text scan's progress callback asked it to stop
};

// The reason in words, e.g. "a read failed or the file size does not match
// its header".
const char* DictStatusText(DictStatus status);

// Which check failed, beside the status it gave.
enum class DictError : int {
  None = 0,
  NoMemory,           // 7: the working buffers could not be allocated
  CannotOpen,         // 8: the file cannot be opened (errno says why)
  SizeUnknown,        // 6: seeking to the end to find the file's size failed
  ShorterThanHeader,  // 6: the file is shorter than its 32-byte header
  SizeMismatch,       // 6: the file size does not match the region sizes of its header
  DirectoryCut,       // 6: the file ends inside a block directory
  TooManyBlocks,      // 7: a block directory lists more blocks than the format allows
  TooManyEntries,     // 7: more headword keys than the match set has room for
  CountsDisagree,     // 7: the entry count and the headword total differ
  BlockReadFailed,    // 6: seeking to or reading a block failed
  CloseFailed,        // 6: closing the file failed
  MarkedTooLong,      // 7: the text marked with its hits would not fit
  Stopped,            // 9: the progress callback stopped the full-text scan
};

// The check in words, e.g. "the file is shorter than its header".
const char* DictErrorText(DictError error);

// What an engine operation returns: its status code and, for a failure the
// engine could tell apart, the check that failed. A caller that only tests
// the code compares it with a DictStatus or converts it to one (the windows
// do); one that explains a failure reads reason() or message() from the
// same value, so nothing has to be asked afterwards.
class [[nodiscard]] DictResult {
 public:
  // Implicit: a bare code is a result without a reason.
  constexpr DictResult(DictStatus code = DictStatus::Ok, DictError reason = DictError::None)
      : m_code(code), m_reason(reason) {}

  constexpr DictStatus code() const { return m_code; }
  constexpr DictError reason() const { return m_reason; }
  constexpr bool ok() const { return m_code == DictStatus::Ok; }
  // The reason in words when there is one, else the code's text.
  const char* message() const;

  // Implicit, for the callers that keep only the code.
  constexpr operator DictStatus() const { return m_code; }

  friend constexpr bool operator==(DictResult a, DictStatus b) { return a.m_code == b; }
  friend constexpr bool operator!=(DictResult a, DictStatus b) { return a.m_code != b; }
  friend constexpr bool operator==(DictStatus a, DictResult b) { return a == b.m_code; }
  friend constexpr bool operator!=(DictStatus a, DictResult b) { return a != b.m_code; }
  friend constexpr bool operator==(DictResult a, DictResult b) {
    return a.m_code == b.m_code && a.m_reason == b.m_reason;
  }
  friend constexpr bool operator!=(DictResult a, DictResult b) { return !(a == b); }

 private:
  DictStatus m_code;
  DictError m_reason;
};

inline int StatusCode(DictStatus s) {
  return static_cast<int>(s);
}

}  // namespace lexvra
