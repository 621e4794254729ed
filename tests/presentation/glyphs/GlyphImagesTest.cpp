// The rasterised glyph sets and pictures: every mask is exactly its advance
// wide at its device-pixel ratio, and carries ink where a character or
// picture is expected.
#include "format/CharacterTable.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"
#include "presentation/glyphs/EntryPainter.h"
#include "presentation/glyphs/GlyphSets.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

using namespace lexvra;

namespace {

int InkPixels(const QImage& mask, int rows = -1) {
  int ink = 0;
  const int h = rows < 0 ? mask.height() : std::min(rows, mask.height());
  for (int y = 0; y < h; ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < mask.width(); ++x) ink += line[x] > 96 ? 1 : 0;
  }
  return ink;
}

bool ExpectsInk(int glyph) {
  if (glyph > 32 && glyph <= kBoxGlyph) return true;
  if (glyph >= kFirstSpecialGlyph && glyph < kEmptyGlyph) {
    return std::strcmp(SpecialCharAt(glyph - kFirstSpecialGlyph).drawNote, "narrow-blank") != 0;
  }
  return false;
}

const TextSize kSizes[] = {TextSize::Normal, TextSize::Large};
const FontKind kKinds[] = {FontKind::Regular, FontKind::Bold, FontKind::BoldUnderlined,
                           FontKind::Superscript};

// The rows of a mask that hold ink: first and last (-1, -1 when none).
std::pair<int, int> InkRows(const QImage& mask) {
  int first = -1, last = -1;
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < mask.width(); ++x) {
      if (line[x] > 64) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

}  // namespace

class GlyphImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void glyphMasksHaveTheirAdvanceWidths_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << qreal(1);
    QTest::newRow("2x") << qreal(2);
  }

  void glyphMasksHaveTheirAdvanceWidths() {
    QFETCH(qreal, ratio);
    const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(ratio);
    QVERIFY(sets.HasDejaVu());
    for (TextSize size : kSizes) {
      const TextMetrics& m = MetricsOf(size);
      for (FontKind kind : kKinds) {
        for (int g = 0; g < kGlyphCount; ++g) {
          const QImage& mask = sets.GlyphMask(kind, size, g);
          const int w = GlyphWidth(kind, size, g);
          if (w == 0) continue;
          QCOMPARE(mask.format(), QImage::Format_Alpha8);
          QCOMPARE(mask.devicePixelRatio(), ratio);
          QCOMPARE(mask.width(), qRound(w * ratio));
          QCOMPARE(mask.height(), qRound(m.glyphImageHeight * ratio));
        }
      }
    }
  }

  void glyphsHaveInkWhereExpected() {
    const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(1);
    for (TextSize size : kSizes) {
      const int lineHeight = MetricsOf(size).lineHeight;
      for (FontKind kind : {FontKind::Regular, FontKind::Bold}) {
        for (int g = 0; g < kEmptyGlyph; ++g) {
          const int ink = InkPixels(sets.GlyphMask(kind, size, g), lineHeight);
          if (ExpectsInk(g)) {
            QVERIFY2(ink > 0, qPrintable(QStringLiteral("glyph %1 is blank").arg(g)));
          } else {
            QVERIFY2(ink == 0, qPrintable(QStringLiteral("glyph %1 has ink").arg(g)));
          }
        }
      }
      // The underlined set underlines even the space.
      QVERIFY(InkPixels(sets.GlyphMask(FontKind::BoldUnderlined, size, ' '), lineHeight) > 0);
    }
  }

  // The homograph number: small digits, raised clear of the baseline, their
  // tops near the capitals'.
  void superscriptDigitsAreSmallAndRaised() {
    const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(1);
    for (TextSize size : kSizes) {
      for (int g = '0'; g <= '9'; ++g) {
        const auto [rTop, rBottom] = InkRows(sets.GlyphMask(FontKind::Regular, size, g));
        const auto [sTop, sBottom] = InkRows(sets.GlyphMask(FontKind::Superscript, size, g));
        QVERIFY(rTop >= 0 && sTop >= 0);
        QVERIFY2(sBottom < rBottom - 2, qPrintable(QStringLiteral("digit %1").arg(QChar(g))));
        QVERIFY(sBottom - sTop < rBottom - rTop);
        QVERIFY(qAbs(sTop - rTop) <= 3);
      }
      // Any other glyph is the regular one.
      QCOMPARE(InkRows(sets.GlyphMask(FontKind::Superscript, size, 'a')),
               InkRows(sets.GlyphMask(FontKind::Regular, size, 'a')));
    }
  }

  void boldHasMoreInkThanRegular() {
    const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(1);
    for (int g : {'a', 'm', 'W', 'e'}) {
      QVERIFY(InkPixels(sets.GlyphMask(FontKind::Bold, TextSize::Normal, g)) >
              InkPixels(sets.GlyphMask(FontKind::Regular, TextSize::Normal, g)));
    }
  }

  void picturesHaveTheirWidthsAndInk() {
    for (qreal ratio : {qreal(1), qreal(2)}) {
      const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(ratio);
      for (TextSize size : kSizes) {
        const TextMetrics& m = MetricsOf(size);
        for (int n = 0; n < kPictureCount; ++n) {
          const QImage& mask = sets.PictureMask(size, n);
          QCOMPARE(mask.width(), qRound(PictureWidth(n) * ratio));
          QCOMPARE(mask.height(), qRound(m.lineHeight * ratio));
          const int ink = InkPixels(mask);
          if (n == kPictureIndent) {
            QCOMPARE(ink, 0);
          } else {
            QVERIFY2(ink > 0, qPrintable(QStringLiteral("picture %1 is blank").arg(n)));
          }
          // Pictures are drawn pictureTop below the line's top.
          QCOMPARE(InkPixels(mask, qRound(m.pictureTop * ratio)), 0);
        }
      }
    }
  }

  void senseBoxesDifferByTheirNumbers() {
    const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(1);
    const QImage one = sets.PictureMask(TextSize::Normal, kPictureFirstSense);
    const QImage twelve = sets.PictureMask(TextSize::Normal, kPictureFirstSense + 11);
    QVERIFY(one != twelve);
  }

  void renderedEntryShowsHitsAndColours() {
    const std::string display = ToDisplayText("{bfword} {cgnoun} <hit> {dk#3#see}", nullptr);
    std::vector<LineRecord> lines;
    const int count =
        LayoutEntry(display, 400, TextSize::Normal, kMaxEntryLines, &lines, nullptr, nullptr);
    const QColor paper(255, 255, 250);
    const QImage image =
        RenderEntryImage(display, lines, count, TextSize::Normal, 400, 1, paper, nullptr);
    QCOMPARE(image.width(), 400);
    QCOMPARE(image.height(), 18);
    bool hit = false, blue = false;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        hit = hit || c == QColor(192, 192, 255);
        blue = blue || (c.blue() > 100 && c.red() < 60 && c.green() < 60);
      }
    }
    QVERIFY(hit);
    QVERIFY(blue);
    QCOMPARE(image.pixelColor(3, 9), paper);  // the margin
  }

  // At every ratio, fractional ones included, each glyph is drawn as it was
  // rasterised, one mask pixel to one device pixel from the device pixel
  // nearest its cell's start: the rendered line is the masks' ink laid
  // over the paper at those places and nothing else, so no glyph is scaled
  // (blurred or with strokes dropped) and none loses ink to its neighbour.
  void fractionalRatiosDrawGlyphsPixelForPixel_data() {
    QTest::addColumn<qreal>("ratio");
    // Where the line is drawn: a pane at an odd logical offset in its
    // window starts between device pixels at 1.5.
    QTest::addColumn<int>("offset");
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
      for (const int offset : {0, 3}) {
        QTest::addRow("%g at %d", ratio, offset) << ratio << offset;
      }
    }
  }
  void fractionalRatiosDrawGlyphsPixelForPixel() {
    QFETCH(qreal, ratio);
    QFETCH(int, offset);
    const std::string display = "mirror, film; {bfwrm}";
    std::vector<LineRecord> lines;
    const int count =
        LayoutEntry(display, 400, TextSize::Normal, kMaxEntryLines, &lines, nullptr, nullptr);
    QCOMPARE(count, 1);
    QImage image(int(std::ceil(420 * ratio)), int(std::ceil(18 * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.translate(offset, 0);
      EntryDrawState state(Qt::white);
      DrawEntryLine(painter, GlyphSets::ForDevicePixelRatio(ratio), display.data(), display.size(),
                    lines, 0, TextSize::Normal, 0, &state, nullptr);
    }
    // The model: the paper's lightness times (1 - coverage) of every mask.
    const GlyphSets& sets = GlyphSets::ForDevicePixelRatio(ratio);
    std::vector<double> light(std::size_t(image.width()) * image.height(), 1.0);
    LineWalker walker(display.data(), display.size(), lines, 0, TextSize::Normal);
    WalkStep step;
    int glyphs = 0;
    while (walker.Next(&step)) {
      if (step.element.kind != ElementKind::Glyph || step.width <= 0) continue;
      const QImage& mask = sets.GlyphMask(step.font, TextSize::Normal, step.element.value);
      const int x0 = int(std::lround((offset + step.x) * ratio));
      for (int y = 0; y < std::min(mask.height(), image.height()); ++y) {
        const uchar* a = mask.constScanLine(y);
        for (int x = 0; x < mask.width() && x0 + x < image.width(); ++x)
          light[std::size_t(y) * image.width() + x0 + x] *= 1.0 - a[x] / 255.0;
      }
      ++glyphs;
    }
    QCOMPARE(glyphs, int(display.size()) - 4);  // the tag's bytes draw nothing
    int worst = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int expected = int(std::lround(255 * light[std::size_t(y) * image.width() + x]));
        worst = std::max(worst, std::abs(qGray(line[x]) - expected));
      }
    }
    QVERIFY2(worst <= 3, qPrintable(QStringLiteral("off by %1").arg(worst)));
  }

  void badCaretCodeIsReportedWhenDrawn() {
    const std::string display = "a^zb";
    std::vector<LineRecord> lines;
    DiagnosticList layout;
    const int count =
        LayoutEntry(display, 400, TextSize::Normal, kMaxEntryLines, &lines, nullptr, &layout);
    QCOMPARE(layout.messages(), std::vector<std::string>{"Bad ^p value"});
    // Each drawing call reports into its own list.
    DiagnosticList drawing;
    RenderEntryImage(display, lines, count, TextSize::Normal, 400, 1, Qt::white, &drawing);
    QCOMPARE(drawing.messages(), std::vector<std::string>{"Bad ^p value"});
  }
};

QTEST_MAIN(GlyphImagesTest)
#include "GlyphImagesTest.moc"
