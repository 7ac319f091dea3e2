#include <emscripten.h>

#include <cstdio>

#include "engine/Durability.h"
#include "platform/Host.h"
#include "platform/web/PageHooks.h"

// The page's side, in web-host.lib.js.
extern "C" {
void pictile_web_sync(int ticket);
void pictile_web_watch_sight();
void pictile_web_open(const char* address);
void pictile_web_toggle_full_screen();
}

namespace platform::host {
namespace {

// Mounted on the browser's storage and read by data-folder.pre.js before main() runs.
constexpr const char* kDataFolder = "/pictile";
// A flush of the data folder to the browser's storage goes by a ticket: the write's flush number
// (1, 2, ...) for the save file's durability, or one of these.
constexpr int kHiddenFlush = 0;  // the page went out of sight
constexpr int kFinalFlush = -1;  // the game has ended; the page hears of it once this is done

std::function<void()>& PendingWriter() {
  static std::function<void()> writer;
  return writer;
}

std::unique_ptr<Run>& TheRun() {
  static std::unique_ptr<Run> run;
  return run;
}

void Step() {
  if (TheRun()->Frame()) return;
  emscripten_cancel_main_loop();
  const int status = TheRun()->End();
  TheRun().reset();
  PendingWriter() = nullptr;
  // What the desktop says with its exit status; a test in the page waits for this line.
  std::printf("pictile: ended with status %d\n", status);
  std::fflush(stdout);
  pictile_web_sync(kFinalFlush);
}

}  // namespace

bool HasThreads() {
  return false;
}

bool PacesFrames() {
  return true;
}

bool SoundAfterGesture() {
  return true;
}

bool KeepsWindowPlace() {
  return false;
}

std::optional<std::string> DataFolder(std::string&) {
  return kDataFolder;
}

void KeepData(std::function<void()> writePending) {
  PendingWriter() = std::move(writePending);
  engine::Durability::SetFlusher([](uint64_t flush) { pictile_web_sync(static_cast<int>(flush)); });
  pictile_web_watch_sight();
}

void AddInput(engine::InputEvents& input) {
  input.back |= web::TakeBack();
  input.quit |= web::TakeStop();
}

void FramePainted() {
  web::FramePresented();
}

bool OpenAddress(const std::string& address) {
  pictile_web_open(address.c_str());
  return true;
}

bool ToggleFullScreen() {
  pictile_web_toggle_full_screen();
  return true;
}

int RunFrames(std::unique_ptr<Run> run) {
  TheRun() = std::move(run);
  // The browser's animation frames, at the display's rate; main() returns and the page lives on.
  emscripten_set_main_loop(Step, 0, false);
  return 0;
}

}  // namespace platform::host

// Called by web-host.lib.js, between frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pictile_web_synced(int ticket, int ok) {
  if (ticket > 0)
    engine::Durability::Flushed(static_cast<uint64_t>(ticket), ok != 0);
  else if (ticket == platform::host::kFinalFlush)
    platform::web::GameEnded();
}

// Out of sight, a page may be discarded without a quit, and no frame runs until it is shown
// again: what is not saved yet is written and flushed now.
EMSCRIPTEN_KEEPALIVE void pictile_web_hidden() {
  if (platform::host::PendingWriter()) platform::host::PendingWriter()();
  pictile_web_sync(platform::host::kHiddenFlush);
}
}
