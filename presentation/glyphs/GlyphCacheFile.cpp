/*
 * Keeps rasterised masks in one binary file and finds them again by table, kind, size and index.
 * Read checks a whole file and leaves a sorted index over its raw bytes; Mask and Contains search
 * that index through Find, and Mask copies the rows into a new image. Write builds the complete
 * file in memory before it touches the disk. KeyFor makes the byte string that Read compares for
 * equality, so a file is served only when Read gets the key Write got.
 */
#include "presentation/glyphs/GlyphCacheFile.h"

#include "format/Endian.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace lexvra {

namespace {

const char kMagic[8] = {'L', 'X', 'G', 'L', 'Y', 'P', 'H', '1'};
// Raised whenever the rasteriser draws any mask differently (the key also
// names the program's own file, so a new build draws afresh anyway).
const int kRasteriserVersion = 1;
// Four single bytes and four 16-bit fields, 4 + 4 * 2 = 12. Write appends these field by field, so
// a change there has to change this number and the offsets in Read.
const int kRecordHeader = 12;
const uint32_t kMaxKey = 4096;
// Every mask of both text sizes at a ratio of 4 comes to under 20 MB: a
// larger file is none of the program's.
const qint64 kMaxFile = 32 << 20;

uint32_t ReadU32(const char* p) {
  return LoadLE32(reinterpret_cast<const uint8_t*>(p));
}

uint16_t ReadU16(const char* p) {
  return LoadLE16(reinterpret_cast<const uint8_t*>(p));
}

void AppendU32(QByteArray* out, uint32_t v) {
  uint8_t b[4];
  StoreLE32(b, v);
  out->append(reinterpret_cast<const char*>(b), 4);
}

void AppendU16(QByteArray* out, uint16_t v) {
  uint8_t b[2];
  StoreLE16(b, v);
  out->append(reinterpret_cast<const char*>(b), 2);
}

// "path size mtime" of a file, or "path -" when it cannot be read.
QByteArray Identity(const QByteArray& path) {
  struct stat st;
  // A missing file still adds text to the key, so the key changes once the file appears.
  if (stat(path.constData(), &st) != 0) return path + " -";
  return path + ' ' + QByteArray::number(qlonglong(st.st_size)) + ' ' +
         QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
         QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

// The files of the loaded libraries whose names start with one of `names`.
int CollectLibrary(dl_phdr_info* info, size_t, void* data) {
  auto* found = static_cast<std::vector<QByteArray>*>(data);
  const char* path = info->dlpi_name;
  // The main program's own entry has an empty name; KeyFor adds that file through dladdr instead.
  if (!path || !*path) return 0;
  const char* base = std::strrchr(path, '/');
  base = base ? base + 1 : path;
  for (const char* name : {"libQt6Gui.so", "libfreetype.so"}) {
    // A prefix match, so that versioned names such as libQt6Gui.so.6 are found too.
    if (std::strncmp(base, name, std::strlen(name)) == 0) found->push_back(path);
  }
  return 0;
}

}  // namespace

uint32_t GlyphCacheFile::SlotOf(int table, int kind, int size, int index) {
  // Packs the four numbers so that none overlap: one bit for the size, 16 for the index. Table 1,
  // kind 0, size 1, index 5 gives (256 * 2 + 1) * 65536 + 5 = 33619973.
  return ((uint32_t(table) * 256 + uint32_t(kind)) * 2 + uint32_t(size)) * 65536 + uint32_t(index);
}

void GlyphCacheFile::Read(const QString& path, const QByteArray& key) {
  // Cleared first and filled again only at the very end, so each early return leaves the object
  // empty rather than half read.
  m_data.clear();
  m_entries.clear();
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFile) return;
  // Asks for one byte more than the limit, which shows up a file that grew after its size was
  // checked.
  QByteArray data = file.read(kMaxFile + 1);
  if (data.size() > kMaxFile) return;
  const char* p = data.constData();
  const qsizetype n = data.size();
  if (n < qsizetype(sizeof kMagic) + 8 || std::memcmp(p, kMagic, sizeof kMagic) != 0) return;
  qsizetype at = sizeof kMagic;
  const uint32_t keyLength = ReadU32(p + at);
  at += 4;
  // The extra 4 bytes are the record count behind the key, which is read without a further check.
  if (keyLength > kMaxKey || n - at < qsizetype(keyLength) + 4) return;
  if (QByteArray::fromRawData(p + at, keyLength) != key) return;
  at += keyLength;
  const uint32_t count = ReadU32(p + at);
  at += 4;
  std::vector<Stored> entries;
  // The count comes from the file, so it may reserve only a bounded amount; the vector still grows
  // when there are more records.
  entries.reserve(std::min<uint32_t>(count, 65536));
  for (uint32_t i = 0; i < count; ++i) {
    if (n - at < kRecordHeader) return;
    const uint8_t table = uint8_t(p[at]), kind = uint8_t(p[at + 1]), size = uint8_t(p[at + 2]);
    const uint16_t index = ReadU16(p + at + 4);
    const uint16_t width = ReadU16(p + at + 6), height = ReadU16(p + at + 8);
    at += kRecordHeader;
    const qsizetype bytes = qsizetype(width) * height;
    // Ensures that the coverage lies wholly inside the data. Mask relies on this and copies
    // without checking again.
    if (table > kPictureTable || size > 1 || n - at < bytes) return;
    entries.push_back({SlotOf(table, kind, size, index), uint32_t(at), width, height});
    at += bytes;
  }
  if (at != n) return;
  // Find does a binary search, which needs this order.
  std::sort(entries.begin(), entries.end(),
            [](const Stored& a, const Stored& b) { return a.slot < b.slot; });
  m_data = std::move(data);
  m_entries = std::move(entries);
}

const GlyphCacheFile::Stored* GlyphCacheFile::Find(Table table, int kind, int size, int index,
                                                   QSize pixels) const {
  // Numbers out of range would run into a neighbouring slot: index 65536 of size 0 packs to the
  // same value as index 0 of size 1.
  if (m_entries.empty() || kind < 0 || kind > 255 || size < 0 || size > 1 || index < 0 ||
      index > 65535) {
    return nullptr;
  }
  const uint32_t slot = SlotOf(table, kind, size, index);
  auto found = std::lower_bound(m_entries.begin(), m_entries.end(), slot,
                                [](const Stored& s, uint32_t v) { return s.slot < v; });
  // A mask of other dimensions counts as absent, so the caller draws it afresh instead of showing
  // it at the wrong size.
  if (found == m_entries.end() || found->slot != slot || found->width != pixels.width() ||
      found->height != pixels.height()) {
    return nullptr;
  }
  return &*found;
}

bool GlyphCacheFile::Contains(Table table, int kind, int size, int index, QSize pixels) const {
  return Find(table, kind, size, index, pixels) != nullptr;
}

QImage GlyphCacheFile::Mask(Table table, int kind, int size, int index, QSize pixels,
                            qreal ratio) const {
  const Stored* found = Find(table, kind, size, index, pixels);
  if (!found) return QImage();
  QImage mask(found->width, found->height, QImage::Format_Alpha8);
  if (mask.isNull()) return QImage();
  const char* rows = m_data.constData() + found->offset;
  // Copied row by row because QImage pads its rows to 4 bytes and the file does not: a row 5
  // pixels wide takes 8 bytes in the image and 5 in the file.
  for (int y = 0; y < found->height; ++y) {
    std::memcpy(mask.scanLine(y), rows + qsizetype(y) * found->width, found->width);
  }
  mask.setDevicePixelRatio(ratio);
  mask.setDotsPerMeterX(2835);  // as the canvases the masks are drawn on
  mask.setDotsPerMeterY(2835);
  return mask;
}

bool GlyphCacheFile::Write(const QString& path, const QByteArray& key,
                           const std::vector<Entry>& masks) {
  if (path.isEmpty() || uint32_t(key.size()) > kMaxKey) return false;
  QByteArray out(kMagic, sizeof kMagic);
  AppendU32(&out, uint32_t(key.size()));
  out.append(key);
  const qsizetype countAt = out.size();
  // A placeholder, overwritten below once it is known how many masks were not skipped.
  AppendU32(&out, 0);
  uint32_t count = 0;
  for (const Entry& entry : masks) {
    const QImage& mask = entry.mask;
    // Null images are skipped here as well, since their format is not Alpha8.
    if (mask.format() != QImage::Format_Alpha8 || mask.width() > 65535 || mask.height() > 65535) {
      continue;
    }
    out.append(char(entry.table));
    out.append(char(entry.kind));
    out.append(char(entry.size));
    out.append('\0');
    AppendU16(&out, entry.index);
    AppendU16(&out, uint16_t(mask.width()));
    AppendU16(&out, uint16_t(mask.height()));
    AppendU16(&out, 0);
    for (int y = 0; y < mask.height(); ++y) {
      out.append(reinterpret_cast<const char*>(mask.constScanLine(y)), mask.width());
    }
    ++count;
  }
  StoreLE32(reinterpret_cast<uint8_t*>(out.data() + countAt), count);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  // Writes to a temporary file that commit renames over the old one, so a failure before that
  // leaves the old file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(out) != out.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

QByteArray GlyphCacheFile::KeyFor(qreal ratio, const std::vector<QString>& fontFiles) {
  // 17 significant digits tell any two different doubles apart.
  QByteArray key = "rasteriser " + QByteArray::number(kRasteriserVersion) + "; ratio " +
                   QByteArray::number(ratio, 'g', 17) + "; Qt " + qVersion();
  std::vector<QByteArray> libraries;
  dl_iterate_phdr(&CollectLibrary, &libraries);
  // Sorted so that the order in which the libraries were loaded does not change the key.
  std::sort(libraries.begin(), libraries.end());
  // And the file that holds the rasteriser itself: a new build of the
  // program draws afresh whatever it changed.
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&GlyphCacheFile::KeyFor), &self) != 0 && self.dli_fname) {
    libraries.insert(
        libraries.begin(),
        QFile::encodeName(QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absoluteFilePath()));
  }
  for (const QByteArray& library : libraries) key += "; " + Identity(library);
  for (const QString& font : fontFiles) key += "; " + Identity(QFile::encodeName(font));
  return key;
}

}  // namespace lexvra
