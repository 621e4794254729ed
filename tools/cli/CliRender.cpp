// lexvra-cli render N ...: draws an entry as the entry pane does, into a PNG.
// The drawing needs Qt's GUI libraries, so it runs in a program of its own,
// lexvra-render (tools/render/main.cpp), which lexvra-cli starts for this one
// command: the other commands load no Qt.
#include "engine/DictionaryFile.h"
#include "presentation/Diagnostics.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"
#include "presentation/MarkupTables.h"
#include "presentation/glyphs/EntryPainter.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliDictionary.h"
#include "tools/common/Command.h"
#include "tools/common/OutputFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace lexvra::tool {
namespace {

// Drawing needs a QGuiApplication; without a display the offscreen platform
// serves.
std::unique_ptr<QGuiApplication> StartGui() {
  // Null means that an application already exists and someone else owns it.
  if (QGuiApplication::instance()) return nullptr;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to argc and argv, so they must outlive it; locals would
  // dangle once this function returns.
  static int argc = 1;
  static char name[] = "lexvra-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

// Every argument is checked before the dictionary is opened, and the output is written last, so a
// failure on the way leaves an existing output file untouched.
int RunRender(Args& args, const GlobalOptions& global) {
  const char* const cmd = "render";
  std::string output, widthText, scaleText, hitsA;
  bool missing = false;
  if (!args.TakeOption("-o", &output, &missing) && !args.TakeOption("--out", &output, &missing))
    return UsageError(global, cmd, missing ? "-o needs a file name" : "no output file given");
  long long width = 560;
  if (args.TakeOption("--width", &widthText, &missing) &&
      !ParseBoundedNumber(widthText, 1, 20000, &width))
    return UsageError(global, cmd, "--width needs a number of pixels from 1 to 20000");
  if (missing) return UsageError(global, cmd, "--width needs a number");
  double scale = 1;
  if (args.TakeOption("--scale", &scaleText, &missing)) {
    char* end = nullptr;
    scale = std::strtod(scaleText.c_str(), &end);
    // Trailing text as in "2x" stops at a character other than the terminator. An empty value
    // parses as 0 and fails the range, and the negated test also turns away NaN, which strtod
    // accepts.
    if (*end != '\0' || !(scale >= 0.5 && scale <= 8))
      return UsageError(global, cmd, "--scale needs a ratio from 0.5 to 8");
  }
  if (missing) return UsageError(global, cmd, "--scale needs a ratio");
  const bool hits = args.TakeOption("--hits", &hitsA, &missing);
  if (missing) return UsageError(global, cmd, "--hits needs a term");
  const bool large = args.TakeFlag("--large");
  // This has to follow all the Take calls: they remove what they recognise, so the remaining
  // arguments are positional.
  if (!args.UnknownOption().empty())
    return UsageError(global, cmd, "unknown option " + args.UnknownOption());

  // N, or N followed by "and|or|not B" for the second hit term.
  TermQuery query;
  if (hits) {
    std::vector<std::string> words = {hitsA};
    // "render 12 --hits cat and dog" gives the words cat, and, dog: the entry number is skipped.
    // The min keeps the start inside the list when there are no positional arguments.
    words.insert(words.end(), args.Positional().begin() + std::min<std::size_t>(1, args.Count()),
                 args.Positional().end());
    if (args.Count() != 1 && args.Count() != 3) return UsageError(global, cmd);
    if (!ParseTermQuery(words, false, &query))
      return UsageError(global, cmd, "the second hit term follows and, or or not");
  } else if (args.Count() != 1) {
    return UsageError(global, cmd);
  }
  long long entry = 0;
  // Only the range is checked here; whether the dictionary has such an entry shows when its text
  // is read.
  if (!ParseBoundedNumber(args[0], 0, kMaxEntries, &entry))
    return UsageError(global, cmd, "the entry is a number");

  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  // MarkHits takes no query, so the search must run first on the same dictionary object. A search
  // that finds nothing is no error: the entry is still drawn.
  if (hits) {
    int32_t found = 0;
    const DictStatus status =
        dict.FullTextSearch(query.a.c_str(), query.b.c_str(), false, false, query.op, {}, &found);
    if (status != DictStatus::Ok && status != DictStatus::NotFound)
      return ReadFailure(global, status);
  }
  uint16_t length = 0;
  char* text = dict.EntryTextBuffer();
  DictStatus status = dict.GetEntryText(text, int32_t(entry), EntryForm::Full, &length);
  // Marking works on the buffer just filled and may change length, so it runs only after a
  // successful read.
  if (status == DictStatus::Ok && hits) status = dict.MarkHits(text, &length, int32_t(entry));
  dict.InvalidateBlockCache();
  if (status == DictStatus::NotFound) {
    int32_t count = 0;
    (void)dict.GetEntryCount(&count);
    // Entries count from 0: with 500 of them the message says 0 to 499.
    std::fprintf(stderr, "%s: no entry %lld (entries are 0 to %d)\n", global.program.c_str(), entry,
                 count - 1);
    return kExitNothingFound;
  }
  if (status != DictStatus::Ok) return ReadFailure(global, status);
  DamageCheck damage(global, dict);
  damage.Entry(int32_t(entry));
  // The search covers more than the drawn entry, so the whole text region is checked as well.
  if (hits) damage.Region(DictRegion::kEntryText);

  DiagnosticList diagnostics;
  const std::string display = ToDisplayText(text, length, &diagnostics);
  const TextSize size = large ? TextSize::Large : TextSize::Normal;
  std::vector<LineRecord> lines;
  int firstHit = 0;
  // The pane lays its text out 20 pixels narrower than its client area.
  const int count =
      LayoutEntry(display, int(width) - 20, size, kMaxEntryLines, &lines, &firstHit, &diagnostics);

  // Qt starts only once there is something to draw, and app must stay alive until the image is
  // painted.
  std::unique_ptr<QGuiApplication> app = StartGui();
  // The text, lines and size must be the ones used for the layout above.
  const QImage image = RenderEntryImage(display, lines, count, size, int(width), scale,
                                        ToQColor(kPaneBackground), &diagnostics);
  // Conversion, layout and painting share this list; its messages do not change the exit status.
  for (const std::string& message : diagnostics.messages())
    std::fprintf(stderr, "%s: entry %lld: %s\n", global.program.c_str(), entry, message.c_str());
  // The PNG is built in memory, so a failed encoding never reaches the output file.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    std::fprintf(stderr, "%s: cannot make the PNG image of entry %lld\n", global.program.c_str(),
                 entry);
    return kExitFailure;
  }
  // Naming the dictionary as an input makes an output path that points to it be refused.
  const Status written =
      WriteOutputFile(output, png.constData(), std::size_t(png.size()), {DictionaryPath(global)});
  if (!written.ok()) return Fail(global, written);
  std::printf("%s: entry %lld, %d lines, %d x %d pixels\n", output.c_str(), entry, count,
              image.width(), image.height());
  return damage.Exit(kExitOk);
}

// The table is built on the first call and lasts until the program ends, so references to it stay
// valid.
const std::vector<CommandInfo>& RenderCommands() {
  static const std::vector<CommandInfo> commands = {{"render", kRenderUsage, RunRender}};
  return commands;
}

}  // namespace lexvra::tool
