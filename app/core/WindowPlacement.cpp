/*
 * Computes window rectangles from numbers alone, without calling a window system. PlaceMainWindow
 * picks a client rectangle and a screen area, then hands both to ClampIntoArea, which fits each
 * axis separately through ClampSpan. PlaceBeside measures the room on the four sides of the main
 * window and takes the first that suffices. Both find the screen a window belongs to with AreaOf.
 * The arithmetic runs on 64-bit boxes and is narrowed to 32 bits on return.
 */
#include "app/core/WindowPlacement.h"

#include <algorithm>

namespace lexvra {
namespace {

// 64-bit throughout: saved edges may be anywhere in the 32-bit range.
struct Box {
  int64_t left, top, right, bottom;
  int64_t Width() const { return right - left; }
  int64_t Height() const { return bottom - top; }
};

Box ToBox(const ScreenRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

ScreenRect ToRect(const Box& b) {
  // Edges beyond the 32-bit range saturate instead of wrapping to the other side of the desktop.
  auto clamp32 = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {clamp32(b.left), clamp32(b.top), clamp32(b.right), clamp32(b.bottom)};
}

// Boxes that only share an edge overlap by 0, since right and bottom are exclusive.
int64_t Overlap(const Box& a, const Box& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// The area a box lies most on; -1 when it touches none.
int AreaOf(const Box& box, const std::vector<ScreenRect>& areas) {
  int best = -1;
  int64_t most = 0;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const int64_t overlap = Overlap(box, ToBox(areas[i]));
    // Strictly greater, so on equal overlaps the earlier area wins, and an area with no overlap is
    // never chosen.
    if (overlap > most) {
      most = overlap;
      best = int(i);
    }
  }
  return best;
}

// One axis of ClampIntoArea: a span [start, start + size) with its frame
// reaching `before` and `after` beyond it, inside [low, high).
void ClampSpan(int64_t* start, int64_t* size, int64_t before, int64_t after, int64_t low,
               int64_t high, int64_t minimum) {
  *size = std::max(minimum, std::min(*size, high - low - before - after));
  // The outer max comes last, so low wins when the minimum size does not fit. With the area 0 to
  // 1000, margins of 10 and a span of 1200 at 500, the size becomes 980, the frame starts at 0 and
  // the span at 10.
  const int64_t frameStart =
      std::max(low, std::min(*start - before, high - (*size + before + after)));
  *start = frameStart + before;
}

}  // namespace

ScreenRect ClampIntoArea(const ScreenRect& client, const FrameMargins& frame,
                         const ScreenRect& area, int32_t minimumWidth, int32_t minimumHeight) {
  const Box c = ToBox(client), a = ToBox(area);
  // An inverted rectangle counts as having size 0, which ClampSpan then raises to the minimum.
  int64_t x = c.left, y = c.top, w = std::max<int64_t>(c.Width(), 0),
          h = std::max<int64_t>(c.Height(), 0);
  ClampSpan(&x, &w, frame.left, frame.right, a.left, a.right, minimumWidth);
  ClampSpan(&y, &h, frame.top, frame.bottom, a.top, a.bottom, minimumHeight);
  return ToRect({x, y, x + w, y + h});
}

ScreenRect PlaceMainWindow(const Settings& settings, const std::vector<ScreenRect>& areas,
                           std::size_t primary, const FrameMargins& frame, int32_t firstWidth,
                           int32_t firstHeight, int32_t minimumWidth, int32_t minimumHeight) {
  if (areas.empty()) return {0, 0, firstWidth, firstHeight};
  // A primary index past the end falls back to the last area.
  const Box home = ToBox(areas[std::min(primary, areas.size() - 1)]);
  const Box& saved = ToBox(settings.lastPosition);
  const bool usable = settings.hasLastPosition && saved.Width() > 0 && saved.Height() > 0;
  int64_t width = usable ? saved.Width() : firstWidth;
  int64_t height = usable ? saved.Height() : firstHeight;
  // The saved frame, where it was: its client starts inside the margins.
  Box client{saved.left + frame.left, saved.top + frame.top, 0, 0};
  client.right = client.left + width;
  client.bottom = client.top + height;
  const Box savedFrame{saved.left, saved.top, client.right + frame.right,
                       client.bottom + frame.bottom};
  // The overlap is measured with the whole frame, so a window showing only its title bar on a
  // screen still belongs to that screen.
  int area = usable ? AreaOf(savedFrame, areas) : -1;
  if (area < 0) {
    // Centred on the primary screen, frame and all.
    const int64_t frameWidth = width + frame.left + frame.right;
    const int64_t frameHeight = height + frame.top + frame.bottom;
    // The frame is centred, not the client: on a screen 0 to 1920 wide, a width of 800 with
    // margins of 5 gives a frame of 810 at 555 and a client at 560.
    client.left = home.left + (home.Width() - frameWidth) / 2 + frame.left;
    client.top = home.top + (home.Height() - frameHeight) / 2 + frame.top;
    client.right = client.left + width;
    client.bottom = client.top + height;
    area = int(std::min(primary, areas.size() - 1));
  }
  return ClampIntoArea(ToRect(client), frame, areas[std::size_t(area)], minimumWidth,
                       minimumHeight);
}

WindowPoint PlaceBeside(const ScreenRect& mainFrame, int32_t width, int32_t height,
                        const std::vector<ScreenRect>& areas, int32_t gap) {
  const Box main = ToBox(mainFrame);
  int index = AreaOf(main, areas);
  // A main window off every screen uses the first area; with no areas at all its own frame serves
  // as the area.
  if (index < 0 && !areas.empty()) index = 0;
  const Box area = index >= 0 ? ToBox(areas[std::size_t(index)]) : main;
  const int64_t w = width, h = height;
  // Level with the main window, inside the area.
  auto levelY = [&] { return std::clamp(main.top, area.top, std::max(area.top, area.bottom - h)); };
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires; a window wider than the area then starts at its left edge. levelY does the same for
  // height.
  auto levelX = [&] {
    return std::clamp(main.left, area.left, std::max(area.left, area.right - w));
  };
  // Room left on each side once the gap is taken; negative when the main window reaches too close
  // to that edge or past it.
  const int64_t right = area.right - (main.right + gap);
  const int64_t left = (main.left - gap) - area.left;
  const int64_t below = area.bottom - (main.bottom + gap);
  const int64_t above = (main.top - gap) - area.top;
  // With the area ending at 1920, the main frame at 1500 and a gap of 10, 410 pixels are free, so
  // a width of 400 goes at x 1510.
  if (right >= w) return {int32_t(main.right + gap), int32_t(levelY())};
  if (left >= w) return {int32_t(main.left - gap - w), int32_t(levelY())};
  if (below >= h) return {int32_t(levelX()), int32_t(main.bottom + gap)};
  if (above >= h) return {int32_t(levelX()), int32_t(main.top - gap - h)};
  // No side has room: the side with the most, against the area's edge.
  const int64_t most = std::max({right, left, below, above});
  // Ties resolve in the same order as above: right, left, below, above. Here the window may cover
  // part of the main one.
  if (most == right) return {int32_t(std::max(area.left, area.right - w)), int32_t(levelY())};
  if (most == left) return {int32_t(area.left), int32_t(levelY())};
  if (most == below) return {int32_t(levelX()), int32_t(std::max(area.top, area.bottom - h))};
  return {int32_t(levelX()), int32_t(area.top)};
}

}  // namespace lexvra
