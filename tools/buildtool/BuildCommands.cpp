/*
 * Lists the commands of lexvra-build, each with its name, its usage text and the function that
 * runs it, for lookup by name.
 */
#include "tools/buildtool/BuildCommands.h"

namespace lexvra::tool {

const std::vector<CommandInfo>& BuildCommands() {
  // Static, so the table is built once, on the first call, and its address stays valid for callers
  // that keep a pointer to it in GlobalOptions.
  static const std::vector<CommandInfo> commands = {
      {"dic", "SOURCE -o FILE", RunDic},
      {"dictionary",
       "--out DIR [--force] [--no-pronunciations] [--wordnet DIR] [--sense-index FILE] "
       "[--gcide FILE] [--scowl DIR]",
       RunDictionaryCommand},
      {"default",
       "--out DIR [--sounds now|background|skip] [--only STEP,...] [--force]  "
       "(steps: dictionary, games, sounds, docs)",
       RunDefault},
      {"gdb",
       "--out FILE [--scowl DIR] [--hunspell-aff FILE] [--hunspell-dic FILE] [--wordnet DIR]",
       RunGdb},
      {"sounds",
       "--words LIST --out FILE [--jobs N] [--rate 11025|22050] [--bits 4|8|16] [--wpm N] | "
       "--check FILE",
       RunSounds},
#ifdef LEXVRA_HAVE_DOCS
      {"docs", "--out DIR [--dict FILE]", RunDocs},
#endif
  };
  return commands;
}

}  // namespace lexvra::tool
