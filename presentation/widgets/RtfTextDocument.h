// The rich-text model as a QTextDocument: one block per paragraph, one
// fragment per run, so that a position in the document is the same position
// in the model (RtfDocument.h). Indents and tab stops convert from twips at
// 96 pixels to the inch; web addresses become anchors whose href is the
// address as written.
#pragma once

#include "presentation/Palette.h"
#include "presentation/RtfDocument.h"

class QTextDocument;

namespace lexvra {

// Replaces the content of *out by doc, its coloured runs in the colours they
// are written in, or, given a palette, as that palette shows them
// (ShownInk). Runs without a colour take the text colour of the view.
// Raised text (a homograph's number) is drawn raised by its baseline
// offset; for export, where the HTML is to say it, it is set as superscript
// instead (at the same size).
enum class RaisedText { Offset, Superscript };
void FillTextDocument(const RtfDocument& doc, QTextDocument* out,
                      RaisedText raised = RaisedText::Offset);
void FillTextDocument(const RtfDocument& doc, QTextDocument* out, const Palette& colours,
                      RaisedText raised = RaisedText::Offset);

}  // namespace lexvra
