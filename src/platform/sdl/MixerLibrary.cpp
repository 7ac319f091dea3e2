/*
 * Opens SDL_mixer at run time under the name its platform uses and looks up each function by name
 * into the matching pointer member.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

namespace platform {
namespace {

#if defined(_WIN32)
const char* const kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
const char* const kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
const char* const kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

template <typename Function>
bool Find(void* library, const char* name, Function& out) {
  // The pointer type comes from the member passed in.
  out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

}  // namespace

bool MixerLibrary::Load() {
  if (PlayChannel) return true;
  // A handle from an earlier call is kept, so a retry after a missing function repeats the lookups
  // but not the load.
  if (!m_library && !(m_library = SDL_LoadObject(kLibrary))) return false;
  return Find(m_library, "Mix_OpenAudio", OpenAudio) &&
         Find(m_library, "Mix_CloseAudio", CloseAudio) &&
         Find(m_library, "Mix_LoadWAV_RW", LoadWAV_RW) &&
         Find(m_library, "Mix_FreeChunk", FreeChunk) && Find(m_library, "Mix_Pause", Pause) &&
         Find(m_library, "Mix_Resume", Resume) &&
         Find(m_library, "Mix_PlayChannel", PlayChannel);  // last: Load's test that all are found
}

}  // namespace platform
