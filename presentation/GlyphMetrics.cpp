#include "presentation/GlyphMetrics.h"

namespace lexvra {
namespace {

// The baselines put DejaVu's ascent (0.93 em) below the line's top with a
// pixel to spare for accents, and keep the descent above the last row. The
// pictures are 17 pixels tall: drawn 3 pixels lower at the large size, they
// keep the text baseline 14 pixels below their own top at both sizes.
const TextMetrics kMetrics[2] = {
    {18, 19, 0, 17, 14, 13.0},
    {23, 24, 3, 17, 17, 14.5},
};

}  // namespace

const TextMetrics& MetricsOf(TextSize size) {
  return kMetrics[size == TextSize::Large ? 1 : 0];
}

}  // namespace lexvra
