/*
 * Decides in Awake, by the object's name, whether to keep or destroy it.
 */
#include "menus/DoNotDelete.h"

#include "engine/Engine.h"
#include "engine/Object.h"

void DoNotDelete::Awake() {
  engine::Engine& engine = engine::Engine::Get();
  if (engine.KeptByName(GetObject().Name()))
    GetObject().Destroy();
  else
    engine.KeepAcrossScenes(GetObject());
}
