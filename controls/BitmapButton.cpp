/*
 * Paints a push button from numbered pictures, one for each state, and can open a popup menu in
 * place of a click. SetFaces records only the numbers; Loaded resolves a face when it is first
 * needed and caches the outcome. paintEvent picks the face from the enabled, down, hover and focus
 * states, and DrawFace copies ready-made pixels or renders the SVG. The mouse handlers keep the
 * hover flag that paintEvent reads. With a menu set, a left release over the button leads to
 * OpenMenu, and the chosen command is delivered later from the event loop.
 */
#include "controls/BitmapButton.h"

#include "controls/ArtResources.h"
#include "controls/SvgPicture.h"

#include <qdrawutil.h>
#include <QAction>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QTransform>

#include <cmath>

namespace lexvra {
namespace {

// The text over a pressed or hovered face.
const QColor kActiveText(0, 0, 55);

// The shape of a mask picture: every pixel that is not white (transparent
// counts as white), gathered row by row into runs.
QRegion RegionOfMask(const QImage& mask) {
  QRegion region;
  // RenderArt gives premultiplied pixels, in which a partly transparent white is no longer
  // 0xFFFFFF; this format restores the plain colour for the comparison.
  const QImage image = mask.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < image.width()) {
      while (x < image.width() && (qAlpha(row[x]) < 128 || (row[x] & 0xFFFFFF) == 0xFFFFFF)) ++x;
      // In a row of two white pixels, three black and one white, the run starts at 2 and ends at
      // 5, giving a rectangle 3 wide.
      const int start = x;
      while (x < image.width() && qAlpha(row[x]) >= 128 && (row[x] & 0xFFFFFF) != 0xFFFFFF) ++x;
      // Trailing white leaves x at the row's end with an empty run, which is not added.
      if (x > start) region += QRect(start, y, x - start, 1);
    }
  }
  return region;
}

}  // namespace

BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent) {
  setAttribute(Qt::WA_Hover);
  // Moves must arrive with no button held, as mouseMoveEvent uses them to bring back the hover
  // look after a press.
  setMouseTracking(true);
}

BitmapButton::~BitmapButton() = default;

// Resolves a slot's size and, where there is no ready-made picture, its SVG. The returned
// reference is the cached entry itself, so DrawFace can add a picture to it later.
BitmapButton::Face& BitmapButton::Loaded(FaceSlot slot) const {
  Face& face = m_faces[slot];
  if (face.loaded) return face;
  // Set before the work, so a picture that cannot be found is not looked for again at each paint.
  face.loaded = true;
  if (slot == Disabled && face.number == m_faces[Normal].number) {
    face = Loaded(Normal);
    return face;
  }
  if (face.number > 0) {
    // A ready-made picture answers its size without its SVG.
    face.natural = ReadyArtSize(face.number);
    const QString path = face.natural.isValid() ? QString() : ArtPath(face.number);
    if (!path.isEmpty()) {
      auto picture = std::make_shared<SvgPicture>(path);
      if (picture->IsValid()) {
        face.natural = picture->DefaultSize();
        face.picture = std::move(picture);
      }
    }
  }
  if (!face.natural.isValid()) {
    // Zero marks the face as missing: paintEvent passes over such a hover or focus face, and
    // DrawFace fills the button with the palette's colour for the others.
    face.number = 0;
    // A missing disabled face falls back to the normal face.
    if (slot == Disabled) face = Loaded(Normal);
  }
  return face;
}

// Replaces the faces and drops what was cached for them, then rebuilds the button's shape from the
// mask picture, if one is given.
void BitmapButton::SetFaces(int normal, int pressed, int hover, int disabled, int focus, int mask,
                            int drawMode, bool edge, int focusMargin) {
  // Indexed by FaceSlot, so the order here must stay the order of that enumeration.
  const int numbers[SlotCount] = {normal, pressed, hover, disabled, focus};
  for (int slot = 0; slot < SlotCount; ++slot)
    m_faces[slot] = Face{numbers[slot], {}, nullptr, false};
  // Out-of-range modes are clamped: -3 becomes Natural and 7 becomes Tile.
  m_drawMode = drawMode < 0 ? Natural : drawMode > 1 ? Tile : drawMode;
  m_edge = edge;
  m_focusMargin = focusMargin < 0 ? 0 : focusMargin;

  // The old shape goes first, so a call without a usable mask leaves a rectangular button.
  m_shape = QRegion();
  clearMask();
  if (mask > 0) {
    // The shape is taken at one pixel per logical pixel: a window shape is
    // in logical coordinates.
    const QImage image = RenderArt(mask, 1);
    if (!image.isNull()) {
      m_shape = RegionOfMask(image);
      // Only a button drawn at natural size takes the mask's size; the other modes fit the picture
      // to the widget.
      if (m_drawMode == Natural) resize(image.size());
      setMask(m_shape);
    }
  }
  updateGeometry();
  update();
}

void BitmapButton::SetTooltipText(const QString& text) {
  setToolTip(text);
}

// The colour must be the one really behind the button, since ready-made faces are opaque and
// include it. An invalid colour turns them off, and the SVG is drawn instead.
void BitmapButton::SetBackdrop(const QColor& colour) {
  if (colour == m_backdrop) return;
  m_backdrop = colour;
  update();
}

// Returns 0 on success and 1 when the number has no menu; by then the former menu is already gone,
// so the button clicks normally again.
int BitmapButton::SetMenu(int number, QObject* receiver, bool repaint) {
  m_menu.reset();
  m_menuReceiver = receiver;
  std::vector<MenuItemTemplate> items;
  if (!LoadMenuTemplate(number, &items)) return 1;
  m_menu = std::make_unique<QMenu>();
  m_menu->setObjectName(QStringLiteral("menu%1").arg(number));
  for (const MenuItemTemplate& item : items) {
    QAction* action = m_menu->addAction(item.text);
    action->setData(item.command);
  }
  connect(m_menu.get(), &QMenu::triggered, this, [this](QAction* action) {
    const int command = action->data().toInt();
    // Posted, as a menu command is: the owner handles it after the menu
    // has closed.
    QTimer::singleShot(0, this, [this, command] {
      // The choice is announced twice: by the signal, then by a direct call if the receiver has a
      // slot or invokable method OnCommand(int). If the button is destroyed before the timer
      // fires, neither happens.
      emit menuCommand(command);
      if (m_menuReceiver && m_menuReceiver->metaObject()->indexOfMethod("OnCommand(int)") >= 0) {
        QMetaObject::invokeMethod(m_menuReceiver, "OnCommand", Q_ARG(int, command));
      }
    });
  });
  // popup() returns at once, so the pressed look that OpenMenu sets has to be ended from here.
  connect(m_menu.get(), &QMenu::aboutToHide, this, [this] { setDown(false); });
  if (repaint) update();
  return 0;
}

// Nothing is sent yet; OpenMenu passes these values on each time the menu opens.
void BitmapButton::SetMenuNotify(QObject* window, int message, qintptr parameter) {
  m_notifyWindow = window;
  m_notifyMessage = message;
  m_notifyParameter = parameter;
}

// Needs a menu from SetMenu, which mouseReleaseEvent checks. The signal and the OnMenuNotify call
// come before the popup, so a listener in the same thread can still change the items.
void BitmapButton::OpenMenu() {
  setDown(true);
  emit menuAboutToOpen(m_menu.get(), m_notifyMessage, m_notifyParameter);
  if (m_notifyWindow &&
      m_notifyWindow->metaObject()->indexOfMethod("OnMenuNotify(QMenu*,int,qintptr)") >= 0) {
    QMetaObject::invokeMethod(m_notifyWindow, "OnMenuNotify", Q_ARG(QMenu*, m_menu.get()),
                              Q_ARG(int, m_notifyMessage), Q_ARG(qintptr, m_notifyParameter));
  }
  // Below the button's left edge; the pressed look goes when the menu hides.
  m_menu->popup(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
}

// The size comes from the normal face alone, so changing state does not alter the layout.
QSize BitmapButton::sizeHint() const {
  const Face& face = Loaded(Normal);
  if (m_drawMode == Natural && face.natural.isValid()) return face.natural;
  return QPushButton::sizeHint();
}

void BitmapButton::DrawFace(QPainter& painter, Face& face) {
  m_lastFace = face.number;
  if (face.number == 0) {
    painter.fillRect(rect(), palette().color(QPalette::Button));
    return;
  }
  m_lastFaceReadyMade = false;
  if (m_drawMode == Natural && m_backdrop.isValid()) {
    // Drawn at build time over this very backdrop at this place of the
    // window, at whole device pixels: opaque, copied pixel for pixel. The
    // painter's own scale and place are what count (a grab into an image
    // may have another ratio than the screen).
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    // Rotated, sheared or unevenly scaled painters fail here and get the SVG. The bound of 1048576
    // keeps the casts to int in range. A button whose corner falls on device pixel (20, 12) at
    // scale 2 asks for place (20, 12); scale 1.5 passes these tests but finds no record.
    if (device.type() <= QTransform::TxScale && device.m22() == scale &&
        device.dx() == std::round(device.dx()) && device.dy() == std::round(device.dy()) &&
        std::abs(device.dx()) < 1 << 20 && std::abs(device.dy()) < 1 << 20) {
      const QImage ready =
          ReadyArt(face.number, scale, m_backdrop, QPoint(int(device.dx()), int(device.dy())));
      if (!ready.isNull()) {
        painter.drawImage(QPointF(0, 0), ready);
        m_lastFaceReadyMade = true;
        return;
      }
    }
  }
  // Reached without a picture when Loaded took the size from a ready-made record. The SVG is read
  // now and kept in the slot for later paints.
  if (!face.picture) {
    auto picture = std::make_shared<SvgPicture>(ArtPath(face.number));
    if (!picture->IsValid()) {
      painter.fillRect(rect(), palette().color(QPalette::Button));
      return;
    }
    face.picture = std::move(picture);
  }
  const QSize natural = face.natural;
  switch (m_drawMode) {
    case Natural:
      face.picture->Render(&painter, QRectF(QPointF(0, 0), QSizeF(natural)));
      break;
    case Stretch:
      face.picture->Render(&painter, QRectF(rect()));
      break;
    // Tile mode. The tile is made at the device's ratio to stay sharp: a 60 x 30 picture at ratio
    // 2 becomes a 120 x 60 pixmap.
    default: {
      const qreal ratio = devicePixelRatioF();
      QPixmap tile((QSizeF(natural) * ratio).toSize());
      tile.setDevicePixelRatio(ratio);
      tile.fill(Qt::transparent);
      {
        // The inner block ends this painter before the tile is itself drawn.
        QPainter tilePainter(&tile);
        face.picture->Render(&tilePainter, QRectF(QPointF(0, 0), QSizeF(natural)));
      }
      painter.drawTiledPixmap(rect(), tile);
      break;
    }
  }
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The first state that applies wins: disabled, down, hover, focus, normal. Hover and focus count
  // only if they have a picture, so a hovered button without one can still show its focus face.
  if (!isEnabled()) {
    DrawFace(painter, Loaded(Disabled));
    m_textColour = palette().color(QPalette::Disabled, QPalette::ButtonText);
  } else if (isDown()) {
    DrawFace(painter, Loaded(Pressed));
    m_textColour = kActiveText;
  } else if (m_hover && Loaded(Hover).number != 0) {
    DrawFace(painter, Loaded(Hover));
    m_textColour = kActiveText;
  } else if (hasFocus() && Loaded(Focus).number != 0) {
    DrawFace(painter, Loaded(Focus));
    m_textColour = Qt::black;
  } else {
    DrawFace(painter, Loaded(Normal));
    m_textColour = Qt::black;
  }
  // The raised edge is left out while the button is down, which makes it look pushed in.
  if (m_edge && !isDown()) qDrawWinPanel(&painter, rect(), palette(), false);

  if (hasFocus() && m_focusMargin > 0) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The margin moves the frame inwards on all four sides: 4 on a 60 x 30 button leaves 52 x 22.
    option.rect = rect().adjusted(m_focusMargin, m_focusMargin, -m_focusMargin, -m_focusMargin);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }

  if (!text().isEmpty()) {
    painter.setPen(m_textColour);
    // Without a mnemonic flag, an ampersand in the text is drawn as it stands.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  }
}

void BitmapButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  // Coming back with the button still held keeps the pressed look and sets no hover.
  if (!m_hover && !isDown()) {
    m_hover = true;
    update();
  }
}

void BitmapButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  if (m_hover) {
    m_hover = false;
    update();
  }
}

void BitmapButton::mousePressEvent(QMouseEvent* event) {
  // A press ends the hover look; the next move over the button brings it
  // back.
  m_hover = false;
  QPushButton::mousePressEvent(event);
}

void BitmapButton::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the button and released there fails these tests and goes to the base
  // class, so no menu opens.
  if (m_menu && event->button() == Qt::LeftButton && isDown() &&
      hitButton(event->position().toPoint())) {
    // A click on a button with a menu opens the menu and reports no click.
    event->accept();
    OpenMenu();
    return;
  }
  QPushButton::mouseReleaseEvent(event);
}

void BitmapButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  // Moves with a mouse button held are ignored, so a drag does not set the hover look.
  if (event->buttons() == Qt::NoButton && !m_hover &&
      rect().contains(event->position().toPoint())) {
    m_hover = true;
    update();
  }
}

void BitmapButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  // The focus face and frame depend on hasFocus(), so losing the focus calls for a repaint.
  update();
}

}  // namespace lexvra
