// org.gnome.Shell.SearchProvider2: the shell's search asks for the entries
// of the typed terms, then for the name and description of those it shows,
// and activates the one the user chooses. Result identifiers are entry
// numbers in decimal.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace lexvra {

class DesktopSearchService;

class ShellSearchProvider : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
 public:
  explicit ShellSearchProvider(DesktopSearchService* service, QObject* parent = nullptr);
  Q_DISABLE_COPY(ShellSearchProvider)

  // The D-Bus methods: every public slot is exported.
 public slots:
  QStringList GetInitialResultSet(const QStringList& terms);
  QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
  QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
  void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
  void LaunchSearch(const QStringList& terms, uint timestamp);

 private:
  DesktopSearchService* m_service;
};

}  // namespace lexvra
