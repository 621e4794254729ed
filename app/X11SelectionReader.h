// Reads the text of the X11 clipboard or PRIMARY selection without ever
// holding up the user-interface thread. Qt's own read waits inside the
// event loop for the owner to answer (up to 5 s a step), so an owner that
// never answers, answers slowly, or starts a chunked (INCR) transfer and
// stalls, froze the window. Here a worker thread asks on a connection of
// its own, gives the owner at most kDeadlineMs for the whole read and takes
// at most kMaxTextBytes, and the text comes back as a queued signal.
//
// The read follows the selection protocol (ICCCM): TARGETS first; a
// password manager's secret mark (x-kde-passwordManagerHint = "secret")
// ends the read before any text is asked for; then UTF8_STRING, else
// STRING (Latin-1), into a window made for this one read.
#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>

#include <memory>

namespace lexvra {

class X11SelectionReader : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDeadlineMs = 300;
  static constexpr int kMaxTextBytes = 64 * 1024;

  // Connects to the display in $DISPLAY; IsConnected() is false when it
  // cannot (no X11 display: the caller reads through Qt).
  explicit X11SelectionReader(QObject* parent = nullptr);
  ~X11SelectionReader() override;
  Q_DISABLE_COPY(X11SelectionReader)

  bool IsConnected() const;

  // Starts reading the selection of mode (Clipboard or Selection). A read
  // still running is abandoned: only the newest one's text is delivered.
  void Fetch(QClipboard::Mode mode);

 signals:
  // The text read, as UTF-8, cut to kMaxTextBytes. Not emitted when the
  // owner marked it secret, gave no text, or did not answer in time.
  void fetched(QClipboard::Mode mode, const QByteArray& utf8);

 private:
  class Worker;
  std::unique_ptr<Worker> m_worker;
};

}  // namespace lexvra
