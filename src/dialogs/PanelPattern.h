#pragma once
#include <string>
#include <string_view>

namespace engine {
class Object;
}

// How every panel opens and closes: opening activates the panel and plays the clip named after
// it with "_start" on its first animation player; closing plays a close clip and, when the clip
// ends, deactivates the panel. A panel without a player or clip still shows and hides.
void OpenPanel(engine::Object& panel);
void PlayPanelClip(engine::Object& panel, std::string_view clip);
