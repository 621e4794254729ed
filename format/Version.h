// The release of the programs, as their `--version` gives it.
#pragma once

namespace lexvra {

// "0.1.0": the project's version from the build files.
const char* ProgramVersion();

}  // namespace lexvra
