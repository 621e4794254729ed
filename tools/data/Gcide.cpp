#include "tools/data/Gcide.h"

#include "tools/data/MarkupText.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace lexvra::data {
namespace {

struct CharCode {
  const char* code;  // between the brackets
  const char* utf8;  // what it stands for; plain letters where the table has no character
};

// GCIDE's character notation. Letters the special-character table cannot
// show (a with a dot above, y with a breve, ...) become their plain letters.
const CharCode kCharCodes[] = {
    {"=a", u8"ā"},      {"a^", u8"ă"},      {"^a", u8"â"},    {".a", "a"},
    {"'a", u8"á"},      {"`a", u8"à"},      {"~a", u8"ã"},    {"\"a", u8"ä"},
    {"aum", u8"ä"},     {"*a", "a"},        {"asl", "a"},     {"add", "a"},
    {"=ae", u8"ǣ"},     {"ae", u8"æ"},      {"AE", u8"Æ"},    {"=A", u8"Ā"},
    {"'A", u8"Á"},      {"=e", u8"ē"},      {"e^", u8"ĕ"},    {"^e", u8"ê"},
    {"'e", u8"é"},      {"`e", u8"è"},      {"~e", u8"ẽ"},    {"\"e", u8"ë"},
    {"-e", "e"},        {"'E", u8"É"},      {".e", "e"},      {"imac", u8"ī"},
    {"=i", u8"ī"},      {"i^", u8"ĭ"},      {"^i", u8"î"},    {"'i", u8"í"},
    {"`i", u8"ì"},      {"\"i", u8"ï"},     {"-i", "i"},      {"=o", u8"ō"},
    {"o^", u8"ŏ"},      {"^o", u8"ô"},      {"'o", u8"ó"},    {"`o", u8"ò"},
    {"\"o", u8"ö"},     {"-o", "o"},        {"=oo", "oo"},    {"oo^", "oo"},
    {"oe", u8"œ"},      {"OE", "OE"},       {"=O", u8"Ō"},    {"=u", u8"ū"},
    {"u^", u8"ŭ"},      {"^u", u8"û"},      {"'u", u8"ú"},    {"`u", u8"ù"},
    {"\"u", u8"ü"},     {"-u", "u"},        {".u", "u"},      {"*u", "u"},
    {"udd", "u"},       {"=y", u8"ȳ"},      {"y^", "y"},      {"'y", u8"ý"},
    {",c", u8"ç"},      {"~n", u8"ñ"},      {".n", u8"ṇ"},    {".r", u8"ṛ"},
    {".t", u8"ṭ"},      {".h", u8"ḥ"},      {".m", u8"ṃ"},    {".z", u8"ż"},
    {".c", "c"},        {"~l", "l"},        {"zdot", u8"ż"},  {"mdot", u8"ṁ"},
    {"dsdot", u8"ḍ"},   {"lsdot", u8"ḷ"},   {"tsdo", u8"ṭ"},  {"ccaron", u8"č"},
    {"cacute", u8"ć"},  {"mtil", "m"},      {"ncir", "n"},    {"eth", u8"ð"},
    {"thorn", u8"þ"},   {"th", "th"},       {"ng", "ng"},     {"yogh", u8"ȝ"},
    {"root", u8"√"},    {"deg", u8"°"},     {"sect", u8"§"},  {"pounds", u8"£"},
    {"times", u8"×"},   {"divby", u8"÷"},   {"div", u8"÷"},   {"dagger", u8"†"},
    {"dag", u8"†"},     {"para", u8"¶"},    {"flat", u8"♭"},  {"sharp", u8"♯"},
    {"natural", u8"♮"}, {"min", u8"′"},     {"sec", u8"″"},   {"bprime", u8"″"},
    {"middot", "."},    {"nbsp", " "},      {"ldqo", "\""},   {"rdqo", "\""},
    {"rsquo", "'"},     {"break", " "},     {"hand", ""},     {"asper", ""},
    {"colret", ""},     {"upslur", ""},     {"spasp", ""},    {"umlaut", u8"¨"},
    {"breve", u8"˘"},   {"schwa", "e"},     {"fllig", "fl"},  {"filig", "fi"},
    {"ffllig", "ffl"},  {"digamma", "F"},   {"alpha", u8"α"}, {"beta", u8"β"},
    {"gamma", u8"γ"},   {"delta", u8"δ"},   {"Delta", u8"Δ"}, {"epsilon", u8"ε"},
    {"zeta", u8"ζ"},    {"eta", u8"η"},     {"theta", u8"θ"}, {"iota", u8"ι"},
    {"kappa", u8"κ"},   {"lambda", u8"λ"},  {"mu", u8"μ"},    {"nu", u8"ν"},
    {"xi", u8"ξ"},      {"omicron", u8"ο"}, {"pi", u8"π"},    {"rho", u8"ρ"},
    {"sigma", u8"σ"},   {"sigmat", u8"ς"},  {"tau", u8"τ"},   {"upsilon", u8"υ"},
    {"phi", u8"φ"},     {"chi", u8"χ"},     {"psi", u8"ψ"},   {"omega", u8"ω"},
};

const std::unordered_map<std::string, std::string>& CharCodeMap() {
  static const std::unordered_map<std::string, std::string> map = [] {
    std::unordered_map<std::string, std::string> m;
    for (const CharCode& c : kCharCodes) m.emplace(c.code, c.utf8);
    return m;
  }();
  return map;
}

// If text[i] opens a character code ("[=a]", "[frac12]"), returns its
// meaning and sets *length to the bytes it spans.
bool DecodeCharCode(std::string_view text, std::size_t i, std::string* utf8, std::size_t* length) {
  if (text[i] != '[') return false;
  std::size_t close = text.find(']', i + 1);
  if (close == std::string_view::npos || close - i - 1 > 8 || close == i + 1) return false;
  std::string code(text.substr(i + 1, close - i - 1));
  const auto& map = CharCodeMap();
  auto it = map.find(code);
  if (it != map.end()) {
    *utf8 = it->second;
    *length = close - i + 1;
    return true;
  }
  // Fractions: [frac12] is 1/2.
  if (code.size() >= 6 && code.compare(0, 4, "frac") == 0 &&
      std::all_of(code.begin() + 4, code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    *utf8 = code.substr(4, 1) + "/" + code.substr(5);
    *length = close - i + 1;
    return true;
  }
  return false;
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::size_t IndentOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return n;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// A header line: text at the left margin holding a "\...\" syllabified form.
bool IsHeaderLine(std::string_view line) {
  if (line.empty() || line[0] == ' ') return false;
  std::size_t a = line.find('\\');
  return a != std::string_view::npos && line.find('\\', a + 1) != std::string_view::npos;
}

// A line that is only a source marker: "[1913 Webster]", "[WordNet 1.5]",
// "[PJC]"; a bracket of forms on a line of its own ("[imp. & p. p.
// {Dissociated}; ...]") names words in braces and is none.
bool IsSourceLine(std::string_view line) {
  line = TrimView(line);
  return line.size() >= 3 && line.front() == '[' && line.back() == ']' &&
         line.find('[', 1) == std::string_view::npos && line.find('{') == std::string_view::npos;
}

// Reads a bracket group at s[i] == '[', nested brackets included; returns
// its content and sets *end past the closing bracket (or to s.size()).
std::string_view BracketAt(std::string_view s, std::size_t i, std::size_t* end) {
  int depth = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] == '[')
      ++depth;
    else if (s[j] == ']' && --depth == 0) {
      *end = j + 1;
      return s.substr(i + 1, j - i - 1);
    }
  }
  *end = s.size();
  return s.substr(i + 1);
}

std::size_t ParenEnd(std::string_view s, std::size_t i) {
  int depth = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] == '(')
      ++depth;
    else if (s[j] == ')' && --depth == 0)
      return j + 1;
  }
  return s.size();
}

// What a bracket after the part of speech holds: inflections, other
// spellings and usage labels are not etymologies.
bool LooksLikeEtymology(std::string_view bracket) {
  // The bracket may run over lines: "[Sometimes\n   written ...]".
  std::string spaced;
  for (char c : TrimView(bracket)) {
    if (c == '\n' || c == '\r') c = ' ';
    if (c == ' ' && !spaced.empty() && spaced.back() == ' ') continue;
    spaced += c;
  }
  const std::string_view content = spaced;
  static const char* const kNotEtymology[] = {"imp.",
                                              "Possess.",
                                              "Usually",
                                              "Commonly",
                                              "Generally",
                                              "Spelled",
                                              "pl.",
                                              "p. p.",
                                              "p. pr.",
                                              "pr. p.",
                                              "compar.",
                                              "superl.",
                                              "sing.",
                                              "nom.",
                                              "poss.",
                                              "obj.",
                                              "3d pers.",
                                              "Indic.",
                                              "pres.",
                                              "inf.",
                                              "Written also",
                                              "written also",
                                              "Also written",
                                              "Also spelt",
                                              "Spelt also",
                                              "Sometimes written",
                                              "Formerly written",
                                              "Obs.",
                                              "R.",
                                              "Colloq.",
                                              "Archaic",
                                              "Rare",
                                              "Slang",
                                              "Prov.",
                                              "Scot.",
                                              "Eng.",
                                              "U. S.",
                                              "U.S.",
                                              "Local",
                                              "Vulgar",
                                              "Law",
                                              "Cant",
                                              "Poetic",
                                              "Humorous",
                                              "Obsoles",
                                              "Also",
                                              "Usually in pl",
                                              "Chiefly"};
  auto startsWithFolded = [&](std::string_view prefix) {
    if (content.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
      if (std::tolower(static_cast<unsigned char>(content[k])) !=
          std::tolower(static_cast<unsigned char>(prefix[k])))
        return false;
    return true;
  };
  // Case does not matter: "[Compar. {Softer}; superl. ...]" lists forms too.
  for (const char* p : kNotEtymology)
    if (startsWithFolded(p)) return false;
  // A note on a form: "[{Mastives} is irregular and unusual.]".
  if (StartsWith(content, "{")) {
    const std::size_t close = content.find('}');
    if (close != std::string_view::npos &&
        (content.compare(close + 1, 4, " is ") == 0 || content.compare(close + 1, 5, " are ") == 0))
      return false;
  }
  // A language's abbreviation, alone or with a word, however short ("[F.]",
  // "[AS. dimness.]", "[Cf. G. Schwede.]"), is an etymology.
  {
    static const char* const kLanguages[] = {
        "AS",   "OE",   "ME",   "F",    "OF",   "LL",   "L",     "NL",    "ML",   "Gr",    "LGr",
        "G",    "OHG",  "MHG",  "D",    "LG",   "It",   "Sp",    "Pg",    "Ar",   "Heb",   "Skr",
        "Icel", "Sw",   "Dan",  "Norw", "Goth", "Pers", "Turk",  "Russ",  "Hind", "Malay", "W",
        "Ir",   "Gael", "Chin", "Jap",  "Hung", "Pol",  "Armor", "Fries", "Bret", "OS"};
    std::string_view rest = content;
    if (StartsWith(rest, "Cf. ")) {
      rest.remove_prefix(4);
      if (StartsWith(rest, "{")) return true;  // "[Cf. {Thong}.]"
    }
    const std::size_t dot = rest.find('.');
    if (dot != std::string_view::npos) {
      const std::string_view language = rest.substr(0, dot);
      // The language alone ("[Sp.]"), with a gloss ("[L., trumpet.]") or
      // with the word ("[F. mouflon.]").
      bool word = dot + 1 == rest.size() || rest[dot + 1] == ',' || rest[dot + 1] == ';';
      if (!word && dot + 2 < rest.size() && rest[dot + 1] == ' ') {
        const char next = rest[dot + 2];
        word = (next >= 'a' && next <= 'z') || next == '[' || next == '{';
      }
      for (const char* l : kLanguages)
        if (language == l && word) return true;
    }
  }
  // Short labels such as "[Eng. & Scot.]" or "[Low]".
  if (content.size() < 16 && std::count(content.begin(), content.end(), ' ') <= 2 &&
      content.find("fr.") == std::string_view::npos && !StartsWith(content, "From ") &&
      content.find(" + ") == std::string_view::npos)
    return false;
  return content.size() >= 3;
}

// Removes quotation credits ("--Shak.", "--1 Cor. ix. 24.") from a definition.
std::string DropCredits(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '-' && i + 2 < text.size() && text[i + 1] == '-' &&
        (text[i + 2] != '-' && text[i + 2] != ' ') && (i == 0 || text[i - 1] == ' ')) {
      // A credit runs to the end of the sentence it closes: up to a full stop
      // followed by a space and a capital, a quote, or the end.
      std::size_t j = i + 2;
      while (j < text.size()) {
        // (Digits continue a reference: "--Gen. xlviii. 21.")
        if (text[j] == '.' &&
            (j + 1 == text.size() ||
             (text[j + 1] == ' ' && j + 2 < text.size() &&
              (text[j + 2] == '"' || (text[j + 2] >= 'A' && text[j + 2] <= 'Z'))))) {
          ++j;
          break;
        }
        ++j;
      }
      i = j;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Joins the lines of a paragraph with single spaces, dropping source markers.
std::string JoinLines(const std::vector<std::string_view>& lines) {
  std::string out;
  for (std::string_view line : lines) {
    if (IsSourceLine(line)) continue;
    std::string_view t = TrimView(line);
    if (t.empty()) continue;
    if (!out.empty()) out += ' ';
    out.append(t);
  }
  // Trailing source markers on the last line: "... --Milton. [1913 Webster]".
  for (;;) {
    std::string_view v = TrimView(out);
    if (v.empty() || v.back() != ']') break;
    std::size_t open = v.rfind('[');
    if (open == std::string_view::npos) break;
    std::string_view inner = v.substr(open + 1, v.size() - open - 2);
    if (inner.find("Webster") == std::string_view::npos &&
        inner.find("WordNet") == std::string_view::npos && inner != "PJC" && inner != "RDH")
      break;
    out.resize(open);
  }
  return std::string(TrimView(out));
}

struct Paragraph {
  std::vector<std::string_view> lines;
};

// The further spellings a header names, each before its own syllabified
// form: "Pharmaceutic \...\ (...),\nPharmaceutical \...\, a." gives
// Pharmaceutical.
std::vector<std::string> FurtherSpellings(const std::vector<std::string_view>& lines,
                                          std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count && k < lines.size(); ++k) {
    text.append(lines[k]);
    text += ' ';
  }
  std::vector<std::string> out;
  bool insideForm = false;
  int depth = 0;  // of parentheses (pronunciations)
  int forms = 0;
  std::size_t start = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\\') {
      if (!insideForm && forms++ > 0) {
        std::string_view name = TrimView(std::string_view(text).substr(start, k - start));
        if (StartsWith(name, "or ")) name.remove_prefix(3);
        const bool plain = !name.empty() && name.size() <= 40 &&
                           std::all_of(name.begin(), name.end(), [](char ch) {
                             return std::isalpha(static_cast<unsigned char>(ch)) || ch == ' ' ||
                                    ch == '-' || ch == '\'';
                           });
        if (plain) out.emplace_back(name);
      }
      insideForm = !insideForm;
      start = k + 1;
      continue;
    }
    if (insideForm) continue;
    if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      if (--depth == 0) start = k + 1;
    } else if (c == ',' && depth == 0) {
      start = k + 1;
    }
  }
  return out;
}

void ParseBlock(const std::vector<Paragraph>& paragraphs, GcideEntry* entry) {
  const Paragraph& first = paragraphs[0];
  // Header lines: at the left margin.
  std::size_t headerLines = 0;
  std::string tail;  // what follows the syllabified forms, lines joined by '\n'
  // A header may name further spellings, each with its syllabified form
  // ("Geometric \\...\\, Geometrical \\...\\, a. [L. ...]"), the form of one
  // sometimes on the next line; what follows the last form of a line is
  // kept, unless the next line opens with a form (then it is a spelling).
  auto opensWithForm = [&](std::size_t k) {
    return k < first.lines.size() && !first.lines[k].empty() && first.lines[k][0] == '\\';
  };
  bool insideForm = false;
  while (headerLines < first.lines.size() && !first.lines[headerLines].empty() &&
         first.lines[headerLines][0] != ' ') {
    std::string_view line = first.lines[headerLines];
    const std::size_t a = line.find('\\');
    if (headerLines == 0) {
      entry->headword =
          std::string(TrimView(line.substr(0, a == std::string_view::npos ? line.size() : a)));
      const std::size_t b = a == std::string_view::npos ? a : line.find('\\', a + 1);
      if (b != std::string_view::npos)
        entry->syllables = std::string(line.substr(a + 1, b - a - 1));
    }
    const std::size_t marks = std::size_t(std::count(line.begin(), line.end(), '\\'));
    if (marks % 2 == 1) insideForm = !insideForm;
    if (marks > 0 && !insideForm && !opensWithForm(headerLines + 1)) {
      if (!tail.empty()) tail += '\n';
      tail.append(line.substr(line.rfind('\\') + 1));
    }
    ++headerLines;
  }
  entry->spellings = FurtherSpellings(first.lines, headerLines);
  // The first line of the tail holds the part of speech, after an optional
  // pronunciation in parentheses and a comma.
  std::vector<std::string_view> bodyLines;
  for (std::size_t i = headerLines; i < first.lines.size(); ++i) {
    tail += '\n';
    tail.append(first.lines[i]);
  }
  std::string_view t = tail;
  std::size_t i = 0;
  // Separators between the header's parts: "(pron), n.; pl. {Children}\n (pron). [AS. ...]".
  auto skipSpace = [&] {
    while (i < t.size() &&
           (t[i] == ' ' || t[i] == ',' || t[i] == '\n' || t[i] == '.' || t[i] == ';'))
      ++i;
  };
  skipSpace();
  while (i < t.size() && t[i] == '(') {
    const std::size_t end = ParenEnd(t, i);
    if (entry->respelling.empty() && end > i + 1) {
      std::string_view inside = t.substr(i + 1, end - i - 1);
      if (!inside.empty() && inside.back() == ')') inside.remove_suffix(1);
      entry->respelling = std::string(TrimView(inside));
    }
    i = end;
    skipSpace();
  }
  // Part of speech: up to a bracket or the end of the line (a character
  // code is no bracket: "n.; pl. {Abbeys} (-b[i^]z). [OF. ...").
  std::size_t posEnd = i;
  while (posEnd < t.size() && t[posEnd] != '\n') {
    std::string utf8;
    std::size_t len = 0;
    if (t[posEnd] == '[' && !DecodeCharCode(t, posEnd, &utf8, &len)) break;
    posEnd += t[posEnd] == '[' ? len : 1;
  }
  std::string_view pos = TrimView(t.substr(i, posEnd - i));
  // A domain label in parentheses is not part of it: "n. (Zool.)"; nor
  // are the plural forms that follow it: "n.; pl. {Geese}".
  std::size_t paren = pos.find('(');
  if (paren != std::string_view::npos) pos = TrimView(pos.substr(0, paren));
  for (std::string_view plural : {"; pl.", ", pl.", "; pl "}) {
    const std::size_t at = pos.find(plural);
    if (at != std::string_view::npos) pos = TrimView(pos.substr(0, at));
  }
  while (!pos.empty() && (pos.back() == ',' || pos.back() == ';')) pos.remove_suffix(1);
  // Parts of speech are lower-case abbreviations ("n.", "v. t.", "imp. of
  // {May}."); a sense number or a sentence here is the body already.
  if (!pos.empty() &&
      (pos.size() > 40 || (pos[0] >= '0' && pos[0] <= '9') || (pos[0] >= 'A' && pos[0] <= 'Z'))) {
    pos = std::string_view();
    while (i > 0 && t[i - 1] != '\n') --i;  // the body starts at that line
    posEnd = i;
  }
  entry->partOfSpeech = std::string(pos);
  // What follows the part of speech on its line (forms, a pronunciation
  // running on to the next line) is read with the brackets below.
  i = pos.empty() ? posEnd : std::size_t(pos.data() - t.data()) + pos.size();
  // Words between the forms that are not read below ("{Hosen}, formerly
  // {Hose}", "pl. of I.") end the search on the part of speech's line at
  // the bracket or end of that line.
  const std::size_t posLineEnd = posEnd;
  // Brackets (inflections, etymology, labels), domain labels, and the
  // forms that may come between them: "pl. L. {Palestr[ae]}, E.
  // {Palestras}. [NL. ...]", "a. & pron. [OE. ...]".
  for (;;) {
    skipSpace();
    if (i < t.size() && t[i] == '(') {
      // A label ("(Zool.)") or a pronunciation, which may be long but
      // holds few words ("(kl[=o]thz or kl[=o]z)").
      const std::size_t e = ParenEnd(t, i);
      const std::string_view inside = t.substr(i, e - i);
      if (e - i < 30 || (e - i < 90 && std::count(inside.begin(), inside.end(), ' ') <= 3)) {
        i = e;
        continue;
      }
      if (i >= posLineEnd) break;
      i = posLineEnd;  // a remark: "conj. (but originally a present participle)."
      continue;
    }
    if (i < t.size() && t[i] == '{') {
      const std::size_t close = t.find('}', i);
      if (close == std::string_view::npos || close - i > 60) break;
      i = close + 1;
      continue;
    }
    if (i < t.size() && t[i] == '&') {
      ++i;
      continue;
    }
    {
      // A short abbreviation ("pl.", "E.", "pron.") or a word joining forms.
      std::size_t w = i;
      while (w < t.size() && std::isalpha(static_cast<unsigned char>(t[w]))) ++w;
      const std::string_view word = t.substr(i, w - i);
      // A capitalised one is a language ("E.") within a line; at the start
      // of a line it is a sense ("Close.", "If.").
      const bool capital = w > i && std::isupper(static_cast<unsigned char>(t[i]));
      std::size_t before = i;
      while (before > 0 && t[before - 1] == ' ') --before;
      const bool lineStart = before == 0 || t[before - 1] == '\n';
      const bool abbreviation = w > i && w - i <= (capital ? 2u : 6u) && w < t.size() &&
                                t[w] == '.' && !(capital && lineStart);
      const bool joining = (word == "or" || word == "formerly" || word == "rarely" ||
                            word == "collectively" || word == "sometimes") &&
                           w < t.size() && (t[w] == ' ' || t[w] == '\n');
      if (abbreviation || joining) {
        i = w + 1;
        continue;
      }
      if (i < posLineEnd) {
        i = posLineEnd;
        continue;
      }
    }
    if (i >= t.size() || t[i] != '[') break;
    std::string utf8;
    std::size_t len = 0;
    if (DecodeCharCode(t, i, &utf8, &len)) break;  // the definition starts with a letter
    std::size_t end = 0;
    std::string_view content = BracketAt(t, i, &end);
    if (entry->etymology.empty() && LooksLikeEtymology(content)) {
      std::string ety;
      for (char c : content) ety += c == '\n' ? ' ' : c;
      std::string collapsed;
      for (char c : ety) {
        if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += c;
      }
      entry->etymology = std::string(TrimView(collapsed));
    }
    i = end;
  }
  // The rest of the first paragraph is body text.
  std::vector<Paragraph> body;
  {
    Paragraph rest;
    std::string_view r = t.substr(std::min(i, t.size()));
    std::size_t at = 0;
    while (at <= r.size()) {
      std::size_t nl = r.find('\n', at);
      if (nl == std::string_view::npos) nl = r.size();
      std::string_view line = r.substr(at, nl - at);
      if (!TrimView(line).empty()) rest.lines.push_back(line);
      at = nl + 1;
    }
    if (!rest.lines.empty()) body.push_back(rest);
  }
  for (std::size_t p = 1; p < paragraphs.size(); ++p) body.push_back(paragraphs[p]);

  // Senses: paragraphs opening with "N." are numbered senses; "(a)"
  // paragraphs continue the sense before them; quotations (deeper indent),
  // notes and synonym lists are left out. Without numbers, the first plain
  // paragraph is the one sense.
  bool numbered = false;
  bool introduction = false;
  for (const Paragraph& para : body) {
    std::string_view line0 = para.lines.empty() ? std::string_view() : para.lines[0];
    std::string_view t0 = TrimView(line0);
    if (t0.empty() || IsSourceLine(t0)) continue;
    if (IndentOf(line0) >= 8) continue;  // quotation
    if (StartsWith(t0, "Note:") || StartsWith(t0, "Syn.") || StartsWith(t0, "Syn:") ||
        StartsWith(t0, "--") || StartsWith(t0, "{"))
      continue;
    std::size_t d = 0;
    while (d < t0.size() && t0[d] >= '0' && t0[d] <= '9') ++d;
    const bool isNumber = d > 0 && d < t0.size() && t0[d] == '.';
    const bool isLetter = t0.size() > 3 && t0[0] == '(' && t0[2] == ')';
    std::string text = DropCredits(JoinLines(para.lines));
    if (isNumber) {
      numbered = true;
      std::string_view v = TrimView(std::string_view(text).substr(d + 1));
      entry->senses.emplace_back(v);
    } else if (isLetter && !entry->senses.empty()) {
      entry->senses.back() += ' ';
      entry->senses.back() += text;
    } else if (!numbered && entry->senses.empty()) {
      entry->senses.push_back(text);
      introduction = true;
    }
  }
  // An unnumbered introduction before numbered senses is not a sense.
  if (numbered && introduction && !entry->senses.empty())
    entry->senses.erase(entry->senses.begin());
  for (std::string& s : entry->senses) s = std::string(TrimView(s));
  entry->senses.erase(std::remove_if(entry->senses.begin(), entry->senses.end(),
                                     [](const std::string& s) { return s.empty(); }),
                      entry->senses.end());
}

}  // namespace

bool ReadMaybeGzipFile(const std::string& path, std::string* out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  gzbuffer(f, 1 << 17);
  out->clear();
  std::vector<char> buf(1 << 20);
  for (;;) {
    int n = gzread(f, buf.data(), unsigned(buf.size()));
    if (n < 0) {
      gzclose(f);
      return false;
    }
    if (n == 0) break;
    out->append(buf.data(), std::size_t(n));
  }
  return gzclose(f) == Z_OK;
}

Status GcideDb::Load(const std::string& path) {
  std::string text;
  if (!ReadMaybeGzipFile(path, &text))
    return Status::IoError("cannot read GCIDE " + path + " (package dict-gcide)");
  Parse(text);
  return Status::Ok();
}

void GcideDb::Parse(std::string_view text) {
  m_entries.clear();
  m_byWord.clear();
  m_bySpelling.clear();
  m_notice.clear();
  // Split into lines, then paragraphs (runs of non-blank lines).
  std::vector<Paragraph> paragraphs;
  Paragraph current;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(at, nl - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = nl + 1;
    if (TrimView(line).empty()) {
      if (!current.lines.empty()) paragraphs.push_back(std::move(current));
      current = Paragraph();
    } else {
      // A source marker closes what it credits: a sub-sense may follow a
      // quotation with no blank line between ("[1913 Webster]" / "(b) ...").
      if (!current.lines.empty() && IsSourceLine(current.lines.back()) && !IsSourceLine(line)) {
        paragraphs.push_back(std::move(current));
        current = Paragraph();
      }
      current.lines.push_back(line);
    }
  }
  if (!current.lines.empty()) paragraphs.push_back(std::move(current));

  // The licence notice: the front-matter paragraphs that speak of the GPL.
  bool inBody = false;
  std::vector<Paragraph> block;
  auto flush = [&] {
    if (block.empty()) return;
    GcideEntry entry;
    ParseBlock(block, &entry);
    block.clear();
    if (entry.headword.empty()) return;
    m_byWord[Lower(entry.headword)].push_back(uint32_t(m_entries.size()));
    for (const std::string& spelling : entry.spellings)
      m_bySpelling[Lower(spelling)].push_back(uint32_t(m_entries.size()));
    m_entries.push_back(std::move(entry));
  };
  for (Paragraph& para : paragraphs) {
    if (IsHeaderLine(para.lines[0])) {
      inBody = true;
      flush();
      block.push_back(std::move(para));
      continue;
    }
    if (!inBody) {
      std::string joined = JoinLines(para.lines);
      // Decorative rules of asterisks end some paragraphs.
      std::size_t stars = joined.find(" * *");
      if (stars != std::string::npos) joined.resize(stars);
      // The notice gives the Free Software Foundation's old address; the
      // package's copyright file, which the documents print, its current
      // one. Every copy of the notice names the current one.
      static const std::string kOldAddress =
          "59 Temple Place - Suite 330, Boston, MA 02111-1307, USA";
      if (std::size_t old = joined.find(kOldAddress); old != std::string::npos)
        joined.replace(old, kOldAddress.size(),
                       "51 Franklin St, Fifth Floor, Boston, MA 02110-1301 USA");
      if (joined.find("General Public License") != std::string::npos && m_notice.size() < 4000 &&
          m_notice.find(joined) == std::string::npos) {
        if (!m_notice.empty()) m_notice += "\n\n";
        m_notice += joined;
      }
      continue;
    }
    // A paragraph at the left margin without a headword ends the entry
    // (front matter of the next letter file).
    if (!para.lines[0].empty() && para.lines[0][0] != ' ') {
      flush();
      continue;
    }
    if (!block.empty()) block.push_back(std::move(para));
  }
  flush();
}

std::vector<uint32_t> GcideDb::Find(const std::string& lowerWord) const {
  auto it = m_byWord.find(lowerWord);
  return it == m_byWord.end() ? std::vector<uint32_t>() : it->second;
}

std::vector<uint32_t> GcideDb::FindFurtherSpelling(const std::string& lowerWord) const {
  auto it = m_bySpelling.find(lowerWord);
  return it == m_bySpelling.end() ? std::vector<uint32_t>() : it->second;
}

std::string GcideToUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string utf8;
    std::size_t len = 0;
    if (DecodeCharCode(text, i, &utf8, &len)) {
      out += utf8;
      i += len - 1;
      continue;
    }
    if (text[i] == '{' || text[i] == '}') continue;
    out += text[i];
  }
  return out;
}

namespace {

// The end of the root numbers after "[root]" at text[i]: digits with
// perhaps a letter, more numbers after "," or "&", and the stop or comma
// that closes them; i
// itself when no number follows.
std::size_t SkipRootNumbers(std::string_view text, std::size_t i) {
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  auto skipSpaces = [&](std::size_t k) {
    while (k < text.size() && (text[k] == ' ' || text[k] == '\n')) ++k;
    return k;
  };
  std::size_t j = skipSpaces(i);
  if (!isDigit(j)) return i;
  for (;;) {
    while (isDigit(j)) ++j;
    // A lettered root ("[root]151a.", "[root]170b.") when a stop or bracket
    // follows the letter.
    if (j + 1 < text.size() && text[j] >= 'a' && text[j] <= 'z' &&
        (text[j + 1] == '.' || text[j + 1] == ']'))
      ++j;
    std::size_t k = skipSpaces(j);
    if (k < text.size() && (text[k] == ',' || text[k] == '&') && isDigit(skipSpaces(k + 1))) {
      j = skipSpaces(k + 1);
      continue;
    }
    break;
  }
  if (j < text.size() && (text[j] == '.' || text[j] == ',')) ++j;
  return j;
}

}  // namespace

std::string GcideToMarkup(std::string_view source,
                          const std::function<std::string(const std::string& word)>& crossRef) {
  std::string out;
  std::string plain;  // UTF-8 waiting to be escaped
  auto flushPlain = [&] {
    if (plain.empty()) return;
    // MarkupFromUtf8 trims; keep the spaces that separate pieces.
    if (plain.front() == ' ') out += ' ';
    out += MarkupFromUtf8(plain);
    if (plain.size() > 1 && plain.back() == ' ') out += ' ';
    plain.clear();
  };
  const std::string credited = DropCredits(source);
  const std::string_view text = credited;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string utf8;
    std::size_t len = 0;
    if (c == '[' && text.compare(i, 6, "[root]") == 0) {
      // Webster's root numbers ("[root]11.", "[root]68, 245.", "[root] 77.",
      // "[root]63 & 241.") refer to a table not carried here. A root sign
      // before anything else ("b[root]-1") is mathematics and stays.
      const std::size_t j = SkipRootNumbers(text, i + 6);
      if (j != i + 6) {
        i = j - 1;
        continue;
      }
    }
    if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      // What DropCredits left of "--" is GCIDE's dash ("; -- used with out").
      while (i + 1 < text.size() && text[i + 1] == '-') ++i;
      plain += u8"\u2014";
      continue;
    }
    if (DecodeCharCode(text, i, &utf8, &len)) {
      plain += utf8;
      i += len - 1;
      continue;
    }
    if (c == '{') {
      std::size_t close = text.find('}', i + 1);
      if (close != std::string_view::npos && close - i < 80) {
        std::string word = GcideToUtf8(text.substr(i + 1, close - i - 1));
        flushPlain();
        out += crossRef ? crossRef(word) : MarkupFromUtf8(word);
        i = close;
        continue;
      }
      continue;  // an unmatched brace is dropped
    }
    if (c == '}') continue;
    plain += c;
  }
  flushPlain();
  // Collapse spaces; no space before punctuation that closes a phrase.
  std::string collapsed;
  for (char c : out) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    if ((c == ',' || c == '.' || c == ';' || c == ':' || c == ')') && !collapsed.empty() &&
        collapsed.back() == ' ')
      collapsed.pop_back();
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

}  // namespace lexvra::data
