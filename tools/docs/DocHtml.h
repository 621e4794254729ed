// The text of the two reference documents as HTML with the CSS subset that
// Qt's rich-text engine lays out. Platform-free: strings in, a string out.
#pragma once

#include "tools/docs/LanguageTables.h"

#include <string>
#include <vector>

namespace lexvra::docs {

// What the front matter states beyond its fixed text.
struct FrontMatterFacts {
  long entryCount = 0;         // 0: not stated
  long soundedEntryCount = 0;  // entries with a recording (0: not stated)
  long recordingCount = 0;     // distinct recordings they play
  // The parts of speech as the entries name them, most used first; empty
  // for the builder's usual set.
  std::vector<std::string> partsOfSpeech;
  // Notices, as extracted from the packages' copyright files (plain UTF-8).
  std::string wordnetLicence;
  std::string gcideNotice;
  std::string scowlNotice;
  std::string espeakNotice;
};

// The name of the image resource the HTML uses for the speaker picture
// beside a sounded word; the renderer supplies it.
constexpr const char* kSpeakerImage = "speaker.png";

// The front matter (lxvpreli.pdf): title page, about this dictionary, how
// to read an entry, the pronunciation key, recorded pronunciations,
// abbreviations, sources and licences.
std::string FrontMatterHtml(const FrontMatterFacts& facts);

// The language information (lxvendma.pdf).
std::string LanguageInfoHtml(const LanguageTables& tables);

// The CSS both documents use.
std::string DocumentStyleSheet();

// The paragraphs of a licence text (ReflowParagraphs, as the dictionary's
// "Lexivara" entry shows them), each a <p>.
std::string ReflowToParagraphs(const std::string& text);

// Pulls the part of a copyright file that carries a notice: from the line
// that contains `from` (excluded when dropFirst) up to, not including, the
// first later line that starts with `to` ("" for the end). The whole text
// when `from` is absent.
std::string ExtractNotice(const std::string& text, const std::string& from, const std::string& to,
                          bool dropFirst);

}  // namespace lexvra::docs
