#include "app/QuickLookup.h"

#include "app/AppState.h"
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
  LookUpText(ReadableText(mode));
}

QString QuickLookup::ReadableText(QClipboard::Mode mode) {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
  if (!mime || !mime->hasText() || IsSecret(mime)) return QString();
  return mime->text();
}

bool QuickLookup::LookUpText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string word = ClipboardWord(utf8.constData(), std::size_t(utf8.size()));
  if (word.empty()) return false;
  m_lookUp(word);
  return true;
}

bool QuickLookup::LookUpSelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A selection this program holds was made in its own windows, whose word
  // is already shown; the word the user means is then the clipboard's.
  if (clipboard->supportsSelection() && !clipboard->ownsSelection() &&
      LookUpText(ReadableText(QClipboard::Selection)))
    return true;
  return LookUpText(ReadableText(QClipboard::Clipboard));
}

}  // namespace lexvra
