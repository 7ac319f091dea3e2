/*
 * Drives the engine's input with queued pointers and back presses and checks who receives them. A
 * press belongs to the button it began on, and a tap needs the release to land there too, so the
 * tests spread a gesture over several frames and read the names the handlers recorded. The back
 * key takes another path: components are asked one after another, from the top of the tree down,
 * until one accepts. The last test reads the text dump, which reports the same rules of covering
 * and interactability.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using Phase = InputEvents::Pointer::Phase;

// Two buttons side by side, A at (100, 100) and B at (300, 100), that record their taps.
class Pointers : public testing::Test {
 protected:
  // A 100 by 100 button reaches 50 to each side, so A spans x from 50 to 150 and B from 250 to
  // 350, with a gap between them. Handlers append to one string, which therefore keeps the order
  // of the taps.
  Pointers() {
    for (const char* name : {"A", "B"}) {
      Object& o = world.engine.SceneRoot().CreateChild(name);
      o.localPosition = {name[0] == 'A' ? 100.0f : 300.0f, 100, 0};
      o.size = {100, 100};
      o.Add<Button>().AddTapHandler([this, name] { tapped += name; });
    }
  }
  TestWorld world;
  std::string tapped;
};

struct Step {
  int id;
  Phase phase;
  char over;  // 'A', 'B', or ' ' for a point beside both buttons
};

// The rows share one world, so each must release the pointers it presses, or a held one would leak
// into the next row. Pointers are told apart by id, with 0 for the mouse.
TEST_F(Pointers, APressTapsTheButtonItBeganOnWhenItEndsThere) {
  struct Case {
    const char* what;
    std::vector<Step> steps;  // one frame each
    std::string tapped;
  };
  const Case cases[] = {
      {"overlapping fingers each tap their own button",
       {{1, Phase::Down, 'A'}, {2, Phase::Down, 'B'}, {1, Phase::Up, 'A'}, {2, Phase::Up, 'B'}},
       "AB"},
      {"fingers released in the other order",
       {{1, Phase::Down, 'A'}, {2, Phase::Down, 'B'}, {2, Phase::Up, 'B'}, {1, Phase::Up, 'A'}},
       "BA"},
      {"two fingers on one button tap it twice, the mouse with them",
       {{0, Phase::Down, 'A'}, {1, Phase::Down, 'A'}, {0, Phase::Up, 'A'}, {1, Phase::Up, 'A'}},
       "AA"},
      {"a press released over another button taps nothing",
       {{1, Phase::Down, 'A'}, {1, Phase::Move, 'B'}, {1, Phase::Up, 'B'}},
       ""},
      {"fingers that swap buttons tap nothing",
       {{1, Phase::Down, 'A'}, {2, Phase::Down, 'B'}, {1, Phase::Up, 'B'}, {2, Phase::Up, 'A'}},
       ""},
      {"a press that wanders off and comes back, with nothing to drag, still taps",
       {{0, Phase::Down, 'A'}, {0, Phase::Move, ' '}, {0, Phase::Move, 'A'}, {0, Phase::Up, 'A'}},
       "A"},
      {"a release without a press taps nothing", {{3, Phase::Up, 'A'}}, ""},
      {"a press that began beside the buttons taps nothing",
       {{1, Phase::Down, ' '}, {1, Phase::Move, 'A'}, {1, Phase::Up, 'A'}},
       ""},
  };
  for (const Case& c : cases) {
    tapped.clear();
    for (const Step& step : c.steps) {
      // 500 is well past B's right edge at 350.
      const float x = step.over == 'A' ? 100 : step.over == 'B' ? 300 : 500;
      world.engine.QueuePointer({step.id, step.phase, x, 100});
      // A frame after each step lets the engine handle it before the next arrives.
      world.Frames(1);
    }
    EXPECT_EQ(tapped, c.tapped) << c.what;
  }
}

TEST_F(Pointers, APressOnAButtonDestroyedMeanwhileTapsNothing) {
  world.engine.QueuePointer({1, Phase::Down, 100, 100});
  world.Frames(1);
  world.engine.FindByName("A")->Destroy();
  // Destruction waits for the frame's end, so this frame really removes A before the release
  // comes.
  world.Frames(1);
  world.engine.QueuePointer({1, Phase::Up, 100, 100});
  world.Frames(1);
  EXPECT_EQ(tapped, "");
}

// The held look follows the pointer: it goes when the press leaves the button and returns when it
// comes back, since just then would a release tap.
TEST_F(Pointers, APressIsDrawnHeldWhileItIsOverTheButtonItWillTap) {
  Object& a = *world.engine.FindByName("A");
  a.Add<Picture>().color = {1, 1, 1, 1};
  Text& caption = a.CreateChild("Caption").Add<Text>();
  caption.text = u"A";
  caption.GetObject().size = {80, 60};
  caption.GetObject().localPosition = {10, 0, 0};
  // (over, held): the box and the caption shrink about the button's centre and darken.
  const std::pair<char, bool> steps[] = {{'A', true}, {' ', false}, {'A', true}, {'B', false}};
  world.engine.QueuePointer({1, Phase::Down, 100, 100});
  for (const auto& [over, held] : steps) {
    const float x = over == 'A' ? 100 : over == 'B' ? 300 : 500;
    world.engine.QueuePointer({1, Phase::Move, x, 100});
    world.Frames(1);
    EXPECT_EQ(a.Get<Button>()->Held(), held) << over;
    const DrawList list = world.engine.BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    const float k = held ? Button::kHeldScale : 1;
    const float shade = held ? Button::kHeldShade : 1;
    EXPECT_EQ(list[0].rect, (Rect{100 - 50 * k, 100 - 50 * k, 100 * k, 100 * k}));
    // The caption is centred at 110 and 80 wide, so its left edge is at 70, 30 left of the
    // button's centre. Scaling about that centre puts it at 100 - 30 * k.
    EXPECT_FLOAT_EQ(list[1].rect.x, 100 + (70 - 100) * k);
    EXPECT_FLOAT_EQ(list[1].fontSize, caption.fontSize * k);
    EXPECT_FLOAT_EQ(list[0].color.r, shade);
    // Holding darkens the colour channels and leaves the opacity alone.
    EXPECT_FLOAT_EQ(list[0].color.a, 1);
  }
  world.engine.QueuePointer({1, Phase::Up, 300, 100});
  world.Frames(1);
  EXPECT_FALSE(a.Get<Button>()->Held());
  EXPECT_EQ(tapped, "") << "released elsewhere, nothing happens";
}

// Offers are written to a shared list as "name"; the component takes the key when told to.
class BackTaker : public Component {
 public:
  BackTaker(std::string name, bool takes, std::vector<std::string>& offers)
      : m_name(std::move(name)), m_takes(takes), m_offers(offers) {}

 protected:
  // The offer is noted before the answer, so a refusal shows in the list as well.
  bool OnBack() override {
    m_offers.push_back(m_name);
    return m_takes;
  }

 private:
  std::string m_name;
  bool m_takes;
  std::vector<std::string>& m_offers;
};

// Later siblings come first and children before their parent: "close", then "dialog", then
// "screen". The hidden object would take the key but is not asked. When the dialog takes it,
// "screen" hears nothing.
TEST(BackKey, IsOfferedFromTheTopmostDownAndStopsAtTheFirstThatTakesIt) {
  struct Case {
    bool dialogTakes;
    std::vector<std::string> offers;
  };
  const Case cases[] = {
      {false, {"banner", "close", "dialog", "screen"}},
      {true, {"banner", "close", "dialog"}},
  };
  for (const Case& c : cases) {
    TestWorld world;
    std::vector<std::string> offers;
    world.engine.RegisterScene(0, [&](Object& root) {
      Object& banner = root.CreateChild("banner");
      banner.Add<BackTaker>("banner", false, offers);
      world.engine.KeepAcrossScenes(banner);  // kept objects lie above every scene
    });
    world.engine.RegisterScene(1, [&](Object& root) {
      root.CreateChild("screen").Add<BackTaker>("screen", true, offers);
      Object& dialog = root.CreateChild("dialog");
      dialog.Add<BackTaker>("dialog", c.dialogTakes, offers);
      dialog.CreateChild("close").Add<BackTaker>("close", false, offers);
      Object& hidden = root.CreateChild("hidden");
      hidden.Add<BackTaker>("hidden", true, offers);
      hidden.SetActive(false);
    });
    world.engine.LoadScene(0);
    world.engine.LoadScene(1);
    // The second load waits for the end of the first frame, and the other frame lets the new scene
    // run before the key is queued.
    world.Frames(2);
    ASSERT_TRUE(offers.empty());
    world.engine.QueueBack();
    world.Frames(1);
    EXPECT_EQ(offers, c.offers);
  }
}

// Adds a note to its object's dump line.
class Note : public Component {
 public:
  std::string DumpText() const override { return "[note]"; }
};

// A button shows [no taps] for either of two reasons: B is not interactable, and "covered" lies
// beneath a later sibling of the same size. The note follows the button's text because it was
// added after it.
TEST_F(Pointers, ADumpTellsWhichButtonsTakeTaps) {
  world.engine.FindByName("B")->Get<Button>()->interactable = false;
  Object& covered = world.engine.SceneRoot().CreateChild("covered");
  covered.localPosition = {500, 100, 0};
  covered.size = {100, 100};
  covered.Add<Button>();
  covered.Add<Note>();
  Object& cover = world.engine.SceneRoot().CreateChild("cover");
  cover.localPosition = {500, 100, 0};
  cover.size = {100, 100};
  cover.Add<Picture>();
  EXPECT_EQ(world.engine.Dump(),
            "scene -1\nA [taps]\nB [no taps]\ncovered [no taps] [note]\ncover\n");
}

}  // namespace
