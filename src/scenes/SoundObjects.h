#pragma once
#include "engine/Object.h"

class SoundMain;
namespace engine {
class SoundSource;
}

// A screen's short sounds: the object "soundgameobj" with the click and the shuffle sound, in
// that order, and the switch that decides whether they play; and the level-won sound.
struct SoundObjects {
  SoundMain* main;
  engine::SoundSource* win;
};
SoundObjects BuildSoundObjects(engine::Object& canvas);
