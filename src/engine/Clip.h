#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Channel { Scale, ScaleX, ScaleY, PositionX, PositionY, Alpha };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

float ApplyEase(Ease ease, float t);

// A clip is data: tracks that drive one value of an object over time, and events that call a
// bound operation when their time is reached.
struct Key {
  float time;
  float value;
  Ease ease = Ease::Linear;  // from the previous key to this one
};

struct Track {
  std::string target;  // path of names below the player's object; empty for the object itself
  Channel channel;
  std::vector<Key> keys;
  float ValueAt(float time) const;
};

struct ClipEvent {
  float time;
  std::function<void()> action;
};

struct Clip {
  std::string name;
  float length = 0;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;
};

}  // namespace engine
