// The one global shortcut of the program, "Look up the selected word",
// through the desktop portal (org.freedesktop.portal.GlobalShortcuts): it
// works while another program has the focus, also under Wayland, where no
// program may grab keys itself.
//
// Start() walks the portal's steps: the version property tells whether the
// portal and a backend for the interface are there; the program's
// application id is registered for the connection (a portal that knows the
// host registry needs it; others ignore the call); CreateSession, then
// BindShortcuts with the shortcut and its suggested trigger, each answered
// through a Request (PortalRequest). The desktop may ask the user to accept
// or change the trigger. Once bound, the portal's Activated signal for this
// session and shortcut is activated(). Signals are taken only from the
// portal's own bus name.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace lexvra {

inline constexpr char kLookupShortcutId[] = "lookup-selection";
inline constexpr char kLookupShortcutDescription[] = "Look up the selected word";
// The trigger suggested to the desktop, in the notation of the freedesktop
// shortcuts specification.
inline constexpr char kLookupShortcutTrigger[] = "CTRL+ALT+l";
inline constexpr char kApplicationId[] = "org.lexivara.lexvra";

// One shortcut as the portal passes them, (sa{sv}): its id and properties
// ("description", "preferred_trigger"; "trigger_description" in answers).
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

class GlobalShortcutsPortal : public QObject {
  Q_OBJECT
 public:
  enum class State {
    Idle,         // Start() not called yet
    Starting,     // asking the portal
    Bound,        // the shortcut works
    Unavailable,  // no portal, or no backend for global shortcuts
    Refused,      // the portal or the user declined
  };

  explicit GlobalShortcutsPortal(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject* parent = nullptr);
  ~GlobalShortcutsPortal() override;
  Q_DISABLE_COPY(GlobalShortcutsPortal)

  void Start();
  State CurrentState() const { return m_state; }
  // Unavailable or Refused: why, in a sentence for the Options dialog.
  const QString& Reason() const { return m_reason; }
  // Bound: the trigger as the desktop describes it ("Ctrl+Alt+L"), or ""
  // when it did not say.
  const QString& TriggerDescription() const { return m_trigger; }
  const QString& SessionHandle() const { return m_session; }

 signals:
  void stateChanged(GlobalShortcutsPortal::State state);
  // The shortcut was pressed. token: an xdg-activation token the desktop
  // gave with it ("" when none), for bringing the window to the front.
  void activated(quint64 timestamp, const QString& activationToken);

 private slots:
  void OnActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                   const QVariantMap& options);
  void OnShortcutsChanged(const QDBusObjectPath& session, const QDBusArgument& shortcuts);

 private:
  void CreateSession();
  void BindShortcut();
  void SetState(State state, const QString& reason = QString());
  void ReadTrigger(const QVariant& shortcuts);

  QDBusConnection m_bus;
  State m_state = State::Idle;
  QString m_reason;
  QString m_session;
  QString m_trigger;
};

}  // namespace lexvra

Q_DECLARE_METATYPE(lexvra::PortalShortcut)
