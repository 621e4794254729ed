// Arbitrary bytes as a settings file. Reading never fails; the values
// written back read back the same, and every line that is not one of the
// program's keys is kept. Values made of the input's first bytes (any
// 32-bit value for each key and each edge of the position) read back as
// written too: the position as LastPositionText writes it.
#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

int32_t Word(const uint8_t* data, size_t size, size_t i) {
  uint32_t v = 0;
  for (size_t b = 0; b < 4; ++b) v |= uint32_t(i * 4 + b < size ? data[i * 4 + b] : 0) << (8 * b);
  return int32_t(v);
}

bool SameValues(const lexvra::Settings& a, const lexvra::Settings& b) {
  return a.hoverColour == b.hoverColour && a.selectColour == b.selectColour &&
         a.stayOnTop == b.stayOnTop && a.quickLookup == b.quickLookup &&
         a.blueBackground == b.blueBackground && a.instantEntryDisplay == b.instantEntryDisplay;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lexvra::SettingsFile file;
  file.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::size_t linesBefore = file.Lines().size();
  const lexvra::Settings read = lexvra::ReadSettings(file);
  const lexvra::ScreenRect position{read.lastPosition.left, read.lastPosition.top,
                                    read.lastPosition.right, read.lastPosition.bottom};
  lexvra::WriteSettings(read, &position, &file);
  // Keys are replaced or added, never removed.
  if (file.Lines().size() < linesBefore) std::abort();

  lexvra::SettingsFile again;
  again.Parse(file.Text());
  const lexvra::Settings back = lexvra::ReadSettings(again);
  if (!SameValues(back, read) || !back.hasLastPosition || !(back.lastPosition == position))
    std::abort();
  // The text is read the same way twice.
  if (again.Text() != file.Text()) std::abort();

  lexvra::Settings chosen;
  chosen.hoverColour = Word(data, size, 0);
  chosen.selectColour = Word(data, size, 1);
  chosen.stayOnTop = Word(data, size, 2);
  chosen.quickLookup = Word(data, size, 3);
  chosen.blueBackground = Word(data, size, 4);
  chosen.instantEntryDisplay = Word(data, size, 5);
  const lexvra::ScreenRect at{Word(data, size, 6), Word(data, size, 7), Word(data, size, 8),
                              Word(data, size, 9)};
  lexvra::WriteSettings(chosen, &at, &file);
  lexvra::SettingsFile third;
  third.Parse(file.Text());
  const lexvra::Settings chosenBack = lexvra::ReadSettings(third);
  lexvra::ScreenRect written;
  if (!SameValues(chosenBack, chosen) ||
      !lexvra::ParseLastPosition(lexvra::LastPositionText(at), &written) ||
      !chosenBack.hasLastPosition || !(chosenBack.lastPosition == written))
    std::abort();
  return 0;
}
