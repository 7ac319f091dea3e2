/*
 * Drives a ScrollView in a test world with pointer, wheel, key and script input, then checks the
 * scroll offset, the draw list and the buttons tapped. One fixture stacks rows at computed places,
 * the other leaves 200 cells to a GridLayout; in both, tap handlers write into a member that the
 * tests read back. Queued input is followed by a frame before its effect is checked, either inside
 * a helper or by a call to Frames. Canvas y grows downward, and the scroll is how far the content
 * has moved up, from 0 to content height minus view height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Phase = InputEvents::Pointer::Phase;

// A list 400 x 400 centred on the canvas (its top at y 760) over rows 200 high, each a button
// that records its taps. With six rows it scrolls up to 800.
struct List {
  explicit List(int rows = 6) {
    Object& view = world.engine.SceneRoot().CreateChild("List");
    view.localPosition = {540, 960, 0};
    view.size = {400, 400};
    scroll = &view.Add<ScrollView>();
    Object& content = view.CreateChild("Rows");
    content.size = {400, 200.0f * static_cast<float>(rows)};
    scroll->content = &content;
    for (int i = 0; i < rows; ++i) {
      Object& row = content.CreateChild("Row" + std::to_string(i));
      row.size = {400, 200};
      // Positions are centre to centre with y downward. With six rows the content is 1200 high, so
      // row 0 sits at -600 + 100 = -500 and row 5 at 500.
      row.localPosition = {0, -content.size.y / 2 + 100 + 200.0f * static_cast<float>(i), 0};
      row.Add<Picture>().color = {0.9f, 0.9f, 1, 1};
      // The handler keeps this, so a List must stay where it was built. Indices are appended, so a
      // double tap or a wrong row shows in the string.
      row.Add<Button>().AddTapHandler([this, i] { tapped += std::to_string(i); });
    }
    // Six rows merely centred on the view would start at 960 - 600 = 360; the tests count on row 0
    // starting at 760 after this frame.
    world.Frames(1);
  }
  Object& Row(int i) { return *world.engine.FindByName("Row" + std::to_string(i)); }
  // Each event gets a frame of its own, so a series of moves is a drag with a speed, not one jump.
  void Pointer(int id, Phase phase, Vec2 at) {
    world.engine.QueuePointer({id, phase, at.x, at.y});
    world.Frames(1);
  }
  void Wheel(float y, float notches) {
    InputEvents input;
    input.wheels.push_back({540, y, notches});
    world.engine.Frame(1.0 / 60, input);
  }

  TestWorld world;
  ScrollView* scroll = nullptr;
  std::string tapped;
};

TEST(ScrollView, APressThatTravelsIntoADragScrollsAndOneThatDoesNotTaps) {
  struct Case {
    const char* what;
    int rows;
    // Steps relative to the last position, not places: the wobble ends at (546, 845) and is never
    // more than 20 above the press.
    std::vector<Vec2> moves;  // one a frame, from a press on row 0 at (540, 860)
    int holdFrames;           // still before the release
    std::string tapped;
    // A range, because a glide has no exact length here. The flick travels 60 by hand, so 120 asks
    // for at least 60 more, and 799 asks that it stop short of the end at 800.
    float scrollMin, scrollMax;  // a second after the release
  };
  const Case cases[] = {
      {"a press that does not move taps", 6, {}, 0, "0", 0, 0},
      {"a wobble within the tap distance taps and scrolls nothing",
       6,
       {{0, -10}, {6, -10}, {0, 5}},
       0,
       "0",
       0,
       0},
      {"a drag held still before its release scrolls by its travel alone",
       6,
       {{0, -50}, {0, -50}, {0, -50}},
       30,
       "",
       150,
       150},
      {"a flick glides on after its release", 6, {{0, -20}, {0, -20}, {0, -20}}, 0, "", 120, 799},
      {"a sideways drag is no scroll and still taps the row it ends on",
       6,
       {{40, 0}, {40, 5}},
       0,
       "0",
       0,
       0},
      {"a drag past the top stays at the top", 6, {{0, 50}, {0, 50}}, 0, "", 0, 0},
      {"content that fits takes no drag", 2, {{0, -40}}, 0, "0", 0, 0},
  };
  for (const Case& c : cases) {
    List list(c.rows);
    Vec2 at{540, 860};
    list.Pointer(1, Phase::Down, at);
    for (Vec2 move : c.moves) {
      at = {at.x + move.x, at.y + move.y};
      list.Pointer(1, Phase::Move, at);
    }
    // Frames without movement let the drag lose its speed, so the 150 case ends at 3 x 50 with no
    // glide added.
    list.world.Frames(c.holdFrames);
    list.Pointer(1, Phase::Up, at);
    list.world.Frames(60);
    EXPECT_EQ(list.tapped, c.tapped) << c.what;
    EXPECT_GE(list.scroll->Scroll(), c.scrollMin) << c.what;
    EXPECT_LE(list.scroll->Scroll(), c.scrollMax) << c.what;
    EXPECT_FALSE(list.scroll->Dragging()) << c.what;
    // Compared exactly: after the 60 frames above, even a slow creep over the next 30 fails.
    const float rest = list.scroll->Scroll();
    list.world.Frames(30);
    EXPECT_EQ(list.scroll->Scroll(), rest) << c.what << ": the glide comes to rest";
  }
}

// One notch scrolls 160. Ten more from 160 would give 1760 and are held at 800; half a notch back
// then takes off 80. The pointer at y 300 is above the list's top at 760, so that notch changes
// nothing.
TEST(ScrollView, TheWheelScrollsTheListUnderThePointerWithinItsRange) {
  List list;
  list.Wheel(900, -1);  // toward the user: further down the list
  EXPECT_EQ(list.scroll->Scroll(), 160);
  list.Wheel(300, -1);  // beside the list
  EXPECT_EQ(list.scroll->Scroll(), 160);
  list.Wheel(900, -10);
  EXPECT_EQ(list.scroll->Scroll(), 800);
  list.Wheel(900, 0.5f);
  EXPECT_EQ(list.scroll->Scroll(), 720);
}

TEST(ScrollView, WhatLiesOutsideTheViewIsNeitherDrawnNorTapped) {
  List list;
  const Rect view{340, 760, 400, 400};
  auto rowsDrawn = [&] {
    std::vector<float> tops;  // of the row boxes, which are the only boxes
    for (const DrawCommand& c : list.world.engine.BuildDrawList()) {
      EXPECT_EQ(c.clip, view);
      tops.push_back(c.rect.y);
    }
    return tops;
  };
  EXPECT_EQ(rowsDrawn(), (std::vector<float>{760, 960}));
  list.Pointer(1, Phase::Down, {540, 1260});  // where row 2 lies, below the view
  list.Pointer(1, Phase::Up, {540, 1260});
  EXPECT_EQ(list.tapped, "");

  // The draw list is read with no frame in between, so SetScroll has to move the content at once.
  list.scroll->SetScroll(100);  // rows 0 and 2 half shown
  EXPECT_EQ(rowsDrawn(), (std::vector<float>{660, 860, 1060}));
  // Row 2 now spans 1060 to 1260 and the view ends at 1160, so 1120 falls on the part still shown.
  list.Pointer(1, Phase::Down, {540, 1120});
  list.Pointer(1, Phase::Up, {540, 1120});
  EXPECT_EQ(list.tapped, "2");
}

TEST(ScrollView, ContentThatShrinksKeepsTheListInRange) {
  List list;
  list.scroll->SetScroll(800);
  // The range drops from 800 to 600 - 400 = 200, and the next frame must pull the old scroll back
  // to it. Unscrolled, the centred content would sit at (600 - 400) / 2 = 100.
  list.scroll->content->size.y = 600;
  list.world.Frames(1);
  EXPECT_EQ(list.scroll->Scroll(), 200);
  EXPECT_EQ(list.scroll->content->localPosition.y, 100 - 200) << "its top 200 above the view's";
}

TEST(ScrollView, BringsAChildIntoViewByTheLeastScroll) {
  struct Case {
    int row;
    float from, to;
  };
  // Row 2 covers 400 to 600 of the content. From 0 its bottom edge decides, 600 - 400 = 200; from
  // 700 its top edge does, 400. Row 1 already fits in 0 to 400, so nothing moves.
  const Case cases[] = {{5, 0, 800}, {0, 800, 0}, {1, 0, 0}, {2, 0, 200}, {2, 700, 400}};
  for (const Case& c : cases) {
    List list;
    list.scroll->SetScroll(c.from);
    list.scroll->BringIntoView(list.Row(c.row));
    EXPECT_EQ(list.scroll->Scroll(), c.to) << "row " << c.row << " from " << c.from;
  }
}

TEST(ScrollView, AViewDestroyedDuringItsDragHearsNoMoreOfIt) {
  List list;
  list.Pointer(1, Phase::Down, {540, 860});
  list.Pointer(1, Phase::Move, {540, 800});
  ASSERT_TRUE(list.scroll->Dragging());
  // Pointer 1 is still down here. Its later move and release must not reach the destroyed view or
  // tap a row, and the test no longer uses list.scroll.
  list.world.engine.FindByName("List")->Destroy();
  list.world.Frames(1);
  list.Pointer(1, Phase::Move, {540, 700});
  list.Pointer(1, Phase::Up, {540, 700});
  EXPECT_EQ(list.tapped, "");
}

TEST(ScrollView, AScriptDragsTheListAndTapsInIt) {
  List list;
  std::string error;
  // The first pointer travels 1100 - 800 = 300 and rests 20 frames, so no glide blurs the result.
  // The second moves only 5 and 10, which still counts as a tap.
  const auto script = ParseScript(
      "press 1 540 1100\nmove 1 540 1000\nmove 1 540 900\nmove 1 540 800\nframes 20\n"
      "release 1\n"
      "press 2 540 900\nmove 2 545 890\nrelease 2\ndump\n",
      error);
  ASSERT_TRUE(script) << error;
  testing::internal::CaptureStdout();
  EXPECT_EQ(
      RunScript(*script, list.world.engine, [&] { return list.world.engine.Frame(1.0 / 60, {}); }),
      0);
  const std::string dump = testing::internal::GetCapturedStdout();
  EXPECT_NE(dump.find("List [scroll 300 of 800]"), std::string::npos) << dump;
  EXPECT_EQ(list.tapped, "2") << "row 2 lay at y 900 once the list had scrolled by 300";
}

TEST(ScrollViewKeys, TabBringsTheFocusedRowIntoViewAndEnterTapsIt) {
  List list;
  for (int row = 0; row < 6; ++row) {
    list.world.engine.QueueKey({KeyEvent::Name::Tab, {}, false});
    list.world.Frames(1);
    ASSERT_EQ(list.world.engine.ShownFocus(), &list.Row(row)) << "rows out of view count too";
    // The whole row must lie between 760 and 1160, with 0.01 allowed for float rounding.
    const Rect seen = list.Row(row).WorldRect();
    EXPECT_GE(seen.y, 760 - 0.01f) << row;
    EXPECT_LE(seen.y + seen.h, 1160 + 0.01f) << row;
  }
  EXPECT_FLOAT_EQ(list.scroll->Scroll(), 800);
  list.world.engine.QueueKey({KeyEvent::Name::Enter, {}, false});
  list.world.Frames(1);
  EXPECT_EQ(list.tapped, "5");
}

// Counts the frames it is given.
class FrameCount final : public Component {
 public:
  int updates = 0;

 protected:
  void Update(float) override { ++updates; }
};

// A 400 x 400 view over a grid of 200 cells in two columns, 100 rows 200 high with no spacing,
// each cell a button that records its taps.
struct Grid {
  Grid() {
    Object& view = world.engine.SceneRoot().CreateChild("View");
    view.localPosition = {540, 960, 0};
    view.size = {400, 400};
    scroll = &view.Add<ScrollView>();
    Object& content = view.CreateChild("Cells");
    content.size = {400, 200.0f * 100};
    scroll->content = &content;
    auto& grid = content.Add<GridLayout>();
    grid.cell = {200, 200};
    grid.columns = 2;
    for (int i = 0; i < 200; ++i) {
      Object& cell = content.CreateChild("Cell" + std::to_string(i));
      cell.size = {200, 200};
      cell.Add<Picture>().color = {1, 1, 1, 1};
      cell.Add<Button>().AddTapHandler([this, i] { tapped = i; });
      counts.push_back(&cell.Add<FrameCount>());
    }
    world.Frames(1);
  }
  // The cells whose per-frame hook ran in the next frame.
  std::vector<int> Walked() {
    std::vector<int> before;
    for (const FrameCount* c : counts) before.push_back(c->updates);
    world.Frames(1);
    std::vector<int> walked;
    for (size_t i = 0; i < counts.size(); ++i)
      if (counts[i]->updates != before[i]) walked.push_back(static_cast<int>(i));
    return walked;
  }

  TestWorld world;
  ScrollView* scroll = nullptr;
  std::vector<FrameCount*> counts;
  int tapped = -1;
};

// Both ends are included; Cells(0, 5) is the six cells of rows 0 to 2.
std::vector<int> Cells(int first, int last) {
  std::vector<int> cells;
  for (int i = first; i <= last; ++i) cells.push_back(i);
  return cells;
}

TEST(ScrollViewGrid, AFrameWalksOnlyTheRowsInViewWithOneToSpareOnEachSide) {
  Grid grid;
  EXPECT_EQ(grid.Walked(), Cells(0, 5)) << "rows 0 and 1 in view, row 2 to spare";
  grid.scroll->SetScroll(5000);  // rows 25 and 26 in view
  grid.world.Frames(1);          // the layout finds them after the scroll
  // 5000 / 200 = 25, so rows 25 and 26 are in view and 24 and 27 are spare: cells 24 x 2 = 48 to
  // 27 x 2 + 1 = 55.
  EXPECT_EQ(grid.Walked(), Cells(48, 55));
  size_t drawn = 0;
  for (const DrawCommand& c : grid.world.engine.BuildDrawList()) drawn += c.rect.h == 200;
  EXPECT_EQ(drawn, 4u) << "what a row to spare adds, the view's clip leaves out";

  // A cell brought into view is placed, drawn and tapped like the others.
  grid.world.engine.QueueTap(540 + 100, 760 + 100);
  grid.world.Frames(1);
  EXPECT_EQ(grid.tapped, 51);
}

TEST(ScrollViewGrid, EveryCellIsPlacedAndReachedByTheKeysWhereverTheListStands) {
  Grid grid;
  Object& far = *grid.world.engine.FindByName("Cell199");
  EXPECT_FLOAT_EQ(far.localPosition.y, 10000 - 100) << "placed, though never in view";
  // All 200 keys go into one frame, so focus must pass through cells that no frame has walked in
  // between.
  for (int i = 0; i < 200; ++i) grid.world.engine.QueueKey({KeyEvent::Name::Tab, {}, false});
  grid.world.Frames(1);
  EXPECT_EQ(grid.world.engine.ShownFocus(), &far) << "Tab went over the cells out of view";
  grid.world.Frames(1);
  // Rows 98 and 99 are in view at the end of the list. Only row 97 is spare, as nothing follows
  // row 99.
  EXPECT_EQ(grid.Walked(), Cells(194, 199));
  grid.world.engine.QueueKey({KeyEvent::Name::Enter, {}, false});
  grid.world.Frames(1);
  EXPECT_EQ(grid.tapped, 199);
}

}  // namespace
