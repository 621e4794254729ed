// The main window's command and control numbers. A button, a menu item and a
// key of accelerator table 102 send the same command number; the window has
// one function per command (MainDialog::RunCommand dispatches).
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
}  // namespace cmd

namespace ctl {
constexpr int kSearchEdit = 1033;
constexpr int kTermBEdit = 1034;
constexpr int kCountText = 1044;
constexpr int kProgressBar = 1013;
constexpr int kLogo = 1049;
constexpr int kCornerPicture = 1016;
constexpr int kPlaceholder = 1008;
constexpr int kSizeGrip = 59936;
constexpr int kAboutMenu = 177;
constexpr int kAccelerators = 102;
}  // namespace ctl

constexpr const char kWindowTitle[] = "Lexivara (Vantine Edition)";

}  // namespace lexvra
