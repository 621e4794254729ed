// Modules of the program: parts that a start does not need, kept in shared
// objects of their own with the libraries only they link, and loaded on
// their first use (the audio module with Qt Multimedia, AudioQueue.h; the
// print module with Qt Print Support, Printing.h).
//
// A module NAME is NAME.so in the folder that cmake --install gives the
// modules (LIBDIR/lexvra), found from the program's own folder, so that an
// installed tree can move. Programs of the build tree (the tests, the
// benchmarks) take the build tree's modules folder instead. Nothing else is
// searched: no environment variable or working folder chooses the code
// that is loaded.
#pragma once

#include <QString>

namespace lexvra {

// The address of `symbol` in module `name`, loading the module on the
// first call (it then stays loaded for the life of the process); nullptr
// when the module is missing, cannot be loaded or lacks the symbol.
void* ModuleSymbol(const char* name, const char* symbol);

// Where module `name` is looked for by this program.
QString ModulePath(const char* name);

}  // namespace lexvra
