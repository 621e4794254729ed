// Reader of the SCOWL word lists of Debian's package `scowl`.
//
// The package installs one file per spelling category, sub-category and size
// level: <dir>/<spelling>-<sub>.<level>, for example english-words.10,
// american-words.35, british-upper.50, variant_1-words.60. Spellings are
// english (common to every region), american, british, british_z, canadian,
// australian and the variant_N families; sub-categories are words, upper,
// proper-names, abbreviations and contractions; levels are 10, 20, 35, 40, 50,
// 55, 60, 70, 80 and 95, smaller meaning more common. A file holds one word a
// line. Debian ships the files in UTF-8; older copies are ISO-8859-1. The
// reader accepts both and hands out UTF-8.
//
// Typical use:
//   ScowlOptions opt;                       // english-words + american-words, all levels
//   opt.maxLevel = 80;
//   ScowlWordMap words;
//   if (Status st = ReadScowlWords(opt, &words); !st.ok()) { report st.message() }
//   words["colour"] is absent, words["color"].level == 10
#pragma once

#include "tools/wordlists/WordListFiles.h"

#include <map>
#include <string>
#include <vector>

namespace lexvra::wordlists {

constexpr const char* kScowlDir = "/usr/share/dict/scowl";
constexpr const char* kScowlPackage = "scowl";

// One file of the lists: category "english-words" and level 10 for
// english-words.10.
struct ScowlFile {
  std::string category;  // "<spelling>-<sub>"
  int level = 0;
  std::string path;
};

// Every SCOWL file of dir, ordered by category then level. Files whose names
// do not end in "." and a number are ignored. A missing folder gives kNotFound
// with a message naming the package.
Status ListScowlFiles(const std::string& dir, std::vector<ScowlFile>* files);

// Where a word first appears: its lowest level, and the category of the file
// of that level (the first of ScowlOptions::categories on a tie).
struct ScowlEntry {
  int level = 0;
  std::string category;
};

// Words in UTF-8, spelled as in the lists (case, apostrophes and accents kept).
using ScowlWordMap = std::map<std::string, ScowlEntry>;

struct ScowlOptions {
  std::string dir = kScowlDir;
  // Categories to read, "<spelling>-<sub>".
  std::vector<std::string> categories = {"english-words", "american-words"};
  int maxLevel = 95;  // files of higher levels are skipped
};

// Reads every file of the chosen categories up to maxLevel and records each
// word's lowest level. A category with no file at all in the folder is an
// error (kNotFound, naming the package): a misspelt category must not pass
// silently as an empty list. Empty lines are skipped.
Status ReadScowlWords(const ScowlOptions& options, ScowlWordMap* words);

// A British spelling and the American spelling of the same word
// (colour/color, centre/center, organise/organize, travelled/traveled), with
// the lowest level of each.
struct SpellingPair {
  std::string british;
  std::string american;
  int britishLevel = 0;
  int americanLevel = 0;
};

// The British/American spelling pairs that the lists imply. The package ships
// no table of pairs; it ships the spellings that only one region uses in
// british-<sub>.* and american-<sub>.*. A British-only word and an
// American-only word of the same sub-category (words, upper, proper-names,
// abbreviations, contractions) form a pair when the usual regional rewrites
// (our/or, re/er, ise/ize, yse/yze, ogue/og, ence/ense, doubled l, ae and oe,
// mme/m, eing/ing, ph/f in sulph..., and a few single words such as grey/gray
// and plough/plow) bring both to the same form. A word may take part in more
// than one pair (gormandise: gormandize and gourmandize); words the rewrites
// do not reach (tyre/tire, kerb/curb) get no pair. Both words must have a
// level of at most maxLevel. Pairs come sorted by British then American
// spelling.
Status ReadScowlSpellingPairs(const std::string& dir, int maxLevel,
                              std::vector<SpellingPair>* pairs);

// The common form of a regional spelling under the rewrites above (for
// tests and for callers that pair words of their own).
std::string ScowlSpellingKey(const std::string& word);

}  // namespace lexvra::wordlists
