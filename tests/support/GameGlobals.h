#pragma once
#include <cstdint>
#include <string>

// Saves the game's process-wide values (Translation's, the tray's tile count, the sound switch and
// the data folder), sets them to what a fresh process starts with and removes the save file; when
// it goes, it removes the save file again and puts every saved value back. A test that holds one
// leaves nothing behind for the next. Declare it before the world it guards, so the world goes
// first.
class GameGlobals {
 public:
  GameGlobals();
  ~GameGlobals();
  GameGlobals(const GameGlobals&) = delete;
  GameGlobals& operator=(const GameGlobals&) = delete;

  // The values a fresh process starts with, again; the data folder stays.
  static void Reset();

  struct Values {
    int32_t colind, hintindex, imageindex, languageindex, LevelIndex, fotoIndex, howmanytiles;
    bool soundStatus;
    std::string dataFolder;
  };

 private:
  Values m_saved;
};
