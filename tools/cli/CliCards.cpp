// lexvra-cli export-cards LIST|--history -o FILE.apkg|FILE.csv [--snd FILE]:
// flashcards of a word list (by its name in the user's word lists), a file
// of words one a line, or the history. Runs in lexvra-cards, which
// lexvra-cli starts: only it loads the SQLite and zip libraries (with theirs,
// a millisecond at every start of lexvra-cli).
#include "app/core/BrowseHistory.h"
#include "app/core/CardExport.h"
#include "app/core/UserFiles.h"
#include "app/core/WordLists.h"
#include "format/DataPath.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliDictionary.h"
#include "tools/common/OutputFile.h"

#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lexvra::tool {
namespace {

// The size test comes first because the subtraction would wrap round for a string shorter than the
// ending. Case counts: "words.CSV" does not end with ".csv".
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// stat follows symbolic links, so a link to a file counts as one. A folder or a path that does not
// exist gives false, and RunExportCards then takes the argument for the name of a word list.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Milliseconds since 1970: SOURCE_DATE_EPOCH (seconds) when set, so that the
// same words give the same package, else the clock.
int64_t NowMs() {
  // A value that is empty or not all digits is passed over in favour of the clock. ParseNumber
  // admits at most 12 digits, so multiplying by 1000 stays well inside 64 bits.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    int64_t v = 0;
    if (ParseNumber(epoch, &v)) return v * 1000;
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The file's name without its folder and extension.
std::string Stem(const std::string& path) {
  // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is kept as the
  // name.
  std::string name = path.substr(path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes: "birds.old.txt" becomes "birds.old". A dot in first place is not
  // taken for an extension, so ".words" stays whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

// The command line is settled first, then the words are gathered from one of three sources
// together with the paths they came from. The output path is checked against those inputs before
// the cards are made, and the result is built in memory and written in one go at the end.
int RunExportCards(Args& args, const GlobalOptions& global) {
  const char* const cmd = "export-cards";
  std::string output, sound;
  bool missing = false;
  if (!args.TakeOption("-o", &output, &missing) && !args.TakeOption("--out", &output, &missing))
    return UsageError(global, cmd, missing ? "-o needs a file name" : "no output file given");
  if (!args.TakeOption("--snd", &sound, &missing) && missing)
    return UsageError(global, cmd, "--snd needs a file name");
  const bool history = args.TakeFlag("--history");
  if (!args.UnknownOption().empty())
    return UsageError(global, cmd, "unknown option " + args.UnknownOption());
  // With --history no argument may be left over; without it exactly one must be.
  if (args.Count() != (history ? 0u : 1u))
    return UsageError(global, cmd, "name one word list, one file of words or --history");
  const bool apkg = EndsWith(output, ".apkg");
  if (!apkg && !EndsWith(output, ".csv"))
    return UsageError(global, cmd, "the output is FILE.apkg or FILE.csv");

  // The words, and the files they come from (never written over).
  std::vector<ListWord> words;
  std::vector<std::string> inputs;
  std::string deck;
  // Loading takes seconds, while the package further down takes milliseconds, hence the second
  // call of NowMs there.
  const int64_t now = NowMs() / 1000;
  if (history) {
    const std::string path = HistoryPath();
    BrowseHistory h;
    const LoadReport report = h.Load(path, now, OnDamage::LeaveIt);
    // A message from loading is a warning here: the export goes on with whatever items were
    // loaded.
    if (!report.message.empty())
      std::fprintf(stderr, "%s: %s\n", global.program.c_str(), report.message.c_str());
    for (const HistoryItem& i : h.Items()) words.push_back({i.entry, i.word});
    inputs.push_back(path);
    deck = "Lexivara history";
  } else if (IsRegularFile(args[0])) {
    std::ifstream in(args[0], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file is imported into a temporary WordLists under a made-up name, so it is parsed as an
    // imported list would be. Nothing is saved to the user's own lists.
    WordLists lists;
    if (!in || lists.Import("words", text.str()) < 0) {
      std::fprintf(stderr, "%s: '%s' is not a file of words in UTF-8, one a line\n",
                   global.program.c_str(), args[0].c_str());
      return kExitFailure;
    }
    if (const WordList* l = lists.Find("words")) words = l->words;
    inputs.push_back(args[0]);
    deck = "Lexivara: " + Stem(args[0]);
  } else {
    const std::string path = WordListsPath();
    WordLists lists;
    const LoadReport report = lists.Load(path, now, OnDamage::LeaveIt);
    if (!report.message.empty())
      std::fprintf(stderr, "%s: %s\n", global.program.c_str(), report.message.c_str());
    const WordList* list = lists.Find(args[0]);
    // A mistyped file name ends up here too, so the message speaks of both a file and a list and
    // shows the names that would work.
    if (!list) {
      std::string names;
      for (const WordList& l : lists.Lists()) names += (names.empty() ? "" : ", ") + l.name;
      std::fprintf(stderr, "%s: no file and no word list named '%s' (the word lists: %s)\n",
                   global.program.c_str(), args[0].c_str(),
                   names.empty() ? "none yet" : names.c_str());
      return kExitNothingFound;
    }
    words = list->words;
    inputs.push_back(path);
    deck = "Lexivara: " + list->name;
  }

  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  dict.SetScanCaching(DictionaryFile::ScanCaching::DecodedIndexBlocks);
  // An empty path after this means that no sound file was found, which is not an error.
  if (sound.empty()) sound = FindDataFile("lexvra.snd");
  inputs.push_back(DictionaryPath(global));
  if (!sound.empty()) inputs.push_back(sound);
  // Refused before anything is read: never write over an input.
  Status written = CheckOutputPath(output, inputs);
  if (!written.ok()) return Fail(global, written);

  CardSet cards;
  // A CSV is made with an empty sound path even when --snd was given. Words without an entry do
  // not fail the call; they come back in cards.missing.
  const DictResult s = MakeCards(dict, words, apkg ? sound : "", &cards);
  if (!s.ok()) return ReadFailure(global, s);
  // Damage in the dictionary does not stop the export. The regions and the entries used are
  // checked for warnings, and both exits below pass their code through damage.Exit.
  DamageCheck damage(global, dict);
  damage.Region(DictRegion::kHeadwordKeys);
  damage.Region(DictRegion::kWordIndex);
  for (const CardNote& n : cards.notes) damage.Entry(n.entry);
  for (const std::string& w : cards.missing)
    std::fprintf(stderr, "%s: '%s' has no entry; skipped\n", global.program.c_str(), w.c_str());
  if (cards.notes.empty()) {
    std::fprintf(stderr, "%s: no card to write\n", global.program.c_str());
    return damage.Exit(kExitNothingFound);
  }

  std::string bytes, error;
  if (apkg) {
    if (!BuildAnkiPackage(cards.notes, deck, NowMs(), &bytes, &error))
      return Fail(global, Status::IoError(error));
  } else {
    bytes = BuildCardsCsv(cards.notes);
  }
  // The inputs are handed over again, so the final write is also told which files it must not
  // replace.
  written = WriteOutputFile(output, bytes.data(), bytes.size(), inputs);
  if (!written.ok()) return Fail(global, written);
  int recordings = 0;
  // The comparison adds 1 for a note with a recording and 0 for one without.
  for (const CardNote& n : cards.notes) recordings += !n.soundName.empty();
  if (apkg)
    std::printf("%s: %zu cards, %d recordings\n", output.c_str(), cards.notes.size(), recordings);
  else
    std::printf("%s: %zu cards\n", output.c_str(), cards.notes.size());
  return damage.Exit(kExitOk);
}

const std::vector<CommandInfo>& CardsCommands() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<CommandInfo> commands = {
      {"export-cards", kExportCardsUsage, RunExportCards}};
  return commands;
}

}  // namespace lexvra::tool
