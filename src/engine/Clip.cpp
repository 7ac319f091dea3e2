/*
 * Works out track values between keys and joins clips into larger ones. ValueAt finds the two keys
 * around a time and blends them by the ease of the later one; Sequence and Parallel copy their
 * parts' tracks and events into a new clip. Keys must stand in ascending time, which Sequence
 * preserves as long as each part's keys lie between 0 and that part's length.
 */
#include "engine/Clip.h"

#include <algorithm>
#include <utility>

namespace engine {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The two halves meet at t 0.5, where both give 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      // Rises above 1 before it settles there: t 0.5 gives about 1.088, while t 0 gives 1 -
      // 2.70158 + 1.70158 = 0.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

// Two keys at the same time make a jump: at that time the earlier one's value holds, and just
// after it the blend starts from the later one.
float Track::ValueAt(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      const float t = span <= 0 ? 1 : (time - a.time) / span;
      // A key reached is its value exactly, so that a clip ends on the value it names.
      if (t >= 1) return b.value;
      return a.value + (b.value - a.value) * ApplyEase(b.ease, t);
    }
  }
  return keys.back().value;
}

namespace {

void SortEvents(Clip& clip) {
  // A stable sort keeps events of equal time in the order of their parts, so in a sequence an
  // event at the end of one part fires before one at the start of the next.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

}  // namespace

Clip Clip::Sequence(std::string name, const std::vector<Clip>& parts) {
  Clip whole{std::move(name), 0, {}, {}};
  for (const Clip& part : parts) {
    const float offset = whole.length;
    for (const Track& track : part.tracks) {
      auto same = std::find_if(whole.tracks.begin(), whole.tracks.end(), [&](const Track& t) {
        return t.target == track.target && t.channel == track.channel;
      });
      if (same == whole.tracks.end()) {
        whole.tracks.push_back({track.target, track.channel, {}});
        // Taken anew, because push_back may have moved the tracks.
        same = whole.tracks.end() - 1;
      } else if (!same->keys.empty() && !track.keys.empty()) {
        // Hold the last value until the part begins, then the part's first until its first key.
        if (same->keys.back().time < offset)
          same->keys.push_back({offset, same->keys.back().value});
        // If a part of length 1 ends on value 1 at 0.5 and the next begins with value 0 at 0.2,
        // the joined keys are 1 at 0.5, 1 at 1, 0 at 1 and 0 at 1.2, so the value jumps at 1. A
        // first key at time 0 makes the jump by itself.
        if (track.keys.front().time > 0) same->keys.push_back({offset, track.keys.front().value});
      }
      for (const Key& key : track.keys)
        same->keys.push_back({key.time + offset, key.value, key.ease});
    }
    for (const ClipEvent& event : part.events)
      whole.events.push_back({event.time + offset, event.action});
    whole.length += part.length;
  }
  SortEvents(whole);
  return whole;
}

Clip Clip::Parallel(std::string name, const std::vector<Clip>& parts) {
  Clip whole{std::move(name), 0, {}, {}};
  for (const Clip& part : parts) {
    // Tracks are not joined here; should two parts drive the same value, the later one is applied
    // last and shows.
    whole.tracks.insert(whole.tracks.end(), part.tracks.begin(), part.tracks.end());
    whole.events.insert(whole.events.end(), part.events.begin(), part.events.end());
    whole.length = std::max(whole.length, part.length);
  }
  SortEvents(whole);
  return whole;
}

}  // namespace engine
