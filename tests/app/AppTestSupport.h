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
// active, with the focus in its search box.
inline std::unique_ptr<MainDialog> OpenTestWindow(const QString& dictionary,
                                                  const QString& settings, uint32_t seed) {
  MainDialog::Options options;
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
