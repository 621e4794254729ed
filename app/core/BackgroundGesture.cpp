/*
 * Turns pointer events into window actions through one flag, armed by a plain press and cleared by
 * whatever ends the gesture.
 */
#include "app/core/BackgroundGesture.h"

#include <cstdlib>

namespace lexvra {

BackgroundGesture::Act BackgroundGesture::Press(int x, int y, bool corner, bool maximised) {
  m_pressed = false;
  if (maximised) return Act::None;
  if (corner) return Act::StartResize;
  m_pressed = true;
  m_x = x;
  m_y = y;
  return Act::None;
}

BackgroundGesture::Act BackgroundGesture::Move(int x, int y, int dragDistance) {
  // With dragDistance 10, moving 6 across and 4 down starts the move; 5 and 4 does not.
  if (!m_pressed || std::abs(x - m_x) + std::abs(y - m_y) < dragDistance) return Act::None;
  m_pressed = false;
  return Act::StartMove;
}

BackgroundGesture::Act BackgroundGesture::DoubleClick(bool corner) {
  m_pressed = false;
  return corner ? Act::None : Act::ToggleMaximised;
}

}  // namespace lexvra
