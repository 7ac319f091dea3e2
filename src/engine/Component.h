#pragma once
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Object;

// Behaviour attached to a scene object. Hooks: Awake when created (before any start of the
// scene), Start once before the first frame in which its object is active, Update every frame
// after that, OnDestroy when its object is destroyed. Routines it starts end with it.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *m_object; }
  bool Started() const { return m_started; }

  void StartRoutine(Routine routine);
  void StopAllRoutines();
  size_t RunningRoutines() const;

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float dtSec) { (void)dtSec; }
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Engine;
  void AdvanceRoutines(double now);

  Object* m_object = nullptr;
  bool m_awoken = false;
  bool m_started = false;
  bool m_advancing = false;
  bool m_stopRequested = false;
  std::vector<Routine> m_routines;
  std::vector<Routine> m_newRoutines;  // started while the list above is being advanced
};

}  // namespace engine
