#include "engine/DictStatus.h"

namespace lexvra {

const char* DictStatusText(DictStatus status) {
  switch (status) {
    case DictStatus::Ok: return "success";
    case DictStatus::NotFound: return "nothing found";
    case DictStatus::NotOpen: return "no dictionary is open";
    case DictStatus::ReadFailed: return "a read failed or the file size does not match its header";
    case DictStatus::LimitExceeded: return "a count breaks a limit of the format";
    case DictStatus::CannotOpen: return "the file cannot be opened";
    case DictStatus::Stopped: return "the search was stopped";
  }
  return "unknown status";
}

} // namespace lexvra
