// An SVG picture, drawn by Qt SVG in a module of its own, lexvra-svg.so
// (SvgModule.cpp), loaded when the first picture is read (ProgramModule.h):
// a start whose pictures are all ready-made (ReadyArt in ArtResources.h)
// does without Qt SVG. The module and the program are built together from
// this header; the name of the functions' table carries the version of the
// interface, so a module of another version is not taken.
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QSvgRenderer;

namespace lexvra {

class SvgPicture {
 public:
  // Reads the SVG file at `path` (a resource path, ":/..."). Not valid when
  // it cannot be read or the module cannot be loaded.
  explicit SvgPicture(const QString& path);
  ~SvgPicture();
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  bool IsValid() const { return m_renderer != nullptr; }
  // Its own size in logical pixels; an invalid size when not valid.
  QSize DefaultSize() const;
  // Draws it filling `bounds` (logical pixels) with `painter`, as
  // QSvgRenderer::render does; nothing when not valid.
  void Render(QPainter* painter, const QRectF& bounds) const;

 private:
  QSvgRenderer* m_renderer = nullptr;
};

struct SvgFunctions {
  // The renderer of the file at path, or nullptr when the file is not a
  // valid SVG; destroy frees it.
  QSvgRenderer* (*open)(const QString& path);
  void (*destroy)(QSvgRenderer* renderer);
  QSize (*defaultSize)(const QSvgRenderer* renderer);
  void (*render)(QSvgRenderer* renderer, QPainter* painter, const QRectF& bounds);
};

using SvgFunctionsGetter = const SvgFunctions* (*)();
constexpr char kSvgModule[] = "lexvra-svg";
constexpr char kSvgFunctionsSymbol[] = "lexvra_svg_functions_v1";

}  // namespace lexvra
