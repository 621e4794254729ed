// lexvra-render: draws for lexvra-cli render, which starts it with its own
// command line. The only program of the command-line tools that loads Qt.
#include "tools/cli/CliCommands.h"

int main(int argc, char** argv) {
  return lexvra::tool::RunProgram("lexvra-cli", lexvra::tool::RenderCommands(), argc, argv);
}
