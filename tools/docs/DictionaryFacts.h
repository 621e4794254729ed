// Figures the front matter states about a built dictionary, read from the
// entries themselves: how many there are, how many have a recording and
// how many recordings they hold (china and China play one; tear the noun
// and tear the verb have one each), and the parts
// of speech under the names the entries give them, most used first.
// Platform-free; nothing throws.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lexvra::docs {

struct DictionaryFigures {
  long entries = 0;
  long soundedEntries = 0;                 // entries whose headword plays a recording
  long recordings = 0;                     // distinct recordings those entries play
  std::vector<std::string> partsOfSpeech;  // most used first
};

// Counts entries one at a time (their raw markup text).
class DictionaryTally {
 public:
  void Add(std::string_view entryText);
  DictionaryFigures Figures() const;

 private:
  long m_entries = 0;
  long m_soundedEntries = 0;
  std::set<long> m_sounds;
  std::map<std::string, long> m_parts;
};

}  // namespace lexvra::docs
