/*
 * Drives the play screen as a player would: it writes a save record, builds a level and a headless
 * world over it, then taps objects and steps frames. Open makes both the level and the world,
 * while Reopen replaces only the world. The accessors look objects up in the current world, so
 * Open or Reopen has to run before them.
 */
#include "support/PlayScreen.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "hints/HintLogic.h"
#include "play/AnswerTextPrefComponent.h"
#include "play/AnswerTextPrefPanel.h"
#include "play/CreateButtonWithText.h"
#include "play/MainLogic.h"
#include "play/PrefabComponents.h"
#include "state/SaveValue.h"
#include "state/SavesXMLLogic.h"
#include "state/Translation.h"
#include "support/OpenPlayScene.h"

void PlayScreen::SetUp() {
  std::error_code ignored;
  std::filesystem::remove(SavesXMLLogic::path(), ignored);
  SaveValue fresh;
  fresh.lanindex = 0;
  Save(fresh);
}

void PlayScreen::TearDown() {
  // The world ends first, so a save written during its teardown would be removed as well.
  world.reset();
  std::error_code ignored;
  std::filesystem::remove(SavesXMLLogic::path(), ignored);
}

void PlayScreen::Save(const SaveValue& record) {
  SavesXMLLogic::SavesValues(record);
}

SaveValue PlayScreen::Saved() const {
  SaveValue record;
  record.LoadSave();
  return record;
}

void PlayScreen::Open(const std::vector<std::u16string>& words, int levelIndex, int pictures) {
  m_words = words;
  m_level = levelIndex;
  m_pictures = pictures;
  // Replacing the level deletes its folder, so the world reading from it has to be gone by then.
  world.reset();
  level = std::make_unique<TempLevel>(words, levelIndex, pictures);
  world = std::make_unique<TestWorld>(level->Root(), seed);
  OpenPlayScene(*world, levelIndex);
  Frames(1);
}

void PlayScreen::Reopen() {
  world.reset();
  // The level folder and the save file stay, but seed is read again, so a test can change it
  // between two openings.
  world = std::make_unique<TestWorld>(level->Root(), seed);
  OpenPlayScene(*world, Translation::LevelIndex);
  Frames(1);
}

void PlayScreen::Tap(engine::Object& object) {
  // A tile gliding past may cover another's centre; the tap goes where the object is reached.
  const engine::Rect r = object.WorldRect();
  const engine::Vec2 point =
      world->engine.TapPointOf(object).value_or(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2});
  // The tap is only queued here; the frame that follows lets the engine handle it.
  world->engine.QueueTap(point.x, point.y);
  Frames(1);
}

void PlayScreen::Tap(const std::string& name) {
  Tap(Named(name));
}

void PlayScreen::Assemble(int word) {
  // The tiles are gathered before the first tap, since each tap runs a frame in which the game may
  // change ListGame.
  std::vector<engine::Object*> pieces;
  for (engine::Object* tile : tiles().ListGame)
    if (tile->ActiveSelf() && tile->Get<PrefabComponents>()->index == word) pieces.push_back(tile);
  std::sort(pieces.begin(), pieces.end(), [](engine::Object* a, engine::Object* b) {
    return a->Get<PrefabComponents>()->hintindex < b->Get<PrefabComponents>()->hintindex;
  });
  // A failed assertion leaves only this function; the calling test goes on unless it checks for a
  // fatal failure.
  ASSERT_FALSE(pieces.empty()) << "no tile of word " << word << " on the tray";
  for (engine::Object* tile : pieces) Tap(*tile);
}

bool PlayScreen::Active(const std::string& name) const {
  engine::Object* object = world->engine.FindByName(name);
  return object && object->ActiveInHierarchy();
}

engine::Object& PlayScreen::Named(const std::string& name) const {
  engine::Object* object = world->engine.FindByName(name);
  if (!object) throw std::runtime_error("no object " + name);
  return *object;
}

std::u16string PlayScreen::TextOf(const std::string& name) const {
  return Named(name).Find<engine::Text>()->text;
}

AnswerTextPrefComponent* PlayScreen::Card(int word) const {
  for (engine::Object* card : panel().TextList)
    if (auto* record = card->Find<AnswerTextPrefComponent>(); record->fotoind == word)
      return record;
  return nullptr;
}

std::vector<std::string> PlayScreen::Sounds() {
  // Taking the list empties it, so a call returns just the sounds played since the previous call
  // in this world.
  return std::exchange(world->platform.sounds, {});
}

MainLogic& PlayScreen::logic() const {
  // Looked up on each call because Open and Reopen replace the world; a reference kept across them
  // would dangle.
  return *Named("Controller").Get<MainLogic>();
}
CreateButtonWithText& PlayScreen::tiles() const {
  return *Named("Controller").Get<CreateButtonWithText>();
}
AnswerTextPrefPanel& PlayScreen::panel() const {
  return *Named("Controller").Get<AnswerTextPrefPanel>();
}
HintLogic& PlayScreen::hints() const {
  return *Named("Controller").Get<HintLogic>();
}
