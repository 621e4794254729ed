// The portal clients against the stand-in portal (stand_in_portal) on the
// test's private session bus (tests/e2e/with-session-bus.sh): the global
// shortcut bound and pressed, refused and missing; the colour scheme read
// and followed. Signals that do not come from the portal's name are ignored.
#include "app/portal/ColorSchemePortal.h"
#include "app/portal/GlobalShortcutsPortal.h"
#include "app/portal/PortalRequest.h"
#include "tests/app/portal/StandInPortalProcess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lexvra;

namespace {

// The stand-in portal for one test, ended with it.
class StandIn : public testing::StandInPortalProcess {
 public:
  explicit StandIn(const QStringList& arguments)
      : StandInPortalProcess(QStringLiteral(LEXVRA_STAND_IN_PORTAL), arguments) {}
};

// Runs the event loop while it waits, since the portal's answers arrive through it; false when
// five seconds pass without the state.
bool WaitForState(GlobalShortcutsPortal& portal, GlobalShortcutsPortal::State state) {
  return QTest::qWaitFor([&] { return portal.CurrentState() == state; }, 5000);
}

}  // namespace

class PortalClientTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus"); }

  void shortcutBoundAndPressed() {
    StandIn portal({});
    QVERIFY(portal.Started());
    GlobalShortcutsPortal shortcuts;
    QSignalSpy activated(&shortcuts, &GlobalShortcutsPortal::activated);
    shortcuts.Start();
    QVERIFY(WaitForState(shortcuts, GlobalShortcutsPortal::State::Bound));
    QCOMPARE(shortcuts.TriggerDescription(), QStringLiteral("Ctrl+Alt+L"));
    // One shortcut, with its description and the suggested trigger, on the
    // session that CreateSession made for this connection.
    const QStringList bound =
        portal.Control(QStringLiteral("BoundShortcuts")).arguments().value(0).toStringList();
    QCOMPARE(bound, QStringList{QStringLiteral("lookup-selection|Look up the selected word|"
                                               "CTRL+ALT+l")});
    // The empty token leaves only the path up to the sender's part, which is why this compares a
    // prefix: the client picks the rest.
    QVERIFY(shortcuts.SessionHandle().startsWith(PortalRequest::ObjectPathFor(
        QDBusConnection::sessionBus(), QStringLiteral("session"), QString())));

    portal.Control(QStringLiteral("Activate"), {QStringLiteral("lookup-selection")});
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toULongLong(), 1234ull);
    QCOMPARE(activated.at(0).at(1).toString(), QStringLiteral("token-1"));
    // Another shortcut id of the session is not this one.
    portal.Control(QStringLiteral("Activate"), {QStringLiteral("something-else")});
    // Nothing signals that an activation was ignored, so a fixed wait gives a wrong one time to
    // arrive.
    QTest::qWait(200);
    QCOMPARE(activated.count(), 1);
  }

  void activationFromAnotherProgramIsIgnored() {
    StandIn portal({});
    QVERIFY(portal.Started());
    GlobalShortcutsPortal shortcuts;
    QSignalSpy activated(&shortcuts, &GlobalShortcutsPortal::activated);
    shortcuts.Start();
    // The forged signal needs a real session handle, and the client must already be listening, so
    // that the sender is all that is left to reject.
    QVERIFY(WaitForState(shortcuts, GlobalShortcutsPortal::State::Bound));
    // A program of the same bus sends the portal's signal, with the right
    // path, session and shortcut: it does not own the portal's name.
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("forger"));
    QVERIFY(other.isConnected());
    QDBusMessage forged = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    // The types must match the portal's signal (object path, string, 64-bit unsigned, map): with a
    // plain int the signature would differ, and the signal could be dropped for that instead of
    // its sender.
    forged << QVariant::fromValue(QDBusObjectPath(shortcuts.SessionHandle()))
           << QStringLiteral("lookup-selection") << qulonglong(1) << QVariantMap();
    QVERIFY(other.send(forged));
    QTest::qWait(300);
    QCOMPARE(activated.count(), 0);
    // Qt keeps a named connection open until it is disconnected by name, even when the local
    // object is gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("forger"));
  }

  void withoutPortalOrBackendTheShortcutIsUnavailable_data() {
    QTest::addColumn<bool>("portalRuns");
    QTest::newRow("no portal") << false;
    QTest::newRow("portal without global shortcuts") << true;
  }
  void withoutPortalOrBackendTheShortcutIsUnavailable() {
    QFETCH(bool, portalRuns);
    std::unique_ptr<StandIn> portal;
    if (portalRuns) {
      portal = std::make_unique<StandIn>(QStringList{QStringLiteral("--no-shortcuts")});
      QVERIFY(portal->Started());
    }
    GlobalShortcutsPortal shortcuts;
    shortcuts.Start();
    QVERIFY(WaitForState(shortcuts, GlobalShortcutsPortal::State::Unavailable));
    // Only part of the text is compared: it must name this command in both rows.
    QVERIFY(shortcuts.Reason().contains(QStringLiteral("lexvra --lookup-selection")));
  }

  void declinedBindingIsRefused() {
    // --refuse still lets CreateSession succeed; BindShortcuts then answers 1, so the refusal
    // comes at the second step.
    StandIn portal({QStringLiteral("--refuse")});
    QVERIFY(portal.Started());
    GlobalShortcutsPortal shortcuts;
    shortcuts.Start();
    QVERIFY(WaitForState(shortcuts, GlobalShortcutsPortal::State::Refused));
    QCOMPARE(shortcuts.Reason(), QStringLiteral("The global shortcut was not accepted."));
  }

  void colourSchemeReadAndFollowed() {
    StandIn portal({QStringLiteral("--color-scheme"), QStringLiteral("1")});
    QVERIFY(portal.Started());
    ColorSchemePortal scheme;
    QSignalSpy changed(&scheme, &ColorSchemePortal::schemeChanged);
    scheme.Start();
    // Ready alone does not mean a portal answered: it also turns true without one, so Available is
    // checked too.
    QTRY_VERIFY(scheme.Ready());
    QVERIFY(scheme.Available());
    QCOMPARE(scheme.Scheme(), DesktopScheme::PreferDark);

    // Unsigned, since the slot takes a uint and D-Bus matches calls by signature.
    portal.Control(QStringLiteral("SetColorScheme"), {2u});
    QTRY_COMPARE(scheme.Scheme(), DesktopScheme::PreferLight);
    // Another key of the namespace leaves the scheme; an unknown value is
    // no preference.
    portal.Control(QStringLiteral("SetOther"), {1u});
    portal.Control(QStringLiteral("SetColorScheme"), {7u});
    // Signals from one sender arrive in order, so once 7 has given no preference, the accent-color
    // change before it has been handled too.
    QTRY_COMPARE(scheme.Scheme(), DesktopScheme::NoPreference);
    // Dark from the first read, light from 2, no preference from 7; taking accent-color's 1 for a
    // scheme would add a change.
    QCOMPARE(changed.count(), 3);
  }

  void colourSchemeWithoutPortal() {
    ColorSchemePortal scheme;
    scheme.Start();
    QTRY_VERIFY(scheme.Ready());
    QVERIFY(!scheme.Available());
    QCOMPARE(scheme.Scheme(), DesktopScheme::NoPreference);
  }

  void schemeValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("scheme");
    QTest::newRow("dark") << QVariant(1u) << int(DesktopScheme::PreferDark);
    QTest::newRow("light") << QVariant(2u) << int(DesktopScheme::PreferLight);
    QTest::newRow("none") << QVariant(0u) << int(DesktopScheme::NoPreference);
    QTest::newRow("wrapped twice (Read)")
        << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u))))
        << int(DesktopScheme::PreferDark);
    QTest::newRow("out of range") << QVariant(3u) << int(DesktopScheme::NoPreference);
    // QVariant would convert this to the number 1, so the row holds the function to the value's
    // type.
    QTest::newRow("a string") << QVariant(QStringLiteral("1")) << int(DesktopScheme::NoPreference);
    QTest::newRow("nothing") << QVariant() << int(DesktopScheme::NoPreference);
  }
  void schemeValues() {
    QFETCH(QVariant, value);
    QFETCH(int, scheme);
    QCOMPARE(int(DesktopSchemeFromValue(value)), scheme);
  }
};

// Gives the tests a QCoreApplication, whose event loop D-Bus signals need, without a display.
QTEST_GUILESS_MAIN(PortalClientTest)
#include "PortalClientTest.moc"
