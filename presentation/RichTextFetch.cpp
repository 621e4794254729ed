// The export's fetch from the dictionary, kept apart so that programs that
// only convert texts do not need the engine's file code.
#include "presentation/RichText.h"

#include "engine/DictionaryFile.h"

namespace lexvra {

DictStatus EntryToRichText(DictionaryFile& dict, int32_t entry, std::string* out) {
  uint16_t length = 0;
  char* buffer = dict.EntryTextBuffer();
  const DictStatus status = dict.GetEntryText(buffer, entry, EntryForm::Full, &length);
  dict.InvalidateBlockCache();
  if (status != DictStatus::Ok) return status;
  dict.SetEntryTextLength(length);
  *out = EntryToRichText(buffer, length);
  return DictStatus::Ok;
}

}  // namespace lexvra
