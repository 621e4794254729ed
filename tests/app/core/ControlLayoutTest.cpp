// The main window's layout, checked by what must hold at every size rather
// than by its table: every control inside the client area, no two controls
// on top of each other (but the two pairs that take turns in one place),
// the tool buttons fixed, the search bar's edits growing with the width, the
// others anchored to the edges they follow.
#include "app/core/ControlLayout.h"

#include "app/core/Commands.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lexvra {
namespace {

constexpr int kPaneTop = 75;
constexpr int kCountHeight = 13;

// The button height of 32 is behind the 22 in the expected pane heights: the pane ends at the
// client height less 32 plus 10.
ControlLayout At(int w, int h) {
  LayoutInput in;
  in.clientWidth = w;
  in.clientHeight = h;
  in.textSizeButtonHeight = 32;
  in.paneTop = kPaneTop;
  in.countTextHeight = kCountHeight;
  return LayOutControls(in);
}

// Client sizes from the smallest window (whose minimum is the client's) to
// a large screen.
std::vector<std::pair<int, int>> Sizes() {
  std::vector<std::pair<int, int>> sizes;
  for (int w = kMainMinimumWidth; w <= 1900; w += 125)
    for (int h = kMainMinimumHeight; h <= 1000; h += 90) sizes.push_back({w, h});
  return sizes;
}

bool Overlap(const ControlRect& a, const ControlRect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// Controls shown one at a time in the same place.
bool TakeTurns(int a, int b) {
  const std::pair<int, int> pairs[] = {
      {cmd::kFullTextMode, cmd::kHeadwordMode}, {ctl::kCountText, ctl::kProgressBar},
      {ctl::kCountText, ctl::kFindEdit},        {ctl::kCountText, ctl::kFindStatus},
      {ctl::kProgressBar, ctl::kFindEdit},      {ctl::kProgressBar, ctl::kFindStatus}};
  for (const auto& p : pairs)
    if ((a == p.first && b == p.second) || (a == p.second && b == p.first)) return true;
  return false;
}

TEST(ControlLayoutTest, EveryControlLiesInsideTheClientAreaAndNoneCoversAnother) {
  for (const auto& [w, h] : Sizes()) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const ControlLayout layout = At(w, h);
    const auto& items = layout.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ControlRect& r = items[i].rect;
      EXPECT_GT(r.width, 0) << items[i].control;
      EXPECT_GT(r.height, 0) << items[i].control;
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right() <= w && r.bottom() <= h)
          << "control " << items[i].control << " leaves the client area";
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        if (TakeTurns(items[i].control, items[j].control)) continue;
        // A hidden logo covers nothing.
        if (!layout.LogoShown() &&
            (items[i].control == ctl::kLogo || items[j].control == ctl::kLogo))
          continue;
        EXPECT_FALSE(Overlap(r, items[j].rect))
            << "controls " << items[i].control << " and " << items[j].control;
      }
    }
  }
}

TEST(ControlLayoutTest, TheLogoGivesWayToTheLastToolButtonsOnlyInANarrowWindow) {
  EXPECT_FALSE(At(kMainMinimumWidth, 300).LogoShown());
  // Right of the word-list button, which Forward moves 12 pixels further.
  EXPECT_FALSE(At(kMainMinimumWidth + 106, 300).LogoShown());
  EXPECT_TRUE(At(kMainMinimumWidth + 107, 300).LogoShown());
  EXPECT_TRUE(At(740, 540).LogoShown());  // the window's first size
}

TEST(ControlLayoutTest, ControlsKeepTheirDistancesToTheEdgesTheyFollow) {
  // Which edges of the client area each control keeps its distance to: the
  // tool buttons and the mode buttons keep their places; the logo follows
  // the right edge, the count text and the progress bar the bottom one, and
  // the pane area stretches with both. The rest of the search bar grows
  // (below).
  enum Follows { kTopLeft, kTopRight, kBottomLeft, kAllEdges, kSearchBar };
  const std::pair<int, Follows> anchored[] = {
      {cmd::kBack, kTopLeft},           {cmd::kForward, kTopLeft},
      {cmd::kCopyPrint, kTopLeft},      {cmd::kOptions, kTopLeft},
      {cmd::kTextSize, kTopLeft},       {cmd::kAbout, kTopLeft},
      {cmd::kGames, kTopLeft},          {cmd::kHelp, kTopLeft},
      {cmd::kFullTextMode, kTopLeft},   {cmd::kHeadwordMode, kTopLeft},
      {ctl::kSearchEdit, kSearchBar},   {cmd::kOperator, kSearchBar},
      {ctl::kTermBEdit, kSearchBar},    {cmd::kSearch, kSearchBar},
      {ctl::kLogo, kTopRight},          {ctl::kCountText, kBottomLeft},
      {ctl::kProgressBar, kBottomLeft}, {ctl::kFindEdit, kBottomLeft},
      {ctl::kFindStatus, kBottomLeft},  {ctl::kPlaceholder, kAllEdges},
      {cmd::kHistory, kTopLeft},        {cmd::kStar, kTopLeft},
      {cmd::kWordLists, kTopLeft},
  };
  ASSERT_EQ(std::size(anchored), std::size_t(ControlLayout::kCount));
  const int w0 = kMainMinimumWidth, h0 = kMainMinimumHeight;
  const ControlLayout smallest = At(w0, h0);
  for (const auto& [w, h] : Sizes()) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const ControlLayout layout = At(w, h);
    for (const auto& [control, follows] : anchored) {
      const ControlRect* r = layout.Find(control);
      const ControlRect* r0 = smallest.Find(control);
      ASSERT_TRUE(r && r0) << control;
      if (follows == kSearchBar) continue;
      const bool stretches = follows == kAllEdges;
      if (!stretches) {
        EXPECT_EQ(r->width, r0->width) << control;
        EXPECT_EQ(r->height, r0->height) << control;
      }
      if (follows == kTopRight) {
        EXPECT_EQ(w - r->right(), w0 - r0->right()) << control;
      } else {
        EXPECT_EQ(r->left, r0->left) << control;
      }
      if (follows == kBottomLeft) {
        EXPECT_EQ(h - r->bottom(), h0 - r0->bottom()) << control;
      } else {
        EXPECT_EQ(r->top, r0->top) << control;
      }
      if (stretches) {
        EXPECT_EQ(w - r->right(), w0 - r0->right()) << control;
        EXPECT_EQ(h - r->bottom(), h0 - r0->bottom()) << control;
      }
    }
  }
}

// The search edits grow with the window, alike, from their smallest width up
// to their largest; the controls between and after them keep their gaps.
TEST(ControlLayoutTest, TheSearchBarGrowsWithTheWindow) {
  int last = 0;
  for (int w = kMainMinimumWidth; w <= 1900; w += 25) {
    SCOPED_TRACE(w);
    const ControlLayout layout = At(w, 400);
    const ControlRect& a = *layout.Find(ctl::kSearchEdit);
    const ControlRect& op = *layout.Find(cmd::kOperator);
    const ControlRect& b = *layout.Find(ctl::kTermBEdit);
    const ControlRect& search = *layout.Find(cmd::kSearch);
    EXPECT_EQ(a.left, 40);
    EXPECT_EQ(a.width, b.width);
    EXPECT_GE(a.width, std::max(last, kSearchEditMinimumWidth));
    EXPECT_LE(a.width, kSearchEditMaximumWidth);
    EXPECT_EQ(op.left - a.right(), 4);
    EXPECT_EQ(b.left - op.right(), 6);
    EXPECT_EQ(search.left - b.right(), 4);
    EXPECT_LE(search.right(), w - 11);
    last = a.width;
  }
  EXPECT_GT(At(740, 400).Find(ctl::kSearchEdit)->width, 2 * kSearchEditMinimumWidth);
  EXPECT_EQ(last, kSearchEditMaximumWidth);
}

TEST(ControlLayoutTest, EdgeDistancesAreTheWindowsOwn) {
  // A client area 740 pixels wide puts the logo's left edge at 607 and the
  // pane area's right edge at 729; the pane area ends 22 pixels above the
  // bottom, the count text 5, the progress bar 4.
  const ControlLayout layout = At(740, 540);
  EXPECT_EQ(layout.Find(ctl::kLogo)->left, 607);
  EXPECT_EQ(layout.Find(ctl::kPlaceholder)->left, 11);
  EXPECT_EQ(layout.Find(ctl::kPlaceholder)->right(), 729);
  EXPECT_EQ(layout.Find(ctl::kPlaceholder)->top, kPaneTop);
  EXPECT_EQ(layout.Find(ctl::kPlaceholder)->bottom(), 540 - 22);
  EXPECT_EQ(layout.Find(ctl::kCountText)->bottom(), 540 - 5);
  EXPECT_EQ(layout.Find(ctl::kProgressBar)->bottom(), 540 - 4);
  // The search bar's second row starts below the first.
  EXPECT_GE(layout.Find(cmd::kSearch)->top, layout.Find(cmd::kHelp)->bottom());
}

TEST(ControlLayoutTest, PaneBottomFollowsTheTextSizeButtonAndNeverInverts) {
  LayoutInput in;
  in.clientWidth = 500;
  in.clientHeight = 300;
  in.paneTop = kPaneTop;
  in.textSizeButtonHeight = 20;  // before the first layout the button may differ
  EXPECT_EQ(LayOutControls(in).Find(ctl::kPlaceholder)->bottom(), 300 - 20 + 10);
  in.clientHeight = 10;
  in.clientWidth = 5;
  const ControlRect pane = *LayOutControls(in).Find(ctl::kPlaceholder);
  EXPECT_EQ(pane.width, 0);
  EXPECT_EQ(pane.height, 0);
  EXPECT_EQ(LayOutControls(in).Find(4242), nullptr);
}

}  // namespace
}  // namespace lexvra
