/*
 * Declares the one call that gives the engine its scene builders.
 */
#pragma once
#include "engine/Engine.h"
#include "menus/SceneIndex.h"

void RegisterScenes(engine::Engine& engine);
