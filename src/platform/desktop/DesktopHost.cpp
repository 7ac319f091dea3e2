/*
 * Answers the host questions for a desktop process with constants and empty bodies; only the data
 * folder and the blocking frame loop do work.
 */
#include "platform/Host.h"
#include "platform/files/DataHome.h"

namespace platform::host {

bool HasThreads() {
  return true;
}

bool PacesFrames() {
  return false;
}

bool SoundAfterGesture() {
  return false;
}

bool KeepsWindowPlace() {
  return true;
}

std::optional<std::string> DataFolder(std::string& error) {
  return DesktopDataFolder(error);
}

void KeepData(std::function<void()>) {}

void AddInput(engine::InputEvents&) {}

void FramePainted() {}

bool OpenAddress(const std::string&) {
  return false;
}

bool ToggleFullScreen() {
  return false;
}

int RunFrames(std::unique_ptr<Run> run) {
  while (run->Frame()) {
  }
  const int status = run->End();
  // Destroyed only after End, and before the caller gets the status.
  run.reset();
  return status;
}

}  // namespace platform::host
