/*
 * Rebuilds a QTextDocument from the paragraph-and-run model with one cursor, in model order. The
 * two helpers only turn model values into Qt formats; FillTextDocument does the inserting. Each
 * run brings a complete character format of its own, so nothing carries over from the run before
 * it.
 */
#include "presentation/widgets/RtfTextDocument.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace lexvra {
namespace {

// 1440 twips over 96 pixels gives 15, so an indent of 360 twips becomes 24 pixels.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;
constexpr char kDefaultFamily[] = "Arial";

QTextBlockFormat BlockFormat(const RtfParagraph& p) {
  QTextBlockFormat format;
  const double left = p.leftIndent / kTwipsPerPixel;
  format.setLeftMargin(left);
  format.setRightMargin(p.rightIndent / kTwipsPerPixel);
  format.setTextIndent(p.firstIndent / kTwipsPerPixel);
  // Stops count from the text's left edge, as in rich text. A hanging
  // indent also stops at the indent, so that a tab after a sense number
  // reaches the text of the lines below it.
  QList<double> positions;
  for (const int tab : p.tabs) positions.append(tab / kTwipsPerPixel);
  if (p.firstIndent < 0) positions.append(left);
  // The loop below needs ascending order: it drops a stop less than half a pixel past the last one
  // kept, so a tab written at the hanging indent itself gives one stop, not two.
  std::sort(positions.begin(), positions.end());
  QList<QTextOption::Tab> tabs;
  // With leftIndent 360, firstIndent -360 and a tab at 720, the line starts at 0 and the stops are
  // 24 and 48.
  const double lineStart = left + p.firstIndent / kTwipsPerPixel;
  double last = -1e9;
  for (const double at : positions) {
    // Stops left of the first line's start are never reached.
    if (at <= lineStart || at - last < 0.5) continue;
    tabs.append(QTextOption::Tab(at, QTextOption::LeftTab));
    last = at;
  }
  format.setTabPositions(tabs);
  return format;
}

QTextCharFormat CharFormat(const RtfRun& run, const Palette& colours, RaisedText raised) {
  QTextCharFormat format;
  format.setFontFamilies(
      {run.font.empty() ? QString::fromLatin1(kDefaultFamily) : QString::fromStdString(run.font)});
  format.setFontPointSize(run.halfPoints / 2.0);
  format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(run.italic);
  format.setFontUnderline(run.underline || !run.link.empty());
  if (run.hasColour) {
    const Rgb shown = ShownInk(colours, Rgb{run.colour.r, run.colour.g, run.colour.b});
    format.setForeground(QBrush(QColor(shown.r, shown.g, shown.b)));
  }
  if (run.raise > 0 && raised == RaisedText::Superscript) {
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  } else if (run.raise != 0 && run.halfPoints > 0) {
    // A percentage of the font size: raise 6 with halfPoints 24 gives 25. A negative raise lowers
    // the text, in Superscript mode too.
    format.setBaselineOffset(100.0 * run.raise / run.halfPoints);
  }
  if (!run.link.empty()) {
    format.setAnchor(true);
    format.setAnchorHref(QString::fromStdU16String(run.link));
  }
  return format;
}

}  // namespace

void FillTextDocument(const RtfDocument& doc, QTextDocument* out, RaisedText raised) {
  FillTextDocument(doc, out, PaletteOf(PaletteKind::Light), raised);
}

void FillTextDocument(const RtfDocument& doc, QTextDocument* out, const Palette& colours,
                      RaisedText raised) {
  out->clear();
  QTextCursor cursor(out);
  bool first = true;
  for (const RtfParagraph& p : doc.paragraphs) {
    // A cleared document still holds one empty block. The first paragraph takes it over, since
    // inserting another would leave a blank line on top and shift every position by one.
    if (first) {
      cursor.setBlockFormat(BlockFormat(p));
      first = false;
    } else {
      cursor.insertBlock(BlockFormat(p));
    }
    for (const RtfRun& run : p.runs) {
      cursor.insertText(QString::fromStdU16String(run.text), CharFormat(run, colours, raised));
    }
  }
}

}  // namespace lexvra
