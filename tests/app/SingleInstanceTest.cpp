// One running copy per user: the query and its answer, a server that answers
// something else, a socket file left by a killed copy, and the whole program
// started twice in real processes.
#include "tests/app/AppTestSupport.h"

#include "app/SingleInstance.h"
#include "app/core/Commands.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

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

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_dir.isValid()); }
  void runningCopyAnswersAndComesToTheFront();
  void serverWithAnotherAnswerIsNotACopy();
  void socketLeftByAKilledCopyIsTakenOver();
  void secondProcessRaisesTheFirstAndEnds();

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

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
