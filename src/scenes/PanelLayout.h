#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {
class Text;
}

// A hidden full-screen panel over a dimmed screen, with a white "Window" of the given height and
// its opening clip (the panel's name with "_start"); the caller adds the close clip that ends in
// the component's Close.
engine::Object& MakePanel(engine::Object& canvas, const std::string& name, float windowHeight);
void AddCloseClip(engine::Object& panel, const std::string& clip, std::function<void()> closed);
engine::Object& WindowOf(engine::Object& panel);
// While the panel is open it takes the keys, and Enter presses the button the caption (made by
// ui::CaptionButton) sits on.
void AddDialogKeys(engine::Object& panel, engine::Text& mainCaption);
