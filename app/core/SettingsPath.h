// Where the program keeps its settings file. Portable mode: when a file
// lexvra.ini lies beside the executable, that file is used (a copy carried
// on a stick keeps its settings with it). Otherwise the user's
// configuration folder: $XDG_CONFIG_HOME/lexvra/lexvra.ini, with
// ~/.config when XDG_CONFIG_HOME is unset, empty or not absolute.
#pragma once

#include <string>

namespace lexvra {

constexpr char kSettingsFileName[] = "lexvra.ini";

// The choice itself. exeDir: the executable's folder ("" when unknown);
// portable: a lexvra.ini exists there; the two variables as the environment
// holds them (null when unset). "" when no place can be named (no usable
// XDG_CONFIG_HOME and no HOME).
std::string ChooseSettingsPath(const std::string& exeDir, bool portable, const char* xdgConfigHome,
                               const char* home);

// ChooseSettingsPath for this process.
std::string SettingsPath();

}  // namespace lexvra
