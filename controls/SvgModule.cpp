// The SVG module (SvgPicture.h): Qt SVG's renderer.
#include "controls/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace lexvra {
namespace {

// The caller owns the result and must give it back through Destroy.
QSvgRenderer* Open(const QString& path) {
  auto* renderer = new QSvgRenderer(path);
  if (renderer->isValid()) return renderer;
  delete renderer;
  return nullptr;
}

void Destroy(QSvgRenderer* renderer) {
  delete renderer;
}

QSize DefaultSize(const QSvgRenderer* renderer) {
  return renderer->defaultSize();
}

void Render(QSvgRenderer* renderer, QPainter* painter, const QRectF& bounds) {
  renderer->render(painter, bounds);
}

// Filled by position, so the order must match the members of SvgFunctions.
const SvgFunctions kFunctions{Open, Destroy, DefaultSize, Render};

}  // namespace
}  // namespace lexvra

// C linkage keeps the name unmangled; it must equal kSvgFunctionsSymbol, by which the program
// looks it up.
extern "C" Q_DECL_EXPORT const lexvra::SvgFunctions* lexvra_svg_functions_v1() {
  return &lexvra::kFunctions;
}
