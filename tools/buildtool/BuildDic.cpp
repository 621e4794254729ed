// lexvra-build dic SOURCE -o FILE: compiles a dictionary source.
#include "format/DataPath.h"
#include "tools/buildtool/BuildCommands.h"
#include "tools/common/OutputFile.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"

#include <cstdio>

namespace lexvra::tool {

// Works in a fixed order: settle the arguments, check the output path, read and parse the source,
// build the image in memory, then write it. Each step returns at its first failure, so the output
// is written only once a whole image exists.
int RunDic(Args& args, const GlobalOptions& global) {
  std::string output;
  bool missing = false;
  if (!args.TakeOption("-o", &output, &missing) && !args.TakeOption("--out", &output, &missing))
    return UsageError(global, "dic", missing ? "-o needs a file name" : "no output file given");
  if (!args.UnknownOption().empty())
    return UsageError(global, "dic", "unknown option " + args.UnknownOption());
  if (args.Count() != 1) return UsageError(global, "dic");
  const std::string& sourcePath = args[0];
  // Refused before the work, so that a mistyped -o never costs a compile.
  Status status = CheckOutputPath(output, {sourcePath});
  if (!status.ok()) return Fail(global, status);

  std::string data;
  status = ReadWholeFile(sourcePath, &data);
  if (!status.ok()) return Fail(global, status);

  DictSource source;
  status = ParseSource(data.data(), data.size(), &source);
  if (!status.ok()) {
    // "line N: why" becomes "SOURCE:N: why", as compilers name places.
    const std::string& why = status.message();
    const bool hasLine = why.compare(0, 5, "line ") == 0;
    std::fprintf(stderr, "%s: %s:%s%s\n", global.program.c_str(), sourcePath.c_str(),
                 hasLine ? "" : " ", why.c_str() + (hasLine ? 5 : 0));
    // Only a kUsage status from the parser gives the usage exit code; other parse failures count
    // as ordinary failures.
    return status.code() == Status::Code::kUsage ? kExitUsage : kExitFailure;
  }
  std::vector<uint8_t> image;
  if (const Status built = BuildDictionaryImage(source, DictWriterOptions(), &image); !built.ok()) {
    std::fprintf(stderr, "%s: cannot compile '%s': %s\n", global.program.c_str(),
                 sourcePath.c_str(), built.message().c_str());
    return kExitFailure;
  }
  status = WriteOutputFile(output, image.data(), image.size(), {sourcePath});
  if (!status.ok()) return Fail(global, status);
  return kExitOk;
}

}  // namespace lexvra::tool
