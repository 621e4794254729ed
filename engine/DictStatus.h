// Status codes of every engine operation. Errors are values: the engine never
// throws.
#pragma once

namespace lexvra {

enum class DictStatus : int {
  Ok = 0,            // success
  NotFound = 1,      // nothing found, or a number out of range
  NotOpen = 5,       // no dictionary is open
  ReadFailed = 6,    // a seek, read or close failed, or the size disagrees with the header
  LimitExceeded = 7, // a count breaks a limit, a result would not fit, or memory ran out
  CannotOpen = 8,    // the file cannot be opened
  Stopped = 9,       // the full-text scan's progress callback asked it to stop
};

// The reason in words, e.g. "file size does not match its header".
const char* DictStatusText(DictStatus status);

inline int StatusCode(DictStatus s) { return static_cast<int>(s); }

} // namespace lexvra
