// The masks kept for the next run: read back byte for byte, used only under
// their own key, and any damage to the file costs a fresh rasterisation,
// never a wrong or partial mask.
#include "presentation/glyphs/GlyphCacheFile.h"
#include "presentation/glyphs/GlyphSets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using namespace lexvra;

namespace {

const char kRegular[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kBold[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Slot {
  FontKind kind;
  TextSize size;
  int glyph;
};
// Regular, bold, underlined and raised glyphs at both sizes.
const Slot kSlots[] = {{FontKind::Regular, TextSize::Normal, 'a'},
                       {FontKind::Regular, TextSize::Normal, 'W'},
                       {FontKind::Bold, TextSize::Normal, 'g'},
                       {FontKind::BoldUnderlined, TextSize::Large, 'Q'},
                       {FontKind::Superscript, TextSize::Normal, '2'},
                       {FontKind::Regular, TextSize::Large, 'y'}};
const int kPictures[] = {0, 7};

QByteArray KeyAt(qreal ratio) {
  return GlyphCacheFile::KeyFor(ratio, {QString::fromLatin1(kRegular), QString::fromLatin1(kBold)});
}

// Every slot's mask, drawn (or read) by `sets`.
std::vector<QImage> MasksOf(const GlyphSets& sets) {
  std::vector<QImage> masks;
  for (const Slot& slot : kSlots) masks.push_back(sets.GlyphMask(slot.kind, slot.size, slot.glyph));
  for (int picture : kPictures) masks.push_back(sets.PictureMask(TextSize::Normal, picture));
  return masks;
}

bool Same(const QImage& a, const QImage& b) {
  return a.format() == b.format() && a.size() == b.size() &&
         a.devicePixelRatio() == b.devicePixelRatio() && a == b;
}

// A cache of the slots' masks with every pixel full ink: what a run reads
// from it is then told apart from what it draws.
void WriteFullInk(const QString& path, qreal ratio, const std::vector<QImage>& drawn) {
  std::vector<GlyphCacheFile::Entry> entries;
  std::size_t i = 0;
  for (const Slot& slot : kSlots) {
    QImage full = drawn[i++];
    full.fill(255);
    entries.push_back({GlyphCacheFile::kGlyphTable, uint8_t(slot.kind),
                       uint8_t(slot.size == TextSize::Large ? 1 : 0), uint16_t(slot.glyph), full});
  }
  for (int picture : kPictures) {
    QImage full = drawn[i++];
    full.fill(255);
    entries.push_back({GlyphCacheFile::kPictureTable, 0, 0, uint16_t(picture), full});
  }
  QVERIFY(GlyphCacheFile::Write(path, KeyAt(ratio), entries));
}

}  // namespace

class GlyphCacheTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!GlyphSets(1.0).HasDejaVu()) QSKIP("the DejaVu fonts are not installed");
  }

  // What one run drew, the next reads: the same bytes at ratios 1 and 2.
  void aRunReadsWhatTheLastOneDrew_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
  }
  void aRunReadsWhatTheLastOneDrew() {
    QFETCH(qreal, ratio);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.cache"));
    const GlyphSets first(ratio, path);
    const std::vector<QImage> drawn = MasksOf(first);
    QVERIFY(first.SaveCache());
    QVERIFY(QFile::exists(path));
    const GlyphSets next(ratio, path);
    const std::vector<QImage> read = MasksOf(next);
    for (std::size_t i = 0; i < drawn.size(); ++i)
      QVERIFY2(Same(read[i], drawn[i]), "mask differs");
    // And the masks did come from the file.
    WriteFullInk(path, ratio, drawn);
    const GlyphSets marked(ratio, path);
    for (const QImage& mask : MasksOf(marked)) {
      QCOMPARE(mask.pixelColor(0, 0).alpha(), 255);
      QCOMPARE(mask.pixelColor(mask.width() - 1, mask.height() - 1).alpha(), 255);
    }
  }

  // Masks of another ratio, key or size are never taken.
  void anotherKeyIsIgnored() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.cache"));
    const std::vector<QImage> drawn = MasksOf(GlyphSets(1.0));
    WriteFullInk(path, 2.0, MasksOf(GlyphSets(2.0)));
    const std::vector<QImage> read = MasksOf(GlyphSets(1.0, path));
    for (std::size_t i = 0; i < drawn.size(); ++i) QVERIFY(Same(read[i], drawn[i]));
    // The right key with masks of the wrong size: each drawn afresh.
    std::vector<GlyphCacheFile::Entry> wrong;
    for (const Slot& slot : kSlots) {
      QImage tall(3, 40, QImage::Format_Alpha8);
      tall.fill(255);
      wrong.push_back({GlyphCacheFile::kGlyphTable, uint8_t(slot.kind),
                       uint8_t(slot.size == TextSize::Large ? 1 : 0), uint16_t(slot.glyph), tall});
    }
    QVERIFY(GlyphCacheFile::Write(path, KeyAt(1.0), wrong));
    const std::vector<QImage> again = MasksOf(GlyphSets(1.0, path));
    for (std::size_t i = 0; i < drawn.size(); ++i) QVERIFY(Same(again[i], drawn[i]));
  }

  // A file cut short anywhere, or with any byte changed, gives the masks
  // drawn afresh or the ones written, nothing else, and never a read
  // outside the file.
  void damagedFilesAreIgnored() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.cache"));
    const std::vector<QImage> drawn = MasksOf(GlyphSets(1.0));
    WriteFullInk(path, 1.0, drawn);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const QString damaged = dir.filePath(QStringLiteral("damaged.cache"));
    auto check = [&](const QByteArray& bytes) {
      QFile out(damaged);
      QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(bytes);
      out.close();
      const std::vector<QImage> read = MasksOf(GlyphSets(1.0, damaged));
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool fresh = Same(read[i], drawn[i]);
        const bool written =
            read[i].size() == drawn[i].size() && read[i].pixelColor(0, 0).alpha() == 255;
        QVERIFY(fresh || written);
      }
    };
    for (int cut = 0; cut < whole.size(); cut += 7) check(whole.left(cut));
    check(whole + QByteArray("x"));
    for (int at = 0; at < 64 && at < whole.size(); ++at) {
      QByteArray changed = whole;
      changed[at] = char(changed[at] ^ 0x5A);
      check(changed);
    }
    // A count or size field of the largest values.
    for (int at : {8, 12}) {
      QByteArray huge = whole;
      for (int i = 0; i < 4; ++i) huge[at + i] = char(0xFF);
      check(huge);
    }
  }

  // Drawing ahead, a budget at a time, leaves the next run every mask of
  // the size, and nothing more to draw.
  void drawingAheadFillsTheCacheForTheNextRun() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.cache"));
    int turns = 0;
    {
      const GlyphSets first(1.0, path);
      (void)first.GlyphMask(FontKind::Bold, TextSize::Normal, 'x');
      while (!first.DrawAhead(TextSize::Normal, 200)) ++turns;
      QVERIFY(first.SaveCache());
    }
    // Every glyph slot of the four font kinds and every picture, once.
    const std::size_t all = std::size_t(kFontKindCount) * kGlyphCount + kPictureCount;
    QVERIFY(turns >= int(all / 200) - 1);
    GlyphCacheFile file;
    file.Read(path, KeyAt(1.0));
    QCOMPARE(file.Count(), all);
    const GlyphSets next(1.0, path);
    QVERIFY(next.DrawAhead(TextSize::Normal, 1));
    QVERIFY(next.SaveCache());  // nothing drawn: nothing to write
    // The other size is still to draw.
    QVERIFY(!next.DrawAhead(TextSize::Large, 1));
  }

  // Writing keeps what the file held that this run did not need.
  void savingKeepsTheMasksNotUsed() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glyphs.cache"));
    {
      const GlyphSets first(1.0, path);
      (void)first.GlyphMask(FontKind::Regular, TextSize::Normal, 'a');
      QVERIFY(first.SaveCache());
    }
    {
      const GlyphSets second(1.0, path);
      (void)second.GlyphMask(FontKind::Bold, TextSize::Normal, 'b');
      QVERIFY(second.SaveCache());
    }
    GlyphCacheFile file;
    file.Read(path, KeyAt(1.0));
    QCOMPARE(file.Count(), std::size_t(2));
    // A run that drew nothing new leaves the file alone.
    const GlyphSets third(1.0, path);
    (void)third.GlyphMask(FontKind::Regular, TextSize::Normal, 'a');
    QFile::remove(path);
    QVERIFY(third.SaveCache());
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_MAIN(GlyphCacheTest)
#include "GlyphCacheTest.moc"
