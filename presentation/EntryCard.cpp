/*
 * Reads entry markup into the pieces a flashcard shows, and turns any stretch of markup into one
 * line of plain text. ReadEntryCard makes a single pass over the tokens with a stack of open
 * elements. The text pieces are taken when an element closes, since only then are both its ends
 * known; its depth and its parent decide which field it fills. The parts of a sense are gathered
 * on the way and used when the sense itself closes. Each text field goes through
 * MarkupToPlainText.
 */
#include "presentation/EntryCard.h"

#include "format/MarkupReader.h"
#include "format/Tags.h"
#include "presentation/TerminalText.h"

#include <cstring>

namespace lexvra {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// A definition runs up to the colon before its examples.
std::string TrimDefinition(std::string s) {
  // Punctuation and blanks go in one loop, so a mixed tail is removed whole: "a small dog ; : "
  // becomes "a small dog".
  while (!s.empty() && (s.back() == ':' || s.back() == ';' || s.back() == ',' || IsSpace(s.back())))
    s.pop_back();
  return s;
}

struct Range {
  std::size_t begin;
  std::size_t end;
};

// An element open while the text is walked.
struct Open {
  int tag;
  std::size_t start;    // of its "{"
  std::size_t content;  // of its content, past the letters and the number
};

}  // namespace

std::string MarkupToPlainText(const char* text, std::size_t size) {
  if (!text) return "";
  const std::string rendered =
      EntryToTerminalText(std::string(text, strnlen(text, size)), TerminalOptions(), nullptr);
  std::string out;
  for (char c : rendered) {
    if (IsSpace(c)) {
      // A blank is kept only after a non-blank, which drops leading ones and shortens runs: "\n
      // a\t\n b " gives "a b ", and the loop below removes the last blank.
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string EntryHeadwordText(const char* text, std::size_t size) {
  const std::size_t end = strnlen(text, size);
  if (end == 0) return "";
  const MarkupToken first = ReadMarkupToken(text, 0, end);
  if (first.kind != MarkupKind::Opening) return "";
  const std::size_t content = ReadTagNumber(text, first.end, end).after;
  // Up to the "}" that closes it.
  int depth = 1;
  for (std::size_t pos = content; pos < end;) {
    const MarkupToken t = ReadMarkupToken(text, pos, end);
    pos = t.end;
    if (t.kind == MarkupKind::Opening) {
      ++depth;
      // An opening's number may hold any byte up to its closing "#".
      pos = ReadTagNumber(text, t.end, end).after;
    }
    // The && keeps depth unchanged for tokens that are not closings, so nested elements stay
    // inside the headword.
    if (t.kind == MarkupKind::Closing && --depth == 0)
      return MarkupToPlainText(text + content, t.offset - content);
  }
  // The first element never closes: all the rest counts as its content.
  return MarkupToPlainText(text + content, end - content);
}

EntryCard ReadEntryCard(const char* text, std::size_t size, int maxSenses) {
  EntryCard card;
  const std::size_t end = strnlen(text, size);
  auto plain = [&](std::size_t b, std::size_t e) { return MarkupToPlainText(text + b, e - b); };

  std::vector<Open> open;
  bool done = false;
  bool headRead = false;
  // The sense being read: the parts of it that are not its definition.
  std::vector<Range> cut;
  std::string example;
  for (std::size_t pos = 0; pos < end && !done;) {
    const MarkupToken t = ReadMarkupToken(text, pos, end);
    if (t.kind == MarkupKind::Opening) {
      const TagNumber number = ReadTagNumber(text, t.end, end);
      const std::size_t depth = open.size();
      if (depth == 0) {
        const int tag = t.tag;
        if (tag == kTagPhrases || tag == kTagPhrasalVerbs || tag == kTagDerivatives ||
            tag == kTagOrigin || tag == kTagWordHistory || tag == kTagUsage) {
          done = true;
          continue;
        }
        if (!headRead && t.offset == 0 && (tag == kTagEb || tag == kTagEa) && number.present) {
          int64_t n = 0;
          // At most ten digits keep n within 9999999999, far inside 64 bits. An empty, longer or
          // non-digit number leaves sound at -1.
          bool digits = number.close > number.digits && number.close - number.digits <= 10;
          for (std::size_t i = number.digits; digits && i < number.close; ++i) {
            digits = text[i] >= '0' && text[i] <= '9';
            n = n * 10 + (text[i] - '0');
          }
          if (digits) card.sound = n;
        }
        if (tag == kTagSense) {
          cut.clear();
          example.clear();
        }
      }
      open.push_back({t.tag, pos, number.after});
      pos = number.after;
      continue;
    }
    // A closing with nothing open is passed over like text, so the pop below has an element to
    // take.
    if (t.kind != MarkupKind::Closing || open.empty()) {
      pos = t.end;
      continue;
    }
    const Open o = open.back();
    open.pop_back();
    const std::size_t depth = open.size();
    pos = t.end;
    if (depth == 0) {
      if (!headRead) {
        // Only the first top-level element to close can be the headword, and only when it starts
        // the text; otherwise it is handled below like the others.
        headRead = true;
        if (o.start == 0) {
          card.headword = plain(o.content, t.offset);
          continue;
        }
      }
      if (o.tag == kTagPronunciation && card.pronunciation.empty() && card.senses.empty()) {
        card.pronunciation = plain(o.content, t.offset);
      } else if (o.tag == kTagSense) {
        std::string definition;
        std::size_t from = o.content;
        // Direct children are recorded as they close, so the ranges are in order and apart. With
        // content [10, 50) and cuts [20, 30) and [40, 45), bytes 10 to 19, 30 to 39 and 45 to 49
        // remain.
        for (const Range& r : cut) {
          definition.append(text + from, r.begin - from);
          from = r.end;
        }
        definition.append(text + from, t.offset - from);
        // The limit is tested before and after storing: a maxSenses of 0 stores nothing, yet the
        // first sense still ends the walk.
        if (int(card.senses.size()) < maxSenses)
          card.senses.push_back(
              {TrimDefinition(MarkupToPlainText(definition.data(), definition.size())), example});
        if (int(card.senses.size()) >= maxSenses) done = true;
      }
      continue;
    }
    const Open& parent = open.back();
    if (depth == 1 && parent.tag == kTagIndentedLine && o.tag == kTagAi) {
      // A part-of-speech line: the first names the card's part; the next
      // ends its senses.
      if (card.partOfSpeech.empty() && card.senses.empty())
        card.partOfSpeech = plain(o.content, t.offset);
      else if (!card.senses.empty())
        done = true;
    } else if (depth == 1 && parent.tag == kTagSense) {
      // Examples, synonym and see-also lines, and a sense's own
      // pronunciation are no part of its definition.
      if (o.tag == kTagBb || o.tag == kTagIndentedLine || o.tag == kTagPronunciation ||
          o.tag == kTagEa || o.tag == kTagEb) {
        cut.push_back({o.start, t.end});
        if (o.tag == kTagBb && example.empty()) example = plain(o.content, t.offset);
      }
    }
  }
  return card;
}

}  // namespace lexvra
