/*
 * Translates one SDL event at a time into pointers, wheel turns, keys and flags, appended to the
 * caller's input so that several events of a frame add up in order. Positions pass through
 * ToCanvas, which uses the placement last given to Place, so a resize must be placed before later
 * events are translated. The table of held fingers outlives each call: a press enters a finger,
 * moves look its number up, and a lift removes it.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "base/Utf.h"

namespace platform {

engine::Vec2 SdlInput::ToCanvas(float x, float y) const {
  const Placement& p = m_placement;
  // Points become output pixels first, then canvas units. With a 400-point window on 800 pixels,
  // offset 100 and scale 2, x = 200 gives 400 pixels and then (400 - 100) / 2 = 150. The max keeps
  // a window of zero size from dividing by zero.
  const float px = x * static_cast<float>(p.outputW) / static_cast<float>(std::max(p.windowW, 1));
  const float py = y * static_cast<float>(p.outputH) / static_cast<float>(std::max(p.windowH, 1));
  return {(px - p.offsetX) / p.scale, (py - p.offsetY) / p.scale};
}

int SdlInput::FingerNumber(std::pair<SDL_TouchID, SDL_FingerID> finger) const {
  if (auto it = m_fingers.find(finger); it != m_fingers.end()) return it->second;
  // With 1 and 3 held, the next finger gets 2. Starting at 1 keeps 0 for the mouse.
  for (int number = 1;; ++number)
    if (std::none_of(m_fingers.begin(), m_fingers.end(),
                     [&](const auto& held) { return held.second == number; }))
      return number;
}

void SdlInput::Translate(const SDL_Event& e, engine::InputEvents& input) {
  using Phase = engine::InputEvents::Pointer::Phase;
  auto mouse = [&](Phase phase, Sint32 x, Sint32 y) {
    const engine::Vec2 at = ToCanvas(static_cast<float>(x), static_cast<float>(y));
    input.pointers.push_back({0, phase, at.x, at.y});
  };
  switch (e.type) {
    case SDL_QUIT:
      input.quit = true;
      break;
    case SDL_KEYDOWN: {
      using Name = engine::KeyEvent::Name;
      const SDL_Keycode sym = e.key.keysym.sym;
      // A repeated Escape or Enter fails its test and matches no later branch, so holding it acts
      // once; Tab, like Backspace, repeats.
      const bool repeat = e.key.repeat != 0;
      if (!repeat && (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK))
        input.back = true;
      else if (!repeat && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))
        input.keys.push_back({Name::Enter, {}, false});
      else if (sym == SDLK_BACKSPACE)  // held, it goes on dropping tiles
        input.keys.push_back({Name::Backspace, {}, false});
      else if (sym == SDLK_TAB)
        input.keys.push_back({Name::Tab, {}, (e.key.keysym.mod & KMOD_SHIFT) != 0});
      break;
    }
    case SDL_TEXTINPUT:
      input.keys.push_back({engine::KeyEvent::Name::Text, base::FromUtf8(e.text.text), false});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        mouse(e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is dropped, so the mouse reports drags but no
      // hovering.
      if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
        mouse(Phase::Move, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.preciseY != 0) {
        const engine::Vec2 at =
            ToCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
        const bool flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        // Negating a flipped wheel gives the same sign for the same turn under either scroll
        // direction setting.
        input.wheels.push_back({at.x, at.y, flipped ? -e.wheel.preciseY : e.wheel.preciseY});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const auto finger = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
      int number = 0;
      if (e.type == SDL_FINGERDOWN) {
        number = FingerNumber(finger);
        m_fingers[finger] = number;
      } else {
        auto it = m_fingers.find(finger);
        if (it == m_fingers.end()) break;  // went down before the window saw it
        number = it->second;
        // The number was copied out first, so the Up event still carries it while the next finger
        // down may reuse it.
        if (e.type == SDL_FINGERUP) m_fingers.erase(it);
      }
      const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down
                          : e.type == SDL_FINGERUP ? Phase::Up
                                                   : Phase::Move;
      // Finger positions are fractions of the window.
      const engine::Vec2 at = ToCanvas(e.tfinger.x * static_cast<float>(m_placement.windowW),
                                       e.tfinger.y * static_cast<float>(m_placement.windowH));
      input.pointers.push_back({number, phase, at.x, at.y});
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
