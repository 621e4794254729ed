#include "app/SingleInstance.h"

#include "app/core/Commands.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QtEndian>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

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

// The socket address of path; false when the path does not fit.
bool AddressOf(const QString& path, sockaddr_un* address) {
  const QByteArray native = QFile::encodeName(path);
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (native.isEmpty() || std::size_t(native.size()) >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, native.constData(), std::size_t(native.size()));
  return true;
}

// A socket descriptor, closed with its owner.
class Socket {
 public:
  explicit Socket(int fd = -1) : m_fd(fd) {}
  ~Socket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return m_fd; }
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }

 private:
  int m_fd;
};

// A stream socket connected to path, or -1.
int ConnectTo(const QString& path) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return -1;
  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return -1;
  int status;
  do {
    status = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (status != 0 && errno == EINTR);
  return status == 0 ? socket.release() : -1;
}

// Waits until fd is ready for `events`; false after timeoutMs.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int ready;
  do {
    ready = ::poll(&p, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

bool SendAll(int fd, const QByteArray& bytes, int timeoutMs) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    if (!WaitFor(fd, POLLOUT, timeoutMs)) return false;
    const ssize_t n = ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

}  // namespace

QString InstanceSocketPath() {
  return RuntimeFolder() + QStringLiteral("/lexvra.socket");
}

QString InstanceLockPath() {
  return RuntimeFolder() + QStringLiteral("/lexvra.lock");
}

bool RaiseRunningCopy(const QString& socketPath, int timeoutMs) {
  Socket socket(ConnectTo(socketPath));
  if (socket.get() < 0) return false;
  if (!SendAll(socket.get(), Word(kInstanceQuery), timeoutMs)) return false;
  char answer[4];
  std::size_t got = 0;
  while (got < sizeof answer) {
    if (!WaitFor(socket.get(), POLLIN, timeoutMs)) return false;
    const ssize_t n = ::recv(socket.get(), answer + got, sizeof answer - got, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  if (qFromLittleEndian<quint32>(answer) != kInstanceAnswer) return false;
  SendAll(socket.get(), Word(kInstanceRaise), timeoutMs);
  return true;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() {
  while (!m_connections.empty()) CloseConnection(m_connections.begin()->first);
  if (m_listener >= 0) {
    m_accepting.reset();
    ::close(m_listener);
    // The name goes with the server, so that the next start need not probe.
    ::unlink(QFile::encodeName(m_path).constData());
  }
}

bool InstanceServer::Listen(const QString& socketPath) {
  if (m_listener >= 0) return false;
  sockaddr_un address;
  if (!AddressOf(socketPath, &address)) return false;
  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return false;
  // Bound where it is named, not elsewhere and renamed into place, which
  // would steal the name from a live copy. The runtime folder is the user's
  // own (0700), so no other user reaches it.
  const auto bindHere = [&] {
    return ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  if (!bindHere()) {
    if (errno != EADDRINUSE) return false;
    // The name is taken: by a live server, or by the socket file of a copy
    // that was killed. Only a socket that nobody accepts on is removed.
    Socket probe(ConnectTo(socketPath));
    if (probe.get() >= 0) return false;
    ::unlink(address.sun_path);
    if (!bindHere()) return false;
  }
  if (::listen(socket.get(), 16) != 0) {
    ::unlink(address.sun_path);
    return false;
  }
  m_listener = socket.release();
  m_path = socketPath;
  m_accepting = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
  connect(m_accepting.get(), &QSocketNotifier::activated, this, &InstanceServer::OnNewConnection);
  return true;
}

bool InstanceServer::IsListening() const {
  return m_listener >= 0;
}

void InstanceServer::OnNewConnection() {
  for (;;) {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;  // none left (EAGAIN), or a connection that went away
    }
    Connection& connection = m_connections[fd];
    connection.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(connection.notifier.get(), &QSocketNotifier::activated, this,
            [this, fd] { OnReadable(fd); });
  }
}

void InstanceServer::OnReadable(int fd) {
  auto it = m_connections.find(fd);
  if (it == m_connections.end()) return;
  char bytes[256];
  const ssize_t n = ::recv(fd, bytes, sizeof bytes, 0);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    CloseConnection(fd);  // the other side is done
    return;
  }
  QByteArray& buffer = it->second.pending;
  buffer.append(bytes, n);
  while (buffer.size() >= 4) {
    const quint32 message = qFromLittleEndian<quint32>(buffer.constData());
    buffer.remove(0, 4);
    if (message == kInstanceQuery) {
      // One word on a fresh local socket always fits its buffer; a peer
      // that left early only loses its answer.
      const QByteArray answer = Word(kInstanceAnswer);
      (void)::send(fd, answer.constData(), std::size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    } else if (message == kInstanceRaise) {
      emit raiseRequested();
    }
  }
}

void InstanceServer::CloseConnection(int fd) {
  auto it = m_connections.find(fd);
  if (it == m_connections.end()) return;
  m_connections.erase(it);  // the notifier first, then its descriptor
  ::close(fd);
}

}  // namespace lexvra
