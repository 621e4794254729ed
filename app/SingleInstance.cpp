#include "app/SingleInstance.h"

#include "app/core/InstanceLock.h"
#include "app/core/RuntimeFolder.h"

#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace lexvra {

namespace {

// Connections waiting to be accepted, as many as Qt's local server queues.
constexpr int kListenQueue = 50;

// Whether the process at the other end of the connected socket fd runs as
// this user. The credentials are those it had when it connected or listened.
bool PeerIsThisUser(int fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
  return length == sizeof cred && cred.uid == geteuid();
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

// A descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }

 private:
  int m_fd;
};

// Waits until fd is ready for `events`, for at most timeoutMs.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd ready{fd, events, 0};
  int n;
  do {
    n = ::poll(&ready, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  return n > 0;
}

// A non-blocking stream socket connected to path, or -1. A listener whose
// queue is full is tried again until timeoutMs.
int ConnectTo(const QString& path, int timeoutMs) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return -1;
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return -1;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      return socket.release();
    if (errno == EINTR) continue;
    if (errno != EAGAIN || waited.elapsed() >= timeoutMs) return -1;
    QThread::msleep(5);
  }
}

// Sends all of bytes, waiting at most timeoutMs each time the socket is full.
bool SendAll(int fd, const std::string& bytes, int timeoutMs) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n =
        ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!WaitFor(fd, POLLOUT, timeoutMs)) return false;
    } else {
      return false;
    }
  }
  return true;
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
  Descriptor socket(ConnectTo(socketPath, timeoutMs));
  if (socket.get() < 0) return CopyAnswer::NotListening;
  if (!PeerIsThisUser(socket.get())) return CopyAnswer::NotTheProgram;
  if (!SendAll(socket.get(), EncodeInstanceWord(kInstanceQuery), timeoutMs))
    return CopyAnswer::NotTheProgram;
  std::string answer;
  while (answer.size() < 4) {
    char bytes[4];
    const ssize_t n = ::recv(socket.get(), bytes, 4 - answer.size(), MSG_DONTWAIT);
    if (n > 0) {
      answer.append(bytes, std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!WaitFor(socket.get(), POLLIN, timeoutMs)) return CopyAnswer::NotTheProgram;
    } else {
      return CopyAnswer::NotTheProgram;  // closed, or an error
    }
  }
  if (answer != EncodeInstanceWord(kInstanceAnswer)) return CopyAnswer::NotTheProgram;
  SendAll(socket.get(), EncodeInstanceWord(kInstanceRaise), timeoutMs);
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

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
  m_raiseTimer.setSingleShot(true);
  connect(&m_raiseTimer, &QTimer::timeout, this, [this] {
    m_lastRaise.start();
    emit raiseRequested();
  });
}

InstanceServer::~InstanceServer() {
  while (!m_connections.empty()) Drop(m_connections.begin()->first);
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
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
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
    const Descriptor probe(ConnectTo(socketPath, 500));
    if (probe.get() >= 0) return false;
    ::unlink(address.sun_path);
    if (!bindHere()) return false;
  }
  // Room for starts that connect while the window is busy; those past
  // kMaxConnections are closed once accepted.
  if (::listen(socket.get(), kListenQueue) != 0) {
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
  // One connection a turn of the event loop, as Qt's local server takes
  // them: the connections accepted before are read, answered and closed in
  // between, so that a burst of starts does not meet the limit at once. The
  // notifier comes back while more are waiting.
  int fd;
  do {
    fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && (errno == EINTR || errno == ECONNABORTED));
  if (fd < 0) return;  // none waiting
  // Another user's process has no business here (the folder keeps it out;
  // this holds should the folder not), and a flood of connections costs no
  // more than the limit.
  if (int(m_connections.size()) >= kMaxConnections || !PeerIsThisUser(fd)) {
    ::close(fd);
    return;
  }
  const uint64_t id = m_nextId++;
  Connection& connection = m_connections[id];
  connection.fd = fd;
  connection.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(connection.notifier.get(), &QSocketNotifier::activated, this,
          [this, id] { OnReadable(id); });
  QTimer::singleShot(kConnectionLifeMs, this, [this, id] { Drop(id); });
  OnReadable(id);  // what it sent already
}

void InstanceServer::Drop(uint64_t id) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return;
  // Called from the notifier's own signal too: it stops watching now and
  // goes once that signal has returned; then the descriptor is closed.
  QSocketNotifier* notifier = it->second.notifier.release();
  notifier->setEnabled(false);
  notifier->deleteLater();
  ::close(it->second.fd);
  m_connections.erase(it);
}

void InstanceServer::OnReadable(uint64_t id) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return;
  Connection& connection = it->second;
  InstanceMessageReader& reader = connection.reader;
  for (;;) {
    // No more from the kernel than one message can hold.
    char bytes[kInstanceFrameHeader + kInstanceMaxPayload];
    const std::size_t room = sizeof bytes - reader.Buffered();
    const ssize_t n = ::recv(connection.fd, bytes, room, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;  // all read for now
    if (n <= 0 || !reader.Feed(bytes, std::size_t(n))) {
      Drop(id);  // the other end is done, or sends more than it may
      return;
    }
    InstanceMessage message;
    for (;;) {
      const InstanceMessageReader::Result result = reader.Next(&message);
      if (result == InstanceMessageReader::Result::NeedMore) break;
      if (result == InstanceMessageReader::Result::Malformed ||
          ++connection.messages > kMaxMessagesPerConnection) {
        Drop(id);
        return;
      }
      switch (message.type) {
        case InstanceMessage::Type::Query: {
          // One word on a local socket fits its buffer unless the peer
          // fills it without reading; such a peer only loses its answers.
          const std::string answer = EncodeInstanceWord(kInstanceAnswer);
          (void)::send(connection.fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
          break;
        }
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
