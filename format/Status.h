// Status: the result of an operation of the tools, the data builders, the
// sound and document code: success, or a kind of failure with a message that
// says the reason ("cannot write lexvra.dic: No space left on device").
// Errors are values; nothing here throws. The engine keeps its own small
// DictStatus codes (the windows and the file format rely on them).
#pragma once

#include <string>
#include <utility>

namespace lexvra {

class [[nodiscard]] Status {
 public:
  enum class Code : int {
    kOk = 0,
    kNotFound = 1,      // a named item (entry, sound, step) does not exist
    kUsage = 2,         // the caller's arguments are wrong
    kCorrupt = 3,       // the bytes break their format
    kIoError = 4,       // the system refused a read or a write
    kLimit = 5,         // a count or size breaks a limit of the format
    kInvalidInput = 6,  // a source or input file is malformed
    kUnavailable = 7,   // a program or library the operation needs is missing
  };

  Status() = default;
  static Status Ok() { return Status(); }
  static Status NotFound(std::string message) { return {Code::kNotFound, std::move(message)}; }
  static Status Usage(std::string message) { return {Code::kUsage, std::move(message)}; }
  static Status Corrupt(std::string message) { return {Code::kCorrupt, std::move(message)}; }
  static Status IoError(std::string message) { return {Code::kIoError, std::move(message)}; }
  static Status Limit(std::string message) { return {Code::kLimit, std::move(message)}; }
  static Status InvalidInput(std::string message) {
    return {Code::kInvalidInput, std::move(message)};
  }

  static Status Unavailable(std::string message) {
    return {Code::kUnavailable, std::move(message)};
  }

  bool ok() const { return m_code == Code::kOk; }
  Code code() const { return m_code; }
  const std::string& message() const { return m_message; }

 private:
  Status(Code code, std::string message) : m_code(code), m_message(std::move(message)) {}

  Code m_code = Code::kOk;
  std::string m_message;
};

}  // namespace lexvra
