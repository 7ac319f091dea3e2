/*
 * Snapshots the statics that the game shares across a process and writes them back around a test.
 * One snapshot, made during static initialization, serves each reset; another is made per guard
 * object and returns when that object goes.
 */
#include "support/GameGlobals.h"

#include <filesystem>

#include "engine/DataFolder.h"
#include "play/CreateButtonWithText.h"
#include "sound/SoundMain.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"

namespace {

GameGlobals::Values Now() {
  // Values is filled by position, so this order must match its fields; swapping two of the
  // integers would still compile.
  return {Translation::colind,
          Translation::hintindex,
          Translation::imageindex,
          Translation::languageindex,
          Translation::LevelIndex,
          Translation::fotoIndex,
          CreateButtonWithText::howmanytiles,
          SoundMain::soundStatus,
          engine::DataFolder::Path()};
}

void Put(const GameGlobals::Values& values) {
  Translation::colind = values.colind;
  Translation::hintindex = values.hintindex;
  Translation::imageindex = values.imageindex;
  Translation::languageindex = values.languageindex;
  Translation::LevelIndex = values.LevelIndex;
  Translation::fotoIndex = values.fotoIndex;
  CreateButtonWithText::howmanytiles = values.howmanytiles;
  SoundMain::soundStatus = values.soundStatus;
  if (engine::DataFolder::Path() != values.dataFolder) engine::DataFolder::Set(values.dataFolder);
}

void RemoveSaveFile() {
  SavesXMLLogic::ForgetPending();
  std::error_code ignored;
  std::filesystem::remove(SavesXMLLogic::path(), ignored);
}

// Taken before main runs: the values hold their constant initializers until then.
const GameGlobals::Values kAtStart = Now();

}  // namespace

GameGlobals::GameGlobals() : m_saved(Now()) {
  Reset();
  RemoveSaveFile();
}

GameGlobals::~GameGlobals() {
  // The save file goes before Put, which may switch the data folder.
  RemoveSaveFile();
  Put(m_saved);
}

void GameGlobals::Reset() {
  Values fresh = kAtStart;
  // kAtStart was taken before main chose a folder for this process, so the current one is kept.
  fresh.dataFolder = engine::DataFolder::Path();
  Put(fresh);
}
