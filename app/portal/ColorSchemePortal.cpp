/*
 * Follows the desktop's light or dark preference through the settings portal. Start subscribes to
 * changes and asks for the present value without blocking; both answers pass through
 * DesktopSchemeFromValue to Set, which signals real changes only. ready comes whether or not a
 * preference was found.
 */
#include "app/portal/ColorSchemePortal.h"

#include "app/portal/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMap>
#include <QVariantMap>

namespace lexvra {

namespace {

constexpr char kSettings[] = "org.freedesktop.portal.Settings";
constexpr char kAppearance[] = "org.freedesktop.appearance";
constexpr char kColorScheme[] = "color-scheme";

using SettingsTree = QMap<QString, QVariantMap>;

}  // namespace

DesktopScheme DesktopSchemeFromValue(const QVariant& value) {
  QVariant v = value;
  // Read (version 1) wraps the value in a second variant.
  while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
    v = v.value<QDBusVariant>().variant();
  // The value is a uint32; anything else (a string "1", a boolean) is no
  // preference rather than a guess.
  if (v.userType() != QMetaType::UInt && v.userType() != QMetaType::Int)
    return DesktopScheme::NoPreference;
  // Wide enough for both accepted types, so a large uint32 does not turn negative. 0 and values
  // above 2 fall through to no preference.
  const qlonglong n = v.toLongLong();
  if (n == 1) return DesktopScheme::PreferDark;
  if (n == 2) return DesktopScheme::PreferLight;
  return DesktopScheme::NoPreference;
}

ColorSchemePortal::ColorSchemePortal(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
  // Needed before the ReadAll reply, a map of groups to maps of settings, can be read as a
  // SettingsTree.
  qDBusRegisterMetaType<SettingsTree>();
}

// Without a bus, ready is emitted before Start returns, so connect to it first.
void ColorSchemePortal::Start() {
  if (!m_bus.isConnected()) {
    m_ready = true;
    emit ready();
    return;
  }
  // Subscribed before ReadAll is sent, so that a change made in between is not missed. The slot is
  // matched by its text at run time, so its name and parameters must agree with OnSettingChanged.
  m_bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kSettings),
                QStringLiteral("SettingChanged"), this,
                SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
  QDBusMessage read =
      QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                     QLatin1String(kSettings), QStringLiteral("ReadAll"));
  read.setArguments({QStringList{QLatin1String(kAppearance)}});
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<SettingsTree> reply = *w;
    if (!reply.isError()) {
      // A missing group gives an empty map, so the test below covers that case as well.
      const QVariantMap appearance = reply.value().value(QLatin1String(kAppearance));
      if (appearance.contains(QLatin1String(kColorScheme))) {
        m_available = true;
        Set(DesktopSchemeFromValue(appearance.value(QLatin1String(kColorScheme))));
      }
    }
    // Reached after an error too, and after Set, so schemeChanged comes before ready.
    m_ready = true;
    emit ready();
  });
}

void ColorSchemePortal::OnSettingChanged(const QString& group, const QString& key,
                                         const QDBusVariant& value) {
  // The signal is sent for other settings as well.
  if (group != QLatin1String(kAppearance) || key != QLatin1String(kColorScheme)) return;
  m_available = true;
  Set(DesktopSchemeFromValue(value.variant()));
}

void ColorSchemePortal::Set(DesktopScheme scheme) {
  if (scheme == m_scheme) return;
  // Stored before the signal, so that a slot it calls finds the new scheme in place.
  m_scheme = scheme;
  emit schemeChanged(scheme);
}

}  // namespace lexvra
