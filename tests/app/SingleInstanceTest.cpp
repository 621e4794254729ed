// One running copy per user: the query and its answer, a server that answers
// something else, a socket file left by a killed copy, and the whole program
// started twice in real processes.
#include "tests/app/AppTestSupport.h"

#include "app/SingleInstance.h"
#include "app/core/InstanceLock.h"
#include "app/core/InstanceMessages.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <thread>
#include <vector>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

// Runs RaiseRunningCopy on another thread while this one serves events.
bool RaiseFromAnotherThread(const QString& path) {
  std::atomic<int> result{-1};
  std::thread client([&] { result = RaiseRunningCopy(path, 2000) ? 1 : 0; });
  QElapsedTimer timer;
  timer.start();
  while (result.load() < 0 && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  client.join();
  return result.load() == 1;
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_dir.isValid()); }
  void runningCopyAnswersAndComesToTheFront();
  void serverWithAnotherAnswerIsNotACopy();
  void socketLeftByAKilledCopyIsTakenOver();
  void secondProcessRaisesTheFirstAndEnds();
  void aFloodOfRequestsIsBoundedAndCoalesced();
  void anotherUsersConnectionIsRefused();
  void aStartWaitsForTheCopyThatHoldsTheLock();

 private:
  QTemporaryDir m_dir;
};

void SingleInstanceTest::runningCopyAnswersAndComesToTheFront() {
  const QString path = m_dir.filePath(QStringLiteral("a.socket"));
  InstanceServer server;
  QVERIFY(server.Listen(path));
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  QVERIFY(RaiseFromAnotherThread(path));
  QTRY_COMPARE(raised.count(), 1);
  // A second server on the same name does not take it from a live one.
  InstanceServer second;
  QVERIFY(!second.Listen(path));
  QVERIFY(server.IsListening());
}

void SingleInstanceTest::serverWithAnotherAnswerIsNotACopy() {
  const QString path = m_dir.filePath(QStringLiteral("b.socket"));
  QLocalServer foreign;
  QVERIFY(foreign.listen(path));
  connect(&foreign, &QLocalServer::newConnection, this, [&foreign] {
    QLocalSocket* socket = foreign.nextPendingConnection();
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
      socket->readAll();
      QByteArray answer(4, '\0');
      qToLittleEndian<quint32>(0x12345678u, answer.data());
      socket->write(answer);
    });
  });
  QVERIFY(!RaiseFromAnotherThread(path));
  // Nothing at all listening: no copy either.
  QVERIFY(!RaiseRunningCopy(m_dir.filePath(QStringLiteral("none.socket")), 500));
}

void SingleInstanceTest::socketLeftByAKilledCopyIsTakenOver() {
  // A bound socket file that nobody listens on, as a killed copy leaves it.
  const QString path = m_dir.filePath(QStringLiteral("c.socket"));
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  QVERIFY(size_t(native.size()) < sizeof address.sun_path);
  memcpy(address.sun_path, native.constData(), size_t(native.size()));
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  QVERIFY(fd >= 0);
  QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
  QVERIFY(QFile::exists(path));

  InstanceServer server;
  QVERIFY(server.Listen(path));
  QVERIFY(RaiseFromAnotherThread(path));
}

void SingleInstanceTest::secondProcessRaisesTheFirstAndEnds() {
  const QString dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(dictionary));
  QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
  QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
  const QString socketPath = m_dir.filePath(QStringLiteral("runtime/lexvra.socket"));
  const QStringList arguments{QStringLiteral("--dict"), dictionary};

  auto start = [&](QProcess& process) {
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(LEXVRA_PROGRAM), arguments);
    QVERIFY(process.waitForStarted());
  };
  auto answering = [&] {
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    return probe.waitForConnected(200);
  };

  QProcess first;
  start(first);
  QTRY_VERIFY_WITH_TIMEOUT(answering(), 10000);

  QProcess second;
  start(second);
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QCOMPARE(first.state(), QProcess::Running);

  // A killed copy leaves its socket and lock file behind; the next start
  // takes them over and runs.
  first.kill();
  QVERIFY(first.waitForFinished(5000));
  QVERIFY(QFile::exists(socketPath));
  QProcess third;
  start(third);
  QTRY_VERIFY_WITH_TIMEOUT(answering(), 10000);
  QCOMPARE(third.state(), QProcess::Running);
  QVERIFY(RaiseRunningCopy(socketPath, 2000));
  third.kill();
  QVERIFY(third.waitForFinished(5000));
}

namespace {

// A raw connection to path that writes bytes and stays open.
int ConnectAndWrite(const QString& path, const std::string& bytes) {
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, native.constData(), size_t(native.size()));
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) break;
    done += std::size_t(n);
  }
  return fd;
}

}  // namespace

void SingleInstanceTest::aFloodOfRequestsIsBoundedAndCoalesced() {
  const QString path = m_dir.filePath(QStringLiteral("flood.socket"));
  InstanceServer server;
  QVERIFY(server.Listen(path));
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  // 20,000 raise requests on one connection, and as many connections as a
  // start could open, each asking to come to the front: the window is
  // asked a few times a second at most, and the connections are dropped.
  std::string flood;
  for (int i = 0; i < 20000; ++i) flood += EncodeInstanceWord(kInstanceRaise);
  std::atomic<int> flooded{-1};
  std::thread writer([&] { flooded = ConnectAndWrite(path, flood); });
  std::vector<int> others;
  for (int i = 0; i < 40; ++i)
    others.push_back(ConnectAndWrite(path, EncodeInstanceWord(kInstanceRaise)));
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 1200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  writer.join();
  QVERIFY(raised.count() >= 1);
  QVERIFY2(raised.count() <= 1 + 1200 / InstanceServer::kRaiseIntervalMs + 1,
           qPrintable(QString::number(raised.count())));
  // The flooding connection was closed by the server: its end reads the
  // end of the stream, or a reset for what the server left unread.
  QVERIFY(flooded.load() >= 0);
  char byte;
  const ssize_t got = recv(flooded.load(), &byte, 1, MSG_DONTWAIT);
  QVERIFY2(got == 0 || (got < 0 && errno == ECONNRESET), qPrintable(QString::number(errno)));
  close(flooded.load());
  for (int fd : others) {
    if (fd >= 0) close(fd);
  }
  // A well-behaved start still gets its answer.
  QVERIFY(RaiseFromAnotherThread(path));
  // A frame that claims too much is the end of its connection too.
  std::string bad = EncodeFramedMessage(1, "");
  bad[13] = char(0x7F);
  const int fd = ConnectAndWrite(path, bad + EncodeInstanceWord(kInstanceQuery));
  QVERIFY(fd >= 0);
  QTRY_VERIFY([&] {
    char c;
    const ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno == ECONNRESET);
  }());
  close(fd);
}

void SingleInstanceTest::anotherUsersConnectionIsRefused() {
  if (geteuid() != 0) QSKIP("needs root to connect as another user");
  const QString path = m_dir.filePath(QStringLiteral("peer.socket"));
  InstanceServer server;
  QVERIFY(server.Listen(path));
  QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                          QFileDevice::ReadOther);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther);
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  // A child that becomes another user asks the query and reports whether
  // it got an answer.
  int report[2];
  QCOMPARE(pipe(report), 0);
  const pid_t child = fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    close(report[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const int fd = ConnectAndWrite(
        path, EncodeInstanceWord(kInstanceQuery) + EncodeInstanceWord(kInstanceRaise));
    char answer[4];
    const ssize_t n = fd < 0 ? -1 : read(fd, answer, sizeof answer);
    const char got = n == 4 ? 'a' : 'n';
    (void)!write(report[1], &got, 1);
    _exit(fd < 0 ? 4 : 0);
  }
  close(report[1]);
  char got = 0;
  QElapsedTimer timer;
  timer.start();
  fcntl(report[0], F_SETFL, O_NONBLOCK);
  while (read(report[0], &got, 1) != 1 && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  int status = 0;
  waitpid(child, &status, 0);
  close(report[0]);
  QCOMPARE(WEXITSTATUS(status), 0);
  QCOMPARE(got, 'n');
  QCOMPARE(raised.count(), 0);
}

void SingleInstanceTest::aStartWaitsForTheCopyThatHoldsTheLock() {
  InstanceFiles files;
  files.socket = m_dir.filePath(QStringLiteral("later.socket"));
  files.lock = m_dir.filePath(QStringLiteral("later.lock"));
  InstanceLock serving;
  QVERIFY(serving.TryTake(QFile::encodeName(files.lock).toStdString()));
  // The holder starts listening a while after taking the lock, as a copy
  // that is still starting does; the start waits for it and hands over.
  InstanceServer server;
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  QTimer::singleShot(300, &server, [&] { QVERIFY(server.Listen(files.socket)); });
  std::atomic<int> role{-1};
  std::thread start([&] {
    InstanceLock lock;
    role = int(ClaimInstance(files, &lock, 1000));
  });
  QElapsedTimer timer;
  timer.start();
  while (role.load() < 0 && timer.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  start.join();
  QCOMPARE(role.load(), int(InstanceRole::HandedOver));
  QTRY_COMPARE(raised.count(), 1);

  // A holder that never listens: the start runs on its own after a second.
  InstanceFiles silent = files;
  silent.socket = m_dir.filePath(QStringLiteral("never.socket"));
  InstanceLock lock;
  timer.restart();
  QCOMPARE(ClaimInstance(silent, &lock, 1000), InstanceRole::Alone);
  QVERIFY(timer.elapsed() >= 1000);
  QVERIFY(!lock.Held());
  // Once the holder is gone, the lock is this start's.
  serving.Release();
  QCOMPARE(ClaimInstance(silent, &lock, 1000), InstanceRole::Serve);
  QVERIFY(lock.Held());
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
