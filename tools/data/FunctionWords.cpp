/*
 * Parses a line-based text of "field: value" lines into WrittenPart records. Fields gather in one
 * pending part, which a blank line, a further part of speech or the end of the text checks and
 * appends to the output. The first error stops the parse with its line number, and parts finished
 * before it stay in the output.
 */
#include "tools/data/FunctionWords.h"

namespace lexvra::data {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return is dropped at the end only, so that lines ending in CR LF read like plain
  // ones and a bare CR counts as blank.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

Status ParseFunctionWords(std::string_view text, std::vector<WrittenPart>* out) {
  out->clear();
  WrittenPart part;
  bool open = false;
  std::size_t lineNo = 0, blockLine = 0;
  auto fail = [&](std::size_t line, const std::string& what) {
    return Status::InvalidInput("function words: line " + std::to_string(line) + ": " + what);
  };
  // Does nothing when no block is open, so repeated blank lines are harmless. Errors name the line
  // where the block began, since the missing field has no line of its own.
  auto close = [&]() -> Status {
    if (!open) return Status::Ok();
    open = false;
    if (part.word.empty()) return fail(blockLine, "a block without its word");
    if (!part.under.empty() && !part.phrase)
      return fail(blockLine, "'under' names the entry of a phrase, and " + part.word + " is none");
    if (part.label.empty()) return fail(blockLine, "no part of speech for " + part.word);
    if (part.senses.empty()) return fail(blockLine, "no sense for " + part.word);
    out->push_back(std::move(part));
    // A moved-from part has unspecified contents; the reset keeps fields of this block out of the
    // next.
    part = WrittenPart();
    return Status::Ok();
  };
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(at, end - at));
    at = end + 1;
    ++lineNo;
    // Skipped before the test for blank lines, so a comment inside a block does not end it.
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      const Status closed = close();
      if (!closed.ok()) return closed;
      continue;
    }
    // Only the first colon separates, so a value may contain more.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return fail(lineNo, "a line without a field name");
    const std::string_view field = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (!open) {
      open = true;
      blockLine = lineNo;
    }
    if (field == "word" || field == "phrase") {
      part.word = std::string(value);
      part.phrase = field == "phrase";
    } else if (field == "under") {
      part.under = std::string(value);
    } else if (field == "part") {
      // A second part of speech of the same word ("that" determiner, then
      // conjunction) starts after the senses of the first.
      if (!part.senses.empty()) {
        // Copied before close() moves the part away. Forms, note and senses are not carried over.
        WrittenPart next;
        next.word = part.word;
        next.phrase = part.phrase;
        next.under = part.under;
        next.origin = part.origin;
        const Status closed = close();
        if (!closed.ok()) return closed;
        // close() has cleared the flag; unset, a block ending on this line would vanish without an
        // error.
        open = true;
        blockLine = lineNo;
        part = std::move(next);
      }
      part.label = std::string(value);
    } else if (field == "forms") {
      part.forms = std::string(value);
    } else if (field == "note") {
      part.note = std::string(value);
    } else if (field == "origin") {
      part.origin = std::string(value);
    } else if (field == "sense" || field == "also") {
      WrittenSense sense;
      sense.after = field == "also";
      std::size_t from = 0;
      // "a | b || c" gives the definition "a" and the examples "b" and "c"; the empty piece is
      // dropped.
      for (int piece = 0;; ++piece) {
        const std::size_t bar = value.find('|', from);
        const std::string_view item =
            Trim(value.substr(from, bar == std::string_view::npos ? value.npos : bar - from));
        if (piece == 0)
          sense.definition = std::string(item);
        else if (!item.empty())
          sense.examples.emplace_back(item);
        if (bar == std::string_view::npos) break;
        from = bar + 1;
      }
      if (sense.definition.empty()) return fail(lineNo, "a sense without its definition");
      part.senses.push_back(std::move(sense));
    } else {
      return fail(lineNo, "unknown field '" + std::string(field) + "'");
    }
  }
  // The last block needs no blank line after it.
  return close();
}

}  // namespace lexvra::data
