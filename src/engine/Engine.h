#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/KeyRouter.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/PointerRouter.h"
#include "engine/Random.h"

namespace engine {

// Builds a fresh object; copying a template under a parent keeps the template's local placement.
using Template = std::function<std::unique_ptr<Object>()>;
using SceneBuilder = std::function<void(Object& root)>;

// Which children a walk of the tree visits: every one, or the range each object's layout leaves
// in view (Object::LimitWalkToChildren).
enum class Walk { All, InView };

// Scenes, the frame loop and the services components reach through Engine::Get().
// A frame: input, posted work, taps (presses, drags, the wheel, keys), starts, the back key,
// per-frame hooks, routines, clips, layout, draw, then the deferred work (destroys, a scene
// switch). Drawing and the hit test go by layers, from the bottom, and in tree order within one:
// what is drawn last takes a press first. Changes to the tree during a frame are safe: objects are
// destroyed only at its end.
class Engine {
 public:
  Engine(Platform& platform, uint64_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine& Get();

  void RegisterScene(int index, SceneBuilder builder);
  // The switch takes effect after the current frame (at once when no scene is loaded yet).
  void LoadScene(int index);
  int ActiveSceneIndex() const { return m_activeScene; }
  void Quit() { m_quit = true; }
  bool QuitRequested() const { return m_quit; }
  // Marks a root object of the scene to survive later scene switches.
  void KeepAcrossScenes(Object& object);
  // Whether a surviving object of this name is there already (kept at an earlier switch).
  bool KeptByName(std::string_view name) const;

  Object& SceneRoot() { return *m_scene; }
  // The first loaded object of this name (the scene's, then those kept across scenes).
  Object* FindByName(std::string_view name) const;
  // The first active object of this name, depth-first, the scene's before the kept ones.
  Object* FindActiveByName(std::string_view name) const;
  // An object by its path of names from the scene root ("Canvas/Tray"), kept objects too.
  Object* FindPath(std::string_view path) const;
  Object& Instantiate(const Template& prototype, Object& parent);

  // Runs work on the main thread at one fixed point of the next frame, right after its input is
  // taken and before taps, in the order posted. Safe from any thread while the engine lives;
  // work posted by posted work runs a frame later.
  void Post(std::function<void()> work);
  // Called at that point with the game time, before the posted work runs: a source of posted
  // work that must replay exactly (a headless run) waits there until it has posted what is due.
  void SetPostBarrier(std::function<void(double time)> barrier) {
    m_postBarrier = std::move(barrier);
  }

  Random& Rand() { return m_random; }
  Assets& GetAssets() { return m_assets; }
  Platform& GetPlatform() { return m_platform; }
  void PlaySound(const std::string& file);
  void OpenUrl(const std::string& address);
  // While watched (by the scripted mode), the sounds played and the addresses opened are kept
  // until taken.
  void WatchRequests(bool on) { m_watching = on; }
  std::vector<std::string> TakeSoundsPlayed() { return std::exchange(m_soundsPlayed, {}); }
  std::vector<std::string> TakeAddressesOpened() { return std::exchange(m_addressesOpened, {}); }
  // Seconds of game time since the engine started, the sum of the frames' durations.
  double Time() const { return m_time; }

  // Runs one frame of the given duration with the given input, presenting it when the platform
  // draws; false once the game should end.
  bool Frame(double dtSec, const InputEvents& input);

  DrawList BuildDrawList() const;
  // The active scene as text: one object a line, indented by depth, in child order, with what
  // its components add (whether a button takes taps, say).
  std::string Dump() const;
  // The object whose button a tap at this canvas point would reach; none when nothing takes it.
  Object* TapTargetAt(float x, float y) const { return PointerRouter::ButtonOf(TopAt(x, y)); }
  // A canvas point where a tap reaches this button: its centre, or, where something drawn over
  // it (a tile gliding past) covers the centre, the point nearest the centre of a grid over its
  // rectangle that does; none when no point does.
  std::optional<Vec2> TapPointOf(const Object& button) const;
  // Input for the next frame, before the platform's: a tap is a press and release of the mouse.
  void QueueTap(float x, float y);
  void QueuePointer(const InputEvents::Pointer& pointer) { m_queued.pointers.push_back(pointer); }
  void QueueBack() { m_queued.back = true; }
  void QueueKey(KeyEvent key) { m_queued.keys.push_back(std::move(key)); }
  // The button the keyboard's focus is on while it is shown (KeyRouter); none otherwise.
  Object* ShownFocus() const { return m_keys.ShownFocus(); }
  // A new scene fades in: over its first sceneFadeSeconds its layer is drawn under this cover
  // (the scenes' backdrop, say), which fades out. Nothing but the drawing changes.
  float sceneFadeSeconds = 0;
  DrawCommand sceneCover;
  // The ring drawn around the shown focus.
  Color focusColor = Color::Rgb255(40, 110, 255);
  float focusWidth = 8;  // canvas pixels

 private:
  friend class Object;
  friend class Component;
  void UnwatchRoutines(Component* component) { std::erase(m_routineOwners, component); }
  // Advances the routines of every component that runs some, in tree order.
  void AdvanceRoutines();
  void QueueAwake(Component* component) {
    m_awake.push_back(component);
    m_startsDue = true;
  }
  // Something may have made a component eligible to start (an object switched on or moved).
  void StartsMayBeDue() { m_startsDue = true; }
  void QueueDestroy(Object* object) { m_destroy.push_back(object); }
  // A fresh root for the objects of a scene or those kept across scenes.
  std::unique_ptr<Object> MakeRoot(std::string name);
  void RunPosted();
  void FlushAwake();
  void RunStarts();
  // The topmost shown object catching pointers at a canvas point.
  Object* TopAt(float x, float y) const;
  // Offers an input hook from the topmost object down: take(component) true ends the offer.
  template <class Take>
  bool OfferFromTop(const Take& take);
  // Active objects from the bottom layer up, in tree order within a layer (the scene's first).
  template <class Visit>
  void ForEachInDrawOrder(Walk walk, const Visit& visit) const;
  void FinishFrame();
  void SwitchScene(int index);
  void DestroyNow(Object* object);

  Platform& m_platform;
  Random m_random;
  Assets m_assets;
  std::map<int, SceneBuilder> m_builders;
  std::unique_ptr<Object> m_scene;
  std::unique_ptr<Object> m_kept;  // parent of the objects that survive scene switches
  std::vector<Object*> m_keepRequests;
  int m_activeScene = -1;
  int m_pendingScene = -1;
  double m_sceneStart = 0;  // the game time the active scene was switched to
  bool m_quit = false;
  bool m_startsDue = true;  // false only while no component can be waiting for its start
  double m_time = 0;
  InputEvents m_queued;
  PointerRouter m_pointers;
  KeyRouter m_keys;
  std::vector<Component*> m_awake;
  std::vector<Component*> m_routineOwners;  // components that have run routines, unordered
  std::vector<Object*> m_destroy;
  std::mutex m_postedMutex;
  std::vector<std::function<void()>> m_posted;  // guarded by m_postedMutex
  std::function<void(double)> m_postBarrier;
  bool m_watching = false;
  std::vector<std::string> m_soundsPlayed;
  std::vector<std::string> m_addressesOpened;
};

}  // namespace engine
