#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layer.h"
#include "engine/Math.h"

namespace engine {

class Engine;

// A scene object: a name, an active flag, a place in the tree, a placement (local position and
// scale relative to the parent, a size for widgets), a group alpha, and components. It owns its
// children and components. Positions are of the object's centre. An object may be built and
// filled apart from any engine; its components join the engine (and are woken) when the object
// enters the engine's tree.
class Object {
 public:
  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return m_name; }

  bool ActiveSelf() const { return m_active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Object* Parent() const { return m_parent; }
  size_t ChildCount() const { return m_children.size(); }
  Object* Child(size_t index) const { return m_children[index].get(); }
  // Appends child as the last child and returns it.
  Object& AddChild(std::unique_ptr<Object> child);
  Object& CreateChild(std::string name);
  // Position among the parent's children; moving keeps the order of the others.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Changes whenever a child is added, removed, moved or switched on or off.
  uint64_t ChildrenVersion() const { return m_childrenVersion; }
  // The children that the frame's per-frame hooks, clips, layout, drawing and hit tests visit:
  // all of them, unless a layout limits them to a range (say, the rows a scroll view shows).
  // Starts, keys, lookups, routines and dumps always see every child.
  void LimitWalkToChildren(size_t first, size_t last);
  void WalkAllChildren() { m_walked.reset(); }
  size_t WalkedBegin() const;
  size_t WalkedEnd() const;
  // The first descendant (depth-first) or self reached by a '/'-separated path of names.
  Object* FindPath(std::string_view path) const;

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  Vec2 size;        // width and height in canvas pixels before scale; 0 for a bare container
  float alpha = 1;  // multiplies the alpha of everything drawn by this object and beneath it
  // The draw layer of the object and of the children that set none; the scene's when no
  // ancestor sets one.
  std::optional<Layer> layer;
  bool clipsChildren = false;  // what lies beneath is drawn, and caught, only inside its rectangle
  // Caught by the hit test even while fully transparent, as a panel that is about to show keeps
  // presses from what lies under it; what lies on it is still caught only once it shows.
  bool catchesWhileClear = false;

  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  Vec3 WorldScale() const;
  float WorldAlpha() const;
  Rect WorldRect() const;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->m_kind = &ComponentKind<T>::id;
    Attach(std::move(component));
    return ref;
  }
  // The first component of kind T on this object.
  template <class T>
  T* Get() const {
    for (const auto& component : m_components)
      if (T* found = component->template As<T>()) return found;
    return nullptr;
  }
  // The first component of kind T on this object or beneath it, depth-first in child order.
  template <class T>
  T* Find() const {
    if (T* found = Get<T>()) return found;
    for (const auto& child : m_children)
      if (T* found = child->Find<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  // Destroys the object with its children at the end of the frame; an object outside the
  // engine's tree is only marked, and goes with whoever owns it.
  void Destroy();
  bool DestroyPending() const { return m_destroyPending; }
  Handle GetHandle() const { return Handle(*this); }

 private:
  friend class Engine;
  friend class Handle;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void Enter(Engine& engine);
  // Leaves the tree; the engine places the object elsewhere in it or frees it.
  std::unique_ptr<Object> Detach();
  void RunDestroyHooks();
  void MarkDestroyPending();

  std::string m_name;
  bool m_active = true;
  bool m_destroyPending = false;
  uint64_t m_childrenVersion = 0;
  std::optional<std::pair<size_t, size_t>> m_walked;  // first and end of the walked children
  Object* m_parent = nullptr;
  Engine* m_engine = nullptr;  // set while in the engine's tree
  uint32_t m_handleSlot;
  std::vector<std::unique_ptr<Object>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine
