/*
 * Plays short sounds by position among the sources under "soundgameobj", if the saved setting
 * allows. The setting is cached in a static flag, which Start and SoundForButton refresh from the
 * save.
 */
#include "sound/SoundMain.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Widgets.h"

namespace {

// The object's own sources first, then those of its active descendants, depth-first.
void CollectSources(const engine::Object& object, std::vector<engine::SoundSource*>& out) {
  for (const auto& component : object.Components())
    if (auto* source = component->As<engine::SoundSource>()) out.push_back(source);
  // An inactive child is skipped with its whole subtree, which moves later sources to lower
  // indices.
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (const engine::Object* child = object.Child(i); child->ActiveSelf())
      CollectSources(*child, out);
}

void PlaySource(int index) {
  const engine::Object* holder = engine::Engine::Get().FindByName("soundgameobj");
  if (!holder || index < 0) return;
  std::vector<engine::SoundSource*> sources;
  CollectSources(*holder, sources);
  // An index past the last source plays nothing.
  if (static_cast<size_t>(index) < sources.size()) sources[static_cast<size_t>(index)]->Play();
}

}  // namespace

void SoundMain::Start() {
  saves.LoadSave();
  soundStatus = saves.sound;
}

void SoundMain::ClickSound(int index) {
  if (soundStatus) PlaySource(index);
}

void SoundMain::SoundForButton() {
  // Reloads first, so a setting saved since Start already counts for this click.
  saves.LoadSave();
  soundStatus = saves.sound;
  if (soundStatus) PlaySource(0);
}
