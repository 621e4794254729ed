// The entry pane's glyph sets and pictures as coverage masks.
//
// Eight glyph sets (regular, bold, bold underlined and superscript, the
// homograph number's small raised digits, at the normal and large TextSize)
// of kGlyphCount glyphs each, rasterised from DejaVu Sans and
// DejaVu Sans Bold, each glyph and each picture when it is first asked for
// (an entry uses a few dozen of them); each glyph mask is exactly its advance width
// (GlyphMetrics.h) wide and one glyph-image height tall. The 110 pictures are
// drawn by code at their widths, one line high, with the picture placed
// pictureTop below the line's top. Masks are made at a device-pixel ratio
// (the images carry it), so text is sharp on HiDPI screens while layout
// stays in logical pixels.
//
// Needs a QGuiApplication. Used only on the thread that created it.
#pragma once

#include "presentation/GlyphMetrics.h"
#include "presentation/glyphs/GlyphCacheFile.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace lexvra {

class GlyphRasteriser;

class GlyphSets {
 public:
  // The sets for a device-pixel ratio, rasterised on first use and kept for
  // the life of the process; what an earlier run kept in the user's cache
  // folder is read instead of drawn.
  static const GlyphSets& ForDevicePixelRatio(qreal ratio);
  // Keeps the masks of every ratio's sets for the next run (when this run
  // drew any the cache did not have).
  static void SaveCaches();

  // Sets that read and keep their masks in `cacheFile` (none: "").
  explicit GlyphSets(qreal ratio, const QString& cacheFile = QString());
  ~GlyphSets();
  GlyphSets(const GlyphSets&) = delete;
  GlyphSets& operator=(const GlyphSets&) = delete;

  qreal DevicePixelRatio() const { return m_ratio; }

  // Format_Alpha8 masks (255 = ink). A glyph or picture outside its table
  // answers an empty image.
  const QImage& GlyphMask(FontKind kind, TextSize size, int glyph) const;
  const QImage& PictureMask(TextSize size, int picture) const;

  // The mask as an opaque image: ink over paper. Cached.
  const QImage& Tinted(const QImage& mask, QColor ink, QColor paper) const;
  // The mask as ink alone, its coverage as the alpha (premultiplied), to be
  // drawn over paper already there. Cached.
  const QImage& Inked(const QImage& mask, QColor ink) const;

  // Whether the DejaVu fonts were found (otherwise the system's default
  // sans-serif font stands in, at the same widths).
  bool HasDejaVu() const { return m_hasDejaVu; }

  // Writes the masks drawn or read so far to the cache file, when any was
  // drawn since it was read; false when it cannot be written.
  bool SaveCache() const;
  // Draws at most `budget` of the masks of text size `size` (every font
  // kind, then the pictures) that neither this run nor the cache file has,
  // so that the next run finds every one of them; true once none is left.
  // Without a cache file there is nothing to draw ahead for.
  bool DrawAhead(TextSize size, int budget) const;

 private:
  // Each mask is rasterised on its first use, into a slot of a table made
  // whole on the table's first use: it never moves or changes afterwards,
  // so references to it stay valid. A null image is a slot not yet drawn
  // (every drawn mask is at least one pixel).
  const QImage& Glyph(int kind, int size, int glyph) const;
  const QImage& Picture(int size, int picture) const;
  // A mask's place: a glyph of a font kind, or a picture. Each text size
  // has kSlotCount of them, the glyphs of every kind, then the pictures.
  struct Slot {
    GlyphCacheFile::Table table;
    int kind;  // 0 for pictures
    int index;
  };
  static constexpr int kSlotCount = kFontKindCount * kGlyphCount + kPictureCount;
  static Slot SlotAt(int at);
  // The mask's size in pixels.
  QSize PixelsOf(Slot slot, int size) const;
  // The mask this run holds, or nullptr.
  const QImage* Held(Slot slot, int size) const;
  // The mask the cache file holds, or a null image.
  QImage Cached(Slot slot, int size) const;

  qreal m_ratio;
  bool m_hasDejaVu = false;
  QString m_regularFamily;
  QString m_boldFamily;
  mutable std::vector<QImage> m_glyphs[kFontKindCount][2];
  mutable std::unique_ptr<GlyphRasteriser> m_rasterisers[kFontKindCount][2];
  mutable std::vector<QImage> m_pictures[2];
  QImage m_empty;
  QString m_cacheFile;
  QByteArray m_cacheKey;
  GlyphCacheFile m_cache;
  mutable bool m_drawn = false;       // a mask not in the cache was drawn
  mutable int m_aheadAt[2] = {0, 0};  // DrawAhead's place in each size's masks

  struct TintKey {
    qint64 mask;
    QRgb ink, paper;
    bool operator==(const TintKey& o) const {
      return mask == o.mask && ink == o.ink && paper == o.paper;
    }
  };
  friend size_t qHash(const TintKey& k, size_t seed) {
    return qHashMulti(seed, k.mask, k.ink, k.paper);
  }
  mutable QHash<TintKey, QImage> m_tinted;
  mutable QHash<TintKey, QImage> m_inked;
};

// Draws picture `picture` (0..109) in ink (black, opaque) on a transparent
// painter area `width` by 17 logical pixels, its text baseline 14 pixels
// below the top. The painter's device may carry a device-pixel ratio.
// Pictures that draw words use the regular and bold DejaVu families given.
void DrawPictureArt(QPainter& painter, int picture, int width, const QString& regularFamily,
                    const QString& boldFamily);

}  // namespace lexvra
