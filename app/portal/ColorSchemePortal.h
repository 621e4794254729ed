// The desktop's colour scheme from the settings portal
// (org.freedesktop.portal.Settings, key color-scheme of the namespace
// org.freedesktop.appearance): read once with ReadAll, then followed through
// SettingChanged. Signals are taken only from the portal's own bus name.
#pragma once

#include "app/core/ColourScheme.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

namespace lexvra {

// The portal's value (app/core/ColourScheme.h); any other than 0, 1, 2, or a
// value of another type, reads as no preference.
DesktopScheme DesktopSchemeFromValue(const QVariant& value);

class ColorSchemePortal : public QObject {
  Q_OBJECT
 public:
  explicit ColorSchemePortal(QDBusConnection bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);
  Q_DISABLE_COPY(ColorSchemePortal)

  // Subscribes to changes and reads the current value; ready() follows
  // once the portal answered or failed.
  void Start();
  bool Ready() const { return m_ready; }
  // False when no portal answered with the appearance settings.
  bool Available() const { return m_available; }
  DesktopScheme Scheme() const { return m_scheme; }

 signals:
  void ready();
  void schemeChanged(lexvra::DesktopScheme scheme);

 private slots:
  void OnSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void Set(DesktopScheme scheme);

  QDBusConnection m_bus;
  bool m_ready = false;
  bool m_available = false;
  DesktopScheme m_scheme = DesktopScheme::NoPreference;
};

}  // namespace lexvra
