// One call to a desktop portal method that answers through a Request
// object: the method returns at once with the Request's object path, and the
// result comes later in that object's Response signal (response 0 success,
// 1 cancelled by the user, 2 ended otherwise; then the results).
//
// The path is known before the call (it is built from this connection's
// unique name and the handle_token the call passes), so the signal is
// subscribed to first and cannot be missed. A portal older than that
// scheme answers with another path, which is subscribed to then. Signals
// are taken only from the portal's own bus name.
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDBusPendingCallWatcher;

namespace lexvra {

inline constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";

// Response codes of a portal request.
enum class PortalResponse : uint { Success = 0, Cancelled = 1, Ended = 2 };

class PortalRequest : public QObject {
  Q_OBJECT
 public:
  // Calls interface.method on the portal with arguments, whose last one must
  // be the options map: handle_token is added to it. Deletes itself after
  // finished().
  PortalRequest(QDBusConnection bus, const QString& interface, const QString& method,
                QList<QVariant> arguments, QObject* parent = nullptr);
  ~PortalRequest() override;
  Q_DISABLE_COPY(PortalRequest)

  // A token unique in this process, valid as an object path element.
  static QString NewToken();
  // The path of the object the portal makes for a handle or session token
  // of this connection: /org/freedesktop/portal/desktop/KIND/SENDER/TOKEN,
  // SENDER being the unique name without ":" and with "." as "_".
  static QString ObjectPathFor(const QDBusConnection& bus, const QString& kind,
                               const QString& token);

 signals:
  // response: a PortalResponse value; failed calls (no portal, an error
  // reply) come as Ended with the error's message in "error".
  void finished(uint response, const QVariantMap& results);

 private slots:
  void OnResponse(uint response, const QVariantMap& results);

 private:
  void OnCallFinished(QDBusPendingCallWatcher* watcher);
  void Subscribe(const QString& path);
  void Finish(uint response, const QVariantMap& results);

  QDBusConnection m_bus;
  QString m_path;
  bool m_done = false;
};

}  // namespace lexvra
