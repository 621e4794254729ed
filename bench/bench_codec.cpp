// Block codec throughput on English text: our decoder against zlib's
// inflate on the same blocks, and our encoder against deflate level 9
// (speed and compressed size).
//
// Text: WordNet's noun glosses and the GCIDE dictionary when installed,
// else generated English-like text. It is cut into blocks of 60,000 bytes,
// the size the dictionary compiler aims at.
//
//   build/bench/bench_codec --benchmark_min_time=2
//   build/bench/bench_codec --benchmark_filter=WholeFile   (whole files)
//
// Counters: bytes_per_second is decoded (or encoded) text; "ratio" is the
// compressed size of our blocks over raw deflate -9 streams of the same
// blocks (a gzip file adds 18 bytes or more to each).
#include "engine/BlockCodec.h"
#include "tools/compiler/BlockEncoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 60000;
constexpr std::size_t kTextSize = 8 << 20;  // decoding set: 8 MB of text

// Reads a plain or gzip (dictzip) file; empty when it is missing.
std::string ReadText(const char* path, std::size_t limit) {
  std::string text;
  gzFile f = gzopen(path, "rb");
  if (!f) return text;
  std::vector<char> buf(1 << 16);
  int got;
  while (text.size() < limit && (got = gzread(f, buf.data(), unsigned(buf.size()))) > 0)
    text.append(buf.data(), std::size_t(got));
  gzclose(f);
  if (text.size() > limit) text.resize(limit);
  return text;
}

// Words drawn with a skewed frequency, in sentences, for machines without
// the dictionaries.
std::string GeneratedText(std::size_t size) {
  static const char* const kWords[] = {
      "the",      "of",      "a",       "to",   "in",     "or",        "and",    "is",
      "that",     "as",      "by",      "for",  "with",   "which",     "an",     "be",
      "from",     "any",     "one",     "used", "kind",   "something", "person", "especially",
      "having",   "state",   "quality", "act",  "plant",  "genus",     "family", "small",
      "large",    "water",   "form",    "make", "part",   "order",     "body",   "made",
      "common",   "old",     "species", "tree", "leaves", "flowers",   "north",  "american",
      "european", "relating"};
  std::mt19937 rng(12345);
  std::geometric_distribution<int> pick(0.08);
  std::string text;
  while (text.size() < size) {
    text += "{bf";
    for (int w = 0, words = 4 + int(rng() % 12); w < words; ++w) {
      int k = pick(rng) % int(sizeof kWords / sizeof *kWords);
      text += kWords[k];
      text += w + 1 < words ? " " : "; ";
    }
    text += "}";
    if (rng() % 4 == 0) text.push_back('\0');
  }
  text.resize(size);
  return text;
}

struct Corpus {
  std::string source;
  std::vector<std::string> blocks;
  std::vector<std::vector<uint8_t>> ours;
  std::vector<std::vector<uint8_t>> deflated;
  std::size_t textBytes = 0, ourBytes = 0, deflateBytes = 0;
};

std::vector<uint8_t> Deflate9(const std::string& block) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&z, uLong(block.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
  z.avail_in = uInt(block.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

const Corpus& GetCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    std::string text = ReadText("/usr/share/wordnet/data.noun", kTextSize / 2);
    text += ReadText("/usr/share/dictd/gcide.dict.dz", kTextSize - text.size());
    c.source = text.size() >= kTextSize / 2 ? "WordNet + GCIDE" : "generated";
    if (text.size() < kTextSize / 2) text = GeneratedText(kTextSize);
    for (std::size_t at = 0; at < text.size(); at += kBlockSize) {
      c.blocks.push_back(text.substr(at, kBlockSize));
      const std::string& b = c.blocks.back();
      c.ours.push_back(lexvra::EncodeBlock(reinterpret_cast<const uint8_t*>(b.data()), b.size()));
      c.deflated.push_back(Deflate9(b));
      c.textBytes += b.size();
      c.ourBytes += c.ours.back().size();
      c.deflateBytes += c.deflated.back().size();
    }
    std::fprintf(stderr, "text: %s, %zu bytes in %zu blocks; ours %zu, deflate -9 %zu (%.4f)\n",
                 c.source.c_str(), c.textBytes, c.blocks.size(), c.ourBytes, c.deflateBytes,
                 double(c.ourBytes) / double(c.deflateBytes));
    return c;
  }();
  return corpus;
}

void BM_DecodeBlock(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  std::vector<uint8_t> out(lexvra::kDecodedBufferSize);
  for (auto _ : state) {
    for (std::size_t k = 0; k < c.ours.size(); ++k) {
      const int32_t n =
          lexvra::DecodeBlock(c.ours[k].data(), c.ours[k].size(), out.data(), out.size() - 1);
      if (std::size_t(n) != c.blocks[k].size()) state.SkipWithError("decode failed");
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.textBytes));
  state.counters["ratio"] = double(c.ourBytes) / double(c.deflateBytes);
}
BENCHMARK(BM_DecodeBlock)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  std::vector<uint8_t> out(lexvra::kDecodedBufferSize);
  z_stream z{};
  inflateInit2(&z, -15);
  for (auto _ : state) {
    for (std::size_t k = 0; k < c.deflated.size(); ++k) {
      inflateReset(&z);
      z.next_in = const_cast<Bytef*>(c.deflated[k].data());
      z.avail_in = uInt(c.deflated[k].size());
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.total_out != c.blocks[k].size())
        state.SkipWithError("inflate failed");
      benchmark::DoNotOptimize(out.data());
    }
  }
  inflateEnd(&z);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.textBytes));
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

// Encoding: the first 16 blocks (about 1 MB), with the chain depth as the
// argument.
constexpr std::size_t kEncodeBlocks = 16;

void BM_EncodeBlock(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  lexvra::EncoderOptions options;
  options.chainDepth = unsigned(state.range(0));
  const std::size_t count = std::min(kEncodeBlocks, c.blocks.size());
  std::size_t text = 0, ours = 0, deflated = 0;
  for (auto _ : state) {
    text = ours = deflated = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::string& b = c.blocks[k];
      ours +=
          lexvra::EncodeBlock(reinterpret_cast<const uint8_t*>(b.data()), b.size(), options).size();
      text += b.size();
      deflated += c.deflated[k].size();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text));
  state.counters["ratio"] = double(ours) / double(deflated);
}
BENCHMARK(BM_EncodeBlock)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflate9(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  const std::size_t count = std::min(kEncodeBlocks, c.blocks.size());
  std::size_t text = 0;
  for (auto _ : state) {
    text = 0;
    for (std::size_t k = 0; k < count; ++k) {
      benchmark::DoNotOptimize(Deflate9(c.blocks[k]).data());
      text += c.blocks[k].size();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text));
}
BENCHMARK(BM_ZlibDeflate9)->Unit(benchmark::kMillisecond);

// Whole files, once each: every 60,000-byte block encoded by us (timed)
// and by deflate -9 (not timed). Counters: sizes in bytes, "ratio" against
// raw deflate streams, "ratio_gzip" against zlib's deflate plus gzip's
// 18-byte header and trailer per block (the gzip program itself finds
// slightly smaller streams than zlib). Takes about half a minute.
void BM_WholeFile(benchmark::State& state, const char* path) {
  const std::string text = ReadText(path, std::size_t(-1));
  if (text.empty()) {
    state.SkipWithError("file not installed");
    return;
  }
  std::size_t blocks = 0, ours = 0, deflated = 0;
  for (auto _ : state) {
    blocks = ours = deflated = 0;
    std::vector<uint8_t> out(lexvra::kDecodedBufferSize);
    for (std::size_t at = 0; at < text.size(); at += kBlockSize) {
      const std::string b = text.substr(at, kBlockSize);
      const std::vector<uint8_t> block =
          lexvra::EncodeBlock(reinterpret_cast<const uint8_t*>(b.data()), b.size());
      state.PauseTiming();
      if (std::size_t(lexvra::DecodeBlock(block.data(), block.size(), out.data(),
                                          out.size() - 1)) != b.size() ||
          std::memcmp(out.data(), b.data(), b.size()) != 0)
        state.SkipWithError("round trip failed");
      ++blocks;
      ours += block.size();
      deflated += Deflate9(b).size();
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["blocks"] = double(blocks);
  state.counters["text"] = double(text.size());
  state.counters["ours"] = double(ours);
  state.counters["deflate9"] = double(deflated);
  state.counters["ratio"] = double(ours) / double(deflated);
  state.counters["ratio_gzip"] = double(ours) / double(deflated + 18 * blocks);
}
BENCHMARK_CAPTURE(BM_WholeFile, wordnet_noun, "/usr/share/wordnet/data.noun")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WholeFile, gcide, "/usr/share/dictd/gcide.dict.dz")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
