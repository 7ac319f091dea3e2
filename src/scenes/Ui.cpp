#include "scenes/Ui.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "scenes/Look.h"

using namespace engine;

namespace ui {

Object& Place(Object& parent, std::string name, float x, float y, float w, float h) {
  Object& o = parent.CreateChild(std::move(name));
  o.localPosition = {x, y, 0};
  o.size = {w, h};
  return o;
}

Text& Label(Object& parent, std::string name, float x, float y, float w, float h, float fontSize,
            Color color, Align align) {
  auto& text = Place(parent, std::move(name), x, y, w, h).Add<Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.align = align;
  return text;
}

Picture& Box(Object& object, Color color, float radius, bool shadow) {
  auto& picture = object.Add<Picture>();
  picture.color = color;
  picture.cornerRadius = radius;
  picture.shadow = shadow;
  return picture;
}

void Frame(Object& photo) {
  auto& frame = photo.Add<Outline>();
  frame.effectColor = look::kCard;
  frame.width = 18;
  if (auto* picture = photo.Get<Picture>()) {
    picture->shadow = true;
    picture->cornerRadius = 4;
  }
}

Picture& Icon(Object& parent, std::string name, float x, float y, float w, float h,
              const std::string& picture) {
  auto& icon = Place(parent, std::move(name), x, y, w, h).Add<Picture>();
  icon.sprite = Engine::Get().GetAssets().LoadPicture(picture);
  icon.color = {1, 1, 1, 1};
  icon.preserveAspect = true;
  return icon;
}

Button& OnTap(Object& object, std::function<void()> handler) {
  auto& button = object.Add<Button>();
  button.AddTapHandler(std::move(handler));
  return button;
}

Text& CaptionButton(Object& parent, std::string name, float x, float y, float w, float h,
                    Color fill, std::function<void()> handler) {
  Object& object = Place(parent, std::move(name), x, y, w, h);
  Box(object, fill, h / 2, true);
  OnTap(object, std::move(handler));
  Text& caption = Label(object, "Caption", 0, 0, w - 40, h, h * 0.42f, look::kButtonInk);
  caption.wrap = false;
  return caption;
}

}  // namespace ui
