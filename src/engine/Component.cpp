/*
 * Keeps a component's routines and lets them start and stop one another while they run. Outside
 * AdvanceRoutines, changes go straight to m_routines. During it, new routines wait in
 * m_newRoutines and stops are only marked, and the end of the pass settles both.
 */
#include "engine/Component.h"

#include <algorithm>
#include <utility>

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine {

Component::~Component() {
  // The engine's list holds plain pointers, so this one must leave it before the component is
  // gone.
  if (m_routinesWatched && m_object && m_object->m_engine)
    m_object->m_engine->UnwatchRoutines(this);
}

void Component::WatchRoutines() {
  // Without an object or engine the flag stays false, so a later call can still register.
  if (m_routinesWatched || !m_object || !m_object->m_engine) return;
  m_routinesWatched = true;
  m_object->m_engine->m_routineOwners.push_back(this);
}

void Component::StartRoutine(Routine routine) {
  StartRoutine({}, std::move(routine));
}

void Component::StartRoutine(std::string key, Routine routine) {
  // Comes before the Done check, so even a routine that is already finished replaces the one under
  // its key.
  StopRoutine(key);
  if (routine.Done()) return;
  (m_advancing ? m_newRoutines : m_routines).push_back({std::move(key), std::move(routine)});
  WatchRoutines();
}

void Component::StopRoutine(std::string_view key) {
  if (key.empty()) return;
  auto matches = [key](const Running& r) { return r.key == key; };
  // Waiting routines are not being resumed, so they can be erased even during a pass.
  std::erase_if(m_newRoutines, matches);
  if (!m_advancing) {
    std::erase_if(m_routines, matches);
    return;
  }
  for (Running& r : m_routines)  // a running routine's frame must outlive its own resume
    if (matches(r)) r.stopped = true;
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
  return m_newRoutines.size() +
         static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                           [](const Running& r) { return !r.stopped; }));
}

void Component::AdvanceRoutines(double now) {
  m_advancing = true;
  for (size_t i = 0; i < m_routines.size() && !m_stopRequested; ++i)
    if (!m_routines[i].stopped) m_routines[i].routine.Advance(now);
  m_advancing = false;
  // A stop of all clears only the routines of this pass; those started after the request wait in
  // m_newRoutines and survive.
  if (std::exchange(m_stopRequested, false)) m_routines.clear();
  std::erase_if(m_routines, [](const Running& r) { return r.stopped || r.routine.Done(); });
  // Routines started during the pass join only now, so they are first advanced in the next one.
  for (Running& r : m_newRoutines) m_routines.push_back(std::move(r));
  m_newRoutines.clear();
}

}  // namespace engine
