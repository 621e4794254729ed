// Offensive words of Debian's hunspell-en-us dictionary, with their forms.
//
// en_US.aff declares "NOSUGGEST !" and en_US.dic gives the flag "!" to its
// offensive words (asshole/MS!, fuck/SMGDRZ!, wop/MS!): the speller accepts
// them but never suggests them. The reader takes every word carrying the
// NOSUGGEST flag that the .aff declares and expands it with its own affix
// flags (the SFX and PFX rules of the .aff, prefix and suffix together where
// both allow cross products), so "wop/MS!" gives wop, wop's and wops.
//
// Only the affix file features en_US uses are understood: single-character
// flags (a FLAG line other than "FLAG UTF-8" is kInvalidInput), SET UTF-8 or
// ISO8859-1, PFX and SFX rules with strip, affix and condition. Words come
// out as the .dic spells them, in UTF-8.
#pragma once

#include "tools/wordlists/WordListFiles.h"

#include <set>
#include <string>
#include <vector>

namespace lexvra::wordlists {

constexpr const char* kHunspellAffPath = "/usr/share/hunspell/en_US.aff";
constexpr const char* kHunspellDicPath = "/usr/share/hunspell/en_US.dic";
constexpr const char* kHunspellPackage = "hunspell-en-us";

// The affix rules of a .aff file.
class HunspellAffixes {
 public:
  // Parses the text of a .aff file (as read from disk).
  Status Parse(const std::string& affText);

  // The flag declared by NOSUGGEST, or "" when there is none.
  const std::string& NoSuggestFlag() const { return m_noSuggest; }

  // The stem and every form its flags make: each suffix and prefix rule of
  // each flag whose condition the stem meets, and prefix plus suffix where
  // both rules allow cross products. Flags without rules are ignored. Sorted,
  // without duplicates.
  std::vector<std::string> Expand(const std::string& stem, const std::string& flags) const;

 private:
  struct Rule {
    std::string strip;
    std::string affix;
    std::string condition;  // hunspell condition: letters, '.', [abc], [^abc]
  };
  struct AffixClass {
    char flag = 0;
    bool prefix = false;
    bool cross = false;
    std::vector<Rule> rules;
  };
  static bool MatchesCondition(const std::string& word, const std::string& condition, bool prefix);
  std::vector<AffixClass> m_classes;
  std::string m_noSuggest;
};

// Reads both files and returns the offensive words with all their forms.
// Missing files give kNotFound with a message naming hunspell-en-us.
Status ReadHunspellOffensive(const std::string& affPath, const std::string& dicPath,
                             std::set<std::string>* words);

}  // namespace lexvra::wordlists
