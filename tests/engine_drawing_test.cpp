/*
 * Checks what the engine puts in its draw list and how that agrees with layout and presses. Most
 * tests build a small tree with Place, run frames of 1/60 s through TestWorld, then compare the
 * draw commands with boxes and colours worked out by hand. The order of the list matters as much
 * as its content: later commands lie on top, and presses go to the topmost widget first. The scene
 * tests load one scene, run frames, then load another, because a switch takes effect as a frame
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnimationPlayer.h"
#include "engine/DrawContext.h"
#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The centre is relative to the parent, so an object placed under a moved or scaled parent lands
// elsewhere on the canvas.
Object& Place(Object& parent, const char* name, Vec2 centre, Vec2 size) {
  Object& o = parent.CreateChild(name);
  o.localPosition = {centre.x, centre.y, 0};
  o.size = size;
  return o;
}

// A widget of the test's own: a box of its colour, a press catcher, and a layout that stacks
// its children downward.
class Stack : public Component {
 public:
  explicit Stack(Color c) : color(c) {}
  Color color;

 protected:
  // The context supplies the box on the canvas and the inherited fade, so the widget works out
  // neither itself. Fading multiplies the colour's own alpha: 1 times an object alpha of 0.5 gives
  // 0.5.
  void Draw(DrawContext& context) const override {
    DrawCommand box;
    box.rect = context.ObjectRect();
    box.color = color;
    box.color.a *= context.Alpha();
    context.Add(box);
  }
  bool CatchesPointer() const override { return true; }
  // Child i goes to (0, 100 * i), so the second sits at y = 100. Going through PlaceChild, not
  // writing localPosition, lets a playing clip keep the axis it drives.
  void Layout() override {
    for (size_t i = 0; i < GetObject().ChildCount(); ++i)
      PlaceChild(*GetObject().Child(i), {0, 100.0f * static_cast<float>(i)});
  }
};

std::vector<Color> Colors(const DrawList& list) {
  std::vector<Color> colors;
  for (const DrawCommand& c : list) colors.push_back(c.color);
  return colors;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1},
    kBlack{0, 0, 0, 1};

// The stack lies over a button at the same point and has no tap handler of its own. The button
// below must still get nothing, as CatchesPointer alone claims the press.
TEST(Widgets, AComponentOfItsOwnDrawsLaysOutAndCatchesPresses) {
  TestWorld world;
  Object& root = world.engine.SceneRoot();
  int taps = 0;
  Object& below = Place(root, "below", {100, 100}, {50, 50});
  below.Add<Button>().AddTapHandler([&] { ++taps; });
  Object& stack = Place(root, "stack", {100, 100}, {50, 50});
  stack.alpha = 0.5f;
  stack.Add<Stack>(kRed);
  for (const char* name : {"a", "b"}) stack.CreateChild(name);
  world.Frames(1);
  EXPECT_EQ(stack.Child(1)->localPosition, (Vec3{0, 100, 0}));
  const DrawList list = world.engine.BuildDrawList();
  // One command: a bare Button draws nothing, and neither do the two empty children. The box's
  // corner is at 100 - 50 / 2 = 75.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].rect, (Rect{75, 75, 50, 50}));
  EXPECT_EQ(list[0].color, (Color{1, 0, 0, 0.5f}));
  world.engine.QueueTap(100, 100);
  world.Frames(1);
  EXPECT_EQ(taps, 0) << "the widget above catches the press";
}

// The parent's scale of 2 reaches every length: the 100 by 60 tile becomes 200 by 120 about (200,
// 300), so its corner is (100, 240), the outline 3 becomes 6 and the radius 10 becomes 20. The
// shadow moves to the border's command, and the picture's own command carries none.
TEST(Widgets, AnOutlineIsDrawnBeneathItsPictureAndCastsTheShadow) {
  TestWorld world;
  Object& parent = Place(world.engine.SceneRoot(), "parent", {200, 300}, {});
  parent.localScale = {2, 2, 1};
  parent.alpha = 0.5f;
  Object& tile = Place(parent, "tile", {0, 0}, {100, 60});
  auto& picture = tile.Add<Picture>();
  picture.color = kGrey;
  picture.cornerRadius = 10;
  picture.shadow = true;
  auto& outline = tile.Add<Outline>();
  outline.effectColor = kBlue;
  outline.width = 3;
  const DrawList list = world.engine.BuildDrawList();
  ASSERT_EQ(list.size(), 2u);
  // The border is drawn from the picture's own box, grown by its outline width.
  DrawCommand border;
  border.rect = {100, 240, 200, 120};
  border.outline = 6;
  border.color = {0, 0, 1, 0.5f};
  border.radius = 20;
  border.shadow = true;
  EXPECT_EQ(list[0], border);
  DrawCommand box;
  box.rect = {100, 240, 200, 120};
  box.color = {0.5f, 0.5f, 0.5f, 0.5f};
  box.radius = 20;
  EXPECT_EQ(list[1], box);
}

TEST(Layers, DrawAndTakePressesFromTheBottomLayerUpWhateverTheTreeOrder) {
  TestWorld world;
  std::vector<std::string> tapped;
  auto widget = [&tapped](Object& parent, const char* name, Color color) -> Object& {
    Object& o = Place(parent, name, {100, 100}, {50, 50});
    o.Add<Picture>().color = color;
    o.Add<Button>().AddTapHandler([&tapped, name] { tapped.push_back(name); });
    return o;
  };
  Object* ad = nullptr;
  Object* banner = nullptr;
  Object* dialog = nullptr;
  world.engine.RegisterScene(0, [&](Object& scene) {
    ad = &widget(scene, "ad", kBlack);
    ad->layer = Layer::Ad;
    banner = &widget(scene, "banner", kGreen);
    banner->layer = Layer::Banner;
  });
  world.engine.RegisterScene(1, [&](Object& scene) {
    dialog = &widget(scene, "dialog", kBlue);
    dialog->layer = Layer::Dialog;
    // Cleared because Place gave it (100, 100) relative to the dialog, which would put it at (200,
    // 200), away from the tapped point.
    widget(*dialog, "inDialog", kGrey).localPosition = {};  // in its parent's layer
    widget(scene, "scene", kRed);
  });
  world.engine.LoadScene(0);
  // The first load builds its scene at once, so both pointers are already set here. Keeping the
  // objects lets them outlive the switch to scene 1.
  world.engine.KeepAcrossScenes(*ad);
  world.engine.KeepAcrossScenes(*banner);
  world.engine.LoadScene(1);
  world.Frames(1);
  EXPECT_EQ(Colors(world.engine.BuildDrawList()),
            (std::vector<Color>{kRed, kGreen, kBlue, kGrey, kBlack}));
  // Each turn taps the same point and then hides the layer that took the tap, uncovering the next.
  // Hiding the dialog takes its child along. The null entry is the last tap, after which nothing
  // is left to hide.
  for (Object* hidden : {ad, dialog, banner, static_cast<Object*>(nullptr)}) {
    world.engine.QueueTap(100, 100);
    world.Frames(1);
    if (hidden) hidden->SetActive(false);
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"ad", "inDialog", "banner", "scene"}));
}

TEST(Layout, LeavesTheAxisThatAPlayingClipDrives) {
  TestWorld world;
  Object& list = Place(world.engine.SceneRoot(), "list", {0, 0}, {});
  list.Add<Stack>(kRed);
  list.CreateChild("first");
  Object& second = list.CreateChild("second");
  auto& player = list.Add<AnimationPlayer>();
  // The clip drives just the x of "second", from 0 to 300 in 0.5 s, so halfway it stands at 150
  // while y stays with the layout.
  player.AddClip({"slide", 0.5f, {{"second", Channel::PositionX, {{0, 0}, {0.5f, 300}}}}, {}});
  player.Play("slide");
  world.Frames(15);  // 0.25 s
  EXPECT_NEAR(second.localPosition.x, 150, 1e-3) << "the clip moves it across";
  EXPECT_EQ(second.localPosition.y, 100) << "the layout still places it down the stack";
  world.Frames(30);
  // A value the layout would not choose, so the return to 0 shows that the layout wrote x again
  // and not that it was left there.
  second.localPosition.x = 40;
  world.Frames(1);
  EXPECT_EQ(second.localPosition.x, 0) << "the layout takes the axis back once the clip ends";
}

}  // namespace

namespace {

TEST(SceneFade, ANewSceneIsDrawnUnderACoverThatFadesOutWhileItTakesTapsFromItsFirstFrame) {
  TestWorld world;
  int taps = 0;
  for (int index : {0, 1})
    world.engine.RegisterScene(index, [&taps](Object& root) {
      Object& button = Place(root, "Button", {100, 100}, {100, 100});
      button.Add<Picture>().color = {1, 1, 1, 1};
      button.Add<Button>().AddTapHandler([&taps] { ++taps; });
    });
  world.engine.sceneFadeSeconds = 0.1f;
  world.engine.sceneCover.rect = {0, 0, kCanvasWidth, kCanvasHeight};
  world.engine.sceneCover.color = {1, 0.5f, 0, 1};
  world.engine.LoadScene(0);
  // Ten frames are about 0.17 s, longer than the 0.1 s fade.
  world.Frames(10);
  ASSERT_EQ(world.engine.BuildDrawList().size(), 1u) << "no cover once faded in";

  world.engine.LoadScene(1);
  world.Frames(1);  // the switch, after the frame
  std::vector<float> cover;
  for (int frame = 0; frame < 8; ++frame) {
    world.engine.QueueTap(100, 100);
    world.Frames(1);
    const DrawList list = world.engine.BuildDrawList();
    // With the cover present the list holds the button's picture and then the cover, last because
    // it lies on top. A list of one means that the cover has gone, noted as 0.
    cover.push_back(list.size() == 2 ? list.back().color.a : 0);
  }
  EXPECT_EQ(taps, 8) << "the scene takes taps as it fades in";
  // It falls from nearly opaque to nothing in six frames of 1/60 s.
  for (size_t i = 1; i < 6; ++i) EXPECT_LT(cover[i], cover[i - 1]) << i;
  EXPECT_GT(cover.front(), 0.7f);
  EXPECT_EQ(cover[6], 0) << "gone after 0.1 s";
}

}  // namespace
