// Another program on the Wayland compositor of tests/e2e/wayland-e2e.sh:
// a window titled "Other program" showing a word, which it copies once it
// has the keyboard focus (the compositor takes a selection only from the
// focused client), as a user copies a word in a browser. It prints
// "offered" then and serves the copy until it is ended.
//
//   wayland_selection_owner WORD
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: wayland_selection_owner WORD\n", stderr);
    return 2;
  }
  const QString word = QString::fromUtf8(argv[1]);
  QLabel window(word);
  window.setWindowTitle(QStringLiteral("Other program"));
  window.setAlignment(Qt::AlignCenter);
  window.resize(320, 120);
  bool offered = false;
  QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&](QWindow* focused) {
    if (offered || focused != window.windowHandle()) return;
    offered = true;
    QGuiApplication::clipboard()->setText(word);
    std::printf("offered\n");
    std::fflush(stdout);
  });
  window.show();
  return app.exec();
}
