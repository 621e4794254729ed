// The program's pictures (tool-button faces, the logo, the corner picture)
// and its popup menus, found by their resource numbers. The pictures are SVG
// files in the art/ folder, compiled into the program as Qt resources; the
// menus are tables of command numbers and texts.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace lexvra {

// Resource numbers of the pictures that are not button faces.
constexpr int kArtLogo = 166;    // the program's name, 129 x 35
constexpr int kArtCorner = 139;  // a diagonal grip for the blue background
// The games window: the faces of its buttons, and the pictures shown when a
// word is accepted or rejected.
constexpr int kArtGameButton = 483;      // a rounded face, 60 x 30
constexpr int kArtGameButtonWide = 487;  // the same, 80 x 30
constexpr int kArtTick = 488;            // a green tick, 17 x 15
constexpr int kArtCross = 489;           // a red cross, 17 x 15
// The popup menu of the About button.
constexpr int kMenuAbout = 177;

// The resource path (":/lexvra/art/NAME.svg") of picture `number`, or an
// empty string when no picture has that number.
QString ArtPath(int number);

// The picture's size in logical pixels; an invalid size when there is none.
QSize ArtSize(int number);

// The picture drawn at `size` logical pixels (its own size when size is
// invalid) at the device-pixel ratio, on a transparent background. A null
// image when there is no such picture.
QImage RenderArt(int number, qreal ratio, QSize size = QSize());

struct MenuItemTemplate {
  int command;
  QString text;  // shown as it is (no mnemonic)
};

// The items of menu `number`'s first popup; false when there is no such menu.
bool LoadMenuTemplate(int number, std::vector<MenuItemTemplate>* items);

}  // namespace lexvra
