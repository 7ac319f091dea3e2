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

// Small builders the scenes lay out their objects with. Positions are of the object's centre,
// relative to the centre of its parent, in canvas pixels; y grows downward.
namespace ui {

engine::Object& Place(engine::Object& parent, std::string name, float x, float y, float w, float h);
engine::Text& Label(engine::Object& parent, std::string name, float x, float y, float w, float h,
                    float fontSize, engine::Color color,
                    engine::Align align = engine::Align::Center);
engine::Picture& Box(engine::Object& object, engine::Color color, float radius,
                     bool shadow = false);
// A photo's white frame with a soft shadow, as a card holds a picture, drawn under the object's
// picture and fading with it.
void Frame(engine::Object& photo);
engine::Picture& Icon(engine::Object& parent, std::string name, float x, float y, float w, float h,
                      const std::string& picture);
engine::Button& OnTap(engine::Object& object, std::function<void()> handler);
// A rounded button with a caption; returns the caption.
engine::Text& CaptionButton(engine::Object& parent, std::string name, float x, float y, float w,
                            float h, engine::Color fill, std::function<void()> handler);

}  // namespace ui
