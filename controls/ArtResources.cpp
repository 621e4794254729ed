/*
 * Turns picture numbers into images by two routes: pixels kept ready-made in the resources, or an
 * SVG rendered on request. One table gives the base file name for both routes, so a number missing
 * from it has no picture at all. ArtSize and RenderArt try the ready-made record first and open
 * the SVG only when that gives nothing usable. The resources are registered once, at the first
 * lookup that needs them. The menu texts at the end stand apart from the pictures.
 */
#include "controls/ArtResources.h"

#include "controls/SvgPicture.h"

#include <QFile>
#include <QPainter>
#include <QResource>

#include <cstdint>
#include <cstring>

// Q_INIT_RESOURCE must be used outside any namespace; a static library's
// resources are registered only once something calls it.
static void InitArtResources() {
  Q_INIT_RESOURCE(art);
}

namespace lexvra {
namespace {

// One row of the table: the file name carries no folder or extension, because ArtPath and
// FindReady each add their own.
struct ArtName {
  int number;
  const char* file;
};

// Faces come in threes (normal, pressed, hover) for each tool button.
const ArtName kArt[] = {
    {kArtLogo, "logo"},
    {kArtCorner, "corner-grip"},
    {186, "search-normal"},
    {184, "search-pressed"},
    {185, "search-hover"},
    {189, "headwords-normal"},
    {187, "headwords-pressed"},
    {188, "headwords-hover"},
    {201, "fulltext-normal"},
    {199, "fulltext-pressed"},
    {200, "fulltext-hover"},
    {204, "operator-and-normal"},
    {202, "operator-and-pressed"},
    {203, "operator-and-hover"},
    {207, "operator-not-normal"},
    {205, "operator-not-pressed"},
    {206, "operator-not-hover"},
    {210, "operator-or-normal"},
    {208, "operator-or-pressed"},
    {209, "operator-or-hover"},
    {212, "textsize-normal"},
    {213, "textsize-pressed"},
    {211, "textsize-hover"},
    {215, "back-normal"},
    {216, "back-pressed"},
    {214, "back-hover"},
    {218, "copy-normal"},
    {219, "copy-pressed"},
    {217, "copy-hover"},
    {221, "options-normal"},
    {222, "options-pressed"},
    {220, "options-hover"},
    {224, "help-normal"},
    {225, "help-pressed"},
    {223, "help-hover"},
    {352, "games-normal"},
    {350, "games-pressed"},
    {351, "games-hover"},
    {kArtGameButton, "game-button"},
    {kArtGameButtonWide, "game-button-wide"},
    {kArtTick, "tick"},
    {kArtCross, "cross"},
    {355, "about-normal"},
    {353, "about-pressed"},
    {354, "about-hover"},
    {358, "print-normal"},
    {356, "print-pressed"},
    {357, "print-hover"},
    {363, "cancel-normal"},
    {365, "cancel-pressed"},
    {364, "cancel-hover"},
    {600, "history-normal"},
    {601, "history-pressed"},
    {602, "history-hover"},
    {603, "star-normal"},
    {604, "star-pressed"},
    {605, "star-hover"},
    {606, "star-on-normal"},
    {607, "star-on-pressed"},
    {608, "star-on-hover"},
    {609, "lists-normal"},
    {610, "lists-pressed"},
    {611, "lists-hover"},
    // Beyond the original set: Forward, the greyed Back and Forward, and the
    // faces that show the keyboard focus.
    {901, "forward-normal"},
    {902, "forward-pressed"},
    {903, "forward-hover"},
    {904, "back-disabled"},
    {905, "forward-disabled"},
    {910, "search-focus"},
    {911, "headwords-focus"},
    {912, "fulltext-focus"},
    {913, "help-focus"},
    {914, "copy-focus"},
    {915, "back-focus"},
    {916, "options-focus"},
    {917, "textsize-focus"},
    {918, "games-focus"},
    {919, "about-focus"},
    {920, "forward-focus"},
    {921, "operator-and-focus"},
    {922, "operator-or-focus"},
    {923, "operator-not-focus"},
    {924, "history-focus"},
    {925, "star-focus"},
    {926, "star-on-focus"},
    {927, "lists-focus"},
};

// The static local's initializer runs once, even with several threads calling; the comma
// expression gives it a value to hold.
void EnsureResources() {
  static const bool done = (InitArtResources(), true);
  (void)done;
}

// The returned pointer is a string literal, so callers may keep it. Number 186, for example, gives
// "search-normal".
const char* ArtFile(int number) {
  for (const ArtName& art : kArt) {
    if (art.number == number) return art.file;
  }
  return nullptr;
}

}  // namespace

// The path comes from the table alone and the resource is not looked up, so a caller still has to
// test the SvgPicture made from it.
QString ArtPath(int number) {
  EnsureResources();
  const char* file = ArtFile(number);
  return file ? QStringLiteral(":/lexvra/art/%1.svg").arg(QLatin1String(file)) : QString();
}

namespace {

// The record of ready-made picture `number` at `ratio` (1 or 2) over
// `ground` (0xFFRRGGBB, or 0: transparent) at `place` (over a ground only),
// with its pixels; `any` takes the first record. False when there is none
// or the resource is not as ReadyArtHeader describes.
bool FindReady(int number, uint32_t ratio, uint32_t ground, QPoint place, bool any,
               ReadyArtHeader* found, const uchar** pixels) {
  const char* file = ArtFile(number);
  if (!file) return false;
  EnsureResources();
  const QResource raw(QStringLiteral(":/lexvra/ready/%1.argb").arg(QLatin1String(file)));
  // Compressed data could not be read as records. Uncompressed data lies in the registered
  // resource itself, which is why the pixel pointer handed out can outlive `raw`.
  if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression) return false;
  const uchar* data = raw.data();
  const qint64 size = raw.size();
  qint64 at = 0;
  while (size - at >= qint64(sizeof(ReadyArtHeader))) {
    ReadyArtHeader header;
    // Copied out, since nothing here guarantees that the data starts at an address aligned for the
    // struct.
    std::memcpy(&header, data + at, sizeof header);
    // A bad header ends the whole search, because the start of the next record is computed from
    // this one. The limits also bound the sums below: 4096 x 4096 pixels take 67108864 bytes.
    if (std::memcmp(header.magic, kReadyArtMagic, 4) != 0 || header.width == 0 ||
        header.height == 0 || header.width > 4096 || header.height > 4096 ||
        (header.ratio != 1 && header.ratio != 2) || header.places > kMaxReadyArtPlaces) {
      return false;
    }
    at += qint64(sizeof header);
    const qint64 placeBytes = qint64(header.places) * qint64(sizeof(ReadyArtPlace));
    const qint64 bytes = qint64(header.width) * header.height * 4;
    // Checked before the places or pixels are touched. A 129 x 35 record without places needs 129
    // * 35 * 4 = 18060 bytes after its 24-byte header.
    if (size - at < placeBytes + bytes) return false;
    bool match = any;
    if (!match && header.ratio == ratio && header.backdrop == ground) {
      // On a transparent ground the place does not matter; over a colour, one of the listed places
      // must equal the requested one exactly.
      match = ground == 0;
      for (uint32_t i = 0; i < header.places && !match; ++i) {
        ReadyArtPlace p;
        std::memcpy(&p, data + at + qint64(i) * qint64(sizeof p), sizeof p);
        match = p.left == place.x() && p.top == place.y();
      }
    }
    // Past the places, so that `at` now stands on the first pixel, both for the result and for the
    // skip to the next record.
    at += placeBytes;
    if (match) {
      *found = header;
      *pixels = data + at;
      return true;
    }
    at += bytes;
  }
  return false;
}

}  // namespace

QImage ReadyArt(int number, qreal ratio, const QColor& backdrop, QPoint place) {
  // A translucent colour has no record. Without this test a valid colour whose value is 0 would
  // pass for the transparent ground.
  if (backdrop.isValid() && backdrop.alpha() != 255) return QImage();
  // Only exact ratios count: 1.5 becomes 0 here and gives a null image.
  const uint32_t whole = ratio == 1 ? 1 : ratio == 2 ? 2 : 0;
  if (whole == 0) return QImage();
  ReadyArtHeader header;
  const uchar* pixels = nullptr;
  if (!FindReady(number, whole, backdrop.isValid() ? uint32_t(backdrop.rgba()) : 0, place, false,
                 &header, &pixels)) {
    return QImage();
  }
  const int width = int(header.width), height = int(header.height);
  QImage image;
  if (reinterpret_cast<quintptr>(pixels) % alignof(uint32_t) == 0) {
    // Read in place: the image never writes to the pixels (a write would
    // detach a copy first).
    image = QImage(pixels, width, height, width * 4, QImage::Format_ARGB32_Premultiplied);
  } else {
    // A 32-bit image's rows must be aligned; copied where they are not.
    image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // The single memcpy below needs rows without padding.
    if (image.isNull() || image.bytesPerLine() != width * 4) return QImage();
    std::memcpy(image.bits(), pixels, std::size_t(width) * std::size_t(height) * 4);
  }
  // Makes the image measure in logical pixels: 258 device pixels at ratio 2 draw 129 wide.
  image.setDevicePixelRatio(whole);
  return image;
}

// The first record will do whatever its ratio, as dividing by that ratio gives the logical size:
// 258 x 70 at ratio 2 gives 129 x 35.
QSize ReadyArtSize(int number) {
  ReadyArtHeader header;
  const uchar* pixels = nullptr;
  if (!FindReady(number, 0, 0, QPoint(), true, &header, &pixels)) return QSize();
  return QSize(int(header.width / header.ratio), int(header.height / header.ratio));
}

QSize ArtSize(int number) {
  if (const QSize ready = ReadyArtSize(number); ready.isValid()) return ready;
  const SvgPicture picture(ArtPath(number));
  return picture.DefaultSize();
}

QImage RenderArt(int number, qreal ratio, QSize size) {
  // Asked without a backdrop, ReadyArt matches transparent-ground records only; a picture stored
  // just over colours is drawn from its SVG here. So is one wanted at another size.
  if (QImage ready = ReadyArt(number, ratio);
      !ready.isNull() && (!size.isValid() || size == ready.deviceIndependentSize().toSize())) {
    return ready;
  }
  const SvgPicture picture(ArtPath(number));
  if (!picture.IsValid()) return QImage();
  if (!size.isValid()) size = picture.DefaultSize();
  // The pixel size is rounded: 17 x 15 at ratio 1.5 is 25.5 x 22.5 and becomes 26 x 23. With the
  // ratio set on the image, the painter below works in logical pixels.
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds uninitialized pixels, which would show through wherever the SVG paints
  // nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  picture.Render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

// The list is emptied first, so after a false return it holds no items from an earlier call.
bool LoadMenuTemplate(int number, std::vector<MenuItemTemplate>* items) {
  items->clear();
  if (number != kMenuAbout) return false;
  items->push_back({32773, QStringLiteral("About the Lexivara... (Alt+A)")});
  items->push_back({32774, QStringLiteral("Encyclopedic and Language Information... (Alt+E)")});
  return true;
}

}  // namespace lexvra
