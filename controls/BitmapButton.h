// BitmapButton: the program's push button with picture faces. Each state
// (normal, pressed, hover, disabled, focus) shows its own face with the
// button's text centred over it; the button can carry a tooltip and a popup
// menu. Clicks reach the owner as the ordinary clicked() signal, except on a
// button with a menu, where a click opens the menu instead.
#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QRegion>

#include <memory>

class QMenu;

namespace lexvra {

class SvgPicture;

class BitmapButton : public QPushButton {
  Q_OBJECT

 public:
  enum DrawMode { Natural = 0, Stretch = 1, Tile = 2 };

  explicit BitmapButton(QWidget* parent = nullptr);
  ~BitmapButton() override;
  Q_DISABLE_COPY(BitmapButton)

  // Loads the faces by picture number (0: none), discarding the previous
  // ones. A missing disabled face falls back to the normal face. drawMode
  // below 0 counts as Natural, above 1 as Tile; a negative margin as 0. With
  // a mask, the button's shape becomes the mask's non-white pixels, and in
  // Natural mode the button takes the mask's size.
  void SetFaces(int normal, int pressed, int hover, int disabled, int focus, int mask, int drawMode,
                bool edge, int focusMargin);

  void SetTooltipText(const QString& text);

  // The solid colour its owner fills the ground beneath the button with
  // (invalid: none known). Over it, a face at its natural size is painted
  // ready-made where there is such a picture (ReadyArt), with the pixels a
  // drawing from the SVG would give; otherwise it is drawn from the SVG.
  void SetBackdrop(const QColor& colour);

  // Replaces the popup menu by menu `number` (ArtResources.h). A chosen item
  // is posted as menuCommand(command); when receiver is given and has a slot
  // OnCommand(int), the command is also posted to it. Returns 1 when there is
  // no such menu (the button then has no menu), else 0.
  int SetMenu(int number, QObject* receiver, bool repaint);

  // Just before the menu opens, menuAboutToOpen(menu, message, parameter) is
  // emitted and, when `window` has a slot OnMenuNotify(QMenu*, int, qintptr),
  // that slot is called.
  void SetMenuNotify(QObject* window, int message, qintptr parameter);

  QMenu* Menu() const { return m_menu.get(); }
  bool IsHovered() const { return m_hover; }
  // The text colour of the last paint.
  QColor LastTextColour() const { return m_textColour; }
  // Which face the last paint drew: 0 none, else its picture number.
  int LastFace() const { return m_lastFace; }
  // Whether the last paint copied that face ready-made rather than drawing
  // it from its SVG.
  bool LastFaceReadyMade() const { return m_lastFaceReadyMade; }

  QSize sizeHint() const override;

 signals:
  void menuCommand(int command);
  void menuAboutToOpen(QMenu* menu, int message, qintptr parameter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A face is looked up when it is first drawn or measured, and its SVG
  // read only when it is drawn from it: most buttons never show their
  // pressed or hover face, and a start shows only ready-made ones.
  struct Face {
    int number = 0;  // 0: none, or a picture that could not be read
    QSize natural;   // its own size in logical pixels
    std::shared_ptr<SvgPicture> picture;
    bool loaded = false;
  };
  enum FaceSlot { Normal, Pressed, Hover, Disabled, Focus, SlotCount };

  Face& Loaded(FaceSlot slot) const;
  void DrawFace(QPainter& painter, Face& face);
  void OpenMenu();

  mutable Face m_faces[SlotCount];
  QRegion m_shape;
  QColor m_backdrop;
  int m_drawMode = Natural;
  bool m_edge = false;
  int m_focusMargin = 0;
  bool m_hover = false;
  QColor m_textColour = Qt::black;
  int m_lastFace = 0;
  bool m_lastFaceReadyMade = false;

  std::unique_ptr<QMenu> m_menu;
  QPointer<QObject> m_menuReceiver;
  QPointer<QObject> m_notifyWindow;
  int m_notifyMessage = 0;
  qintptr m_notifyParameter = 0;
};

}  // namespace lexvra
