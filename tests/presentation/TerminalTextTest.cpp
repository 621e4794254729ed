/*
 * Turns marked-up dictionary entries into terminal text and compares the result with what a reader
 * should see. Most checks compare the whole string, so line breaks, indents and the order of
 * labels, sounds and pronunciations are all pinned; the colour check only searches for escape
 * sequences. The options passed in choose colour and wrapping width.
 */
#include "presentation/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

const char kEntry[] =
    "{aarun}{cb&rc&rf&qp}{ea#7#run}\n{bpverb}{ci#1#move fast on foot}{ci#2#manage: "
    "{dk#5#operate}}{dfit is &hbasy}{caphrases}{ci#1#run out}";

TEST(EntryToTerminalText, Plain) {
  EXPECT_EQ(EntryToTerminalText(kEntry, TerminalOptions(), nullptr),
            "run\n"
            "/\xCA\x83\xCA\x8C\xC5\x8B/ run [sound 7]\n"
            "verb\n"
            "1. move fast on foot\n"
            "2. manage: operate\n"
            "\n"
            "USAGE\n"
            "   it is \xC3\xA9"
            "asy\n"
            "\n"
            "PHRASES\n"
            "phrases\n"
            "      1. run out\n");
}

TEST(EntryToTerminalText, ColoursOnlyWhenAsked) {
  TerminalOptions options;
  options.colour = true;
  const std::string text = EntryToTerminalText(kEntry, options, nullptr);
  // Each sequence opens with 0, which resets the terminal's attributes before setting new ones (1
  // bold, 4 underlined, 3x a colour), so no style carries over from the text before.
  EXPECT_NE(text.find("\x1b[0;1mrun"), std::string::npos);
  EXPECT_NE(text.find("\x1b[0;1;4;34moperate"), std::string::npos);
  EXPECT_NE(text.find("\x1b[0;32mverb"), std::string::npos);
  EXPECT_NE(text.find("\x1b[0;35mrun"), std::string::npos);
  EXPECT_EQ(EntryToTerminalText(kEntry, TerminalOptions(), nullptr).find('\x1b'),
            std::string::npos);
}

TEST(EntryToTerminalText, KeepsAPartsPronunciationBesideItsLabel) {
  // The head's pronunciation stands on its own line; a part's said
  // otherwise, and its speaker, follow the part's label.
  EXPECT_EQ(EntryToTerminalText("{eb#3#tear} {cb&sh&ql&qh}{cn{aiverb}}{ci#1#rip}"
                                "{cn{ainoun} {cb&sh&qm&qi}{ea#4#}}{ci#1#drop}",
                                TerminalOptions(), nullptr),
            "tear [sound 3]\n"
            "/t\xC9\x9B\xCB\x90/\n"
            "   verb\n"
            "1. rip\n"
            "   noun /t\xC9\xAA\xC9\x99/ [sound 4]\n"
            "1. drop\n");
}

TEST(EntryToTerminalText, PutsAHomographsNumberBeforeItsSpeaker) {
  EXPECT_EQ(EntryToTerminalText("{eb#9#who}{ba1} {cb&rn&si&qh}{cn{aipronoun}}{ci#1#what person}",
                                TerminalOptions(), nullptr),
            "who1 [sound 9]\n"
            "/hu\xCB\x90/\n"
            "   pronoun\n"
            "1. what person\n");
}

TEST(EntryToTerminalText, WrapsUnderTheSenseText) {
  TerminalOptions options;
  // "3. one two three" takes 16 columns and " four" would make 21, so the break falls there. The
  // next line is indented by three, the width of "3. ".
  options.width = 20;
  EXPECT_EQ(EntryToTerminalText("{ci#3#one two three four five six}", options, nullptr),
            "3. one two three\n"
            "   four five six\n");
}

}  // namespace
}  // namespace lexvra
