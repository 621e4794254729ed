// lexvra-icon-pixels: writes the pixels of a PNG image raw, for the window
// icon that the program keeps in its resources (app/WindowIcon.h).
//
//   lexvra-icon-pixels IN.png SIZE OUT.argb
//
// OUT holds SIZE x SIZE pixels, row by row from the top, each a 32-bit
// 0xAARRGGBB value (alpha not premultiplied) in the byte order of this
// machine, which builds the program: the layout of a QImage in
// Format_ARGB32, as Qt's own PNG reader gives it. An image of another size
// is refused (status 1), so that a changed drawing step cannot slip a wrong
// size into the program.
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: lexvra-icon-pixels IN.png SIZE OUT.argb\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull() || image.width() != size || image.height() != size) {
    std::fprintf(stderr, "lexvra-icon-pixels: %s is not a %d x %d image\n", argv[1], size, size);
    return 1;
  }
  QSaveFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "lexvra-icon-pixels: cannot write %s\n", argv[3]);
    return 1;
  }
  for (int y = 0; y < size; ++y) {
    out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(size) * 4);
  }
  if (!out.commit()) {
    std::fprintf(stderr, "lexvra-icon-pixels: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
