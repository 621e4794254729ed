#include "presentation/widgets/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <memory>

namespace lexvra {

QString ModulePath(const char* name) {
  const QString file = QString::fromLatin1(name) + QStringLiteral(".so");
  // The program's folder with its links resolved, as the build folder is.
  const QString programDir = QCoreApplication::applicationDirPath();
  // A program of the build tree runs before anything is installed.
  static const QString buildTree =
      QFileInfo(QStringLiteral(LEXVRA_BUILD_DIR)).canonicalFilePath() + QLatin1Char('/');
  if (buildTree.size() > 1 && (programDir + QLatin1Char('/')).startsWith(buildTree)) {
    return QStringLiteral(LEXVRA_BUILD_MODULE_DIR "/") + file;
  }
  return QDir::cleanPath(programDir + QStringLiteral("/" LEXVRA_MODULE_DIR "/") + file);
}

void* ModuleSymbol(const char* name, const char* symbol) {
  // One library per module. Its code stays loaded for the life of the
  // process, also when the QLibrary goes at exit: the objects a module makes
  // keep running it.
  static QHash<QString, std::shared_ptr<QLibrary>> loaded;
  const QString path = ModulePath(name);
  std::shared_ptr<QLibrary>& library = loaded[path];
  if (!library) {
    library = std::make_shared<QLibrary>(path);
    library->load();
  }
  if (!library->isLoaded()) return nullptr;
  return reinterpret_cast<void*>(library->resolve(symbol));
}

}  // namespace lexvra
