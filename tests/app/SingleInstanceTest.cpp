// One running copy per user: the query and its answer, a server that answers
// something else, a socket file left by a killed copy, lookups handed over,
// and the whole program started twice in real processes, also with a
// lookup.
#include "tests/app/AppTestSupport.h"

#include "app/SingleInstance.h"
#include "app/core/InstanceLock.h"
#include "app/core/InstanceMessages.h"
#include "app/core/LookupRequest.h"
#include "presentation/widgets/CHeadView2.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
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

// Hands lookup to the copy at path from another thread while this one serves
// events.
bool HandFromAnotherThread(const QString& path, const LookupRequest& lookup) {
  std::atomic<int> result{-1};
  std::thread client(
      [&] { result = AskRunningCopy(path, 2000, &lookup) == CopyAnswer::Raised ? 1 : 0; });
  QElapsedTimer timer;
  timer.start();
  while (result.load() < 0 && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  client.join();
  return result.load() == 1;
}

QByteArray WordBytes(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

QByteArray Frame(quint32 version, quint32 kind, const QByteArray& payload) {
  return WordBytes(kInstanceFramed) + WordBytes(version) + WordBytes(kind) +
         WordBytes(quint32(payload.size())) + payload;
}

// A python3 of the system run as the unprivileged user nobody, for a peer of
// another user; "" when this test cannot make one (not root, no setpriv).
QString OtherUserPython() {
  if (::geteuid() != 0) return QString();
  if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) return QString();
  if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable()) return QString();
  return QStringLiteral("/usr/bin/python3");
}

void RunAsOtherUser(QProcess& process, const QString& script) {
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(
      QStringLiteral("setpriv"),
      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
       QStringLiteral("--clear-groups"), OtherUserPython(), QStringLiteral("-c"), script});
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
  void lookupsAreHandedOver();
  void framesThatAreNoLookupAreSkipped();
  void anotherUsersCopyIsHandedNothing();
  void aSecondStartHandsTheLookupToTheRunningWindow();

 private:
  // A folder other users may enter, for a socket they can reach.
  QString SharedFolder();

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

void SingleInstanceTest::lookupsAreHandedOver() {
  const QString path = m_dir.filePath(QStringLiteral("d.socket"));
  InstanceServer server;
  QVERIFY(server.Listen(path));
  QList<LookupRequest> handed;
  connect(&server, &InstanceServer::lookupRequested, this,
          [&handed](const LookupRequest& lookup) { handed << lookup; });
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  QVERIFY(HandFromAnotherThread(
      path, {LookupRequest::Kind::Word, "ice cream", "kwin-1:2:org.lexivara.lexvra"}));
  QVERIFY(HandFromAnotherThread(path, {LookupRequest::Kind::Selection, "", ""}));
  QTRY_COMPARE(handed.size(), 2);
  QCOMPARE(int(handed[0].kind), int(LookupRequest::Kind::Word));
  QCOMPARE(handed[0].text, std::string("ice cream"));
  QCOMPARE(handed[0].token, std::string("kwin-1:2:org.lexivara.lexvra"));
  QCOMPARE(int(handed[1].kind), int(LookupRequest::Kind::Selection));
  // A lookup is no raise request of its own.
  QCOMPARE(raised.count(), 0);
}

void SingleInstanceTest::framesThatAreNoLookupAreSkipped() {
  const QString path = m_dir.filePath(QStringLiteral("e.socket"));
  InstanceServer server;
  QVERIFY(server.Listen(path));
  QList<LookupRequest> handed;
  connect(&server, &InstanceServer::lookupRequested, this,
          [&handed](const LookupRequest& lookup) { handed << lookup; });
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  QLocalSocket client;
  client.connectToServer(path);
  QVERIFY(client.waitForConnected(2000));
  const QByteArray word = QByteArray("\0\0zebra", 7);
  // Skipped whole, each, and the conversation goes on: another version,
  // another kind, a payload that is no request; a frame cut in two pieces is
  // read whole.
  client.write(Frame(2, kLookupWordKind, word));
  client.write(Frame(kInstanceProtocolVersion, 9, word));
  client.write(Frame(kInstanceProtocolVersion, kLookupWordKind, QByteArray("\0\0caf\xe9", 6)));
  const QByteArray whole = Frame(kInstanceProtocolVersion, kLookupWordKind, word);
  client.write(whole.left(10));
  client.flush();
  QTest::qWait(100);
  client.write(whole.mid(10) + WordBytes(kInstanceRaise));
  QTRY_COMPARE(raised.count(), 1);
  QCOMPARE(handed.size(), 1);
  QCOMPARE(handed[0].text, std::string("zebra"));
  // The server still answers others.
  QVERIFY(RaiseFromAnotherThread(path));
}

QString SingleInstanceTest::SharedFolder() {
  const QString folder = m_dir.filePath(QStringLiteral("shared"));
  QDir().mkpath(folder);
  const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                   QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
  QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFileDevice::ExeOther);
  QFile::setPermissions(folder, all);
  return folder;
}

void SingleInstanceTest::anotherUsersCopyIsHandedNothing() {
  if (OtherUserPython().isEmpty()) QSKIP("needs root, setpriv and /usr/bin/python3");
  const QString folder = SharedFolder();
  // A "copy" of another user that answers as the program is not asked
  // anything: this user's start runs itself.
  const QString theirs = folder + QStringLiteral("/theirs.socket");
  QProcess foreign;
  RunAsOtherUser(foreign, QStringLiteral("import os, socket, struct\n"
                                         "s = socket.socket(socket.AF_UNIX)\n"
                                         "s.bind('%1')\n"
                                         "os.chmod('%1', 0o777)\n"
                                         "s.listen(4)\n"
                                         "print('listening', flush=True)\n"
                                         "while True:\n"
                                         "    c, _ = s.accept()\n"
                                         "    c.recv(4)\n"
                                         "    c.sendall(struct.pack('<I', 0xDEAFBEEF))\n"
                                         "    c.close()\n")
                              .arg(theirs));
  QVERIFY(foreign.waitForReadyRead(10000));
  QCOMPARE(int(AskRunningCopy(theirs, 2000)), int(CopyAnswer::NotTheProgram));
  const LookupRequest lookup{LookupRequest::Kind::Word, "zebra", ""};
  QCOMPARE(int(AskRunningCopy(theirs, 2000, &lookup)), int(CopyAnswer::NotTheProgram));
  foreign.kill();
  foreign.waitForFinished(3000);
}

void SingleInstanceTest::aSecondStartHandsTheLookupToTheRunningWindow() {
  const QString dictionary = m_dir.filePath(QStringLiteral("look.dic"));
  QVERIFY(WriteTestDictionary(dictionary));
  const QString runtime = m_dir.filePath(QStringLiteral("look-runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
  auto run = [&](const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(LEXVRA_PROGRAM), arguments);
    if (!process.waitForFinished(10000)) process.kill();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  };

  // The running window is this process's, serving as the program does: it
  // holds the lock and listens beside it. A second start hands it the word
  // and ends.
  const InstanceFiles files = InstanceFilesOfThisUser();
  QVERIFY2(!files.lock.isEmpty(), qPrintable(files.problem));
  InstanceLock lock;
  QVERIFY(lock.TryTake(QFile::encodeName(files.lock).toStdString()));
  MainDialog::Options options;
  options.desktopPortal = false;
  options.instanceSocket = files.socket;
  options.dictionaryPath = dictionary;
  options.settingsPath = m_dir.filePath(QStringLiteral("look.ini"));
  options.startSeed = 7;
  MainDialog window(options);
  window.Initialise();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  std::atomic<int> status{-100};
  std::thread second([&] { status = run({QStringLiteral("--lookup"), QStringLiteral("ZEBRA")}); });
  QTRY_VERIFY_WITH_TIMEOUT(status.load() != -100, 15000);
  second.join();
  QCOMPARE(status.load(), 0);
  QTRY_COMPARE(window.EntryPane()->CurrentEntry(), 10);
  QCOMPARE(window.SearchText()->text(), QStringLiteral("ZEBRA"));
  // No word: refused before anything starts.
  QCOMPARE(run({QStringLiteral("--lookup"), QStringLiteral(" ")}), 2);
  window.close();
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
