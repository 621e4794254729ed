/*
 * Builds the paths of the user's files from the executable's folder, the environment and the
 * settings path, and passes "" up when no folder can be named.
 */
#include "app/core/UserFiles.h"

#include "app/core/AtomicFile.h"
#include "app/core/SettingsPath.h"
#include "format/DataPath.h"

#include <cstdlib>

namespace lexvra {

std::string ChooseDataFolder(const std::string& exeDir, bool portable, const char* xdgDataHome,
                             const char* home) {
  if (portable && !exeDir.empty()) return exeDir;
  // The XDG rules: a relative path in the variable is invalid and ignored.
  std::string data = xdgDataHome && xdgDataHome[0] == '/' ? xdgDataHome : "";
  // An empty HOME counts as unset; otherwise the path would start at the root.
  if (data.empty() && home && home[0]) data = std::string(home) + "/.local/share";
  if (data.empty()) return "";
  return data + "/lexvra";
}

// Derived from SettingsPath, so the history follows the settings file wherever that was placed.
std::string HistoryPath() {
  const std::string settings = SettingsPath();
  return settings.empty() ? "" : FolderOf(settings) + "/" + kHistoryFileName;
}

std::string WordListsPath() {
  const std::string exeDir = ExecutableDir();
  // With exeDir unknown the test is skipped, as it would look for the file in the root folder.
  const bool portable = !exeDir.empty() && FileExists(exeDir + "/" + kSettingsFileName);
  const std::string folder =
      ChooseDataFolder(exeDir, portable, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return folder.empty() ? "" : folder + "/" + kWordListsFileName;
}

}  // namespace lexvra
