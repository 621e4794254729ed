// One running copy per user and desktop. The copy that holds the instance
// lock (app/core/InstanceLock.h) in the user's runtime folder serves: it
// listens on a local socket beside the lock and answers the query message
// with kInstanceAnswer at any time. A start that cannot take the lock
// connects (retrying while the serving copy comes up), gets that answer,
// asks it to come to the front and ends without showing anything. Both
// sides check that the other end of the socket is the same user; a socket
// that answers anything else is not a running copy. The messages are those
// of app/core/InstanceMessages.h, on a Unix stream socket watched by the
// event loop's notifiers: the start loads no network library.
#pragma once

#include "app/core/InstanceMessages.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>

class QSocketNotifier;

namespace lexvra {

class InstanceLock;

// The per-user socket and lock file, in the runtime folder
// (app/core/RuntimeFolder.h); both "" when there is no private folder,
// with the reason in problem.
struct InstanceFiles {
  QString socket;
  QString lock;
  QString problem;
};
InstanceFiles InstanceFilesOfThisUser();

enum class CopyAnswer {
  Raised,         // the program answered and was asked to come to the front
  NotListening,   // nothing accepts connections at the socket
  NotTheProgram,  // something answered otherwise, or not in time, or it is
                  // another user's
};

// Asks a copy listening at socketPath whether it is the program and, if so,
// to come to the front. Gives up after timeoutMs for each step.
CopyAnswer AskRunningCopy(const QString& socketPath, int timeoutMs = 3000);
inline bool RaiseRunningCopy(const QString& socketPath, int timeoutMs = 3000) {
  return AskRunningCopy(socketPath, timeoutMs) == CopyAnswer::Raised;
}

enum class InstanceRole {
  Serve,       // this start holds the lock: it runs and listens
  HandedOver,  // the serving copy came to the front: this start ends
  Alone,       // no service: this start runs without listening
};

// Takes the lock or hands over to the copy that holds it. A start that
// cannot take the lock asks the copy at the socket, and retries both for up
// to waitMs while that copy is still coming up (it holds the lock before it
// listens) or going away (its lock is then free). A holder that answers as
// something else, or never listens, leaves this start Alone.
InstanceRole ClaimInstance(const InstanceFiles& files, InstanceLock* lock, int waitMs = 1000);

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

  // What one connection may cost: connections at once, messages each, and
  // how long one may stay open.
  static constexpr int kMaxConnections = 16;
  static constexpr int kMaxMessagesPerConnection = 64;
  static constexpr int kConnectionLifeMs = 5000;
  // Raise requests closer together than this make one.
  static constexpr int kRaiseIntervalMs = 250;

 signals:
  // At most once every kRaiseIntervalMs, however many starts ask.
  void raiseRequested();

 private:
  struct Connection {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    InstanceMessageReader reader;
    int messages = 0;
  };

  void OnNewConnection();
  void OnReadable(uint64_t id);
  void Drop(uint64_t id);
  void RequestRaise();

  int m_listener = -1;
  QString m_path;
  std::unique_ptr<QSocketNotifier> m_accepting;
  // By a number of their own: a closed connection's descriptor is reused.
  std::map<uint64_t, Connection> m_connections;
  uint64_t m_nextId = 1;
  QTimer m_raiseTimer;
  QElapsedTimer m_lastRaise;
};

}  // namespace lexvra
