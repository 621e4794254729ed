/*
 * Finds the settings file in two steps: one function collects the executable's folder and the
 * environment, the other chooses from its arguments alone.
 */
#include "app/core/SettingsPath.h"

#include "format/DataPath.h"

#include <cstdlib>

namespace lexvra {

std::string ChooseSettingsPath(const std::string& exeDir, bool portable, const char* xdgConfigHome,
                               const char* home) {
  if (portable && !exeDir.empty()) return exeDir + "/" + kSettingsFileName;
  // The XDG rules: a relative path in the variable is invalid and ignored.
  std::string config = xdgConfigHome && xdgConfigHome[0] == '/' ? xdgConfigHome : "";
  // Also reached when XDG_CONFIG_HOME was relative and so dropped above.
  if (config.empty() && home && home[0]) config = std::string(home) + "/.config";
  if (config.empty()) return "";
  return config + "/lexvra/" + kSettingsFileName;
}

std::string SettingsPath() {
  const std::string exeDir = ExecutableDir();
  // Without the empty test, an unknown folder would make this look for /lexvra.ini in the root.
  const bool portable = !exeDir.empty() && FileExists(exeDir + "/" + kSettingsFileName);
  return ChooseSettingsPath(exeDir, portable, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace lexvra
