/*
 * Serves the shell's search over D-Bus: terms become entry numbers, the numbers become names and
 * descriptions, and a chosen one opens the dictionary window. The identifiers carry all that later
 * calls need, so nothing is remembered between them. Dictionary, caller check and window start
 * belong to the shared DesktopSearchService.
 */
#include "app/desktopsearch/ShellSearchProvider.h"

#include "app/desktopsearch/DesktopSearchService.h"

namespace lexvra {

ShellSearchProvider::ShellSearchProvider(DesktopSearchService* service, QObject* parent)
    : QObject(parent), m_service(service) {}

QStringList ShellSearchProvider::GetInitialResultSet(const QStringList& terms) {
  QStringList ids;
  if (!m_service->AllowCaller(*this)) return ids;
  // The shell splits what was typed at spaces; a phrase is one query.
  for (const int32_t entry : m_service->Find(terms.join(QLatin1Char(' '))))
    ids << QString::number(entry);
  return ids;
}

QStringList ShellSearchProvider::GetSubsearchResultSet(const QStringList& previousResults,
                                                       const QStringList& terms) {
  // A longer query may find a headword the shorter one ranked too low to
  // offer, so it is searched again (a few milliseconds).
  Q_UNUSED(previousResults);
  // The caller check happens in there too.
  return GetInitialResultSet(terms);
}

QList<QVariantMap> ShellSearchProvider::GetResultMetas(const QStringList& identifiers) {
  QList<QVariantMap> metas;
  if (!m_service->AllowCaller(*this)) return metas;
  for (const QString& id : identifiers) {
    DesktopAnswer answer;
    // Identifiers that are malformed or unknown are left out, so the answer may be shorter than
    // the request; each map carries its own "id" to tell which entry it describes.
    if (!m_service->Describe(m_service->EntryOf(id), &answer)) continue;
    metas.append(QVariantMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QString::fromStdString(answer.headword)},
        {QStringLiteral("description"), QString::fromStdString(answer.firstSense)},
    });
  }
  return metas;
}

void ShellSearchProvider::ActivateResult(const QString& identifier, const QStringList& terms,
                                         uint timestamp) {
  Q_UNUSED(terms);
  Q_UNUSED(timestamp);
  if (!m_service->AllowCaller(*this)) return;
  DesktopAnswer answer;
  if (m_service->Describe(m_service->EntryOf(identifier), &answer))
    m_service->OpenWindow(QString::fromStdString(answer.headword));
}

// Opens the window on the typed text itself, without looking it up first: "new" and "york" become
// "new york". Blank terms leave an empty word, which OpenWindow refuses.
void ShellSearchProvider::LaunchSearch(const QStringList& terms, uint timestamp) {
  Q_UNUSED(timestamp);
  if (!m_service->AllowCaller(*this)) return;
  m_service->OpenWindow(terms.join(QLatin1Char(' ')).simplified());
}

}  // namespace lexvra
