#include "app/SingleInstance.h"

#include "app/core/Commands.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace lexvra {

namespace {

QByteArray Word(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

QString RuntimeFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

}  // namespace

QString InstanceSocketPath() {
  return RuntimeFolder() + QStringLiteral("/lexvra.socket");
}

QString InstanceLockPath() {
  return RuntimeFolder() + QStringLiteral("/lexvra.lock");
}

bool PeerIsThisUser(const QLocalSocket& socket) {
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return false;
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
    return false;
  return peer.uid == ::geteuid();
}

bool HandToRunningCopy(const QString& socketPath, const LookupRequest* lookup, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(timeoutMs)) return false;
  // A socket of another user's process is not this user's program, and is
  // told nothing.
  if (!PeerIsThisUser(socket)) return false;
  socket.write(Word(kInstanceQuery));
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  while (answer.size() < 4) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs)) return false;
    answer += socket.read(4 - answer.size());
  }
  if (qFromLittleEndian<quint32>(answer.constData()) != kInstanceAnswer) return false;
  socket.write(lookup ? QByteArray::fromStdString(EncodeLookupRequest(*lookup))
                      : Word(kInstanceRaise));
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return true;
}

InstanceServer::InstanceServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
  connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
}

InstanceServer::~InstanceServer() {
  m_server->close();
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
    if (!PeerIsThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    m_pending.insert(socket, QByteArray());
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      m_pending.remove(socket);
      socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void InstanceServer::OnReadyRead(QLocalSocket* socket) {
  auto found = m_pending.find(socket);
  if (found == m_pending.end()) return;
  QByteArray& buffer = found.value();
  // At most one message is held: a frame's header and its largest payload.
  constexpr qsizetype kMostHeld = qsizetype(kInstanceFrameHeader + kInstanceMaxPayload);
  if (socket->bytesAvailable() > kMostHeld - buffer.size()) {
    socket->abort();
    return;
  }
  buffer += socket->readAll();
  while (buffer.size() >= 4) {
    const quint32 message = ReadInstanceWord(buffer.constData());
    if (message == kInstanceFramed) {
      FrameHeader header;
      if (!ReadFrameHeader(buffer.constData(), std::size_t(buffer.size()), &header))
        return;  // the rest of the header
      if (header.length > kInstanceMaxPayload) {
        // Nothing after it can be framed.
        socket->abort();
        return;
      }
      const qsizetype whole = qsizetype(kInstanceFrameHeader + header.length);
      if (buffer.size() < whole) return;  // the payload
      LookupRequest lookup;
      // A frame of another version or kind is skipped whole.
      const bool read =
          header.version == kInstanceProtocolVersion &&
          ParseLookupRequest(header.kind,
                             std::string_view(buffer.constData() + kInstanceFrameHeader,
                                              std::size_t(header.length)),
                             &lookup);
      buffer.remove(0, whole);
      if (read) emit lookupRequested(lookup);
      continue;
    }
    buffer.remove(0, 4);
    if (message == kInstanceQuery) {
      socket->write(Word(kInstanceAnswer));
      socket->flush();
    } else if (message == kInstanceRaise) {
      emit raiseRequested();
    }
  }
}

}  // namespace lexvra
