#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Runs `body` in a child process with user and mount namespaces of its own, where it may mount
// small file systems that no other process sees (and that go with it). The text `body` returns
// (empty when all went well), or why it could not run; none when this machine allows no such
// namespaces, for the caller to skip.
std::optional<std::string> InPrivateMounts(const std::function<std::string()>& body);

// In such a child: a file system of `kib` KiB in memory mounted over `folder` (which it hides);
// empty when done, else why not.
std::string MountSmallDisk(const std::string& folder, size_t kib);

// Makes the small disk on `folder` read-only, with what it holds. Empty when done, else why not.
std::string MakeReadOnly(const std::string& folder);

// Fills the file system that holds `folder` to the last byte with the file `filler`; false when
// it could not.
bool FillDisk(const std::string& filler);
