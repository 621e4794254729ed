// The commands of lexvra-cli, each defined in the Cli*.cpp file of its
// subsystem and listed in CliCommands().
#pragma once

#include "engine/DictionaryFile.h"
#include "tools/common/Command.h"

#include <string>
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
// CliPresentation.cpp: render starts lexvra-render, which runs RunRender;
// export-cards starts lexvra-cards, which runs RunExportCards.
int RunRenderProgram(Args& args, const GlobalOptions& global);
int RunCardsProgram(Args& args, const GlobalOptions& global);
int RunSound(Args& args, const GlobalOptions& global);
// CliRender.cpp (lexvra-render, with Qt)
int RunRender(Args& args, const GlobalOptions& global);
// CliGames.cpp
int RunGames(Args& args, const GlobalOptions& global);
// CliCards.cpp (lexvra-cards, with the SQLite and zip libraries)
int RunExportCards(Args& args, const GlobalOptions& global);
// CliSuggest.cpp
int RunSuggest(Args& args, const GlobalOptions& global);
// Writes "did you mean: A, B, ..." on stderr with the suggestions for a word
// (Windows-1252) that found no entry; nothing when there are none.
void PrintDidYouMean(const GlobalOptions& global, DictionaryFile& dict, const std::string& word);
// For verify: whether the suggestion section of dict (if it has one:
// *present) is the one its indexes give; prints what differs when not.
bool CheckSuggestionSection(DictionaryFile& dict, const std::string& path, bool* present);

constexpr char kRenderUsage[] =
    "N [--width W] [--large] [--scale S] [--hits A [and|or|not B]] -o FILE.png";

// The table of lexvra-cli's commands.
const std::vector<CommandInfo>& CliCommands();
// The table of lexvra-render: render alone (CliRender.cpp).
const std::vector<CommandInfo>& RenderCommands();
// The table of lexvra-cards: export-cards alone (CliCards.cpp).
const std::vector<CommandInfo>& CardsCommands();

constexpr char kExportCardsUsage[] = "LIST|--history -o FILE.apkg|FILE.csv [--snd FILE]";

}  // namespace lexvra::tool
