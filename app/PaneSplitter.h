// PaneSplitter: the main window's splitter, the headword list in column 0
// and the entry pane in column 1. Its bar is a solid rectangle in the window
// colour. Narrow and Widen move 10 pixels from one column to the other while
// the losing column stays wider than 120 pixels.
#pragma once

#include <QSplitter>

namespace lexvra {

class PaneSplitter : public QSplitter {
  Q_OBJECT
 public:
  explicit PaneSplitter(QWidget* parent = nullptr);
  Q_DISABLE_COPY(PaneSplitter)

  void SetBarColour(const QColor& colour);
  QColor BarColour() const { return m_barColour; }

  // Column 0 loses 10 pixels to column 1 when it is wider than 120 (1018).
  void NarrowList();
  // Column 1 loses 10 pixels to column 0 when it is wider than 120 (1019).
  void WidenList();

 protected:
  QSplitterHandle* createHandle() override;

 private:
  void Move(int from, int to);

  QColor m_barColour;
};

}  // namespace lexvra
