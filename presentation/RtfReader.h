// ReadRtf: reads the Rich Text Format subset that EntryToRichText writes
// (and what the copy dialog writes back) into an RtfDocument. Platform-free.
//
// Understood: groups; the font and colour tables; \b \i \ul \ulnone \cf \f
// \fs \up \dn \plain; \pard \fi \li \ri \tx \par \line \tab; \'hh in code
// page 1252; \uN with \ucN; the quote, dash and bullet words. The Symbol and
// Wingdings fonts' bytes become their Unicode characters (in the default
// font), so the model needs no symbol fonts. Every other destination ({\*
// ...}, the style sheet, pictures, headers...) is skipped; other control
// words are ignored. Web addresses in the text are marked as links.
//
// Safe on any input: reads only [data, data + size); groups nest at most
// kRtfMaxDepth deep (deeper braces are counted, not stored); numbers
// saturate and are clamped to sane ranges; the model grows at most by one
// character per input byte. A paragraph takes the paragraph properties in
// force at its \par; text after the last \par is a paragraph of its own;
// reading stops when the outermost group closes.
#pragma once

#include "presentation/RtfDocument.h"

#include <cstddef>
#include <string>

namespace lexvra {

constexpr int kRtfMaxDepth = 64;
constexpr int kRtfMaxTabs = 32;
constexpr int kRtfMaxFonts = 64;
constexpr int kRtfMaxColours = 256;

RtfDocument ReadRtf(const char* data, std::size_t size);
inline RtfDocument ReadRtf(const std::string& rtf) {
  return ReadRtf(rtf.data(), rtf.size());
}

}  // namespace lexvra
