/*
 * Turns argv into one command call, and failures into messages on stderr and exit statuses.
 * RunProgram consumes the global options up to the first word that is not one, looks that word up
 * in the program's table, and passes everything after it to the command as Args. A command has to
 * take its options out of Args before it asks for UnknownOption or the positional arguments, since
 * both see whatever is still in the list.
 */
#include "tools/common/Command.h"

#include "format/Version.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lexvra::tool {

bool Args::TakeFlag(const std::string& name) {
  auto it = std::find(m_args.begin(), m_args.end(), name);
  if (it == m_args.end()) return false;
  m_args.erase(it);
  return true;
}

bool Args::TakeOption(const std::string& name, std::string* value, bool* missingValue) {
  for (std::size_t i = 0; i < m_args.size(); ++i) {
    const std::string& a = m_args[i];
    if (a == name) {
      // A trailing "--name" is erased as well, so UnknownOption will not report it. *missingValue
      // is then the only sign that it was there; it is never reset to false here, so the caller
      // must initialise it.
      if (i + 1 >= m_args.size()) {
        if (missingValue) *missingValue = true;
        m_args.erase(m_args.begin() + i);
        return false;
      }
      *value = m_args[i + 1];
      m_args.erase(m_args.begin() + i, m_args.begin() + i + 2);
      return true;
    }
    // The size test keeps a[name.size()] in range, and the '=' stops "--dictionary=x" from
    // matching "--dict". "--dict=" yields an empty value and still returns true.
    if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
      *value = a.substr(name.size() + 1);
      m_args.erase(m_args.begin() + i);
      return true;
    }
  }
  return false;
}

std::string Args::UnknownOption() const {
  // A lone "--" and single-dash words such as "-x" are not reported and stay positional.
  for (const std::string& a : m_args)
    if (a.size() > 2 && a[0] == '-' && a[1] == '-') return a;
  return "";
}

const CommandInfo* FindCommand(const GlobalOptions& global, const std::string& name) {
  if (!global.commands) return nullptr;
  for (const CommandInfo& c : *global.commands)
    if (name == c.name) return &c;
  return nullptr;
}

static void PrintUsage(const GlobalOptions& global, FILE* to) {
  std::vector<const CommandInfo*> commands;
  // Pointers are sorted, not rows, so the table keeps its own order.
  for (const CommandInfo& c : *global.commands) commands.push_back(&c);
  std::sort(commands.begin(), commands.end(), [](const CommandInfo* a, const CommandInfo* b) {
    return std::strcmp(a->name, b->name) < 0;
  });
  std::fprintf(to, "usage: %s%s COMMAND [ARGS]\n       %s --help | --version\ncommands:\n",
               global.program.c_str(), global.program == "lexvra-cli" ? " [--dict FILE]" : "",
               global.program.c_str());
  for (const CommandInfo* c : commands)
    std::fprintf(to, "  %s%s%s\n", c->name, *c->usage ? " " : "", c->usage);
  std::fprintf(to, "See the manual page %s(1) for each command's options and exit statuses.\n",
               global.program.c_str());
}

int UsageError(const GlobalOptions& global, const std::string& name, const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "%s: %s\n", global.program.c_str(), why.c_str());
  const CommandInfo* c = FindCommand(global, name);
  std::fprintf(stderr, "usage: %s %s%s%s\n", global.program.c_str(), name.c_str(),
               c && *c->usage ? " " : "", c ? c->usage : "");
  return kExitUsage;
}

int Fail(const GlobalOptions& global, const Status& status) {
  std::fprintf(stderr, "%s: %s\n", global.program.c_str(), status.message().c_str());
  switch (status.code()) {
    case Status::Code::kOk:
      return kExitOk;
    case Status::Code::kUsage:
      return kExitUsage;
    case Status::Code::kCorrupt:
      return kExitDictionary;
    default:
      return kExitFailure;
  }
}

int RunProgram(const char* program, const std::vector<CommandInfo>& commands, int argc,
               char** argv) {
  GlobalOptions global;
  global.program = program;
  global.commands = &commands;
  std::vector<std::string> rest;
  int i = 1;
  // Global options count only before the command name: in "--dict a find --help", dictPath becomes
  // "a", the command is "find", and "--help" is left for it.
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dict" && i + 1 < argc) {
      global.dictPath = argv[++i];
    } else if (a.rfind("--dict=", 0) == 0) {
      global.dictPath = a.substr(7);
    } else if (a == "--help" || a == "-h") {
      PrintUsage(global, stdout);
      return kExitOk;
    } else if (a == "--version") {
      std::printf("%s %s\n", program, ProgramVersion());
      return kExitOk;
    } else {
      break;
    }
  }
  // No command at all is a usage error, so the text goes to stderr, while --help prints it to
  // stdout and succeeds.
  if (i >= argc) {
    PrintUsage(global, stderr);
    return kExitUsage;
  }
  std::string name = argv[i++];
  for (; i < argc; ++i) rest.push_back(argv[i]);
  const CommandInfo* c = FindCommand(global, name);
  if (!c) {
    std::fprintf(stderr, "%s: unknown command '%s'\n", program, name.c_str());
    PrintUsage(global, stderr);
    return kExitUsage;
  }
  Args args(std::move(rest));
  return c->run(args, global);
}

}  // namespace lexvra::tool
