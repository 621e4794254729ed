#include "app/QuickLookup.h"

#include "app/AppState.h"
#include "app/X11SelectionReader.h"
#include "app/core/ClipboardWord.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace lexvra {

namespace {

constexpr int kDebounceMs = 10;

// The MIME type and value with which password managers mark a secret.
constexpr char kSecretHintType[] = "x-kde-passwordManagerHint";
constexpr char kSecretHintValue[] = "secret";

}  // namespace

QuickLookup::QuickLookup(QWidget* window, AppState* state, QList<QWidget*> searchEdits,
                         std::function<void(const std::string&)> lookUp, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_state(state),
      m_searchEdits(std::move(searchEdits)),
      m_lookUp(std::move(lookUp)) {
  setObjectName(QStringLiteral("quickLookup"));
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    QCoreApplication::instance()->installNativeEventFilter(this);
  m_timer.setSingleShot(true);
  m_timer.setInterval(kDebounceMs);
  connect(&m_timer, &QTimer::timeout, this, &QuickLookup::CheckClipboard);
  // The reader says nothing of a read that found no text or no answer: past
  // its deadline the command's step has come to nothing.
  m_commandWait.setSingleShot(true);
  m_commandWait.setInterval(X11SelectionReader::kDeadlineMs + 100);
  connect(&m_commandWait, &QTimer::timeout, this, [this] {
    if (m_command == CommandRead::kSelection) {
      LookUpClipboardForCommand();
    } else {
      m_command = CommandRead::kNone;
    }
  });
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    m_x11 = new X11SelectionReader(this);
    if (m_x11->IsConnected()) {
      connect(m_x11, &X11SelectionReader::fetched, this, &QuickLookup::OnFetched);
    } else {
      delete m_x11;
      m_x11 = nullptr;
    }
  }
}

QuickLookup::~QuickLookup() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  StopWatching();
  UnloadHook();
}

void QuickLookup::LoadHook() {
  if (m_hookLoaded) return;
  m_hookLoaded = true;
  Suspend(false);
}

void QuickLookup::Suspend(bool suspend) {
  if (!m_hookLoaded || suspend == m_hookSuspended) return;
  m_hookSuspended = suspend;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Platforms without a selection (Wayland without the primary-selection
  // protocol, Windows, macOS) never send the signal.
  if (suspend) {
    disconnect(clipboard, &QClipboard::selectionChanged, this, nullptr);
  } else {
    connect(clipboard, &QClipboard::selectionChanged, this,
            [this] { OnChanged(QClipboard::Selection); });
  }
}

void QuickLookup::UnloadHook() {
  Suspend(true);
  m_hookLoaded = false;
}

void QuickLookup::StartWatching() {
  if (m_watching) return;
  m_watching = true;
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          [this] { OnChanged(QClipboard::Clipboard); });
}

void QuickLookup::StopWatching() {
  if (!m_watching) return;
  m_watching = false;
  disconnect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, nullptr);
  if (!HookWatching()) m_timer.stop();
}

void QuickLookup::OnChanged(QClipboard::Mode mode) {
  // Nothing is read here: a change only (re)starts the timer.
  m_lastChange = mode;
  m_timer.start();
}

bool QuickLookup::SearchBarCopy() const {
  // The search box keeps its focus inside an inactive program or window: a
  // copy made once the user has left the window is another program's. Qt
  // reports the application inactive only some time after the window lost
  // the focus (its X11 backend waits for the focus to come back to another
  // of its windows), so the window system's own word that the window lost
  // the focus counts at once.
  if (m_focusLeft || QGuiApplication::applicationState() != Qt::ApplicationActive ||
      !m_window->isActiveWindow()) {
    return false;
  }
  return m_searchEdits.contains(m_window->focusWidget());
}

bool QuickLookup::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !message) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & 0x7F;
  if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) return false;
  // Focus in and out events share their layout.
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  // Sent only because the pointer is over the window: the focus is elsewhere
  // and stays there.
  if (focus->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
  if (!m_window->windowHandle() || focus->event != xcb_window_t(m_window->winId())) return false;
  m_focusLeft = type == XCB_FOCUS_OUT;
  return false;  // Qt handles the event as ever
}

bool QuickLookup::IsSecret(const QMimeData* mime) {
  const QString type = QString::fromLatin1(kSecretHintType);
  return mime->hasFormat(type) && mime->data(type).trimmed() == kSecretHintValue;
}

void QuickLookup::CheckClipboard() {
  m_timer.stop();
  const QClipboard::Mode mode = m_lastChange;
  if (mode == QClipboard::Clipboard ? !m_watching : !HookWatching()) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Text selected in this program's own windows is no double click
  // elsewhere.
  if (mode == QClipboard::Selection && clipboard->ownsSelection()) return;
  if (SearchBarCopy()) return;
  if (m_state->ignoreClipboardCount > 0) {
    --m_state->ignoreClipboardCount;
    return;
  }
  // Another program's copy under X11: asked for on the reader's own
  // connection; the lookup follows when the text arrives.
  const bool own =
      mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
  if (m_x11 && !own) {
    m_x11->Fetch(mode);
    return;
  }
  LookUpText(ReadableText(mode));
}

QByteArray QuickLookup::ReadableText(QClipboard::Mode mode) {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
  if (!mime || !mime->hasText() || IsSecret(mime)) return QByteArray();
  return mime->text().toUtf8();
}

void QuickLookup::OnFetched(QClipboard::Mode mode, const QByteArray& utf8) {
  // The command's read: the selection's word, else the clipboard's.
  const bool forCommand = (m_command == CommandRead::kSelection && mode == QClipboard::Selection) ||
                          (m_command == CommandRead::kClipboard && mode == QClipboard::Clipboard);
  if (forCommand) {
    m_commandWait.stop();
    const bool selection = m_command == CommandRead::kSelection;
    m_command = CommandRead::kNone;
    if (!LookUpText(utf8) && selection) LookUpClipboardForCommand();
    return;
  }
  // The watch may have been turned off while the text was on its way.
  if (mode == QClipboard::Clipboard ? !m_watching : !HookWatching()) return;
  LookUpText(utf8);
}

bool QuickLookup::LookUpText(const QByteArray& utf8) {
  const std::string word = ClipboardWord(utf8.constData(), std::size_t(utf8.size()));
  if (word.empty()) return false;
  m_lookUp(word);
  return true;
}

void QuickLookup::LookUpSelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A selection this program holds was made in its own windows, whose word
  // is already shown; the word the user means is then the clipboard's.
  if (!clipboard->supportsSelection() || clipboard->ownsSelection()) {
    LookUpClipboardForCommand();
    return;
  }
  if (m_x11) {
    m_command = CommandRead::kSelection;
    m_commandWait.start();
    m_x11->Fetch(QClipboard::Selection);
    return;
  }
  if (!LookUpText(ReadableText(QClipboard::Selection))) LookUpClipboardForCommand();
}

void QuickLookup::LookUpClipboardForCommand() {
  if (m_x11 && !QGuiApplication::clipboard()->ownsClipboard()) {
    m_command = CommandRead::kClipboard;
    m_commandWait.start();
    m_x11->Fetch(QClipboard::Clipboard);
    return;
  }
  m_command = CommandRead::kNone;
  m_commandWait.stop();
  LookUpText(ReadableText(QClipboard::Clipboard));
}

}  // namespace lexvra
