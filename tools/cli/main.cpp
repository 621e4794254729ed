// lexvra-cli: the command-line front end of the dictionary.
#include "tools/cli/CliCommands.h"

int main(int argc, char** argv) {
  return lexvra::tool::RunProgram("lexvra-cli", lexvra::tool::CliCommands(), argc, argv);
}
