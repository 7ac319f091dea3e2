#pragma once
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/UiBuilders.h"

namespace engine {
class Text;
}  // namespace engine

// The engine's builders, with the two that take the game's look: the scenes lay out with these.
namespace ui {

using engine::build::Box;
using engine::build::Icon;
using engine::build::Label;
using engine::build::OnTap;
using engine::build::Place;

// A photo's white frame with a soft shadow, as a card holds a picture, drawn under the object's
// picture and fading with it.
void Frame(engine::Object& photo);
// A rounded button with a caption; returns the caption.
engine::Text& CaptionButton(engine::Object& parent, std::string name, float x, float y, float w,
                            float h, engine::Color fill, std::function<void()> handler);

}  // namespace ui
