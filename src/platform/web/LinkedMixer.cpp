#include "platform/sdl/MixerLibrary.h"

namespace platform {

// The browser build links SDL_mixer into the program: there is no library to load.
bool MixerLibrary::Load() {
  OpenAudio = &Mix_OpenAudio;
  CloseAudio = &Mix_CloseAudio;
  LoadWAV_RW = &Mix_LoadWAV_RW;
  FreeChunk = &Mix_FreeChunk;
  PlayChannel = &Mix_PlayChannel;
  Pause = &Mix_Pause;
  Resume = &Mix_Resume;
  return true;
}

}  // namespace platform
