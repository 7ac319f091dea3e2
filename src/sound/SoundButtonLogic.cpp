/*
 * Keeps picture and saved flag in step; a tap reloads the record before saving, so progress saved
 * elsewhere is not overwritten.
 */
#include "sound/SoundButtonLogic.h"

#include "engine/Widgets.h"

void SoundButtonLogic::Show(int picture) {
  if (soundbutton) soundbutton->sprite = soundImage[static_cast<size_t>(picture)];
}

void SoundButtonLogic::Start() {
  saves.LoadSave();
  Show(saves.sound ? 0 : 1);
  active = saves.sound;
}

void SoundButtonLogic::ButtonSounsActive() {
  saves.LoadSave();
  active = !active;
  Show(active ? 0 : 1);
  saves.sound = active;
  saves.ValueSave();
}
