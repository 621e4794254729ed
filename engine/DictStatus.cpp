/*
 * Turns status codes and failure reasons into short English phrases for messages. Two switches map
 * each enumerator to a string literal, so the returned pointers stay valid for the whole run and
 * nobody frees them. A result's message goes to the reason's table first and falls back on the
 * status table when no reason was recorded.
 */
#include "engine/DictStatus.h"

namespace lexvra {

const char* DictStatusText(DictStatus status) {
  switch (status) {
    case DictStatus::Ok:
      return "success";
    case DictStatus::NotFound:
      return "nothing found";
    case DictStatus::NotOpen:
      return "no dictionary is open";
    case DictStatus::ReadFailed:
      return "a read failed or the file size does not match its header";
    case DictStatus::LimitExceeded:
      return "a count breaks a limit of the format";
    case DictStatus::CannotOpen:
      return "the file cannot be opened";
    case DictStatus::Stopped:
      return "the search was stopped";
  }
  // Reached only by a value outside the enumerators, such as 2 cast to DictStatus, so the caller
  // still gets a printable string and never null.
  return "unknown status";
}

const char* DictErrorText(DictError error) {
  switch (error) {
    case DictError::None:
      return "no error";
    case DictError::NoMemory:
      return "memory ran out";
    case DictError::CannotOpen:
      return "the file cannot be opened";
    case DictError::SizeUnknown:
      return "the size of the file cannot be found";
    case DictError::ShorterThanHeader:
      return "the file is shorter than its header";
    case DictError::SizeMismatch:
      return "file size does not match its header";
    case DictError::DirectoryCut:
      return "the file ends inside a block directory";
    case DictError::TooManyBlocks:
      return "a block directory lists more blocks than the format allows";
    case DictError::TooManyEntries:
      return "the file holds more entries than the format allows";
    case DictError::CountsDisagree:
      return "the entry count and the headword total differ";
    case DictError::BlockReadFailed:
      return "a block cannot be read";
    case DictError::CloseFailed:
      return "the file cannot be closed";
    case DictError::MarkedTooLong:
      return "the entry marked with its hits would be too long";
    case DictError::Stopped:
      return "the search was stopped";
  }
  return "unknown error";
}

// The reason is the finer of the two: LimitExceeded with NoMemory reads "memory ran out", while
// the bare code would speak of a count breaking a limit.
const char* DictResult::message() const {
  return m_reason != DictError::None ? DictErrorText(m_reason) : DictStatusText(m_code);
}

}  // namespace lexvra
