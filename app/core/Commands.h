// The main window's commands, controls and button faces by name.
// A button, a menu item and a key of accelerator table 102 send the same
// command number; the window has one function per command
// (MainDialog::RunCommand dispatches). A tool button's control number is
// its command's. Platform-free: no Qt.
#pragma once

namespace lexvra {

namespace cmd {
constexpr int kOptions = 3;
constexpr int kCopyPrint = 1009;
constexpr int kBack = 1011;
constexpr int kStayOnTop = 1012;    // run by the Options dialog
constexpr int kNarrowList = 1018;   // Alt with "<"
constexpr int kWidenList = 1019;    // Alt with ">"
constexpr int kQuickLookup = 1020;  // run by the Options dialog
constexpr int kTextSize = 1021;
constexpr int kHelp = 1022;
constexpr int kGames = 1024;
constexpr int kAbout = 1025;         // the button opens menu 177 itself
constexpr int kSearch = 1038;        // search button, Enter
constexpr int kHeadwordMode = 1056;  // mode buttons, Alt+S
constexpr int kFullTextMode = 1057;
constexpr int kOperator = 1062;            // Alt+Q
constexpr int kNextEdit = 32771;           // Tab
constexpr int kPreviousEdit = 32772;       // Shift+Tab
constexpr int kAboutDocument = 32773;      // menu 177, Alt+A
constexpr int kEndMatterDocument = 32774;  // menu 177, Alt+E
// What the window keeps for the user.
constexpr int kHistory = 32780;    // the History window, Alt+H
constexpr int kStar = 32781;       // the star: the entry in or out of the current word list, Alt+K
constexpr int kWordLists = 32782;  // the Word lists window, Alt+L
// Ctrl+1 .. Ctrl+8: suggestion 1 .. 8 of the suggestion line.
constexpr int kFirstSuggestion = 32790;
// Beyond the original table: keys and a button that clash with none of it.
constexpr int kForward = 1026;             // Forward button, Alt+Right
constexpr int kQuit = 32800;               // Ctrl+Q
constexpr int kFindInEntry = 32801;        // Ctrl+F
constexpr int kFindNext = 32802;           // F3
constexpr int kFindPrevious = 32803;       // Shift+F3
constexpr int kPlayPronunciation = 32804;  // Alt+P
constexpr int kNextLink = 32805;           // Alt+Down
constexpr int kPreviousLink = 32806;       // Alt+Up
constexpr int kFollowLink = 32807;         // Alt+Enter
constexpr int kCopySelection = 32808;      // Ctrl+C
}  // namespace cmd

namespace ctl {
constexpr int kSearchEdit = 1033;
constexpr int kTermBEdit = 1034;
constexpr int kCountText = 1044;
constexpr int kProgressBar = 1013;
constexpr int kLogo = 1049;
constexpr int kCornerPicture = 1016;
constexpr int kPlaceholder = 1008;  // the pane area, where the splitter goes
constexpr int kSizeGrip = 59936;
constexpr int kHeadwordList = 1050;  // the splitter's panes, for the focus order
constexpr int kEntryPane = 1051;
constexpr int kFindEdit = 1052;  // the find bar, in the count text's place while finding
constexpr int kFindStatus = 1053;
constexpr int kAboutMenu = 177;
constexpr int kAccelerators = 102;
}  // namespace ctl

// The pictures of a button (resource numbers of controls/ArtResources.h):
// its normal face, the face while pressed, the face under the pointer, the
// face while disabled (0: the normal face serves) and the face while it has
// the keyboard focus.
struct ButtonFaces {
  int normal;
  int pressed;
  int hover;
  int disabled = 0;
  int focus = 0;
};

namespace face {
constexpr ButtonFaces kSearch{186, 184, 185, 0, 910};        // magnifying glass
constexpr ButtonFaces kHeadwordMode{189, 187, 188, 0, 911};  // double arrow to the left
constexpr ButtonFaces kFullTextMode{201, 199, 200, 0, 912};  // double arrow to the right
constexpr ButtonFaces kHelp{224, 225, 223, 0, 913};          // question mark
constexpr ButtonFaces kCopyPrint{218, 219, 217, 0, 914};     // two sheets
constexpr ButtonFaces kBack{215, 216, 214, 904, 915};        // footprints, greyed at the end
constexpr ButtonFaces kForward{901, 902, 903, 905, 920};     // footprints the other way
constexpr ButtonFaces kOptions{221, 222, 220, 0, 916};       // ticked box
constexpr ButtonFaces kTextSize{212, 213, 211, 0, 917};      // two capital letters A
constexpr ButtonFaces kGames{352, 350, 351, 0, 918};         // letter tiles
constexpr ButtonFaces kAbout{355, 353, 354, 0, 919};         // letter i
constexpr ButtonFaces kHistory{600, 601, 602, 0, 924};       // a clock turning back
constexpr ButtonFaces kStar{603, 604, 605, 0, 925};          // an empty star: not in the list
constexpr ButtonFaces kStarOn{606, 607, 608, 0, 926};        // a filled star: in the list
constexpr ButtonFaces kWordLists{609, 610, 611, 0, 927};     // a list
// The operator button, by operator: "and", "or", "not" with a down arrow.
constexpr ButtonFaces kOperator[3] = {
    {204, 202, 203, 0, 921}, {210, 208, 209, 0, 922}, {207, 205, 206, 0, 923}};
// The copy and print dialog.
constexpr ButtonFaces kCopy{218, 219, 217};
constexpr ButtonFaces kPrint{358, 356, 357};
constexpr ButtonFaces kCancel{363, 365, 364};
}  // namespace face

constexpr const char kWindowTitle[] = "Lexivara (Vantine Edition)";

}  // namespace lexvra
