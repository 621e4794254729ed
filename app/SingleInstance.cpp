#include "app/SingleInstance.h"

#include "app/core/InstanceLock.h"
#include "app/core/RuntimeFolder.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace lexvra {

namespace {

// Whether the process at the other end of the connected socket fd runs as
// this user. The credentials are those it had when it connected or listened.
bool PeerIsThisUser(qintptr fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return length == sizeof cred && cred.uid == geteuid();
}

void Write(QLocalSocket* socket, const std::string& bytes) {
  socket->write(bytes.data(), qint64(bytes.size()));
}

}  // namespace

InstanceFiles InstanceFilesOfThisUser() {
  const RuntimeFolderChoice folder = RuntimeFolder();
  InstanceFiles files;
  if (folder.path.empty()) {
    files.problem = QString::fromLocal8Bit(folder.problem.c_str());
    return files;
  }
  const QString dir = QFile::decodeName(folder.path.c_str());
  files.socket = dir + QStringLiteral("/lexvra.socket");
  files.lock = dir + QStringLiteral("/lexvra.lock");
  return files;
}

CopyAnswer AskRunningCopy(const QString& socketPath, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(timeoutMs)) return CopyAnswer::NotListening;
  if (!PeerIsThisUser(socket.socketDescriptor())) return CopyAnswer::NotTheProgram;
  Write(&socket, EncodeInstanceWord(kInstanceQuery));
  if (!socket.waitForBytesWritten(timeoutMs)) return CopyAnswer::NotTheProgram;
  QByteArray answer;
  while (answer.size() < 4) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
      return CopyAnswer::NotTheProgram;
    answer += socket.read(4 - answer.size());
  }
  if (answer.toStdString() != EncodeInstanceWord(kInstanceAnswer)) return CopyAnswer::NotTheProgram;
  Write(&socket, EncodeInstanceWord(kInstanceRaise));
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return CopyAnswer::Raised;
}

InstanceRole ClaimInstance(const InstanceFiles& files, InstanceLock* lock, int waitMs) {
  if (files.lock.isEmpty()) return InstanceRole::Alone;
  const std::string lockPath = QFile::encodeName(files.lock).toStdString();
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (lock->TryTake(lockPath)) return InstanceRole::Serve;
    switch (AskRunningCopy(files.socket)) {
      case CopyAnswer::Raised:
        return InstanceRole::HandedOver;
      case CopyAnswer::NotTheProgram:
        return InstanceRole::Alone;
      case CopyAnswer::NotListening:
        break;  // the holder is still coming up, or is going
    }
    if (waited.elapsed() >= waitMs) return InstanceRole::Alone;
    QThread::msleep(20);
  }
}

InstanceServer::InstanceServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
  connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
  m_raiseTimer.setSingleShot(true);
  connect(&m_raiseTimer, &QTimer::timeout, this, [this] {
    m_lastRaise.start();
    emit raiseRequested();
  });
}

InstanceServer::~InstanceServer() {
  m_server->close();
  qDeleteAll(m_connections);
}

bool InstanceServer::Listen(const QString& socketPath) {
  // No socket options: with them the server binds elsewhere and renames the
  // socket into place, which would steal the name from a live copy. The
  // runtime folder is the user's own (0700), so no other user reaches it.
  if (m_server->listen(socketPath)) return true;
  if (m_server->serverError() != QAbstractSocket::AddressInUseError) return false;
  // The name is taken: by a live server, or by the socket file of a copy that
  // was killed. Only a socket that nobody accepts on is removed.
  QLocalSocket probe;
  probe.connectToServer(socketPath);
  if (probe.waitForConnected(500)) {
    probe.disconnectFromServer();
    return false;
  }
  QLocalServer::removeServer(socketPath);
  return m_server->listen(socketPath);
}

bool InstanceServer::IsListening() const {
  return m_server->isListening();
}

void InstanceServer::OnNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    // Another user's process has no business here (the folder keeps it out;
    // this holds should the folder not), and a flood of connections costs
    // no more than the limit.
    if (m_connections.size() >= kMaxConnections || !PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    m_connections.insert(socket, new Connection);
    // Qt reads no more from the kernel than one message can hold.
    socket->setReadBufferSize(qint64(kInstanceFrameHeader + kInstanceMaxPayload));
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Drop(socket); });
    QTimer::singleShot(kConnectionLifeMs, socket, [this, socket] { Drop(socket); });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void InstanceServer::Drop(QLocalSocket* socket) {
  Connection* connection = m_connections.take(socket);
  if (!connection) return;
  delete connection;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void InstanceServer::OnReadyRead(QLocalSocket* socket) {
  Connection* connection = m_connections.value(socket);
  if (!connection) return;
  InstanceMessageReader& reader = connection->reader;
  while (socket->bytesAvailable() > 0) {
    const qint64 room = qint64(kInstanceFrameHeader + kInstanceMaxPayload - reader.Buffered());
    const QByteArray bytes = socket->read(room);
    if (bytes.isEmpty() || !reader.Feed(bytes.constData(), std::size_t(bytes.size()))) {
      Drop(socket);
      return;
    }
    InstanceMessage message;
    for (;;) {
      const InstanceMessageReader::Result result = reader.Next(&message);
      if (result == InstanceMessageReader::Result::NeedMore) break;
      if (result == InstanceMessageReader::Result::Malformed ||
          ++connection->messages > kMaxMessagesPerConnection) {
        Drop(socket);
        return;
      }
      switch (message.type) {
        case InstanceMessage::Type::Query:
          Write(socket, EncodeInstanceWord(kInstanceAnswer));
          socket->flush();
          break;
        case InstanceMessage::Type::Raise:
          RequestRaise();
          break;
        case InstanceMessage::Type::Framed:  // no kinds yet: skipped whole
        case InstanceMessage::Type::Unknown:
          break;
      }
    }
  }
}

void InstanceServer::RequestRaise() {
  if (m_raiseTimer.isActive()) return;  // one is on its way
  const qint64 since = m_lastRaise.isValid() ? m_lastRaise.elapsed() : kRaiseIntervalMs;
  if (since >= kRaiseIntervalMs) {
    m_lastRaise.start();
    emit raiseRequested();
    return;
  }
  m_raiseTimer.start(int(kRaiseIntervalMs - since));
}

}  // namespace lexvra
