/*
 * Feeds hand-built SDL events to platform::SdlInput and checks the pointers, wheel turns and keys
 * it adds to an engine::InputEvents. Small builders make one event each, and Translate runs a
 * whole sequence through one new input, because the result of an event depends on those before it:
 * a finger keeps its number from down to up. Wherever positions are checked, Place is called
 * before the first event, since they are expected in canvas pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

namespace {

using Phase = engine::InputEvents::Pointer::Phase;

// SDL_Event is a union, so only the member that belongs to the type is filled. `state` is the mask
// of buttons held during a motion and is ignored for the other types, which stand for the left
// button.
SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y, Uint32 state = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// A finger at a fraction of the window.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The pointer fields that the tests compare. The defaulted == lets whole vectors be compared, so a
// missing, extra or reordered pointer fails a case too.
struct Seen {
  int id;
  Phase phase;
  float x, y;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// With these sizes a mouse at window x 100 is expected at 100 * 1080 / 540 = 200, and a finger at
// fraction 0.5 of the width at 0.5 * 1080 = 540.
std::vector<Seen> Translate(const std::vector<SDL_Event>& events) {
  platform::SdlInput input;
  // A 540 x 960 window drawn at twice its size in pixels, the canvas at scale 2 from (0, 0).
  input.Place({540, 960, 1080, 1920, 1, 0, 0});
  engine::InputEvents out;
  for (const SDL_Event& e : events) input.Translate(e, out);
  std::vector<Seen> seen;
  for (const auto& p : out.pointers) seen.push_back({p.id, p.phase, p.x, p.y});
  return seen;
}

TEST(SdlInput, EachPressArrivesOnceAsAPointerOfItsOwn) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Seen> seen;
  };
  // In the case of the lowest free number, finger 40 takes 1 and finger 41 takes 2; when 40 lifts,
  // 1 is free again and goes to 42, while 41 still moves as 2. Number 0 stays with the mouse.
  const Case cases[] = {
      {"the mouse is pointer 0, in canvas pixels",
       {Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 200),
        Mouse(SDL_MOUSEMOTION, 0, 110, 200, SDL_BUTTON_LMASK),
        Mouse(SDL_MOUSEBUTTONUP, 0, 120, 200)},
       {{0, Phase::Down, 200, 400}, {0, Phase::Move, 220, 400}, {0, Phase::Up, 240, 400}}},
      {"a mouse that moves with no button held is no pointer",
       {Mouse(SDL_MOUSEMOTION, 0, 110, 200)},
       {}},
      {"the mouse events SDL makes up from a touch are dropped",
       {Finger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 480),
        Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 480),
        Finger(SDL_FINGERUP, 7, 1, 0.5f, 0.5f)},
       {{1, Phase::Down, 540, 960}, {1, Phase::Up, 540, 960}}},
      {"the touches SDL makes up from the mouse are dropped",
       {Mouse(SDL_MOUSEBUTTONDOWN, 0, 270, 480),
        Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
        Mouse(SDL_MOUSEBUTTONUP, 0, 270, 480)},
       {{0, Phase::Down, 540, 960}, {0, Phase::Up, 540, 960}}},
      {"fingers take the lowest free number while down",
       {Finger(SDL_FINGERDOWN, 7, 40, 0, 0), Finger(SDL_FINGERDOWN, 7, 41, 0.5f, 0),
        Finger(SDL_FINGERUP, 7, 40, 0, 0), Finger(SDL_FINGERDOWN, 7, 42, 1, 0),
        Finger(SDL_FINGERMOTION, 7, 41, 0.5f, 0.5f)},
       {{1, Phase::Down, 0, 0},
        {2, Phase::Down, 540, 0},
        {1, Phase::Up, 0, 0},
        {1, Phase::Down, 1080, 0},
        {2, Phase::Move, 540, 960}}},
      {"a finger that went down unseen is ignored", {Finger(SDL_FINGERUP, 7, 9, 0, 0)}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.seen) << c.what;
}

TEST(SdlInput, TheWheelTurnsWhereTheMouseIsAndFollowsTheSystemsDirection) {
  platform::SdlInput input;
  // Window and drawn sizes are equal here, so only the scale of 0.5 counts: the mouse at (100, 50)
  // is expected at 100 / 0.5 = 200 and 50 / 0.5 = 100.
  input.Place({540, 960, 540, 960, 0.5f, 0, 0});
  engine::InputEvents out;
  // Both events carry the same preciseY, so the direction alone must turn the second into -1.5.
  // `out` is not cleared between them and gathers both in order.
  for (Uint32 direction : {SDL_MOUSEWHEEL_NORMAL, SDL_MOUSEWHEEL_FLIPPED}) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = direction;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 50;
    input.Translate(e, out);
  }
  ASSERT_EQ(out.wheels.size(), 2u);
  EXPECT_EQ(out.wheels[0].x, 200);
  EXPECT_EQ(out.wheels[0].y, 100);
  EXPECT_EQ(out.wheels[0].notches, 1.5f);
  EXPECT_EQ(out.wheels[1].notches, -1.5f);
}

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Nine events give six keys: the key-down of E and the repeated Enter add none, and Escape sets
// `back` instead. No Place is needed, as keys have no position.
TEST(SdlInput, TypedTextComesAsTextAndTheKeysThatTypeNothingByName) {
  using Name = engine::KeyEvent::Name;
  platform::SdlInput input;
  engine::InputEvents out;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);  // a dead key and E, say
  const SDL_Event events[] = {
      text,
      KeyDown(SDLK_e),  // the letter's own key-down types nothing more
      KeyDown(SDLK_RETURN),
      KeyDown(SDLK_RETURN, KMOD_NONE, 1),  // a held Enter presses once
      KeyDown(SDLK_KP_ENTER),
      KeyDown(SDLK_BACKSPACE),
      KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1),  // a held Backspace goes on
      KeyDown(SDLK_TAB, KMOD_LSHIFT),
      KeyDown(SDLK_ESCAPE),
  };
  for (const SDL_Event& e : events) input.Translate(e, out);
  ASSERT_EQ(out.keys.size(), 6u);
  EXPECT_EQ(out.keys[0].name, Name::Text);
  EXPECT_EQ(out.keys[0].text, u"é");
  EXPECT_EQ(out.keys[1].name, Name::Enter);
  EXPECT_EQ(out.keys[2].name, Name::Enter);
  EXPECT_EQ(out.keys[3].name, Name::Backspace);
  EXPECT_EQ(out.keys[4].name, Name::Backspace);
  EXPECT_EQ(out.keys[5].name, Name::Tab);
  EXPECT_TRUE(out.keys[5].shift);
  EXPECT_TRUE(out.back);
}

}  // namespace
