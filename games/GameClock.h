// The clock of the timed games: counts the seconds left on the wall clock
// and says what the clock bar shows. The window ticks it four times a
// second; a tick that sees no new second changes nothing.
#pragma once

#include <cstdint>
#include <string>

namespace lexvra::games {

constexpr const char* kTimeUpText = "Time's up!";
constexpr const char* kGameStoppedText = "Game stopped";
constexpr const char* kTimerStoppedText = "Timer stopped";

// The wall clock in whole seconds; tests give a clock of their own.
class GameTimeSource {
 public:
  virtual ~GameTimeSource() = default;
  virtual std::int64_t NowSeconds() = 0;
};

// The system's clock (time()).
GameTimeSource& SystemGameTime();

// "%d:%02d": minutes, then seconds (3:00, 0:59). A negative count reads 0:00.
std::string FormatClock(int seconds);

class GameClock {
 public:
  enum class TickResult {
    kNone,    // not running, or no new second
    kStep,    // one second less; the bar advances by one
    kTimeUp,  // the end time is reached: the game ends
  };

  // Not running; the bar full at duration and "Timer stopped" (a new
  // layout, or a game abandoned without its end).
  void Reset(int duration);

  // Starts a game of duration seconds at now: the bar empty, the text the
  // whole duration ("3:00").
  void Start(int duration, std::int64_t now);

  // One tick at now. Each new second takes one off the remaining seconds,
  // however many have passed; the end is decided by the end time, so a late
  // tick can end the game while the bar still shows a second or two.
  TickResult Tick(std::int64_t now);

  // Stop or Check during a game: the bar full, "Game stopped". Returns
  // false (changing nothing) when the clock was not running.
  bool Stop();

  bool Running() const { return m_running; }
  int Duration() const { return m_duration; }
  int Remaining() const { return m_remaining; }
  // Elapsed seconds as the bar counts them (0 to Duration()).
  int Position() const { return m_position; }
  const std::string& Text() const { return m_text; }

 private:
  bool m_running = false;
  int m_duration = 0;
  int m_remaining = 0;
  int m_position = 0;
  std::int64_t m_end = 0;
  std::int64_t m_lastSeen = 0;
  std::string m_text;
};

}  // namespace lexvra::games
