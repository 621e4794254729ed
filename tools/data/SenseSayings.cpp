#include "tools/data/SenseSayings.h"

namespace lexvra::data {
namespace {

struct SenseSaying {
  const char* word;
  WnPos pos;
  const char* meaning;  // a piece of the definition that picks the sense; "" for the whole part
  const char* phonemes;
  const char* gcide;  // the respelling it was checked against
};

// Sorted by word, then part. The part's other senses keep the part's own
// pronunciation (bow the knot, /bəʊ/; row the line, /rəʊ/).
const SenseSaying kSenses[] = {
    {"bass", WnPos::Noun, "fish", "b'as", "Bass (b[a^]s), n. the fish"},
    {"bow", WnPos::Noun, "vessel", "b'aU", "Bow (bou), n. the bow of a ship"},
    {"bow", WnPos::Noun, "reverence", "b'aU", "Bow (bou), n. an inclination of the head"},
    {"bow", WnPos::Noun, "acknowledge the applause", "b'aU", "Bow (bou), n. an inclination"},
    {"bow", WnPos::Verb, "string instrument", "b'oU", "Bow (b[=o]), v. t. to play with a bow"},
    {"close", WnPos::Noun, "", "kl'oUz", "Close (kl[=o]z), n. conclusion; end"},
    {"content", WnPos::Noun, "contented", "k@nt'Ent", "Con*tent\", n. contentment"},
    {"row", WnPos::Noun, "dispute", "r'aU", "Row (rou), n. a noisy disturbance"},
    {"tear", WnPos::Noun, "act of tearing", "t'e@", "Tear (t[^a]r), n. a rent; a fissure"},
    {"tear", WnPos::Noun, "excessive eating", "t'e@", "Tear (t[^a]r), n."},
    {"tear", WnPos::Noun, "opening made forcibly", "t'e@", "Tear (t[^a]r), n. a rent"},
    {"tear", WnPos::Verb, "fill with tears", "t'i@", "Tear (t[=e]r), n. a drop of the fluid"},
    {"wound", WnPos::Adj, "", "w'aUnd", "Wound (wound), imp. & p. p. of Wind"},
};

const FormSaying kForms[] = {
    {"dove", "dive", "d'oUv", "past tense", "Dove (d[=o]v), imp. of Dive"},
    {"wound", "wind", "w'aUnd", "", "Wound (wound), imp. & p. p. of Wind"},
};

}  // namespace

const char* SensePhonemes(std::string_view word, WnPos pos, std::string_view definition) {
  for (const SenseSaying& s : kSenses) {
    if (word != s.word || pos != s.pos) continue;
    if (!*s.meaning || definition.find(s.meaning) != std::string_view::npos) return s.phonemes;
  }
  return nullptr;
}

const FormSaying* FormSayingOf(std::string_view word, std::string_view base) {
  for (const FormSaying& f : kForms)
    if (word == f.form && base == f.base) return &f;
  return nullptr;
}

}  // namespace lexvra::data
