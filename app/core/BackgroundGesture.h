// A press on the main window's bare background: a drag moves the window, a
// double click maximises it or restores it, and a press in the bottom right
// corner resizes it. The system move is not started at the press: window
// managers that take over the pointer for a move would swallow the second
// click of a double click, so the press waits until the pointer moves.
// Platform-free.
#pragma once

namespace lexvra {

class BackgroundGesture {
 public:
  enum class Act { None, StartMove, StartResize, ToggleMaximised };

  // A press of the left button at (x, y); corner: inside the resize corner.
  // A maximised window neither moves nor resizes.
  Act Press(int x, int y, bool corner, bool maximised);
  // The pointer moved to (x, y) with the button held: once it has moved
  // dragDistance (along both axes together) from the press, the move starts.
  Act Move(int x, int y, int dragDistance);
  // The second press of a double click.
  Act DoubleClick(bool corner);
  void Release() { m_pressed = false; }

 private:
  bool m_pressed = false;
  int m_x = 0;
  int m_y = 0;
};

}  // namespace lexvra
