#pragma once
#include <SDL.h>

#include <map>
#include <utility>

#include "engine/Math.h"
#include "engine/Platform.h"

namespace platform {

// Turns SDL's input events into the engine's, in canvas pixels. Fingers become pointers of their
// own, numbered from 1 while they are down; the mouse is pointer 0. Each press arrives once: the
// mouse events SDL makes up from touches and the touches it makes up from the mouse are dropped.
// Typed text comes from SDL's text input, so dead keys and input methods work; Enter, Backspace
// and Tab come as named keys, Escape and the phone's back button as the back key.
class SdlInput {
 public:
  // Where the canvas lies: the window's size in points, the renderer's output in pixels (more
  // on a high-density screen), and the canvas's scale and top-left corner in those pixels.
  struct Placement {
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    float scale = 1, offsetX = 0, offsetY = 0;
  };
  void Place(const Placement& placement) { m_placement = placement; }

  // Adds what the event means for the game to `input`; the rest it leaves alone.
  void Translate(const SDL_Event& event, engine::InputEvents& input);

 private:
  // A point of the window, in points, on the canvas.
  engine::Vec2 ToCanvas(float x, float y) const;
  // The number of a finger going down: its own if SDL repeats it, else the lowest one free.
  int FingerNumber(std::pair<SDL_TouchID, SDL_FingerID> finger) const;

  Placement m_placement;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m_fingers;
};

}  // namespace platform
