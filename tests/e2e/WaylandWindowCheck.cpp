// The main window on a running Wayland compositor (tests/e2e/wayland-e2e.sh
// starts one). By default: types a word into the search box, checks that
// the entry follows, prints "ready" and holds the window open for the
// compositor's screenshot, then closes it and checks that closing kept the
// saved window place, which the window cannot learn under Wayland.
//
// With --shortcut WORD the window asks the desktop portal (the stand-in)
// for its shortcut and listens for other starts, prints "bound" once the
// shortcut is bound (with --dark, once it is dark too), and waits for
// WORD's entry, which a press of the shortcut brings from the clipboard of
// another program; prints "shown WORD"; then, with --lookup WORD2, waits
// for WORD2's entry, which "lexvra --lookup WORD2" hands over, and prints
// "shown WORD2". Each entry is the one quick lookup's ladder finds.
//
//   wayland_window_check --dict FILE --settings FILE [--word WORD] [--hold MS]
//   wayland_window_check --dict FILE --settings FILE --shortcut WORD
//                        [--lookup WORD2] [--dark] [--hold MS]
#include "app/MainDialog.h"
#include "app/SelectionShortcut.h"
#include "app/SingleInstance.h"
#include "app/WindowPalette.h"
#include "app/core/InstanceLock.h"
#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "presentation/glyphs/QtColour.h"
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

void Say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// The entry quick lookup's ladder finds for word, -1 for none.
int32_t QuickLookupEntry(const QString& dictionary, const QString& word) {
  lexvra::DictionaryFile reference;
  if (reference.Open(QFile::encodeName(dictionary).constData()) != lexvra::DictStatus::Ok)
    return -1;
  int32_t entry = -1;
  const QByteArray bytes = word.toLatin1();
  if (lexvra::LookupWordAnyCase(reference, bytes.constData(), lexvra::LookupLadder::QuickLookup,
                                &entry) != lexvra::DictStatus::Ok)
    return -1;
  return entry;
}

// The shortcut's road and the handed-over lookup (--shortcut).
int CheckOutsideLookups(lexvra::MainDialog& window, const QCommandLineParser& parser,
                        const QString& dictionary) {
  const QString word = parser.value(QStringLiteral("shortcut"));
  const QString handed = parser.value(QStringLiteral("lookup"));
  if (!QTest::qWaitFor(
          [&] {
            return window.SelectionLookup() && window.SelectionLookup()->Portal().CurrentState() ==
                                                   lexvra::GlobalShortcutsPortal::State::Bound;
          },
          10000))
    return Fail("the desktop's shortcut was not bound");
  if (parser.isSet(QStringLiteral("dark"))) {
    const lexvra::Palette& dark = lexvra::PaletteOf(lexvra::PaletteKind::Dark);
    if (!QTest::qWaitFor(
            [&] { return window.EntryPane()->Background() == lexvra::ToQColor(dark.paper); }, 5000))
      return Fail("the window did not follow the desktop's dark scheme");
  }
  Say(QStringLiteral("bound"));
  const int32_t expected = QuickLookupEntry(dictionary, word);
  if (expected < 0) return Fail("the shortcut's word is not in the dictionary");
  if (!QTest::qWaitFor([&] { return window.EntryPane()->CurrentEntry() == expected; }, 30000))
    return Fail("the shortcut did not show the word's entry");
  Say(QStringLiteral("shown ") + word);
  if (!handed.isEmpty()) {
    const int32_t next = QuickLookupEntry(dictionary, handed);
    if (next < 0) return Fail("the handed-over word is not in the dictionary");
    if (!QTest::qWaitFor([&] { return window.EntryPane()->CurrentEntry() == next; }, 30000))
      return Fail("the handed-over word's entry was not shown");
    Say(QStringLiteral("shown ") + handed);
  }
  QTest::qWait(parser.value(QStringLiteral("hold")).toInt());
  window.close();
  Say(QStringLiteral("PASS"));
  return 0;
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
  const QCommandLineOption shortcut(QStringLiteral("shortcut"), QString(), QStringLiteral("WORD"));
  const QCommandLineOption lookup(QStringLiteral("lookup"), QString(), QStringLiteral("WORD"));
  const QCommandLineOption dark(QStringLiteral("dark"));
  parser.addOptions({dict, settings, word, hold, shortcut, lookup, dark});
  parser.process(app);
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    return Fail("not running on Wayland");

  lexvra::MainDialog::Options options;
  options.dictionaryPath = parser.value(dict);
  options.settingsPath = parser.value(settings);
  const bool outside = parser.isSet(shortcut);
  // Only the outside roads need the desktop and other starts; the window
  // then serves other starts as the program does, holding the lock.
  options.singleInstance = outside;
  options.desktopPortal = outside;
  lexvra::InstanceLock lock;
  if (outside) {
    const lexvra::InstanceFiles files = lexvra::InstanceFilesOfThisUser();
    if (files.lock.isEmpty() || !lock.TryTake(QFile::encodeName(files.lock).toStdString()))
      return Fail("cannot serve other starts");
    options.instanceSocket = files.socket;
  }
  lexvra::MainDialog window(options);
  window.Initialise();
  if (window.StartFailed()) return Fail("the window did not start");
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return Fail("the window was never shown");
  if (outside) return CheckOutsideLookups(window, parser, parser.value(dict));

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
