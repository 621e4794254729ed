/*
 * Gives lexvra-cli its table of commands, in which a row joins the name typed by the user, its
 * usage text and the function that runs it. The table is built on the first call and the same
 * object is returned afterwards, so callers may hold on to the reference. The export-cards and
 * render rows lead to functions that start separate programs, and their usage texts come from
 * constants in the header.
 */
#include "tools/cli/CliCommands.h"

namespace lexvra::tool {

const std::vector<CommandInfo>& CliCommands() {
  static const std::vector<CommandInfo> commands = {
      {"info", "", RunInfo},
      {"list", "[FROM [COUNT]]", RunList},
      {"find", "PATTERN [--index headwords|words] [--case] [--accents] [--punct]", RunFind},
      {"first", "PATTERN [--case] [--accents] [--punct]", RunFirst},
      {"type", "TEXT", RunType},
      {"lookup", "WORD [--ladder quick|click|games]", RunLookup},
      {"fulltext", "A [and|or|not B] [--exact] [--progress]", RunFulltext},
      {"mark", "N A [and|or|not B] [--exact]", RunMark},
      {"decode-block", "FILE", RunDecodeBlock},
      {"dump-source", "", RunDumpSource},
      {"verify", "", RunVerify},
      {"entry", "N [--headword | --display | --rtf]", RunEntry},
      {"show", "WORD", RunShow},
      {"suggest", "WORD", RunSuggest},
      {"export-cards", kExportCardsUsage, RunCardsProgram},
      {"render", kRenderUsage, RunRenderProgram},
      {"sound", "N [--snd FILE] -o FILE.wav", RunSound},
      {"games",
       "[--gdb FILE] anagrams LETTERS | baffle [--seed N] | conundrum [--seed N] | "
       "longest LETTERS [--accepted WORD] | check WORD LETTERS --mode conundrum|scramble",
       RunGames},
  };
  return commands;
}

}  // namespace lexvra::tool
