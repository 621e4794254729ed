#include "app/WindowPalette.h"

#include "app/WindowColours.h"
#include "app/portal/ColorSchemePortal.h"

#include <QApplication>

namespace lexvra {

WindowPalette::WindowPalette(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      m_portal(new ColorSchemePortal(std::move(bus), this)),
      m_system(QApplication::palette()) {
  connect(m_portal, &ColorSchemePortal::schemeChanged, this, &WindowPalette::Choose);
}

WindowPalette::~WindowPalette() {
  // A palette that sets no role gives the application the desktop's again.
  if (m_applied) QApplication::setPalette(QPalette());
}

void WindowPalette::Start(int32_t setting) {
  m_setting = setting;
  Choose();
  m_portal->Start();
}

void WindowPalette::SetSetting(int32_t setting) {
  m_setting = setting;
  Choose();
}

DesktopScheme WindowPalette::Desktop() const {
  return m_portal->Scheme();
}

void WindowPalette::Choose() {
  const PaletteKind kind = ChoosePalette(m_setting, m_portal->Scheme());
  if (m_chosen && kind == m_kind) return;
  m_chosen = true;
  m_kind = kind;
  // The desktop's own palette is left alone while the table keeps it, so
  // that the application still follows the desktop's theme.
  if (!Current().systemControls) {
    QApplication::setPalette(ControlPalette(Current(), m_system));
    m_applied = true;
  } else if (m_applied) {
    QApplication::setPalette(QPalette());
    m_applied = false;
  }
  emit changed();
}

}  // namespace lexvra
