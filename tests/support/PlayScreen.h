#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/GameGlobals.h"
#include "support/TestWorld.h"

class AnswerTextPrefComponent;
class AnswerTextPrefPanel;
class CreateButtonWithText;
class HintLogic;
class MainLogic;
class SaveValue;
namespace engine {
class Object;
}

// The play screen over a temporary level, with a save file of its own and the game's
// process-wide values fresh for each test and put back after it.
class PlayScreen : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the record that the screen will open with.
  void Save(const SaveValue& record);
  SaveValue Saved() const;
  // Opens the play screen on words (English), at level index `level`.
  void Open(const std::vector<std::u16string>& words, int level = 1, int pictures = 0);
  // Leaves the screen and opens it again on the same level and save file.
  void Reopen();
  void Frames(int n) { world->Frames(n); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // Taps an object at the centre of its rectangle, through the hit test.
  void Tap(engine::Object& object);
  void Tap(const std::string& name);
  // Taps the tiles of a word in piece order; the play loop then matches it in the next frame.
  void Assemble(int word);
  bool Active(const std::string& name) const;
  engine::Object& Named(const std::string& name) const;
  std::u16string TextOf(const std::string& name) const;
  // The card of a word of the current stage; none when the stage shows no card for it.
  AnswerTextPrefComponent* Card(int word) const;
  std::vector<std::string> Sounds();

  MainLogic& logic() const;
  CreateButtonWithText& tiles() const;
  AnswerTextPrefPanel& panel() const;
  HintLogic& hints() const;

  uint64_t seed = 7;  // of the next world Open or Reopen makes
  GameGlobals globals;
  std::unique_ptr<TempLevel> level;
  std::unique_ptr<TestWorld> world;
  engine::LogCapture log;

 private:
  std::vector<std::u16string> m_words;
  int m_level = 1;
  int m_pictures = 0;
};
