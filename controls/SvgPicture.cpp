/*
 * Forwards each picture operation through a table of functions fetched from the SVG module, so
 * this code never calls Qt SVG directly.
 */
#include "controls/SvgPicture.h"

#include "presentation/widgets/ProgramModule.h"

namespace lexvra {
namespace {

// The lookup runs once, and a failure is remembered too: later pictures are then invalid without
// another try.
const SvgFunctions* Functions() {
  static const SvgFunctions* functions = [] {
    auto get = reinterpret_cast<SvgFunctionsGetter>(ModuleSymbol(kSvgModule, kSvgFunctionsSymbol));
    return get ? get() : nullptr;
  }();
  return functions;
}

}  // namespace

SvgPicture::SvgPicture(const QString& path) {
  if (path.isEmpty()) return;
  if (const SvgFunctions* svg = Functions()) m_renderer = svg->open(path);
}

// A non-null renderer came from the table, so Functions() cannot be null here.
SvgPicture::~SvgPicture() {
  if (m_renderer) Functions()->destroy(m_renderer);
}

QSize SvgPicture::DefaultSize() const {
  return m_renderer ? Functions()->defaultSize(m_renderer) : QSize();
}

void SvgPicture::Render(QPainter* painter, const QRectF& bounds) const {
  if (m_renderer) Functions()->render(m_renderer, painter, bounds);
}

}  // namespace lexvra
