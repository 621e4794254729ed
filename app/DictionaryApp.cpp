#include "app/DictionaryApp.h"

#include "app/Accessibility.h"
#include "app/MainDialog.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/WindowIcon.h"
#include "app/core/InstanceLock.h"

#include "format/Version.h"

#include <QApplication>
#include <QCommandLineParser>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace lexvra {

namespace {

const char kUsage[] =
    "usage: lexvra [--dict FILE] [--lookup WORD | --lookup-selection] [Qt options]\n"
    "       lexvra --help | --version\n"
    "Dictionary viewer.\n"
    "\n"
    "  --dict FILE          open FILE instead of lexvra.dic on the data path\n"
    "  --lookup WORD        show WORD's entry, in the running window if there is one\n"
    "  --lookup-selection   show the entry of the word selected or copied in any\n"
    "                       program (bind it to a key in the desktop's settings)\n"
    "  -h, --help           show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Qt's own options (-platform NAME, -display DISPLAY, ...) are taken too.\n"
    "See the manual page lexvra(1).\n";

// Fontconfig reads its configuration files and font caches when a font is
// first asked for, a few milliseconds that the window's first text would
// wait for. They are read on a second thread while Qt connects to the
// display; fontconfig makes its configuration once, whichever thread asks
// first. Joined before the window is built.
class FontConfigurationReader {
 public:
  FontConfigurationReader() : m_thread([] { FcInit(); }) {}
  ~FontConfigurationReader() { Join(); }
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }

 private:
  std::thread m_thread;
};

}  // namespace

// --help and --version answer before QApplication exists, which needs a
// display: they work on a terminal without one. Arguments after "--" are
// not options.
int DictionaryApp::AnswerInfoOption(int argc, char** argv) {
  // The first match from the left decides: with both --version and --help given, the earlier one
  // is answered.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
        std::strcmp(argv[i], "-help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
      std::printf("lexvra %s\n", ProgramVersion());
      return 0;
    }
  }
  // Any negative value tells Run to carry on, while 0 becomes the exit code.
  return -1;
}

MainDialog* DictionaryApp::s_mainWindow = nullptr;

int DictionaryApp::Run(int argc, char** argv) {
  const int answered = AnswerInfoOption(argc, argv);
  if (answered >= 0) return answered;
  // Qt's -display option names the X server for Qt alone; quick lookup's
  // own connection and the programs the desktop opens use DISPLAY.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0) {
      setenv("DISPLAY", argv[i + 1], 1);
      break;
    }
  }
  FontConfigurationReader fonts;
  QApplication app(argc, argv);
  InstallAccessibility(&app);
  QApplication::setApplicationName(QStringLiteral("lexvra"));
  QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion()));
  // The menu entry's name (desktop/org.lexivara.lexvra.desktop): Wayland
  // compositors find the window's icon through it.
  QApplication::setDesktopFileName(QStringLiteral("org.lexivara.lexvra"));
  QApplication::setWindowIcon(WindowIcon());

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Dictionary viewer"));
  parser.addHelpOption();
  QCommandLineOption dict(QStringLiteral("dict"),
                          QStringLiteral("Open FILE instead of lexvra.dic on the data path."),
                          QStringLiteral("FILE"));
  parser.addOption(dict);
  QCommandLineOption lookupWord(QStringLiteral("lookup"),
                                QStringLiteral("Show WORD's entry, in the running window if any."),
                                QStringLiteral("WORD"));
  QCommandLineOption lookupSelection(
      QStringLiteral("lookup-selection"),
      QStringLiteral("Show the entry of the word selected or copied in any program."));
  parser.addOptions({lookupWord, lookupSelection});
  parser.process(app);

  // What to look up, with the token the desktop gave this start for the
  // user's act, which the window that shows it takes the focus with.
  std::optional<LookupRequest> lookup;
  if (parser.isSet(lookupWord) || parser.isSet(lookupSelection)) {
    LookupRequest request;
    request.token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
    if (parser.isSet(lookupWord)) {
      request.kind = LookupRequest::Kind::Word;
      request.text = parser.value(lookupWord).toStdString();
      if (parser.value(lookupWord).trimmed().isEmpty()) {
        std::fputs("lexvra: --lookup needs a word\n", stderr);
        return 2;
      }
    } else {
      request.kind = LookupRequest::Kind::Selection;
    }
    lookup = request;
  }

  // The copy that holds the lock serves; any other start hands over to it
  // (which comes to the front, or takes the lookup) and shows nothing.
  const InstanceFiles files = InstanceFilesOfThisUser();
  if (files.lock.isEmpty()) {
    std::fprintf(stderr,
                 "lexvra: no private runtime folder (%s); other starts will not find "
                 "this window\n",
                 files.problem.toLocal8Bit().constData());
  }
  InstanceLock lock;
  const InstanceRole role = ClaimInstance(files, &lock, 1000, lookup ? &*lookup : nullptr);
  if (role == InstanceRole::HandedOver) return 0;

  fonts.Join();
  MainDialog::Options options;
  options.dictionaryPath = parser.value(dict);
  options.singleInstance = role == InstanceRole::Serve;
  options.instanceSocket = files.socket;
  options.showOncePlaced = true;
  options.watchAfterFirstPaint = true;
  MainDialog window(options);
  s_mainWindow = &window;
  // Told to end (a logout, kill, Ctrl+C): close as the user closing the
  // window does, whatever dialog or box is open.
  TerminationSignals termination;
  bool terminated = false;
  QObject::connect(&termination, &TerminationSignals::received, &window, [&window, &terminated] {
    terminated = true;
    window.close();
    QCoreApplication::exit(0);
  });
  window.Initialise();
  int status = terminated ? 0 : 1;
  if (!window.StartFailed() && !terminated) {
    // Initialise showed the window once it was placed.
    if (lookup) window.LookUpRequest(*lookup);
    // The window's map request has gone to the display: what it will paint
    // first is got ready while the window manager frames and maps it.
    window.PrepareFirstPaint();
    status = app.exec();
  }
  window.Shutdown();
  s_mainWindow = nullptr;
  return status;
}

}  // namespace lexvra
