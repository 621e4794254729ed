// The main window on a running Wayland compositor (tests/e2e/wayland-e2e.sh
// starts one): types a word into the search box, checks that the entry
// follows, prints "ready" and holds the window open for the compositor's
// screenshot, then closes it and checks that closing kept the saved window
// place, which the window cannot learn under Wayland.
//
//   wayland_window_check --dict FILE --settings FILE [--word WORD] [--hold MS]
#include "app/MainDialog.h"
#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "presentation/widgets/CHeadView2.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "FAIL: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption dict(QStringLiteral("dict"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption word(QStringLiteral("word"), QString(), QStringLiteral("WORD"),
                                QStringLiteral("dictionary"));
  const QCommandLineOption hold(QStringLiteral("hold"), QString(), QStringLiteral("MS"),
                                QStringLiteral("3000"));
  parser.addOptions({dict, settings, word, hold});
  parser.process(app);
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    return Fail("not running on Wayland");

  lexvra::MainDialog::Options options;
  options.dictionaryPath = parser.value(dict);
  options.settingsPath = parser.value(settings);
  options.singleInstance = false;
  lexvra::MainDialog window(options);
  window.Initialise();
  if (window.StartFailed()) return Fail("the window did not start");
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return Fail("the window was never shown");

  auto* edit = window.findChild<QLineEdit*>(QStringLiteral("searchEdit"));
  if (!edit) return Fail("no search box");
  const QByteArray typed = parser.value(word).toLatin1();
  QTest::keyClicks(edit, parser.value(word));

  // The entry the search bar's own lookup finds for the word.
  lexvra::DictionaryFile reference;
  if (reference.Open(QFile::encodeName(parser.value(dict)).constData()) != lexvra::DictStatus::Ok)
    return Fail("cannot open the dictionary");
  lexvra::TypedLookup expected;
  if (lexvra::SearchBarLookup(reference, typed.constData(), &expected) != lexvra::DictStatus::Ok ||
      expected.kind != lexvra::TypedLookup::Kind::Entry)
    return Fail("the word is not in the dictionary");
  if (!QTest::qWaitFor([&] { return window.EntryPane()->CurrentEntry() == expected.entry; }))
    return Fail("the entry did not follow the typed word");

  std::printf("ready\n");
  std::fflush(stdout);
  QTest::qWait(parser.value(hold).toInt());
  window.close();

  lexvra::SettingsFile file;
  const std::string path = QFile::encodeName(parser.value(settings)).toStdString();
  if (!file.Load(path)) return Fail("no settings written");
  const lexvra::Settings written = lexvra::ReadSettings(file);
  if (!written.hasLastPosition || written.lastPosition.left != 300 ||
      written.lastPosition.top != 200)
    return Fail("closing under Wayland replaced the saved window place");
  std::printf("PASS\n");
  return 0;
}
