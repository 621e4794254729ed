/*
 * Turns a laid-out entry into text for a screen reader: a flat list of characters, each with its
 * line, x and width, and a list of links that are ranges over those characters.
 * BuildEntryAccessText follows each line with LineWalker, as drawing does, so the positions match
 * what is on the screen, and the helpers put each element into words. NextLink and FirstSound work
 * on the finished link list and answer with an index, or -1 for none.
 */
#include "presentation/EntryAccessText.h"

#include "format/CharacterTable.h"
#include "format/Codepage.h"

#include <string>

namespace lexvra {
namespace {

// BuildEntryAccessText makes a cross-reference of kTagDk and a sound of the other two, so a tag
// added here becomes a sound unless that choice changes too.
bool IsLinkTag(int tag) {
  return tag == kTagDk || tag == kTagEa || tag == kTagEb;
}

// The words a picture shows, or "" for one that shows none (the speaker,
// bullets, signs): what a reader says for it.
std::string PictureWords(int picture) {
  if (picture >= kPictureFirstHeading && picture < kPictureFirstLetter) return PictureText(picture);
  if (picture >= kPictureFirstLetter && picture < kPictureFirstDigit)
    return std::string(1, char('A' + picture - kPictureFirstLetter));
  if (picture >= kPictureFirstDigit && picture < kPictureFirstBoldDigit)
    return std::string(1, char('0' + picture - kPictureFirstDigit));
  if (picture >= kPictureFirstBoldDigit && picture < kPictureFirstSense)
    return std::string(1, char('0' + picture - kPictureFirstBoldDigit));
  // Boxed senses count from 1: kPictureFirstSense reads "1. " and the picture after it "2. ".
  if (picture >= kPictureFirstSense && picture < kPictureFirstSense + kMaxBoxedSense)
    return std::to_string(picture - kPictureFirstSense + 1) + ". ";
  if (picture >= kPictureFirstOrdinal && picture < kPictureFirstOrdinal + 9)
    return PictureText(picture);
  if (picture == kPictureIndent) return " ";
  return "";
}

// The characters of a glyph element in UTF-8.
std::string GlyphText(const char* text, const Element& e) {
  // The three bytes are U+FFFD, the replacement character, given here for a code whose letters
  // name no row.
  if (e.IsSpecial()) return e.specialRow >= 0 ? SpecialCharAt(e.specialRow).shows : "\xEF\xBF\xBD";
  const auto b = static_cast<unsigned char>(text[e.offset]);
  if (b < 0x20) return " ";
  if (b >= 0x80) return "\xEF\xBF\xBD";  // drawn as the box
  return std::string(1, char(b));
}

// Splits UTF-8 into its characters.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    // The lead byte tells the length: 0xC3 starts a character of two bytes, 0xE2 one of three.
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0xF0) {
      n = 4;
    } else if (b >= 0xE0) {
      n = 3;
    } else if (b >= 0xC0) {
      n = 2;
    }
    // A character cut off by the end of the string takes the bytes that are left.
    if (i + n > utf8.size()) n = utf8.size() - i;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// Links index chars, not the bytes of this string; the two differ after any character longer than
// one byte.
std::string EntryAccessText::Utf8() const {
  std::string out;
  for (const AccessChar& c : chars) out += c.utf8;
  return out;
}

// Does not wrap: with three links, forward from 2 gives -1. A current outside the list starts at
// the first link, or at the last when going backward.
int NextLink(const EntryAccessText& text, int current, bool forward) {
  const int count = int(text.links.size());
  if (count == 0) return -1;
  if (current < 0 || current >= count) return forward ? 0 : count - 1;
  const int next = forward ? current + 1 : current - 1;
  return next >= 0 && next < count ? next : -1;
}

int FirstSound(const EntryAccessText& text) {
  for (std::size_t i = 0; i < text.links.size(); ++i) {
    if (text.links[i].kind == AccessLink::Kind::Sound) return int(i);
  }
  return -1;
}

EntryAccessText BuildEntryAccessText(const char* text, std::size_t size,
                                     const std::vector<LineRecord>& lines, std::size_t lineCount,
                                     TextSize textSize) {
  EntryAccessText result;
  // A layout has one record more than lines, which LineWalker requires: three records allow at
  // most two lines, whatever lineCount says.
  if (lines.size() < lineCount + 1) lineCount = lines.empty() ? 0 : lines.size() - 1;
  for (std::size_t line = 0; line < lineCount; ++line) {
    LineWalker walker(text, size, lines, line, textSize);
    WalkStep step;
    // The link being read: its tag, or -1; a new opening of a link tag
    // starts another even right after one.
    int linkTag = -1;
    auto endLink = [&] {
      // The end is exclusive. A linkTag of 0 or more means that links.back() is the open link.
      if (linkTag >= 0) result.links.back().end = result.chars.size();
      linkTag = -1;
    };
    while (walker.Next(&step)) {
      const Element& e = step.element;
      if (e.kind == ElementKind::TagOpen && IsLinkTag(e.value)) endLink();
      // A closing tag ends the link only if the innermost tag at that step is not the link's own.
      if (e.kind == ElementKind::TagClose && linkTag >= 0 && step.topTag != linkTag) endLink();
      std::string shown;
      if (e.kind == ElementKind::Glyph) {
        shown = GlyphText(text, e);
      } else if (e.kind == ElementKind::Picture) {
        shown = PictureWords(e.value);
      } else if (e.kind == ElementKind::Tab && step.width > 0) {
        shown = " ";
      }
      const bool speaker = e.kind == ElementKind::Picture && e.value == kPictureSpeaker;
      // Elements that show nothing start no link; the speaker is the exception, as it can be
      // activated without adding a character.
      if (IsLinkTag(step.topTag) && (!shown.empty() || speaker)) {
        if (linkTag < 0 || speaker) {
          endLink();
          AccessLink link;
          link.kind =
              step.topTag == kTagDk ? AccessLink::Kind::CrossReference : AccessLink::Kind::Sound;
          link.first = result.chars.size();
          link.line = int(line);
          link.x = step.x + step.width / 2;
          result.links.push_back(link);
          linkTag = step.topTag;
        }
        if (!speaker) result.links.back().name += shown;
      } else if (!shown.empty() && linkTag >= 0) {
        // Visible text under another tag ends the link, so a link's characters stay contiguous.
        endLink();
      }
      if (speaker) {
        // The speaker says the sounded word before it, which is its name.
        AccessLink& link = result.links.back();
        if (result.links.size() >= 2) {
          const AccessLink& word = result.links[result.links.size() - 2];
          // Equal positions mean that no character lies between the two: a word on characters 10
          // to 14 has end 15, and a speaker right after it has first 15.
          if (word.kind == AccessLink::Kind::Sound && word.end == link.first) link.name = word.name;
        }
        endLink();
        continue;
      }
      const std::vector<std::string> characters = Characters(shown);
      const int count = int(characters.size());
      for (int i = 0; i < count; ++i) {
        // Multiplying before dividing shares the width out without gaps: "3. " at x = 100, 20
        // wide, starts its characters at 100, 106 and 113 and ends at 120.
        const int x0 = step.x + step.width * i / count;
        const int x1 = step.x + step.width * (i + 1) / count;
        result.chars.push_back({characters[i], int(line), x0, x1 - x0});
      }
    }
    // Links stay within one line: a link tag that runs on starts a new link on the next. Closing
    // comes before the line break is added, which keeps the break out of the link.
    endLink();
    if (line + 1 < lineCount) result.chars.push_back({"\n", int(line), walker.Pen(), 0});
  }
  return result;
}

}  // namespace lexvra
