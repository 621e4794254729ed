// Where the program keeps what it remembers for the user: the history beside
// the settings file (lexvra.ini, app/core/SettingsPath.h), the word lists in
// the user's data folder, $XDG_DATA_HOME/lexvra (~/.local/share/lexvra when
// XDG_DATA_HOME is unset, empty or not absolute). In portable mode (a
// lexvra.ini beside the executable) both lie beside the executable. The
// formats: docs/user-files.md.
#pragma once

#include <string>

namespace lexvra {

constexpr char kHistoryFileName[] = "history.txt";
constexpr char kWordListsFileName[] = "wordlists.txt";

// The data folder itself, as ChooseSettingsPath chooses the settings file:
// exeDir in portable mode, else the XDG data folder + "/lexvra"; "" when no
// place can be named.
std::string ChooseDataFolder(const std::string& exeDir, bool portable, const char* xdgDataHome,
                             const char* home);

// For this process ("" when no place can be named).
std::string HistoryPath();
std::string WordListsPath();

}  // namespace lexvra
