/*
 * Reads the games' small subset of rich text in one pass and returns paragraphs of styled runs.
 * ParseInstructions splits the input into braces, control words and text, and hands the last two
 * to a Reader, which holds the current style and the paragraph being built. Style changes only
 * take effect on text that comes after them.
 */
#include "games/InstructionsText.h"

#include <cctype>

namespace lexvra::games {

// Repeats the entries of the colour table in kInstructionsHeader, in the same order. The parser
// skips that table, so a change there must be made here as well.
Rgb InstructionColour(int n) {
  switch (n) {
    case 1:
      return Rgb{0, 0, 160};
    case 2:
      return Rgb{160, 0, 0};
    case 3:
      return Rgb{128, 0, 128};
    case 4:
      return Rgb{0, 128, 0};
    default:
      return kBlack;
  }
}

namespace {

// Bold and colour are not saved at an opening brace or restored at a closing one; they last until
// a control word changes them.
struct Reader {
  std::vector<InstructionParagraph> out;
  InstructionParagraph paragraph;
  bool bold = false;
  int colour = 0;
  int depth = 0;  // braces; the header's font and colour tables sit at depth 2

  void Append(std::string_view text) {
    if (depth > 1) return;  // inside a table of the header
    // Text in an unchanged style joins the last run, and a style change with no text after it
    // makes no run.
    if (paragraph.runs.empty() || paragraph.runs.back().bold != bold ||
        paragraph.runs.back().colour != colour)
      paragraph.runs.push_back({std::string(), bold, colour});
    paragraph.runs.back().text.append(text);
  }

  // Clears the runs but keeps centred, so alignment carries over until \pard, \qc or \ql. A
  // paragraph without runs is stored too, as an empty line.
  void EndParagraph() {
    out.push_back(paragraph);
    paragraph.runs.clear();
  }

  void Control(std::string_view word, bool hasNumber, int number) {
    if (depth > 1) return;
    if (word == "par") {
      EndParagraph();
    } else if (word == "pard") {
      paragraph.centred = false;
    } else if (word == "qc") {
      paragraph.centred = true;
    } else if (word == "ql") {
      paragraph.centred = false;
    } else if (word == "b") {
      // \b alone switches bold on, \b0 switches it off.
      bold = !hasNumber || number != 0;
    } else if (word == "cf") {
      colour = hasNumber ? number : 0;
    } else if (word == "tab") {
      Append("\t");
    }
  }
};

}  // namespace

std::vector<InstructionParagraph> ParseInstructions(std::string_view rtf) {
  Reader r;
  const std::size_t end = rtf.size();
  std::size_t i = 0;
  while (i < end) {
    const char c = rtf[i];
    if (c == '{') {
      ++r.depth;
      ++i;
    } else if (c == '}') {
      // Baffle's framed text has one closing brace more than it opens; the test keeps depth from
      // going below 0.
      if (r.depth > 0) --r.depth;
      ++i;
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= end) break;
      if (!std::isalpha(static_cast<unsigned char>(rtf[i]))) {
        // A control symbol: \\, \{ and \} stand for themselves.
        const char symbol = rtf[i++];
        if (symbol == '\\' || symbol == '{' || symbol == '}')
          r.Append(std::string_view(&symbol, 1));
        continue;
      }
      const std::size_t wordStart = i;
      while (i < end && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
      const std::string_view word = rtf.substr(wordStart, i - wordStart);
      bool negative = false;
      if (i < end && rtf[i] == '-') {
        negative = true;
        ++i;
      }
      bool hasNumber = false;
      int number = 0;
      while (i < end && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
        hasNumber = true;
        // Stops growing once it reaches 100000, so the value stays below 1,000,000 and cannot
        // overflow; further digits are still consumed and do not become text.
        if (number < 100000) number = number * 10 + (rtf[i] - '0');
        ++i;
      }
      if (negative) number = -number;
      // Takes one space only; a second one is text.
      if (i < end && rtf[i] == ' ') ++i;  // the delimiter belongs to the word
      r.Control(word, hasNumber, number);
    } else {
      std::size_t runEnd = i;
      while (runEnd < end && rtf[runEnd] != '\\' && rtf[runEnd] != '{' && rtf[runEnd] != '}' &&
             rtf[runEnd] != '\r' && rtf[runEnd] != '\n')
        ++runEnd;
      r.Append(rtf.substr(i, runEnd - i));
      i = runEnd;
    }
  }
  if (!r.paragraph.runs.empty()) r.EndParagraph();
  return r.out;
}

std::vector<InstructionParagraph> InstructionsFor(GameActivity activity) {
  // The temporary string lives until the call returns, and the runs hold their own copies of the
  // text.
  return ParseInstructions(InstructionsRtf(activity));
}

}  // namespace lexvra::games
