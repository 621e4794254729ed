// Qt's rich text understands HTML 4 tables and a CSS subset (fonts,
// colours, margins, page-break-before, border-collapse); nothing here goes
// beyond it, since unknown properties are silently ignored and would make
// the pages look unlike what the source suggests.
#include "tools/docs/DocHtml.h"

#include "presentation/HtmlEscape.h"

#include "tools/common/TextReflow.h"
#include "tools/pron/PronAlphabet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

namespace lexvra::docs {
namespace {

// DocumentStyleSheet splices this one value into the rules for headings, title, subtitle, table
// header cells and key symbols, so they change colour together.
constexpr const char* kInk = "#1b355e";  // headings and rules

// Builds the text from the last digit backwards, because groups of three are counted from the
// right. Meant for counts of zero or more: a minus sign would be counted as if it were a digit.
std::string Number(long n) {
  // 65432 -> "65,432"
  std::string digits = std::to_string(n);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // The separator goes in just before the digit that opens a new group, and the test on zero
    // keeps one from landing after the last digit. For 65432 the digits 2, 3 and 4 go in first; at
    // count 3 the comma precedes 5, then 6 follows.
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}

// An empty list gives an empty string, and a single item comes back without a separator. Nothing
// is escaped here: WordColumns escapes the joined result, while PartsOfSpeechText escapes each
// item first because it wraps them in tags.
std::string Join(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
  return out;
}

// Word endings written as "-ed" keep their hyphen on the line of the
// ending: a hyphen that starts a word becomes a non-breaking hyphen.
std::string KeepEndings(const std::string& html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    // The input is already markup, so the ">" that closes a tag counts as the start of a word just
    // as a space or an opening bracket does: "<i>-ed" is changed. The hyphen in "kick-off" follows
    // a letter and stays as it is, and so does a hyphen before a digit, a capital or the end of
    // the text.
    bool starts = i == 0 || html[i - 1] == ' ' || html[i - 1] == '(' || html[i - 1] == '>';
    bool letter = i + 1 < html.size() && html[i + 1] >= 'a' && html[i + 1] <= 'z';
    // Other bytes are copied one by one, so multi-byte UTF-8 characters such as the phonetic
    // symbols pass through whole.
    out += html[i] == '-' && starts && letter ? std::string("&#x2011;") : std::string(1, html[i]);
  }
  return out;
}

// Takes plain text and escapes it. The style sheet gives h1 a page break before it, so each call
// also starts a new page; use Sub for a title that should stay on the current page.
std::string Heading(const std::string& text) {
  return "<h1>" + HtmlEscape(text) + "</h1>\n";
}
// Escaping has to come before KeepEndings. The other way round, the "&" of the inserted "&#x2011;"
// would itself be escaped and the reader would see the code instead of a hyphen.
std::string Sub(const std::string& text) {
  return "<h2>" + KeepEndings(HtmlEscape(text)) + "</h2>\n";
}
// Takes finished HTML, unlike Heading and Sub, so that callers can pass tags and entities. Text
// that comes from data must go through HtmlEscape before it gets here.
std::string Para(const std::string& html) {
  return "<p>" + KeepEndings(html) + "</p>\n";
}
// The class selects the serif face in the style sheet, which is needed for the marks to be placed
// properly. Takes plain text in display notation; converting it with pron::IpaToDisplay is left to
// the caller.
std::string Ipa(const std::string& text) {
  return "<span class=\"ipa\">" + HtmlEscape(text) + "</span>";
}

// A table with a header row; cells are HTML.
std::string Table(const std::vector<std::string>& headers,
                  const std::vector<std::vector<std::string>>& rows, const char* widths = nullptr) {
  std::string html =
      "<table class=\"grid\" width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" "
      "border=\"1\">\n<thead><tr>";
  std::vector<std::string> w;
  // Cuts the comma-separated percentages into one item per column. The loop condition is "<=" with
  // a missing comma read as the end of the text, so the last item is taken too: "26,74" gives "26"
  // from position 0 and "74" from position 3, then position 6 is past the size of 5 and the loop
  // ends.
  if (widths) {
    std::string all = widths;
    std::size_t at = 0;
    while (at <= all.size()) {
      std::size_t comma = all.find(',', at);
      if (comma == std::string::npos) comma = all.size();
      w.push_back(all.substr(at, comma - at));
      at = comma + 1;
    }
  }
  for (std::size_t i = 0; i < headers.size(); ++i) {
    html += "<th";
    // Columns beyond the end of the width list, or all of them when no list is given, get no width
    // attribute and are left for the layout to size.
    if (i < w.size()) html += " width=\"" + w[i] + "%\"";
    html += ">" + headers[i] + "</th>";
  }
  html += "</tr></thead>\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows count from 0, so the shading starts with the second row and then falls on every other
    // one.
    html += r % 2 ? "<tr class=\"odd\">" : "<tr>";
    // The number of cells is not compared with the number of headers, so the caller must give each
    // row one cell per header.
    for (const std::string& cell : rows[r]) html += "<td>" + cell + "</td>";
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

// A long list of (word, forms) pairs in `across` column pairs, filled
// down each column first in blocks of `down` rows, so that a page reads
// like a printed word list.
std::string WordColumns(const std::vector<FormRow>& rows, const char* wordHeader,
                        const char* formsHeader, int across, std::size_t down) {
  std::string html;
  // Both across and down must be above zero, since the loop below advances by this product and
  // across is also a divisor. With 2 across and 45 down a block holds 90 rows. An empty list
  // yields no markup at all, not even a header.
  const std::size_t perBlock = down * static_cast<std::size_t>(across);
  for (std::size_t start = 0; start < rows.size(); start += perBlock) {
    std::size_t inBlock = std::min(perBlock, rows.size() - start);
    // Rounds up, so that a short last block is shared out among its columns instead of filling the
    // first one to full depth. With 100 rows, 2 across and 45 down, the first block has height (90
    // + 1) / 2 = 45, and the second holds 10 rows at height (10 + 1) / 2 = 5.
    std::size_t height = (inBlock + across - 1) / across;
    html +=
        "<table class=\"words\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n<thead><tr>";
    for (int c = 0; c < across; ++c) {
      html += std::string("<th align=\"left\">") + wordHeader + "</th><th align=\"left\">" +
              formsHeader + "</th>";
      // A narrow empty column separates neighbouring pairs. The body rows below add a matching
      // empty cell under the same condition; the two must agree or the cells shift against their
      // headers.
      if (c + 1 < across) html += "<th width=\"3%\"></th>";
    }
    html += "</tr></thead>\n";
    for (std::size_t r = 0; r < height; ++r) {
      html += r % 2 ? "<tr class=\"odd\">" : "<tr>";
      for (int c = 0; c < across; ++c) {
        // HTML is written row by row while the list runs down the columns, so each step to the
        // right skips a whole column height. In a block that starts at 90 with height 5, the first
        // table row shows items 90 and 95, the second 91 and 96.
        std::size_t i = start + static_cast<std::size_t>(c) * height + r;
        // The last places of a short block may have no item: 11 rows in 2 columns have height 6,
        // and the sixth row asks for item 11 in its second column. Empty cells are written there
        // to keep the column count even across the table.
        if (i < start + inBlock) {
          html += "<td><b>" + HtmlEscape(rows[i].word) + "</b></td><td>" +
                  HtmlEscape(Join(rows[i].forms, ", ")) + "</td>";
        } else {
          html += "<td></td><td></td>";
        }
        if (c + 1 < across) html += "<td></td>";
      }
      html += "</tr>\n";
    }
    // Each block is a table of its own with its own header row, and this small paragraph keeps it
    // apart from whatever comes next.
    html += "</table>\n<p class=\"gap\">&nbsp;</p>\n";
  }
  return html;
}

// --- Front matter -------------------------------------------------------------

std::string TitlePage(const char* subtitle, const char* blurb) {
  // Both arguments are inserted as HTML without escaping, which lets the blurb carry bullet
  // entities. The page is not closed off here: the page break belongs to the first Heading that
  // follows. The height of the title on the page comes from the top margin of the titlespace
  // class.
  std::string html;
  html += "<p class=\"titlespace\">&nbsp;</p>\n";
  html += "<p class=\"title\" align=\"center\">Lexivara</p>\n";
  html += "<p class=\"edition\" align=\"center\">Vantine Edition</p>\n";
  html += "<p class=\"rule\" align=\"center\">&#x2014;&#x2002;&#x2766;&#x2002;&#x2014;</p>\n";
  html += std::string("<p class=\"subtitle\" align=\"center\">") + subtitle + "</p>\n";
  html += std::string("<p class=\"blurb\" align=\"center\">") + blurb + "</p>\n";
  return html;
}

std::string AboutSection(const FrontMatterFacts& facts) {
  std::string html = Heading("About this dictionary");
  // Holds the sentence on the size of the dictionary and starts with a space, because it is
  // appended to the end of the first paragraph. Without an entry count it stays empty, and that
  // paragraph ends after the word games.
  std::string size;
  // Each figure appears only when it is above zero, and the later ones only inside the earlier.
  // Counts of 65432, 20000 and 19990 read "It holds 65,432 entries; 20,000 of them have a recorded
  // pronunciation, in 19,990 distinct recordings." When the last two are equal the final clause is
  // dropped, as it would add nothing.
  if (facts.entryCount > 0) {
    size = " It holds " + Number(facts.entryCount) + " entries";
    if (facts.soundedEntryCount > 0) {
      size += "; " + Number(facts.soundedEntryCount) + " of them have a recorded pronunciation";
      // Spellings that differ only in capitals and are said alike (china,
      // China) share one; a part of speech said otherwise has its own.
      if (facts.recordingCount > 0 && facts.recordingCount != facts.soundedEntryCount)
        size += ", in " + Number(facts.recordingCount) + " distinct recordings";
    }
    size += ".";
  }
  html += Para(
      "Lexivara (Vantine Edition) is a dictionary of English for the desktop: type a word or a "
      "pattern and the alphabetical list of headwords moves to it; read the entry, with its "
      "pronunciation, its senses, examples, synonyms and opposites, the words derived from it, "
      "the phrases and phrasal verbs it begins, and where it comes from; search the full text of "
      "every entry; listen to the recorded pronunciations; and play four word games." +
      size);
  html += Para(
      "The dictionary is built on your own computer from open data that the Debian packages "
      "install, and from nothing else:");
  html += "<ul>\n";
  html +=
      "<li><b>WordNet 3.0</b> (package <i>wordnet-base</i>): the headwords, their senses "
      "grouped by part of speech, definitions and examples, synonyms, opposites and related "
      "words, derivatives, and the phrases and phrasal verbs; with the tagged sense counts of "
      "<i>wordnet-sense-index</i>, which put the commonest sense first.</li>\n";
  html +=
      "<li><b>GCIDE</b>, the GNU Collaborative International Dictionary of English (package "
      "<i>dict-gcide</i>): the origins of words, and the senses of the small common words that "
      "WordNet leaves out, such as <i>the</i>, <i>of</i>, <i>and</i> and <i>because</i>.</li>\n";
  html +=
      "<li><b>SCOWL</b>, Spell Checker Oriented Word Lists (package <i>scowl</i>): which "
      "inflected forms exist, which words are common, and the British and American "
      "spellings.</li>\n";
  html +=
      "<li><b>espeak-ng</b> (package <i>espeak-ng</i>): the pronunciation of every headword "
      "in British English, and the recordings.</li>\n";
  html += "</ul>\n";
  html += Para(
      "Because GCIDE is published under the GNU General Public License, the dictionary built from "
      "it is covered by that licence as well. The notices of all four sources are printed in full "
      "at the end of this document. The companion document, <i>Encyclopedic and Language "
      "Information</i>, gives tables of irregular forms and of British and American spellings "
      "drawn from the same sources.");
  html += Sub("Finding words");
  // These promises describe the forms that WordIndexBuilder in tools/data/WordIndex.h collects:
  // inflections, derivatives, phrases with their hyphenated spellings, and regional spellings. If
  // the index stops covering one of them, this paragraph has to change as well.
  html += Para(
      "Inflected forms, derivatives, the words of phrases and British and American "
      "spellings all lead to their entries: typing <i>went</i>, <i>children</i>, "
      "<i>colour</i> or <i>color</i>, <i>happily</i> or <i>kick-off</i> finds the "
      "entry that holds it. The characters * and ? in the search box match any letters "
      "and any one letter.");
  return html;
}

// The parts of speech as the entries name them: the four of the word
// lists first, then those of the small words, each in the order of use.
std::string PartsOfSpeechText(const std::vector<std::string>& used) {
  // Decides which group a label falls in: a label spelled exactly as one of these four is a main
  // part of speech, and any other is treated as one of the small words.
  static const char* const kMain[] = {"noun", "verb", "adjective", "adverb"};
  // Used only when the caller supplies no labels; otherwise the labels found in the entries are
  // printed, including ones not in this list.
  static const char* const kUsual[] = {
      "pronoun",     "determiner",       "preposition",        "conjunction",
      "exclamation", "definite article", "indefinite article", "auxiliary verb",
      "modal verb",  "contraction",      "infinitive marker"};
  std::vector<std::string> main;
  std::vector<std::string> small;
  auto isMain = [](const std::string& label) {
    return std::find(std::begin(kMain), std::end(kMain), label) != std::end(kMain);
  };
  if (used.empty()) {
    main.assign(std::begin(kMain), std::end(kMain));
    small.assign(std::begin(kUsual), std::end(kUsual));
  } else {
    // Appending in the order received keeps the caller's ranking inside each group. With noun,
    // adjective, pronoun, verb the main list becomes noun, adjective, verb and the small list
    // holds pronoun.
    for (const std::string& label : used) (isMain(label) ? main : small).push_back(label);
  }
  auto list = [](const std::vector<std::string>& labels) {
    std::vector<std::string> items;
    // The labels can come from the dictionary's entries, so they are escaped before the tags are
    // put around them; Join then adds plain separators.
    for (const std::string& label : labels) items.push_back("<i>" + HtmlEscape(label) + "</i>");
    return Join(items, ", ");
  };
  std::string text = "In red on a line of its own: " + list(main);
  if (!small.empty()) text += "; for the small words " + list(small);
  return text + ".";
}

// The entry is fixed text, not read from the built dictionary, so a change in how entries are laid
// out must be copied here by hand. Its look depends on the classes entry, hw, pos, sense, section
// and xref in DocumentStyleSheet.
std::string SampleEntry() {
  auto number = [](int n) {
    // The non-breaking spaces inside the span widen the dark background on both sides of the
    // number; the one after the span separates it from the definition.
    return "<span class=\"sense\">&nbsp;" + std::to_string(n) + "&nbsp;</span>&nbsp;";
  };
  auto section = [](const char* name) {
    return std::string("<span class=\"section\">&nbsp;") + name + "&nbsp;</span>";
  };
  std::string e;
  e += "<table class=\"entry\" width=\"100%\" cellspacing=\"0\" cellpadding=\"10\" "
       "border=\"1\"><tr><td>\n";
  // The pronunciation passes through pron::IpaToDisplay, as the examples in KeyRows do, so the
  // sample follows the notation of the key. ReadingSection writes its own "/rʌn/" by hand and
  // needs the same care if the conversion changes. The picture is referred to by the name
  // kSpeakerImage, which whatever renders the page must be able to resolve.
  e += "<p class=\"entry\"><span class=\"hw\">run</span>&nbsp; " +
       Ipa("/" + pron::IpaToDisplay("ɹˈʌn") + "/") + " <img src=\"" + kSpeakerImage +
       "\" width=\"15\" height=\"12\"></p>\n";
  e += "<p class=\"entry\"><span class=\"pos\">verb</span></p>\n";
  e += "<p class=\"entry\">" + number(1) +
       "move fast by using one's feet, with one foot off the ground at any given time: "
       "'Don't run&#x2014;you'll be out of breath'; 'The children ran to the store'</p>\n";
  e += "<p class=\"entryindent\">Synonyms: <span class=\"xref\">scarper</span>, "
       "<span class=\"xref\">scat</span>, <span class=\"xref\">take to the woods</span></p>\n";
  e += "<p class=\"entry\">" + number(2) +
       "flee; take to one's heels; cut and run: 'If you see this man, run!'</p>\n";
  e += "<p class=\"entry\"><span class=\"pos\">noun</span></p>\n";
  e += "<p class=\"entry\">" + number(1) +
       "a score in baseball made by a runner touching all four bases safely: "
       "'the Yankees scored 3 runs in the bottom of the 9th'</p>\n";
  e += "<p class=\"entryhead\">" + section("DERIVATIVES") + "</p>\n";
  e += "<p class=\"entryindent\"><b>runner</b>, <b>running</b></p>\n";
  e += "<p class=\"entryhead\">" + section("PHRASAL VERBS") + "</p>\n";
  e += "<p class=\"entryindent\"><b>run away</b>&nbsp; " + number(1) +
       "leave suddenly and as if in a hurry</p>\n";
  e += "<p class=\"entryhead\">" + section("ORIGIN") + "</p>\n";
  e +=
      "<p class=\"entryindent\">OE. rinnen, rennen. AS. rinnan to flow, and iernan, irnan, to run; "
      "akin to D. runnen, rennen, OHG. rinnan, G. rinnen, Icel. renna, Goth. rinnan.</p>\n";
  e += "</td></tr></table>\n";
  return e;
}

std::string ReadingSection(const FrontMatterFacts& facts) {
  std::string html = Heading("How to read an entry");
  html += Para(
      "Every entry follows the same plan. Here is a shortened entry, with its parts "
      "explained below.");
  html += SampleEntry();
  html += "<p class=\"gap\"></p>\n";
  // The rows explain the parts in the order in which they appear in the sample above. Cells go to
  // Table unescaped, so they may hold markup. Only the part-of-speech row depends on the facts
  // passed in; the rest is fixed wording.
  std::vector<std::vector<std::string>> rows = {
      {"<b>Headword</b>",
       "The word in bold at the head of the entry. A word written with and "
       "without a capital letter (<i>china</i>, <i>China</i>) has two entries, "
       "the second with a small raised number."},
      {"<b>Pronunciation</b>",
       "Between slashes, in the alphabet of the pronunciation key (next "
       "section): " +
           Ipa("/rʌn/") + "."},
      {"<b>Speaker</b>", "<img src=\"" + std::string(kSpeakerImage) +
                             "\" width=\"15\" height=\"12\"> Click the word or the picture to "
                             "hear it spoken. Common words have recordings."},
      {"<b>Part of speech</b>", PartsOfSpeechText(facts.partsOfSpeech)},
      {"<b>Senses</b>",
       "Numbered in each part of speech, the commonest first. A label in "
       "brackets before a definition names the subject or usage it belongs "
       "to. Examples follow the definition in single quotes."},
      {"<b>Synonyms, Opposite, See also, Type of</b>",
       "Words of the same meaning, of the opposite meaning, related words and the wider kind "
       "the sense belongs to. Those printed in blue have entries of their own: click one to go "
       "there."},
      {"<b>DERIVATIVES</b>", "Words formed from the headword, such as nouns from verbs."},
      {"<b>PHRASES</b>, <b>PHRASAL VERBS</b>",
       "Expressions of more than one word that begin with the headword, each with its senses; "
       "a verb with a particle (<i>run away</i>, <i>give up</i>) is a phrasal verb."},
      {"<b>ORIGIN</b>",
       "Where the word comes from, after GCIDE; the languages are abbreviated "
       "as listed under Abbreviations."},
  };
  html += Table({"Part", "What it shows"}, rows, "26,74");
  return html;
}

// Makes the table for one group of the pronunciation key. The rows are collected first and laid
// out afterwards, because the split into two halves needs their number.
std::string KeyRows(const char* group) {
  std::vector<std::vector<std::string>> rows;
  for (const pron::KeySymbol& k : pron::PronunciationKey()) {
    // The group is compared as text and must match exactly; a name that no symbol carries would
    // give a table with a header and no rows.
    if (std::string(k.group) != group) continue;
    // A symbol that is a single space would look like an empty cell, so a visible sign takes its
    // place. PronunciationSection explains that sign below the table of marks, and the two must
    // use the same character.
    std::string symbol = std::string(k.shows) == " " ? "␣" : k.shows;  // open box
    rows.push_back({"<span class=\"keysym\">" + HtmlEscape(symbol) + "</span>",
                    "<i>" + HtmlEscape(k.example) + "</i>",
                    Ipa("/" + pron::IpaToDisplay(k.exampleIpa) + "/")});
  }
  // Two side-by-side halves keep the key on few pages.
  std::size_t half = (rows.size() + 1) / 2;
  // Seven columns: three for the left half, a blank divider and three for the right. The widths
  // add up to 100: 9 + 16 + 23, then 4, then 9 + 16 + 23. Each collected row must therefore have
  // exactly three cells.
  std::string html =
      "<table class=\"grid key\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\">\n"
      "<thead><tr><th width=\"9%\">Symbol</th><th width=\"16%\">as in</th><th width=\"23%\">"
      "pronounced</th><th width=\"4%\" class=\"blank\"></th><th width=\"9%\">Symbol</th>"
      "<th width=\"16%\">as in</th><th width=\"23%\">pronounced</th></tr></thead>\n";
  for (std::size_t r = 0; r < half; ++r) {
    html += r % 2 ? "<tr class=\"odd\">" : "<tr>";
    for (const std::string& cell : rows[r]) html += "<td>" + cell + "</td>";
    html += "<td class=\"blank\"></td>";
    // The left half takes the extra row when the number is odd. With 7 rows half is 4: the left
    // side shows 0 to 3 and the right side 4 to 6, and the fourth line, where 3 + 4 is not below
    // 7, gets three empty cells.
    if (r + half < rows.size()) {
      for (const std::string& cell : rows[r + half]) html += "<td>" + cell + "</td>";
    } else {
      html += "<td></td><td></td><td></td>";
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

std::string PronunciationSection() {
  std::string html = Heading("Pronunciation");
  // The transcriptions in the running text of this section are typed in display notation and go
  // straight to Ipa. Only the key tables convert theirs, so a change to pron::IpaToDisplay has to
  // be repeated by hand in these paragraphs and notes.
  html += Para(
      "Pronunciations are given in British English, between slashes, in the "
      "International Phonetic Alphabet as British dictionaries print it. Each symbol "
      "stands for one sound, whatever the spelling: " +
      Ipa("/kat/") + " <i>cat</i>, " + Ipa("/ˈkʌmpəni/") + " <i>company</i>.");
  html += Sub("Vowels");
  // The three names passed to KeyRows must be those used in pron::PronunciationKey(). A symbol in
  // a group other than vowel, consonant or mark would not be printed anywhere in this section.
  html += KeyRows("vowel");
  html += "<p class=\"gap\">&nbsp;</p>\n";
  html += Sub("Consonants");
  html += KeyRows("consonant");
  html += "<p class=\"gap\">&nbsp;</p>\n";
  html += Sub("Marks");
  html += KeyRows("mark");
  html += Para(
      "<span class=\"ipa\">␣</span> stands for the narrow space between the words "
      "of a phrase.");
  html += Sub("Notes");
  html += "<ul>\n";
  html += "<li>" + Ipa("ˈ") + " stands before the syllable with the main stress, " + Ipa("ˌ") +
          " before a syllable with a lighter stress: " + Ipa("/ˌʌndəˈstand/") +
          " <i>understand</i>. Words of one syllable carry no stress mark.</li>\n";
  html += "<li>" + Ipa("ː") + " marks a long vowel: " + Ipa("/siː/") + " <i>see</i>, " +
          Ipa("/nəːs/") + " <i>nurse</i>.</li>\n";
  html += "<li>" + Ipa("(ə)") +
          " is a weak vowel that careful speech sounds and quick speech "
          "drops, so that the next consonant makes a syllable of its own: " +
          Ipa("/ˈbɒt(ə)l/") + " <i>bottle</i>, " + Ipa("/ˈbʌt(ə)n/") + " <i>button</i>.</li>\n";
  html += "<li>" + Ipa("ɑ̃") + " and " + Ipa("ɔ̃") +
          " are the nasal vowels of words taken "
          "from French: " +
          Ipa("/ˈkwɑːsɑ̃/") + " <i>croissant</i>.</li>\n";
  html += "<li>" + Ipa("x") +
          " is the sound at the end of Scottish <i>loch</i> and German "
          "<i>Bach</i>.</li>\n";
  html += "<li>" + Ipa("r") +
          " is written wherever the spelling has a sounded r; in British "
          "speech it is not sounded before a consonant or at the end of a word, and the "
          "transcriptions leave it out there: " +
          Ipa("/kɑː/") + " <i>car</i>.</li>\n";
  html += "</ul>\n";
  html += Para(
      "The pronunciations are made by the speech synthesiser espeak-ng from the "
      "spelling and its own pronunciation dictionary; for rare words, names and words "
      "from other languages they show how the synthesiser reads the word and may differ "
      "from how it is usually said.");
  html += Sub("Recorded pronunciations");
  // The conversion to std::string is needed for the joining to compile, since "+" cannot join two
  // character arrays.
  html += Para("Common words have a recording, marked by the speaker picture " +
               std::string("<img src=\"") + kSpeakerImage +
               "\" width=\"15\" height=\"12\"> after the pronunciation. The recordings are "
               "spoken by espeak-ng's British English voice and stored in the file "
               "<i>lexvra.snd</i> beside the dictionary; without that file the entries are "
               "shown as usual and nothing plays.");
  return html;
}

std::string AbbreviationSection() {
  std::string html = Heading("Abbreviations");
  html += Para(
      "Parts of speech and labels are written in full. The ORIGIN sections, which come "
      "from GCIDE, abbreviate the names of languages and a few common words:");
  // The rows are printed in the order written here, because WordColumns does not sort. A new
  // abbreviation must be put in its place by hand.
  static const char* const kAbbreviations[][2] = {
      {"Ar.", "Arabic"},
      {"Armor.", "Armorican (Breton)"},
      {"AS.", "Anglo-Saxon"},
      {"cf., Cf.", "compare"},
      {"D.", "Dutch"},
      {"Dan.", "Danish"},
      {"dim.", "diminutive"},
      {"E.", "English"},
      {"F.", "French"},
      {"fr.", "from"},
      {"G.", "German"},
      {"Gael.", "Gaelic"},
      {"Goth.", "Gothic"},
      {"Gr.", "Greek"},
      {"Heb.", "Hebrew"},
      {"Icel.", "Icelandic"},
      {"imp.", "imperfect (past tense)"},
      {"Ir.", "Irish"},
      {"It.", "Italian"},
      {"L.", "Latin"},
      {"LG.", "Low German"},
      {"Lith.", "Lithuanian"},
      {"LL.", "Late Latin"},
      {"MHG.", "Middle High German"},
      {"NL.", "New Latin"},
      {"Obs.", "obsolete"},
      {"OE.", "Old English"},
      {"OF.", "Old French"},
      {"OFries.", "Old Frisian"},
      {"OHG.", "Old High German"},
      {"orig.", "originally"},
      {"OS.", "Old Saxon"},
      {"p. p.", "past participle"},
      {"perh.", "perhaps"},
      {"Per.", "Persian"},
      {"Pg.", "Portuguese"},
      {"pref.", "prefix"},
      {"prob.", "probably"},
      {"Prov.", "Provençal"},
      {"Russ.", "Russian"},
      {"Scot.", "Scottish"},
      {"Skr.", "Sanskrit"},
      {"Sp.", "Spanish"},
      {"Sw.", "Swedish"},
      {"W.", "Welsh"},
  };
  // Derived from the array itself, so adding or removing a line needs no other change.
  constexpr std::size_t kCount = sizeof(kAbbreviations) / sizeof(kAbbreviations[0]);
  std::vector<FormRow> rows;
  // Each meaning becomes a list of one form, which lets the layout for irregular forms serve for
  // abbreviations too.
  for (std::size_t i = 0; i < kCount; ++i)
    rows.push_back({kAbbreviations[i][0], {kAbbreviations[i][1]}});
  // The 45 abbreviations fit into one block of 2 times 30. Its height is (45 + 1) / 2 = 23, so the
  // left column runs to "LL.", the right one starts at "MHG.", and the last place on the right is
  // empty.
  html += WordColumns(rows, "Abbreviation", "Meaning", 2, 30);
  return html;
}

std::string SourcesSection(const FrontMatterFacts& facts) {
  std::string html = Heading("Sources and licences");
  html += Para(
      "The notices below are reproduced as the packages that supply the data carry "
      "them, as their licences require.");
  html += Sub("WordNet 3.0");
  html += Para(
      "WordNet is a lexical database of English from the Cognitive Science Laboratory "
      "of Princeton University.");
  // This notice and the one for GCIDE are reflowed, so their original line breaks are replaced by
  // paragraphs that fit the page. ReflowToParagraphs does the escaping, so the text must be passed
  // in plain.
  html += "<div class=\"licence\">" + ReflowToParagraphs(facts.wordnetLicence) + "</div>\n";
  html += Sub("GCIDE, the GNU Collaborative International Dictionary of English");
  html += "<div class=\"licence\">" + ReflowToParagraphs(facts.gcideNotice) + "</div>\n";
  html += Sub("SCOWL, Spell Checker Oriented Word Lists");
  // This notice and the one for espeak-ng keep their line breaks and spacing in a pre block.
  // Escaping is still needed there, as "<" and "&" are read as markup inside pre as well.
  html += "<pre>" + HtmlEscape(facts.scowlNotice) + "</pre>\n";
  html += Sub("espeak-ng");
  html += Para(
      "The speech synthesiser espeak-ng is free software under the GNU General Public "
      "License, version 3 or later; its notice follows.");
  html += "<pre>" + HtmlEscape(facts.espeakNotice) + "</pre>\n";
  return html;
}

// --- Language information ------------------------------------------------------

std::string LanguageIntro(const LanguageTables& t) {
  std::string html = Heading("About these tables");
  // The size level named in this text is fixed wording and is not read from the tables. If the
  // selection of common words changes, the sentence must be changed with it.
  html += Para(
      "The tables that follow are drawn from the same open data as the dictionary. "
      "Irregular forms come from the exception lists of WordNet 3.0, which name every "
      "inflected form that the regular rules of English spelling do not make; the "
      "tables keep the common words (SCOWL size level " +
      std::string("50 or below") +
      ") and leave out forms that only double a consonant "
      "or change y to i. British and American spellings come from SCOWL's regional "
      "word lists.");
  html += Sub("The word lists in figures");
  // The order must match the index order of t.lemmas and t.exceptionForms: noun, verb, adjective,
  // adverb. The loop pairs them by position alone.
  static const char* const kPos[] = {"Nouns", "Verbs", "Adjectives", "Adverbs"};
  std::vector<std::vector<std::string>> rows;
  long lemmas = 0;
  long forms = 0;
  for (int p = 0; p < 4; ++p) {
    rows.push_back({kPos[p], Number(t.lemmas[p]), Number(t.exceptionForms[p])});
    // The totals are the plain sums of the four rows above the last line.
    lemmas += t.lemmas[p];
    forms += t.exceptionForms[p];
  }
  rows.push_back({"<b>All parts of speech</b>", "<b>" + Number(lemmas) + "</b>",
                  "<b>" + Number(forms) + "</b>"});
  html += Table({"WordNet 3.0", "Words and phrases", "Irregular forms listed"}, rows, "40,30,30");
  html += "<p class=\"gap\"></p>\n";
  std::vector<std::vector<std::string>> levels;
  long total = 0;
  // Chosen by the position of a level in the list, not by its number. The empty first item is a
  // filler, because the index is raised before it is used: the first level takes item 1, the tenth
  // takes item 10.
  static const char* const kMeaning[] = {"",
                                         "the most common words",
                                         "very common",
                                         "common",
                                         "common",
                                         "common: the size of a small dictionary",
                                         "less common",
                                         "less common",
                                         "uncommon",
                                         "rare",
                                         "very rare"};
  int index = 0;
  // The running total is right for "up to this level" only when the levels come in rising order.
  // Counts of 4000 and 8000 for the first two give totals of 4,000 and 12,000. From the eleventh
  // level on, the last column stays empty, which also keeps the index inside the array of 11
  // items.
  for (const auto& [level, count] : t.scowlWordsByLevel) {
    total += count;
    ++index;
    levels.push_back(
        {std::to_string(level), Number(count), Number(total), index < 11 ? kMeaning[index] : ""});
  }
  html += Table({"SCOWL size level", "Words first found there", "Words up to this level", "Use"},
                levels, "22,24,24,30");
  return html;
}

// Each of the three Heading calls opens a new page, so verbs, plurals and comparison can be found
// separately in print.
std::string FormsSection(const LanguageTables& t) {
  std::string html = Heading("Irregular verbs");
  html += Para(
      "Common verbs whose past tense, past participle or other forms are not made by "
      "adding -s, -ed and -ing. A verb may have more than one accepted form "
      "(<i>dreamed</i> and <i>dreamt</i>); those are listed together.");
  html += WordColumns(t.irregularVerbs, "Verb", "Irregular forms", 2, 45);
  html += Heading("Irregular plurals");
  html += Para("Common nouns whose plural is not made by adding -s or -es.");
  for (const FormGroup& group : t.irregularPlurals) {
    // A group without rows is left out altogether; otherwise its title and note would stand above
    // nothing.
    if (group.rows.empty()) continue;
    html += Sub(group.title);
    // The note is plain text and Para expects HTML, so it is escaped here. The title needs no such
    // step because Sub escapes it.
    html += Para(HtmlEscape(group.note));
    html += WordColumns(group.rows, "Singular", "Plural", 2, 45);
  }
  html += Heading("Irregular comparison");
  html += Para(
      "Adjectives and adverbs whose comparative and superlative are not made with "
      "-er and -est (or <i>more</i> and <i>most</i>). WordNet's lists leave out the "
      "forms of the quantity words: <i>many</i> and <i>much</i> have <i>more</i> and "
      "<i>most</i>, <i>little</i> has <i>less</i> and <i>least</i>.");
  html += WordColumns(t.irregularComparisons, "Word", "Comparative and superlative", 2, 45);
  return html;
}

std::string SpellingSection(const LanguageTables& t) {
  std::string html = Heading("British and American spelling");
  html += Para(
      "Words that British and American English spell differently, grouped by the kind "
      "of difference. The dictionary finds each word under either spelling. Only words "
      "common in both regions are listed.");
  // The groups are gone through twice in the same order: first for a summary with the number of
  // words in each, then for the full lists. The summary cells are escaped here because Table
  // inserts them as they are.
  std::vector<std::vector<std::string>> summary;
  for (const FormGroup& group : t.spellings)
    summary.push_back({HtmlEscape(group.title), "<i>" + HtmlEscape(group.note) + "</i>",
                       Number(static_cast<long>(group.rows.size()))});
  html += Table({"Difference", "For example", "Words"}, summary, "34,50,16");
  for (const FormGroup& group : t.spellings) {
    html += Sub(group.title);
    // In these rows the word is the British spelling and the forms are the American ones, so
    // several American spellings would be joined with commas in one cell.
    html += WordColumns(group.rows, "British", "American", 2, 45);
  }
  return html;
}

}  // namespace

// Expects plain text: ReflowParagraphs divides it, and each paragraph is escaped before its tags
// are added. The result goes inside the licence div, whose style sets the smaller type.
std::string ReflowToParagraphs(const std::string& text) {
  std::string html;
  for (const std::string& paragraph : ReflowParagraphs(text))
    html += "<p>" + HtmlEscape(paragraph) + "</p>\n";
  return html;
}

// Cuts a notice out of a longer text, from the line that contains "from" up to, but not including,
// the first line that begins with "to". For "a\nx START\nbody\nEND z" with START and END the
// result is "x START\nbody", or just "body" with dropFirst. An empty "to" means up to the end of
// the text.
std::string ExtractNotice(const std::string& text, const std::string& from, const std::string& to,
                          bool dropFirst) {
  std::size_t start = text.find(from);
  // When the opening marker is not found the whole text comes back unchanged, so the document
  // prints too much rather than no notice.
  if (start == std::string::npos) return text;
  // Moves back to the beginning of the line, as the marker may stand in the middle of it. In the
  // example above the marker is found at 4, the newline before it is at 1, and the notice starts
  // at 2. Without an earlier newline it starts at 0.
  start = text.rfind('\n', start);
  start = start == std::string::npos ? 0 : start + 1;
  if (dropFirst) {
    std::size_t nl = text.find('\n', start);
    // If the marker's line is the last one and has no newline, nothing is left after it and the
    // result is empty.
    start = nl == std::string::npos ? text.size() : nl + 1;
  }
  std::size_t end = text.size();
  if (!to.empty()) {
    // Checks only the starts of lines, so the closing words may occur inside a line without ending
    // the notice. The search begins with the first line kept: if that line itself begins with
    // "to", the notice is empty.
    std::size_t at = start;
    while (at < text.size()) {
      if (text.compare(at, to.size(), to) == 0) {
        end = at;
        break;
      }
      std::size_t nl = text.find('\n', at);
      // On the last line there is nothing further to check, and the end stays at the end of the
      // text, so a closing marker that is absent gives everything from the start onwards.
      if (nl == std::string::npos) break;
      at = nl + 1;
    }
  }
  // The end cannot lie before the start, since the search only moves forward from it. Trailing
  // newlines and spaces are then removed, which leaves no blank lines at the foot of a pre block.
  std::string notice = text.substr(start, end - start);
  while (!notice.empty() && (notice.back() == '\n' || notice.back() == ' ')) notice.pop_back();
  return notice;
}

std::string DocumentStyleSheet() {
  // A std::string is needed here because "+" cannot join a string literal to a character pointer;
  // with it, the literals between the colours are joined in turn.
  std::string ink = kInk;
  // The class names are a contract with the functions above, which write them into the markup;
  // renaming one means changing both places. The page break in the h1 rule is what separates the
  // sections and gives the title a page to itself.
  return "body { font-family: 'DejaVu Serif'; font-size: 10pt; color: #1a1a1a; }\n"
         "h1 { font-family: 'DejaVu Sans'; font-size: 17pt; font-weight: bold; color: " +
         ink +
         "; page-break-before: always; margin-top: 0px; margin-bottom: 14px; }\n"
         "h2 { font-family: 'DejaVu Sans'; font-size: 12pt; font-weight: bold; color: " +
         ink +
         "; margin-top: 16px; margin-bottom: 6px; }\n"
         "p { margin-top: 0px; margin-bottom: 7px; line-height: 125%; }\n"
         "li { margin-bottom: 4px; }\n"
         "p.gap { margin-bottom: 0px; font-size: 7pt; }\n"
         "p.titlespace { font-size: 10pt; margin-top: 190px; }\n"
         "p.title { font-family: 'DejaVu Serif'; font-size: 40pt; font-weight: bold; color: " +
         ink +
         "; margin-bottom: 2px; }\n"
         "p.edition { font-family: 'DejaVu Sans'; font-size: 15pt; color: #555555; "
         "margin-bottom: 18px; }\n"
         "p.rule { font-size: 16pt; color: #8a6d3b; margin-bottom: 30px; }\n"
         "p.subtitle { font-family: 'DejaVu Sans'; font-size: 19pt; color: " +
         ink +
         "; margin-bottom: 14px; }\n"
         "p.blurb { font-size: 11pt; font-style: italic; color: #444444; }\n"
         "table.grid { border-collapse: collapse; border-color: #9aa6b8; border-style: solid; }\n"
         "table.grid th { background-color: #dde4ef; font-family: 'DejaVu Sans'; font-size: 8.5pt;"
         " font-weight: bold; color: " +
         ink +
         "; text-align: left; }\n"
         "table.grid td { font-size: 9.5pt; vertical-align: top; }\n"
         "td.blank, th.blank { background-color: #ffffff; }\n"
         "tr.odd { background-color: #f3f5f9; }\n"
         "table.words th { font-family: 'DejaVu Sans'; font-size: 8pt; color: " +
         ink +
         "; border-bottom: 1px solid #9aa6b8; text-align: left; }\n"
         "table.words td { font-size: 9pt; }\n"
         "table.entry { border-collapse: collapse; border-color: #c9c2a8; border-style: solid; "
         "background-color: #fdfcf7; }\n"
         "p.entry { margin-bottom: 3px; }\n"
         "p.entryindent { margin-left: 24px; margin-bottom: 3px; }\n"
         "p.entryhead { margin-top: 8px; margin-bottom: 3px; }\n"
         "span.hw { font-family: 'DejaVu Sans'; font-size: 13pt; font-weight: bold; }\n"
         "span.pos { color: #a00000; }\n"
         "span.sense { background-color: #303030; color: #ffffff; font-family: 'DejaVu Sans'; "
         "font-size: 8pt; font-weight: bold; }\n"
         "span.section { font-family: 'DejaVu Sans'; font-size: 8pt; font-weight: bold; "
         "background-color: #e4e4e4; color: #303030; }\n"
         "span.xref { color: #0000a0; font-weight: bold; text-decoration: underline; }\n"
         // DejaVu Sans puts the nasal tilde of ɔ̃ under the letter; the serif face
         // places every IPA mark right.
         "span.ipa { font-family: 'DejaVu Serif'; }\n"
         "span.keysym { font-family: 'DejaVu Serif'; font-size: 10.5pt; font-weight: bold; "
         "color: " +
         ink +
         "; }\n"
         "div.licence p { font-size: 8.5pt; }\n"
         "pre { font-family: 'DejaVu Sans Mono'; font-size: 7.5pt; margin-bottom: 8px; }\n";
}

// Puts the sections in reading order, with the long licence texts last. The style sheet is not
// embedded: the caller must apply DocumentStyleSheet to the document as well, or the classes and
// page breaks have no effect.
std::string FrontMatterHtml(const FrontMatterFacts& facts) {
  std::string html = "<html><body>\n";
  html += TitlePage("About this dictionary",
                    "Sources and licences &#x2022; How to read an entry &#x2022; Pronunciation "
                    "&#x2022; Abbreviations");
  html += AboutSection(facts);
  html += ReadingSection(facts);
  html += PronunciationSection();
  html += AbbreviationSection();
  html += SourcesSection(facts);
  return html + "</body></html>\n";
}

// Uses the same frame as FrontMatterHtml and needs the same style sheet. The introduction comes
// first because it says where the tables come from and which words they keep.
std::string LanguageInfoHtml(const LanguageTables& tables) {
  std::string html = "<html><body>\n";
  html += TitlePage("Encyclopedic and Language Information",
                    "Irregular verbs &#x2022; Irregular plurals &#x2022; Irregular comparison "
                    "&#x2022; British and American spelling");
  html += LanguageIntro(tables);
  html += FormsSection(tables);
  html += SpellingSection(tables);
  return html + "</body></html>\n";
}

}  // namespace lexvra::docs
