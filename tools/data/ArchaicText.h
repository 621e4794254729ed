// Examples in the English of another age. WordNet quotes a few verses and
// proverbs ("thou shalt not make unto thee any graven image", "the north
// wind doth blow") as examples of ordinary senses; a modern dictionary
// shows its words in today's English. Platform-free; nothing throws.
#pragma once

#include <string>
#include <string_view>

namespace lexvra::data {

// True when text uses a pronoun or verb form English no longer uses
// (thee, thou, thy, thine, ye, hath, doth, dost, hast, shalt, wast, wert,
// verily, unto) as a word of its own; set compounds that keep one
// (fare-thee-well, how-d'ye-do) do not count.
bool IsArchaicText(std::string_view text);

// True for a GCIDE sense marked obsolete: "[Obs.]", "[Obs. or Archaic]".
bool IsObsoleteSense(std::string_view gcideSense);

// Takes GCIDE's usage mark off the end of a sense ("Apt to cling. [R.]",
// "Somewhat low. [Colloq.] Trollope.", with the credit that may follow it)
// and returns it as the dictionary's label ("rare", "informal", "archaic",
// "literary", "slang"); "" and the sense unchanged when it ends with none.
std::string TakeGcideUsageLabel(std::string* gcideSense);

}  // namespace lexvra::data
