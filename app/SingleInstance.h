// One running copy per user and desktop. The running main window listens on
// a local socket in the user's runtime folder and answers the query message
// with kInstanceAnswer at any time; a new start that gets this answer asks
// it to come to the front and ends without showing anything. A socket that
// answers anything else is not a running copy, and a socket file that nobody
// listens on (left by a killed copy) is taken over.
//
// Messages are 32-bit little-endian words on a Unix stream socket: the query
// (kInstanceQuery) is answered with one word; kInstanceRaise asks the window
// to come to the front and gets no answer. Plain sockets with the event
// loop's notifiers: the start loads no network library.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

namespace lexvra {

constexpr unsigned kInstanceRaise = 0x0401u;

// The per-user socket and lock file ($XDG_RUNTIME_DIR, or Qt's private
// fallback folder when it is unset).
QString InstanceSocketPath();
QString InstanceLockPath();

// Asks a copy listening at socketPath whether it is the program; true when it
// answered kInstanceAnswer and was asked to come to the front. Gives up after
// timeoutMs for each step (a copy that does not answer is not waited for).
bool RaiseRunningCopy(const QString& socketPath, int timeoutMs = 3000);

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  ~InstanceServer() override;
  Q_DISABLE_COPY(InstanceServer)

  // Listens at socketPath; a socket file that no process answers on is
  // removed first. False when another process listens there.
  bool Listen(const QString& socketPath);
  bool IsListening() const;

 signals:
  void raiseRequested();

 private:
  struct Connection {
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray pending;  // bytes of a message not yet whole
  };

  void OnNewConnection();
  void OnReadable(int fd);
  void CloseConnection(int fd);

  int m_listener = -1;
  QString m_path;
  std::unique_ptr<QSocketNotifier> m_accepting;
  std::map<int, Connection> m_connections;
};

}  // namespace lexvra
