#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "platform/Host.h"
#include "platform/paint/Painter.h"
#include "platform/paint/Pictures.h"
#include "platform/sdl/BareX11.h"
#include "platform/sdl/CanvasPlacement.h"
#include "platform/sdl/FramePainter.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowPlace.h"

#ifdef PICTILE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace platform {
namespace {

// Whether SDL_VIDEODRIVER (a name or a comma-separated list) names this driver.
bool VideoDriverAsked(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::istringstream names(asked ? asked : "");
  for (std::string name; std::getline(names, name, ',');)
    if (SDL_strcasecmp(name.c_str(), driver) == 0) return true;
  return false;
}

// The remembered place, if the file holds one; a bad or foreign file is ignored with a line, and
// only a regular file is read: a FIFO there would hold the start for good.
std::optional<WindowPlace> ReadPlace(const std::string& file) {
  constexpr size_t kMaxBytes = 256;  // a place is a few dozen
  const engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(file, kMaxBytes);
  if (read.status == engine::FileSystem::Read::Status::Missing) return std::nullopt;
  std::string why = read.error;
  std::optional<WindowPlace> place;
  if (read.status == engine::FileSystem::Read::Status::Read)
    place = WindowPlace::Parse(read.bytes, why);
  if (!place) engine::Log::Info("window place " + file + " ignored: " + why);
  return place;
}

// Whether a good part of the rectangle lies on one of the screens there are now.
bool OnAScreen(const WindowPlace& place) {
  constexpr int kSeen = 100;  // points of the window, each way, that must show
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect screen{}, seen{};
    const SDL_Rect window{place.x, place.y, place.w, place.h};
    if (SDL_GetDisplayUsableBounds(i, &screen) == 0 && SDL_IntersectRect(&window, &screen, &seen) &&
        seen.w >= kSeen && seen.h >= kSeen)
      return true;
  }
  return false;
}

// Written beside and renamed over the old file, so that a crash leaves one whole file or none;
// what is not a regular file there is left alone.
void WritePlace(const std::string& file, const WindowPlace& place) {
  const std::string error = engine::FileSystem::ReplaceFile(file, place.Format()).error;
  if (!error.empty()) engine::Log::Info("cannot keep the window's place in " + file + ": " + error);
}

#ifdef PICTILE_HAVE_ALSA
// ALSA prints its configuration errors itself (eight lines on a machine without a sound card);
// SDL's own error says why there is no sound in one line.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

struct SdlPlatform::Impl {
  Impl(AssetFolders folders, WindowOptions options)
      : assets(std::move(folders)), windowOptions(std::move(options)) {}
  AssetFolders assets;
  WindowOptions windowOptions;
  WindowPlace windowed;  // the window's place when last not full screen, inside its frame
  int frameLeft = 0, frameTop = 0;  // the window manager's frame around it then
  bool asleep = false;              // hidden or minimised
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<FramePainter> frames;
  SdlInput input;
  MixerLibrary mixer;
  bool audio = false;  // the device is open: sounds play
  // The sound device opens once the first frame is up, or for a sound; where the host asks for a
  // gesture first, at the first touch, click or key. Where the host has threads it opens on one
  // of its own (loading the mixer and probing the device take milliseconds), and a sound asked
  // for before it is ready is dropped, as on a machine without sound.
  bool audioTried = false;
  std::thread audioOpening;
  std::atomic<bool> audioOpened = false;  // the opening thread is done
  bool audioOpenedOk = false;             // what it found; read once audioOpened is set
  bool gestured = false;                  // the player has touched, clicked or pressed a key
  bool vsync = false;
  bool presented = false;  // the last frame was painted (and so paced by vsync)
  uint64_t painted = 0;    // frames painted since the window opened; the first waits for nothing
  bool dirty = true;       // the window needs painting even if the frame is the same
  int refreshHz = 60;
  Uint64 last = 0;
  std::map<std::string, Mix_Chunk*> chunks;
  std::map<std::string, std::string> chunkBytes;

  bool FullScreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  void NoteWindowed() {
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
      frameLeft = left;
      frameTop = top;
    }
  }
  // The place to open at next time: a new window's frame goes where it is asked to, so the
  // place kept is the frame's corner, and the window inside it comes back exactly where it was.
  WindowPlace Kept() const {
    WindowPlace kept = windowed;
    kept.x -= frameLeft;
    kept.y -= frameTop;
    kept.fullScreen = FullScreen();
    return kept;
  }
  // With no window manager to do it, the window covers its screen itself.
  void CoverScreen() {
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) == 0)
      PlaceOnBareX11(window, screen);
  }
  void ToggleFullScreen() {
    if (host::ToggleFullScreen()) return;
    const bool full = FullScreen();
    if (!full) NoteWindowed();
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      engine::Log::Info(std::string("cannot switch full screen: ") + SDL_GetError());
    } else if (full) {  // back where it was, also where no window manager restores it
      SDL_SetWindowSize(window, windowed.w, windowed.h);
      SDL_SetWindowPosition(window, windowed.x, windowed.y);
      PlaceOnBareX11(window, {windowed.x, windowed.y, windowed.w, windowed.h});
    } else {
      CoverScreen();
    }
    dirty = true;
  }
  // Hidden or minimised: the sounds pause; shown again, they go on where they were.
  void Sleep(bool now) {
    if (now == asleep) return;
    asleep = now;
    if (audio) {
      if (now)
        mixer.Pause(-1);
      else
        mixer.Resume(-1);
    }
    dirty = true;
  }
  void OpenAudio() {
    if (audioTried || (host::SoundAfterGesture() && !gestured)) return;
    audioTried = true;
    if (!host::HasThreads()) {
      audio = TryOpenAudio();
      return;
    }
    audioOpening = std::thread([this] {
      audioOpenedOk = TryOpenAudio();
      audioOpened.store(true, std::memory_order_release);
    });
  }
  bool TryOpenAudio() {
#ifdef PICTILE_HAVE_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
    const bool open = mixer.Load() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                      mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open) engine::Log::Info(std::string("no sound: ") + SDL_GetError());
    return open;
  }
  // Takes the opening thread's result once it has one.
  void SettleAudio() {
    if (!audioOpening.joinable() || !audioOpened.load(std::memory_order_acquire)) return;
    audioOpening.join();
    audio = audioOpenedOk;
    if (audio && asleep) mixer.Pause(-1);
  }

  // Canvas placement inside the renderer's output, in pixels.
  float scale = 1, offsetX = 0, offsetY = 0;
  void Place() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const CanvasPlacement p = CanvasPlacement::Fit(w, h);
    scale = p.scale;
    offsetX = p.offsetX;
    offsetY = p.offsetY;
    SdlInput::Placement placement{1, 1, w, h, scale, offsetX, offsetY};
    SDL_GetWindowSize(window, &placement.windowW, &placement.windowH);
    input.Place(placement);
  }
};

SdlPlatform::SdlPlatform(AssetFolders assets, WindowOptions window)
    : m(std::make_unique<Impl>(std::move(assets), std::move(window))) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees would
  // wait for input for good, so only a user who asks for such a driver gets one.
  for (const char* invisible : {"offscreen", "dummy"}) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcasecmp(driver, invisible) == 0 && !VideoDriverAsked(invisible)) {
      SDL_Quit();
      throw std::runtime_error(
          "no display to show a window on (set DISPLAY, or run under xvfb-run for a virtual one)");
    }
  }
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  SDL_DisplayMode mode{};
  int height = 960;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    height = std::clamp(mode.h * 85 / 100, 480, 1280);
    if (mode.refresh_rate > 0) m->refreshHz = mode.refresh_rate;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as finger events
  const WindowOptions& options = m->windowOptions;
  WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, height * 9 / 16, height, false};
  if (options.size) {
    std::tie(place.w, place.h) = *options.size;
  } else if (auto kept = options.placeFile.empty() ? std::nullopt : ReadPlace(options.placeFile)) {
    place = *kept;
    if (!OnAScreen(place)) {  // a screen that has gone since: centred on the first one
      engine::Log::Info("the window's last place is on no screen now; it opens centred");
      place.x = place.y = SDL_WINDOWPOS_CENTERED;
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (place.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m->window = SDL_CreateWindow("Pictile", place.x, place.y, place.w, place.h, flags);
  if (!m->window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(m->window, WindowPlace::kMinWidth, WindowPlace::kMinHeight);
  m->windowed = place;
  if (!place.fullScreen) m->NoteWindowed();
  m->renderer =
      SDL_CreateRenderer(m->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!m->renderer) {
    engine::Log::Info(std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
    m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m->renderer) throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
  // After the renderer, which may have made the window anew at its first size.
  if (place.fullScreen) m->CoverScreen();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m->renderer, &info);
  m->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  m->painter = std::make_unique<Painter>(
      m->renderer, [this](const std::string& file) { return m->assets.Read(file); });
  m->frames = std::make_unique<FramePainter>(m->renderer, *m->painter);
  m->Place();
  m->last = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
  if (m->window && !m->windowOptions.size && !m->windowOptions.placeFile.empty()) {
    if (!m->FullScreen()) m->NoteWindowed();
    WritePlace(m->windowOptions.placeFile, m->Kept());
  }
  m->frames.reset();
  m->painter.reset();
  if (m->audioOpening.joinable()) {
    m->audioOpening.join();
    m->audio = m->audioOpenedOk;
  }
  for (auto& [file, chunk] : m->chunks)
    if (chunk) m->mixer.FreeChunk(chunk);
  if (m->audio) m->mixer.CloseAudio();
  if (m->renderer) SDL_DestroyRenderer(m->renderer);
  if (m->window) SDL_DestroyWindow(m->window);
  IMG_Quit();
  TTF_Quit();
  // Quitting SDL's audio waits for its device-watching thread, which checks for the end in
  // 100 ms steps. No device is open any more and progress is on disk at every change, so the
  // audio subsystem is left for the process exit and everything else is shut down now.
  if (SDL_WasInit(SDL_INIT_AUDIO))
    SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~static_cast<Uint32>(SDL_INIT_AUDIO));
  else
    SDL_Quit();
}

double SdlPlatform::NextFrame() {
  if (m->painted > 0) m->OpenAudio();
  m->SettleAudio();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // Unpaced: sleep to the display's rate, unless the host paces the frames.
  if (m->painted > 0 && (!m->vsync || !m->presented) && !host::PacesFrames()) {
    const double budget = 1.0 / m->refreshHz;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m->last) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - m->last) / frequency;
  m->last = now;
  return std::clamp(dt, 0.0, 0.1);  // a stall (a dragged window) does not jump the game ahead
}

engine::InputEvents SdlPlatform::PollInput() {
  engine::InputEvents input;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m->Place();
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
            input.hidden = true;
            m->Sleep(true);
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_EXPOSED:
            m->Sleep(false);
            break;
          default:
            break;
        }
        m->dirty = true;
      }
      const bool altEnter =
          e.type == SDL_KEYDOWN &&
          (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT) != 0;
      if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F11 || altEnter)) {
        if (!e.key.repeat) m->ToggleFullScreen();
        continue;
      }
      // What counts as a gesture to a browser: a finger lifted, a click, a key other than Escape.
      if (e.type == SDL_FINGERUP || e.type == SDL_MOUSEBUTTONDOWN ||
          (e.type == SDL_KEYDOWN && e.key.keysym.sym != SDLK_ESCAPE))
        m->gestured = true;
      // Where a device reset lost what textures held, the next frame is painted afresh.
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        m->frames->Forget();
      m->input.Translate(e, input);
    }
    host::AddInput(input);
    if (m->gestured && host::SoundAfterGesture()) m->OpenAudio();
    // Just hidden: one more frame, in which the game writes what it has not saved yet.
    if (!m->asleep || input.quit || input.hidden || host::PacesFrames()) break;
    // Nothing to show: wait for the window to come back without spending a frame on it.
    SDL_WaitEvent(nullptr);
    m->last = SDL_GetPerformanceCounter();
  }
  return input;
}

void SdlPlatform::Present(const engine::DrawList& frame) {
  // An unchanged screen is not painted again, so an idle game costs next to nothing.
  m->presented = m->dirty || !m->frames->Same(frame);
  if (!m->presented) return;
  m->Place();
  // The first frame is shown without waiting for its pictures to decode, so the window shows the
  // screen at once; they come in the next frame (the screen is still fading in).
  m->painter->WaitForPictures(m->painted > 0);
  m->frames->Paint(frame, m->scale, m->offsetX, m->offsetY);
  m->dirty = m->painter->PicturesLeftOut();
  SDL_RenderPresent(m->renderer);
  ++m->painted;
  host::FramePainted();
}

uint64_t SdlPlatform::FramesPainted() const {
  return m->painted;
}

bool SdlPlatform::Screenshot(const engine::DrawList& frame, const std::string& pngPath) {
  return PaintToPng(frame, m->assets, pngPath);
}

const engine::AssetIndex& SdlPlatform::AssetFiles() {
  return m->assets.Index();
}

std::optional<std::string> SdlPlatform::ReadAsset(const std::string& file) {
  return m->assets.Read(file);
}

std::optional<std::pair<int, int>> SdlPlatform::PictureSize(const std::string& file) {
  const auto path = m->assets.Path(file);
  return path ? ReadPictureSize(*path) : std::nullopt;
}

void SdlPlatform::PlaySound(const std::string& file) {
  m->OpenAudio();
  m->SettleAudio();
  if (!m->audio) return;
  auto it = m->chunks.find(file);
  if (it == m->chunks.end()) {
    Mix_Chunk* chunk = nullptr;
    if (auto bytes = m->assets.Read(file)) {
      std::string& kept = m->chunkBytes[file] = std::move(*bytes);
      chunk =
          m->mixer.LoadWAV_RW(SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), 1);
    }
    if (!chunk) engine::Log::Error("cannot load sound " + file);
    it = m->chunks.emplace(file, chunk).first;
  }
  if (it->second) m->mixer.PlayChannel(-1, it->second, 0);
}

void SdlPlatform::OpenUrl(const std::string& address) {
  if (!host::OpenAddress(address) && SDL_OpenURL(address.c_str()) != 0)
    engine::Log::Info("cannot open " + address);
}

}  // namespace platform
