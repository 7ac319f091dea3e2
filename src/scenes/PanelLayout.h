#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"

// A hidden full-screen panel over a dimmed screen, with a white "Window" of the given height and
// its opening clip (the panel's name with "_start"); the caller adds the close clip that ends in
// the component's Close.
engine::Object& MakePanel(engine::Object& canvas, const std::string& name, float windowHeight);
void AddCloseClip(engine::Object& panel, const std::string& clip, std::function<void()> closed);
engine::Object& WindowOf(engine::Object& panel);
