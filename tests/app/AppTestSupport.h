// Helpers of the window tests: a small dictionary compiled by the project's
// own compiler into a temporary folder, and message boxes captured instead
// of shown.
#pragma once

#include "app/MainDialog.h"
#include "app/MessageBox.h"
#include "app/SearchEdit.h"
#include "tests/app/TestDictionarySource.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>

namespace lexvra {
namespace testing {

// Compiles source into path; false (with a test failure) when it fails.
inline bool WriteTestDictionary(const QString& path, const char* source = kTestDictionarySource) {
  DictSource parsed;
  const std::string text(source);
  const Status parsedStatus = ParseSource(text.data(), text.size(), &parsed);
  if (!parsedStatus.ok()) {
    qWarning("source: %s", parsedStatus.message().c_str());
    return false;
  }
  DictWriterOptions options;
  options.chainDepth = 4;
  if (const Status written = WriteDictionaryFile(parsed, options, path.toStdString());
      !written.ok()) {
    qWarning("writer: %s", written.message().c_str());
    return false;
  }
  return true;
}

// Opens the main window on dictionary, as one of several copies, with its
// settings at settings and the start entry chosen by seed; it is shown and
// active, with the focus in its search box. It asks the desktop portal on
// the session bus only with desktopPortal.
inline std::unique_ptr<MainDialog> OpenTestWindow(const QString& dictionary,
                                                  const QString& settings, uint32_t seed,
                                                  bool desktopPortal = false) {
  MainDialog::Options options;
  options.desktopPortal = desktopPortal;
  options.dictionaryPath = dictionary;
  options.settingsPath = settings;
  options.singleInstance = false;
  options.startSeed = seed;
  auto window = std::make_unique<MainDialog>(options);
  window->Initialise();
  window->show();
  QApplication::setActiveWindow(window.get());
  if (!QTest::qWaitForWindowActive(window.get())) qWarning("window not active");
  window->SearchText()->setFocus();
  return window;
}

// A top-level window standing in for another program, shown and made the
// active window; the main window's search box keeps its focus inside the
// inactive main window.
inline std::unique_ptr<QWidget> ActivateOtherProgram() {
  auto other = std::make_unique<QWidget>();
  other->setObjectName(QStringLiteral("otherProgram"));
  other->resize(100, 100);
  other->show();
  QApplication::setActiveWindow(other.get());
  if (!QTest::qWaitForWindowActive(other.get())) qWarning("other program not active");
  return other;
}

// A known start: entry 0 shown, nothing typed (a letter, then Escape
// empties the search box and the list goes back to entry 0).
inline void ShowFirstEntry(MainDialog& window) {
  QTest::keyClick(window.SearchText(), Qt::Key_Z);
  QTest::keyClick(window.SearchText(), Qt::Key_Escape);
}

// Records every message box while alive.
class BoxRecorder {
 public:
  BoxRecorder() {
    m_previous = SetMessageBoxHook([this](const MessageBoxRequest& box) {
      texts << box.text;
      captions << box.caption;
      return int(QMessageBox::Ok);
    });
  }
  ~BoxRecorder() { SetMessageBoxHook(std::move(m_previous)); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  QStringList texts;
  QStringList captions;

 private:
  MessageBoxHook m_previous;
};

// Whether a shared object whose file name begins with `name` is mapped into
// this process: the window leaves some libraries to their first use.
inline bool LibraryMapped(const char* name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains(QByteArray("/") + name);
}

}  // namespace testing
}  // namespace lexvra
