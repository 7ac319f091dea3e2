/*
 * Declares the call that sets the scene fade and registers the scene builders.
 */
#pragma once
#include "engine/Engine.h"
#include "state/SceneIndex.h"

void RegisterScenes(engine::Engine& engine);
