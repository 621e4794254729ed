#include "app/WindowIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

#include <cstring>

// The resources live in the static library lexvra_app, so they are
// registered by hand.
static void RegisterWindowIconResources() {
  Q_INIT_RESOURCE(icon);
#ifdef LEXVRA_WINDOW_ICON_SIZES
  Q_INIT_RESOURCE(windowicon);
#endif
}

namespace lexvra {

QList<int> WindowIconSizes() {
#ifdef LEXVRA_WINDOW_ICON_SIZES
  return {LEXVRA_WINDOW_ICON_SIZES};
#else
  return {};
#endif
}

QIcon WindowIcon() {
  static const bool registered = (RegisterWindowIconResources(), true);
  (void)registered;
  QIcon icon;
  for (int size : WindowIconSizes()) {
    // size x size pixels of 0xAARRGGBB in this machine's byte order
    // (app/iconpixels/main.cpp), stored uncompressed: read in place.
    const QResource raw(QStringLiteral(":/icons/lexvra-%1.argb").arg(size));
    const qint64 bytes = qint64(size) * size * 4;
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression ||
        raw.size() != bytes) {
      continue;
    }
    // Copied into an image of its own: resource data need not be aligned
    // as a 32-bit image's rows must be.
    QImage image(size, size, QImage::Format_ARGB32);
    if (image.isNull() || image.bytesPerLine() != size * 4) continue;
    std::memcpy(image.bits(), raw.data(), std::size_t(bytes));
    icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  if (icon.isNull()) icon = QIcon(QStringLiteral(":/icons/lexvra.svg"));
  return icon;
}

}  // namespace lexvra
