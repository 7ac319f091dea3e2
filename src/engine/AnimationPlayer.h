#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clip.h"
#include "engine/Component.h"

namespace engine {

// Plays named clips on its object and the objects beneath it, one clip at a time: playing a clip
// replaces the one playing. A name it does not hold is logged and ignored.
class AnimationPlayer final : public Component {
 public:
  std::string autoPlay;  // a clip played when the component starts, such as a pop-in

  void AddClip(Clip clip);
  bool HasClip(std::string_view name) const;
  void Play(std::string_view name);
  void Stop();
  // The name of the clip playing, empty when none.
  const std::string& Playing() const;

  // Whether a clip playing on the object or above it drives this value of it.
  static bool Drives(const Object& target, Channel channel);

  // Moves the clip on by dtSec: applies its tracks, then fires the events it passed; nothing
  // once its object is marked for destroy.
  void Advance(float dtSec);

 protected:
  void Start() override;

 private:
  void Apply(float time);
  std::vector<Clip> m_clips;
  std::vector<Track> m_tracks;  // the playing clip's, with the values it started from
  int m_playing = -1;
  float m_time = 0;
  bool m_fresh = false;  // events at time 0 fire on the first advance
  unsigned m_generation = 0;
};

}  // namespace engine
