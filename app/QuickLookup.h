// Quick lookup: watches the clipboard, and the PRIMARY selection that a
// double click on a word in another program sets, and hands the first word
// of what was copied or selected to the main window.
//
// Two watches, started and stopped apart:
// - the clipboard watch (QClipboard::dataChanged), joined and left by
//   StartWatching / StopWatching as the Quick lookup setting is turned on
//   and off;
// - the double-click hook (QClipboard::selectionChanged on X11), loaded at
//   start-up, suspended while the setting is off, unloaded at shutdown.
// Only changes made after a watch starts count: whatever the clipboard and
// the selection hold then is never looked up, and nothing is ever emptied.
//
// Every change restarts a 10 ms single-shot timer; when it fires,
// CheckClipboard reads the source of the last change, so several changes in
// quick succession make one lookup of the last.
//
// Under X11 the text of another program's copy is read off the
// user-interface thread (X11SelectionReader), within 300 ms, and looked up
// when it arrives: an owner that never answers, answers slowly or stalls a
// chunked transfer costs the window nothing. Copies this process owns, and
// every copy under Wayland or another platform, are read through Qt.
//
// LookUpSelection is the "look up the selected word" command (the desktop's
// global shortcut, lexvra --lookup-selection): asked for by the user, it
// reads the selection, else the clipboard, once, whether the watches are
// on or not. Every road ends in LookUpText.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

class QMimeData;
class QWidget;

namespace lexvra {

struct AppState;
class X11SelectionReader;

class QuickLookup : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  // window: the main window; searchEdits: the search bar's edits (a copy
  // made in them while the window is active is not looked up); lookUp:
  // called with the word in Windows-1252.
  QuickLookup(QWidget* window, AppState* state, QList<QWidget*> searchEdits,
              std::function<void(const std::string& word)> lookUp, QObject* parent = nullptr);
  ~QuickLookup() override;
  Q_DISABLE_COPY(QuickLookup)

  // The double-click hook. Once loaded it watches until Suspend(true);
  // UnloadHook may be called at any time, loaded or not.
  void LoadHook();
  void Suspend(bool suspend);
  void UnloadHook();
  bool HookWatching() const { return m_hookLoaded && !m_hookSuspended; }

  // The clipboard watch.
  void StartWatching();
  void StopWatching();
  bool Watching() const { return m_watching; }

  // Reads the clipboard (or the selection, when the last change was the
  // selection's) and looks its first word up, unless the copy is one of the
  // program's own: made in the search bar (the program owns the clipboard,
  // it is the active application and the focus is in a search edit), or
  // announced through AppState::ignoreClipboardCount, or a selection this
  // process holds. A copy another program made is looked up even in the
  // moment after the user left the window. Text marked secret by a password
  // manager is not read.
  void CheckClipboard();

  // True when mime data carries a password manager's mark that its text is
  // secret.
  static bool IsSecret(const QMimeData* mime);

  // Turns text fetched from the clipboard, the selection or any other
  // source into a quick lookup: its first word (ClipboardWord) goes to the
  // window, nothing happens when it has none (false). The one road from a
  // fetched text to the lookup.
  bool LookUpText(const QByteArray& utf8);

  // The selection's first word where the platform has a selection that
  // another program holds, else the clipboard's, looked up as a copied word
  // is; text marked secret is not read. Under X11 the texts arrive from the
  // reader: the clipboard's is asked for when the selection holds no word,
  // or nothing came of it within the reader's deadline.
  void LookUpSelection();

  // Under X11: the main window's focus events as the window system sends
  // them, to know at once when the user has left the window.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // Where the command LookUpSelection stands.
  enum class CommandRead { kNone, kSelection, kClipboard };

  void OnChanged(QClipboard::Mode mode);
  void OnFetched(QClipboard::Mode mode, const QByteArray& utf8);
  bool SearchBarCopy() const;
  // The command's second step: the clipboard's word.
  void LookUpClipboardForCommand();
  // The text of the clipboard or the selection as Qt reads it; "" when there
  // is none or it is marked secret.
  static QByteArray ReadableText(QClipboard::Mode mode);

  QWidget* m_window;
  AppState* m_state;
  QList<QWidget*> m_searchEdits;
  std::function<void(const std::string&)> m_lookUp;
  QTimer m_timer;
  X11SelectionReader* m_x11 = nullptr;  // null where Qt reads
  CommandRead m_command = CommandRead::kNone;
  QTimer m_commandWait;  // the reader's deadline for the command's step
  QClipboard::Mode m_lastChange = QClipboard::Clipboard;
  bool m_watching = false;
  bool m_hookLoaded = false;
  bool m_hookSuspended = true;
  // The window system said the main window lost the focus (and has not
  // given it back since).
  bool m_focusLeft = false;
};

}  // namespace lexvra
