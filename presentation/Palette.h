// The colours the program draws with, as two tables: the light one of the
// original design and a dark one, hand-tuned for the same drawing (not an
// inverted image): dark paper with light ink, the text colours lightened so
// that each keeps its hue and reads on the paper, on an inactive pane and
// under a marked hit. Every text colour of the dark table has at least
// 4.5:1 contrast on each background it is drawn on; the light table keeps
// the original design's values (tests/presentation/PaletteTest.cpp).
//
// Each colour has its home here: the windows draw with one table at a time,
// chosen by their owner, and take every colour from it.
#pragma once

#include "presentation/MarkupTables.h"

#include <cstdint>

namespace lexvra {

enum class PaletteKind { Light, Dark };

// The headword list's cursor row of the light design, which is also the
// settings file's default "Select Colour" (0x00BBGGRR).
constexpr uint32_t kDefaultSelectColour = 0xCCCCCC;

// A colour value 0x00BBGGRR as the settings file holds it.
constexpr Rgb RgbFromColourValue(uint32_t bgr) {
  return Rgb{uint8_t(bgr & 0xFF), uint8_t((bgr >> 8) & 0xFF), uint8_t((bgr >> 16) & 0xFF)};
}

struct Palette {
  PaletteKind kind;
  // Entry pane: paper while it is the active view and while it is not, the
  // ink of each text colour (0 black, 1 blue: links, 2 red: parts of
  // speech, 3 purple: headwords and sounded words, 4 green); the pictures
  // (boxed sense numbers and section words, the speaker) take the ink of
  // the text around them. A marked hit is drawn on the hit colour.
  Rgb paper;
  Rgb paperInactive;
  Rgb ink[kTextColourCount];
  Rgb hit;
  // The line over the foot of the pane that says an entry is damaged.
  Rgb damagedPaper;
  Rgb damagedInk;
  // Headword list: paper, headword ink, and the cursor row's paper when the
  // settings file does not choose it ("Select Colour").
  Rgb listPaper;
  Rgb listInk;
  Rgb listCursor;
  // Main window: background (also behind the count text and the splitter
  // bar), the count text with "Blue background" on, and off.
  Rgb window;
  Rgb countText;
  Rgb countTextOff;
  // The suggestion line above the panes ("No entry for ..."): paper, text
  // and its links.
  Rgb suggestionPaper;
  Rgb suggestionInk;
  Rgb suggestionLink;
  // Copy / Print dialog: background, its hint text, and the paper of the
  // entry's rich text (in ink 0 and the inks its runs name, ShownInk).
  Rgb dialogPaper;
  Rgb dialogHint;
  Rgb dialogTextPaper;
  // Games window: background and text, the boxes the user types in, the
  // clock's paper, bar and figures.
  Rgb gamesWindow;
  Rgb gamesInk;
  Rgb gamesBox;
  Rgb clockPaper;
  Rgb clockBar;
  Rgb clockInk;
  // The games' letter tiles: blue (Conundrum and Scramble), grey (taken or
  // unavailable), Baffle's available and used letters; their letters in
  // Conundrum and Scramble and in Baffle, normally and while pressed or
  // under the pointer ("lit"); a disabled tile's letter.
  Rgb letterBlue;
  Rgb letterGrey;
  Rgb baffleAvailable;
  Rgb baffleUsed;
  Rgb letterInk;
  Rgb letterInkLit;
  Rgb baffleInk;
  Rgb baffleInkLit;
  Rgb letterInkDisabled;
  // The standard controls (edits, push buttons, check boxes, scroll bars,
  // the Options dialog, message boxes). The light design leaves them to the
  // desktop's style (systemControls); the dark one gives them these.
  bool systemControls;
  Rgb controlWindow;
  Rgb controlInk;
  Rgb controlBase;
  Rgb controlButton;
  Rgb controlHighlight;
  Rgb controlHighlightInk;
  Rgb controlMutedInk;  // disabled text, placeholders
};

const Palette& PaletteOf(PaletteKind kind);

// Text colour `index` of the entry pane; an index out of range answers ink 0,
// as TextColour does.
inline Rgb InkOf(const Palette& palette, int index) {
  return index >= 0 && index < kTextColourCount ? palette.ink[index] : palette.ink[0];
}

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the
// lighter first; 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// A colour of the light design (a text colour of rich text, which carries
// the design's own values) as it is shown with palette: unchanged in the
// light table; in another, the ink of the text colour nearest to it, so a
// run written in the design's purple reads in the dark table's purple.
Rgb ShownInk(const Palette& palette, Rgb design);

// The headword list's cursor row with the "Select Colour" setting: its
// paper, the setting's colour unless it is the default one under a table
// that has its own; and the ink drawn on it: the list's ink, as the light
// design draws it, and under another table where it reads (4.5:1), else
// black or white, whichever reads better (a light colour chosen in the file
// for the light design).
Rgb CursorRowPaper(const Palette& palette, uint32_t selectColour);
Rgb CursorRowInk(const Palette& palette, uint32_t selectColour);

}  // namespace lexvra
