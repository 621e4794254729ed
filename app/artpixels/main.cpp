// lexvra-art-pixels: draws a picture of controls/art/ ready-made, at build
// time, so that a start shows it without reading or drawing any SVG
// (ReadyArt in controls/ArtResources.h, which describes the file).
//
//   lexvra-art-pixels IN.svg OUT.argb [--faces]
//
// OUT holds the picture at device-pixel ratios 1 and 2: on a transparent
// ground, exactly as RenderArt draws it; with --faces instead as a button
// face of the main window, exactly as the button paints it (QSvgRenderer
// onto an antialiased painter) over the window's background colour of each
// colour design, at each place of a round tool button that does not move
// with the window's size (ControlLayout.h). Drawn over the colour rather
// than composited later, because an edge pixel blended once against the
// window is not always the same, to the last bit, as one blended against
// transparency and then over the window; and at its place, because the
// renderer's gradients and rounded shapes round with the device pixel they
// start at. Places that give the same pixels share one record. Run it with
// the Qt, the fonts and the platform plugin (offscreen) of the tests that
// compare the two.
#include "app/core/ControlLayout.h"
#include "controls/ArtResources.h"
#include "presentation/Palette.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The top-left corners of the main window's round tool buttons (32 x 32)
// that stay put however wide or tall the window is.
std::vector<QPoint> ButtonPlaces() {
  auto layout = [](int width, int height) {
    lexvra::LayoutInput input;
    input.clientWidth = width;
    input.clientHeight = height;
    return lexvra::LayOutControls(input);
  };
  const lexvra::ControlLayout small = layout(lexvra::kMainMinimumWidth, lexvra::kMainMinimumHeight);
  const lexvra::ControlLayout large = layout(4000, 3000);
  std::vector<QPoint> places;
  for (const auto& item : small.Items()) {
    const lexvra::ControlRect* other = large.Find(item.control);
    if (item.rect.width == 32 && item.rect.height == 32 && other && *other == item.rect) {
      places.emplace_back(item.rect.left, item.rect.top);
    }
  }
  return places;
}

// The picture drawn with its top-left corner at `place` (logical pixels)
// over `ground` (invalid: transparent, as RenderArt draws), cut out.
QImage Draw(QSvgRenderer& renderer, int ratio, const QColor& ground, QPoint place) {
  const QSize size = renderer.defaultSize();
  QImage drawn(QSize(place.x() + size.width(), place.y() + size.height()) * ratio,
               QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(ground.isValid() ? ground : QColor(Qt::transparent));
  {
    QPainter painter(&drawn);
    // As BitmapButton paints a face; RenderArt's painter has no hints.
    if (ground.isValid()) painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(place);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  return drawn.copy(QRect(place * ratio, size * ratio));
}

struct Record {
  QImage image;
  uint32_t ratio;
  uint32_t backdrop;
  std::vector<lexvra::ReadyArtPlace> places;  // in device pixels
};

bool Write(QSaveFile& out, const Record& record) {
  lexvra::ReadyArtHeader header;
  std::memcpy(header.magic, lexvra::kReadyArtMagic, 4);
  header.width = uint32_t(record.image.width());
  header.height = uint32_t(record.image.height());
  header.ratio = record.ratio;
  header.backdrop = record.backdrop;
  header.places = uint32_t(record.places.size());
  if (header.places > lexvra::kMaxReadyArtPlaces) return false;
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(record.places.data()),
            qint64(record.places.size() * sizeof(lexvra::ReadyArtPlace)));
  for (int y = 0; y < record.image.height(); ++y) {
    out.write(reinterpret_cast<const char*>(record.image.constScanLine(y)),
              qint64(record.image.width()) * 4);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool faces = argc == 4 && std::strcmp(argv[3], "--faces") == 0;
  if (argc != 3 && !faces) {
    std::fputs("usage: lexvra-art-pixels IN.svg OUT.argb [--faces]\n", stderr);
    return 2;
  }
  // Text in a picture (the logo) needs the fonts of a GUI application.
  QGuiApplication app(argc, argv);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "lexvra-art-pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Record> records;
  for (uint32_t ratio : {1u, 2u}) {
    if (!faces) {
      records.push_back({Draw(renderer, int(ratio), QColor(), QPoint()), ratio, 0, {}});
      continue;
    }
    for (lexvra::PaletteKind kind : {lexvra::PaletteKind::Light, lexvra::PaletteKind::Dark}) {
      const lexvra::Rgb window = lexvra::PaletteOf(kind).window;
      const QColor ground(window.r, window.g, window.b);
      const std::size_t first = records.size();
      for (QPoint place : ButtonPlaces()) {
        const QImage image = Draw(renderer, int(ratio), ground, place);
        const lexvra::ReadyArtPlace at{place.x() * int32_t(ratio), place.y() * int32_t(ratio)};
        bool shared = false;
        for (std::size_t i = first; i < records.size() && !shared; ++i) {
          if (records[i].image == image) {
            records[i].places.push_back(at);
            shared = true;
          }
        }
        if (!shared) records.push_back({image, ratio, uint32_t(ground.rgba()), {at}});
      }
    }
  }
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  bool written = out.open(QIODevice::WriteOnly);
  for (const Record& record : records) written = written && Write(out, record);
  if (!written || !out.commit()) {
    std::fprintf(stderr, "lexvra-art-pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
