// One running copy per user: the query and its answer, a server that answers
// something else, a socket file left by a killed copy, lookups handed over
// and frames that break their rules, a peer of another user on either end,
// and the whole program started twice in real processes, also with a lookup.
#include "tests/app/AppTestSupport.h"

#include "app/SingleInstance.h"
#include "app/core/Commands.h"
#include "app/core/LookupRequest.h"
#include "presentation/widgets/CHeadView2.h"

#include <QFileDevice>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <QFileInfo>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <atomic>
#include <thread>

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
  std::thread client([&] { result = HandToRunningCopy(path, &lookup, 2000) ? 1 : 0; });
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
  void lookupsAreHandedOver();
  void framesThatBreakTheirRulesAreSkippedOrEndTheConversation();
  void anotherUsersPeerIsRefusedOnBothEnds();
  void lookupStartsTheProgramOrGoesToTheRunningWindow();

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

void SingleInstanceTest::framesThatBreakTheirRulesAreSkippedOrEndTheConversation() {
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
  // A frame that claims more than a frame may hold ends the conversation,
  // before any of it is read.
  client.write(WordBytes(kInstanceFramed) + WordBytes(1) + WordBytes(1) +
               WordBytes(quint32(kInstanceMaxPayload + 1)));
  client.write(WordBytes(kInstanceRaise));
  QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
  QCOMPARE(raised.count(), 1);
  // So does sending more than one frame's worth that cannot be read yet.
  QLocalSocket flood;
  flood.connectToServer(path);
  QVERIFY(flood.waitForConnected(2000));
  flood.write(WordBytes(kInstanceFramed) + WordBytes(1) + WordBytes(1) +
              WordBytes(quint32(kInstanceMaxPayload)) +
              QByteArray(int(kInstanceMaxPayload) - 1, 'a'));
  flood.write(QByteArray(int(kInstanceMaxPayload), 'b'));
  QTRY_COMPARE(flood.state(), QLocalSocket::UnconnectedState);
  QCOMPARE(handed.size(), 1);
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

void SingleInstanceTest::anotherUsersPeerIsRefusedOnBothEnds() {
  if (OtherUserPython().isEmpty()) QSKIP("needs root, setpriv and /usr/bin/python3");
  const QString folder = SharedFolder();
  // A server of this user: a client of another user who can reach the
  // socket gets no answer, and the connection is closed.
  const QString ours = folder + QStringLiteral("/ours.socket");
  InstanceServer server;
  QVERIFY(server.Listen(ours));
  QFile::setPermissions(ours, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther);
  QSignalSpy raised(&server, &InstanceServer::raiseRequested);
  QProcess client;
  RunAsOtherUser(client, QStringLiteral("import socket, struct, sys\n"
                                        "s = socket.socket(socket.AF_UNIX)\n"
                                        "s.connect('%1')\n"
                                        "s.settimeout(3)\n"
                                        "try:\n"
                                        "    s.sendall(struct.pack('<II', 0x400, 0x401))\n"
                                        "    answer = s.recv(4)\n"
                                        "except (ConnectionResetError, BrokenPipeError):\n"
                                        "    answer = b''\n"
                                        "print('answer' if answer else 'closed')\n")
                             .arg(ours));
  QElapsedTimer timer;
  timer.start();
  while (client.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QCOMPARE(client.readAllStandardOutput().trimmed(), QByteArray("closed"));
  QCOMPARE(raised.count(), 0);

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
  QVERIFY(!HandToRunningCopy(theirs, nullptr, 2000));
  foreign.kill();
  foreign.waitForFinished(3000);
}

void SingleInstanceTest::lookupStartsTheProgramOrGoesToTheRunningWindow() {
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

  // The running window is this process's: a second start hands it the word
  // and ends.
  MainDialog::Options options;
  options.desktopPortal = false;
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
