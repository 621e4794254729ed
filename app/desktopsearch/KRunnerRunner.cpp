/*
 * Answers the launcher's D-Bus calls from the shared DesktopSearchService and defines how matches
 * and actions travel over the bus. Match turns a query into entry numbers and describes each; Run
 * takes one of those numbers back and opens its headword. No state is kept between calls, and each
 * call goes through AllowCaller first, which also restarts the idle timer.
 */
#include "app/desktopsearch/KRunnerRunner.h"

#include "app/desktopsearch/DesktopSearchService.h"

#include <QDBusMetaType>

namespace lexvra {

// The order of the fields is the wire format, a(sssida{sv}), and must stay the same in the reading
// operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const RunnerMatch& match) {
  argument.beginStructure();
  argument << match.id << match.text << match.iconName << match.type << match.relevance
           << match.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerMatch& match) {
  argument.beginStructure();
  argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >>
      match.properties;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RunnerAction& action) {
  argument.beginStructure();
  argument << action.id << action.text << action.iconName;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, RunnerAction& action) {
  argument.beginStructure();
  argument >> action.id >> action.text >> action.iconName;
  argument.endStructure();
  return argument;
}

KRunnerRunner::KRunnerRunner(DesktopSearchService* service, QObject* parent)
    : QObject(parent), m_service(service) {}

// QtDBus can marshal the slots' return values only once the structures and their lists are
// registered.
void KRunnerRunner::RegisterTypes() {
  qDBusRegisterMetaType<RunnerMatch>();
  qDBusRegisterMetaType<RunnerMatches>();
  qDBusRegisterMetaType<RunnerAction>();
  qDBusRegisterMetaType<RunnerActions>();
}

RunnerActions KRunnerRunner::Actions() {
  // Choosing a match opens its entry; there is nothing else to offer.
  m_service->AllowCaller(*this);
  // Empty for allowed and refused callers alike, so the result of AllowCaller is not needed.
  return {};
}

RunnerMatches KRunnerRunner::Match(const QString& query) {
  RunnerMatches matches;
  if (!m_service->AllowCaller(*this)) return matches;
  // Trims and joins runs of blanks, so "  red   wine" can still equal the headword "red wine"
  // below.
  const QString typed = query.simplified();
  double relevance = 1.0;
  for (const int32_t entry : m_service->Find(typed)) {
    DesktopAnswer answer;
    if (!m_service->Describe(entry, &answer)) continue;
    RunnerMatch m;
    m.id = QString::number(entry);
    m.text = QString::fromStdString(answer.headword);
    m.iconName = QStringLiteral("org.lexivara.lexvra");
    m.type = m.text.compare(typed, Qt::CaseInsensitive) == 0 ? kExactMatch : kPossibleMatch;
    m.relevance = relevance;
    // Keeps the order of Find: the first match gets 1.0, the third 0.90. An entry that cannot be
    // described is skipped without using up a step.
    relevance -= 0.05;
    m.properties = {
        {QStringLiteral("subtext"), QString::fromStdString(answer.firstSense)},
        {QStringLiteral("category"), QStringLiteral("Dictionary")},
        {QStringLiteral("actions"), QStringList()},
        {QStringLiteral("multiline"), true},
    };
    matches.append(m);
  }
  return matches;
}

void KRunnerRunner::Run(const QString& matchId, const QString& actionId) {
  Q_UNUSED(actionId);
  if (!m_service->AllowCaller(*this)) return;
  DesktopAnswer answer;
  // EntryOf gives -1 for an identifier it cannot read, which Describe refuses, so nothing is
  // opened.
  if (m_service->Describe(m_service->EntryOf(matchId), &answer))
    m_service->OpenWindow(QString::fromStdString(answer.headword));
}

void KRunnerRunner::Teardown() {
  m_service->AllowCaller(*this);
}

}  // namespace lexvra
