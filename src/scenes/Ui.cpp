/*
 * Adds the game's look to the engine's plain builders: a white photo frame and a rounded caption
 * button.
 */
#include "scenes/Ui.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "scenes/Look.h"

using namespace engine;

namespace ui {

void Frame(Object& photo) {
  auto& frame = photo.Add<Outline>();
  frame.effectColor = look::kCard;
  frame.width = 18;
  // An object without a Picture still gets the outline, but no shadow or corner radius.
  if (auto* picture = photo.Get<Picture>()) {
    picture->shadow = true;
    picture->cornerRadius = 4;
  }
}

Text& CaptionButton(Object& parent, std::string name, float x, float y, float w, float h,
                    Color fill, std::function<void()> handler) {
  Object& object = Place(parent, std::move(name), x, y, w, h);
  Box(object, fill, h / 2, true);
  OnTap(object, std::move(handler));
  // Leaves 20 free on each side; a height of 120 gives a font size of 50.4.
  Text& caption = Label(object, "Caption", 0, 0, w - 40, h, h * 0.42f, look::kButtonInk);
  caption.wrap = false;
  return caption;
}

}  // namespace ui
