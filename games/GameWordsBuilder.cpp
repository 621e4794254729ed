/*
 * Turns ranked candidates into the plain games image. Words that pass the shape test are reduced
 * to one best rank each, grouped by length and sorted twice: by rank to choose them, then by bytes
 * to store them. The string views used on the way point into the candidates' own strings, so
 * candidates must stay unchanged during the call.
 */
#include "games/GameWordsBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace lexvra::games {

bool IsGameWordShape(std::string_view word) {
  if (word.empty() || word.size() > std::size_t(kGameMaxWordLength)) return false;
  bool vowel = false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
    if (std::strchr("aeiouy", c)) vowel = true;
  }
  // One-letter words need no vowel: "b" passes, "bc" does not.
  return vowel || word.size() == 1;
}

Status SelectGameWords(const std::vector<GameWordCandidate>& candidates,
                       const GameWordCounts& counts, std::vector<std::uint8_t>* image,
                       GameWordsReport* report) {
  *report = GameWordsReport{};
  image->clear();

  std::unordered_map<std::string_view, std::uint32_t> best;
  best.reserve(candidates.size());
  for (const GameWordCandidate& c : candidates) {
    if (!IsGameWordShape(c.word)) continue;
    // emplace keeps an existing entry, so a repeated word lowers its rank by hand: ranks 9 then 4
    // leave 4.
    auto [it, inserted] = best.emplace(c.word, c.rank);
    if (!inserted && c.rank < it->second) it->second = c.rank;
  }

  std::array<std::vector<std::pair<std::uint32_t, std::string_view>>, kGameMaxWordLength + 1>
      byLength;
  // The shape test keeps size() within 1 to 10, so the index stays inside byLength.
  for (const auto& [word, rank] : best) byLength[word.size()].emplace_back(rank, word);

  for (int len = 1; len <= kGameMaxWordLength; ++len) {
    auto& words = byLength[len];
    report->eligible[len] = std::uint32_t(words.size());
    if (words.size() < counts[len]) {
      // Shorter lengths may already be written, so the partial image is dropped.
      image->clear();
      return Status::InvalidInput(
          "cannot fill the games word list: " + std::to_string(words.size()) +
          " eligible words of " + std::to_string(len) + " letters, " + std::to_string(counts[len]) +
          " needed");
    }
    // Most common first, then byte order, so the choice never depends on the
    // order in which the candidates came.
    std::sort(words.begin(), words.end());
    words.resize(counts[len]);
    if (!words.empty()) report->worstRank[len] = words.back().first;
    std::vector<std::string_view> chosen;
    chosen.reserve(words.size());
    for (const auto& w : words) chosen.push_back(w.second);
    // Lookups are binary searches, which need byte order rather than rank order.
    std::sort(chosen.begin(), chosen.end());
    for (std::string_view w : chosen) {
      image->insert(image->end(), w.begin(), w.end());
      image->push_back(0);
    }
    report->chosen[len] = counts[len];
  }
  return Status::Ok();
}

}  // namespace lexvra::games
