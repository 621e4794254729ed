// lexvra-build: the dictionary compiler and the data builders.
#include "tools/buildtool/BuildCommands.h"

int main(int argc, char** argv) {
  return lexvra::tool::RunProgram("lexvra-build", lexvra::tool::BuildCommands(), argc, argv);
}
