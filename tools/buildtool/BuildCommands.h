// The commands of lexvra-build, each defined in the Build*.cpp file of its
// step and listed in BuildCommands().
#pragma once

#include "tools/common/Command.h"

#include <vector>

namespace lexvra::tool {

int RunDic(Args& args, const GlobalOptions& global);                // BuildDic.cpp
int RunDictionaryCommand(Args& args, const GlobalOptions& global);  // BuildDictionary.cpp
int RunDefault(Args& args, const GlobalOptions& global);            // BuildDefault.cpp
int RunGdb(Args& args, const GlobalOptions& global);                // BuildGames.cpp
int RunSounds(Args& args, const GlobalOptions& global);             // BuildSounds.cpp
#ifdef LEXVRA_HAVE_DOCS
int RunDocs(Args& args, const GlobalOptions& global);  // BuildDocs.cpp
#endif

// The table of lexvra-build's commands.
const std::vector<CommandInfo>& BuildCommands();

}  // namespace lexvra::tool
