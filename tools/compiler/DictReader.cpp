/*
 * Reads a dictionary file or memory image back into its items, checking the layout on the way.
 * Both open calls wrap their source in one read-by-offset function and hand it to Open, which
 * checks the header against the real size and then loads the three block directories. ReadBlock,
 * BlockItems and BlockOfItem work from those directories, so a successful open must come before
 * them. The two free functions at the end open a reader and walk each block of each region, then
 * the attribute words.
 */
#include "tools/compiler/DictReader.h"

#include "engine/BlockCodec.h"
#include "engine/DictionaryFile.h"
#include "format/Endian.h"
#include "format/FileLayout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lexvra {
namespace {

// Directories hold fewer blocks than these (DictionaryFile.h).
constexpr uint32_t kBlockLimit[3] = {kMaxTextBlocks, kMaxHeadwordBlocks, kMaxIndexBlocks};

// Every item of every block, in the file's order.
Status ReadEverything(DictBlockReader& reader, const Status& opened, DictSource* out) {
  *out = DictSource();
  // A failed open passes straight through: the loops and the attribute read are skipped and *out
  // stays empty.
  Status status = opened;
  std::vector<std::string>* lists[3] = {&out->entries, &out->keys, &out->records};
  // r serves both as the region and as the index into lists, so the lists must stay in the order
  // of the DictRegion values.
  for (int r = 0; r < 3 && status.ok(); ++r)
    for (int k = 0; k < reader.BlockCount(DictRegion(r)) && status.ok(); ++k)
      status = reader.ReadBlock(DictRegion(r), k, lists[r]);
  // Attributes come last because their number is bounded by the entries just read.
  if (status.ok()) status = reader.ReadAttributes(out->entries.size(), &out->attributes);
  return status;
}

}  // namespace

const char* DictRegionName(DictRegion region) {
  switch (region) {
    case DictRegion::kEntryText:
      return "entry-text";
    case DictRegion::kHeadwordKeys:
      return "headword-key";
    case DictRegion::kWordIndex:
      return "word-index";
  }
  return "";
}

DictBlockReader::~DictBlockReader() {
  // m_fd is still -1 in a reader that only opened an image.
  if (m_fd >= 0) ::close(m_fd);
}

Status DictBlockReader::OpenFile(const std::string& path) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
    return Status::IoError("cannot open '" + path + "': " + std::strerror(errno));
  // Only a regular file has an st_size that can be held against the sizes in the header.
  if (!S_ISREG(st.st_mode)) return Status::Corrupt("'" + path + "' is not a regular file");
  const int fd = m_fd;
  // The lambda holds a copy of the descriptor, so it works only until the destructor or the next
  // OpenFile closes it.
  return Open(uint64_t(st.st_size), [fd](uint64_t offset, std::size_t size, uint8_t* out) {
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is retried; end of file (0) counts as failure, since callers need all the
    // bytes.
    while (size > 0) {
      const ssize_t n = ::pread(fd, out, size, off_t(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out += n;
      offset += uint64_t(n);
      size -= std::size_t(n);
    }
    return true;
  });
}

Status DictBlockReader::OpenImage(const uint8_t* image, std::size_t size) {
  return Open(size, [image, size](uint64_t offset, std::size_t n, uint8_t* out) {
    // Testing offset first keeps size - offset from wrapping, and offset + n is never formed, so
    // it cannot overflow. With size 100 and offset 98, a read of 4 fails because 4 > 2.
    if (offset > size || n > size - offset) return false;
    std::memcpy(out, image + offset, n);
    return true;
  });
}

Status DictBlockReader::Open(uint64_t fileSize, ReadFn read) {
  m_read = std::move(read);
  // Cleared before any check, so a reader opened again with a bad file reports no blocks from the
  // previous one.
  std::memset(m_header, 0, sizeof m_header);
  for (Region& r : m_regions) r = Region();
  uint8_t bytes[kFileHeaderSize];
  if (fileSize < kFileHeaderSize || !m_read(0, kFileHeaderSize, bytes))
    return Status::Corrupt("the file is shorter than its header");
  std::memcpy(m_header, bytes, sizeof m_header);
  const FileHeader header = DecodeFileHeader(bytes);
  // The match must be exact: trailing bytes are refused as well as a truncated file.
  if (header.FileSize() != fileSize)
    return Status::Corrupt("the file size does not match its header");
  m_attributesStart = header.Start(FileRegion::Attributes);
  m_attributesSize = header.Size(FileRegion::Attributes);
  Status status = ReadDirectory(DictRegion::kEntryText, header.Start(FileRegion::Text),
                                header.Size(FileRegion::Text));
  if (status.ok())
    status = ReadDirectory(DictRegion::kHeadwordKeys, header.Start(FileRegion::Keys),
                           header.Size(FileRegion::Keys));
  if (status.ok())
    status = ReadDirectory(DictRegion::kWordIndex, header.Start(FileRegion::Words),
                           header.Size(FileRegion::Words));
  return status;
}

Status DictBlockReader::ReadDirectory(DictRegion region, uint64_t start, uint64_t size) {
  const std::string name = DictRegionName(region);
  Region& r = m_regions[int(region)];
  r.start = start;
  r.size = size;
  uint8_t count[kBlockCountSize];
  if (size < kBlockCountSize || !m_read(start, kBlockCountSize, count))
    return Status::Corrupt("the " + name + " region is too short for its directory");
  const uint32_t n = DecodeBlockCount(count);
  const uint32_t limit = kBlockLimit[int(region)];
  // The limit is tested before the records buffer is sized from n, which bounds the allocation
  // whatever count the file states.
  if (n >= limit)
    return Status::Corrupt("the " + name + " directory lists " + std::to_string(n) +
                           " blocks; the format allows fewer than " + std::to_string(limit));
  const std::size_t bytes = std::size_t(DirectorySize(n)) - kBlockCountSize;
  std::vector<uint8_t> records(bytes);
  if (DirectorySize(n) > size || !m_read(start + kBlockCountSize, bytes, records.data()))
    return Status::Corrupt("the " + name + " directory runs past its region");
  // One more offset than blocks: record n holds the end of the last block, so block k spans
  // offsets[k] to offsets[k + 1]. Its cumulative count is dropped. Both vectors are filled only
  // after the checks, so a rejected region has a BlockCount of 0.
  r.offsets.resize(n + 1);
  r.cumulative.resize(n);
  for (uint32_t k = 0; k <= n; ++k) {
    const DirectoryRecord record = DecodeDirectoryRecord(records.data(), k);
    r.offsets[k] = record.offset;
    if (k < n) r.cumulative[k] = record.cumulative;
  }
  return Status::Ok();
}

uint32_t DictBlockReader::HeaderField(std::size_t offset) const {
  return offset + 4 <= sizeof m_header ? LoadLE32(m_header + offset) : 0;
}

int DictBlockReader::BlockCount(DictRegion region) const {
  return int(m_regions[int(region)].cumulative.size());
}

void DictBlockReader::BlockItems(DictRegion region, int k, int64_t* first, int64_t* end) const {
  // k must be below BlockCount; it is not checked here. Cumulative counts 10 and 25 give block 1
  // the items [10, 25).
  const Region& r = m_regions[int(region)];
  *first = k > 0 ? r.cumulative[k - 1] : 0;
  *end = r.cumulative[k];
}

int DictBlockReader::BlockOfItem(DictRegion region, int64_t n) const {
  const Region& r = m_regions[int(region)];
  int64_t earlier = 0;  // the largest cumulative count of the blocks before k
  for (std::size_t k = 0; k < r.cumulative.size(); ++k) {
    // Blocks without items are passed over: with cumulative counts 10, 10, 25, item 10 belongs to
    // block 2. A negative n, or one past the last count, gives -1.
    if (n >= earlier && n < int64_t(r.cumulative[k])) return int(k);
    earlier = std::max<int64_t>(earlier, r.cumulative[k]);
  }
  return -1;
}

Status DictBlockReader::ReadBlock(DictRegion region, int k, std::vector<std::string>* items) {
  const Region& r = m_regions[int(region)];
  const std::string where =
      "block " + std::to_string(k) + " of the " + DictRegionName(region) + " region";
  // Offsets count from the start of the region, directory included, so end is compared with the
  // whole region size.
  const uint32_t begin = r.offsets[k], end = r.offsets[k + 1];
  // begin > end is tested first so that end - begin cannot wrap; the last test keeps the read
  // within m_block.
  if (begin > end || end > r.size || end - begin > kMaxCompressedBlock)
    return Status::Corrupt(where + " lies outside it");
  m_block.resize(kMaxCompressedBlock);
  m_decoded.resize(kDecodedBufferSize);
  if (!m_read(r.start + begin, end - begin, m_block.data()))
    return Status::Corrupt(where + " cannot be read");
  int64_t first, last;
  BlockItems(region, k, &first, &last);
  // If the cumulative counts fall, say from 10 to 4, this wraps to 4294967290 and the block is
  // rejected.
  const uint32_t expected = uint32_t(last - first);
  const int32_t length = end > begin ? DecodeBlock(m_block.data(), end - begin, m_decoded.data(),
                                                   kDecodedBufferSize - 1)
                                     : 0;
  if (length <= 0 && expected != 0)
    return Status::Corrupt(where +
                           " does not decode (a damaged block: its magic, checksum or "
                           "stream is wrong)");
  const bool entries = region == DictRegion::kEntryText;
  std::size_t i = 0, count = 0;
  // Splits at NULs. The bytes "a", NUL, NUL, "b", NUL give three entries, the middle one empty,
  // but only two keys or records. A last item without its NUL still counts.
  while (i < std::size_t(length)) {
    std::size_t j = i;
    while (j < std::size_t(length) && m_decoded[j] != 0) ++j;
    if (entries || j > i) {
      if (items) items->emplace_back(reinterpret_cast<const char*>(m_decoded.data() + i), j - i);
      ++count;
    }
    i = j + 1;
  }
  // Checked after the items were appended, so on this failure *items already holds what the block
  // contained.
  if (count != expected)
    return Status::Corrupt(where + " holds " + std::to_string(count) +
                           " items; its directory says " + std::to_string(expected));
  return Status::Ok();
}

Status DictBlockReader::ReadAttributes(std::size_t entries, std::vector<uint32_t>* words) {
  words->clear();
  // One word an entry; entries beyond a short table get 0.
  const std::size_t count = std::min<std::size_t>(std::size_t(m_attributesSize / 4), entries);
  std::vector<uint8_t> table(4 * count);
  if (count > 0 && !m_read(m_attributesStart, table.size(), table.data()))
    return Status::Corrupt("the attribute table cannot be read");
  bool any = false;
  for (std::size_t i = 0; i < count && !any; ++i) any = LoadLE32(&table[4 * i]) != 0;
  // An all-zero table is reported like a missing one, with *words left empty.
  if (!any) return Status::Ok();
  words->assign(entries, 0);
  for (std::size_t i = 0; i < count; ++i) (*words)[i] = LoadLE32(&table[4 * i]);
  return Status::Ok();
}

Status ReadDictionaryImage(const uint8_t* image, std::size_t size, DictSource* out) {
  DictBlockReader reader;
  const Status opened = reader.OpenImage(image, size);
  return ReadEverything(reader, opened, out);
}

Status ReadDictionaryFile(const std::string& path, DictSource* out) {
  DictBlockReader reader;
  const Status opened = reader.OpenFile(path);
  return ReadEverything(reader, opened, out);
}

}  // namespace lexvra
