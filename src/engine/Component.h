#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/DragEvent.h"
#include "engine/KeyEvent.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class DrawContext;
class Object;

// One address per component class, to tell a component's exact class without dynamic_cast.
template <class T>
struct ComponentKind {
  static constexpr char id = 0;
};

// Behaviour attached to a scene object. Hooks: Awake once its object is in the engine's tree (at
// the end of the scene's build or of an Instantiate, else at the next start pass), Start once
// before the first frame in which its object is active, Update every frame after that, OnDestroy
// when its object is destroyed if it was awoken. Routines it starts end with it.
// Widgets use three more, called for every component of an active object in tree order: Layout
// after the clips, Draw to add to the frame, and CatchesPointer for the hit test. Input hooks (the
// back key, other keys, drags, the wheel) reach started components of active objects only.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *m_object; }
  bool Started() const { return m_started; }
  // The component as a T, or null. A final class is told by its kind alone, which keeps the
  // tree walks that look for one widget cheap; other classes take dynamic_cast.
  template <class T>
  T* As() {
    if constexpr (std::is_final_v<T>)
      return m_kind == &ComponentKind<T>::id ? static_cast<T*>(this) : nullptr;
    else
      return dynamic_cast<T*>(this);
  }

  void StartRoutine(Routine routine);
  // Starts a routine under a key, stopping the one that runs under it. An empty key is none.
  void StartRoutine(std::string key, Routine routine);
  // Stops the routine that runs under the key, if any; a routine may stop itself, and then ends
  // at its next wait.
  void StopRoutine(std::string_view key);
  void StopAllRoutines();
  size_t RunningRoutines() const;

  // Whether it marks its object as selected (a chosen tile, say).
  virtual bool Selected() const { return false; }
  // What it adds to its object's line in a dump of the scene; nothing when empty.
  virtual std::string DumpText() const { return {}; }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update(float dtSec) { (void)dtSec; }
  virtual void OnDestroy() {}
  // Places the object's children.
  virtual void Layout() {}
  // Adds what the component shows; skipped while its object is fully transparent.
  virtual void Draw(DrawContext& context) const { (void)context; }
  // Whether a press on the object's rectangle stops at this object (while it is not fully
  // transparent); the press then goes to the first button on it or above it.
  virtual bool CatchesPointer() const { return false; }
  // The back key, offered from the topmost object down; true takes it and ends the offer.
  virtual bool OnBack() { return false; }
  // A key that neither moved nor pressed the focus (KeyRouter), offered like the back key.
  virtual bool OnKey(const KeyEvent& key) {
    (void)key;
    return false;
  }
  // A press that travelled past the tap distance is offered, with Begin, to the object it began
  // on and then its ancestors; true takes it over: it taps nothing, and its moves and its release
  // come here alone.
  virtual bool OnDrag(const DragEvent& event) {
    (void)event;
    return false;
  }
  // A wheel turned over its object, offered from that object up; true takes it.
  virtual bool OnWheel(float notches) {
    (void)notches;
    return false;
  }

  // Moves a child to a place a layout computed, except along an axis a playing clip drives.
  static void PlaceChild(Object& child, Vec2 position);

 private:
  friend class Object;
  friend class Engine;
  friend class PointerRouter;
  void AdvanceRoutines(double now);
  // Puts it on its engine's list of components whose routines the frames advance.
  void WatchRoutines();

  Object* m_object = nullptr;
  const char* m_kind = nullptr;  // the class it was added as
  bool m_awoken = false;
  bool m_started = false;
  bool m_advancing = false;
  bool m_stopRequested = false;
  bool m_routinesWatched = false;  // on the engine's list of components with routines
  struct Running {
    std::string key;
    Routine routine;
    bool stopped = false;  // stopped while the routines were being advanced
  };
  std::vector<Running> m_routines;
  std::vector<Running> m_newRoutines;  // started while the list above is being advanced
};

}  // namespace engine
