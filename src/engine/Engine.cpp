#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/AnimationPlayer.h"
#include "engine/Log.h"
#include "engine/Utf.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Calls visit(object) for every active object below and including root, in tree order.
template <class Visit>
void ForEachActive(Object& root, const Visit& visit) {
  if (!root.ActiveSelf()) return;
  visit(root);
  for (size_t i = 0; i < root.ChildCount(); ++i) ForEachActive(*root.Child(i), visit);
}

template <class Visit>
void ForEachObject(const Object& root, int depth, const Visit& visit) {
  visit(root, depth);
  for (size_t i = 0; i < root.ChildCount(); ++i) ForEachObject(*root.Child(i), depth + 1, visit);
}

bool IsWithin(const Object* object, const Object* ancestor) {
  for (const Object* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

Engine::Engine(Platform& platform, uint64_t seed)
    : m_platform(platform),
      m_random(seed),
      m_assets(platform),
      m_scene(std::make_unique<Object>("scene")),
      m_kept(std::make_unique<Object>("kept")) {
  assert(!g_current && "one engine at a time");
  g_current = this;
}

Engine::~Engine() {
  m_scene->RunDestroyHooks();
  m_kept->RunDestroyHooks();
  m_destroy.clear();
  m_awake.clear();
  m_scene.reset();
  m_kept.reset();
  g_current = nullptr;
}

Engine& Engine::Get() {
  assert(g_current);
  return *g_current;
}

void Engine::RegisterScene(int index, SceneBuilder builder) { m_builders[index] = std::move(builder); }

void Engine::LoadScene(int index) {
  if (!m_builders.contains(index)) {
    Log::Error("no scene " + std::to_string(index));
    return;
  }
  if (m_activeScene < 0)
    SwitchScene(index);
  else
    m_pendingScene = index;
}

void Engine::KeepAcrossScenes(Object& object) { m_keepRequests.push_back(&object); }

Object* Engine::FindByName(std::string_view name) const {
  Object* found = nullptr;
  auto search = [&](Object& root) {
    ForEachObject(root, 0, [&](const Object& o, int) {
      if (!found && o.Name() == name && !o.DestroyPending()) found = const_cast<Object*>(&o);
    });
  };
  search(*m_scene);
  if (!found) search(*m_kept);
  return found;
}

Object* Engine::FindPath(std::string_view path) const {
  if (Object* found = m_scene->FindPath(path)) return found;
  return m_kept->FindPath(path);
}

Object& Engine::Instantiate(const Template& prototype, Object& parent) {
  Object& object = parent.AddChild(prototype());
  FlushAwake();
  return object;
}

void Engine::FlushAwake() {
  // Awake may create objects, whose components join the queue.
  for (size_t i = 0; i < m_awake.size(); ++i) {
    Component* component = m_awake[i];
    if (component->m_awoken) continue;
    component->m_awoken = true;
    component->Awake();
  }
  m_awake.clear();
}

void Engine::RunStarts() {
  // A start may build or activate objects; their components start in the same pass.
  for (int pass = 0; pass < 16; ++pass) {
    FlushAwake();
    std::vector<Component*> due;
    auto collect = [&](Object& o) {
      for (const auto& c : o.Components())
        if (!c->m_started) due.push_back(c.get());
    };
    ForEachActive(*m_scene, collect);
    ForEachActive(*m_kept, collect);
    if (due.empty()) return;
    for (Component* component : due) {
      const Object& object = component->GetObject();
      if (component->m_started || !object.ActiveInHierarchy() || object.DestroyPending()) continue;
      component->m_started = true;
      component->Start();
    }
  }
}

Object* Engine::HitTest(float x, float y) const {
  // The topmost picture or button under the point catches it; the tap goes to the first button
  // on that object or above it.
  Object* top = nullptr;
  auto visit = [&](Object& o) {
    if ((o.Get<Picture>() || o.Get<Button>()) && !o.DestroyPending() && o.WorldAlpha() > 0 &&
        o.WorldRect().Contains(x, y))
      top = &o;
  };
  ForEachActive(*m_scene, visit);
  ForEachActive(*m_kept, visit);
  for (Object* o = top; o; o = o->Parent())
    if (Button* button = o->Get<Button>()) return button->interactable ? o : nullptr;
  return nullptr;
}

void Engine::HandlePointer(const InputEvents::Pointer& pointer) {
  Object* hit = HitTest(pointer.x, pointer.y);
  if (pointer.down) {
    m_pressed = hit;
    return;
  }
  Object* pressed = std::exchange(m_pressed, nullptr);
  if (hit && hit == pressed && !hit->DestroyPending())
    if (Button* button = hit->Get<Button>()) button->Tap();
}

void Engine::QueueTap(float x, float y) {
  m_queued.pointers.push_back({true, x, y});
  m_queued.pointers.push_back({false, x, y});
}

bool Engine::Frame() {
  const InputEvents input = m_platform.PollInput();
  return Frame(m_platform.NextFrame(), input);
}

bool Engine::Frame(double dtSec, const InputEvents& input) {
  m_time += dtSec;
  ++m_frames;
  InputEvents events = std::exchange(m_queued, {});
  events.pointers.insert(events.pointers.end(), input.pointers.begin(), input.pointers.end());
  m_backPressed = events.back || input.back;
  if (input.quit) m_quit = true;

  RunStarts();
  for (const auto& pointer : events.pointers) HandlePointer(pointer);
  RunStarts();  // a tap may have activated a panel

  const float dt = static_cast<float>(dtSec);
  std::vector<Component*> live;
  auto collect = [&](Object& o) {
    for (const auto& c : o.Components())
      if (c->m_started) live.push_back(c.get());
  };
  ForEachActive(*m_scene, collect);
  ForEachActive(*m_kept, collect);
  for (Component* c : live)
    if (c->GetObject().ActiveInHierarchy()) c->Update(dt);

  // Routines belong to their component whether or not its object is shown.
  std::vector<Component*> owners;
  auto collectAll = [&](const Object& o, int) {
    for (const auto& c : o.Components())
      if (c->RunningRoutines() > 0) owners.push_back(c.get());
  };
  ForEachObject(*m_scene, 0, collectAll);
  ForEachObject(*m_kept, 0, collectAll);
  for (Component* c : owners)
    if (!c->GetObject().DestroyPending()) c->AdvanceRoutines(m_time);

  std::vector<AnimationPlayer*> players;
  auto collectPlayers = [&](Object& o) {
    if (auto* p = o.Get<AnimationPlayer>()) players.push_back(p);
  };
  ForEachActive(*m_scene, collectPlayers);
  ForEachActive(*m_kept, collectPlayers);
  for (AnimationPlayer* p : players)
    if (p->GetObject().ActiveInHierarchy()) p->Advance(dt);

  auto arrange = [](Object& o) {
    if (auto* grid = o.Get<GridLayout>()) grid->Arrange();
  };
  ForEachActive(*m_scene, arrange);
  ForEachActive(*m_kept, arrange);

  // Drawn before the deferred work, so a new scene is first shown after its starts.
  if (m_platform.Draws()) m_platform.Present(BuildDrawList());
  FinishFrame();
  return !m_quit;
}

void Engine::DestroyNow(Object* object) {
  if (m_pressed && IsWithin(m_pressed, object)) m_pressed = nullptr;
  std::erase_if(m_awake, [&](Component* c) { return IsWithin(&c->GetObject(), object); });
  std::erase_if(m_keepRequests, [&](Object* o) { return IsWithin(o, object); });
  object->RunDestroyHooks();
  std::unique_ptr<Object> owned = object->Detach();
}

void Engine::FinishFrame() {
  // Destroy hooks may destroy more; an object inside one already destroyed goes with it.
  while (!m_destroy.empty()) {
    std::vector<Object*> batch = std::exchange(m_destroy, {});
    for (size_t i = 0; i < batch.size(); ++i) {
      bool inner = false;
      for (size_t j = 0; j < batch.size() && !inner; ++j)
        inner = j != i && batch[j] && IsWithin(batch[i], batch[j]);
      if (!inner) DestroyNow(batch[i]);
      else batch[i] = nullptr;
    }
  }
  if (m_pendingScene >= 0) SwitchScene(std::exchange(m_pendingScene, -1));
}

void Engine::SwitchScene(int index) {
  for (Object* object : std::exchange(m_keepRequests, {})) {
    Object* root = object;
    while (root->Parent() && root->Parent() != m_scene.get()) root = root->Parent();
    if (root->Parent() == m_scene.get()) m_kept->AddChild(root->Detach());
  }
  m_pressed = nullptr;
  std::unique_ptr<Object> old = std::exchange(m_scene, std::make_unique<Object>("scene"));
  old->RunDestroyHooks();
  // Hooks may have destroyed or created objects of the old scene; they all go with it.
  std::erase_if(m_awake, [&](Component* c) { return IsWithin(&c->GetObject(), old.get()); });
  std::erase_if(m_destroy, [&](Object* o) { return IsWithin(o, old.get()); });
  old.reset();
  m_activeScene = index;
  m_builders[index](*m_scene);
  FlushAwake();
}

DrawList Engine::BuildDrawList() const {
  DrawList list;
  auto draw = [&](Object& o) {
    const float alpha = o.WorldAlpha();
    if (alpha <= 0) return;
    const Rect rect = o.WorldRect();
    if (const Picture* picture = o.Get<Picture>()) {
      const float scale = o.WorldScale().y;
      if (const Outline* outline = o.Get<Outline>()) {
        DrawCommand border;
        border.rect = rect;
        border.outline = outline->width * scale;
        border.color = outline->effectColor;
        border.color.a *= alpha * picture->color.a;
        border.radius = picture->cornerRadius * scale;
        border.shadow = picture->shadow;
        list.push_back(border);
      }
      DrawCommand c;
      c.rect = rect;
      c.color = picture->color;
      c.color.a *= alpha;
      c.shadow = picture->shadow && !o.Get<Outline>();
      if (picture->sprite.Empty()) {
        c.kind = DrawCommand::Kind::Box;
        c.radius = picture->cornerRadius * scale;
        if (picture->gradientBottom) {
          c.gradient = true;
          c.colorBottom = *picture->gradientBottom;
          c.colorBottom.a *= alpha;
        }
      } else {
        c.kind = DrawCommand::Kind::Sprite;
        c.file = picture->sprite.file;
        if (picture->preserveAspect && picture->sprite.width > 0 && picture->sprite.height > 0) {
          const float aspect = static_cast<float>(picture->sprite.width) /
                               static_cast<float>(picture->sprite.height);
          const float w = std::min(rect.w, rect.h * aspect);
          const float h = w / aspect;
          c.rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
        }
      }
      if (c.color.a > 0) list.push_back(c);
    }
    if (const Slider* slider = o.Get<Slider>()) {
      DrawCommand back;
      back.rect = rect;
      back.radius = rect.h / 2;
      back.color = slider->background;
      back.color.a *= alpha;
      list.push_back(back);
      const float fraction = slider->maxValue > 0
                                 ? std::clamp(slider->value / slider->maxValue, 0.0f, 1.0f)
                                 : 0.0f;
      if (fraction > 0) {
        DrawCommand fill = back;
        fill.rect.w = std::max(rect.h, rect.w * fraction);
        fill.color = slider->fill;
        fill.color.a *= alpha;
        list.push_back(fill);
      }
    }
    if (const Text* text = o.Get<Text>(); text && !text->text.empty()) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Text;
      c.rect = rect;
      c.color = text->color;
      c.color.a *= alpha;
      c.text = text->text;
      c.fontSize = text->fontSize * o.WorldScale().y;
      c.align = text->align;
      c.wrap = text->wrap;
      if (text->outlineColor.a > 0 && text->outlineWidth > 0) {
        c.outline = text->outlineWidth * o.WorldScale().y;
        c.outlineColor = text->outlineColor;
        c.outlineColor.a *= alpha;
      }
      if (c.fontSize > 0.5f) list.push_back(c);
    }
  };
  ForEachActive(*m_scene, draw);
  ForEachActive(*m_kept, draw);
  return list;
}

std::string Engine::Dump() const {
  std::string out = "scene " + std::to_string(m_activeScene) + "\n";
  auto line = [&](const Object& o, int depth) {
    if (depth == 0) return;  // the root holders themselves
    out.append(static_cast<size_t>(depth - 1) * 2, ' ');
    out += o.Name();
    if (!o.ActiveSelf()) out += " [inactive]";
    if (const Text* text = o.Get<Text>(); text && !text->text.empty())
      out += " \"" + ToUtf8(text->text) + "\"";
    if (const Button* button = o.Get<Button>(); button && !button->interactable)
      out += " [not interactable]";
    out += "\n";
  };
  ForEachObject(*m_scene, 0, line);
  if (m_kept->ChildCount() > 0) {
    out += "kept\n";
    ForEachObject(*m_kept, 0, line);
  }
  return out;
}

}  // namespace engine
