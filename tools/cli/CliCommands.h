// The commands of lexvra-cli, each defined in the Cli*.cpp file of its
// subsystem and listed in CliCommands().
#pragma once

#include "tools/common/Command.h"

#include <vector>

namespace lexvra::tool {

// CliEngine.cpp
int RunInfo(Args& args, const GlobalOptions& global);
int RunList(Args& args, const GlobalOptions& global);
int RunFind(Args& args, const GlobalOptions& global);
int RunFirst(Args& args, const GlobalOptions& global);
int RunType(Args& args, const GlobalOptions& global);
int RunLookup(Args& args, const GlobalOptions& global);
int RunFulltext(Args& args, const GlobalOptions& global);
int RunMark(Args& args, const GlobalOptions& global);
int RunDecodeBlock(Args& args, const GlobalOptions& global);
int RunDumpSource(Args& args, const GlobalOptions& global);
int RunVerify(Args& args, const GlobalOptions& global);
// CliEntry.cpp
int RunEntry(Args& args, const GlobalOptions& global);
int RunShow(Args& args, const GlobalOptions& global);
// CliPresentation.cpp
int RunRender(Args& args, const GlobalOptions& global);
int RunSound(Args& args, const GlobalOptions& global);
// CliGames.cpp
int RunGames(Args& args, const GlobalOptions& global);

// The table of lexvra-cli's commands.
const std::vector<CommandInfo>& CliCommands();

}  // namespace lexvra::tool
