#include "engine/IndexRange.h"

#include "engine/BlockCodec.h"
#include "engine/SearchKey.h"

#include <cstring>

namespace lexvra {
namespace detail {
namespace {

// Bytes decoded for a block's first record: a key is cut after 87
// characters, which take at most 3 bytes each.
constexpr std::size_t kProbeBytes = 512;

inline bool SameFold(FoldOptions a, FoldOptions b) {
  return a.foldCase == b.foldCase && a.foldAccents == b.foldAccents && a.dropPunct == b.dropPunct;
}

class RangeFinder {
 public:
  RangeFinder(Engine& e, IndexKind index, const char* start, std::size_t length)
      : m_e(e),
        m_index(index),
        m_d(e.file.View(index)),
        m_raw(e.caches.Index(index).raw),
        m_buffers(e.cache.Borrow()),
        m_start(start),
        m_length(length),
        m_keep(e.caches.KeepIndexBlocks() && m_raw.Reserve(m_d.blocks)) {
    std::memset(m_order, kUnknown, sizeof m_order);
  }

  bool Find(bool checkAfter, BlockRange* range) {
    const int n = m_d.blocks;
    // b: the first block whose first record does not lie below the start.
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      const int c = Order(mid);
      if (c == kUnknown) return false;
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    const int b = lo;
    // s: the first block from b whose first record lies above the start.
    // The run is short, so the search gallops from b: b, b + 1, b + 2,
    // b + 4 ..., then halves the last step.
    lo = b;
    hi = n;
    for (int k = b, step = 1; k < n; k = b + step, step *= 2) {
      const int c = Order(k);
      if (c == kUnknown) return false;
      if (c > 0) {
        hi = k;
        break;
      }
      lo = k + 1;
    }
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      const int c = Order(mid);
      if (c == kUnknown) return false;
      if (c > 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    const int s = lo;
    // The run's neighbours, decoded whole and checked: what their first
    // probes said must hold for their sound contents.
    if (b > 0 && !Check(b - 1, -1)) return false;
    range->first = b > 0 ? b - 1 : 0;
    range->end = s;
    range->after = s < n ? s : -1;
    if (checkAfter && range->after >= 0) {
      if (!Check(s, 1)) return false;
      range->after = -1;
    }
    return true;
  }

  // Block k decoded whole: sound, and its first record on the `side` of the
  // start (-1 below, 1 above) that its probe said.
  bool Check(int k, int side) {
    const char* block = m_raw.Data(k);
    uint32_t length = block ? m_raw.Length(k) : 0;
    if (!block) {
      m_e.blockReads++;
      const int32_t got = ReadAndDecode(m_e.file.Descriptor(), m_e.file.Stream(), m_d.scanAt[k],
                                        m_d.length[k], m_buffers);
      if (got < 0) return false;
      block = reinterpret_cast<const char*>(m_buffers.decoded);
      length = uint32_t(got);
      m_d.Note(k, CountRecords(block, length) == m_d.ItemCount(k));
      if (m_keep) (void)m_raw.Put(k, block, length);
    }
    return length > 0 && m_d.health[k] == uint8_t(BlockHealth::Sound) && Compare(block) == side;
  }

 private:
  static constexpr int8_t kUnknown = 2;

  // Where the first record of block k lies against the start: -1 below,
  // 0 beginning with it, 1 above; kUnknown when it cannot be read.
  int Order(int k) {
    if (m_order[k] != kUnknown) return m_order[k];
    const char* first = m_raw.Data(k);
    if (!first) {
      m_e.blockReads++;
      const uint16_t stored = m_d.length[k];
      const int fd = m_e.file.Descriptor();
      const bool read =
          fd >= 0 ? ReadAt(fd, m_buffers.compressed, stored, m_d.scanAt[k])
                  : SeekTo(m_e.file.Stream(), m_d.scanAt[k]) &&
                        std::fread(m_buffers.compressed, 1, stored, m_e.file.Stream()) == stored;
      if (!read) return kUnknown;
      int32_t got = DecodeBlockPrefix(m_buffers.compressed, stored, m_buffers.decoded,
                                      kDecodeCapacity, kProbeBytes);
      // A first record whose key runs past the probe is read whole. (A
      // word-index key ends at its colon; the entry numbers after it may
      // take thousands of bytes.)
      const char terminator = m_index == IndexKind::Headwords ? '\0' : ':';
      const auto* const begin = m_buffers.decoded;
      if (got > 0 && !std::memchr(begin, 0, std::size_t(got)) &&
          !std::memchr(begin, terminator, std::size_t(got)))
        got = DecodeBlock(m_buffers.compressed, stored, m_buffers.decoded, kDecodeCapacity);
      if (got <= 0) return kUnknown;
      m_buffers.decoded[got] = 0;
      first = reinterpret_cast<const char*>(m_buffers.decoded);
    }
    m_order[k] = int8_t(Compare(first));
    return m_order[k];
  }

  int Compare(const char* record) const {
    char key[kKeyBufferSize];
    (void)MakeOrderKey(record, m_index, key);
    const int c = std::strncmp(key, m_start, m_length);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }

  Engine& m_e;
  const IndexKind m_index;
  const DirView m_d;
  BlockStore& m_raw;
  const BlockBuffers m_buffers;
  const char* const m_start;
  const std::size_t m_length;
  const bool m_keep;
  int8_t m_order[kMaxIndexBlocks];
};

}  // namespace

std::size_t OrderedStart(const char* pattern, FoldOptions options, IndexKind index, char* out) {
  const FoldOptions order = index == IndexKind::Headwords ? kHeadwordOrderFold : kWordOrderFold;
  const std::size_t literal = std::strcspn(pattern, "*?");
  std::size_t n = 0;
  if (SameFold(options, order)) {
    n = std::min(literal, kMaxOrderedStart);
    std::memcpy(out, pattern, n);
  } else if (order.dropPunct || !options.dropPunct) {
    for (; n < literal && n < kMaxOrderedStart; ++n) {
      const char c = pattern[n];
      if (c >= 'A' && c <= 'Z')
        out[n] = char(c - 'A' + 'a');
      else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@')
        out[n] = c;
      else
        break;
    }
  }
  out[n] = '\0';
  return n;
}

bool FindBlockRange(Engine& e, IndexKind index, const char* start, std::size_t length,
                    bool checkAfter, BlockRange* range) {
  RangeFinder finder(e, index, start, length);
  return finder.Find(checkAfter, range);
}

bool CheckBlockAfter(Engine& e, IndexKind index, const char* start, std::size_t length,
                     const BlockRange& range) {
  if (range.after < 0) return true;
  RangeFinder finder(e, index, start, length);
  return finder.Check(range.after, 1);
}

}  // namespace detail
}  // namespace lexvra
