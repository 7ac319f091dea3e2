/*
 * Plays clips by writing track values straight into the objects they target. Play picks a clip,
 * copies its tracks and shows its first pose; each Advance then moves the time on, applies the
 * tracks and fires the events passed. Events may call back into the player, so Play, Stop and
 * AddClip each raise m_generation, and Advance gives up its pass when that number has changed.
 */
#include "engine/AnimationPlayer.h"

#include <functional>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
namespace {

// Scale reads x alone, because Apply writes the same value to all three axes.
float ValueOf(const Object& target, Channel channel) {
  switch (channel) {
    case Channel::Scale:
    case Channel::ScaleX:
      return target.localScale.x;
    case Channel::ScaleY:
      return target.localScale.y;
    case Channel::PositionX:
      return target.localPosition.x;
    case Channel::PositionY:
      return target.localPosition.y;
    case Channel::Alpha:
      return target.alpha;
  }
  return 0;
}

}  // namespace

void AnimationPlayer::AddClip(Clip clip) {
  ++m_generation;  // a clip added by an event must not move the one being advanced
  for (Clip& existing : m_clips)
    if (existing.name == clip.name) {
      // Replacing in place keeps the indices of the other clips, and so m_playing, valid.
      existing = std::move(clip);
      return;
    }
  m_clips.push_back(std::move(clip));
}

bool AnimationPlayer::HasClip(std::string_view name) const {
  for (const Clip& clip : m_clips)
    if (clip.name == name) return true;
  return false;
}

void AnimationPlayer::Play(std::string_view name) {
  for (size_t i = 0; i < m_clips.size(); ++i) {
    if (m_clips[i].name != name) continue;
    m_playing = static_cast<int>(i);
    m_time = 0;
    m_fresh = true;
    ++m_generation;
    // The tracks are copied because a fromCurrent track gets its first key overwritten; the stored
    // clip keeps its own keys for the next play.
    m_tracks = m_clips[i].tracks;
    for (Track& track : m_tracks)
      if (const Object* target = GetObject().FindPath(track.target);
          target && track.fromCurrent && !track.keys.empty())
        track.keys.front().value = ValueOf(*target, track.channel);
    // Shows the first pose at once, without waiting for the next Advance.
    Apply(0);
    return;
  }
  Log::Error("no clip \"" + std::string(name) + "\" on " + GetObject().Name());
}

void AnimationPlayer::Start() {
  if (!autoPlay.empty()) Play(autoPlay);
}

void AnimationPlayer::Stop() {
  m_playing = -1;
  ++m_generation;
}

const std::string& AnimationPlayer::Playing() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return m_playing < 0 ? none : m_clips[static_cast<size_t>(m_playing)].name;
}

// Walks from the target up to the root, since a player's tracks reach only its own object and
// those beneath it. Each track path is resolved from the player's object and must end at this very
// target.
bool AnimationPlayer::Drives(const Object& target, Channel channel) {
  for (const Object* o = &target; o; o = o->Parent())
    for (const auto& component : o->Components()) {
      const AnimationPlayer* player = component->As<AnimationPlayer>();
      if (!player || player->m_playing < 0) continue;
      for (const Track& track : player->m_clips[static_cast<size_t>(player->m_playing)].tracks)
        if (track.channel == channel && o->FindPath(track.target) == &target) return true;
    }
  return false;
}

void AnimationPlayer::Apply(float time) {
  for (const Track& track : m_tracks) {
    Object* target = GetObject().FindPath(track.target);
    if (!target) continue;
    const float v = track.ValueAt(time);
    switch (track.channel) {
      case Channel::Scale:
        target->localScale = {v, v, v};
        break;
      case Channel::ScaleX:
        target->localScale.x = v;
        break;
      case Channel::ScaleY:
        target->localScale.y = v;
        break;
      case Channel::PositionX:
        target->localPosition.x = v;
        break;
      case Channel::PositionY:
        target->localPosition.y = v;
        break;
      case Channel::Alpha:
        target->alpha = v;
        break;
    }
  }
}

void AnimationPlayer::Advance(float dtSec) {
  if (m_playing < 0 || GetObject().DestroyPending()) return;
  const Clip& clip = m_clips[static_cast<size_t>(m_playing)];
  const float from = m_time;
  const bool fresh = m_fresh;
  // Cleared before the events run, so that an event calling Play can set it again for the new
  // clip.
  m_fresh = false;
  m_time += dtSec;
  Apply(m_time);
  const unsigned generation = m_generation;
  for (const ClipEvent& event : clip.events) {
    // The span excludes its start and includes its end, so no event fires twice: a step from 0.4
    // to 0.5 fires one at 0.5, and the next step, from 0.5, does not. An event at time 0 falls
    // outside every such span and needs the fresh flag.
    const bool reached = (fresh && event.time <= 0) || (event.time > from && event.time <= m_time);
    if (!reached || !event.action) continue;
    const std::function<void()> action = event.action;  // the event may replace this clip
    action();
    // The event started another clip, stopped this one, or destroyed the object.
    if (generation != m_generation || GetObject().DestroyPending()) return;
  }
  // Checked after the events, so one placed exactly at the clip's length still fires.
  if (m_time >= clip.length) m_playing = -1;
}

}  // namespace engine
