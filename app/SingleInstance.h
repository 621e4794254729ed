// One running copy per user and desktop. The running main window listens on
// a local socket in the user's runtime folder and answers the query message
// with kInstanceAnswer at any time; a new start that gets this answer asks
// it to come to the front and ends without showing anything. A socket that
// answers anything else is not a running copy, and a socket file that nobody
// listens on (left by a killed copy) is taken over.
//
// Messages are 32-bit little-endian words: the query (kInstanceQuery) is
// answered with one word; kInstanceRaise asks the window to come to the front
// and gets no answer; a framed lookup (app/core/LookupRequest.h) asks it to
// look a word or the selection up, and gets no answer. Both ends refuse a
// peer that is not the same user (its credentials, SO_PEERCRED), and a frame
// that claims more than its limit ends the conversation.
#pragma once

#include "app/core/LookupRequest.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace lexvra {

constexpr unsigned kInstanceRaise = 0x0401u;

// The per-user socket and lock file ($XDG_RUNTIME_DIR, or Qt's private
// fallback folder when it is unset).
QString InstanceSocketPath();
QString InstanceLockPath();

// Asks a copy listening at socketPath whether it is the program; true when it
// answered kInstanceAnswer and was handed the request: lookup, or, when null,
// to come to the front. Gives up after timeoutMs for each step (a copy that
// does not answer is not waited for); a copy of another user is not asked.
bool HandToRunningCopy(const QString& socketPath, const LookupRequest* lookup,
                       int timeoutMs = 3000);
inline bool RaiseRunningCopy(const QString& socketPath, int timeoutMs = 3000) {
  return HandToRunningCopy(socketPath, nullptr, timeoutMs);
}

// Whether the process at the other end of socket is this process's user.
bool PeerIsThisUser(const QLocalSocket& socket);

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
  // Another start handed a lookup over.
  void lookupRequested(const lexvra::LookupRequest& lookup);

 private:
  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);

  QLocalServer* m_server;
  QHash<QLocalSocket*, QByteArray> m_pending;
};

}  // namespace lexvra
