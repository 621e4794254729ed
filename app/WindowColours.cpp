/*
 * Builds the application palette for a colour table that brings its own control colours. One
 * function does it in three steps over a single QPalette: the roles of active and inactive
 * windows, then the bevel shades of all three groups, then the disabled group. It keeps no state,
 * so the same arguments give the same palette.
 */
#include "app/WindowColours.h"

#include "presentation/glyphs/QtColour.h"

namespace lexvra {

QPalette ControlPalette(const Palette& colours, const QPalette& system) {
  if (colours.systemControls) return system;
  const QColor window = ToQColor(colours.controlWindow);
  const QColor ink = ToQColor(colours.controlInk);
  const QColor base = ToQColor(colours.controlBase);
  const QColor button = ToQColor(colours.controlButton);
  const QColor muted = ToQColor(colours.controlMutedInk);
  // Qt fills the palette from these two colours first; the calls below then replace the roles they
  // name.
  QPalette p(button, window);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, ink);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::Text, ink);
    p.setColor(group, QPalette::Button, button);
    p.setColor(group, QPalette::ButtonText, ink);
    p.setColor(group, QPalette::BrightText, QColor(255, 255, 255));
    p.setColor(group, QPalette::Highlight, ToQColor(colours.controlHighlight));
    p.setColor(group, QPalette::HighlightedText, ToQColor(colours.controlHighlightInk));
    p.setColor(group, QPalette::ToolTipBase, window);
    p.setColor(group, QPalette::ToolTipText, ink);
    p.setColor(group, QPalette::PlaceholderText, muted);
    p.setColor(group, QPalette::Link, ToQColor(colours.ink[1]));
    p.setColor(group, QPalette::LinkVisited, ToQColor(colours.ink[3]));
  }
  // Bevels and frames: lighter and darker steps of the button face.
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // The factors are percentages applied to the colour's HSV value: a face of value 100 gives 150
    // and 125 for the light edges, about 77 and 62 for the dark ones. A black face would stay
    // black in all four.
    p.setColor(group, QPalette::Light, button.lighter(150));
    p.setColor(group, QPalette::Midlight, button.lighter(125));
    p.setColor(group, QPalette::Mid, button.darker(130));
    p.setColor(group, QPalette::Dark, button.darker(160));
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
  }
  p.setColor(QPalette::Disabled, QPalette::Window, window);
  // Disabled fields take the window colour instead of controlBase, so they sink into the window
  // around them.
  p.setColor(QPalette::Disabled, QPalette::Base, window);
  p.setColor(QPalette::Disabled, QPalette::Button, button);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
    p.setColor(QPalette::Disabled, role, muted);
  p.setColor(QPalette::Disabled, QPalette::Highlight, button);
  p.setColor(QPalette::Disabled, QPalette::HighlightedText, muted);
  return p;
}

}  // namespace lexvra
