// SelectionShortcut: "Look up the selected word" asked for from outside the
// window: the desktop's global shortcut (GlobalShortcutsPortal), and the
// same request handed over by another start (lexvra --lookup-selection).
// Either brings the window to the front, with the activation token the
// desktop gave for the user's act, and reads the selection, else the
// clipboard, once (QuickLookup::LookUpSelection): at once where the
// platform lets a window read them without the focus (X11), else as soon as
// the window has the focus (Wayland, where a window learns the selection
// and the clipboard only then). A request that the focus does not follow
// within kFocusWaitMs is dropped, so a later click into the window looks
// nothing up.
//
// Where the desktop offers no global shortcuts, Note() says so, and how to
// bind "lexvra --lookup-selection" to a key instead; the Options dialog
// shows it.
#pragma once

#include "app/portal/GlobalShortcutsPortal.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace lexvra {

class QuickLookup;

class SelectionShortcut : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFocusWaitMs = 30000;

  // window: the main window; bringToFront(token) raises and activates it.
  // bus: where the portal is asked (a bus that is not connected: no
  // portal).
  SelectionShortcut(QWidget* window, QuickLookup* quickLookup,
                    std::function<void(const QString& token)> bringToFront, QDBusConnection bus,
                    QObject* parent = nullptr);
  ~SelectionShortcut() override;
  Q_DISABLE_COPY(SelectionShortcut)

  // Asks the desktop for the shortcut.
  void Start();

  // A press of the shortcut, or a request of another start: token is the
  // activation token that came with it ("" none; an unusable one is
  // ignored).
  void Request(const QString& activationToken);
  // A request waits for the window's focus.
  bool Pending() const { return m_pending; }

  // The Options dialog's line: the shortcut's trigger once bound, what is
  // happening while it is asked for, else why there is none and what to do.
  QString Note() const;
  const GlobalShortcutsPortal& Portal() const { return *m_portal; }

  // Test hook: whether the platform lets the window read the selection
  // without the focus (the offscreen platform does; Wayland does not).
  void TEST_SetReadsWithoutFocus(bool reads) { m_readsWithoutFocus = reads; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Read();

  QWidget* m_window;
  QuickLookup* m_quickLookup;
  std::function<void(const QString&)> m_bringToFront;
  GlobalShortcutsPortal* m_portal;
  QTimer m_expiry;
  bool m_readsWithoutFocus;
  bool m_pending = false;
};

}  // namespace lexvra
