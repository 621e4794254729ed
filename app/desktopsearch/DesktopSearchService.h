// The dictionary behind the desktop's search: what the shell's search
// provider and the launcher's runner share. Opens the dictionary once and
// keeps it for the life of the helper, answers queries through
// app/core/DesktopSearch, refuses callers that are not this user, and opens
// the dictionary window on a chosen entry.
#pragma once

#include "app/core/DesktopSearch.h"
#include "engine/DictionaryFile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <vector>

class QDBusContext;

namespace lexvra {

// The bus name both interfaces are served under, and their object paths.
inline constexpr char kSearchBusName[] = "org.lexivara.lexvra.SearchProvider";
inline constexpr char kShellSearchPath[] = "/org/lexivara/lexvra/SearchProvider";
inline constexpr char kRunnerPath[] = "/org/lexivara/lexvra/KRunner";
// Queries shorter than this are not answered: a letter begins thousands of
// headwords and says nothing yet.
constexpr int kMinimumQueryLength = 2;

class DesktopSearchService : public QObject {
  Q_OBJECT
 public:
  struct Options {
    QString dictionaryPath;   // "" : lexvra.dic on the data path
    QString programPath;      // "" : the lexvra installed with this helper
    int idleExitSeconds = 0;  // 0: never
  };
  explicit DesktopSearchService(const Options& options, QObject* parent = nullptr);
  ~DesktopSearchService() override;
  Q_DISABLE_COPY(DesktopSearchService)

  bool DictionaryOpen() const { return m_dict.IsOpen(); }
  const QString& ProgramPath() const { return m_program; }

  // True when the call being served comes from a process of this user (or
  // not over D-Bus at all); otherwise answers it with an access-denied error
  // and returns false. Every method checks it before anything else.
  bool AllowCaller(QDBusContext& context);

  // Entries for the desktop's query, best first; none for a query shorter
  // than kMinimumQueryLength characters or without a dictionary.
  std::vector<int32_t> Find(const QString& query);
  // Headword and first sense; false for an entry the dictionary lacks.
  bool Describe(int32_t entry, DesktopAnswer* answer);
  // An entry number from a result identifier, or -1.
  int32_t EntryOf(const QString& id) const;

  // Starts the dictionary window on the word's entry, with
  // WindowArguments(word) (lexvra --lookup=WORD): a running window comes to
  // the front and shows it. The word is an argument of its own, never read
  // by a shell.
  bool OpenWindow(const QString& word);
  static QStringList WindowArguments(const QString& word);

 private:
  void Touch();

  DictionaryFile m_dict;
  int32_t m_entryCount = 0;
  QString m_program;
  QTimer m_idle;
  QHash<QString, bool> m_callers;  // unique bus name: is this user
};

}  // namespace lexvra
