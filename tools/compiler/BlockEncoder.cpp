// Block encoder: hash-chain match finding and an optimal parse. How it
// chooses codes is described in docs/block-format.md ("How the encoder
// chooses codes").
//
// Every code of the format has a fixed bit cost, so the cheapest stream for
// given settings is a shortest path over the positions of the block: from
// position i each code that can stand there leads to i + its length at its
// cost. The path is found forwards in one pass. Two things make it an
// approximation rather than exact:
//  - the offset memory (last offset) of each position is the one left by the
//    cheapest way there, not every possible one;
//  - inside a match of niceLength bytes or more no other match is weighed.
// The literal width is part of the state: each position keeps its cheapest
// arrival with 7-bit literals (with the block's bias) and with 8-bit ones,
// and a width code moves between them, so a few bytes outside the 7-bit
// window cost a switch rather than a whole block of 8-bit literals.
#include "tools/compiler/BlockEncoder.h"

#include "engine/BlockCodec.h"
#include "format/Endian.h"

#include <algorithm>
#include <cstring>

namespace lexvra {
namespace {

constexpr uint32_t kInf = 0x3FFFFFFF;
constexpr uint32_t kInitialBaseWidth = 8;

// Bit costs of the codes (docs/block-format.md).
constexpr uint32_t kEndBits = 12;                  // 000 0000000 00
constexpr uint32_t kShortBits = 12;                // 000 ooooooo vv
constexpr uint32_t kSmallBits = 7;                 // 001 vvvv: zero byte or 1-byte copy
constexpr uint32_t kWidth8Bits = 9;                // 001 0000 0 1
constexpr uint32_t kWidth7Bits = 17;               // 001 0000 0 0 bbbbbbbb
constexpr uint32_t kRawRunBits = 8 + 256 * 8 + 1;  // 001 0000 1, bytes, continue bit
constexpr uint32_t kRawRunLength = 256;
constexpr uint32_t kMaxNearDistance = 14;

inline unsigned Log2(uint32_t v) {
  return 31u - unsigned(__builtin_clz(v));
}

// Bits of an interleaved gamma number v >= 2: one pair per bit after the
// leading 1.
inline uint32_t GammaBits(uint32_t v) {
  return 2 * Log2(v);
}

inline uint32_t LengthAdjustment(uint32_t offset) {
  if (offset < 128) return 4;
  if (offset < 639) return 0;
  if (offset < 14335) return 1;
  if (offset < 65536) return 2;
  return 3;
}

// The part of an offset above its low `width` bits, and those low bits.
inline uint32_t HighPart(uint32_t offset, unsigned width) {
  return width >= 32 ? 0 : offset >> width;
}
inline uint32_t LowPart(uint32_t offset, unsigned width) {
  return width >= 32 ? offset : offset & ((1u << width) - 1);
}

inline uint32_t BaseWidthEscapeBits(unsigned width) {
  if (width == kInitialBaseWidth) return 0;
  return 12 + (width < 16 ? 4 : width < 32 ? 5 : 6);
}

// Bits of the stream that stores the bytes as raw runs and 8-bit literals,
// the fallback for data that no code shortens.
uint64_t PlainStreamBits(std::size_t n) {
  const uint64_t runs = n / kRawRunLength, rest = n % kRawRunLength;
  uint64_t bits = kEndBits;
  if (runs) bits += 8 + runs * (kRawRunLength * 8 + 1);
  if (rest) bits += kWidth8Bits + rest * 9;
  return bits;
}

inline uint32_t MatchLength(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t len = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  while (len + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + len, 8);
    std::memcpy(&y, b + len, 8);
    if (x != y) return len + unsigned(__builtin_ctzll(x ^ y)) / 8;
    len += 8;
  }
#endif
  while (len < limit && a[len] == b[len]) ++len;
  return len;
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>* out) : m_out(out) {}

  // Appends the k low bits of value, most significant first. k <= 32.
  void Bits(uint32_t value, unsigned k) {
    if (k == 0) return;
    m_acc = (m_acc << k) | (value & (k == 32 ? 0xFFFFFFFFu : (1u << k) - 1));
    m_used += k;
    if (m_used >= 32) {
      m_used -= 32;
      Put(uint32_t(m_acc >> m_used));
    }
  }

  // Interleaved gamma number, v >= 2: each bit after the leading 1, then 1
  // if more follow or 0 after the last.
  void Gamma(uint32_t v) {
    for (unsigned i = Log2(v); i-- > 0;) Bits(((v >> i) & 1u) << 1 | (i > 0), 2);
  }

  // The low `width` bits of an offset, width 0 to 63.
  void OffsetLow(uint32_t offset, unsigned width) {
    if (width > 32) {
      Bits(0, width - 32);
      width = 32;
    }
    Bits(LowPart(offset, width), width);
  }

  // Pads the last word with zero bits.
  void Finish() {
    if (m_used) Put(uint32_t(m_acc << (32 - m_used)));
    m_used = 0;
  }

 private:
  void Put(uint32_t w) {
    for (int i = 0; i < 4; ++i) m_out->push_back(uint8_t(w >> (8 * i)));
  }
  std::vector<uint8_t>* m_out;
  uint64_t m_acc = 0;
  unsigned m_used = 0;
};

struct Match {
  uint32_t length;
  uint32_t offset;
};

// Finds, for every position, the matches worth weighing: by increasing
// offset, each one longer than all nearer ones. The nearest earlier copy of
// the next two bytes comes first (it makes the cheap short matches), then
// the hash chain of the next three bytes.
class MatchFinder {
 public:
  MatchFinder(const uint8_t* data, uint32_t n, const EncoderOptions& options)
      : m_data(data),
        m_n(n),
        m_depth(std::max(1u, options.chainDepth)),
        m_nice(std::max(8u, options.niceLength)),
        m_head3(kHashSize, kNone),
        m_head2(65536, kNone),
        m_prev(n, kNone) {}

  // matches[first[i] .. first[i + 1]) are those of position i.
  void FindAll(std::vector<Match>* matches, std::vector<uint32_t>* first) {
    matches->clear();
    first->assign(m_n + 1, 0);
    uint32_t skipTo = 0;
    for (uint32_t i = 0; i < m_n; ++i) {
      (*first)[i] = uint32_t(matches->size());
      if (i + 2 > m_n) continue;
      const uint32_t key2 = uint32_t(m_data[i]) << 8 | m_data[i + 1];
      const uint32_t limit = m_n - i;
      uint32_t best = 1;
      if (i >= skipTo) {
        const uint32_t j = m_head2[key2];
        if (j != kNone) {
          const uint32_t len = MatchLength(m_data + j, m_data + i, limit);
          matches->push_back(Match{len, i - j});
          best = len;
        }
      }
      if (i + 3 <= m_n) {
        const uint32_t h = Hash3(m_data + i);
        if (i >= skipTo && best < m_nice && best < limit) {
          uint32_t j = m_head3[h];
          for (unsigned depth = m_depth; j != kNone && depth > 0; --depth, j = m_prev[j]) {
            // Only a candidate that beats the best length so far is kept,
            // so its byte at that length must match.
            if (m_data[j + best] != m_data[i + best]) continue;
            const uint32_t len = MatchLength(m_data + j, m_data + i, limit);
            if (len > best) {
              matches->push_back(Match{len, i - j});
              best = len;
              if (best >= m_nice || best == limit) break;
            }
          }
        }
        m_prev[i] = m_head3[h];
        m_head3[h] = i;
      }
      m_head2[key2] = i;
      if (best >= m_nice) skipTo = i + best;
    }
    (*first)[m_n] = uint32_t(matches->size());
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  static constexpr unsigned kHashBits = 16;
  static constexpr uint32_t kHashSize = 1u << kHashBits;

  static uint32_t Hash3(const uint8_t* p) {
    const uint32_t v = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  const uint8_t* m_data;
  uint32_t m_n;
  unsigned m_depth;
  uint32_t m_nice;
  std::vector<uint32_t> m_head3;
  std::vector<uint32_t> m_head2;
  std::vector<uint32_t> m_prev;
};

enum class Code : uint8_t { Literal, Zero, Near, Short, Long, Repeat, RawRun, Width };

enum LiteralState : unsigned { kSeven = 0, kEight = 1 };

// The cheapest known way to a (position, literal state): its cost, the
// offset memory it leaves, and its last code, which starts `length` bytes
// back (0 for a width change, which stays at the position).
struct Cell {
  uint32_t cost;
  uint32_t rep;
  uint32_t length;
  uint32_t offset : 24;  // match offset, or the distance of a 1-byte copy
  uint32_t code : 4;
  uint32_t fromState : 1;
};

struct LiteralSetup {
  uint8_t bias = 0;
  bool eight = true;  // some byte lies outside the 7-bit window
};

// The 7-bit window [bias, bias + 127] (modulo 256) that covers the most
// bytes of the block. Zero bytes are left out: they have a code of their own.
LiteralSetup ChooseLiterals(const uint8_t* data, uint32_t n) {
  uint32_t count[256] = {};
  for (uint32_t i = 0; i < n; ++i) ++count[data[i]];
  count[0] = 0;
  uint64_t total = 0, covered = 0;
  for (unsigned b = 0; b < 128; ++b) covered += count[b];
  for (unsigned b = 0; b < 256; ++b) total += count[b];
  LiteralSetup setup;
  uint64_t best = covered;
  for (unsigned bias = 1; bias < 256; ++bias) {
    covered += count[(bias + 127) & 255];
    covered -= count[bias - 1];
    if (covered > best) {
      best = covered;
      setup.bias = uint8_t(bias);
    }
  }
  setup.eight = best < total;
  return setup;
}

class Parser {
 public:
  Parser(const uint8_t* data, uint32_t n, const std::vector<Match>& matches,
         const std::vector<uint32_t>& first, const LiteralSetup& literals, uint32_t nice)
      : m_data(data),
        m_n(n),
        m_matches(matches),
        m_first(first),
        m_literals(literals),
        m_states(literals.eight ? 2 : 1),
        m_nice(nice),
        m_near(n, 0) {
    // The nearest of the 14 previous bytes equal to each byte, for the
    // 1-byte copy code.
    for (uint32_t i = 1; i < n; ++i) {
      const uint32_t reach = std::min(i, kMaxNearDistance);
      for (uint32_t d = 1; d <= reach; ++d) {
        if (data[i - d] == data[i]) {
          m_near[i] = uint8_t(d);
          break;
        }
      }
    }
  }

  // Finds the cheapest stream for the offset base width and returns its
  // cost in bits, escape and width codes included; the path is kept for
  // Emit.
  uint64_t Run(unsigned baseWidth) {
    m_baseWidth = baseWidth;
    m_cells.assign(std::size_t(m_n + 1) * m_states, Cell{kInf, 1, 0, 0, 0, 0});
    m_cells[kSeven].cost = kWidth7Bits;
    if (m_states == 2) {
      m_cells[kEight].cost = kWidth8Bits;
      RunStates<2>();
    } else {
      RunStates<1>();
    }
    const Cell* end = &m_cells[std::size_t(m_n) * m_states];
    m_endState = m_states == 2 && end[kEight].cost < end[kSeven].cost ? kEight : kSeven;
    return uint64_t(end[m_endState].cost) + kEndBits + BaseWidthEscapeBits(baseWidth);
  }

  // The base width that would make the long matches of the path found by
  // the last Run cheapest, trying widths lo to hi.
  unsigned BestWidthForPath(unsigned lo, unsigned hi) const {
    std::vector<uint32_t> offsets;
    uint32_t pos = m_n;
    unsigned state = m_endState;
    while (pos > 0) {
      const Cell& c = m_cells[std::size_t(pos) * m_states + state];
      if (Code(c.code) == Code::Long) offsets.push_back(c.offset);
      pos -= c.length;
      state = c.fromState;
    }
    unsigned best = m_baseWidth;
    uint64_t bestBits = ~uint64_t(0);
    for (unsigned width = lo; width <= hi; ++width) {
      uint64_t bits = BaseWidthEscapeBits(width);
      for (uint32_t offset : offsets) bits += GammaBits(HighPart(offset, width) + 3) + width;
      if (bits < bestBits) {
        bestBits = bits;
        best = width;
      }
    }
    return best;
  }

  // Writes the codes of the path found by the last Run.
  void Emit(BitWriter* w) const {
    // Position 0 has no step: changing the width there never pays, as the
    // start state already has the cheaper width code.
    std::vector<const Cell*> path;
    uint32_t pos = m_n;
    unsigned state = m_endState;
    while (pos > 0) {
      const Cell* c = &m_cells[std::size_t(pos) * m_states + state];
      path.push_back(c);
      pos -= c->length;
      state = c->fromState;
    }
    const unsigned startState = state;
    std::reverse(path.begin(), path.end());

    if (m_baseWidth != kInitialBaseWidth) {
      const unsigned v = m_baseWidth < 16 ? 1 : m_baseWidth < 32 ? 2 : 3;
      w->Bits(0, 10);  // 000, offset 0
      w->Bits(v, 2);
      w->Bits(m_baseWidth, v + 3);
    }
    // The width code of the start state, needed only if a plain literal
    // comes before any other width code.
    for (const Cell* c : path) {
      if (Code(c->code) == Code::Width) break;
      if (Code(c->code) == Code::Literal) {
        EmitWidth(w, startState);
        break;
      }
    }

    unsigned literalState = startState;
    uint32_t at = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
      const Cell& c = *path[k];
      switch (Code(c.code)) {
        case Code::Width:
          literalState = literalState == kSeven ? kEight : kSeven;
          EmitWidth(w, literalState);
          break;
        case Code::Literal:
          if (literalState == kSeven)
            w->Bits(0x80u | uint8_t(m_data[at] - m_literals.bias), 8);
          else
            w->Bits(0x100u | m_data[at], 9);
          break;
        case Code::Zero:
          w->Bits(0b0010001, 7);
          break;
        case Code::Near:
          w->Bits(0b0010000 | (c.offset + 1), 7);
          break;
        case Code::Short:
          w->Bits(0, 3);
          w->Bits(c.offset, 7);
          w->Bits(c.length - 2, 2);
          break;
        case Code::Long: {
          w->Bits(0b01, 2);
          w->Gamma(HighPart(c.offset, m_baseWidth) + 3);
          w->OffsetLow(c.offset, m_baseWidth);
          w->Gamma(c.length - LengthAdjustment(c.offset));
          break;
        }
        case Code::Repeat:
          w->Bits(0b01, 2);
          w->Gamma(2);
          w->Gamma(c.length);
          break;
        case Code::RawRun: {
          // Runs that follow each other share one code, joined by 1 bits.
          const bool continues = k > 0 && Code(path[k - 1]->code) == Code::RawRun;
          if (!continues) w->Bits(0b00100001, 8);
          for (uint32_t b = 0; b < kRawRunLength; ++b) w->Bits(m_data[at + b], 8);
          w->Bits(k + 1 < path.size() && Code(path[k + 1]->code) == Code::RawRun, 1);
          break;
        }
      }
      at += c.length;
    }
    w->Bits(0, kEndBits);
  }

 private:
  template <unsigned States>
  void RunStates() {
    const unsigned baseWidth = m_baseWidth;
    uint32_t skipTo = 0;
    for (uint32_t i = 0; i < m_n; ++i) {
      Cell* here = &m_cells[std::size_t(i) * States];
      if (States == 2) {
        if (here[kSeven].cost + kWidth8Bits < here[kEight].cost)
          here[kEight] = Cell{here[kSeven].cost + kWidth8Bits,
                              here[kSeven].rep,
                              0,
                              0,
                              unsigned(Code::Width),
                              kSeven};
        if (here[kEight].cost + kWidth7Bits < here[kSeven].cost)
          here[kSeven] = Cell{here[kEight].cost + kWidth7Bits,
                              here[kEight].rep,
                              0,
                              0,
                              unsigned(Code::Width),
                              kEight};
      }
      uint32_t cost[States];
      for (unsigned s = 0; s < States; ++s) cost[s] = here[s].cost;

      // One byte: zero code, 1-byte copy or plain literal.
      const uint8_t c = m_data[i];
      Code single = Code::Literal;
      uint32_t singleDist = 0;
      if (c == 0) {
        single = Code::Zero;
      } else if (m_near[i]) {
        single = Code::Near;
        singleDist = m_near[i];
      }
      const bool inWindow = uint8_t(c - m_literals.bias) < 128;
      for (unsigned s = 0; s < States; ++s) {
        if (cost[s] >= kInf) continue;
        const uint32_t rep = here[s].rep;
        if (single != Code::Literal) {
          Relax<States>(i, s, 1, cost[s] + kSmallBits, single, singleDist, rep);
        } else if (s == kEight || inWindow) {
          Relax<States>(i, s, 1, cost[s] + (s == kEight ? 9 : 8), Code::Literal, 0, rep);
        }
        if (i + kRawRunLength <= m_n)
          Relax<States>(i, s, kRawRunLength, cost[s] + kRawRunBits, Code::RawRun, 0, rep);
        // Match at the remembered offset: 01, gamma 2, gamma length.
        if (rep <= i && i >= skipTo && m_data[i] == m_data[i - rep]) {
          const uint32_t len = MatchLength(m_data + i - rep, m_data + i, m_n - i);
          const uint32_t top = std::min(len, m_nice);
          for (uint32_t l = 2; l <= top; ++l)
            Relax<States>(i, s, l, cost[s] + 4 + GammaBits(l), Code::Repeat, rep, rep);
          if (len > top)
            Relax<States>(i, s, len, cost[s] + 4 + GammaBits(len), Code::Repeat, rep, rep);
        }
      }
      if (i < skipTo) continue;

      uint32_t shorter = 1;
      for (uint32_t k = m_first[i]; k < m_first[i + 1]; ++k) {
        const Match m = m_matches[k];
        const uint32_t adjust = LengthAdjustment(m.offset);
        const uint32_t offsetBits = 2 + GammaBits(HighPart(m.offset, baseWidth) + 3) + baseWidth;
        const uint32_t top = std::min(m.length, m_nice);
        for (uint32_t l = std::max(shorter + 1, 2u); l <= top; ++l) {
          uint32_t bits;
          Code code = Code::Long;
          if (m.offset < 128 && l <= 5) {
            bits = kShortBits;
            code = Code::Short;
          } else if (l >= adjust + 2) {
            bits = offsetBits + GammaBits(l - adjust);
          } else {
            continue;
          }
          for (unsigned s = 0; s < States; ++s)
            if (cost[s] < kInf) Relax<States>(i, s, l, cost[s] + bits, code, m.offset, m.offset);
        }
        if (m.length > top) {
          const uint32_t bits = offsetBits + GammaBits(m.length - adjust);
          for (unsigned s = 0; s < States; ++s)
            if (cost[s] < kInf)
              Relax<States>(i, s, m.length, cost[s] + bits, Code::Long, m.offset, m.offset);
          skipTo = i + m.length;
        }
        shorter = m.length;
      }
    }
  }

  template <unsigned States>
  inline void Relax(uint32_t from, unsigned state, uint32_t length, uint32_t cost, Code code,
                    uint32_t offset, uint32_t rep) {
    Cell& to = m_cells[std::size_t(from + length) * States + state];
    if (cost < to.cost) to = Cell{cost, rep, length, offset, unsigned(code), state};
  }

  void EmitWidth(BitWriter* w, unsigned state) const {
    if (state == kEight) {
      w->Bits(0b001000001, 9);
    } else {
      w->Bits(0b001000000, 9);
      w->Bits(m_literals.bias, 8);
    }
  }

  const uint8_t* m_data;
  uint32_t m_n;
  const std::vector<Match>& m_matches;
  const std::vector<uint32_t>& m_first;
  LiteralSetup m_literals;
  unsigned m_states;  // 1 when every byte fits the 7-bit window
  uint32_t m_nice;
  std::vector<uint8_t> m_near;
  unsigned m_baseWidth = kInitialBaseWidth;
  std::vector<Cell> m_cells;
  unsigned m_endState = kSeven;
};

// Raw runs for every whole 256 bytes, 8-bit literals for the rest.
void EmitPlain(const uint8_t* data, uint32_t n, BitWriter* w) {
  const uint32_t runs = n / kRawRunLength;
  if (runs) {
    w->Bits(0b00100001, 8);
    for (uint32_t r = 0; r < runs; ++r) {
      for (uint32_t b = 0; b < kRawRunLength; ++b) w->Bits(data[r * kRawRunLength + b], 8);
      w->Bits(r + 1 < runs, 1);
    }
  }
  if (n % kRawRunLength) {
    w->Bits(0b001000001, 9);
    for (uint32_t i = runs * kRawRunLength; i < n; ++i) w->Bits(0x100u | data[i], 9);
  }
  w->Bits(0, kEndBits);
}

}  // namespace

std::size_t MaxEncodedBlockSize(std::size_t n) {
  return kBlockHeaderSize + 4 * ((PlainStreamBits(n) + 31) / 32);
}

std::vector<uint8_t> EncodeBlock(const uint8_t* data, std::size_t size,
                                 const EncoderOptions& options) {
  const uint32_t n = uint32_t(size);
  std::vector<uint8_t> out(kBlockHeaderSize, 0);
  out[0] = 0x4A;
  out[1] = 0x43;
  StoreLE32(out.data() + 2, n);
  StoreLE32(out.data() + 6, options.checksum ? BlockChecksum(data, n) : 0);
  out.reserve(MaxEncodedBlockSize(n));

  std::vector<Match> matches;
  std::vector<uint32_t> first;
  MatchFinder(data, n, options).FindAll(&matches, &first);
  Parser parser(data, n, matches, first, ChooseLiterals(data, n), std::max(8u, options.niceLength));

  // The base width decides how far back a long match stays cheap. Parse
  // with 9, find the width that suits the long matches of that parse best,
  // and parse again with it if it differs; keep the cheaper.
  unsigned width = options.baseWidth;
  uint64_t bits;
  if (width > 63) {
    width = 9;
    bits = parser.Run(width);
    const unsigned better = parser.BestWidthForPath(4, 16);
    if (better != width) {
      const uint64_t betterBits = parser.Run(better);
      if (betterBits < bits) {
        bits = betterBits;
        width = better;
      } else {
        bits = parser.Run(width);
      }
    }
  } else {
    bits = parser.Run(width);
  }

  BitWriter w(&out);
  if (bits <= PlainStreamBits(n)) {
    parser.Emit(&w);
  } else {
    EmitPlain(data, n, &w);
  }
  w.Finish();
  return out;
}

}  // namespace lexvra
