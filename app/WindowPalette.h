// WindowPalette: the palette the program's windows draw with, kept in step
// with the "Colour scheme" setting and the desktop's colour scheme, which
// the desktop portal reports (ColorSchemePortal) and which is followed as
// it changes. The standard controls of every window take the palette's
// control colours as the application's palette (WindowColours.h); the
// owner is told to give the palette to the widgets that draw themselves.
#pragma once

#include "app/core/ColourScheme.h"
#include "presentation/Palette.h"

#include <QDBusConnection>
#include <QObject>
#include <QPalette>

namespace lexvra {

class ColorSchemePortal;

class WindowPalette : public QObject {
  Q_OBJECT
 public:
  // bus: where the portal is asked; a bus that is not connected gives no
  // desktop preference (the light table, unless the setting says dark).
  explicit WindowPalette(QDBusConnection bus, QObject* parent = nullptr);
  // Gives the application back the palette it had.
  ~WindowPalette() override;
  Q_DISABLE_COPY(WindowPalette)

  // Chooses the palette for the stored setting and asks the portal for the
  // desktop's scheme, which then follows.
  void Start(int32_t setting);
  // The setting changed (the Options dialog); the palette follows at once.
  void SetSetting(int32_t setting);
  int32_t Setting() const { return m_setting; }

  const Palette& Current() const { return PaletteOf(m_kind); }
  PaletteKind Kind() const { return m_kind; }
  DesktopScheme Desktop() const;

 signals:
  // The palette changed; the application's palette has followed already.
  void changed();

 private:
  void Choose();

  ColorSchemePortal* m_portal;
  QPalette m_system;
  int32_t m_setting = 0;
  PaletteKind m_kind = PaletteKind::Light;
  bool m_chosen = false;
  bool m_applied = false;  // the application's palette is ours
};

}  // namespace lexvra
