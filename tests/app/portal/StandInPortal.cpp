// A stand-in for the desktop portal on a test's private session bus: owns
// org.freedesktop.portal.Desktop and serves what the program asks of it.
//  - org.freedesktop.portal.GlobalShortcuts (version 1): CreateSession and
//    BindShortcuts, each answered through a Request object's Response
//    signal as the portal does, with the trigger the program suggested as
//    the trigger description; Activated when told to.
//  - org.freedesktop.portal.Settings: Read, ReadOne and ReadAll of
//    org.freedesktop.appearance color-scheme, and SettingChanged when it is
//    set.
//  - org.lexivara.test.StandInPortal, for the test: Activate(id),
//    SetColorScheme(u), BoundShortcuts() -> as, Sessions() -> as.
//
//   stand_in_portal [--no-shortcuts] [--refuse] [--color-scheme N]
//     --no-shortcuts: no GlobalShortcuts interface (a portal without its
//       backend); --refuse: BindShortcuts answers "cancelled".
// Prints "ready" once it owns the name.
#include "app/portal/GlobalShortcutsPortal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>

#include <cstdio>

using lexvra::PortalShortcut;

namespace {

constexpr char kPath[] = "/org/freedesktop/portal/desktop";

// The sender's unique bus name as a path element: ":1.42" becomes "1_42". Object paths allow
// neither colons nor dots, and the client can work out the same path before it calls.
QString SenderPart(const QDBusMessage& message) {
  QString sender = message.service();
  sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return sender;
}

// Answers a request after its method has returned, as the portal does.
void Respond(const QString& requestPath, uint response, const QVariantMap& results) {
  // The short delay lets the method's reply go out first. The captures are copies, because the
  // caller's locals are gone when the timer fires.
  QTimer::singleShot(10, [requestPath, response, results] {
    QDBusMessage signal = QDBusMessage::createSignal(
        requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << response << results;
    QDBusConnection::sessionBus().send(signal);
  });
}

// One instance in main, shared by the three adaptors through plain pointers. Sessions and bindings
// are only added, never removed, while the process runs.
struct PortalState {
  bool refuse = false;
  uint colorScheme = 0;
  QStringList sessions;
  QStringList bound;
};

class Shortcuts : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
  Q_PROPERTY(uint version READ version)
 public:
  Shortcuts(QObject* parent, PortalState* state) : QDBusAbstractAdaptor(parent), m_state(state) {}
  uint version() const { return 1; }

 public slots:
  // Qt fills in the message parameter; it is not part of the D-Bus signature. Sender :1.42 with
  // handle_token "a" gets a path ending in request/1_42/a back at once, and the session's path
  // follows in the Response signal on that path.
  QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message) {
    const QString request = Path(QStringLiteral("request"), message,
                                 options.value(QStringLiteral("handle_token")).toString());
    const QString session = Path(QStringLiteral("session"), message,
                                 options.value(QStringLiteral("session_handle_token")).toString());
    // Recorded before the answer goes out, because BindShortcuts refuses a session that is not in
    // this list.
    m_state->sessions << session;
    Respond(request, 0, {{QStringLiteral("session_handle"), session}});
    return QDBusObjectPath(request);
  }

  QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                const QList<lexvra::PortalShortcut>& shortcuts,
                                const QString& parent, const QVariantMap& options,
                                const QDBusMessage& message) {
    Q_UNUSED(parent);
    const QString request = Path(QStringLiteral("request"), message,
                                 options.value(QStringLiteral("handle_token")).toString());
    if (m_state->refuse || !m_state->sessions.contains(session.path())) {
      Respond(request, 1, {});
      return QDBusObjectPath(request);
    }
    // Each shortcut is handled twice: as text "id|description|trigger" for BoundShortcuts, and as
    // an entry of the answer to the client.
    QList<PortalShortcut> answered;
    for (const PortalShortcut& s : shortcuts) {
      m_state->bound << s.id + QLatin1Char('|') +
                            s.properties.value(QStringLiteral("description")).toString() +
                            QLatin1Char('|') +
                            s.properties.value(QStringLiteral("preferred_trigger")).toString();
      // The trigger description is the same text for every shortcut, not made from
      // preferred_trigger.
      answered.append(
          {s.id,
           {{QStringLiteral("description"), s.properties.value(QStringLiteral("description"))},
            {QStringLiteral("trigger_description"), QStringLiteral("Ctrl+Alt+L")}}});
    }
    // Can be sent only because main has registered the list type with D-Bus.
    QVariantMap results{{QStringLiteral("shortcuts"), QVariant::fromValue(answered)}};
    Respond(request, 0, results);
    return QDBusObjectPath(request);
  }

 signals:
  void Activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                 const QVariantMap& options);

 private:
  // The one call of arg with four strings replaces all markers in a single pass, so a percent sign
  // in the token is not taken for another marker.
  static QString Path(const QString& kind, const QDBusMessage& message, const QString& token) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QLatin1String(kPath), kind, SenderPart(message), token);
  }
  PortalState* m_state;
};

class Settings : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
  Q_PROPERTY(uint version READ version)
 public:
  Settings(QObject* parent, PortalState* state) : QDBusAbstractAdaptor(parent), m_state(state) {}
  uint version() const { return 2; }

 public slots:
  QDBusVariant Read(const QString& group, const QString& key) {
    // Version 1 wraps the value in a second variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(ReadOne(group, key).variant())));
  }
  // Any other group or key answers 0 instead of an error.
  QDBusVariant ReadOne(const QString& group, const QString& key) {
    const bool scheme = group == QLatin1String("org.freedesktop.appearance") &&
                        key == QLatin1String("color-scheme");
    return QDBusVariant(scheme ? m_state->colorScheme : 0u);
  }
  // An empty list asks for all groups; otherwise only the exact group name matches.
  QMap<QString, QVariantMap> ReadAll(const QStringList& groups) {
    QMap<QString, QVariantMap> all;
    if (groups.isEmpty() || groups.contains(QLatin1String("org.freedesktop.appearance")))
      all.insert(QStringLiteral("org.freedesktop.appearance"),
                 {{QStringLiteral("color-scheme"), m_state->colorScheme}});
    return all;
  }

 signals:
  void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  PortalState* m_state;
};

class Control : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.lexivara.test.StandInPortal")
 public:
  Control(QObject* parent, PortalState* state, Shortcuts* shortcuts, Settings* settings)
      : QDBusAbstractAdaptor(parent),
        m_state(state),
        m_shortcuts(shortcuts),
        m_settings(settings) {}

 public slots:
  // Presses the shortcut id of every session (none without shortcuts).
  void Activate(const QString& id) {
    if (!m_shortcuts) return;
    // The id is not checked against the bound shortcuts, so a test can send one the client never
    // bound.
    for (const QString& session : m_state->sessions)
      emit m_shortcuts->Activated(
          QDBusObjectPath(session), id, 1234,
          {{QStringLiteral("activation_token"), QStringLiteral("token-1")}});
  }
  void SetColorScheme(uint value) {
    // Stored before the signal, so a read made in answer to it finds the new value. The signal
    // goes out even when the value is the same.
    m_state->colorScheme = value;
    emit m_settings->SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                    QStringLiteral("color-scheme"), QDBusVariant(value));
  }
  // Another setting changing, which a colour-scheme reader must ignore.
  void SetOther(uint value) {
    emit m_settings->SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                    QStringLiteral("accent-color"), QDBusVariant(value));
  }
  QStringList BoundShortcuts() { return m_state->bound; }
  QStringList Sessions() { return m_state->sessions; }

 private:
  PortalState* m_state;
  Shortcuts* m_shortcuts;
  Settings* m_settings;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption noShortcuts(QStringLiteral("no-shortcuts"));
  const QCommandLineOption refuse(QStringLiteral("refuse"));
  const QCommandLineOption scheme(QStringLiteral("color-scheme"), QString(), QStringLiteral("N"),
                                  QStringLiteral("0"));
  parser.addOptions({noShortcuts, refuse, scheme});
  parser.process(app);
  // Must come before the first call: QtDBus cannot read or write these types until they are
  // registered.
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  qDBusRegisterMetaType<QMap<QString, QVariantMap>>();

  // Declared before the portal object, so it is destroyed after the adaptors that point to it.
  PortalState state;
  state.refuse = parser.isSet(refuse);
  // Text that is not a number gives 0.
  state.colorScheme = parser.value(scheme).toUInt();
  QObject portal;
  // Without the adaptor the interface is absent from the object, though the name is owned and
  // Settings works.
  Shortcuts* shortcuts = parser.isSet(noShortcuts) ? nullptr : new Shortcuts(&portal, &state);
  auto* settings = new Settings(&portal, &state);
  new Control(&portal, &state, shortcuts, settings);
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The object goes first, so a client that sees the name finds it in place. Registering the name
  // fails when another program on the bus holds it.
  if (!bus.registerObject(QLatin1String(kPath), &portal) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "stand_in_portal: cannot take the portal's name\n");
    return 1;
  }
  std::printf("ready\n");
  // Output to a pipe is buffered: without the flush the waiting parent would not see the line, and
  // would give up after ten seconds.
  std::fflush(stdout);
  return app.exec();
}

#include "StandInPortal.moc"
