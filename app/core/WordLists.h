// WordLists: the user's named lists of words (favourites, words to learn),
// each a list of headwords in the order they were added, one of them the
// current list that the star adds to. A word is its headword (UTF-8) with
// the entry number it had when added (-1 when unknown, as for imported
// words): the number tells homographs apart, the headword finds the entry
// again when the dictionary is rebuilt. File: wordlists.txt in the user's
// data folder (app/core/UserFiles.h; format in docs/user-files.md), written
// atomically. Platform-free; nothing throws.
#pragma once

#include "app/core/RecordFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

struct ListWord {
  int32_t entry = -1;
  std::string word;
};

struct WordList {
  std::string name;
  std::vector<ListWord> words;
};

// Two words are the same word when their headwords are equal and their
// entry numbers are too, or either is unknown.
bool SameWord(const ListWord& a, const ListWord& b);

class WordLists {
 public:
  // The list the star creates when there is none.
  static constexpr const char* kFirstListName = "Favourites";

  enum class Change {
    Done,
    Unchanged,   // already so: the word is there, or not there
    NoSuchList,  //
    NameTaken,   // another list has that name
    EmptyName,   // a name or word with nothing but blanks
  };

  const std::vector<WordList>& Lists() const { return m_lists; }
  const WordList* Find(const std::string& name) const;
  // The list the star adds to; "" when there is no list.
  const std::string& Current() const { return m_current; }
  Change SetCurrent(const std::string& name);

  // Names and words are cleaned as the file holds them (CleanField). A new
  // list becomes the current one when there was none.
  Change Create(const std::string& name);
  Change Rename(const std::string& from, const std::string& to);
  // The current list moves to the first list left (or none).
  Change Delete(const std::string& name);
  Change Add(const std::string& list, int32_t entry, const std::string& word);
  Change Remove(const std::string& list, int32_t entry, const std::string& word);
  bool Contains(const std::string& list, int32_t entry, const std::string& word) const;

  // The star: removes the word from the current list when it is there,
  // else adds it (to a new list kFirstListName when there is no list).
  // Returns whether the word is in the current list now.
  bool Toggle(int32_t entry, const std::string& word);

  // Words one a line (UTF-8; blank lines and lines starting with "#"
  // skipped, and what follows a TAB on a line, so that the lines of Export
  // and of the file itself read too) added to the list, created when
  // missing; returns how many were added (words there already are not).
  // -1 when the list name is empty or the text is not UTF-8.
  int Import(const std::string& list, const std::string& text);
  // The list's words one a line, in order ("" for no such list).
  std::string Export(const std::string& list) const;

  std::string Text() const;
  LoadReport Load(const std::string& path, int64_t now, OnDamage onDamage = OnDamage::SetAside);
  bool Save(const std::string& path) const;

 private:
  WordList* FindList(const std::string& name);

  std::vector<WordList> m_lists;
  std::string m_current;
};

}  // namespace lexvra
