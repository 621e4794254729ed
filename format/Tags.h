// Tag numbers of the entry markup: "{" and two letters x y open tag
// (x - 'a') * 16 + (y - 'a'); tags 0 to 65 exist (docs/entry-markup.md). The
// constants below are named after their letters (kTagCi is "{ci"), and the
// tags with a role of their own also by that role. What each tag looks like
// is the tag table of presentation/MarkupTables.h.
#pragma once

#include <string>

namespace lexvra {

constexpr int kTagCount = 66;
// Tag number given to "{" with letters that name no tag. Such a tag nests
// like any other and shows its content as plain text.
constexpr int kUnknownTag = 255;

constexpr int kTagAa = 0;   // {aa  bold
constexpr int kTagAb = 1;   // {ab  word-history section
constexpr int kTagAc = 2;   // {ac  plain
constexpr int kTagAd = 3;   // {ad  plain
constexpr int kTagAe = 4;   // {ae  slash before the content, display only
constexpr int kTagAf = 5;   // {af  derivatives section
constexpr int kTagAg = 6;   // {ag  square brackets
constexpr int kTagAh = 7;   // {ah  origin section
constexpr int kTagAi = 8;   // {ai  red
constexpr int kTagAj = 9;   // {aj  bold
constexpr int kTagAk = 10;  // {ak  red
constexpr int kTagAl = 11;  // {al  parentheses
constexpr int kTagAm = 12;  // {am  plain
constexpr int kTagAn = 13;  // {an  blue
constexpr int kTagAo = 14;  // {ao  square brackets
constexpr int kTagAp = 15;  // {ap  plain
constexpr int kTagBa = 16;  // {ba  homograph number
constexpr int kTagBb = 17;  // {bb  single quotes
constexpr int kTagBc = 18;  // {bc  bold
constexpr int kTagBd = 19;  // {bd  red on screen, plain in rich text
constexpr int kTagBe = 20;  // {be  plain
constexpr int kTagBf = 21;  // {bf  bold
constexpr int kTagBg = 22;  // {bg  parentheses
constexpr int kTagBh = 23;  // {bh  bold
constexpr int kTagBi = 24;  // {bi  plain
constexpr int kTagBj = 25;  // {bj  plain
constexpr int kTagBk = 26;  // {bk  bold on screen, plain in rich text
constexpr int kTagBl = 27;  // {bl  bold
constexpr int kTagBm = 28;  // {bm  small arrow before the content
constexpr int kTagBn = 29;  // {bn  red
constexpr int kTagBo = 30;  // {bo  space before the content, display only
constexpr int kTagBp = 31;  // {bp  green; a click inside it does nothing
constexpr int kTagCa = 32;  // {ca  phrases section; starts the phrase part
constexpr int kTagCb = 33;  // {cb  pronunciation; left out of rich text
constexpr int kTagCc = 34;  // {cc  red
constexpr int kTagCd = 35;  // {cd  phrasal-verbs section; starts the phrase part
constexpr int kTagCe = 36;  // {ce  single quotes
constexpr int kTagCf = 37;  // {cf  plain
constexpr int kTagCg = 38;  // {cg  blue
constexpr int kTagCh = 39;  // {ch  new line that starts with a black square
constexpr int kTagCi = 40;  // {ci  numbered sense; its number is the sense number
constexpr int kTagCj = 41;  // {cj  plain
constexpr int kTagCk = 42;  // {ck  plain
constexpr int kTagCl = 43;  // {cl  blue
constexpr int kTagCm = 44;  // {cm  raised and smaller in rich text
constexpr int kTagCn = 45;  // {cn  new indented line
constexpr int kTagCo = 46;  // {co  blue
constexpr int kTagCp = 47;  // {cp  square brackets
constexpr int kTagDa = 48;  // {da  single quotes
constexpr int kTagDb = 49;  // {db  plain
constexpr int kTagDc = 50;  // {dc  red
constexpr int kTagDd = 51;  // {dd  plain
constexpr int kTagDe = 52;  // {de  red
constexpr int kTagDf = 53;  // {df  usage section
constexpr int kTagDg = 54;  // {dg  bold
constexpr int kTagDh = 55;  // {dh  parentheses, black in rich text
constexpr int kTagDi = 56;  // {di  red
constexpr int kTagDj = 57;  // {dj  blank line, then an indented line; display only
constexpr int kTagDk = 58;  // {dk  cross-reference; its number is the entry referred to
constexpr int kTagDl = 59;  // {dl  plain
constexpr int kTagDm = 60;  // {dm  bold blue
constexpr int kTagDn = 61;  // {dn  bold
constexpr int kTagDo = 62;  // {do  plain
constexpr int kTagDp = 63;  // {dp  plain
constexpr int kTagEa = 64;  // {ea  sounded word; its number is the sound number
constexpr int kTagEb = 65;  // {eb  bold sounded word, as 64

// Tags with a role beyond their style.
constexpr int kTagWordHistory = kTagAb;
constexpr int kTagDerivatives = kTagAf;
constexpr int kTagOrigin = kTagAh;
constexpr int kTagHomograph = kTagBa;
constexpr int kTagNoClick = kTagBp;
constexpr int kTagPhrases = kTagCa;
constexpr int kTagPronunciation = kTagCb;
constexpr int kTagPhrasalVerbs = kTagCd;
constexpr int kTagSquareBulletLine = kTagCh;
constexpr int kTagSense = kTagCi;
constexpr int kTagIndentedLine = kTagCn;
constexpr int kTagUsage = kTagDf;
constexpr int kTagCrossReference = kTagDk;
constexpr int kTagSounded = kTagEa;
constexpr int kTagSoundedBold = kTagEb;

// Tag number of the letters after "{": (first - 'a') * 16 + (second - 'a'),
// or kUnknownTag when a letter lies outside a..p or the number is above 65.
constexpr int TagNumberOf(char first, char second) {
  if (first < 'a' || first > 'p' || second < 'a' || second > 'p') return kUnknownTag;
  const int tag = (first - 'a') * 16 + (second - 'a');
  return tag < kTagCount ? tag : kUnknownTag;
}

// The opening of a tag as written: TagOpening(kTagSense) is "{ci".
// REQUIRES: 0 <= tag < kTagCount.
inline std::string TagOpening(int tag) {
  return std::string{'{', char('a' + tag / 16), char('a' + tag % 16)};
}

}  // namespace lexvra
