/*
 * Keeps a tree of owned objects consistent while it is built, reordered, switched on and off and
 * torn down, and works out world placement by walking the parent links. Nothing derived is cached:
 * position, scale, alpha and activity are computed from the ancestors on each call. Entering an
 * engine's tree hands the engine pointer down the subtree and queues components not yet woken.
 * Destroying marks the whole subtree at once and leaves the removal to the engine. Changes to a
 * list of children raise its owner's version, which a layout can compare to see whether its work
 * is stale.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Object::Object(std::string name) : m_name(std::move(name)), m_handleSlot(Handle::Claim(this)) {}

Object::~Object() {
  // Components go before children, in reverse order of adding, so a component may still reach
  // its object's children while it is torn down.
  while (!m_components.empty()) m_components.pop_back();
  m_children.clear();
  // Released last, so the slot stays claimed while components and children are torn down.
  Handle::Release(m_handleSlot);
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->m_parent)
    if (!o->m_active) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active == m_active) return;
  m_active = active;
  // The parent's version, not this object's own, because it is the parent's layout that skips
  // inactive children.
  if (m_parent) ++m_parent->m_childrenVersion;
  if (active && m_engine) m_engine->StartsMayBeDue();
}

void Object::LimitWalkToChildren(size_t first, size_t last) {
  // An end before the start becomes an empty range: (5, 2) is stored as 5 to 5.
  m_walked = std::pair{first, std::max(first, last)};
}

size_t Object::WalkedBegin() const {
  // Clamped when read, as children may have gone since the limit was set: 4 to 9 over six children
  // gives 4 to 6, over three an empty 3 to 3.
  return m_walked ? std::min(m_walked->first, m_children.size()) : 0;
}

size_t Object::WalkedEnd() const {
  return m_walked ? std::min(m_walked->second, m_children.size()) : m_children.size();
}

Object& Object::AddChild(std::unique_ptr<Object> child) {
  ++m_childrenVersion;
  // Set before Enter, which reads the parent of an object already marked for destruction.
  child->m_parent = this;
  m_children.push_back(std::move(child));
  Object& added = *m_children.back();
  if (m_destroyPending) added.MarkDestroyPending();  // it goes with its new parent
  if (m_engine) {
    added.Enter(*m_engine);
    m_engine->StartsMayBeDue();  // a subtree moved here may hold components yet to start
  }
  return added;
}

Object& Object::CreateChild(std::string name) {
  return AddChild(std::make_unique<Object>(std::move(name)));
}

int Object::SiblingIndex() const {
  if (!m_parent) return 0;
  const auto& siblings = m_parent->m_children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  const int last = static_cast<int>(siblings.size()) - 1;
  index = std::clamp(index, 0, last);
  const int from = SiblingIndex();
  if (from == index) return;
  ++m_parent->m_childrenVersion;
  // Rotating only the span between the two places shifts the others by one. With A B C D, moving A
  // to 2 gives B C A D, and moving D to 1 gives A D B C.
  auto it = siblings.begin();
  if (from < index)
    std::rotate(it + from, it + from + 1, it + index + 1);
  else
    std::rotate(it + index, it + from, it + from + 1);
}

Object* Object::FindPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return const_cast<Object*>(this);
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  // Names may repeat, so a matching child that lacks the rest of the path does not end the search;
  // the next sibling of that name is tried.
  for (const auto& child : m_children) {
    if (child->m_name != head || child->m_destroyPending) continue;
    if (Object* found = child->FindPath(rest)) return found;
  }
  return nullptr;
}

Vec3 Object::WorldScale() const {
  Vec3 scale = localScale;
  for (const Object* o = m_parent; o; o = o->m_parent)
    scale = {scale.x * o->localScale.x, scale.y * o->localScale.y, scale.z * o->localScale.z};
  return scale;
}

// The parent's scale stretches the offset, while the object's own scale leaves its centre alone: a
// parent at x 100 with scale 2 puts a child at local 30 on 160.
Vec3 Object::WorldPosition() const {
  if (!m_parent) return localPosition;
  const Vec3 origin = m_parent->WorldPosition();
  const Vec3 scale = m_parent->WorldScale();
  return {origin.x + localPosition.x * scale.x, origin.y + localPosition.y * scale.y,
          origin.z + localPosition.z * scale.z};
}

void Object::SetWorldPosition(Vec3 world) {
  if (!m_parent) {
    localPosition = world;
    return;
  }
  const Vec3 origin = m_parent->WorldPosition();
  const Vec3 scale = m_parent->WorldScale();
  // The inverse of WorldPosition. On an axis scaled to 0 no local value can reach the target, so 0
  // is stored instead of an infinity or NaN.
  auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  localPosition = {divide(world.x - origin.x, scale.x), divide(world.y - origin.y, scale.y),
                   divide(world.z - origin.z, scale.z)};
}

float Object::WorldAlpha() const {
  float a = 1;
  for (const Object* o = this; o; o = o->m_parent) a *= o->alpha;
  return a;
}

Rect Object::WorldRect() const {
  const Vec3 p = WorldPosition();
  const Vec3 s = WorldScale();
  const float w = size.x * s.x;
  const float h = size.y * s.y;
  return {p.x - w / 2, p.y - h / 2, w, h};
}

void Object::Attach(std::unique_ptr<Component> component) {
  component->m_object = this;
  Component* raw = component.get();
  m_components.push_back(std::move(component));
  if (m_engine) m_engine->QueueAwake(raw);
}

void Object::Enter(Engine& engine) {
  m_engine = &engine;
  if (m_destroyPending) {
    // Destroyed before it entered: it goes at the frame's end, unwoken, with its parent if that
    // is going too.
    if (!m_parent->m_destroyPending) engine.QueueDestroy(this);
  } else {
    // Components woken before a move are not queued again, so entering twice does not wake them
    // twice.
    for (const auto& component : m_components) {
      if (!component->m_awoken) engine.QueueAwake(component.get());
      if (component->RunningRoutines() > 0) component->WatchRoutines();
    }
  }
  for (const auto& child : m_children) child->Enter(engine);
}

void Object::Destroy() {
  for (const Object* o = this; o; o = o->m_parent)
    if (o->m_destroyPending) return;  // already going, with an ancestor or on its own
  MarkDestroyPending();
  if (m_engine) m_engine->QueueDestroy(this);
}

void Object::MarkDestroyPending() {
  // The whole subtree is going: its buttons take no taps and its routines stop this frame.
  m_destroyPending = true;
  for (const auto& child : m_children) child->MarkDestroyPending();
}

// Frees nothing: the hooks run from the deepest objects up while the subtree is still whole. A
// component that was never woken gets no OnDestroy.
void Object::RunDestroyHooks() {
  for (const auto& child : m_children) child->RunDestroyHooks();
  for (const auto& component : m_components) {
    component->StopAllRoutines();
    if (component->m_awoken) component->OnDestroy();
  }
}

std::unique_ptr<Object> Object::Detach() {
  if (!m_parent) return nullptr;
  auto& siblings = m_parent->m_children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& child) { return child.get() == this; });
  if (it == siblings.end()) return nullptr;
  // Ownership is taken out before the erase, which would otherwise delete this object in the
  // middle of its own method.
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  ++m_parent->m_childrenVersion;
  m_parent = nullptr;
  return self;
}

}  // namespace engine
