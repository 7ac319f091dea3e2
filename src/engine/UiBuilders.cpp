/*
 * Creates placed child objects or adds one widget to an existing object, and returns references to
 * parts the tree owns, so callers can go on setting fields.
 */
#include "engine/UiBuilders.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

namespace engine::build {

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

Picture& Icon(Object& parent, std::string name, float x, float y, float w, float h,
              const std::string& picture) {
  // Needs a running engine to load from; the overload that takes a Sprite does not.
  return Icon(parent, std::move(name), x, y, w, h, Engine::Get().GetAssets().LoadPicture(picture));
}

Picture& Icon(Object& parent, std::string name, float x, float y, float w, float h,
              const Sprite& picture) {
  auto& icon = Place(parent, std::move(name), x, y, w, h).Add<Picture>();
  icon.sprite = picture;
  icon.color = {1, 1, 1, 1};
  // The given width and height are then only a bound: a 200 x 100 picture in a 100 x 100 box is
  // drawn 100 x 50.
  icon.preserveAspect = true;
  return icon;
}

Button& OnTap(Object& object, std::function<void()> handler) {
  // Meant for one call per object: a press finds the first Button only, so handlers on a second
  // would not run.
  auto& button = object.Add<Button>();
  button.AddTapHandler(std::move(handler));
  return button;
}

}  // namespace engine::build
