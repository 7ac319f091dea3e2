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
  // The first key takes the value the target holds when the clip starts, so that a clip that
  // reverses another begins where that one had come to.
  bool fromCurrent = false;
  float ValueAt(float time) const;
};

struct ClipEvent {
  float time;
  std::function<void()> action;
};

// Clips compose: a sequence plays its parts one after another, a parallel group plays them
// together. As in any clip, a track holds its first value until its first key, so a value that
// only a later part of a sequence drives holds that part's first value from the start.
struct Clip {
  std::string name;
  float length = 0;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;

  // The parts one after another, each moved by the lengths of those before it. The tracks of one
  // value join into one, which holds each part's last value until the next part begins.
  static Clip Sequence(std::string name, const std::vector<Clip>& parts);
  // The parts together, as long as the longest; parts should drive different values.
  static Clip Parallel(std::string name, const std::vector<Clip>& parts);
};

}  // namespace engine
