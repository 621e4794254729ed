// The 110 entry pictures, drawn by code. Coordinates are logical pixels in a
// picture 17 pixels tall whose text baseline lies 14 pixels below its top, so
// that pictures sit on the line like the glyphs around them (the normal
// text's capitals reach up to about 4.5, its lower case to about 7).
#include "presentation/MarkupTables.h"
#include "presentation/glyphs/GlyphCanvas.h"
#include "presentation/glyphs/GlyphSets.h"

#include <QPainterPath>

namespace lexvra {
namespace {

// Characters that stand on the text line use this baseline. The ordinals and the small "GB" pass 9
// instead, which raises them five pixels.
constexpr qreal kBaseline = 14;

// Leaves its pen and brush set on the painter, so a caller that strokes lines afterwards must
// choose its own pen and clear the brush, as Speaker and Circle do.
void Fill(QPainter& p, const QPainterPath& path) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(path);
}

// Draws text as holes in the ink already there.
void KnockOut(QPainter& p, const QString& text, const QFont& font, qreal centreX, qreal baseline,
              qreal maxWidth) {
  // DestinationOut removes ink by the coverage of what is drawn, so the pen's opacity counts and
  // its colour does not. The shape must be filled before this runs, or there is nothing to cut.
  // Without the restore, later drawing on this painter would erase as well.
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  p.setPen(Qt::black);
  DrawFittedText(p, text, font, centreX, baseline, maxWidth);
  p.restore();
}

void InkText(QPainter& p, const QString& text, const QFont& font, qreal centreX, qreal baseline,
             qreal maxWidth) {
  p.save();
  p.setPen(Qt::black);
  DrawFittedText(p, text, font, centreX, baseline, maxWidth);
  p.restore();
}

// The box and the cone meet along x = 3.5 and, like the arcs, are symmetric about y = 9.5. Qt
// takes arc angles in sixteenths of a degree, anticlockwise from three o'clock, so starting at -50
// * 16 and spanning 100 * 16 opens each wave evenly to the right.
void Speaker(QPainter& p) {
  QPainterPath body;
  body.addRect(QRectF(1, 7, 2.5, 5));
  body.moveTo(3.5, 7);
  body.lineTo(7.5, 3.5);
  body.lineTo(7.5, 15.5);
  body.lineTo(3.5, 12);
  body.closeSubpath();
  Fill(p, body);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap));
  for (qreal r : {3.0, 5.5}) {
    p.drawArc(QRectF(7.5 - r, 9.5 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
  }
}

// The arcs share the centre (1, 9.5), so they spread rightwards from the left edge; the widest, of
// radius 7.5, reaches x = 8.5.
void SoundWaves(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap));
  for (qreal r : {2.5, 5.0, 7.5}) {
    p.drawArc(QRectF(1 - r, 9.5 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  }
}

void Circle(QPainter& p, bool full) {
  const QRectF box(1.5, 6, 7, 7);
  if (full) {
    QPainterPath path;
    path.addEllipse(box);
    Fill(p, path);
    return;
  }
  QPainterPath half;
  // From the centre the path goes to twelve o'clock and then anticlockwise through nine to six,
  // which fills the left half.
  half.moveTo(box.center());
  half.arcTo(box, 90, 180);
  half.closeSubpath();
  Fill(p, half);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1));
  // Pulled in by half the pen's width, so the outline's outer edge matches the size of the full
  // circle.
  p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The tip lies halfway between top and bottom: 5 and 14 put it at y = 9.5.
void Triangle(QPainter& p, qreal left, qreal top, qreal bottom, qreal tip) {
  QPainterPath path;
  path.moveTo(left, top);
  path.lineTo(tip, (top + bottom) / 2);
  path.lineTo(left, bottom);
  path.closeSubpath();
  Fill(p, path);
}

void Heading(QPainter& p, int width, const QString& word, const QFont& font) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1));
  // Three pixels are left free on the right, so the heading never touches
  // the text that follows it.
  p.drawRoundedRect(QRectF(0.5, 2.5, width - 4, 13), 3.5, 3.5);
  // For a width of 40 the frame's ink spans 0 to 37, the word is centred at 18.5 and it is allowed
  // 32 pixels, which keeps it clear of the frame.
  InkText(p, word, font, (width - 3) / 2.0, 12, width - 8);
}

// A tag with rounded corners on the left and a point on the right at (21.5, 9.5). The number is
// centred left of the shape's middle because the point narrows the right end; two digits sit half
// a pixel further right than one.
void SenseBox(QPainter& p, int sense, const QFont& font) {
  QPainterPath shape;
  shape.moveTo(3.5, 3);
  shape.lineTo(15, 3);
  shape.lineTo(21.5, 9.5);
  shape.lineTo(15, 16);
  shape.lineTo(3.5, 16);
  shape.quadTo(1, 16, 1, 13.5);
  shape.lineTo(1, 5.5);
  shape.quadTo(1, 3, 3.5, 3);
  shape.closeSubpath();
  Fill(p, shape);
  KnockOut(p, QString::number(sense), font, sense < 10 ? 9 : 9.5, 13.5, 15);
}

// The square runs from 1 to 14, so its middle is 7.5, and the limit of 11 leaves a pixel of ink on
// each side of the letter.
void LetterSquare(QPainter& p, const QString& letter, const QFont& font) {
  QPainterPath square;
  square.addRect(QRectF(1, 3, 13, 13));
  Fill(p, square);
  KnockOut(p, letter, font, 7.5, 13.5, 11);
}

void Information(QPainter& p, const QFont& font) {
  QPainterPath square;
  square.addRoundedRect(QRectF(1, 3, 13, 13), 3, 3);
  Fill(p, square);
  KnockOut(p, QStringLiteral("i"), font, 7.5, 14, 11);
}

// The mark is centred under the apex at x = 8.5. Its limit is tight because the sides close in:
// halfway up, at y = 9, the triangle is only 8 pixels wide.
void Warning(QPainter& p, const QFont& font) {
  QPainterPath triangle;
  triangle.moveTo(8.5, 2);
  triangle.lineTo(16.5, 16);
  triangle.lineTo(0.5, 16);
  triangle.closeSubpath();
  Fill(p, triangle);
  KnockOut(p, QStringLiteral("!"), font, 8.5, 15, 6);
}

void CircledS(QPainter& p, const QFont& font) {
  QPainterPath circle;
  circle.addEllipse(QRectF(2, 2.5, 14, 14));
  Fill(p, circle);
  KnockOut(p, QStringLiteral("S"), font, 9, 13.5, 10);
}

}  // namespace

// Runs of related pictures are tested first and return at once; the switch handles the single
// ones. A number found in neither draws nothing, so its area stays transparent.
void DrawPictureArt(QPainter& p, int picture, int width, const QString& regularFamily,
                    const QString& boldFamily) {
  const QFont text = CanvasFont(regularFamily, 13, false);
  const QFont digit = CanvasFont(regularFamily, 11, false);
  const QFont boldDigit = CanvasFont(boldFamily, 10, true);
  const QFont small = CanvasFont(regularFamily, 8.5, false);
  const QFont heading = CanvasFont(regularFamily, 9.5, false);
  const QFont label = CanvasFont(boldFamily, 9.5, true);
  const QFont letter = CanvasFont(boldFamily, 10.5, true);
  const qreal centre = width / 2.0;

  if (picture >= kPictureFirstHeading && picture < kPictureFirstHeading + 8) {
    Heading(p, width, QString::fromUtf8(PictureText(picture)), heading);
    return;
  }
  // The offset into the run picks the letter: 0 gives A and 14, the last, gives O.
  if (picture >= kPictureFirstLetter && picture < kPictureFirstLetter + 15) {
    LetterSquare(p, QString(QChar('A' + picture - kPictureFirstLetter)), letter);
    return;
  }
  if (picture >= kPictureFirstDigit && picture < kPictureFirstDigit + 10) {
    InkText(p, QString(QChar('0' + picture - kPictureFirstDigit)), digit, centre, kBaseline, width);
    return;
  }
  if (picture >= kPictureFirstBoldDigit && picture < kPictureFirstBoldDigit + 10) {
    InkText(p, QString(QChar('0' + picture - kPictureFirstBoldDigit)), boldDigit, centre, kBaseline,
            width);
    return;
  }
  // Offsets start at 0 but senses at 1, hence the + 1: the first picture of the run shows 1.
  if (picture >= kPictureFirstSense && picture < kPictureFirstSense + kMaxBoxedSense) {
    SenseBox(p, picture - kPictureFirstSense + 1, label);
    return;
  }
  if (picture >= kPictureFirstOrdinal && picture < kPictureFirstOrdinal + 9) {
    InkText(p, QString::fromUtf8(PictureText(picture)), small, centre, 9, width - 0.5);
    return;
  }
  switch (picture) {
    case kPictureSpeaker:
      Speaker(p);
      break;
    case 1:
      SoundWaves(p);
      break;
    case 2:
      Circle(p, false);
      break;
    case 3:
      Circle(p, true);
      break;
    case 4:
      Triangle(p, 2, 5, 14, 9.5);
      break;
    case 5:
      InkText(p, QString::fromUtf8("\xE2\x89\x88"), text, centre, kBaseline, width);
      break;
    case kPictureSquareBullet: {
      QPainterPath square;
      square.addRect(QRectF(2, 6, 7, 7));
      Fill(p, square);
      break;
    }
    case 7:
      InkText(p, QString::fromUtf8("\xC8\xBB"), text, centre, kBaseline, width - 1);
      break;
    case 8:
      InkText(p, QStringLiteral("C"), text, centre, kBaseline, width - 1);
      break;
    case 9:
      InkText(p, QString::fromUtf8("\xE2\x80\xA1"), text, centre, kBaseline, width);
      break;
    case 10:
      InkText(p, QString::fromUtf8("\xE2\x80\xA0"), text, centre, kBaseline, width);
      break;
    case 11:
      InkText(p, QStringLiteral("GB"), CanvasFont(boldFamily, 7.5, true), centre, 9, width - 1);
      break;
    case kPictureArrow:
      Triangle(p, 2, 6, 13, 8.5);
      break;
    case kPictureInfo:
      Information(p, letter);
      break;
    case kPictureWarning:
      Warning(p, label);
      break;
    // Blank on purpose: the picture takes up its width in the line and leaves no ink.
    case kPictureIndent:
      break;
    case kPictureMasculine:
      InkText(p, QString::fromUtf8("\xC2\xBA"), digit, centre, kBaseline, width);
      break;
    case kPictureFeminine:
      InkText(p, QString::fromUtf8("\xC2\xAA"), digit, centre, kBaseline, width);
      break;
    case kPictureCircledS:
      CircledS(p, letter);
      break;
    default:
      break;
  }
}

}  // namespace lexvra
