// The stand-in portal (stand_in_portal, built beside the tests) as a process
// for one test on its private session bus, ended with it; Control calls its
// test interface (Activate, SetColorScheme, BoundShortcuts, ...).
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace lexvra {
namespace testing {

class StandInPortalProcess {
 public:
  // program: the stand-in's executable; arguments as its usage says.
  StandInPortalProcess(const QString& program, const QStringList& arguments) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    m_started = m_process.waitForReadyRead(10000) && m_process.readLine().startsWith("ready");
  }
  ~StandInPortalProcess() {
    m_process.terminate();
    m_process.waitForFinished(5000);
  }
  StandInPortalProcess(const StandInPortalProcess&) = delete;
  StandInPortalProcess& operator=(const StandInPortalProcess&) = delete;

  bool Started() const { return m_started; }

  QDBusMessage Control(const QString& method, const QList<QVariant>& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                       QStringLiteral("/org/freedesktop/portal/desktop"),
                                       QStringLiteral("org.lexivara.test.StandInPortal"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
  }

 private:
  QProcess m_process;
  bool m_started = false;
};

}  // namespace testing
}  // namespace lexvra
