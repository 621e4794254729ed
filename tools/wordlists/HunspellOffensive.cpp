/*
 * Collects the dictionary words that carry the affix file's NOSUGGEST flag, together with the
 * forms their other flags produce. ReadHunspellOffensive parses the affix text before it looks at
 * the dictionary, because the flag that selects the entries is declared there. Parse stores one
 * class per PFX or SFX header with its rules, and Expand applies those classes to a stem, asking
 * MatchesCondition whether a rule fits. A later Parse replaces what an earlier one stored.
 */
#include "tools/wordlists/HunspellOffensive.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace lexvra::wordlists {

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string f;
  while (in >> f) out.push_back(f);
  return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::string& s, const std::string& head) {
  return s.compare(0, head.size(), head) == 0;
}

}  // namespace

Status HunspellAffixes::Parse(const std::string& affText) {
  m_classes.clear();
  m_noSuggest.clear();
  std::vector<std::string> lines = SplitLines(affText);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> f = Fields(lines[i]);
    if (f.empty() || f[0][0] == '#') continue;
    // Other FLAG modes write a flag as two characters or as a number, which the single char in
    // AffixClass cannot hold.
    if (f[0] == "FLAG" && f.size() >= 2 && f[1] != "UTF-8") {
      return Status::InvalidInput("affix file uses FLAG " + f[1] +
                                  ", which this reader does not handle");
    }
    if (f[0] == "NOSUGGEST" && f.size() >= 2) {
      m_noSuggest = f[1];
      continue;
    }
    if ((f[0] != "PFX" && f[0] != "SFX") || f.size() < 4 || f[1].size() != 1) continue;
    // Header: PFX flag cross count; then count rule lines of the same flag.
    AffixClass cls;
    cls.flag = f[1][0];
    cls.prefix = f[0] == "PFX";
    cls.cross = f[2] == "Y";
    int count = std::atoi(f[3].c_str());
    // The loop advances the outer index i, so the rule lines are used up here and are not taken
    // for headers afterwards.
    for (int r = 0; r < count; ++r) {
      if (++i >= lines.size()) {
        return Status::InvalidInput("affix file ends inside the rules of flag " + f[1]);
      }
      std::vector<std::string> g = Fields(lines[i]);
      if (g.size() < 4 || g[0] != f[0] || g[1] != f[1]) {
        return Status::InvalidInput("affix file: bad rule line \"" + lines[i] + "\"");
      }
      Rule rule;
      // A 0 in the file stands for empty text. The rule "SFX D y ied [^aeiou]y" strips y and adds
      // ied, so try becomes tried.
      rule.strip = g[2] == "0" ? "" : g[2];
      std::string affix = g[3];
      std::size_t slash = affix.find('/');  // continuation flags are not used by en_US
      if (slash != std::string::npos) affix.resize(slash);
      rule.affix = affix == "0" ? "" : affix;
      rule.condition = g.size() >= 5 ? g[4] : ".";
      cls.rules.push_back(rule);
    }
    m_classes.push_back(std::move(cls));
  }
  return Status::Ok();
}

// Compares byte by byte, a bracket group counting as one position, at the start of the word for a
// prefix and at its end for a suffix. For the suffix condition [^aeiou]y and the word try, base is
// 1: r is outside the set and y matches.
bool HunspellAffixes::MatchesCondition(const std::string& word, const std::string& condition,
                                       bool prefix) {
  // Split the condition into one element per character position.
  std::vector<std::string> elems;
  for (std::size_t i = 0; i < condition.size();) {
    if (condition[i] == '[') {
      std::size_t close = condition.find(']', i);
      // An unclosed bracket fails the condition, so its rule applies to no word.
      if (close == std::string::npos) return false;
      elems.push_back(condition.substr(i, close - i + 1));
      i = close + 1;
    } else {
      elems.push_back(condition.substr(i, 1));
      ++i;
    }
  }
  if (elems.size() == 1 && elems[0] == ".") return true;
  if (word.size() < elems.size()) return false;
  std::size_t base = prefix ? 0 : word.size() - elems.size();
  for (std::size_t k = 0; k < elems.size(); ++k) {
    char c = word[base + k];
    const std::string& e = elems[k];
    if (e == ".") continue;
    if (e[0] == '[') {
      // The set is what is left without the brackets and the ^: [^abc] has 6 characters and gives
      // the 3 from position 2.
      bool negate = e.size() > 2 && e[1] == '^';
      std::string set = e.substr(negate ? 2 : 1, e.size() - (negate ? 3 : 2));
      bool in = set.find(c) != std::string::npos;
      if (in == negate) return false;
    } else if (e[0] != c) {
      return false;
    }
  }
  return true;
}

// Suffixes run first because the prefix loop also builds on the suffixed forms. With cross-product
// rules adding d and un, tie gives tie, tied, untie and untied. Each fitting rule of a class adds
// a form, not just the first.
std::vector<std::string> HunspellAffixes::Expand(const std::string& stem,
                                                 const std::string& flags) const {
  std::vector<std::string> out{stem};
  std::vector<std::string> crossSuffixed;  // suffixed forms open to prefixes
  for (const AffixClass& cls : m_classes) {
    if (cls.prefix || flags.find(cls.flag) == std::string::npos) continue;
    for (const Rule& r : cls.rules) {
      if (!EndsWith(stem, r.strip) || !MatchesCondition(stem, r.condition, false)) continue;
      std::string form = stem.substr(0, stem.size() - r.strip.size()) + r.affix;
      out.push_back(form);
      if (cls.cross) crossSuffixed.push_back(form);
    }
  }
  for (const AffixClass& cls : m_classes) {
    if (!cls.prefix || flags.find(cls.flag) == std::string::npos) continue;
    for (const Rule& r : cls.rules) {
      if (!StartsWith(stem, r.strip) || !MatchesCondition(stem, r.condition, true)) continue;
      out.push_back(r.affix + stem.substr(r.strip.size()));
      if (!cls.cross) continue;
      // The prefix condition was tested on the stem alone; a suffixed form only has to start with
      // the strip text.
      for (const std::string& s : crossSuffixed)
        if (StartsWith(s, r.strip)) out.push_back(r.affix + s.substr(r.strip.size()));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Status ReadHunspellOffensive(const std::string& affPath, const std::string& dicPath,
                             std::set<std::string>* words) {
  words->clear();
  std::string aff, dic;
  Status st = ReadWholeFile(affPath, "hunspell affix file", kHunspellPackage, &aff);
  if (!st.ok()) return st;
  st = ReadWholeFile(dicPath, "hunspell dictionary", kHunspellPackage, &dic);
  if (!st.ok()) return st;

  HunspellAffixes affixes;
  st = affixes.Parse(ToUtf8(aff));
  if (!st.ok()) return st;
  const std::string& mark = affixes.NoSuggestFlag();
  // An empty mark would be found in every flag string, so each entry with flags would be taken as
  // offensive.
  if (mark.empty()) {
    return Status::InvalidInput("hunspell affix file " + affPath + " declares no NOSUGGEST flag");
  }

  std::vector<std::string> lines = SplitLines(ToUtf8(dic));
  // The first line is the word count.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t end = line.find_first_of(" \t");
    std::string entry = line.substr(0, end);
    std::size_t slash = entry.find('/');
    // A slash after a backslash does not start the flags: in a\/b/S the search passes position 2
    // and stops at 4.
    while (slash != std::string::npos && slash > 0 && entry[slash - 1] == '\\')
      slash = entry.find('/', slash + 1);
    if (slash == std::string::npos) continue;
    std::string flags = entry.substr(slash + 1);
    if (flags.find(mark) == std::string::npos) continue;
    for (std::string& form : affixes.Expand(entry.substr(0, slash), flags))
      words->insert(std::move(form));
  }
  return Status::Ok();
}

}  // namespace lexvra::wordlists
