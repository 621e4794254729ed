// org.kde.krunner1: the launcher asks for matches of what was typed and runs
// the one the user chooses. Match identifiers are entry numbers in decimal.
#pragma once

#include <QDBusArgument>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace lexvra {

class DesktopSearchService;

// One match, a(sssida{sv}): identifier, text, icon name, category
// relevance (the match type before Plasma 6), relevance 0..1, and the
// properties "subtext", "category", "actions" and "multiline".
struct RunnerMatch {
  QString id;
  QString text;
  QString iconName;
  int type = 0;
  double relevance = 0;
  QVariantMap properties;
};
// One action, a(sss): identifier, text, icon name.
struct RunnerAction {
  QString id;
  QString text;
  QString iconName;
};
using RunnerMatches = QList<RunnerMatch>;
using RunnerActions = QList<RunnerAction>;

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerMatch& match);
QDBusArgument& operator<<(QDBusArgument& argument, const RunnerAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerAction& action);

// Match types the launcher ranks by: a headword that is the query itself,
// and one that only begins with it.
constexpr int kExactMatch = 100;
constexpr int kPossibleMatch = 30;

class KRunnerRunner : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
 public:
  explicit KRunnerRunner(DesktopSearchService* service, QObject* parent = nullptr);
  Q_DISABLE_COPY(KRunnerRunner)

  // Registers the D-Bus types; call before exporting.
  static void RegisterTypes();

  // The D-Bus methods: every public slot is exported.
 public slots:
  RunnerActions Actions();
  RunnerMatches Match(const QString& query);
  void Run(const QString& matchId, const QString& actionId);
  void Teardown();

 private:
  DesktopSearchService* m_service;
};

}  // namespace lexvra

Q_DECLARE_METATYPE(lexvra::RunnerMatch)
Q_DECLARE_METATYPE(lexvra::RunnerAction)
