#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "engine/AnimationPlayer.h"
#include "engine/DrawContext.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

size_t WalkBegin(const Object& o, Walk walk) {
  return walk == Walk::All ? 0 : o.WalkedBegin();
}
size_t WalkEnd(const Object& o, Walk walk) {
  return walk == Walk::All ? o.ChildCount() : o.WalkedEnd();
}

// Calls visit(object) for every active object below and including root, in tree order.
template <class Visit>
void ForEachActive(Object& root, Walk walk, const Visit& visit) {
  if (!root.ActiveSelf()) return;
  visit(root);
  for (size_t i = WalkBegin(root, walk), end = WalkEnd(root, walk); i < end; ++i)
    ForEachActive(*root.Child(i), walk, visit);
}

// Calls visit(object, clip) for every active object below and including root that is drawn in
// the given layer, in tree order, with the canvas rectangle its ancestors clip it to (none when
// they do not); `inherited` is the layer of root's parent and `clip` what clips root.
template <class Visit>
void ForEachActiveInLayer(Object& root, Layer inherited, const std::optional<Rect>& clip,
                          Layer layer, Walk walk, const Visit& visit) {
  if (!root.ActiveSelf()) return;
  const Layer own = root.layer.value_or(inherited);
  if (own == layer) visit(root, clip);
  std::optional<Rect> inner = clip;
  if (root.clipsChildren) inner = clip ? Intersection(*clip, root.WorldRect()) : root.WorldRect();
  for (size_t i = WalkBegin(root, walk), end = WalkEnd(root, walk); i < end; ++i)
    ForEachActiveInLayer(*root.Child(i), own, inner, layer, walk, visit);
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

// The held button the object lies on, itself included; none when there is none.
const Object* HeldButtonAround(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent())
    if (const Button* button = o->Get<Button>(); button && button->Held()) return o;
  return nullptr;
}

// Draws the commands from `first` on as pressed into the screen: a little smaller about the
// button's centre, and darker.
void PressDown(DrawList& list, size_t first, const Rect& button) {
  const float k = Button::kHeldScale;
  const float cx = button.x + button.w / 2, cy = button.y + button.h / 2;
  auto shade = [](Color& c) {
    c.r *= Button::kHeldShade;
    c.g *= Button::kHeldShade;
    c.b *= Button::kHeldShade;
  };
  for (size_t i = first; i < list.size(); ++i) {
    DrawCommand& c = list[i];
    c.rect = {cx + (c.rect.x - cx) * k, cy + (c.rect.y - cy) * k, c.rect.w * k, c.rect.h * k};
    c.radius *= k;
    c.outline *= k;
    c.fontSize *= k;
    shade(c.color);
    shade(c.colorBottom);
    shade(c.outlineColor);
  }
}

}  // namespace

Engine::Engine(Platform& platform, uint64_t seed)
    : m_platform(platform),
      m_random(seed),
      m_assets(platform),
      m_scene(MakeRoot("scene")),
      m_kept(MakeRoot("kept")),
      m_pointers([this](float x, float y) { return TopAt(x, y); }),
      m_keys(
          [this] {
            std::vector<Object*> order;
            ForEachInDrawOrder(Walk::All,
                               [&](Object& o, const std::optional<Rect>&) { order.push_back(&o); });
            return order;
          },
          [this](float x, float y) { return TopAt(x, y); },
          [this](const KeyEvent& key) {
            return OfferFromTop([&](Component& c) { return c.OnKey(key); });
          }) {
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

std::unique_ptr<Object> Engine::MakeRoot(std::string name) {
  auto root = std::make_unique<Object>(std::move(name));
  root->m_engine = this;
  return root;
}

Engine& Engine::Get() {
  assert(g_current);
  return *g_current;
}

void Engine::RegisterScene(int index, SceneBuilder builder) {
  m_builders[index] = std::move(builder);
}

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

void Engine::KeepAcrossScenes(Object& object) {
  m_keepRequests.push_back(&object);
}

bool Engine::KeptByName(std::string_view name) const {
  for (size_t i = 0; i < m_kept->ChildCount(); ++i)
    if (m_kept->Child(i)->Name() == name && !m_kept->Child(i)->DestroyPending()) return true;
  return false;
}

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

Object* Engine::FindActiveByName(std::string_view name) const {
  Object* found = nullptr;
  auto search = [&](Object& root) {
    ForEachObject(root, 0, [&](const Object& o, int) {
      if (!found && o.Name() == name && o.ActiveInHierarchy() && !o.DestroyPending())
        found = const_cast<Object*>(&o);
    });
  };
  search(*m_scene);
  if (!found) search(*m_kept);
  return found;
}

void Engine::PlaySound(const std::string& file) {
  if (m_watching) m_soundsPlayed.push_back(file);
  m_platform.PlaySound(file);
}

void Engine::OpenUrl(const std::string& address) {
  if (m_watching) m_addressesOpened.push_back(address);
  m_platform.OpenUrl(address);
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

void Engine::Post(std::function<void()> work) {
  const std::lock_guard lock(m_postedMutex);
  m_posted.push_back(std::move(work));
}

void Engine::RunPosted() {
  if (m_postBarrier) m_postBarrier(m_time);
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(m_postedMutex);
    batch.swap(m_posted);
  }
  for (const auto& work : batch) work();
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
  // Nothing to look for while no component has been added and no object switched on or moved.
  if (!std::exchange(m_startsDue, false)) return;
  // A start may build or activate objects; their components start in the same pass, for a
  // bounded number of rounds so that starts building objects without end cannot hang a frame.
  constexpr int kRounds = 16;
  for (int round = 0;; ++round) {
    FlushAwake();
    std::vector<Component*> due;
    auto collect = [&](Object& o) {
      if (o.DestroyPending()) return;
      for (const auto& c : o.Components())
        if (!c->m_started) due.push_back(c.get());
    };
    ForEachActive(*m_scene, Walk::All, collect);
    ForEachActive(*m_kept, Walk::All, collect);
    if (due.empty()) return;
    if (round == kRounds) {
      m_startsDue = true;
      Log::Error("starts still made new components after " + std::to_string(kRounds) + " rounds; " +
                 std::to_string(due.size()) + " wait for the next frame");
      return;
    }
    for (Component* component : due) {
      const Object& object = component->GetObject();
      if (component->m_started || !object.ActiveInHierarchy() || object.DestroyPending()) continue;
      component->m_started = true;
      component->Start();
    }
  }
}

template <class Visit>
void Engine::ForEachInDrawOrder(Walk walk, const Visit& visit) const {
  for (const Layer layer : {Layer::Scene, Layer::Banner, Layer::Dialog, Layer::Ad}) {
    ForEachActiveInLayer(*m_scene, Layer::Scene, std::nullopt, layer, walk, visit);
    ForEachActiveInLayer(*m_kept, Layer::Scene, std::nullopt, layer, walk, visit);
  }
}

Object* Engine::TopAt(float x, float y) const {
  Object* top = nullptr;
  ForEachInDrawOrder(Walk::InView, [&](Object& o, const std::optional<Rect>& clip) {
    if (o.DestroyPending() || (o.WorldAlpha() <= 0 && !o.catchesWhileClear) ||
        !o.WorldRect().Contains(x, y) || (clip && !clip->Contains(x, y)))
      return;
    for (const auto& c : o.Components())
      if (c->CatchesPointer()) top = &o;
  });
  return top;
}

std::optional<Vec2> Engine::TapPointOf(const Object& button) const {
  const Vec3 centre = button.WorldPosition();
  if (TapTargetAt(centre.x, centre.y) == &button) return Vec2{centre.x, centre.y};
  constexpr int kSteps = 8;
  const Rect r = button.WorldRect();
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      // Inside the edges: a rectangle holds its left and top edges only.
      const float x = r.x + r.w * (0.5f + static_cast<float>(i)) / (kSteps + 1);
      const float y = r.y + r.h * (0.5f + static_cast<float>(j)) / (kSteps + 1);
      const float distance = std::hypot(x - centre.x, y - centre.y);
      if ((best && distance >= bestDistance) || TapTargetAt(x, y) != &button) continue;
      best = Vec2{x, y};
      bestDistance = distance;
    }
  return best;
}

void Engine::QueueTap(float x, float y) {
  using Phase = InputEvents::Pointer::Phase;
  m_queued.pointers.push_back({0, Phase::Down, x, y});
  m_queued.pointers.push_back({0, Phase::Up, x, y});
}

template <class Take>
bool Engine::OfferFromTop(const Take& take) {
  // Topmost first: what is drawn last, by layer, then children above their parents.
  std::vector<Object*> order;
  ForEachInDrawOrder(Walk::All,
                     [&](Object& o, const std::optional<Rect>&) { order.push_back(&o); });
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // A taker may hide or destroy objects further down.
    if ((*it)->DestroyPending() || !(*it)->ActiveInHierarchy()) continue;
    for (const auto& component : (*it)->Components())
      if (component->Started() && take(*component)) return true;
  }
  return false;
}

bool Engine::Frame(double dtSec, const InputEvents& input) {
  // The frame's writes (a solve writes the save file twice) sync their folder once, at its end.
  const FileSystem::FolderSyncBatch writes;
  m_time += dtSec;
  InputEvents events = std::exchange(m_queued, {});
  events.pointers.insert(events.pointers.end(), input.pointers.begin(), input.pointers.end());
  events.wheels.insert(events.wheels.end(), input.wheels.begin(), input.wheels.end());
  if (input.quit) m_quit = true;

  RunPosted();
  RunStarts();
  for (const auto& pointer : events.pointers) {
    if (pointer.phase == InputEvents::Pointer::Phase::Down) m_keys.PointerWentDown();
    m_pointers.Handle(pointer);
  }
  for (const auto& wheel : events.wheels) m_pointers.Handle(wheel);
  events.keys.insert(events.keys.end(), input.keys.begin(), input.keys.end());
  for (const auto& key : events.keys) {
    m_keys.Handle(key);
    RunStarts();  // a key may have opened a panel, whose keys the next one reaches
  }
  // A tap may have activated a panel or shown what takes the back key, such as a full-screen ad:
  // it starts before the key is offered, so the key reaches what the player sees on top.
  RunStarts();
  if (events.back || input.back) OfferFromTop([](Component& c) { return c.OnBack(); });

  const float dt = static_cast<float>(dtSec);
  std::vector<Component*> live;
  auto collect = [&](Object& o) {
    for (const auto& c : o.Components())
      if (c->m_started) live.push_back(c.get());
  };
  ForEachActive(*m_scene, Walk::InView, collect);
  ForEachActive(*m_kept, Walk::InView, collect);
  for (Component* c : live)
    if (c->GetObject().ActiveInHierarchy()) c->Update(dt);

  AdvanceRoutines();

  std::vector<AnimationPlayer*> players;
  auto collectPlayers = [&](Object& o) {
    if (auto* p = o.Get<AnimationPlayer>()) players.push_back(p);
  };
  ForEachActive(*m_scene, Walk::InView, collectPlayers);
  ForEachActive(*m_kept, Walk::InView, collectPlayers);
  for (AnimationPlayer* p : players)
    if (p->GetObject().ActiveInHierarchy()) p->Advance(dt);

  auto layout = [](Object& o) {
    for (const auto& c : o.Components()) c->Layout();
  };
  ForEachActive(*m_scene, Walk::InView, layout);
  ForEachActive(*m_kept, Walk::InView, layout);

  // Drawn before the deferred work, so a new scene is first shown after its starts.
  if (m_platform.Draws()) m_platform.Present(BuildDrawList());
  FinishFrame();
  return !m_quit;
}

void Engine::AdvanceRoutines() {
  // Routines belong to their component whether or not its object is shown. They run in tree
  // order, as a walk of the tree would find them: the scene's, then the kept objects'.
  std::vector<std::pair<std::vector<size_t>, Component*>> owners;
  for (Component* c : m_routineOwners) {
    if (c->RunningRoutines() == 0) continue;
    std::vector<size_t> place;
    const Object& object = c->GetObject();
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i)
      if (components[i].get() == c) place.push_back(i);
    const Object* o = &object;
    for (; o->Parent(); o = o->Parent()) place.push_back(static_cast<size_t>(o->SiblingIndex()));
    place.push_back(o == m_scene.get() ? 0 : o == m_kept.get() ? 1 : 2);
    std::reverse(place.begin(), place.end());
    owners.emplace_back(std::move(place), c);
  }
  // An object comes before its children and their components after its own.
  std::sort(owners.begin(), owners.end(), [](const auto& a, const auto& b) {
    const auto& [pa, ca] = a;
    const auto& [pb, cb] = b;
    const size_t common = std::min(pa.size(), pb.size()) - 1;
    for (size_t i = 0; i < common; ++i)
      if (pa[i] != pb[i]) return pa[i] < pb[i];
    if (pa.size() != pb.size()) return pa.size() < pb.size();
    return pa.back() < pb.back();
  });
  for (const auto& [place, c] : owners)
    if (!c->GetObject().DestroyPending()) c->AdvanceRoutines(m_time);
  std::erase_if(m_routineOwners, [](Component* c) {
    if (c->RunningRoutines() > 0) return false;
    c->m_routinesWatched = false;
    return true;
  });
}

void Engine::DestroyNow(Object* object) {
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
      if (!inner)
        DestroyNow(batch[i]);
      else
        batch[i] = nullptr;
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
  std::unique_ptr<Object> old = std::exchange(m_scene, MakeRoot("scene"));
  old->RunDestroyHooks();
  // Hooks may have destroyed or created objects of the old scene; they all go with it.
  std::erase_if(m_awake, [&](Component* c) { return IsWithin(&c->GetObject(), old.get()); });
  std::erase_if(m_destroy, [&](Object* o) { return IsWithin(o, old.get()); });
  old.reset();
  m_activeScene = index;
  m_sceneStart = m_time;
  m_builders[index](*m_scene);
  FlushAwake();
}

DrawList Engine::BuildDrawList() const {
  DrawList list;
  const Object* focus = ShownFocus();
  const bool anyHeld = m_pointers.AnyHeld();
  auto draw = [&](Object& o, const std::optional<Rect>& clip) {
    const float alpha = o.WorldAlpha();
    if (alpha <= 0) return;
    DrawContext context(list, o.WorldRect(), alpha, o.WorldScale().y);
    const size_t first = list.size();
    if (&o == focus) {
      // A ring beneath the button's own drawing, which covers all of it but the edge.
      DrawCommand ring;
      ring.rect = o.WorldRect();
      ring.outline = focusWidth;
      ring.color = focusColor;
      const Picture* face = o.Find<Picture>();
      ring.radius = face ? face->cornerRadius * o.WorldScale().y : 0;
      list.push_back(std::move(ring));
    }
    for (const auto& c : o.Components()) c->Draw(context);
    if (anyHeld)
      if (const Object* held = HeldButtonAround(o)) PressDown(list, first, held->WorldRect());
    if (!clip) return;
    // What a clipping ancestor hides entirely is left out.
    auto hidden = [&](const DrawCommand& c) {
      const Rect seen = Intersection(c.rect, *clip);
      return seen.w <= 0 || seen.h <= 0;
    };
    list.erase(
        std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), hidden),
        list.end());
    for (size_t i = first; i < list.size(); ++i) list[i].clip = clip;
  };
  const float fade =
      sceneFadeSeconds > 0
          ? 1 - static_cast<float>((m_time - m_sceneStart) / static_cast<double>(sceneFadeSeconds))
          : 0;
  for (const Layer layer : {Layer::Scene, Layer::Banner, Layer::Dialog, Layer::Ad}) {
    ForEachActiveInLayer(*m_scene, Layer::Scene, std::nullopt, layer, Walk::InView, draw);
    ForEachActiveInLayer(*m_kept, Layer::Scene, std::nullopt, layer, Walk::InView, draw);
    if (layer == Layer::Scene && fade > 0) {
      DrawCommand cover = sceneCover;
      cover.color.a *= fade;
      cover.colorBottom.a *= fade;
      list.push_back(std::move(cover));
    }
  }
  return list;
}

std::string Engine::Dump() const {
  std::string out = "scene " + std::to_string(m_activeScene) + "\n";
  auto line = [&](const Object& o, int depth) {
    if (depth == 0) return;  // the root holders themselves
    out.append(static_cast<size_t>(depth - 1) * 2, ' ');
    out += o.Name();
    if (!o.ActiveSelf()) out += " [inactive]";
    for (const auto& component : o.Components())
      if (std::string more = component->DumpText(); !more.empty()) out += " " + more;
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
