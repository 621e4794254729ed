// The program's pictures (tool-button faces, the logo, the corner picture)
// and its popup menus, found by their resource numbers. The pictures are SVG
// files in the art/ folder, compiled into the program as Qt resources; the
// menus are tables of command numbers and texts.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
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
// invalid) at the device-pixel ratio, on a transparent background: the
// ready-made picture where there is one (ReadyArt), else drawn from the SVG.
// A null image when there is no such picture.
QImage RenderArt(int number, qreal ratio, QSize size = QSize());

// Pictures ready-made: the logo and the corner picture on a transparent
// ground, and the faces of the main window's buttons that a start shows
// (every normal and greyed face without text) over the window's background
// colour of each colour design, drawn at build time (app/artpixels) at
// device-pixel ratios 1 and 2 by the same renderer as RenderArt and
// BitmapButton, and kept uncompressed in the program's resources, which
// the program registers (app/ReadyArt.h). A face is kept as drawn with its
// top-left corner at each of the window's button places: the renderer's
// gradients and rounded shapes round with the device pixel they start at,
// so only there is it the same to the last bit. `place` is that corner in
// the window's device pixels (ignored on a transparent ground, an invalid
// backdrop). Null when there is none for that picture, ratio, backdrop and
// place; the caller then draws from the SVG. The image shares the
// resource's memory where the pixels are suitably aligned.
QImage ReadyArt(int number, qreal ratio, const QColor& backdrop = QColor(),
                QPoint place = QPoint());

// The logical size of the ready-made picture `number`, without reading its
// SVG; an invalid size when it has none.
QSize ReadyArtSize(int number);

// A ready-made picture's resource, ":/lexvra/ready/NAME.argb", is a run of
// records, each a ReadyArtHeader, its ReadyArtPlaces, then width x height
// premultiplied 0xAARRGGBB pixels row by row from the top (a QImage's layout
// in Format_ARGB32_Premultiplied), all in the byte order of the machine that
// builds the program. Every part is a multiple of 4 bytes long, so aligned
// data keeps each record's pixels aligned.
struct ReadyArtHeader {
  char magic[4];   // kReadyArtMagic
  uint32_t width;  // in pixels
  uint32_t height;
  uint32_t ratio;     // 1 or 2
  uint32_t backdrop;  // 0xFFRRGGBB, or 0: a transparent ground
  uint32_t places;    // how many ReadyArtPlaces follow; 0 on a transparent ground
};
struct ReadyArtPlace {
  int32_t left;  // in device pixels of the window
  int32_t top;
};
inline constexpr char kReadyArtMagic[4] = {'L', 'X', 'A', 'P'};
constexpr uint32_t kMaxReadyArtPlaces = 256;

struct MenuItemTemplate {
  int command;
  QString text;  // shown as it is (no mnemonic)
};

// The items of menu `number`'s first popup; false when there is no such menu.
bool LoadMenuTemplate(int number, std::vector<MenuItemTemplate>* items);

}  // namespace lexvra
