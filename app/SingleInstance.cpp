#include "app/SingleInstance.h"

#include "app/core/Commands.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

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

bool RaiseRunningCopy(const QString& socketPath, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(Word(kInstanceQuery));
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  while (answer.size() < 4) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs)) return false;
    answer += socket.read(4 - answer.size());
  }
  if (qFromLittleEndian<quint32>(answer.constData()) != kInstanceAnswer) return false;
  socket.write(Word(kInstanceRaise));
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
  QByteArray& buffer = m_pending[socket];
  buffer += socket->readAll();
  while (buffer.size() >= 4) {
    const quint32 message = qFromLittleEndian<quint32>(buffer.constData());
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
