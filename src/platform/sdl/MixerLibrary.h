#pragma once
#include <SDL_mixer.h>

namespace platform {

// SDL_mixer, loaded only when the game first opens the sound device: the decoders it is built
// with bring dozens of libraries of their own, which would otherwise be mapped and relocated
// before the first frame. The library stays loaded until the process ends.
class MixerLibrary {
 public:
  // Loads the library and finds its functions once; false, with SDL's error set, when it cannot.
  bool Load();

  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;

 private:
  [[maybe_unused]] void* m_library = nullptr;  // none where the library is linked in
};

}  // namespace platform
