/*
 * Deactivates the component's object, then writes its world position to the log with one decimal
 * per axis.
 */
#include "menus/AnimationInGame.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Object.h"

void AnimationInGame::HideObject() {
  engine::Object& object = GetObject();
  object.SetActive(false);
  const engine::Vec3 p = object.WorldPosition();
  char line[96];
  std::snprintf(line, sizeof line, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  engine::Log::Info(line);
}
