/*
 * Passes the command line to the application and returns its result as the exit status.
 */
#include "app/DictionaryApp.h"

int main(int argc, char** argv) {
  return lexvra::DictionaryApp::Run(argc, argv);
}
