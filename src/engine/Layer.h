#pragma once

namespace engine {

// Draw layers, from the bottom. Each is drawn and hit-tested over the ones before it, so a kept
// banner stays over any scene, a scene's dialog over the banner, and a full-screen ad over all.
enum class Layer { Scene, Banner, Dialog, Ad };

}  // namespace engine
