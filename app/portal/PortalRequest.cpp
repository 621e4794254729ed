/*
 * Makes one portal call and reduces its outcomes, an error reply or a Response signal, to a single
 * finished(). The constructor subscribes to the predicted path and then sends the call;
 * OnCallFinished() corrects the path or reports the error, and OnResponse() delivers the result.
 * Both endings go through Finish(), which also schedules the deletion.
 */
#include "app/portal/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <atomic>

namespace lexvra {

namespace {

constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";

}  // namespace

QString PortalRequest::NewToken() {
  static std::atomic<unsigned> next{0};
  return QStringLiteral("lexvra%1").arg(++next);
}

QString PortalRequest::ObjectPathFor(const QDBusConnection& bus, const QString& kind,
                                     const QString& token) {
  // For the unique name ":1.42", kind "request" and token "lexvra3", the path ends in
  // /request/1_42/lexvra3.
  QString sender = bus.baseService();
  sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("%1/%2/%3/%4").arg(QLatin1String(kPortalPath), kind, sender, token);
}

PortalRequest::PortalRequest(QDBusConnection bus, const QString& interface, const QString& method,
                             QList<QVariant> arguments, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
  const QString token = NewToken();
  // Without arguments there is no map to carry the token, so the path would be known only from the
  // reply.
  if (!arguments.isEmpty()) {
    QVariantMap options = arguments.last().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.last() = options;
  }
  Subscribe(ObjectPathFor(m_bus, QStringLiteral("request"), token));
  QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kPortalService),
                                                     QLatin1String(kPortalPath), interface, method);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalRequest::OnCallFinished);
}

PortalRequest::~PortalRequest() {
  if (!m_path.isEmpty()) {
    m_bus.disconnect(QLatin1String(kPortalService), m_path, QLatin1String(kRequestInterface),
                     QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
  }
}

void PortalRequest::Subscribe(const QString& path) {
  // The usual case after the reply: the portal used the predicted path and the subscription stays
  // untouched.
  if (path == m_path) return;
  if (!m_path.isEmpty()) {
    m_bus.disconnect(QLatin1String(kPortalService), m_path, QLatin1String(kRequestInterface),
                     QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
  }
  m_path = path;
  // With the service named, the bus delivers only signals whose sender owns
  // the portal's name: another program cannot answer for the portal.
  m_bus.connect(QLatin1String(kPortalService), m_path, QLatin1String(kRequestInterface),
                QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
}

void PortalRequest::OnCallFinished(QDBusPendingCallWatcher* watcher) {
  watcher->deleteLater();
  const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
  if (reply.isError()) {
    // A failed call has no Request object to send a Response, so the end is reported from here.
    Finish(uint(PortalResponse::Ended), {{QStringLiteral("error"), reply.error().message()}});
    return;
  }
  Subscribe(reply.value().path());
}

void PortalRequest::OnResponse(uint response, const QVariantMap& results) {
  Finish(response, results);
}

void PortalRequest::Finish(uint response, const QVariantMap& results) {
  // Deletion waits for the event loop, so another reply or signal may still arrive; m_done keeps
  // finished() from being emitted twice.
  if (m_done) return;
  m_done = true;
  emit finished(response, results);
  deleteLater();
}

}  // namespace lexvra
