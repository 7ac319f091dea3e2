#pragma once
#include <functional>
#include <string>

#include "engine/Align.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {
class Button;
class Picture;
class Text;
}  // namespace engine

// Small builders that screens lay out their objects with. Positions are of the object's centre,
// relative to the centre of its parent, in canvas pixels; y grows downward.
namespace engine::build {

Object& Place(Object& parent, std::string name, float x, float y, float w, float h);
Text& Label(Object& parent, std::string name, float x, float y, float w, float h, float fontSize,
            Color color, Align align = Align::Center);
Picture& Box(Object& object, Color color, float radius, bool shadow = false);
Picture& Icon(Object& parent, std::string name, float x, float y, float w, float h,
              const std::string& picture);
// The same with a picture already loaded, for templates made many times.
Picture& Icon(Object& parent, std::string name, float x, float y, float w, float h,
              const Sprite& picture);
Button& OnTap(Object& object, std::function<void()> handler);

}  // namespace engine::build
