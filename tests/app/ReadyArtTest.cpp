// The pictures kept ready-made: painted where the main window's buttons
// stand, they give the very pixels that drawing their SVG gives, over each
// window background at ratios 1 and 2; at any other ratio, ground or place
// and for the other pictures the SVG is drawn as before.
#include "app/ReadyArt.h"
#include "app/core/ControlLayout.h"
#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "presentation/Palette.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtTest>

#include <cstdlib>

using namespace lexvra;

namespace {

QColor WindowColour(PaletteKind kind) {
  const Rgb rgb = PaletteOf(kind).window;
  return QColor(rgb.r, rgb.g, rgb.b);
}

// Every picture number that has art (the numbers stay below 1000).
QList<int> ArtNumbers() {
  QList<int> numbers;
  for (int number = 1; number < 1000; ++number) {
    if (!ArtPath(number).isEmpty()) numbers.append(number);
  }
  return numbers;
}

// Empty when the two images are the same byte for byte, else where they
// differ most.
QString Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return QStringLiteral("size or format");
  int worst = 0;
  QPoint at;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* ra = a.constScanLine(y);
    const uchar* rb = b.constScanLine(y);
    for (int x = 0; x < a.width() * 4; ++x) {
      const int d = std::abs(int(ra[x]) - int(rb[x]));
      if (d == 0) continue;
      ++count;
      if (d > worst) {
        worst = d;
        at = QPoint(x / 4, y);
      }
    }
  }
  if (count == 0) return QString();
  return QStringLiteral("%1 bytes differ, most by %2 at (%3, %4)")
      .arg(count)
      .arg(worst)
      .arg(at.x())
      .arg(at.y());
}

struct Place {
  QPoint corner;
  bool fixed;  // the same in the smallest window: kept ready-made there
};

// Where the main window places its round buttons, in a window of its first
// size.
QList<Place> ButtonPlaces() {
  auto layout = [](int width, int height) {
    LayoutInput input;
    input.clientWidth = width;
    input.clientHeight = height;
    return LayOutControls(input);
  };
  const ControlLayout first = layout(740, 540);
  const ControlLayout smallest = layout(kMainMinimumWidth, kMainMinimumHeight);
  QList<Place> places;
  for (const auto& item : first.Items()) {
    if (item.rect.width == 32 && item.rect.height == 32) {
      places.append(
          {QPoint(item.rect.left, item.rect.top), *smallest.Find(item.control) == item.rect});
    }
  }
  return places;
}

// A button showing face `number` at its natural size at `place` in a window
// filled with `ground`.
struct Stage {
  QWidget window;
  BitmapButton* button;

  Stage(int number, const QColor& ground, QPoint place = QPoint(6, 5)) {
    window.resize(place.x() + 62, place.y() + 34);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, ground);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    button = new BitmapButton(&window);
    button->SetFaces(number, 0, 0, number, 0, 0, BitmapButton::Natural, false, 0);
    button->move(place);
  }

  // The window painted into an image of `ratio` device pixels a pixel.
  QImage Paint(qreal ratio, QImage::Format format) {
    QImage image((QSizeF(window.size()) * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
  }
};

// Whether the SVG at `path` holds text: its glyphs are placed on the
// device's pixel grid, so where the picture stands changes its pixels.
bool HasText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.readAll().contains("<text");
}

// RenderArt as it drew every picture before any was ready-made.
QImage SvgDrawing(int number, qreal ratio) {
  QSvgRenderer renderer(ArtPath(number));
  const QSize size = renderer.defaultSize();
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

}  // namespace

class ReadyArtTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterReadyArt(); }

  // Every normal and greyed face without text (a start shows only such
  // faces) is ready-made for the places of the main window's buttons that do
  // not move, and painting it there gives what drawing its SVG there over
  // the same window gives.
  void readyFacesPaintAsTheirSvg_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("format");
    for (qreal ratio : {1.0, 2.0}) {
      for (PaletteKind kind : {PaletteKind::Light, PaletteKind::Dark}) {
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
          QTest::addRow("ratio %g, %s, %s", ratio, kind == PaletteKind::Light ? "light" : "dark",
                        format == QImage::Format_RGB32 ? "RGB32" : "ARGB32 premultiplied")
              << ratio << int(kind) << int(format);
        }
      }
    }
  }

  void readyFacesPaintAsTheirSvg() {
    QFETCH(qreal, ratio);
    QFETCH(int, kind);
    QFETCH(int, format);
    const QColor ground = WindowColour(PaletteKind(kind));
    int faces = 0;
    for (int number : ArtNumbers()) {
      const QString path = ArtPath(number);
      const bool face = path.endsWith(QLatin1String("-normal.svg")) ||
                        path.endsWith(QLatin1String("-disabled.svg"));
      if (!face || HasText(path)) {
        continue;
      }
      ++faces;
      for (const Place& place : ButtonPlaces()) {
        const QString name = QStringLiteral("face %1 (%2) at (%3, %4)")
                                 .arg(number)
                                 .arg(path)
                                 .arg(place.corner.x())
                                 .arg(place.corner.y());
        Stage stage(number, ground, place.corner);
        const QImage svg = stage.Paint(ratio, QImage::Format(format));
        QVERIFY(!stage.button->LastFaceReadyMade());
        QCOMPARE(stage.button->LastFace(), number);
        stage.button->SetBackdrop(ground);
        const QImage ready = stage.Paint(ratio, QImage::Format(format));
        // A button that moves with the window's width is drawn from the SVG.
        QVERIFY2(stage.button->LastFaceReadyMade() == place.fixed,
                 qPrintable(name + (place.fixed ? " was drawn from its SVG" : " was ready-made")));
        const QString difference = Difference(svg, ready);
        QVERIFY2(difference.isEmpty(), qPrintable(name + ": " + difference));
      }
    }
    QVERIFY(faces >= 17);
  }

  // Where no ready-made picture fits, the face is drawn from its SVG, with
  // the same pixels as without a backdrop.
  void otherwiseTheSvgIsDrawn_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("backdrop");
    QTest::addColumn<int>("face");
    const QColor light = WindowColour(PaletteKind::Light);
    QTest::newRow("ratio 1.5") << 1.5 << light << 186;
    QTest::newRow("ratio 3") << 3.0 << light << 186;
    QTest::newRow("another ground") << 1.0 << QColor(0, 0, 105) << 186;
    QTest::newRow("a hover face") << 2.0 << light << 185;
    QTest::newRow("a face with text") << 1.0 << light << 204;
    QTest::newRow("another row") << 2.0 << light << 186;
  }

  void otherwiseTheSvgIsDrawn() {
    QFETCH(qreal, ratio);
    QFETCH(QColor, backdrop);
    QFETCH(int, face);
    const QPoint place(7, QByteArray(QTest::currentDataTag()) == "another row" ? 6 : 5);
    Stage stage(face, backdrop, place);
    const QImage plain = stage.Paint(ratio, QImage::Format_RGB32);
    stage.button->SetBackdrop(backdrop);
    const QImage drawn = stage.Paint(ratio, QImage::Format_RGB32);
    QVERIFY(!stage.button->LastFaceReadyMade());
    QCOMPARE(stage.button->LastFace(), face);
    QCOMPARE(Difference(plain, drawn), QString());
    // The face is there, not the ground alone.
    const QColor centre = drawn.pixelColor((QPointF(place + QPoint(16, 16)) * ratio).toPoint());
    QVERIFY(centre != backdrop);
  }

  // The logo and the corner picture come ready-made from RenderArt, the same
  // bytes as their SVG drawing, read in place from the resources; at another
  // ratio or size RenderArt draws the SVG.
  void logoAndCornerAreTheirSvgDrawing() {
    for (int number : {kArtLogo, kArtCorner}) {
      for (qreal ratio : {1.0, 2.0}) {
        const QImage ready = RenderArt(number, ratio);
        const QImage svg = SvgDrawing(number, ratio);
        QCOMPARE(ready.devicePixelRatio(), ratio);
        QCOMPARE(Difference(svg, ready), QString());
        const QResource raw(QStringLiteral(":/lexvra/ready/%1")
                                .arg(ArtPath(number)
                                         .section(QLatin1Char('/'), -1)
                                         .replace(QLatin1String(".svg"), QLatin1String(".argb"))));
        QVERIFY(raw.isValid());
        QVERIFY(ready.constBits() > raw.data() && ready.constBits() < raw.data() + raw.size());
      }
      const QImage odd = RenderArt(number, 1.5);
      QCOMPARE(Difference(SvgDrawing(number, 1.5), odd), QString());
      const QSize twice = ArtSize(number) * 2;
      QCOMPARE(RenderArt(number, 1, twice).size(), twice);
    }
    QCOMPARE(ReadyArtSize(kArtLogo), QSize(129, 35));
    QVERIFY(!ReadyArtSize(185).isValid());  // a hover face is drawn when shown
    QVERIFY(!ReadyArtSize(204).isValid());  // so is a face with text
    QVERIFY(ReadyArt(190, 1).isNull());     // no such picture
  }
};

QTEST_MAIN(ReadyArtTest)
#include "ReadyArtTest.moc"
