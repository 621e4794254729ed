/*
 * Makes the coverage masks of glyphs and pictures for one device-pixel ratio and colours them for
 * drawing. A mask is looked for in memory, then in the cache file's contents, and is drawn only
 * when both lack it, glyphs by a GlyphRasteriser and pictures by DrawPictureArt. Drawing one sets
 * m_drawn, without which SaveCache writes nothing. Tinted and Inked keep their coloured images
 * under the mask's cache key and the colours. The const methods fill these stores as they go and
 * take no lock, so calls must not overlap between threads.
 */
#include "presentation/glyphs/GlyphSets.h"

#include "format/CharacterTable.h"
#include "presentation/MarkupTables.h"
#include "presentation/glyphs/GlyphCanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <map>

namespace lexvra {
namespace {

// Both paths are also named in the cache key, so pointing one at another file makes the stored
// masks unusable and has them drawn again.
const char* const kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The family of the font in file `path` as fontconfig's configuration
// lists it, or "" when it lists no font of that file.
QString ListedFamily(const char* path) {
  QString family;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (pattern && objects &&
      FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path))) {
    // The null configuration stands for fontconfig's current one. A pattern holding just the file
    // name matches the fonts of that file.
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
      FcChar8* name = nullptr;
      if (fonts->nfont > 0 &&
          FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch && name) {
        // The name belongs to the font set, so it is copied before the set is destroyed.
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
      }
      FcFontSetDestroy(fonts);
    }
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return family;
}

// Gives the family to ask Qt for. *ok is set to false on failure and otherwise left alone, so one
// flag can gather the outcome of several calls when it starts as true.
QString RegisterFont(const char* path, bool* ok) {
  // A font the system's configuration lists is in Qt's font database
  // already, under the family fontconfig gives it: registering the file
  // again would only read and index it a second time.
  const QString listed = ListedFamily(path);
  if (!listed.isEmpty()) return listed;
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    *ok = false;
    return QStringLiteral("Sans Serif");
  }
  return families.first();
}

// Moves a logical offset to the nearest device pixel: 1.3 at a ratio of 1.5 is 1.95 device pixels,
// rounds to 2 and comes back as 1.333.
qreal Snap(qreal v, qreal ratio) {
  return std::round(v * ratio) / ratio;
}

// What a glyph shows, as the rasteriser needs it.
struct GlyphSource {
  QString text;      // characters to draw, or empty
  const char* note;  // drawing hint of the special-character table, or ""
};

GlyphSource SourceOf(int glyph) {
  // Printable ASCII shows itself. Code 32, the space, is left out of this range.
  if (glyph >= 33 && glyph < 127) return {QString(QChar(glyph)), ""};
  if (glyph >= kFirstSpecialGlyph && glyph < kFirstSpecialGlyph + kSpecialCharCount) {
    const SpecialChar& sc = SpecialCharAt(glyph - kFirstSpecialGlyph);
    return {QString::fromUtf8(sc.shows), sc.drawNote};
  }
  // A glyph with neither text nor note comes out as a blank cell.
  return {QString(), glyph == kBoxGlyph ? "box" : ""};
}

// Carries the stem of a glyph below the baseline: the ink of the row just
// above the baseline is copied down through the descent.
void DescendStem(QImage* image, qreal baseline, qreal depth, qreal ratio) {
  // The last device row above the baseline: a baseline of 20 at a ratio of 1.5 is row 30, so the
  // row copied is 29. With a depth of 4 the copy runs down to row 36, or to the image's last row
  // if that comes first.
  const int row = static_cast<int>(std::round(baseline * ratio)) - 1;
  const int last =
      std::min(image->height() - 1, static_cast<int>(std::round((baseline + depth) * ratio)));
  if (row < 0 || row >= image->height()) return;
  const QRgb* source = reinterpret_cast<const QRgb*>(image->constScanLine(row));
  std::vector<QRgb> copy(source, source + image->width());
  for (int y = row + 1; y <= last; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
    for (int x = 0; x < image->width(); ++x) {
      // Only a denser pixel replaces what is there, so an underline already drawn below the
      // baseline is not thinned out. The ink is black throughout, which makes alpha the one thing
      // to compare.
      if (qAlpha(copy[x]) > qAlpha(line[x])) line[x] = copy[x];
    }
  }
}

}  // namespace

// Draws the glyphs of one font kind at one text size.
class GlyphRasteriser {
 public:
  // Prepares the fonts and measures once, so that Render can be called for many glyphs of the same
  // kind and size.
  GlyphRasteriser(const QString& family, FontKind kind, TextSize size, qreal ratio)
      : m_size(size),
        m_kind(kind),
        m_underline(kind == FontKind::BoldUnderlined),
        m_ratio(ratio),
        m_metrics(MetricsOf(size)),
        m_font(CanvasFont(family, m_metrics.fontPixelSize, IsBold(kind))),
        m_small(CanvasFont(family, m_metrics.fontPixelSize * kSuperscriptScale, false)) {
    QImage probe = MakeCanvas(1, 1, ratio);
    // The font at the canvas's resolution, where the glyphs are drawn: the
    // same font engine serves the character checks, the metrics and the
    // drawing (at the screen's resolution it would be a second one).
    m_raw = QRawFont::fromFont(QFont(m_font, &probe));
    QFontMetricsF fm(m_font, &probe);
    m_capHeight = fm.capHeight();
    m_xHeight = fm.xHeight();
    // Pen width for the shapes drawn by hand, in proportion to the text: at a font size of 20 it
    // is 2.8 for the bold kinds and 1.8 for the others.
    m_stem = m_metrics.fontPixelSize * (IsBold(kind) ? 0.14 : 0.09);
  }

  static bool IsBold(FontKind kind) {
    return kind == FontKind::Bold || kind == FontKind::BoldUnderlined;
  }

  QImage Render(int glyph) const;

 private:
  bool Supported(const QString& text) const;
  void DrawText(QPainter& p, const QString& text, const QFont& font, qreal w,
                qreal baselineShift) const;
  void DrawMissing(QPainter& p, const QString& text, qreal w) const;

  // The homograph number's digits: this much of the text's size, their
  // baseline raised by this much of it, so that their tops stand level with
  // the capitals'.
  static constexpr qreal kSuperscriptScale = 0.65;
  static constexpr qreal kSuperscriptRaise = 0.30;

  TextSize m_size;
  FontKind m_kind;
  bool m_underline;
  qreal m_ratio;
  // Has to stay declared before the two fonts, because their initialisers read the font size from
  // it.
  TextMetrics m_metrics;
  QFont m_font;
  QFont m_small;
  QRawFont m_raw;
  qreal m_capHeight = 0, m_xHeight = 0, m_stem = 1;
};

bool GlyphRasteriser::Supported(const QString& text) const {
  // With no usable raw font there is nothing to ask, so the text is drawn the ordinary way rather
  // than as a row of boxes.
  if (!m_raw.isValid()) return true;
  // Whole code points, not UTF-16 units: a character beyond U+FFFF, such as the double flat, would
  // otherwise be checked as two surrogates.
  for (uint ucs4 : text.toUcs4()) {
    if (!m_raw.supportsCharacter(ucs4)) return false;
  }
  return true;
}

// Places the text in a cell w wide: its advance centred, moved so that its
// ink stays inside the cell, squeezed only when the ink itself is wider.
void GlyphRasteriser::DrawText(QPainter& p, const QString& text, const QFont& font, qreal w,
                               qreal baselineShift) const {
  // Measured on the device being painted, so the widths agree with what drawText puts there.
  QFontMetricsF fm(font, p.device());
  const qreal advance = fm.horizontalAdvance(text);
  const QRectF ink = fm.tightBoundingRect(text);
  const qreal baseline = m_metrics.baseline + baselineShift;
  p.save();
  if (ink.width() > w) {
    const qreal scale = w / ink.width();
    // Brings the left edge of the scaled ink to the cell's edge. Ink 12 wide starting at 1 in a
    // cell of 10 is scaled by 0.833 and moved by -0.833, so before snapping it runs from 0 to 10.
    p.translate(Snap(-ink.left() * scale, m_ratio), 0);
    p.scale(scale, 1);
  } else {
    qreal dx = (w - advance) / 2;
    // Centring can push an overhanging stroke out of the cell: width 10, advance 8 and ink from -2
    // give dx = 1, which is raised to 2. The ink is no wider than the cell here, so correcting one
    // side cannot push it out at the other.
    if (dx + ink.left() < 0) dx = -ink.left();
    if (dx + ink.right() > w) dx = w - ink.right();
    p.translate(Snap(dx, m_ratio), 0);
  }
  p.setFont(font);
  p.drawText(QPointF(0, baseline), text);
  p.restore();
}

// Draws a substitute for a character the font lacks: an arc and a double flat have their own
// shapes, anything else becomes an outlined box.
void GlyphRasteriser::DrawMissing(QPainter& p, const QString& text, qreal w) const {
  const qreal baseline = m_metrics.baseline;
  QPen pen(Qt::black, m_stem, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (text == QString::fromUtf8("\xE2\x8C\x92")) {  // arc
    p.setPen(pen);
    const qreal top = baseline - m_capHeight;
    QRectF box(1 + m_stem / 2, top, w - 2 - m_stem, (m_capHeight)*1.1);
    // Qt counts angles in sixteenths of a degree. The arc starts at 20 degrees and spans 140,
    // ending at 160, so it is symmetric about the top.
    p.drawArc(box, 20 * 16, 140 * 16);
    return;
  }
  if (text == QString::fromUtf8("\xF0\x9D\x84\xAB")) {  // double flat
    // Two single flats in one cell; DrawText squeezes them when their ink is too wide. It does not
    // ask Supported, so this cannot come back here.
    DrawText(p, QString::fromUtf8("\xE2\x99\xAD\xE2\x99\xAD"), m_font, w, 0);
    return;
  }
  p.setPen(QPen(Qt::black, 1));
  // The half-pixel offsets centre the one-pixel pen on whole pixels at a ratio of 1. In a cell 10
  // wide the lines lie at 1.5 and 8.5, so the ink covers 1 to 9 and leaves a pixel free on each
  // side.
  p.drawRect(QRectF(1.5, baseline - m_capHeight + 0.5, w - 3, m_capHeight - 1));
}

// Draws one glyph in black on a transparent canvas and keeps just its alpha. The drawing notes are
// tested before the superscript digits and the font's own support, so a note decides the shape
// even when the font has the character.
QImage GlyphRasteriser::Render(int glyph) const {
  const int w = GlyphWidth(m_kind, m_size, glyph);
  const int h = m_metrics.glyphImageHeight;
  QImage image = MakeCanvas(std::max(w, 0), h, m_ratio);
  // Even a cell of no width gives a mask one pixel wide, because MakeCanvas never goes below that.
  // A null image would look to GlyphSets::Glyph like a mask still to be drawn.
  if (w <= 0) return image.convertToFormat(QImage::Format_Alpha8);
  const GlyphSource source = SourceOf(glyph);
  const qreal baseline = m_metrics.baseline;
  {
    // The painter lives in its own scope so that it has finished before the image is changed and
    // converted below.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    if (std::strcmp(source.note, "box") == 0) {
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(QRectF(1.5, baseline - m_capHeight + 0.5, w - 3, m_capHeight - 1));
    } else if (std::strcmp(source.note, "narrow-blank") == 0 || source.text.isEmpty()) {
      // blank
    } else if (std::strcmp(source.note, "lowered-e") == 0) {
      QFont small = m_font;
      small.setPointSizeF(m_metrics.fontPixelSize * 0.8);
      // An e at 80% of the size with its baseline 20% of the size lower: for a font size of 20, a
      // 16 e set 4 down.
      DrawText(p, QStringLiteral("e"), small, w, m_metrics.fontPixelSize * 0.2);
    } else if (std::strcmp(source.note, "angle") == 0) {
      // Flat caps and a mitred join keep the corner sharp. The path runs from the top right to the
      // bottom left, then back along the baseline for three quarters of the width.
      p.setPen(QPen(Qt::black, m_stem, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      const qreal left = 1 + m_stem / 2, right = w - 1 - m_stem / 2;
      const qreal bottom = baseline - m_stem / 2;
      QPainterPath path;
      path.moveTo(right, baseline - m_capHeight);
      path.lineTo(left, bottom);
      path.lineTo(left + (right - left) * 0.75, bottom);
      p.drawPath(path);
    } else if (m_kind == FontKind::Superscript && glyph >= '0' && glyph <= '9') {
      // A negative shift raises the text: at a font size of 20 the digits are 13 high in type size
      // and stand 6 above the baseline.
      DrawText(p, source.text, m_small, w, -m_metrics.fontPixelSize * kSuperscriptRaise);
    } else if (!Supported(source.text)) {
      DrawMissing(p, source.text, w);
    } else {
      DrawText(p, source.text, m_font, w, 0);
    }
    if (m_underline) {
      // Source mode puts the line in place of the ink beneath it instead of blending over it. The
      // line spans the whole cell, so that the underlines of neighbouring glyphs join.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.fillRect(QRectF(0, baseline + 2, w, 1), Qt::black);
    }
  }
  // Compares the first 11 characters, the length of the prefix, so whatever follows the hyphen is
  // accepted. This must come before the conversion, as DescendStem reads 32-bit pixels.
  if (std::strncmp(source.note, "descending-", 11) == 0) {
    DescendStem(&image, baseline, m_metrics.fontPixelSize * 0.23, m_ratio);
  }
  return image.convertToFormat(QImage::Format_Alpha8);
}

QSize CanvasPixels(int w, int h, qreal ratio) {
  // The small subtraction keeps rounding noise from adding a pixel: 100 * 1.1 comes out just above
  // 110 and would be taken up to 111. Real fractions still round up, 9 * 1.5 = 13.5 to 14. The
  // minimum of 1 keeps the image from being null.
  return QSize(std::max(1, static_cast<int>(std::ceil(w * ratio - 1e-6))),
               std::max(1, static_cast<int>(std::ceil(h * ratio - 1e-6))));
}

QImage MakeCanvas(int w, int h, qreal ratio) {
  QImage image(CanvasPixels(w, h, ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.setDotsPerMeterX(2835);  // 72 dots per inch
  image.setDotsPerMeterY(2835);
  image.fill(Qt::transparent);
  return image;
}

QFont CanvasFont(const QString& family, qreal px, bool bold) {
  QFont font(family);
  font.setPointSizeF(px);
  font.setBold(bold);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setKerning(false);
  return font;
}

void DrawFittedText(QPainter& painter, const QString& text, const QFont& font, qreal centreX,
                    qreal baselineY, qreal maxWidth) {
  QFontMetricsF fm(font, painter.device());
  const qreal advance = fm.horizontalAdvance(text);
  painter.save();
  painter.setFont(font);
  // Starts at the left edge of the permitted span and squeezes from there: an advance of 40 with a
  // maximum of 30 around centre 50 is scaled by 0.75 and runs from 35 to 65.
  if (advance > maxWidth && advance > 0) {
    const qreal scale = maxWidth / advance;
    painter.translate(centreX - maxWidth / 2, 0);
    painter.scale(scale, 1);
    painter.drawText(QPointF(0, baselineY), text);
  } else {
    painter.drawText(QPointF(centreX - advance / 2, baselineY), text);
  }
  painter.restore();
}

namespace {

// The sets are held by pointer, so references handed out stay valid when another ratio is added to
// the map.
std::map<qreal, std::unique_ptr<GlyphSets>>& SetsByRatio() {
  static std::map<qreal, std::unique_ptr<GlyphSets>> sets;
  return sets;
}

QString CacheFileFor(qreal ratio) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  // An empty path turns the cache file off: the set then neither reads nor saves one.
  if (folder.isEmpty()) return QString();
  return folder + QStringLiteral("/lexvra/glyphs-%1.cache").arg(ratio);
}

}  // namespace

const GlyphSets& GlyphSets::ForDevicePixelRatio(qreal ratio) {
  // Written as a negation so that it catches NaN too, which compares false with everything and
  // would upset the map's ordering.
  if (!(ratio > 0)) ratio = 1;
  std::unique_ptr<GlyphSets>& slot = SetsByRatio()[ratio];
  // The first call for a ratio also reads its cache file; later ones just look the set up.
  if (!slot) slot = std::make_unique<GlyphSets>(ratio, CacheFileFor(ratio));
  return *slot;
}

void GlyphSets::SaveCaches() {
  // One ratio that cannot be saved does not stop the others, and it stays marked for the next
  // attempt.
  for (const auto& [ratio, sets] : SetsByRatio()) sets->SaveCache();
}

GlyphSets::GlyphSets(qreal ratio, const QString& cacheFile)
    : m_ratio(ratio > 0 ? ratio : 1), m_cacheFile(cacheFile) {
  // The fonts are registered once for all ratios.
  static bool ok = true;
  // Function statics, so the two registrations run once for the whole process, and the flag is
  // read only after both.
  static const QString regular = RegisterFont(kRegularFile, &ok);
  static const QString bold = RegisterFont(kBoldFile, &ok);
  m_regularFamily = regular;
  m_boldFamily = bold;
  m_hasDejaVu = ok;
  // The masks of the system's fonts are kept; a stand-in font's are not.
  if (!m_hasDejaVu) m_cacheFile.clear();
  if (!m_cacheFile.isEmpty()) {
    m_cacheKey = GlyphCacheFile::KeyFor(
        m_ratio, {QString::fromLatin1(kRegularFile), QString::fromLatin1(kBoldFile)});
    m_cache.Read(m_cacheFile, m_cacheKey);
  }
}

GlyphSets::~GlyphSets() = default;

// Numbers the glyphs of each font kind in turn and then the pictures, so that one counter can walk
// through them. With 200 glyphs to a kind, position 250 would be glyph 50 of kind 1.
GlyphSets::Slot GlyphSets::SlotAt(int at) {
  if (at < kFontKindCount * kGlyphCount) {
    return {GlyphCacheFile::kGlyphTable, at / kGlyphCount, at % kGlyphCount};
  }
  return {GlyphCacheFile::kPictureTable, 0, at - kFontKindCount * kGlyphCount};
}

// Has to give exactly the size that Render and Picture draw, since the cache file's lookup
// compares it. If the two drift apart, stored masks are no longer found and get drawn again.
QSize GlyphSets::PixelsOf(Slot slot, int size) const {
  const TextSize textSize = size == 1 ? TextSize::Large : TextSize::Normal;
  if (slot.table == GlyphCacheFile::kPictureTable) {
    return CanvasPixels(PictureWidth(slot.index), MetricsOf(textSize).lineHeight, m_ratio);
  }
  return CanvasPixels(std::max(GlyphWidth(FontKind(slot.kind), textSize, slot.index), 0),
                      MetricsOf(textSize).glyphImageHeight, m_ratio);
}

// Looks in memory without drawing or reading anything. A set stays empty until its first use,
// hence the test before indexing.
const QImage* GlyphSets::Held(Slot slot, int size) const {
  const std::vector<QImage>& set =
      slot.table == GlyphCacheFile::kPictureTable ? m_pictures[size] : m_glyphs[slot.kind][size];
  if (set.empty() || set[std::size_t(slot.index)].isNull()) return nullptr;
  return &set[std::size_t(slot.index)];
}

QImage GlyphSets::Cached(Slot slot, int size) const {
  return m_cache.Mask(slot.table, slot.kind, size, slot.index, PixelsOf(slot, size), m_ratio);
}

// Draws at most `budget` missing masks and returns true once none are left for this text size. The
// position is kept between calls, so the work can be spread over many short ones. With no cache
// file it reports itself finished at once.
bool GlyphSets::DrawAhead(TextSize textSize, int budget) const {
  if (m_cacheFile.isEmpty()) return true;
  const int size = textSize == TextSize::Large ? 1 : 0;
  int& at = m_aheadAt[size];
  for (; at < kSlotCount && budget > 0; ++at) {
    const Slot slot = SlotAt(at);
    // Masks held in memory or in the file are passed over without using up the budget; Contains
    // answers without building an image.
    if (Held(slot, size) ||
        m_cache.Contains(slot.table, slot.kind, size, slot.index, PixelsOf(slot, size))) {
      continue;
    }
    if (slot.table == GlyphCacheFile::kPictureTable) {
      (void)Picture(size, slot.index);
    } else {
      (void)Glyph(slot.kind, size, slot.index);
    }
    --budget;
  }
  return at >= kSlotCount;
}

bool GlyphSets::SaveCache() const {
  // With nothing newly drawn there is nothing to add to the file, which counts as success.
  if (!m_drawn || m_cacheFile.isEmpty()) return true;
  // Every mask this run drew or read, and those the file held that it did
  // not need.
  std::vector<GlyphCacheFile::Entry> masks;
  for (int size = 0; size < 2; ++size) {
    for (int at = 0; at < kSlotCount; ++at) {
      const Slot slot = SlotAt(at);
      const QImage* held = Held(slot, size);
      // The file is replaced as a whole, so masks it held that were not used have to be copied
      // across or they would be lost.
      const QImage mask = held ? *held : Cached(slot, size);
      if (mask.isNull()) continue;
      masks.push_back({slot.table, uint8_t(slot.kind), uint8_t(size), uint16_t(slot.index), mask});
    }
  }
  if (!GlyphCacheFile::Write(m_cacheFile, m_cacheKey, masks)) return false;
  // Cleared only after a successful write, so that a failed one is tried again at the next call.
  m_drawn = false;
  return true;
}

// Takes its indices unchecked; GlyphMask does the range check for outside callers. The set is
// sized once, so the reference returned is not moved by later glyphs.
const QImage& GlyphSets::Glyph(int kind, int size, int glyph) const {
  std::vector<QImage>& set = m_glyphs[kind][size];
  if (set.empty()) set.resize(kGlyphCount);
  QImage& mask = set[glyph];
  if (mask.isNull()) {
    mask = Cached({GlyphCacheFile::kGlyphTable, kind, glyph}, size);
    if (!mask.isNull()) return mask;
    // Set only past the cache lookup, so a run served wholly from the file has nothing to save.
    m_drawn = true;
    std::unique_ptr<GlyphRasteriser>& rasteriser = m_rasterisers[kind][size];
    // Made when the first glyph of this kind and size has to be drawn, so a run that finds its
    // masks in the file sets up no fonts for them.
    if (!rasteriser) {
      const bool bold =
          FontKind(kind) == FontKind::Bold || FontKind(kind) == FontKind::BoldUnderlined;
      rasteriser = std::make_unique<GlyphRasteriser>(
          bold ? m_boldFamily : m_regularFamily, FontKind(kind),
          size == 1 ? TextSize::Large : TextSize::Normal, m_ratio);
    }
    mask = rasteriser->Render(glyph);
  }
  return mask;
}

const QImage& GlyphSets::Picture(int size, int picture) const {
  std::vector<QImage>& set = m_pictures[size];
  if (set.empty()) set.resize(kPictureCount);
  QImage& mask = set[picture];
  if (mask.isNull()) {
    mask = Cached({GlyphCacheFile::kPictureTable, 0, picture}, size);
    if (!mask.isNull()) return mask;
    m_drawn = true;
    const TextMetrics& metrics = MetricsOf(size == 1 ? TextSize::Large : TextSize::Normal);
    const int w = PictureWidth(picture);
    QImage image = MakeCanvas(w, metrics.lineHeight, m_ratio);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      // Moved before clipping, so the clip is in the picture's own coordinates: the art is
      // confined to the rows from pictureTop down through pictureHeight.
      p.translate(0, metrics.pictureTop);
      p.setClipRect(QRectF(0, 0, w, metrics.pictureHeight));
      DrawPictureArt(p, picture, w, m_regularFamily, m_boldFamily);
    }
    // Just the alpha survives, so the art counts by its opacity and not by the colours it is drawn
    // in.
    mask = image.convertToFormat(QImage::Format_Alpha8);
  }
  return mask;
}

const QImage& GlyphSets::GlyphMask(FontKind kind, TextSize size, int glyph) const {
  const int k = int(kind);
  // Anything out of range gets the shared empty image, so callers receive a valid reference either
  // way.
  if (k < 0 || k >= kFontKindCount || glyph < 0 || glyph >= kGlyphCount) return m_empty;
  return Glyph(k, size == TextSize::Large ? 1 : 0, glyph);
}

const QImage& GlyphSets::PictureMask(TextSize size, int picture) const {
  if (picture < 0 || picture >= kPictureCount) return m_empty;
  return Picture(size == TextSize::Large ? 1 : 0, picture);
}

const QImage& GlyphSets::Tinted(const QImage& mask, QColor ink, QColor paper) const {
  // The cache key identifies the mask's pixel data, so the same mask in the same two colours is
  // blended once.
  const TintKey key{mask.cacheKey(), ink.rgb(), paper.rgb()};
  auto found = m_tinted.constFind(key);
  if (found != m_tinted.constEnd()) return *found;
  QImage out(mask.size(), QImage::Format_RGB32);
  out.setDevicePixelRatio(mask.devicePixelRatio());
  const int ir = ink.red(), ig = ink.green(), ib = ink.blue();
  const int pr = paper.red(), pg = paper.green(), pb = paper.blue();
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* a = mask.constScanLine(y);
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      const int c = a[x];
      // Mixes ink and paper by coverage, with 127 added to round to the nearest value. Ink 200 on
      // paper 100 at coverage 64 gives (12800 + 19100 + 127) / 255 = 125.
      line[x] = qRgb((ir * c + pr * (255 - c) + 127) / 255, (ig * c + pg * (255 - c) + 127) / 255,
                     (ib * c + pb * (255 - c) + 127) / 255);
    }
  }
  return *m_tinted.insert(key, out);
}

const QImage& GlyphSets::Inked(const QImage& mask, QColor ink) const {
  // Keyed apart from the tinted images by a paper no opaque image has.
  const TintKey key{mask.cacheKey(), ink.rgb(), 0u};
  auto found = m_inked.constFind(key);
  if (found != m_inked.constEnd()) return *found;
  QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
  out.setDevicePixelRatio(mask.devicePixelRatio());
  const int ir = ink.red(), ig = ink.green(), ib = ink.blue();
  for (int y = 0; y < mask.height(); ++y) {
    const uchar* a = mask.constScanLine(y);
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      const int c = a[x];
      // The format wants colours already multiplied by alpha, so no channel may exceed the
      // coverage: red 200 at coverage 128 is stored as (25600 + 127) / 255 = 100 with alpha 128.
      // Zero coverage gives a fully transparent pixel.
      line[x] = qRgba((ir * c + 127) / 255, (ig * c + 127) / 255, (ib * c + 127) / 255, c);
    }
  }
  return *m_inked.insert(key, out);
}

}  // namespace lexvra
