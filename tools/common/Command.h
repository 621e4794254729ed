// Subcommands of the command-line programs. Each program lists its commands
// in one table (tools/cli/CliCommands.cpp, tools/buildtool/BuildCommands.cpp);
// RunProgram parses the global options and runs the command named.
#pragma once

#include "format/Status.h"

#include <string>
#include <vector>

namespace lexvra::tool {

// Exit statuses shared by the programs.
constexpr int kExitOk = 0;
constexpr int kExitNothingFound = 1;
constexpr int kExitUsage = 2;
constexpr int kExitDictionary = 3;
constexpr int kExitFailure = 4;  // other failures (lexvra-build)

// Arguments after the command name, with helpers that take options out of
// the list. Whatever is left are the positional arguments.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : m_args(std::move(args)) {}
  // Removes "--name" and reports whether it was there.
  bool TakeFlag(const std::string& name);
  // Removes "--name VALUE" (or "--name=VALUE"); false when absent. A
  // "--name" without a value sets *missingValue.
  bool TakeOption(const std::string& name, std::string* value, bool* missingValue = nullptr);
  // Any "--..." argument still present (an unknown option), or "".
  std::string UnknownOption() const;
  const std::vector<std::string>& Positional() const { return m_args; }
  std::size_t Count() const { return m_args.size(); }
  const std::string& operator[](std::size_t i) const { return m_args[i]; }

 private:
  std::vector<std::string> m_args;
};

struct CommandInfo;

struct GlobalOptions {
  std::string dictPath;                                // --dict FILE, or "" to search the data path
  std::string program;                                 // "lexvra-cli" or "lexvra-build"
  const std::vector<CommandInfo>* commands = nullptr;  // the program's table
};

using CommandFn = int (*)(Args& args, const GlobalOptions& global);

// One row of a program's table of commands (CliCommands.cpp,
// BuildCommands.cpp).
struct CommandInfo {
  const char* name;
  const char* usage;  // arguments, for the usage line
  CommandFn run;
};

// The command called name in the program's table, or nullptr.
const CommandInfo* FindCommand(const GlobalOptions& global, const std::string& name);

// Writes "usage: PROGRAM NAME USAGE" to stderr and returns kExitUsage.
int UsageError(const GlobalOptions& global, const std::string& name, const std::string& why = "");

// Writes "PROGRAM: MESSAGE" to stderr and returns the exit status of the
// failure: kExitUsage for a usage error, kExitDictionary for damaged bytes,
// kExitFailure otherwise.
int Fail(const GlobalOptions& global, const Status& status);

// Runs a program: parses the global options, finds the command in the
// table, runs it.
int RunProgram(const char* program, const std::vector<CommandInfo>& commands, int argc,
               char** argv);

}  // namespace lexvra::tool
