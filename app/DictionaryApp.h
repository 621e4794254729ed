// DictionaryApp: the program's start routine. Asks a running copy to come
// to the front (and then ends, showing nothing), or runs the main window
// until the user closes it. Command line: lexvra [--dict FILE] | --help |
// --version.
#pragma once

namespace lexvra {

class MainDialog;

class DictionaryApp {
 public:
  // Runs the program; returns the process's exit code.
  static int Run(int argc, char** argv);

  // The running main window, or null.
  static MainDialog* MainWindow() { return s_mainWindow; }

 private:
  // Prints the help or the version when argv asks for one and returns 0;
  // -1 when it asks for neither.
  static int AnswerInfoOption(int argc, char** argv);

  static MainDialog* s_mainWindow;
};

}  // namespace lexvra
