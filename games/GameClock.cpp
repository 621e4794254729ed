/*
 * Keeps two measures of a game's time: a displayed count that drops by one per effective tick, and
 * a fixed end time that alone decides when time is up.
 */
#include "games/GameClock.h"

#include <cstdio>
#include <ctime>

namespace lexvra::games {
namespace {

class SystemTime : public GameTimeSource {
 public:
  std::int64_t NowSeconds() override { return std::int64_t(std::time(nullptr)); }
};

}  // namespace

GameTimeSource& SystemGameTime() {
  static SystemTime clock;
  return clock;
}

std::string FormatClock(int seconds) {
  // After this clamp, 75 gives 1:15 and -3 gives 0:00.
  if (seconds < 0) seconds = 0;
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

void GameClock::Reset(int duration) {
  m_running = false;
  m_duration = duration;
  m_remaining = duration;
  m_position = duration;
  m_text = kTimerStoppedText;
}

void GameClock::Start(int duration, std::int64_t now) {
  m_running = true;
  m_duration = duration;
  m_remaining = duration;
  m_position = 0;
  m_end = now + duration;
  m_lastSeen = now;
  m_text = FormatClock(duration);
}

GameClock::TickResult GameClock::Tick(std::int64_t now) {
  // A wall clock set back also ends here, and ticks count again only once it passes m_lastSeen.
  if (!m_running || now <= m_lastSeen) return TickResult::kNone;
  // Started with 60 at time 100, ticks at 101 and 104 leave 58, yet the end stays at 160.
  --m_remaining;
  m_lastSeen = now;
  m_text = FormatClock(m_remaining);
  if (m_position < m_duration) ++m_position;
  if (now < m_end) return TickResult::kStep;
  m_running = false;
  m_text = kTimeUpText;
  m_position = m_duration;
  return TickResult::kTimeUp;
}

bool GameClock::Stop() {
  if (!m_running) return false;
  m_running = false;
  m_position = m_duration;
  m_text = kGameStoppedText;
  return true;
}

}  // namespace lexvra::games
