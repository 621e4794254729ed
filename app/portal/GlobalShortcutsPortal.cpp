/*
 * Runs a chain of asynchronous D-Bus calls that ends with one shortcut bound in a portal session.
 * Start() checks the interface version and registers the application id, then CreateSession() and
 * BindShortcut() follow, each step being sent from the callback of the one before. A failed
 * version check ends in Unavailable, a failed session or bind step in Refused, and both are
 * reported through SetState(). m_session ties the parts together: the bind call passes it, the
 * signal slots compare against it and the destructor closes it.
 */
#include "app/portal/GlobalShortcutsPortal.h"

#include "app/portal/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace lexvra {

namespace {

constexpr char kInterface[] = "org.freedesktop.portal.GlobalShortcuts";
constexpr char kRegistry[] = "org.freedesktop.host.portal.Registry";

QString NoPortalReason() {
  return QStringLiteral(
      "The desktop offers no global shortcuts to programs (no portal for them runs). "
      "Bind \"lexvra --lookup-selection\" to a key in the desktop's keyboard settings instead.");
}

}  // namespace

// The field order inside the structure gives the wire type (sa{sv}); operator>> must read the same
// fields in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

GlobalShortcutsPortal::GlobalShortcutsPortal(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
  // QtDBus can only marshal types it has been told about, so the struct and its list are both
  // registered before BindShortcut() puts the list into a QVariant.
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
}

GlobalShortcutsPortal::~GlobalShortcutsPortal() {
  // Empty until CreateSession() has succeeded, so there is nothing to close before that. The Close
  // call goes out with NoBlock, and destruction does not wait for an answer.
  if (m_session.isEmpty()) return;
  // Closing the session releases the binding at once (the portal would
  // also when this connection goes).
  m_bus.call(QDBusMessage::createMethodCall(QLatin1String(kPortalService), m_session,
                                            QStringLiteral("org.freedesktop.portal.Session"),
                                            QStringLiteral("Close")),
             QDBus::NoBlock);
}

// Both fields are stored before the signal goes out, so a slot that calls CurrentState() or
// Reason() sees the new values. The default empty reason clears the text of an earlier failure.
void GlobalShortcutsPortal::SetState(State state, const QString& reason) {
  m_state = state;
  m_reason = reason;
  emit stateChanged(state);
}

void GlobalShortcutsPortal::Start() {
  // Unavailable and Refused pass this check, so a later Start() tries again, while a running
  // attempt or an existing binding is left alone.
  if (m_state == State::Starting || m_state == State::Bound) return;
  if (!m_bus.isConnected()) {
    SetState(State::Unavailable, NoPortalReason());
    return;
  }
  SetState(State::Starting);
  // The interface's version property: an error means no portal, or a
  // portal without a backend for this interface (GNOME before 48, most
  // wlroots desktops).
  QDBusMessage get = QDBusMessage::createMethodCall(
      QLatin1String(kPortalService), QLatin1String(kPortalPath),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({QLatin1String(kInterface), QStringLiteral("version")});
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *w;
    // toUInt() yields 0 for a value that is no number, so such an answer is treated like an error
    // reply.
    if (reply.isError() || reply.value().variant().toUInt() == 0) {
      SetState(State::Unavailable, NoPortalReason());
      return;
    }
    // A portal that identifies host programs by registration wants the id
    // before any other call; one that does not answers with an error, and
    // either way the session follows.
    QDBusMessage reg =
        QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                       QLatin1String(kRegistry), QStringLiteral("Register"));
    reg.setArguments({QLatin1String(kApplicationId), QVariantMap()});
    auto* registered = new QDBusPendingCallWatcher(m_bus.asyncCall(reg), this);
    // CreateSession() waits for this reply instead of being sent right behind Register, so the
    // registration has been dealt with first.
    connect(registered, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* r) {
              r->deleteLater();
              CreateSession();
            });
  });
}

void GlobalShortcutsPortal::CreateSession() {
  // This token names the session; PortalRequest adds a separate handle_token for the request to
  // the same map. If these are the first tokens of the process, the session gets lexvra1 and the
  // request lexvra2.
  const QVariantMap options{{QStringLiteral("session_handle_token"), PortalRequest::NewToken()}};
  auto* request = new PortalRequest(m_bus, QLatin1String(kInterface),
                                    QStringLiteral("CreateSession"), {options}, this);
  connect(
      request, &PortalRequest::finished, this, [this](uint response, const QVariantMap& results) {
        if (response != uint(PortalResponse::Success)) {
          // PortalRequest fills "error" when the call itself failed; results without that entry
          // show "no session" in the message.
          SetState(State::Refused,
                   QStringLiteral("The desktop declined the global shortcut (%1).")
                       .arg(results.value(QStringLiteral("error"), QStringLiteral("no session"))
                                .toString()));
          return;
        }
        // Version 1 of the interface documents the handle as a string;
        // some portals send an object path.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        // A missing session_handle is an invalid variant, which toString() turns into an empty
        // string for the check below.
        m_session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                         : handle.toString();
        if (m_session.isEmpty()) {
          SetState(State::Refused,
                   QStringLiteral("The desktop declined the global shortcut (no session)."));
          return;
        }
        BindShortcut();
      });
}

void GlobalShortcutsPortal::BindShortcut() {
  // Both signals are connected before the bind request is sent, so none that follows the binding
  // closely is lost. SLOT() names are matched at run time: a changed slot signature must be
  // changed here too.
  m_bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                QLatin1String(kInterface), QStringLiteral("Activated"), this,
                SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
  m_bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                QLatin1String(kInterface), QStringLiteral("ShortcutsChanged"), this,
                SLOT(OnShortcutsChanged(QDBusObjectPath, QDBusArgument)));
  const QList<PortalShortcut> shortcuts{
      {QLatin1String(kLookupShortcutId),
       {{QStringLiteral("description"), QLatin1String(kLookupShortcutDescription)},
        {QStringLiteral("preferred_trigger"), QLatin1String(kLookupShortcutTrigger)}}}};
  // The options map has to stay the last argument, even when empty, because PortalRequest writes
  // its handle_token there.
  auto* request =
      new PortalRequest(m_bus, QLatin1String(kInterface), QStringLiteral("BindShortcuts"),
                        {QVariant::fromValue(QDBusObjectPath(m_session)),
                         QVariant::fromValue(shortcuts), QString(), QVariantMap()},
                        this);
  connect(request, &PortalRequest::finished, this,
          [this](uint response, const QVariantMap& results) {
            if (response != uint(PortalResponse::Success)) {
              SetState(State::Refused,
                       response == uint(PortalResponse::Cancelled)
                           ? QStringLiteral("The global shortcut was not accepted.")
                           : QStringLiteral("The desktop could not bind the global shortcut."));
              return;
            }
            // The trigger is read before the state changes, so slots of stateChanged() already
            // find it in TriggerDescription().
            ReadTrigger(results.value(QStringLiteral("shortcuts")));
            SetState(State::Bound);
          });
}

// An answer without a shortcut list leaves m_trigger as it was. If the list names our shortcut but
// has no trigger_description, m_trigger becomes empty.
void GlobalShortcutsPortal::ReadTrigger(const QVariant& value) {
  if (!value.canConvert<QDBusArgument>()) return;
  const QList<PortalShortcut> bound = qdbus_cast<QList<PortalShortcut>>(value);
  for (const PortalShortcut& s : bound) {
    if (s.id == QLatin1String(kLookupShortcutId))
      m_trigger = s.properties.value(QStringLiteral("trigger_description")).toString();
  }
}

// Passes on a press only when Bound, and only for our own session and shortcut id; a signal
// arriving while the bind request is still open is dropped.
void GlobalShortcutsPortal::OnActivated(const QDBusObjectPath& session, const QString& shortcut,
                                        qulonglong timestamp, const QVariantMap& options) {
  if (m_state != State::Bound || session.path() != m_session ||
      shortcut != QLatin1String(kLookupShortcutId))
    return;
  emit activated(timestamp, options.value(QStringLiteral("activation_token")).toString());
}

void GlobalShortcutsPortal::OnShortcutsChanged(const QDBusObjectPath& session,
                                               const QDBusArgument& shortcuts) {
  if (session.path() != m_session) return;
  // Wrapped in a variant so that ReadTrigger() handles it like the list in the BindShortcuts
  // answer.
  ReadTrigger(QVariant::fromValue(shortcuts));
  // The state itself has not changed: this tells listeners to read the trigger again, so they must
  // cope with the same state twice, possibly Starting.
  emit stateChanged(m_state);
}

}  // namespace lexvra
