// Helpers of the window tests: a small dictionary compiled by the project's
// own compiler into a temporary folder, and message boxes captured instead
// of shown.
#pragma once

#include "app/MainDialog.h"
#include "app/MessageBox.h"
#include "app/SearchEdit.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>

namespace lexvra {
namespace testing {

// Entries of the test dictionary, in headword-list order (entry numbers in
// the comments). "apple" and "pear" are the full-text terms.
inline const char* const kTestDictionarySource =
    "E\ta\t{bfa}\\n{cgnoun}{ci#1#the first letter of the alphabet}\n"             // 0
    "E\tab\t{bfab}\\n{cgnoun}{ci#1#a muscle of the abdomen}\n"                    // 1
    "E\tabbey\t{bfabbey}\\n{cgnoun}{ci#1#a building lived in by monks}\n"         // 2
    "E\tapple\t{bfapple}\\n{cgnoun}{ci#1#a round fruit, a cousin of the pear}\n"  // 3
    "E\tbook\t{bfbook}\\n{cgnoun}{ci#1#a written work; see {dk#6#colour}}\n"      // 4
    "E\tcolossal\t{bfcolossal}\\n{cgadjective}{ci#1#very large}\n"                // 5
    "E\tcolour\t{bfcolour}\\n{cgnoun}{ci#1#the look of a thing in light}\n"       // 6
    "E\tcolourful\t{bfcolourful}\\n{cgadjective}{ci#1#full of colour}\n"          // 7
    "E\torchard\t{bforchard}\\n{cgnoun}{ci#1#a field of apple trees}\n"           // 8
    "E\tpear\t{bfpear}\\n{cgnoun}{ci#1#a sweet fruit}\n"                          // 9
    "E\tzebra\t{bfzebra}\\n{cgnoun}{ci#1#a striped animal}\n"                     // 10
    "W\tcolours:6\n";
constexpr int kTestEntryCount = 11;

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

}  // namespace testing
}  // namespace lexvra
