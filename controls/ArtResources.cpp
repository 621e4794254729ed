#include "controls/ArtResources.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be used outside any namespace; a static library's
// resources are registered only once something calls it.
static void InitArtResources() {
  Q_INIT_RESOURCE(art);
}

namespace lexvra {
namespace {

struct ArtName {
  int number;
  const char* file;
};

// Faces come in threes (normal, pressed, hover) for each tool button.
const ArtName kArt[] = {
    {kArtLogo, "logo"},
    {kArtCorner, "corner-grip"},
    {186, "search-normal"},
    {184, "search-pressed"},
    {185, "search-hover"},
    {189, "headwords-normal"},
    {187, "headwords-pressed"},
    {188, "headwords-hover"},
    {201, "fulltext-normal"},
    {199, "fulltext-pressed"},
    {200, "fulltext-hover"},
    {204, "operator-and-normal"},
    {202, "operator-and-pressed"},
    {203, "operator-and-hover"},
    {207, "operator-not-normal"},
    {205, "operator-not-pressed"},
    {206, "operator-not-hover"},
    {210, "operator-or-normal"},
    {208, "operator-or-pressed"},
    {209, "operator-or-hover"},
    {212, "textsize-normal"},
    {213, "textsize-pressed"},
    {211, "textsize-hover"},
    {215, "back-normal"},
    {216, "back-pressed"},
    {214, "back-hover"},
    {218, "copy-normal"},
    {219, "copy-pressed"},
    {217, "copy-hover"},
    {221, "options-normal"},
    {222, "options-pressed"},
    {220, "options-hover"},
    {224, "help-normal"},
    {225, "help-pressed"},
    {223, "help-hover"},
    {352, "games-normal"},
    {350, "games-pressed"},
    {351, "games-hover"},
    {kArtGameButton, "game-button"},
    {kArtGameButtonWide, "game-button-wide"},
    {kArtTick, "tick"},
    {kArtCross, "cross"},
    {355, "about-normal"},
    {353, "about-pressed"},
    {354, "about-hover"},
    {358, "print-normal"},
    {356, "print-pressed"},
    {357, "print-hover"},
    {363, "cancel-normal"},
    {365, "cancel-pressed"},
    {364, "cancel-hover"},
    {600, "history-normal"},
    {601, "history-pressed"},
    {602, "history-hover"},
    {603, "star-normal"},
    {604, "star-pressed"},
    {605, "star-hover"},
    {606, "star-on-normal"},
    {607, "star-on-pressed"},
    {608, "star-on-hover"},
    {609, "lists-normal"},
    {610, "lists-pressed"},
    {611, "lists-hover"},
    // Beyond the original set: Forward, the greyed Back and Forward, and the
    // faces that show the keyboard focus.
    {901, "forward-normal"},
    {902, "forward-pressed"},
    {903, "forward-hover"},
    {904, "back-disabled"},
    {905, "forward-disabled"},
    {910, "search-focus"},
    {911, "headwords-focus"},
    {912, "fulltext-focus"},
    {913, "help-focus"},
    {914, "copy-focus"},
    {915, "back-focus"},
    {916, "options-focus"},
    {917, "textsize-focus"},
    {918, "games-focus"},
    {919, "about-focus"},
    {920, "forward-focus"},
    {921, "operator-and-focus"},
    {922, "operator-or-focus"},
    {923, "operator-not-focus"},
    {924, "history-focus"},
    {925, "star-focus"},
    {926, "star-on-focus"},
    {927, "lists-focus"},
};

void EnsureResources() {
  static const bool done = (InitArtResources(), true);
  (void)done;
}

}  // namespace

QString ArtPath(int number) {
  EnsureResources();
  for (const ArtName& art : kArt) {
    if (art.number == number) return QStringLiteral(":/lexvra/art/%1.svg").arg(art.file);
  }
  return QString();
}

QSize ArtSize(int number) {
  const QString path = ArtPath(number);
  if (path.isEmpty()) return QSize();
  QSvgRenderer renderer(path);
  return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QImage RenderArt(int number, qreal ratio, QSize size) {
  const QString path = ArtPath(number);
  if (path.isEmpty()) return QImage();
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return QImage();
  if (!size.isValid()) size = renderer.defaultSize();
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

bool LoadMenuTemplate(int number, std::vector<MenuItemTemplate>* items) {
  items->clear();
  if (number != kMenuAbout) return false;
  items->push_back({32773, QStringLiteral("About the Lexivara... (Alt+A)")});
  items->push_back({32774, QStringLiteral("Encyclopedic and Language Information... (Alt+E)")});
  return true;
}

}  // namespace lexvra
