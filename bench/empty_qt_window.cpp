// An empty Qt Widgets window, the yardstick of the start benchmark
// (bench/start-vs-empty-window.sh): a QApplication and one top-level QWidget
// of the given size, shown, until it is closed.
//
//   empty_qt_window [WIDTH HEIGHT]
#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  const int width = argc >= 3 ? std::atoi(argv[1]) : 442;
  const int height = argc >= 3 ? std::atoi(argv[2]) : 240;
  window.resize(width, height);
  window.show();
  return app.exec();
}
