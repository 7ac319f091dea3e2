#pragma once
#include <functional>
#include <optional>
#include <string>

#include "state/SaveValue.h"
#include "state/SavesValuesData.h"

// Whether the progress the player sees is kept. NotSaved: the last write failed (or its flush
// to lasting storage did); Saving: written, but the platform has not yet reported it lasting.
enum class SaveStatus { Saved, Saving, NotSaved };

// Writes the progress record to the save file and reads it back. A record whose write failed, or
// is not lasting yet, stays pending in memory: reads copy it, it counts as the file, and it is
// written again with the next write, when the game goes out of sight and at quit, so nothing the
// player was shown is lost to a full disk.
class SavesXMLLogic {
 public:
  // The save file: the persistent data folder followed by "/save.atgame", fixed at first use.
  static const std::string& path();

  // Writes the file from the record. Failures are logged, never thrown; the previous file then
  // stays as it was. The file (its link followed) must be absent or a regular file that may be
  // written. One that is there but cannot be read as a record is kept beside it, as
  // "save.atgame.unreadable" (or ".unreadable.2", ...), and that is logged.
  static void SavesValues(const SaveValue& saveVal);
  // The stored record; none when the file is missing or unreadable (logged) or holds a stream
  // of another class (not logged). The file is read again only when it is another file, or has
  // another size or change time, than when it was last read or written.
  static std::optional<SavesValuesData> LoadSave();
  // The same, handing the record to `take` without a copy; false (and `take` not called) when
  // there is none. Within a frame the file is looked at once.
  static bool LoadSave(const std::function<void(const SavesValuesData&)>& take);
  // Whether there is a save file, or a pending record that stands for it.
  static bool Exists();
  static SaveStatus Status();
  // Writes the pending record again, if there is one.
  static void WritePending();
  // From now on every write fails with `why`, logged: for a data folder the game may not write.
  static void RefuseWrites(std::string why);
  // For tests: drops the pending record, any refusal and the record last read, as a new process
  // starts.
  static void ForgetPending();
  // Removes the temporary files ("save.atgame.tmp-*") that writers killed mid-write left beside
  // the save file. For the holder of the data folder's lock: no other writer is then under way.
  static void RemoveStaleTemporaries();

  // The same for any file: the save inspector uses these. WriteFile returns false on failure,
  // and refuses a record whose file would be more than the readers accept.
  static bool WriteFile(const std::string& file, const SavesValuesData& data);
  static std::optional<SavesValuesData> ReadFile(const std::string& file);
};
