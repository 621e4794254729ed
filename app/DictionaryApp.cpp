#include "app/DictionaryApp.h"

#include "app/MainDialog.h"
#include "app/SingleInstance.h"

#include <QApplication>
#include <QCommandLineParser>

namespace lexvra {

MainDialog* DictionaryApp::s_mainWindow = nullptr;

int DictionaryApp::Run(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lexvra"));
  QApplication::setDesktopFileName(QStringLiteral("lexvra"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Dictionary viewer"));
  parser.addHelpOption();
  QCommandLineOption dict(QStringLiteral("dict"),
                          QStringLiteral("Open FILE instead of lexvra.dic on the data path."),
                          QStringLiteral("FILE"));
  parser.addOption(dict);
  parser.process(app);

  // A running copy that answers comes to the front; this one shows nothing.
  if (RaiseRunningCopy(InstanceSocketPath())) return 0;

  MainDialog::Options options;
  options.dictionaryPath = parser.value(dict);
  MainDialog window(options);
  s_mainWindow = &window;
  window.Initialise();
  int status = 1;
  if (!window.StartFailed()) {
    window.show();
    status = app.exec();
  }
  window.Shutdown();
  s_mainWindow = nullptr;
  return status;
}

}  // namespace lexvra
