#include "app/desktopsearch/DesktopSearchService.h"

#include "format/DataPath.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace lexvra {

namespace {

// The dictionary window: beside this helper's folder in the build tree,
// else where cmake --install puts it relative to this helper
// (LEXVRA_PROGRAM_DIR, for example ../../bin).
QString InstalledProgram() {
  const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  for (const QString& candidate :
       {folder + QStringLiteral("../lexvra"),
        folder + QStringLiteral(LEXVRA_PROGRAM_DIR) + QStringLiteral("/lexvra")}) {
    const QFileInfo info(candidate);
    if (info.isFile() && info.isExecutable()) return info.canonicalFilePath();
  }
  return QString();
}

}  // namespace

QStringList DesktopSearchService::WindowArguments(const QString& word) {
  // The word joined to its option, so that one beginning with "-" is no
  // option of its own.
  return {QStringLiteral("--lookup=") + word};
}

DesktopSearchService::DesktopSearchService(const Options& options, QObject* parent)
    : QObject(parent), m_program(options.programPath) {
  if (m_program.isEmpty()) m_program = InstalledProgram();
  std::string path = QFile::encodeName(options.dictionaryPath).toStdString();
  if (path.empty()) path = FindDataFile("lexvra.dic");
  if (!path.empty() && m_dict.Open(path.c_str()) == DictStatus::Ok) {
    m_dict.SetScanCaching(kDesktopSearchCaching);
    if (m_dict.GetEntryCount(&m_entryCount) != DictStatus::Ok) m_entryCount = 0;
  }
  // The helper is started by the bus for a query and leaves once the
  // desktop has stopped asking, taking the dictionary's caches with it.
  m_idle.setSingleShot(true);
  if (options.idleExitSeconds > 0) {
    m_idle.setInterval(options.idleExitSeconds * 1000);
    connect(&m_idle, &QTimer::timeout, qApp, &QCoreApplication::quit);
    m_idle.start();
  }
}

DesktopSearchService::~DesktopSearchService() {
  (void)m_dict.Close();
}

void DesktopSearchService::Touch() {
  if (m_idle.interval() > 0) m_idle.start();
}

bool DesktopSearchService::AllowCaller(QDBusContext& context) {
  Touch();
  if (!context.calledFromDBus()) return true;
  const QString sender = context.message().service();
  auto known = m_callers.constFind(sender);
  bool allowed = false;
  if (known != m_callers.constEnd()) {
    allowed = known.value();
  } else {
    // The bus daemon vouches for the uid of the process behind a unique
    // name; a name it does not know is refused.
    const QDBusReply<uint> uid = context.connection().interface()->serviceUid(sender);
    allowed = uid.isValid() && uid.value() == ::getuid();
    m_callers.insert(sender, allowed);
  }
  if (!allowed) {
    context.sendErrorReply(QDBusError::AccessDenied,
                           QStringLiteral("The dictionary answers only its own user."));
  }
  return allowed;
}

std::vector<int32_t> DesktopSearchService::Find(const QString& query) {
  std::vector<int32_t> entries;
  if (!m_dict.IsOpen() || query.trimmed().size() < kMinimumQueryLength) return entries;
  if (FindDesktopMatches(m_dict, query.toStdString(), kDesktopSearchLimit, &entries) !=
      DictStatus::Ok) {
    entries.clear();
  }
  return entries;
}

bool DesktopSearchService::Describe(int32_t entry, DesktopAnswer* answer) {
  return entry >= 0 && DescribeEntry(m_dict, entry, answer) == DictStatus::Ok;
}

int32_t DesktopSearchService::EntryOf(const QString& id) const {
  return ParseEntryId(id.toStdString(), m_entryCount);
}

bool DesktopSearchService::OpenWindow(const QString& word) {
  if (m_program.isEmpty() || word.isEmpty()) return false;
  return QProcess::startDetached(m_program, WindowArguments(word));
}

}  // namespace lexvra
