// The rasterised glyph sets and pictures: every mask is exactly its advance
// wide at its device-pixel ratio, and carries ink where a character or
// picture is expected.
#include "format/CharacterTable.h"
#include "presentation/DisplayText.h"
#include "presentation/Layout.h"
#include "presentation/glyphs/EntryPainter.h"
#include "presentation/glyphs/GlyphSets.h"

#include <QtTest>

#include <cstring>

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
const FontKind kKinds[] = {FontKind::Regular, FontKind::Bold, FontKind::BoldUnderlined};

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
