#include "engine/Component.h"

#include <algorithm>
#include <utility>

#include "engine/AnimationPlayer.h"
#include "engine/Object.h"

namespace engine {

void Component::StartRoutine(Routine routine) {
  if (routine.Done()) return;
  (m_advancing ? m_newRoutines : m_routines).push_back(std::move(routine));
}

void Component::StopAllRoutines() {
  m_newRoutines.clear();
  if (m_advancing) {
    m_stopRequested = true;  // the running routine's frame must outlive its own resume
    return;
  }
  m_routines.clear();
}

void Component::PlaceChild(Object& child, Vec2 position) {
  if (!AnimationPlayer::Drives(child, Channel::PositionX)) child.localPosition.x = position.x;
  if (!AnimationPlayer::Drives(child, Channel::PositionY)) child.localPosition.y = position.y;
}

size_t Component::RunningRoutines() const {
  return m_routines.size() + m_newRoutines.size();
}

void Component::AdvanceRoutines(double now) {
  m_advancing = true;
  for (size_t i = 0; i < m_routines.size() && !m_stopRequested; ++i) m_routines[i].Advance(now);
  m_advancing = false;
  if (std::exchange(m_stopRequested, false)) m_routines.clear();
  std::erase_if(m_routines, [](const Routine& r) { return r.Done(); });
  for (Routine& routine : m_newRoutines) m_routines.push_back(std::move(routine));
  m_newRoutines.clear();
}

}  // namespace engine
