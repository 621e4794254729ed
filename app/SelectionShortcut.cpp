/*
 * Turns a request to look up the selected word into a call of QuickLookup::LookUpSelection.
 * Request marks it pending, starts the expiry timer and has the window brought forward. Read then
 * runs from Request itself if the platform allows it or the window is already active, otherwise
 * from the event filter on activation. Note puts the portal's state into words.
 */
#include "app/SelectionShortcut.h"

#include "app/QuickLookup.h"
#include "app/core/ActivationToken.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace lexvra {

namespace {

// Under Wayland a window is offered the selection and the clipboard only
// while it has the keyboard focus; under X11 any client reads them.
bool ReadsWithoutFocus() {
  // A prefix test, so that "wayland-egl" counts as Wayland as well as "wayland"; any other
  // platform name, "offscreen" included, reads at once.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString BindItYourself() {
  return QStringLiteral(
      "Bind \"lexvra --lookup-selection\" to a key in the desktop's keyboard settings instead.");
}

}  // namespace

SelectionShortcut::SelectionShortcut(QWidget* window, QuickLookup* quickLookup,
                                     std::function<void(const QString&)> bringToFront,
                                     QDBusConnection bus, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_quickLookup(quickLookup),
      m_bringToFront(std::move(bringToFront)),
      m_portal(new GlobalShortcutsPortal(std::move(bus), this)),
      m_readsWithoutFocus(ReadsWithoutFocus()) {
  setObjectName(QStringLiteral("selectionShortcut"));
  m_expiry.setSingleShot(true);
  m_expiry.setInterval(kFocusWaitMs);
  // Only the flag is cleared: an activation that comes later finds nothing pending and reads
  // nothing.
  connect(&m_expiry, &QTimer::timeout, this, [this] { m_pending = false; });
  connect(m_portal, &GlobalShortcutsPortal::activated, this,
          [this](quint64, const QString& token) { Request(token); });
  m_window->installEventFilter(this);
}

// The window must still exist here, as the filter is taken off it.
SelectionShortcut::~SelectionShortcut() {
  m_window->removeEventFilter(this);
}

void SelectionShortcut::Start() {
  m_portal->Start();
}

void SelectionShortcut::Request(const QString& activationToken) {
  const QString token =
      QString::fromStdString(UsableActivationToken(activationToken.toStdString()));
  // Set before the window is raised, since the activation may reach eventFilter during that call.
  // A second request restarts the wait: one at 0 s and one at 20 s expire at 50 s.
  m_pending = true;
  m_expiry.start();
  m_bringToFront(token);
  // A window that is already active gets no new WindowActivate, so waiting for one would let the
  // request expire.
  if (m_readsWithoutFocus || m_window->isActiveWindow()) Read();
}

void SelectionShortcut::Read() {
  m_pending = false;
  m_expiry.stop();
  m_quickLookup->LookUpSelection();
}

bool SelectionShortcut::eventFilter(QObject* watched, QEvent* event) {
  // Without the m_pending test every ordinary switch to the window would start a lookup. The event
  // itself is passed on.
  if (watched == m_window && event->type() == QEvent::WindowActivate && m_pending) Read();
  return QObject::eventFilter(watched, event);
}

QString SelectionShortcut::Note() const {
  switch (m_portal->CurrentState()) {
    case GlobalShortcutsPortal::State::Bound: {
      const QString trigger = m_portal->TriggerDescription();
      return trigger.isEmpty() ? QStringLiteral(
                                     "\"Look up the selected word\" has the shortcut set in the "
                                     "desktop's keyboard settings.")
                               : QStringLiteral(
                                     "\"Look up the selected word\": %1 (the desktop's keyboard "
                                     "settings can change it).")
                                     .arg(trigger);
    }
    case GlobalShortcutsPortal::State::Idle:
    case GlobalShortcutsPortal::State::Starting:
      return QStringLiteral("Asking the desktop for the shortcut \"Look up the selected word\".");
    case GlobalShortcutsPortal::State::Unavailable:
      return m_portal->Reason();
    case GlobalShortcutsPortal::State::Refused:
      return m_portal->Reason() + QLatin1Char(' ') + BindItYourself();
  }
  return QString();
}

}  // namespace lexvra
