// SettingsStore: the one place that decides when the settings file is read
// and written. The main window reads the settings through it once at
// start-up and tells it whenever a setting or the window's place changes;
// the store writes the file (atomically, app/core/SettingsFile.h) a moment
// after the last change, at once when told to flush (closing the window),
// and before the process ends by exit() without closing it, as Qt ends it
// when the display goes away. So a kill, a crash or a lost display costs at
// most the changes of the last moment.
//
// Failures are said once each, through the report callback, naming the
// file and the reason: a file that cannot be read (the program then goes
// on with the defaults and never writes over what it could not read), and
// one that cannot be written (said at start-up when it is read-only, or at
// the first failed write).
#pragma once

#include "app/core/Settings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace lexvra {

class SettingsStore : public QObject {
  Q_OBJECT
 public:
  // path: the settings file ("" for none: nothing is read or written).
  SettingsStore(const QString& path, std::function<void(const QString&)> report,
                QObject* parent = nullptr);
  ~SettingsStore() override;
  Q_DISABLE_COPY(SettingsStore)

  // Reads the file; the defaults when it is missing or cannot be read.
  Settings Load();

  // The values to keep and the window's outer rectangle (none: the one in
  // the file stays, as for a minimised window). Written kWriteDelayMs after
  // the last call, unless flushed first.
  void Changed(const Settings& settings, std::optional<ScreenRect> position);

  // Writes what Changed last gave, now, if it is not written yet.
  void Flush();

  bool Pending() const { return m_pending; }
  QString Path() const { return m_path; }

  static constexpr int kWriteDelayMs = 500;

 private:
  void Write();
  void Report(const QString& what, const std::string& reason);
  static void FlushAtExit();

  QString m_path;
  std::string m_nativePath;
  std::function<void(const QString&)> m_report;
  QTimer m_timer;
  Settings m_settings;
  std::optional<ScreenRect> m_position;
  bool m_pending = false;
  bool m_writable = true;  // false: never written this run
  bool m_toldWriteFailure = false;
};

}  // namespace lexvra
