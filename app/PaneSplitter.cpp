/*
 * Draws a horizontal splitter's bar in one plain colour and shifts its columns in fixed steps. The
 * splitter holds the colour and its handles read it back at each paint, so a colour change needs
 * only a repaint.
 */
#include "app/PaneSplitter.h"

#include "presentation/Palette.h"
#include "presentation/glyphs/QtColour.h"

#include <QPainter>
#include <QSplitterHandle>

namespace lexvra {

namespace {

constexpr int kStep = 10;
constexpr int kNarrowest = 120;

// The splitter pointer is also the handle's parent, so it stays valid for as long as the handle
// can paint.
class SolidHandle : public QSplitterHandle {
 public:
  SolidHandle(Qt::Orientation orientation, PaneSplitter* parent)
      : QSplitterHandle(orientation, parent), m_splitter(parent) {
    setObjectName(QStringLiteral("splitBar"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), m_splitter->BarColour());
  }

 private:
  PaneSplitter* m_splitter;
};

}  // namespace

PaneSplitter::PaneSplitter(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent),
      m_barColour(ToQColor(PaletteOf(PaletteKind::Light).window)) {
  setObjectName(QStringLiteral("paneSplitter"));
  // Dragging the bar cannot shrink a column to nothing.
  setChildrenCollapsible(false);
  setHandleWidth(6);
}

void PaneSplitter::SetBarColour(const QColor& colour) {
  m_barColour = colour;
  for (int i = 0; i < count(); ++i) {
    if (QSplitterHandle* h = handle(i)) h->update();
  }
}

void PaneSplitter::NarrowList() {
  Move(0, 1);
}

void PaneSplitter::WidenList() {
  Move(1, 0);
}

void PaneSplitter::Move(int from, int to) {
  QList<int> widths = sizes();
  // The test comes before the step: a column at 121 still drops to 111, while one at 120 stays.
  // Fewer than two columns leave nothing to move between.
  if (widths.size() < 2 || widths[from] <= kNarrowest) return;
  widths[from] -= kStep;
  // The sum of the widths stays the same, so setSizes has no spare width to share out.
  widths[to] += kStep;
  setSizes(widths);
}

// QSplitter calls this whenever it needs a handle for a newly added widget.
QSplitterHandle* PaneSplitter::createHandle() {
  return new SolidHandle(orientation(), this);
}

}  // namespace lexvra
