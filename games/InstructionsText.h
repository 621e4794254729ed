// The instructions of the games as paragraphs of styled runs, read from
// their rich text (GameTexts.h) so that the window shows the very text the
// games keep. Only the control words those texts use take effect: \par
// ends a paragraph, \pard resets its alignment, \qc centres it and \ql
// aligns it left, \b and \b0 switch bold, \cfN picks colour N of the
// instructions' colour table, \tab is a tab. Every other control word
// (indents, tab stops, fonts, sizes) and the braces are skipped; a control
// word's delimiting space is not text.
#pragma once

#include "games/GameCommon.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexvra::games {

struct InstructionRun {
  std::string text;
  bool bold = false;
  int colour = 0;  // 0 the default (black), else an entry of InstructionColour
};

struct InstructionParagraph {
  bool centred = false;
  std::vector<InstructionRun> runs;
};

// Colour n (1 to 4) of the instructions' colour table; black otherwise.
Rgb InstructionColour(int n);

// The paragraphs of rich text (a body or a whole framed document). A
// trailing paragraph without \par is kept when it holds text. Never reads
// outside rtf.
std::vector<InstructionParagraph> ParseInstructions(std::string_view rtf);

// The paragraphs of an activity's instructions.
std::vector<InstructionParagraph> InstructionsFor(GameActivity activity);

}  // namespace lexvra::games
