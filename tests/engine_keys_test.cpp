/*
 * Checks how keys travel through the engine: offered to components from the top down, or used to
 * move and press the focus. Keys are queued and handled by the next frame; the fixture's Key does
 * both, and its Shown reads the focus right after. The focus tests go from moving it, to hiding it
 * with a pointer, to finding its ring in the draw list, which is built on demand and needs no
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Name = KeyEvent::Name;

// Writes each key it is offered to a shared list as "name:text"; takes it when told to.
class KeyTaker : public Component {
 public:
  KeyTaker(std::string name, bool takes, std::vector<std::string>& offers)
      : m_name(std::move(name)), m_takes(takes), m_offers(offers) {}

 protected:
  bool OnKey(const KeyEvent& key) override {
    m_offers.push_back(m_name + ":" + (key.name == Name::Enter ? "enter" : ToAscii(key.text)));
    return m_takes;
  }

 private:
  // Narrows each UTF-16 unit to one char, which keeps the text intact only for ASCII such as the
  // "a" typed here.
  static std::string ToAscii(const std::u16string& text) { return {text.begin(), text.end()}; }
  std::string m_name;
  bool m_takes;
  std::vector<std::string>& m_offers;
};

KeyEvent Typed(std::u16string text) {
  return {Name::Text, std::move(text), false};
}

TEST(Keys, AreOfferedFromTheTopmostDownAndStopAtTheFirstThatTakesThem) {
  TestWorld world;
  std::vector<std::string> offers;
  Object& root = world.engine.SceneRoot();
  root.CreateChild("screen").Add<KeyTaker>("screen", true, offers);
  Object& dialog = root.CreateChild("dialog");
  dialog.layer = Layer::Dialog;  // above the screen, though first in the tree
  dialog.Add<KeyTaker>("dialog", false, offers);
  // First among its siblings the dialog would lie beneath the screen, so its being asked first
  // shows that the layer outranks tree order.
  dialog.SetSiblingIndex(0);
  Object& hidden = root.CreateChild("hidden");
  hidden.Add<KeyTaker>("hidden", true, offers);
  hidden.SetActive(false);
  world.Frames(1);

  world.engine.QueueKey(Typed(u"a"));
  world.engine.QueueKey({Name::Enter, {}, false});  // no focus is shown: offered as well
  world.Frames(1);
  EXPECT_EQ(offers,
            (std::vector<std::string>{"dialog:a", "screen:a", "dialog:enter", "screen:enter"}));
}

// Buttons in a row at y 100: A, B (not focusable), C, D (inactive), then E under a cover.
class Focus : public testing::Test {
 protected:
  Focus() {
    Object& root = world.engine.SceneRoot();
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      Object& o = root.CreateChild(name);
      o.localPosition = {100.0f + 200.0f * static_cast<float>(name[0] - 'A'), 100, 0};
      o.size = {100, 100};
      o.Add<Button>().AddTapHandler([this, name] { tapped += name; });
    }
    world.engine.FindByName("B")->Get<Button>()->focusable = false;
    world.engine.FindByName("D")->SetActive(false);
    Object& cover = root.CreateChild("cover");
    cover.localPosition = {900, 100, 0};
    // Larger than E's 100 by 100 at the same position, and opaque, so no point of E is left for a
    // tap to reach.
    cover.size = {150, 150};
    cover.Add<Picture>().color = {0, 0, 0, 1};
    world.Frames(1);
  }
  void Key(KeyEvent key) {
    world.engine.QueueKey(std::move(key));
    world.Frames(1);
  }
  std::string Shown() const {
    const Object* focus = world.engine.ShownFocus();
    return focus ? focus->Name() : "";
  }
  TestWorld world;
  std::string tapped;
};

TEST_F(Focus, TabMovesOverTheButtonsATapCouldReachAndEnterTapsTheFocusedOne) {
  EXPECT_EQ(Shown(), "");
  // A is followed by C because B is not focusable; D is inactive and E covered, so the next step
  // wraps to A. Going back from A wraps the other way to C.
  const std::pair<bool, const char*> steps[] = {
      {false, "A"}, {false, "C"}, {false, "A"}, {true, "C"}, {true, "A"}};
  for (const auto& [back, expected] : steps) {
    Key({Name::Tab, {}, back});
    EXPECT_EQ(Shown(), expected);
  }
  Key({Name::Enter, {}, false});
  EXPECT_EQ(tapped, "A");
}

TEST_F(Focus, APointerHidesTheFocusAndTheNextKeyShowsItWithoutPressingIt) {
  Key({Name::Tab, {}, false});
  Key({Name::Tab, {}, false});
  ASSERT_EQ(Shown(), "C");
  world.engine.QueuePointer({0, InputEvents::Pointer::Phase::Down, 5, 5});
  world.engine.QueuePointer({0, InputEvents::Pointer::Phase::Up, 5, 5});
  world.Frames(1);
  EXPECT_EQ(Shown(), "");
  // C is still remembered while hidden: this key only brings it back, and the Tab after it moves
  // on from C, wrapping to A.
  Key({Name::Enter, {}, false});
  EXPECT_EQ(tapped, "") << "the first key after a pointer shows the focus it does not press";
  EXPECT_EQ(Shown(), "C");
  Key({Name::Tab, {}, false});
  EXPECT_EQ(Shown(), "A");
}

TEST_F(Focus, TheShownFocusIsARingBeneathTheButton) {
  auto rings = [&] {
    size_t n = 0;
    for (const DrawCommand& c : world.engine.BuildDrawList())
      n += c.outline > 0 && c.color == world.engine.focusColor;
    return n;
  };
  EXPECT_EQ(rings(), 0u);
  Key({Name::Tab, {}, false});
  const DrawList list = world.engine.BuildDrawList();
  ASSERT_EQ(rings(), 1u);
  const auto ring = std::find_if(list.begin(), list.end(), [&](const DrawCommand& c) {
    return c.outline > 0 && c.color == world.engine.focusColor;
  });
  EXPECT_EQ(ring->rect, world.engine.FindByName("A")->WorldRect());
  // A button that is hidden loses its ring.
  world.engine.FindByName("A")->SetActive(false);
  // No frame runs after the button is hidden, so the ring has to be dropped while the draw list is
  // being built.
  EXPECT_EQ(rings(), 0u);
}

}  // namespace
