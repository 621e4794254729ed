// lexvra-search-provider: answers the desktop's search (the shell's search
// provider and the launcher's runner) from the dictionary, over the session
// bus, which starts it on the first query.
#include "app/desktopsearch/DesktopSearchService.h"
#include "app/desktopsearch/KRunnerRunner.h"
#include "app/desktopsearch/ShellSearchProvider.h"

#include "format/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("lexvra-search-provider"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(lexvra::ProgramVersion()));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Answers the desktop's search from the dictionary (started by D-Bus)."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption dict(QStringLiteral("dict"),
                                QStringLiteral("Read FILE instead of lexvra.dic on the data path."),
                                QStringLiteral("FILE"));
  const QCommandLineOption program(QStringLiteral("program"),
                                   QStringLiteral("Open entries with PROGRAM instead of lexvra."),
                                   QStringLiteral("PROGRAM"));
  const QCommandLineOption idle(QStringLiteral("idle-exit"),
                                QStringLiteral("Exit after SECONDS without a call (0: never)."),
                                QStringLiteral("SECONDS"), QStringLiteral("300"));
  parser.addOptions({dict, program, idle});
  parser.process(app);

  lexvra::DesktopSearchService::Options options;
  options.dictionaryPath = parser.value(dict);
  options.programPath = parser.value(program);
  options.idleExitSeconds = parser.value(idle).toInt();
  lexvra::DesktopSearchService service(options);
  if (!service.DictionaryOpen())
    std::fprintf(stderr, "lexvra-search-provider: no dictionary; every search finds nothing\n");

  qDBusRegisterMetaType<QList<QVariantMap>>();
  lexvra::KRunnerRunner::RegisterTypes();
  lexvra::ShellSearchProvider shell(&service);
  lexvra::KRunnerRunner runner(&service);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "lexvra-search-provider: no session bus\n");
    return 1;
  }
  const auto exported = QDBusConnection::ExportAllSlots;
  if (!bus.registerObject(QString::fromLatin1(lexvra::kShellSearchPath), &shell, exported) ||
      !bus.registerObject(QString::fromLatin1(lexvra::kRunnerPath), &runner, exported)) {
    std::fprintf(stderr, "lexvra-search-provider: cannot export the search objects\n");
    return 1;
  }
  // The objects are in place before the name is taken, so that the first
  // call, which the bus holds until the name is there, finds them.
  if (!bus.registerService(QString::fromLatin1(lexvra::kSearchBusName))) {
    std::fprintf(stderr, "lexvra-search-provider: %s is served by another process\n",
                 lexvra::kSearchBusName);
    return 1;
  }
  // The session's bus goes when the session ends; the helper goes with it
  // rather than outlive it (the idle exit may be off).
  QTimer busWatch;
  QObject::connect(&busWatch, &QTimer::timeout, &app, [&bus] {
    if (!bus.isConnected()) QCoreApplication::quit();
  });
  busWatch.start(2000);
  return app.exec();
}
