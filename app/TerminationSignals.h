// SIGTERM and SIGHUP (a logout, `kill`, a closed terminal) close the
// window as the user closing it does, so the shutdown sequence runs and
// the settings are written; SIGINT (Ctrl+C in the terminal that started
// the program) does the same. The handler only writes a byte to a pipe;
// the event loop reads it and emits received().
#pragma once

#include <QObject>

class QSocketNotifier;

namespace lexvra {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one instance at a time.
  explicit TerminationSignals(QObject* parent = nullptr);
  // Restores the default handlers.
  ~TerminationSignals() override;
  Q_DISABLE_COPY(TerminationSignals)

 signals:
  void received(int signal);

 private:
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace lexvra
