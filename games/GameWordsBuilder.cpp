#include "games/GameWordsBuilder.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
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
  return vowel || word.size() == 1;
}

bool SelectGameWords(const std::vector<GameWordCandidate>& candidates, const GameWordCounts& counts,
                     std::vector<std::uint8_t>* image, GameWordsReport* report,
                     std::string* error) {
  *report = GameWordsReport{};
  image->clear();

  std::unordered_map<std::string_view, std::uint32_t> best;
  best.reserve(candidates.size());
  for (const GameWordCandidate& c : candidates) {
    if (!IsGameWordShape(c.word)) continue;
    auto [it, inserted] = best.emplace(c.word, c.rank);
    if (!inserted && c.rank < it->second) it->second = c.rank;
  }

  std::array<std::vector<std::pair<std::uint32_t, std::string_view>>, kGameMaxWordLength + 1>
      byLength;
  for (const auto& [word, rank] : best) byLength[word.size()].emplace_back(rank, word);

  for (int len = 1; len <= kGameMaxWordLength; ++len) {
    auto& words = byLength[len];
    report->eligible[len] = std::uint32_t(words.size());
    if (words.size() < counts[len]) {
      *error = "cannot fill the games word list: " + std::to_string(words.size()) +
               " eligible words of " + std::to_string(len) + " letters, " +
               std::to_string(counts[len]) + " needed";
      image->clear();
      return false;
    }
    // Most common first, then byte order, so the choice never depends on the
    // order in which the candidates came.
    std::sort(words.begin(), words.end());
    words.resize(counts[len]);
    if (!words.empty()) report->worstRank[len] = words.back().first;
    std::vector<std::string_view> chosen;
    chosen.reserve(words.size());
    for (const auto& w : words) chosen.push_back(w.second);
    std::sort(chosen.begin(), chosen.end());
    for (std::string_view w : chosen) {
      image->insert(image->end(), w.begin(), w.end());
      image->push_back(0);
    }
    report->chosen[len] = counts[len];
  }
  return true;
}

bool WriteGameWordsFile(const std::string& path, const std::vector<GameWordCandidate>& candidates,
                        const GameWordCounts& counts, GameWordsReport* report, std::string* error) {
  std::vector<std::uint8_t> image;
  if (!SelectGameWords(candidates, counts, &image, report, error)) return false;
  ScrambleGameWords(image.data(), image.size());

  const std::string temp = path + ".tmp." + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot create " + temp + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < image.size()) {
    ssize_t n = write(fd, image.data() + done, image.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = "cannot write " + temp + ": " + std::strerror(errno);
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    done += std::size_t(n);
  }
  const bool synced = fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!synced || !closed) {
    *error = "cannot write " + temp + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    *error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace lexvra::games
