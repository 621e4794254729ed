// lexvra-build dic SOURCE -o FILE: compiles a dictionary source.
#include "Command.h"
#include "DictWriter.h"
#include "SourceFormat.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace lexvra::tool {
namespace {

int RunDic(Args& args, const GlobalOptions& global) {
  std::string output;
  bool missing = false;
  // Both spellings are tried, and missing tells an option without a value from no option at all.
  if (!args.TakeOption("-o", &output, &missing) && !args.TakeOption("--out", &output, &missing))
    return UsageError(global, "dic", missing ? "-o needs a file name" : "no output file given");
  // Checked after the known options have been taken out, so that only the others are reported.
  if (!args.UnknownOption().empty())
    return UsageError(global, "dic", "unknown option " + args.UnknownOption());
  if (args.Count() != 1) return UsageError(global, "dic");
  const std::string& sourcePath = args[0];

  // Binary mode hands the parser the bytes as they are, so line ends are judged by ParseSource and
  // not changed on reading.
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read source '%s'\n", global.program.c_str(), sourcePath.c_str());
    return kExitFailure;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string data = text.str();

  DictSource source;
  std::string error;
  if (!ParseSource(data.data(), data.size(), &source, &error)) {
    // "line N: why" becomes "SOURCE:N: why", as compilers name places.
    std::fprintf(stderr, "%s: %s:%s\n", global.program.c_str(), sourcePath.c_str(),
                 error.c_str() + 5);
    return kExitFailure;
  }
  // Reached only after the whole source has parsed, so a source with a syntax error leaves an
  // existing output file untouched.
  if (!WriteDictionaryFile(source, DictWriterOptions(), output, &error)) {
    std::fprintf(stderr, "%s: cannot compile '%s': %s\n", global.program.c_str(),
                 sourcePath.c_str(), error.c_str());
    return kExitFailure;
  }
  return kExitOk;
}

LEXVRA_COMMAND("lexvra-build", "dic", "SOURCE -o FILE", RunDic);

} // namespace
} // namespace lexvra::tool
