// lexvra-cards: writes flashcards for lexvra-cli export-cards, which starts
// it with its own command line. The only program of the command-line tools
// that loads the SQLite and zip libraries.
#include "tools/cli/CliCommands.h"

int main(int argc, char** argv) {
  return lexvra::tool::RunProgram("lexvra-cli", lexvra::tool::CardsCommands(), argc, argv);
}
