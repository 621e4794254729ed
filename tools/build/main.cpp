// lexvra-build: the dictionary compiler and the data builders.
#include "Command.h"

int main(int argc, char** argv) { return lexvra::tool::RunProgram("lexvra-build", argc, argv); }
