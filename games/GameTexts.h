// Texts the games show: the instructions of each activity (rich text, to
// be framed by kInstructionsHeader and kInstructionsTrailer) and the labels
// and messages of the four games, word for word.
#pragma once

namespace lexvra::games {

// The rich-text frame of every instructions text: header, text, trailer.
constexpr const char* kInstructionsHeader =
    R"gt({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl {\f0\fswiss\fcharset0 Arial;}{\f1\froman\fcharset2 Symbol;}{\f2\froman\fcharset2 Wingdings;}}{\colortbl ;\red0\green0\blue160;\red160\green0\blue0;\red128\green0\blue128;\red0\green128\blue0;}\uc1\pard\f0\fs20\tx300 )gt";
// The \par ends the last paragraph of a body that has no closing \par of its own, and the brace
// closes the group the header opens. The backslash is doubled because this is an ordinary literal,
// not a raw one like the bodies. After Baffle's text, which already ends in \par and a brace,
// ParseInstructions turns this \par into one more, empty paragraph and ignores the surplus brace.
constexpr const char* kInstructionsTrailer = "\\par\n}";

// The four bodies open alike: \cf2\qc\b starts a dark red, centred, bold title, \b0\cf0 puts the
// style back, the first \par ends the title and the second leaves an empty paragraph. That empty
// one is still centred, since only \pard returns to left alignment. ParseInstructions gives \li80
// and \ri80 no effect.
constexpr const char* kAnagramsInstructions =
    R"gt(\cf2\qc\b Anagrams\b0\cf0\par\par\pard\li80\ri80 This activity allows you to find all the anagrams that can be found in the dictionary for a set of letters.\par\par Type 3 - 10 letters in the upper box, then press Enter or click the Start button. Anagrams that can be formed from these letters will be listed in the lower box.\par\par Click on any word in this list to look it up in the dictionary.)gt";

// Baffle's text carries its own closing line feed and brace; the frame
// adds its trailer after them all the same.
constexpr const char* kBaffleInstructions =
    R"gt(\cf2\qc\b Baffle\b0\cf0\par\par\pard\li80\ri80 Click the 'Start' button to begin. The program will take a moment to design a new game from the hundreds of thousands of different word forms in the dictionary. It makes sure that at least twenty words can be found in the game.\par\par Your job is to find as many words (at least three letters long) as you can from the letter grid in three minutes. Click on a letter in the grid to add it to word box under the grid. Typing letters from the keyboard is not supported. Each letter after the first must be in a square next to the previous letter. The program shows which letters are available at each stage, and ignores clicks on other letters.\par\par When you think you have found a complete word click the 'Add' button. If the word you have typed is in the dictionary a tick is displayed. The word is added to your list and your score increases. Note that rude words are ignored, and the the program does not look for words longer than ten letters. The longer your word the higher your score; see the scoring table below.\par\par If the word you have composed is not in the dictionary then a cross is displayed. When a tick or cross is shown, clicking a letter button starts a new word. Click the 'Clear' button to start a word again if you think you have made a mistake.\par\par The game gives you three minutes to make your list of words, but you can stop the game early by clicking the 'Stop' button. When the game stops it reveals all the words you could have found up to ten letters long. Click on any word in this list to look it up in the dictionary.\par\par \tx600\cf1\b\tab Scoring \b0\par\pard\tx200\tx1000\ql\li50\cf1 letters\tab\tab points\par\pard\tx200\tqr\tx1100\li100\cf0\tab 3\tab\tab  10\par\tab 4\tab\tab  15\par\tab 5\tab\tab  25\par\tab 6\tab\tab  35\par\tab 7\tab\tab  50\par\tab 8\tab\tab  75\par\tab 9+\tab\tab  100\par)gt"
    "\n}";

// The one minute is written out in the text and follows no constant: a change to
// kConundrumSeconds, now 60, needs the same change here. The body ends without \par, so the
// trailer's \par closes its last paragraph.
constexpr const char* kConundrumInstructions =
    R"gt(\cf2\qc\b Conundrum\b0\cf0\par\par\pard\li80\ri80 Click the 'Start' button to begin. Nine letters will be displayed in the boxes. Your task is to find the 9-letter word that can be made from these letters. You have one minute to do this. Click the letter buttons to build up your word. Typing letters from the keyboard is not supported. In this game no proper names are allowed. All words must be made only from the letters 'a' - 'z'. Press the 'Clear' button if you think you have made a mistake. Then press the 'Check' button when you have finished.\par\par When the game stops all the 9-letter words you could have made are shown in a list at the bottom of the window. There may be more than one!\par\par Press the 'Play again' button to play the game again with a different set of letters.)gt";

// At least three vowels and four consonants among nine letters leave room for 3 to 5 vowels and 4
// to 6 consonants. The text names no time limit, so it does not depend on kScrambleSeconds.
constexpr const char* kScrambleInstructions =
    R"gt(\cf2\qc\b Scramble\b0\cf0\par\par\pard\li80\ri80 Click the 'Vowel' and 'Consonant' buttons to set up the letters for your game. You must have at least three vowels, and at least four consonants.\par\par When you have a full set of nine letters, try to make the longest word you can with them. In this game no proper names are allowed. All words must be made only from the letters 'a' - 'z'. Click the letter buttons to put the letters into the input field. Typing letters from the keyboard is not supported.\par\par Press the 'Check' button to see how well you have done. Press the 'Clear' button to start again with the same set of letters. Click on any word in this list to look it up in the dictionary.\par\par Press the 'Play again' button to start the game again.)gt";

// Anagrams.
constexpr const char* kNoAnagramsText = "No anagrams";

// Conundrum and Scramble verdicts and explanations.
constexpr const char* kCantMakeText = "Can't make that word from the letters given!";
// Conundrum and Scramble each have their own pair of verdicts, so rewording one game's leaves the
// other's as they are.
constexpr const char* kConundrumAcceptedText = "Well done!";
constexpr const char* kConundrumRejectedText = "";
constexpr const char* kScrambleAcceptedText = "good word";
constexpr const char* kScrambleRejectedText = "not in the dictionary";
// Worded for a single word; kNineLetterWordsText is the plural. These messages are plain text, so
// \n makes their line breaks, whereas in the rich text above ParseInstructions drops a line feed
// and \par is needed.
constexpr const char* kOneNineLetterWordText =
    "You can make this word with those letters.\n\nClick on the word to look it up in the "
    "dictionary.";
constexpr const char* kNineLetterWordsText =
    "You can make these words with those letters.\n\nClick on a word to look it up in the "
    "dictionary.";
// FindLongestWords gives this when its search ends with no word. The search does not go below
// three letters, so shorter words may still exist.
constexpr const char* kNoLongWordsText =
    "Amazingly, no words in the dictionary can be made from those letters.";
// Ends in two line feeds because FindLongestWords appends kLongestWordText or kLongestWordsText to
// it. Without them the two sentences would run together.
constexpr const char* kNoLongerWordsText =
    "Well done! No longer words were found in the dictionary.\n\n";
// Chosen when exactly one word of the greatest length was found; it also stands alone when the
// player's word was shorter or not accepted.
constexpr const char* kLongestWordText =
    "This is the longest word you can make with those letters.";
// The plural, for two or more words of the same greatest length.
constexpr const char* kLongestWordsText =
    "These are the longest words you can make with those letters.";

// Baffle: shown when no grid with enough words could be drawn.
constexpr const char* kBaffleNoGameText = "No game could be designed from the games word list.";

// The message of the games window when the word list cannot be loaded.
constexpr const char* kGamesDataProblemText = "Problem reading games data file.";
constexpr const char* kGamesDataProblemCaption = "LEXVRA Games";

}  // namespace lexvra::games
