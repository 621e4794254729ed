/*
 * Finds word-list files named by category and level, merges their words into a map that keeps the
 * lowest level of each, and matches British with American spellings. The pairing calls
 * ReadScowlWords once per region for each sub-category, and two words pair up when
 * ScowlSpellingKey turns them into the same string, so the rewrite rules decide which pairs exist.
 * Results are cleared at the start, and a failure midway can leave part of them filled.
 */
#include "tools/wordlists/Scowl.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace lexvra::wordlists {

static std::string MissingScowl(const std::string& what) {
  return what + " is missing: install the Debian package " + kScowlPackage;
}

// The name british-words.35 gives category british-words and level 35. Names that do not fit are
// skipped without an error, so a folder holding no others gives Ok and an empty list.
Status ListScowlFiles(const std::string& dir, std::vector<ScowlFile>* files) {
  files->clear();
  if (!DirectoryExists(dir)) {
    return Status::NotFound(MissingScowl("SCOWL word-list folder " + dir));
  }
  for (const std::string& name : ListDirectory(dir)) {
    std::size_t dot = name.rfind('.');
    // At most three characters may follow the dot, which keeps level at 999 or below and its sum
    // free of overflow.
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || dot + 4 < name.size())
      continue;
    int level = 0;
    bool digits = true;
    for (std::size_t i = dot + 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9')
        digits = false;
      else
        level = level * 10 + (name[i] - '0');
    }
    if (!digits) continue;
    files->push_back({name.substr(0, dot), level, dir + "/" + name});
  }
  std::sort(files->begin(), files->end(), [](const ScowlFile& a, const ScowlFile& b) {
    return a.category != b.category ? a.category < b.category : a.level < b.level;
  });
  return Status::Ok();
}

// A word at level 50 in the first category and 35 in the second ends with 35 and the second
// category, if maxLevel lets both in.
Status ReadScowlWords(const ScowlOptions& options, ScowlWordMap* words) {
  words->clear();
  std::vector<ScowlFile> files;
  Status st = ListScowlFiles(options.dir, &files);
  if (!st.ok()) return st;

  for (const std::string& category : options.categories) {
    bool any = false;
    for (const ScowlFile& file : files) {
      if (file.category != category) continue;
      // Set before the level test, so a category whose files all lie above maxLevel adds no words
      // but is not reported as missing.
      any = true;
      if (file.level > options.maxLevel) continue;
      std::string text;
      st = ReadWholeFile(file.path, "SCOWL word list", kScowlPackage, &text);
      if (!st.ok()) return st;
      for (std::string& word : SplitLines(ToUtf8(text))) {
        if (word.empty()) continue;
        auto it = words->find(word);
        // Categories are read in the caller's order, so on equal levels the
        // earlier category stays.
        if (it == words->end())
          words->emplace(std::move(word), ScowlEntry{file.level, category});
        else if (file.level < it->second.level)
          it->second = ScowlEntry{file.level, category};
      }
    }
    if (!any) {
      return Status::NotFound(
          MissingScowl("SCOWL word list " + options.dir + "/" + category + ".*"));
    }
  }
  return Status::Ok();
}

namespace {

struct Rewrite {
  const char* from;
  const char* to;
};

// Applied in this order to both spellings. Each rule maps the British habit
// onto the American one, so a pair meets in the American form; rules are
// also applied to American words, which is harmless because a pair needs a
// British-only and an American-only word with the same result.
constexpr Rewrite kRewrites[] = {
    {"plough", "plow"},    {"mould", "mold"}, {"moult", "molt"}, {"smoulder", "smolder"},
    {"draught", "draft"},  {"grey", "gray"},  {"sulph", "sulf"}, {"moustach", "mustach"},
    {"dgement", "dgment"}, {"ogue", "og"},    {"our", "or"},     {"chre", "cher"},
    {"bre", "ber"},        {"cre", "cer"},    {"gre", "ger"},    {"tre", "ter"},
    {"vre", "ver"},        {"ise", "ize"},    {"isi", "izi"},    {"isa", "iza"},
    {"yse", "yze"},        {"ysi", "yzi"},    {"ysa", "yza"},    {"ence", "ense"},
    {"ll", "l"},           {"ae", "e"},       {"oe", "e"},       {"mme", "m"},
    {"eing", "ing"},       {"eable", "able"},
};

// The search goes on after the inserted text, so one rule does not rework its own output: lll with
// ll to l gives ll. from must not be empty, or find would match at every position and the loop
// would not end.
void ReplaceAll(std::string* s, const std::string& from, const std::string& to) {
  std::size_t pos = 0;
  while ((pos = s->find(from, pos)) != std::string::npos) {
    s->replace(pos, from.size(), to);
    pos += to.size();
  }
}

// "british-words" -> "words"; "" when the category has no sub-category.
std::string SubCategory(const std::string& category) {
  std::size_t dash = category.find('-');
  return dash == std::string::npos ? "" : category.substr(dash + 1);
}

}  // namespace

// Later rules work on what earlier ones left: manoeuvre becomes manoeuver by vre, then maneuver by
// oe, the same key as the American maneuver. A key is only for comparing and need not be a word:
// tree gives tere.
std::string ScowlSpellingKey(const std::string& word) {
  std::string key = word;
  for (const Rewrite& r : kRewrites) ReplaceAll(&key, r.from, r.to);
  return key;
}

Status ReadScowlSpellingPairs(const std::string& dir, int maxLevel,
                              std::vector<SpellingPair>* pairs) {
  pairs->clear();
  std::vector<ScowlFile> files;
  Status st = ListScowlFiles(dir, &files);
  if (!st.ok()) return st;

  // Sub-categories present for both regions.
  std::vector<std::string> subs;
  for (const ScowlFile& f : files) {
    if (f.category.rfind("british-", 0) != 0) continue;
    std::string sub = SubCategory(f.category);
    // A category can have a file for each of several levels, so a sub-category may turn up again;
    // it is taken once.
    if (std::find(subs.begin(), subs.end(), sub) != subs.end()) continue;
    // A sub-category without an American list is left out, since ReadScowlWords would return
    // kNotFound for it and end the whole call.
    for (const ScowlFile& g : files)
      if (g.category == "american-" + sub) {
        subs.push_back(sub);
        break;
      }
  }
  if (subs.empty()) {
    return Status::NotFound(
        MissingScowl("SCOWL word lists " + dir + "/british-words.* and american-words.*"));
  }

  for (const std::string& sub : subs) {
    ScowlOptions opt;
    opt.dir = dir;
    opt.maxLevel = maxLevel;
    opt.categories = {"british-" + sub};
    ScowlWordMap british;
    st = ReadScowlWords(opt, &british);
    if (!st.ok()) return st;
    opt.categories = {"american-" + sub};
    ScowlWordMap american;
    st = ReadScowlWords(opt, &american);
    if (!st.ok()) return st;

    // Several American words can share a key, and each then pairs with the British word. The
    // values point into american, which must not change while byKey is in use.
    std::unordered_multimap<std::string, const std::pair<const std::string, ScowlEntry>*> byKey;
    for (const auto& a : american) byKey.emplace(ScowlSpellingKey(a.first), &a);
    for (const auto& b : british) {
      auto range = byKey.equal_range(ScowlSpellingKey(b.first));
      for (auto it = range.first; it != range.second; ++it) {
        // A few words sit in both regional lists; they are no pair.
        if (it->second->first == b.first) continue;
        pairs->push_back({b.first, it->second->first, b.second.level, it->second->second.level});
      }
    }
  }
  // equal_range gives the words of one key in no set order, so the sort also settles the order of
  // a British word's several partners.
  std::sort(pairs->begin(), pairs->end(), [](const SpellingPair& x, const SpellingPair& y) {
    return x.british != y.british ? x.british < y.british : x.american < y.american;
  });
  return Status::Ok();
}

}  // namespace lexvra::wordlists
