// The colours the program draws with, as two tables: the light one of the
// original design and a dark one, hand-tuned for the same drawing (not an
// inverted image): dark paper with light ink, the text colours lightened so
// that each keeps its hue and reads on the paper, on an inactive pane and
// under a marked hit. Every text colour has at least 4.5:1 contrast on
// each background it is drawn on (tests/presentation/PaletteTest.cpp).
//
// A window draws with one table at a time, chosen by its caller.
#pragma once

#include "presentation/MarkupTables.h"

namespace lexvra {

enum class PaletteKind { Light, Dark };

struct Palette {
  // Entry pane: paper while it is the active view and while it is not, the
  // ink of each text colour (0 black, 1 blue: links, 2 red: parts of
  // speech, 3 purple: headwords and sounded words, 4 green); the pictures
  // (boxed sense numbers and section words, the speaker) take the ink of
  // the text around them. A marked hit is drawn on the hit colour.
  Rgb paper;
  Rgb paperInactive;
  Rgb ink[kTextColourCount];
  Rgb hit;
  // Headword list: paper, headword ink, and the cursor row's paper when the
  // settings file does not choose it ("Select Colour").
  Rgb listPaper;
  Rgb listInk;
  Rgb listCursor;
  // Main window: background (also behind the count text and the splitter
  // bar) and the count text with "Blue background" on.
  Rgb window;
  Rgb countText;
  // Copy / Print dialog: background and its hint text.
  Rgb dialogPaper;
  Rgb dialogHint;
  // Games window: background and text, the boxes the user types in, the
  // clock's paper, bar and figures, and the letter tiles with their ink:
  // blue (Conundrum and Scramble), grey (disabled), Baffle's available and
  // used letters.
  Rgb gamesWindow;
  Rgb gamesInk;
  Rgb gamesBox;
  Rgb clockPaper;
  Rgb clockBar;
  Rgb clockInk;
  Rgb letterBlue;
  Rgb letterGrey;
  Rgb baffleAvailable;
  Rgb baffleUsed;
  Rgb letterInk;
};

const Palette& PaletteOf(PaletteKind kind);

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the
// lighter first; 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace lexvra
