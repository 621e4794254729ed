#include "games/Conundrum.h"

#include "games/Anagrams.h"
#include "games/GameTexts.h"

#include <algorithm>
#include <cstring>

namespace lexvra::games {

namespace {

// Where one split stands after the first letters of an arrangement: still
// possible or not, the part being filled, where it starts, and the records
// of that part's section that begin with its letters so far.
struct SplitState {
  bool live = true;
  int part = 0;
  int partStart = 0;
  RecordRange range;
};

class ArrangementSearch {
 public:
  ArrangementSearch(const GameWordList& words, const std::string& hidden, ConundrumPick* pick)
      : m_words(words), m_hidden(hidden), m_pick(pick) {
    for (int len = 0; len <= kGameMaxWordLength; ++len) m_sections[len] = words.Section(len);
  }

  void Run() { Place(0); }

 private:
  // Fills place k with each unused position in the order 1, 2, ..., 8, 0
  // (rank r stands for position (r + 1) % 9), so arrangements come in the
  // lexicographic order of the position sequences.
  void Place(int k) {
    if (k == kConundrumLetters) {
      Leaf();
      return;
    }
    for (int rank = 0; rank < kConundrumLetters && !m_full; ++rank) {
      if (m_used[rank]) continue;
      m_x[k] = m_hidden[(rank + 1) % kConundrumLetters];
      // A subtree in which no split can pass adds nothing to the list.
      if (!Advance(k)) continue;
      m_used[rank] = true;
      Place(k + 1);
      m_used[rank] = false;
    }
  }

  // Carries the split states from k letters to k + 1; true when one lives.
  bool Advance(int k) {
    bool any = false;
    const unsigned char c = static_cast<unsigned char>(m_x[k]);
    for (int s = 0; s < kConundrumSplitCount; ++s) {
      SplitState st = m_states[k][s];
      if (st.live) {
        const int len = kConundrumSplits[s][st.part];
        if (k == st.partStart) st.range = RecordRange{0, m_sections[len].count};
        st.range = NarrowRecordRange(m_sections[len], st.range, k - st.partStart, c);
        if (st.range.lo >= st.range.hi) {
          st.live = false;
        } else if (k + 1 == st.partStart + len) {
          // The part is complete and, being a full record, a word.
          ++st.part;
          st.partStart = k + 1;
        }
      }
      m_states[k + 1][s] = st;
      any = any || st.live;
    }
    return any;
  }

  void Leaf() {
    if (std::memcmp(m_x, m_hidden.data(), kConundrumLetters) == 0) return;
    const std::string_view x(m_x, kConundrumLetters);
    if (m_words.Contains(x, kConundrumLetters)) return;
    // Advance only reaches here with at least one split whose parts are
    // all words.
    std::vector<std::string>& list = m_pick->candidates;
    if (int(list.size()) < kConundrumMaxCandidates &&
        std::find(list.begin(), list.end(), x) == list.end())
      list.emplace_back(x);
    if (int(list.size()) == kConundrumMaxCandidates) m_full = true;
  }

  const GameWordList& m_words;
  const std::string& m_hidden;
  ConundrumPick* m_pick;
  GameSectionView m_sections[kGameMaxWordLength + 1];
  SplitState m_states[kConundrumLetters + 1][kConundrumSplitCount];
  bool m_used[kConundrumLetters] = {};
  char m_x[kConundrumLetters] = {};
  bool m_full = false;
};

}  // namespace

bool PickConundrumLetters(const GameWordList& words, GameRandom& random, ConundrumPick* out) {
  out->hidden.clear();
  out->candidates.clear();
  out->letters.clear();
  const GameSectionView nine = words.Section(kConundrumLetters);
  if (nine.count == 0) return false;
  const std::uint32_t index =
      std::uint32_t(RandomIndex(random, int(std::min<std::uint32_t>(nine.count, kGameRandomMax))));
  out->hidden.assign(nine.Record(index), kConundrumLetters);

  std::string jumbled = out->hidden;
  for (int i = 0; i < kConundrumLetters - 1; ++i) {
    const int r = random.Next();
    const int j = int((std::int64_t(r) * i) >> 15);
    std::swap(jumbled[i], jumbled[j]);
  }
  out->candidates.push_back(jumbled);
  ArrangementSearch(words, out->hidden, out).Run();

  const int count = int(out->candidates.size());
  out->letters =
      count == 1 ? out->candidates[0] : out->candidates[1 + RandomIndex(random, count - 1)];
  return true;
}

CheckResult CheckWord(const GameWordList& words, std::string_view word, std::string_view letters,
                      CheckMode mode) {
  CheckResult result;
  word = word.substr(0, std::min<std::size_t>(word.size(), kConundrumLetters));
  const int n = int(word.size());
  const bool conundrum = mode == CheckMode::kConundrum;
  const bool lengthOk = conundrum ? n == kConundrumLetters : n >= 3 && n <= kConundrumLetters;
  if (lengthOk) {
    if (!CanMakeFromLetters(word, letters)) {
      result.cantMake = true;
    } else if (words.Contains(word, n)) {
      result.accepted = true;
      result.mark = GameMark::kTick;
      result.verdict = conundrum ? kConundrumAcceptedText : kScrambleAcceptedText;
      return result;
    }
  }
  result.mark = GameMark::kCross;
  result.verdict = conundrum ? kConundrumRejectedText : kScrambleRejectedText;
  return result;
}

void ConundrumGame::LayOut() {
  m_phase = GamePhase::kLaidOut;
  m_letters.clear();
  m_word.clear();
  for (LetterButton& b : m_buttons)
    b = LetterButton{' ', false, BaffleButtonState::kUnavailable, LetterTile::kGrey};
  m_pick = ConundrumPick{};
  m_check = CheckResult{};
  m_check.mark = GameMark::kNone;
  m_results.clear();
  m_explanation.clear();
}

bool ConundrumGame::Start() {
  if (m_phase != GamePhase::kLaidOut) return false;
  if (!PickConundrumLetters(m_words, m_random, &m_pick)) return false;
  m_phase = GamePhase::kPlaying;
  m_letters = m_pick.letters;
  m_word.clear();
  for (int i = 0; i < kConundrumLetters; ++i)
    m_buttons[i] =
        LetterButton{m_letters[i], true, BaffleButtonState::kUnavailable, LetterTile::kBlue};
  return true;
}

bool ConundrumGame::ClickLetter(int i) {
  return m_phase == GamePhase::kPlaying && TakeLetter(m_buttons, m_letters, i, &m_word);
}

void ConundrumGame::Clear() {
  if (m_phase != GamePhase::kPlaying) return;
  GiveBackLetters(m_buttons, &m_word);
  m_results.clear();
  m_explanation.clear();
}

void ConundrumGame::End() {
  if (m_phase != GamePhase::kPlaying) return;
  m_phase = GamePhase::kEnded;
  m_check = CheckWord(m_words, m_word, m_letters, CheckMode::kConundrum);
  for (LetterButton& b : m_buttons) {
    b.enabled = false;
    b.tile = LetterTile::kGrey;
  }
  const int count = ListAnagrams(m_words, m_letters, GameActivity::kConundrum, &m_results);
  m_explanation = count == 1 ? kOneNineLetterWordText : kNineLetterWordsText;
}

}  // namespace lexvra::games
