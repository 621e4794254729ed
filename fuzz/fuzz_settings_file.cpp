// Arbitrary bytes as a settings file. Reading never fails; the values
// written back read back the same, and every line that is not one of the
// program's keys is kept.
#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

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
  if (back.hoverColour != read.hoverColour || back.selectColour != read.selectColour ||
      back.stayOnTop != read.stayOnTop || back.quickLookup != read.quickLookup ||
      back.blueBackground != read.blueBackground ||
      back.instantEntryDisplay != read.instantEntryDisplay || !back.hasLastPosition ||
      !(back.lastPosition == position))
    std::abort();
  return 0;
}
