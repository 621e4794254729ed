// The desktop's colour scheme from the settings portal
// (org.freedesktop.portal.Settings, key color-scheme of the namespace
// org.freedesktop.appearance): read once with ReadAll, then followed through
// SettingChanged. Signals are taken only from the portal's own bus name.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>

namespace lexvra {

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light; any
// other value reads as no preference.
enum class DesktopScheme { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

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
