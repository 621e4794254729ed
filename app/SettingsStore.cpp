/*
 * Keeps the latest settings and window rectangle in memory and saves them together once changes
 * settle. Load comes first, as it finds out whether the file may be written; Changed then stores
 * the values and starts the timer. Write is reached from the timer, Flush or the exit handler, and
 * does nothing once m_writable is false.
 */
#include "app/SettingsStore.h"

#include "app/core/SettingsFile.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace lexvra {

namespace {

// The store whose pending changes are written if the process ends by exit()
// with the window still open; only platform-free code runs then.
SettingsStore* g_live = nullptr;

}  // namespace

SettingsStore::SettingsStore(const QString& path, std::function<void(const QString&)> report,
                             QObject* parent)
    : QObject(parent),
      m_path(path),
      m_nativePath(QFile::encodeName(path).toStdString()),
      m_report(std::move(report)) {
  setObjectName(QStringLiteral("settingsStore"));
  m_timer.setSingleShot(true);
  m_timer.setInterval(kWriteDelayMs);
  connect(&m_timer, &QTimer::timeout, this, &SettingsStore::Write);
  // The static makes the registration happen once per process, however many stores are made; the
  // handler serves whichever g_live points to.
  static const bool registered = std::atexit(&SettingsStore::FlushAtExit) == 0;
  (void)registered;
  g_live = this;
}

// Nothing is written here: changes still pending need a Flush before.
SettingsStore::~SettingsStore() {
  if (g_live == this) g_live = nullptr;
}

void SettingsStore::FlushAtExit() {
  if (!g_live || !g_live->m_pending) return;
  // No window is left to say a failure in: it goes to the terminal.
  g_live->m_report = nullptr;
  g_live->Write();
}

void SettingsStore::Report(const QString& what, const std::string& reason) {
  // Both values go into one arg call, so a "%2" within the path is not taken for a place marker.
  const QString text = what.arg(m_path, QString::fromLocal8Bit(reason.c_str()));
  if (m_report) {
    m_report(text);
  } else {
    std::fprintf(stderr, "lexvra: %s\n", text.toLocal8Bit().constData());
  }
}

Settings SettingsStore::Load() {
  if (m_path.isEmpty()) {
    m_writable = false;
    return Settings{};
  }
  SettingsFile file;
  std::string problem;
  // A failure that gives no problem text is not reported and goes on to ReadSettings.
  if (!file.Load(m_nativePath, &problem) && !problem.empty()) {
    // Never written over: what is there may be the user's.
    m_writable = false;
    Report(QStringLiteral("Settings cannot be read from %1: %2. The defaults are used, and "
                          "settings changed now are not saved."),
           problem);
    return Settings{};
  }
  const std::string unwritable = SettingsWriteProblem(m_nativePath);
  if (!unwritable.empty()) {
    m_writable = false;
    Report(QStringLiteral("Settings cannot be saved to %1: %2."), unwritable);
  }
  return ReadSettings(file);
}

void SettingsStore::Changed(const Settings& settings, std::optional<ScreenRect> position) {
  m_settings = settings;
  m_position = position;
  if (!m_writable) return;
  m_pending = true;
  // Starting again resets the delay: changes at 0, 300 and 600 ms give one write, at 1100 ms.
  m_timer.start();
}

void SettingsStore::Flush() {
  m_timer.stop();
  if (m_pending) Write();
}

void SettingsStore::Write() {
  m_timer.stop();
  // Cleared before the save, so a failed one is tried again only after the next Changed.
  m_pending = false;
  if (!m_writable) return;
  std::string problem;
  if (SaveSettings(m_nativePath, m_settings, m_position ? &*m_position : nullptr, &problem)) return;
  if (m_toldWriteFailure) return;
  m_toldWriteFailure = true;
  Report(QStringLiteral("Settings cannot be saved to %1: %2."), problem);
}

}  // namespace lexvra
