#include "app/QuickLookup.h"

#include "app/AppState.h"
#include "app/X11SelectionReader.h"
#include "app/core/ClipboardWord.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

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
  m_timer.setSingleShot(true);
  m_timer.setInterval(kDebounceMs);
  connect(&m_timer, &QTimer::timeout, this, &QuickLookup::CheckClipboard);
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
  // The search box keeps its focus inside an inactive window; a copy made
  // while another program is active is that program's.
  if (!m_window->isActiveWindow()) return false;
  return m_searchEdits.contains(m_window->focusWidget());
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
  const QMimeData* mime = clipboard->mimeData(mode);
  if (!mime || !mime->hasText() || IsSecret(mime)) return;
  LookUpText(mime->text().toUtf8());
}

void QuickLookup::OnFetched(QClipboard::Mode mode, const QByteArray& utf8) {
  // The watch may have been turned off while the text was on its way.
  if (mode == QClipboard::Clipboard ? !m_watching : !HookWatching()) return;
  LookUpText(utf8);
}

void QuickLookup::LookUpText(const QByteArray& utf8) {
  const std::string word = ClipboardWord(utf8.constData(), std::size_t(utf8.size()));
  if (word.empty()) return;
  m_lookUp(word);
}

}  // namespace lexvra
