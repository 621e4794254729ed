// The masks a run of the program rasterised, kept in a file for the next
// start: what the first entry needs is then read, not drawn again.
//
// The file is the program's own ("glyphs-RATIO.cache" under the user's cache
// folder), written whole and replaced at once. It serves only the run whose
// key it was written with: the key names everything the masks depend on
// (the rasteriser's version and the program file that holds it, the
// device-pixel ratio, the font files and the Qt and FreeType libraries that
// draw them), so that a changed font, library or program makes the next run
// draw afresh. A file that is damaged, truncated
// or of another key is ignored as a whole.
//
// Layout (little-endian): "LXGLYPH1"; u32 key length, the key; u32 count;
// then count records, each u8 table (0 glyph, 1 picture), u8 font kind, u8
// text size, u8 0, u16 index, u16 width, u16 height (pixels), u16 0, and
// width x height bytes of coverage, row by row.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace lexvra {

class GlyphCacheFile {
 public:
  enum Table : uint8_t { kGlyphTable = 0, kPictureTable = 1 };
  struct Entry {
    Table table;
    uint8_t kind;  // FontKind; 0 for pictures
    uint8_t size;  // 0 normal, 1 large
    uint16_t index;
    QImage mask;  // Format_Alpha8
  };

  // Reads `path`; keeps nothing unless it was written for `key`.
  void Read(const QString& path, const QByteArray& key);
  bool Empty() const { return m_entries.empty(); }

  // The mask stored for a slot, with the device-pixel ratio given, when
  // there is one of exactly `pixels` size; otherwise a null image.
  QImage Mask(Table table, int kind, int size, int index, QSize pixels, qreal ratio) const;
  // Whether Mask would give one.
  bool Contains(Table table, int kind, int size, int index, QSize pixels) const;
  // How many masks the file held.
  std::size_t Count() const { return m_entries.size(); }

  // Writes the masks for `key` in place of what `path` holds; false when the
  // file cannot be written (the old one then stays).
  static bool Write(const QString& path, const QByteArray& key, const std::vector<Entry>& masks);

  // The key of masks drawn at `ratio` from the font files given, by this
  // build of the rasteriser and the libraries loaded in this process.
  static QByteArray KeyFor(qreal ratio, const std::vector<QString>& fontFiles);

 private:
  struct Stored {
    uint32_t slot;
    uint32_t offset;  // of the coverage bytes in m_data
    uint16_t width, height;
  };
  static uint32_t SlotOf(int table, int kind, int size, int index);
  const Stored* Find(Table table, int kind, int size, int index, QSize pixels) const;

  QByteArray m_data;
  std::vector<Stored> m_entries;  // sorted by slot
};

}  // namespace lexvra
