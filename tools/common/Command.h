// Subcommands of the command-line programs. Each command lives in its own
// source file and registers itself with LEXVRA_COMMAND; the programs link
// the command files as object files, so every registration is kept.
#pragma once

#include <functional>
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

struct GlobalOptions {
  std::string dictPath;  // --dict FILE, or "" to search the data path
  std::string program;   // "lexvra-cli" or "lexvra-build"
};

using CommandFn = std::function<int(Args& args, const GlobalOptions& global)>;

struct CommandInfo {
  std::string program;  // which program offers it
  std::string name;
  std::string usage;    // arguments, for the usage line
  CommandFn run;
};

std::vector<CommandInfo>& CommandRegistry();

struct CommandRegistrar {
  CommandRegistrar(const char* program, const char* name, const char* usage, CommandFn fn);
};

// Writes "usage: PROGRAM NAME USAGE" to stderr and returns kExitUsage.
int UsageError(const GlobalOptions& global, const std::string& name, const std::string& why = "");

// Runs a program: parses the global options, finds the command, runs it.
int RunProgram(const char* program, int argc, char** argv);

} // namespace lexvra::tool

#define LEXVRA_COMMAND_CAT2(a, b) a##b
#define LEXVRA_COMMAND_CAT(a, b) LEXVRA_COMMAND_CAT2(a, b)
// LEXVRA_COMMAND("lexvra-cli", "info", "", RunInfo);
#define LEXVRA_COMMAND(program, name, usage, fn)                                 \
  static ::lexvra::tool::CommandRegistrar LEXVRA_COMMAND_CAT(s_command_, __LINE__)( \
      program, name, usage, fn)
