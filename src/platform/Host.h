#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Platform.h"

// What differs between the two machines the game runs on, a desktop process and a browser page.
// One header, two implementations, platform/desktop/ and platform/web/, of which the build links
// one; the SDL back end, the painter and the app ask here instead of testing for a browser.
namespace platform::host {

// Whether the game may start threads of its own. A page has none: what runs beside the main
// thread on the desktop (the house ads' tasks, pictures decoded side by side) runs on the frame
// loop there.
bool HasThreads();
// Whether the host paces the frames itself (a browser's animation frames): the back end then
// never sleeps to pace them, nor waits for a hidden window to come back.
bool PacesFrames();
// Whether the sound device may open only after the player's first touch, click or key (a
// browser's rule); otherwise it opens once the first frame is shown.
bool SoundAfterGesture();
// Whether the window's place is kept from one run to the next; a page has no window to place.
bool KeepsWindowPlace();

// The game's data folder when none is given, made if need be; none, with why in `error`. A
// page's lives in the browser's storage and is loaded before the game starts.
std::optional<std::string> DataFolder(std::string& error);
// From now on the host keeps what is written to the data folder: a page flushes it to the
// browser's storage after every write and whenever it is hidden, when `writePending` runs first
// (a page in the background may be discarded without a quit). Nothing on the desktop, whose
// writes are lasting when they return.
void KeepData(std::function<void()> writePending);

// Adds what the host itself has for the game to a frame's input: a page's back gesture, a stop
// asked for by the same game in another tab.
void AddInput(engine::InputEvents& input);
// After each frame the back end has painted.
void FramePainted();
// Opens an address the host's own way (a page: a new tab, with no hold on this one); false when
// the host has none and the back end opens it.
bool OpenAddress(const std::string& address);
// Switches full screen the host's own way (a page: the browser's full-screen request); false
// when the back end switches its window.
bool ToggleFullScreen();

// What the host's loop runs: frames until one returns false, then the end, once.
class Run {
 public:
  virtual ~Run() = default;
  virtual bool Frame() = 0;
  // The exit status.
  virtual int End() = 0;
};
// Runs the frames and the end, then destroys the run. The desktop loops here and returns the
// exit status; a page hands the frames to its animation frames and returns at once (0), and the
// end prints the status to the console and tells the page once the data is flushed.
int RunFrames(std::unique_ptr<Run> run);

}  // namespace platform::host
