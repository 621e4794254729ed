// lexvra-cli: the command-line front end of the dictionary.
#include "Command.h"

int main(int argc, char** argv) { return lexvra::tool::RunProgram("lexvra-cli", argc, argv); }
